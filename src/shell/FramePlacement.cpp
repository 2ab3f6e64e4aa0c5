#include "shell/FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qm {

QRect FramePlacement::ComputePlacement(int left, int top, int right, int bottom, QSize screen)
{
    const int sw = screen.width();
    const int sh = screen.height();
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const QRect saved(QPoint(left, top), QSize(right - left, bottom - top));
    const QRect whole(0, 0, sw, sh);
    if (saved.isEmpty() || !saved.intersects(whole)) {
        const int w = std::min(sw, 800) - 4;
        const int h = std::min(sh, 600) - 4;
        return {(sw - w) / 2, (sh - h) / 2, w, h};
    }
    // A rectangle saved on a larger screen keeps the size that fits and moves onto this one,
    // rather than losing what lies beyond the screen's edges.
    return FitOnScreen(saved, QSize(0, 0), QMargins(), whole);
}

QRect FramePlacement::FitOnScreen(const QRect& placement, QSize least, const QMargins& frame,
                                  const QRect& workArea)
{
    const QSize leastOuter = least.grownBy(frame);
    const QSize size =
        placement.size().boundedTo(workArea.size()).expandedTo(leastOuter).expandedTo({0, 0});
    const auto onto = [](int at, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(at, areaStart + areaLength - length));
    };
    return {onto(placement.left(), size.width(), workArea.left(), workArea.width()),
            onto(placement.top(), size.height(), workArea.top(), workArea.height()), size.width(),
            size.height()};
}

FramePlacement::FramePlacement(QWidget& window)
    : QObject(&window)
    , window_(window)
{
    frameMargins = [this] {
        const QWindow* handle = window_.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    workArea = [this] {
        const QScreen* screen = window_.screen();
        return screen ? screen->availableGeometry() : QRect();
    };
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FramePlacement::Settle);
    window_.installEventFilter(this);
}

void FramePlacement::Place(const QRect& placement)
{
    margins_ = frameMargins();
    normal_ = FitOnScreen(placement, window_.minimumSize(), margins_, workArea());
    moved_ = false;
    Apply(normal_);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &window_) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::WindowStateChange:
            // Shown, or back in the normal state: the window manager frames and places the
            // window now, so it is fitted once that is done.
            if (IsNormal())
                settle_.start();
            else
                settle_.stop();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            OnGeometryChange();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, e);
}

bool FramePlacement::IsNormal() const
{
    return !(window_.windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void FramePlacement::OnGeometryChange()
{
    if (!IsNormal())
        return;
    if (settle_.isActive()) {
        settle_.start(); // the window manager is still at work
        return;
    }
    if (frameMargins() != margins_) {
        // The window manager has framed the window since it was placed: the geometry holds the
        // old frame, and the placement is fitted again with the new one.
        if (window_.isVisible())
            settle_.start();
        return;
    }
    const QRect now = window_.geometry().marginsAdded(margins_);
    moved_ = moved_ || now != normal_; // the fits set `normal_` before they move the window
    normal_ = now;
}

void FramePlacement::Settle()
{
    if (!window_.isVisible() || !IsNormal())
        return;
    margins_ = frameMargins();
    normal_ = FitOnScreen(normal_, window_.minimumSize(), margins_, workArea());
    if (window_.geometry() != normal_.marginsRemoved(margins_))
        Apply(normal_);
}

void FramePlacement::Apply(const QRect& outer)
{
    const QRect client = outer.marginsRemoved(margins_);
    if (window_.isVisible()) {
        window_.setGeometry(client);
        return;
    }
    // Before the window manager has framed the window its frame is not known: the position
    // given is the outer one, where the window manager puts the title bar.
    window_.move(outer.topLeft());
    window_.resize(client.size());
}

} // namespace qm
