/*
 * Lays six topic buttons in two columns above a text view and keeps the view's text in step with
 * the chosen button. A click runs OnTopicCommand, which sets the check states through SelectTopic,
 * stores the text in text_ and hands it to the view. A radio message goes the other way:
 * onChecksChanged reads the check states back and picks the text from them. Painting uses the
 * button positions and the font size left by placeButtons, so the layout has to come before it.
 */
#include "media/ui/browse/CInstructionWnd.h"

#include "media/ui/CMiniArtThumb.h"
#include "media/ui/browse/InstructionTexts.h"
#include "media/ui/browse/MediaPanes.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kViewMargin = 10;
constexpr int kBackgroundColor = 56;
constexpr int kViewBackground = 10;
constexpr int kLabelGap = 4;
constexpr int kLabelHeight = 12; ///< pixels: a character cell 14 pixels high
constexpr int kSmallestLabel = 8;
constexpr int kFirstColumn = 4;
constexpr int kSecondColumn = 115;
constexpr int kColumnGap = 6;
constexpr std::array<int, 3> kRowTops = {5, 25, 45};

/// The width of the widest label of one column (three topics from `first`).
int widestLabel(const QFontMetrics& metrics, std::size_t first)
{
    int widest = 0;
    for (std::size_t i = first; i < first + 3; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QString::fromLatin1(qm::instructionTopics()[i].label)));
    return widest;
}

} // namespace

CInstructionWnd::CInstructionWnd(QWidget* parent)
    : CGenericTabWin(parent)
{
    labelFont_ = QFont(QStringLiteral("Arial"));
    labelFont_.setPixelSize(kLabelHeight);
    labelFont_.setBold(true);
    labelFont_.setStyleHint(QFont::SansSerif);
}

CInstructionWnd::~CInstructionWnd() = default;

bool CInstructionWnd::Create(const QString& title, int x, int y, QWidget* parent, int id)
{
    // Without a parent there is no height to pass on, so a large one, 32767, is given instead.
    const int parentHeight = parent ? parent->height() : 0x7fff;
    if (!CGenericTabWin::Create(title, qm::mediaPaneRect(qm::currentScreenClass(), x, y, parentHeight),
                                parent, id))
        return false;
    text_ = qm::instructionText(qm::kInstructionPictures);
    view_ = std::make_unique<CMiniArtThumb>(1);
    if (view_->CreateInRect(CMiniArtThumb::kStyleVisible | CMiniArtThumb::kStyleVScroll,
                            viewRect(), this, 0)) {
        view_->SetBackgroundColor(qm::kitColor(qm::paletteIndex(kViewBackground)));
        view_->SetFrameKind(1);
        view_->SetMarkupText(&text_, false, nullptr);
    } else {
        // A view that could not be created is dropped. Later code tests view_ before using it, so
        // the pane goes on with its buttons alone.
        view_.reset();
    }

    const auto& topics = qm::instructionTopics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        CDibButton* button = CDibButton::CreateBitmapButton(
            this, topics[i].controlId, QString::fromLatin1(topics[i].label), kButtonFace,
            kButtonPressedFace);
        // The chosen topic shows the pressed face.
        button->LoadBitmaps(kButtonFace, kButtonPressedFace, 0, 0, kButtonPressedFace);
        // Copied so that the lambda can hold it by value; the loop variable is gone by the time a
        // click comes.
        const int command = topics[i].command;
        connect(button, &CDibButton::clicked, this, [this, command] { OnTopicCommand(command); });
        button->show();
        // The array owns the button. Members are destroyed before the QWidget base deletes its
        // remaining children, so a button that is also a child is deleted only once.
        buttons_[i].reset(button);
    }
    placeButtons();
    // Recorded once the layout is done, so that resizeEvent can skip an event that brings the size
    // already laid out.
    lastSize_ = size();
    if (view_)
        view_->show();
    // This comes after the loop because SelectTopic can only mark buttons that are already in the
    // array.
    OnTopicCommand(qm::instructionTopics().back().command);
    return true;
}

// An index outside 0 to 5, or one whose button has not been made, gives null.
CDibButton* CInstructionWnd::TopicButton(int index) const
{
    return index >= 0 && index < int(buttons_.size()) ? buttons_[std::size_t(index)].get()
                                                       : nullptr;
}

