/*
 * Draws a push button from up to eight bitmaps and picks the one that suits its state at each
 * paint. Loading fills two arrays indexed by face, one of resource ids and one of bitmaps;
 * painting turns the live Qt state and the button's own checked flag into a face, then draws that
 * bitmap or a plain frame with text. Mouse input goes to the base class, or to the parent once
 * forwarding is on, while key presses are handed to the parent.
 */
#include "ui/CDibButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CDibButton::CDibButton(int paletteChoice, QWidget* parent)
    : QAbstractButton(parent)
    , paletteChoice_(paletteChoice)
{
}

CDibButton::~CDibButton() = default;

bool CDibButton::LoadBitmaps(unsigned normal, unsigned pressed, unsigned focused, unsigned disabled,
                             unsigned checkedNormal, unsigned checkedPressed,
                             unsigned checkedFocused, unsigned checkedDisabled)
{
    return loadFaces(qm::moduleForResource(static_cast<int>(normal)),
                     {normal, pressed, focused, disabled, checkedNormal, checkedPressed,
                      checkedFocused, checkedDisabled});
}

// Replaces the whole set of faces and stops at the first one that fails. The normal and pressed
// ids are recorded before loading, so they can still be read after a failure. Id 0 skips any face
// but the normal one, which is always tried.
bool CDibButton::loadFaces(qm::ResourceModule module, const FaceIds& ids)
{
    ids_ = {};
    ids_[Normal] = ids[Normal];
    ids_[Pressed] = ids[Pressed];
    faces_ = {};
    bool ok = true;
    for (int i = 0; i < kFaceCount && ok; ++i) {
        if (i > 0 && ids[i] == 0)
            continue;
        ids_[i] = ids[i];
        try {
            CDib dib;
            dib.LoadFromResource(module, ids[i]);
            faces_[i] = std::move(dib);
        } catch (const qm::ResourceError&) {
            ok = false;
        }
    }
    update();
    return ok;
}

const CDib* CDibButton::face(Face f) const
{
    // The pointer refers into faces_, so it must not be kept across another load.
    return faces_[f] ? &*faces_[f] : nullptr;
}

void CDibButton::SizeToBitmap()
{
    if (const CDib* normal = face(Normal))
        resize(normal->GetWidth(), normal->GetHeight());
}

QSize CDibButton::sizeHint() const
{
    if (const CDib* normal = face(Normal))
        return {normal->GetWidth(), normal->GetHeight()};
    return QAbstractButton::sizeHint();
}

void CDibButton::SetCheckState(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    update();
}

// Pressed outranks focused, focused outranks disabled, and checked only picks the variant within
// each. A state without a bitmap falls through: focused and checked with only Normal and
// CheckedNormal present gives CheckedNormal. The final Normal is returned even when absent, which
// leads to the fallback drawing.
CDibButton::Face CDibButton::chooseFace(const State& s, const std::array<bool, kFaceCount>& has)
{
    if (s.pressed && s.checked && has[CheckedPressed])
        return CheckedPressed;
    if (s.pressed && has[Pressed])
        return Pressed;
    if (s.focused && s.checked && has[CheckedFocused])
        return CheckedFocused;
    if (s.focused && has[Focused])
        return Focused;
    if (s.disabled && s.checked && has[CheckedDisabled])
        return CheckedDisabled;
    if (s.disabled && has[Disabled])
        return Disabled;
    if (s.checked && has[CheckedNormal])
        return CheckedNormal;
    return Normal;
}

CDibButton::State CDibButton::currentState() const
{
    // The values must follow the field order of State: pressed, focused, disabled, checked.
    return {isDown(), hasFocus(), !isEnabled(), checked_};
}

CDibButton::Face CDibButton::currentFace() const
{
    std::array<bool, kFaceCount> present{};
    for (int i = 0; i < kFaceCount; ++i)
        present[i] = faces_[i].has_value();
    return chooseFace(currentState(), present);
}

void CDibButton::drawFace(QPainter& painter, const CDib* dib)
{
    if (dib && !dib->isEmpty()) {
        dib->Draw(painter, 0, 0);
        return;
    }
    // drawRect with a thin pen reaches one pixel past the width and height, hence the smaller
    // rectangle.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), isDown() ? QColor(160, 160, 160) : QColor(212, 208, 200));
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.drawRect(r);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void CDibButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFace(painter, face(currentFace()));
}

bool CDibButton::forward(QMouseEvent* event)
{
    if (!forwardMouse_ || event->button() != Qt::LeftButton || !parentWidget())
        return false;
    const QPointF pos = mapToParent(event->position());
    const QPointF global = event->globalPosition();
    // The event is allocated because postEvent takes ownership and delivers it later. Its position
    // is in the parent's coordinates.
    QCoreApplication::postEvent(parentWidget(),
                                new QMouseEvent(event->type(), pos, global, event->button(),
                                                event->buttons(), Qt::NoModifier));
    event->accept();
    return true;
}

void CDibButton::mousePressEvent(QMouseEvent* event)
{
    if (!forward(event))
        QAbstractButton::mousePressEvent(event);
}

void CDibButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!forward(event))
        QAbstractButton::mouseReleaseEvent(event);
}

void CDibButton::keyPressEvent(QKeyEvent* event)
{
    // The button does not act on keys; its parent gets them.
    if (parentWidget()) {
        QCoreApplication::postEvent(
            parentWidget(),
            new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
    }
    // Accepting stops Qt from passing the same key press up to the parent a second time.
    event->accept();
}

void CDibButton::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

CDibButton* CDibButton::CreateBitmapButton(QWidget* parent, int id, const QString& text,
                                           unsigned face, unsigned pressed)
{
    auto* button = new CDibButton(1, parent);
    button->setProperty("controlId", id);
    button->setObjectName(text);
    button->setText(text);
    if (button->LoadBitmaps(face, pressed))
        button->SizeToBitmap();
    else
        button->resize(QFontMetrics(button->font()).horizontalAdvance(text) + 16, 22);
    return button;
}
