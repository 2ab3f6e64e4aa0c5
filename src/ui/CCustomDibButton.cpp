/*
 * Keeps a button's faces, picture and placement together. A subclass hands over the picture with
 * setPicture before LoadBitmaps can succeed, and the move and resize handlers keep the stored
 * placement in step with the widget.
 */
#include "ui/CCustomDibButton.h"

#include <QMoveEvent>
#include <QResizeEvent>

CCustomDibButton::CCustomDibButton(QWidget* parent)
    : CDibButton(0, parent)
{
}

CCustomDibButton::~CCustomDibButton() = default;

bool CCustomDibButton::SetPlacement(int x, int y, int width, int height, unsigned flags)
{
    // Only stored: the widget itself does not move here.
    placement_ = QRect(x, y, width, height);
    forcedFlags_ = flags;
    return true;
}

bool CCustomDibButton::LoadBitmaps(unsigned normal, unsigned pressed, unsigned focused,
                                   unsigned disabled, unsigned checkedNormal,
                                   unsigned checkedPressed, unsigned checkedFocused,
                                   unsigned checkedDisabled)
{
    // Resource ids are 16 bits wide, so the upper half is dropped for the lookup.
    const auto id = static_cast<int>(normal & 0xFFFF);
    const qm::ResourceModule module =
        qm::uiKit().bitmapData(qm::ResourceModule::ScreenClass, id).isEmpty()
            ? qm::ResourceModule::Program
            : qm::ResourceModule::ScreenClass;
    // Without a picture the call fails whatever loadFaces finds, though the two faces are still
    // asked for.
    if (!picture_) {
        // Only the normal and pressed faces are looked for before the picture is required.
        loadFaces(module, {normal, pressed, 0, 0, 0, 0, 0, 0});
        return false;
    }
    const bool ok = loadFaces(module, {normal, pressed, focused, disabled, checkedNormal,
                                       checkedPressed, checkedFocused, checkedDisabled});
    // After a failed load the picture is gone, so a further call fails too until setPicture
    // supplies another.
    if (!ok)
        picture_.reset();
    return ok;
}

void CCustomDibButton::moveEvent(QMoveEvent* event)
{
    CDibButton::moveEvent(event);
    placement_.moveTopLeft(event->pos());
}

void CCustomDibButton::resizeEvent(QResizeEvent* event)
{
    CDibButton::resizeEvent(event);
    placement_.setSize(event->size());
}
