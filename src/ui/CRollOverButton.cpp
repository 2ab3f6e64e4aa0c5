/*
 * Shows a separate face while the mouse is over the button. One pointer, shared by all these
 * buttons, names the hot one; mouse moves set it, and leaving or releasing clears it. Painting
 * falls back to the base class when the button is not hot, is held down or has no hover image.
 */
#include "ui/CRollOverButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<CRollOverButton>& hot()
{
    static QPointer<CRollOverButton> button;
    return button;
}

} // namespace

CRollOverButton::CRollOverButton(QWidget* parent)
    : CDibButton(0, parent)
{
    setMouseTracking(true);
}

CRollOverButton::~CRollOverButton()
{
    // Cleared directly, since setHot would ask a widget under destruction to repaint.
    if (hot() == this)
        hot() = nullptr;
}

bool CRollOverButton::SetHoverBitmap(unsigned id)
{
    hover_.reset();
    hoverId_ = id;
    try {
        hover_ = std::make_unique<CDib>(id);
    } catch (const qm::ResourceError&) {
        return false;
    }
    return true;
}

bool CRollOverButton::LoadBitmaps(unsigned normal, unsigned pressed, unsigned focused,
                                  unsigned disabled, unsigned checkedNormal,
                                  unsigned checkedPressed, unsigned checkedFocused,
                                  unsigned checkedDisabled)
{
    // Loading the faces drops the hover image, so SetHoverBitmap has to be called after this.
    hover_.reset();
    return CDibButton::LoadBitmaps(normal, pressed, focused, disabled, checkedNormal,
                                   checkedPressed, checkedFocused, checkedDisabled);
}

CRollOverButton* CRollOverButton::hotButton()
{
    return hot();
}

void CRollOverButton::setHot(CRollOverButton* button)
{
    // Moves arrive in quick succession; this keeps them from repainting a button that is already
    // hot.
    if (hot() == button)
        return;
    if (hot())
        hot()->update();
    hot() = button;
    if (button)
        button->update();
}

bool CRollOverButton::showsHoverFace() const
{
    return !isDown() && hot() == this && hover_ && !hover_->isEmpty();
}

void CRollOverButton::paintEvent(QPaintEvent* event)
{
    if (!showsHoverFace()) {
        CDibButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFace(painter, hover_.get());
}

void CRollOverButton::mouseMoveEvent(QMouseEvent* event)
{
    CDibButton::mouseMoveEvent(event);
    setHot(this);
}

void CRollOverButton::mouseReleaseEvent(QMouseEvent* event)
{
    CDibButton::mouseReleaseEvent(event);
    // The hover face stays off after a click until the mouse moves again.
    if (hot() == this)
        hot() = nullptr;
    update();
}

void CRollOverButton::leaveEvent(QEvent* event)
{
    CDibButton::leaveEvent(event);
    if (hot() == this)
        setHot(nullptr);
}
