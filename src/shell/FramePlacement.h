#pragma once

// The frame's place on the screen, counted with the window manager's frame (its title bar and
// borders): the saved rectangle is the outer one, and every fit keeps the whole window, title bar
// included, inside the screen's work area. The window manager's frame is known only once the
// window is shown, so the placement is fitted again once the window has settled after it is
// shown, after a restore from maximised, minimised or full screen, and when the frame changes.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QWidget;

namespace qm {

class FramePlacement : public QObject {
public:
    /// How long the window must keep still after a show or a restore before it is fitted: the
    /// window manager frames and places it meanwhile.
    static constexpr int kSettleMs = 150;

    /// The frame's outer rectangle from the saved edges (left, top, right, bottom; -1 when unset)
    /// on a screen of `screen` size: a rectangle partly on the screen keeps its size where that
    /// fits and is moved onto the screen; one wholly off it, or empty, gives the centred default.
    static QRect ComputePlacement(int left, int top, int right, int bottom, QSize screen);
    /// The outer rectangle `placement` grown to hold a client area of at least `least` inside
    /// the window manager's `frame`, and moved, and cut when larger, to lie in `workArea`. When
    /// even the least size is larger than the work area, its left and top edges stay on it.
    static QRect FitOnScreen(const QRect& placement, QSize least, const QMargins& frame,
                             const QRect& workArea);

    /// Keeps the placement of `window`, a top-level window.
    explicit FramePlacement(QWidget& window);

    /// Puts the window at the outer rectangle `placement`, fitted on the screen.
    void Place(const QRect& placement);
    /// The window's outer rectangle in its normal state: the placement to save.
    QRect NormalPlacement() const { return normal_; }
    /// Whether a fit waits for the window to settle.
    bool IsSettling() const { return settle_.isActive(); }
    /// Whether the window was moved or resized in its normal state since `Place`, not by the
    /// fits of this class: by the reader.
    bool MovedSincePlaced() const { return moved_; }

    /// What the window manager adds around the client area; the window's own by default.
    std::function<QMargins()> frameMargins;
    /// The part of the screen that windows may take; that of the window's screen by default.
    std::function<QRect()> workArea;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool IsNormal() const;
    void OnGeometryChange();
    void Settle();
    void Apply(const QRect& outer);

    QWidget& window_;
    QRect normal_;     ///< the outer rectangle in the normal state
    QMargins margins_; ///< the window manager's frame when `normal_` was taken
    bool moved_ = false;
    QTimer settle_;
};

} // namespace qm
