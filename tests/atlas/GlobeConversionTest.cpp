// Converting between view points and places, both ways.

#include "GlobeTestMaps.h"
#include "atlas/CGlobe.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace qm::atlas::test;

namespace {

// A 511-pixel view gives radius 255, and points are counted from the centre with y downward.
std::unique_ptr<CGlobe> globeAt(int latitude, int longitude)
{
    return renderedGlobe(encodedMap(80, 40), 511, 511, latitude, longitude);
}

} // namespace

TEST(GlobeConversion, TheCentreAnswersTheTurns)
{
    const struct {
        int latitude, longitude;
    } turns[] = {{0, 0}, {30, 60}, {-50, -120}, {89, 179}, {10, -179}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.latitude << ", " << turn.longitude);
        const auto globe = globeAt(turn.latitude, turn.longitude);
        EXPECT_NEAR(globe->PointToLatitude({0, 0}), turn.latitude, 1e-6);
        EXPECT_NEAR(globe->PointToLongitude({0, 0}), turn.longitude, 1e-6);
        // Starting away from the answer shows that the call wrote the point.
        QPoint p(9, 9);
        EXPECT_TRUE(globe->LatLongToPoint(turn.latitude, turn.longitude, &p));
        EXPECT_EQ(p, QPoint(0, 0));
        // The antipode is on the far side and leaves the point alone.
        EXPECT_FALSE(globe->LatLongToPoint(-turn.latitude, turn.longitude + 180, &p));
        EXPECT_EQ(p, QPoint(0, 0));
    }
}

TEST(GlobeConversion, PointsOffTheDiscTakeTheNearestDiscPoint)
{
    const auto globe = globeAt(20, 30);
    const int r = globe->radius();
    EXPECT_EQ(globe->PointToLatitude({0, -1000}), globe->PointToLatitude({0, -(r - 1)}));
    EXPECT_EQ(globe->PointToLatitude({0, 1000}), globe->PointToLatitude({0, r - 1}));
    EXPECT_EQ(globe->PointToLongitude({1000, 0}), globe->PointToLongitude({r - 1, 0}));
    // Off the side, the row is kept and x is pulled in: at y 100 the half-width is sqrt(255 * 255
    // - 100 * 100) - 0.5 = 234.07, cut to 234.
    EXPECT_EQ(globe->PointToLongitude({-1000, 100}), globe->PointToLongitude({-234, 100}));
    EXPECT_GT(globe->PointToLatitude({0, -1000}), 20.0);
}

TEST(GlobeConversion, RimPlaces)
{
    const auto globe = globeAt(0, 0);
    QPoint p;
    EXPECT_TRUE(globe->LatLongToPoint(0, 89, &p));
    // 255 times the sine of 89 degrees is 254.96, cut to 254. For north the minus stays outside
    // the cast, giving -254. One degree past 90 the place is on the far side.
    EXPECT_EQ(p, QPoint(int(255 * std::sin(89 * M_PI / 180)), 0));
    EXPECT_TRUE(globe->LatLongToPoint(89, 0, &p));
    EXPECT_EQ(p, QPoint(0, -int(255 * std::sin(89 * M_PI / 180))));
    EXPECT_FALSE(globe->LatLongToPoint(0, 91, &p));
    EXPECT_FALSE(globe->LatLongToPoint(-91, 0, &p));
}

TEST(GlobeConversion, PlacesComeBackWithinADegree)
{
    const struct {
        int latitude, longitude;
    } turns[] = {{0, 0}, {40, -75}, {-65, 150}, {90, 0}};
    for (const auto& turn : turns) {
        const auto globe = globeAt(turn.latitude, turn.longitude);
        const int r = globe->radius();
        // Counts the places compared, so the test cannot pass by skipping the whole grid of 18 *
        // 24 = 432.
        int tried = 0;
        for (int lat = -85; lat <= 85; lat += 10) {
            for (int lon = -180; lon < 180; lon += 15) {
                QPoint p;
                // Near the rim a pixel spans many degrees; stay inside 0.9 of the radius.
                if (!globe->LatLongToPoint(lat, lon, &p) || std::hypot(p.x(), p.y()) > 0.9 * r)
                    continue;
                ++tried;
                // Places are compared by the angle between them because near a pole, or at 180,
                // the longitudes of neighbours can differ widely. A pixel is about 0.22 degrees at
                // the centre and, at 0.9 of the radius, 0.22 / sqrt(1 - 0.81) = 0.5, which leaves
                // room under 1.
                const double apart =
                    degreesApart(lat, lon, globe->PointToLatitude(p), globe->PointToLongitude(p));
                EXPECT_LT(apart, 1.0)
                    << turn.latitude << ", " << turn.longitude << ": " << lat << ", " << lon;
            }
        }
        EXPECT_GT(tried, 50);
    }
}
