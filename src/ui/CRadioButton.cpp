/*
 * Turns a left press into a change of check and paints the result as a bitmap face or a drawn box
 * beside the label. A check box just toggles itself; a radio button settles the choice through
 * messages sent to the descendants of its parent, which event() answers. No list of the group is
 * kept: each button holds its own checked_ flag, and the shared parent makes the group. Painting
 * first learns the face size, on which the label position depends.
 */
#include "ui/CRadioButton.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kFaceGap = 4;
constexpr int kIndent = 40;
constexpr qm::ColorRef kDisabledColor = qm::paletteIndex(7);

// Sends `id` to every descendant of `parent`.
void sendToDescendants(QWidget* parent, int id, qintptr lParam)
{
    if (!parent)
        return;
    // The search is recursive, so radio buttons nested deeper under the parent belong to the group
    // too. The parent itself is not among them, so press() messages it separately.
    const auto children = parent->findChildren<QObject*>();
    for (QObject* child : children)
        qm::sendMessage(child, id, 0, lParam);
}

} // namespace

CRadioButton::CRadioButton(QWidget* parent)
    : CDibButton(0, parent)
{
}

CRadioButton::~CRadioButton() = default;

bool CRadioButton::Create(const QString& text, unsigned style, const QRect& rect, QWidget* parent,
                          int id)
{
    // The automatic style needs both bits of 0x9: 0x80000009 gives an indented radio button, while
    // 0x1 or 0x8 alone gives a check box.
    kind_ = (style & kStyleRadio) || (style & kStyleAutoRadio) == kStyleAutoRadio ? Kind::Radio
                                                                                  : Kind::CheckBox;
    indent_ = (style & kStyleLabelIndent) != 0;
    id_ = id;
    setParent(parent);
    setText(text);
    setGeometry(rect);
    return true;
}

QSize CRadioButton::CalcSize() const
{
    const int h = height();
    return {fontMetrics().horizontalAdvance(text()) + h + 6, h};
}

int CRadioButton::labelLeft() const
{
    // For a check box 16 pixels high the label starts at 16 + 4 = 20, or at 60 with the indent.
    return faceWidth_ + kFaceGap + (indent_ ? kIndent : 0);
}

bool CRadioButton::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return CDibButton::event(event);
    auto* message = static_cast<qm::MessageEvent*>(event);
    if (message->id() == qm::QMM_RADIOCHECKED) {
        auto* sender = reinterpret_cast<CRadioButton*>(message->lParam());
        // The sender is a descendant of the parent too and gets its own message; without the
        // comparison it would uncheck itself at once.
        const bool uncheck = kind_ == Kind::Radio && checked_ && sender != this;
        if (uncheck) {
            checked_ = false;
            update();
        }
        message->setResult(uncheck ? 1 : 0);
        return true;
    }
    if (message->id() == qm::QMM_RADIOQUERY) {
        const bool answer = kind_ == Kind::Radio && checked_;
        if (answer && message->lParam())
            *reinterpret_cast<CRadioButton**>(message->lParam()) = this;
        message->setResult(answer ? 1 : 0);
        return true;
    }
    return CDibButton::event(event);
}

// A radio button without a normal face keeps width 0 and tries again at the next paint.
void CRadioButton::learnFaceSize()
{
    if (faceWidth_ > 0)
        return;
    if (kind_ == Kind::Radio) {
        if (const CDib* normal = face(Normal)) {
            faceWidth_ = normal->GetWidth();
            faceHeight_ = normal->GetHeight();
        }
    } else {
        faceWidth_ = faceHeight_ = height();
    }
}

void CRadioButton::mousePressEvent(QMouseEvent* event)
{
    CDibButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !forwardsMouse())
        press();
}

void CRadioButton::press()
{
    if (kind_ == Kind::CheckBox) {
        checked_ = !checked_;
        update();
        return;
    }
    if (checked_) {
        // Already checked: stays checked unless another radio of the group claims to be.
        CRadioButton* current = nullptr;
        // The slot is read right after this call, so the message must be sent, not posted. If
        // several radio buttons are checked, the last to answer overwrites the slot.
        sendToDescendants(parentWidget(), qm::QMM_RADIOQUERY, reinterpret_cast<qintptr>(&current));
        if (current != this) {
            checked_ = false;
            update();
        }
        return;
    }
    checked_ = true;
    update();
    sendToDescendants(parentWidget(), qm::QMM_RADIOCHECKED, reinterpret_cast<qintptr>(this));
    qm::postMessage(parentWidget(), qm::QMM_RADIOCHECKED, 0, reinterpret_cast<qintptr>(this));
}

void CRadioButton::drawBox(QPainter& painter) const
{
    const QColor frame = isEnabled() ? QColor(Qt::black) : qm::kitColor(kDisabledColor);
    const int w = faceWidth_, h = faceHeight_;
    painter.fillRect(0, 0, w, h, frame);
    painter.fillRect(1, 1, w - 2, h - 2, Qt::white);
    if (checked_) {
        painter.setPen(frame);
        painter.drawLine(0, 0, w - 1, h - 1);
        painter.drawLine(0, h - 1, w - 1, 0);
    }
}

void CRadioButton::paintEvent(QPaintEvent*)
{
    learnFaceSize();
    QPainter painter(this);
    if (kind_ == Kind::Radio)
        drawFace(painter, face(checked_ ? Pressed : Normal));
    else
        drawBox(painter);

    const int left = labelLeft();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    painter.fillRect(QRect(left, 0, textWidth, height()), background_);
    if (!text().isEmpty()) {
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                                   : qm::kitColor(kDisabledColor));
        painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignTop,
                         text());
    }
    if (hasFocus() && !text().isEmpty()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Both corners are inclusive, hence the − 1: a label at 20 with text 50 wide in a control
        // 100 wide gives columns 20 to 73.
        option.rect = QRect(QPoint(left, 0),
                            QPoint(std::min(width(), left + textWidth + 4) - 1, height() - 1));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
