/*
 * Integrates the pendulum's motion and maps its state to pixels. step() advances the angle and
 * velocity that pullTo() resets and change() rescales through amplitude(). Length and gravity must
 * be positive, since both serve as divisors.
 */
#include "PendulumSwing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::sims {

namespace {

constexpr double kPivotY = 16.0; ///< room for the ceiling above the pivot
constexpr double kMargin = 4.0;  ///< between the swing and the view's edges

} // namespace

void PendulumState::step(double seconds)
{
    const auto accel = [this](double a) { return -gravity / length * std::sin(a); };
    const double a1 = angle, v1 = velocity;
    const double a2 = a1 + v1 * seconds / 2, v2 = v1 + accel(a1) * seconds / 2;
    const double a3 = a1 + v2 * seconds / 2, v3 = v1 + accel(a2) * seconds / 2;
    const double a4 = a1 + v3 * seconds, v4 = v1 + accel(a3) * seconds;
    angle += seconds / 6 * (v1 + 2 * v2 + 2 * v3 + v4);
    velocity += seconds / 6 * (accel(a1) + 2 * accel(a2) + 2 * accel(a3) + accel(a4));
}

double PendulumState::period() const
{
    return 2 * std::numbers::pi * std::sqrt(length / gravity);
}

double PendulumState::amplitude() const
{
    // Energy: the bob rises until its speed is spent.
    const double c = std::cos(angle) - length * velocity * velocity / (2 * gravity);
    // Rounding can push c just past 1, and a swing fast enough to go over the top gives c below
    // -1; unclamped, acos would return NaN.
    return std::acos(std::clamp(c, -1.0, 1.0));
}

void PendulumState::pullTo(double to)
{
    angle = std::clamp(to, -kMaxStartAngle, kMaxStartAngle);
    velocity = 0;
}

void PendulumState::change(double newLength, double newGravity)
{
    // Must be read before length and gravity are overwritten, as it depends on both.
    const double reach = amplitude();
    length = newLength;
    gravity = newGravity;
    // At a turning point rounding can make the difference slightly negative, which sqrt would turn
    // into NaN.
    const double room = std::max(0.0, std::cos(angle) - std::cos(reach));
    const double speed = std::sqrt(2 * gravity / length * room);
    // Keeps the direction of travel; at the bottom, going from 0.5 m to 2 m halves the speed.
    velocity = velocity < 0 ? -speed : speed;
}

PendulumGeometry PendulumGeometry::fit(QSizeF size)
{
    PendulumGeometry g;
    g.pivot = QPointF(size.width() / 2, kPivotY);
    const double across = size.width() / 2 - kBobRadius - kMargin;
    const double down = size.height() - kPivotY - kBobRadius - kMargin;
    // A 400 by 300 view gives min(184, 268) / 2 = 92 pixels per metre; a tiny view gives 0, not a
    // negative scale.
    g.pixelsPerMetre = std::max(0.0, std::min(across, down) / kLongestString);
    return g;
}

QPointF PendulumGeometry::bob(const PendulumState& state) const
{
    const double reach = state.length * pixelsPerMetre;
    return pivot + QPointF(reach * std::sin(state.angle), reach * std::cos(state.angle));
}

} // namespace qm::sims
