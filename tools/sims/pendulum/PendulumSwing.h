#pragma once

// The physics and the picture geometry of the sample pendulum, without widgets.
//
// The swing is integrated in fixed steps, so it runs the same on every machine. The reader
// starts it from at most the horizontal, and a change of length or gravity keeps how far it
// swings, so the bob never rises above the pivot. The picture is scaled once for the longest
// string: the whole swing of a 2 m pendulum, bob included, fits the view, and a shorter
// string is drawn shorter.

#include <QPointF>
#include <QSizeF>

namespace qm::sims {

inline constexpr double kLongestString = 2.0; ///< metres
inline constexpr double kBobRadius = 12.0;    ///< pixels
/// The farthest the bob can be pulled from the vertical, either way (radians).
inline constexpr double kMaxStartAngle = 1.5707963267948966;

/// The state of the swing: angle from the vertical (radians, positive to the right) and its
/// rate of change, for a string `length` metres long under `gravity` m/s².
struct PendulumState {
    double angle = 0.6;
    double velocity = 0.0;
    double length = 1.0;
    double gravity = 9.81;

    /// Advances the swing by `seconds` (one fourth-order Runge-Kutta step).
    void step(double seconds);
    /// The period of small swings, 2 pi sqrt(length / gravity).
    double period() const;
    /// The largest angle the swing reaches (radians, 0 to pi).
    double amplitude() const;
    /// Starts from rest at `angle`, kept within the horizontal either way.
    void pullTo(double angle);
    /// A new string length or gravity, the swing keeping its amplitude.
    void change(double newLength, double newGravity);
};

/// Where the picture hangs the pendulum in a view of `size`.
struct PendulumGeometry {
    QPointF pivot;
    double pixelsPerMetre = 0;

    /// The pivot at the top middle, the scale as large as lets the whole swing of the longest
    /// string, bob included, stay inside.
    static PendulumGeometry fit(QSizeF size);
    /// The centre of the bob for `state`.
    QPointF bob(const PendulumState& state) const;
};

} // namespace qm::sims