void CInstructionWnd::placeButtons()
{
    // Two columns of three; on a narrow pane the second column moves left and the labels take
    // a smaller font until both columns fit.
    const int buttonWidth = buttons_[0] ? buttons_[0]->width() : 0;
    const int labelOffset = buttonWidth + kLabelGap;
    const int available = clientRect().width() - kFirstColumn;
    int second = kSecondColumn;
    // Each layout starts again from 12 pixels, so the labels grow back when the pane gets wider.
    // The size the loop ends on stays in labelFont_ for paintEvent.
    for (int pixels = kLabelHeight; pixels >= kSmallestLabel; --pixels) {
        labelFont_.setPixelSize(pixels);
        const QFontMetrics metrics(labelFont_);
        // The leftmost place for the second column that keeps it clear of the first column's
        // labels. With a 20 pixel button and a widest label of 70 pixels it is 4 + 24 + 70 + 6 =
        // 104.
        const int firstEnd = kFirstColumn + labelOffset + widestLabel(metrics, 0) + kColumnGap;
        // The second column must also leave room for its own labels. In a client area 200 wide,
        // available is 196; with the same button and 80 pixel labels the limit is 196 - 24 - 80 =
        // 92, which is less than 104, so the next smaller font is tried.
        second = std::min(kSecondColumn, available - labelOffset - widestLabel(metrics, 3));
        if (second >= firstEnd)
            break;
        // When even the smallest font is too wide, the column stays at firstEnd, so the overflow
        // runs past the right edge and not over the first column's labels.
        second = std::max(second, firstEnd);
    }
    // Buttons 0 to 2 go into the first column and 3 to 5 into the second, with i % 3 as the row:
    // button 4 lands at x = second, y = 25.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i])
            buttons_[i]->move(clientRect().topLeft() +
                              QPoint(i < 3 ? kFirstColumn : second, kRowTops[i % 3]));
}

// The view starts 80 pixels down, which leaves the band above it to the button rows at 5, 25 and
// 45.
QRect CInstructionWnd::viewRect() const
{
    const QRect client = clientRect();
    return QRect(QPoint(client.left() + kViewMargin, client.top() + kBandHeight),
                 QPoint(client.right() - kViewMargin, client.bottom() - kViewMargin));
}

void CInstructionWnd::SelectTopic(int controlId)
{
    // The blank goes to the view only; text_ holds the former text until the caller replaces it.
    showText(" ");
    const auto& topics = qm::instructionTopics();
    // Setting each button, not just the chosen one, clears the former choice. An id that matches
    // no topic leaves them all unchecked.
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (buttons_[i])
            buttons_[i]->SetCheckState(topics[i].controlId == controlId);
}

void CInstructionWnd::OnTopicCommand(int command)
{
    // A command that belongs to no topic falls through the loop and changes nothing.
    for (const qm::InstructionTopic& topic : qm::instructionTopics())
        if (topic.command == command) {
            SelectTopic(topic.controlId);
            text_ = qm::topicText(topic.textId);
            showText(text_);
            return;
        }
}

void CInstructionWnd::showText(const std::string& text)
{
    if (!view_)
        return;
    view_->SetMarkupText(&text, false, nullptr);
    view_->update();
}

void CInstructionWnd::onChecksChanged()
{
    // The indexes below rely on the order of instructionTopics(), from which buttons_ was filled.
    qm::CheckedTopics checked;
    const auto isChecked = [this](int i) { return buttons_[std::size_t(i)] && buttons_[std::size_t(i)]->GetCheckState(); };
    checked.animations = isChecked(0);
    checked.simulations = isChecked(1);
    checked.bubbles = isChecked(2);
    checked.sounds = isChecked(3);
    checked.video = isChecked(4);
    checked.pictures = isChecked(5);
    // A result of 0 leaves the present text in place.
    if (const int id = qm::checkedTopicText(checked)) {
        text_ = qm::topicText(id);
        showText(text_);
        if (view_)
            view_->show();
    }
}

bool CInstructionWnd::event(QEvent* event)
{
    // The type is compared before the cast, which is valid only for a message event.
    if (event->type() == qm::MessageEvent::eventType() &&
        static_cast<qm::MessageEvent*>(event)->id() == qm::QMM_RADIOCHECKED) {
        onChecksChanged();
        return true;
    }
    return CGenericTabWin::event(event);
}

void CInstructionWnd::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(clientRect(), qm::kitColor(qm::paletteIndex(kBackgroundColor)));
    painter.setFont(labelFont_);
    painter.setPen(Qt::black);
    const auto& topics = qm::instructionTopics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (!buttons_[i])
            continue;
        const QRect button = buttons_[i]->geometry();
        const QString label = QString::fromLatin1(topics[i].label);
        // The labels are painted and not widgets of their own, so their place comes from the
        // button beside them. The rectangle starts with no width, and boundingRect widens it to
        // what the label needs.
        QRect text = painter.boundingRect(QRect(button.right() + 1 + kLabelGap, button.top(), 0,
                                                button.height()),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                          label);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
    }
}

void CInstructionWnd::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    if (size() == lastSize_)
        return;
    if (view_)
        view_->setGeometry(viewRect());
    placeButtons();
    lastSize_ = size();
}

void CInstructionWnd::mousePressEvent(QMouseEvent* event)
{
    CGenericTabWin::mousePressEvent(event);
    qm::postTabVisible(this, 1);
}
