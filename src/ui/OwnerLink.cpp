/*
 * Keeps a window in front of its owner through a transient link and an event filter on the owner's
 * top-level window. Attaching again first removes the old filter, so one owner is watched at a
 * time.
 */
#include "ui/OwnerLink.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qm {

OwnerLink::OwnerLink(QWidget& window)
    : window_(window)
{
}

OwnerLink::~OwnerLink()
{
    detach();
}

void OwnerLink::attach(QWidget* owner)
{
    detach();
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!ownerWindow || ownerWindow == &window_)
        return;
    // Native windows on both sides, so that the transient link reaches the window manager.
    window_.winId();
    ownerWindow->winId();
    if (window_.windowHandle() && ownerWindow->windowHandle())
        window_.windowHandle()->setTransientParent(ownerWindow->windowHandle());
    ownerWindow->installEventFilter(this);
    watched_ = ownerWindow;
}

void OwnerLink::detach()
{
    // The QPointer becomes null when the owner is destroyed, so detaching later is harmless.
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = nullptr;
}

bool OwnerLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && window_.isVisible()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::WindowActivate:
            window_.raise();
            window_.activateWindow();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the owner still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace qm
