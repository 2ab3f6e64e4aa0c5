// The sample pendulum's swing and picture: the whole swing of the longest string stays inside
// the view at any size the window gives it, and changing the string or gravity keeps how far
// it swings.

#include "pendulum/PendulumSwing.h"

#include <QRectF>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qm::sims;

namespace {

// The bob's disc inside the view.
bool bobInside(QSizeF view, const PendulumState& state)
{
    const PendulumGeometry g = PendulumGeometry::fit(view);
    const QPointF bob = g.bob(state);
    const QRectF disc(bob - QPointF(kBobRadius, kBobRadius), QSizeF(2, 2) * kBobRadius);
    return QRectF(QPointF(0, 0), view).contains(disc);
}

} // namespace

TEST(PendulumSwing, TheLongestStringSwingsInsideThePicture)
{
    // Wide, tall and the smallest views; the swing at the horizontal, halfway and hanging.
    for (const QSizeF view : {QSizeF(504, 200), QSizeF(200, 400), QSizeF(200, 150)}) {
        for (const double angle : {-kMaxStartAngle, -0.6, 0.0, 0.6, kMaxStartAngle}) {
            PendulumState state;
            state.length = kLongestString;
            state.pullTo(angle);
            EXPECT_TRUE(bobInside(view, state))
                << view.width() << " x " << view.height() << " at " << angle;
        }
        EXPECT_GT(PendulumGeometry::fit(view).pixelsPerMetre, 30) << "not shrunk to nothing";
    }
}

TEST(PendulumSwing, PulledNoHigherThanThePivot)
{
    PendulumState state;
    state.pullTo(3.0);
    EXPECT_DOUBLE_EQ(state.angle, kMaxStartAngle);
    EXPECT_NEAR(state.amplitude(), kMaxStartAngle, 1e-9);
}

TEST(PendulumSwing, ALongerStringOrWeakerGravityKeepsTheAmplitude)
{
    PendulumState state;
    state.pullTo(1.2);
    for (int i = 0; i < 30; ++i) // on its way down, moving fast
        state.step(0.01);
    ASSERT_GT(std::abs(state.velocity), 1.0);
    state.change(kLongestString, 1.6);
    EXPECT_NEAR(state.amplitude(), 1.2, 1e-6);
    // It swings out to the amplitude and no further.
    double widest = 0;
    for (int i = 0; i < 4000; ++i) {
        state.step(0.005);
        widest = std::max(widest, std::abs(state.angle));
    }
    EXPECT_NEAR(widest, 1.2, 1e-3);
    EXPECT_TRUE(bobInside(QSizeF(320, 180), state));
}
