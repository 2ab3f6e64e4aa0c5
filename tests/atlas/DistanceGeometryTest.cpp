/*
 * Checks the distance, text, globe-turning and layout functions of qm::atlas::distance against
 * tables of inputs and expected results. Distances are also compared with GeographicLib on a
 * sphere of the same size, over cities, poles, antipodes and random points. The turn tests go from
 * single values to whole sequences of frames between two places, and the region and mark checks
 * use the GlobeLayout computed for one client size. The tests share no fixture or state, so their
 * order does not matter.
 */
#include "atlas/DistanceGeometry.h"

#include "platform/RectEdges.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace qm::atlas::distance;
using qm::edges;

namespace {

struct DistanceCase {
    double lat1, lon1, lat2, lon2;
    int miles, kilometres;
};

// Distances are cut to whole numbers, not rounded: at 69.11 miles to the degree, half the equator
// is 180 * 69.11 = 12439.8, expected as 12439.
TEST(Distance, KnownPairs)
{
    const DistanceCase cases[] = {
        {0, 0, 0, 180, 12439, 20018},
        {0, 0, 0, 90, 6219, 10009},
        {51.5, -0.1, 40.7, -74.0, 3463, 5573},
        {40.7, -74.0, 40.7, -74.0, 0, 0},
        // Near-identical places: the cosine rounds past 1, which must read 0, not NaN.
        {40.7, -74.0, 40.7, -74.0 + 1e-9, 0, 0},
        {-90, 0, -90, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Distance d = ComputeDistance(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_EQ(d.miles, c.miles) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
        EXPECT_EQ(d.kilometres, c.kilometres) << c.lat1 << "," << c.lon1;
    }
}

// 89.9 * 69.11 = 6212.99 gives 6212 miles from the north pole to the equator, while the full 90
// degrees from the south pole give 6219. The swap applies at either end of the pair.
TEST(Distance, NorthPoleIsMeasuredAt89Point9ButSouthPoleIsNot)
{
    const Distance north = ComputeDistance(90.0, 0, 0, 0);
    const Distance near = ComputeDistance(89.9, 0, 0, 0);
    EXPECT_EQ(north.miles, near.miles);
    EXPECT_EQ(north.kilometres, near.kilometres);
    EXPECT_EQ(ComputeDistance(0, 0, 90.0, 0).miles, near.miles);
    EXPECT_EQ(ComputeDistance(-90.0, 0, 0, 0).miles, 6219);
}

// A sphere of 69.11 miles to the degree, measured by an independent geodesic solver.
TEST(Distance, AgreesWithGeodesicOnTheSameSphere)
{
    // Degrees per radian times miles per degree is miles per radian, which is the radius.
    // Flattening 0 makes the solver's ellipsoid a sphere, and its distances come out in the
    // radius's unit, miles.
    const double radius = kDegreesPerRadian * kMilesPerDegree;
    const GeographicLib::Geodesic sphere(radius, 0);
    auto check = [&](double lat1, double lon1, double lat2, double lon2) {
        double miles = 0;
        // The solver does not know the 89.9 rule, so its input gets the same swap; otherwise a
        // pole would be about 7 miles off, beyond the tolerance.
        sphere.Inverse(lat1 == 90 ? 89.9 : lat1, lon1, lat2 == 90 ? 89.9 : lat2, lon2, miles);
        const Distance d = ComputeDistance(lat1, lon1, lat2, lon2);
        // Both sides are truncated, so values a hair apart around a whole number, such as 99.9999
        // and 100.0001, differ by 1.
        EXPECT_NEAR(d.miles, std::trunc(miles), 1.0)
            << lat1 << "," << lon1 << " " << lat2 << "," << lon2;
        EXPECT_NEAR(d.kilometres, std::trunc(miles / kMilesPerKilometre), 1.0)
            << lat1 << "," << lon1 << " " << lat2 << "," << lon2;
    };
    const double cities[][2] = {{51.5, -0.1},   {40.7, -74.0},  {-33.865, 151.25}, {35.68, 139.69},
                                {-22.9, -43.2}, {64.13, -21.9}, {1.29, 103.85},    {-54.8, -68.3},
                                {-17.7, 178.0}, {21.3, -157.8}};
    for (const auto& a : cities)
        for (const auto& b : cities)
            check(a[0], a[1], b[0], b[1]);
    // Poles, antipodes and the 180-degree meridian.
    check(90, 0, -90, 0);
    check(-90, 10, 90, -170);
    check(10, 179.9, 10, -179.9);
    check(0, 180, 0, -180);
    check(30, 45, -30, -135);
    std::mt19937 random(47);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int i = 0; i < 2000; ++i) {
        const double la = lat(random), lo = lon(random);
        check(la, lo, lat(random), lon(random));
        // The antipode of the first point. The longitude moves by 180 in the direction that keeps
        // it within -180 to 180: 30 becomes -150, -30 becomes 150.
        check(la, lo, -la, lo > 0 ? lo - 180 : lo + 180);
    }
}

TEST(DistanceTexts, CoordinatesCaptionsAndCommas)
{
    // The sign turns into the letter, and zero takes N. The third decimal of 33.865 is dropped
    // instead of carrying to 33.87, and -0.5 keeps its S although its whole degrees are 0.
    const struct {
        double value;
        bool latitude;
        const char* text;
    } coordinates[] = {
        {-33.865, true, "33.86 S"},   {151.25, false, "151.25 E"}, {12.05, true, "12.05 N"},
        {-0.5, true, "0.50 S"},       {7, false, "7.00 E"},        {33.29, true, "33.29 N"},
        {-179.99, false, "179.99 W"}, {0, true, "0.00 N"},         {-74.0, false, "74.00 W"},
    };
    for (const auto& c : coordinates)
        EXPECT_EQ(FormatCoordinate(c.value, c.latitude), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(HoverText(-33.865, 151.25), QStringLiteral("33.86 S, 151.25 E"));
    EXPECT_EQ(PlaceCaptionText("40.7", "-74.0"), QStringLiteral("40.7 N, 74.0 W"));
    EXPECT_EQ(PlaceCaptionText("-33.9", "151.2"), QStringLiteral("33.9 S, 151.2 E"));

    const struct {
        int value;
        const char* text;
    } distances[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {12439, "12,439"}, {999999, "999,999"}};
    for (const auto& d : distances)
        EXPECT_EQ(FormatDistance(d.value), QString::fromLatin1(d.text));
}

TEST(GlobeTurn, FromCoordinateTexts)
{
    // Texts round to the nearest degree, 12.5 up to 13 and 40.4 down to 40. For -0.7 to give -1,
    // the minus has to survive a whole part of 0.
    const struct {
        const char* text;
        int turn;
    } cases[] = {{"-33.9", -34}, {"12.5", 13},   {"-0.7", -1}, {"40.4", 40}, {"0.0", 0},
                 {"-45.0", -45}, {"179.5", 180}, {"12", 12},   {"-7", -7}};
    for (const auto& c : cases)
        EXPECT_EQ(TurnFromCoordinateText(QString::fromLatin1(c.text)), c.turn) << c.text;
}

TEST(GlobeTurn, MidTurn)
{
    // Without wrap, middle is the mean cut to a whole degree: -5 and 160 give 77.5, so 77. With
    // wrap it is half the shorter way round, a count of degrees: -100 and 100 are 200 apart one
    // way and 160 the other, so 80.
    const struct {
        double first, second;
        bool longitude;
        bool turns;
        int middle;
        bool direction, wrap;
    } cases[] = {
        {10, 30, false, true, 20, false, false},
        {-30, -10, false, true, -20, false, false},
        {40, -20, false, true, 10, true, false},
        {-10, 170, true, true, 90, false, true}, // span 180: over the 180-degree meridian
        {-5, 160, true, true, 77, false, false}, // span 165: over the prime meridian
        {-100, 100, true, true, 80, false, true},
        {33.3, 33.3, false, false, 0, false, false},
    };
    for (const auto& c : cases) {
        const MidTurnResult r = MidTurn(c.first, c.second, c.longitude);
        EXPECT_EQ(r.turns, c.turns) << c.first << " " << c.second;
        EXPECT_EQ(r.middle, c.middle) << c.first << " " << c.second;
        EXPECT_EQ(r.direction, c.direction) << c.first << " " << c.second;
        EXPECT_EQ(r.wrap, c.wrap) << c.first << " " << c.second;
    }
}

TEST(GlobeTurn, FramesOverThePrimeMeridianLatitudeFirst)
{
    Turn last;
    // Latitude runs over the whole degrees strictly between 10 and its middle 20, which is 9
    // frames, then longitude between -5 and its middle 77, which is 81. The starting longitude -45
    // is held until the latitude is done.
    const auto frames = TurnFrames({0, -45}, {10, -5, 30, 160}, 2, &last);
    ASSERT_EQ(frames.size(), 9u + 81u);
    EXPECT_EQ(frames.front(), (Turn{11, -45}));
    EXPECT_EQ(frames[8], (Turn{19, -45}));
    EXPECT_EQ(frames[9], (Turn{20, -4}));
    EXPECT_EQ(frames.back(), (Turn{20, 76}));
    // The middle itself is not among these frames; it comes back through last.
    EXPECT_EQ(last, (Turn{20, 77}));

    // Chosen the other way round, the turn starts at place 2 and runs down.
    const auto back = TurnFrames({0, 0}, {10, -5, 30, 160}, 1, &last);
    EXPECT_EQ(back.front(), (Turn{29, 0}));
    EXPECT_EQ(back.back(), (Turn{20, 78}));
}

TEST(GlobeTurn, FramesOverThe180DegreeMeridian)
{
    Turn last;
    // Equal latitudes need no latitude frames, so the starting 5 stays. Half of the 180 degrees
    // from -10 to 170 is 90, and the frames stop one degree short: -11 to -99 is 89 of them.
    const auto west = TurnFrames({5, 5}, {0, -10, 0, 170}, 2, &last);
    ASSERT_EQ(west.size(), 89u);
    EXPECT_EQ(west.front(), (Turn{5, -11}));
    EXPECT_EQ(west.back(), (Turn{5, -99}));

    const auto east = TurnFrames({0, 0}, {0, 170, 0, -10}, 2, &last);
    ASSERT_EQ(east.size(), 89u);
    EXPECT_EQ(east[8], (Turn{0, 179}));
    EXPECT_EQ(east[9], (Turn{0, -180}));
    EXPECT_EQ(east.back(), (Turn{0, -101}));
    EXPECT_EQ(last, (Turn{0, -101}));

    EXPECT_TRUE(TurnFrames({0, 0}, {12, 34, 12, 34}, 2, &last).empty());
}

TEST(GlobeTurn, StepsHoldLatitudeAndWrapLongitude)
{
    // North and east move 5 degrees, but both west cases move 6: -180 gives -186, which wraps to
    // 174. Latitude is held at 90 either way, and 175 + 5 stays 180, since it is not past the
    // limit.
    const struct {
        Turn from;
        StepDirection direction;
        Turn to;
    } cases[] = {
        {{0, 0}, StepDirection::North, {5, 0}},      {{88, 0}, StepDirection::North, {90, 0}},
        {{-88, 0}, StepDirection::South, {-90, 0}},  {{0, 178}, StepDirection::East, {0, -177}},
        {{0, -174}, StepDirection::West, {0, -180}}, {{0, -180}, StepDirection::West, {0, 174}},
        {{0, 175}, StepDirection::East, {0, 180}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepTurn(c.from, c.direction), c.to)
            << c.from.latitude << "," << c.from.longitude;
}

TEST(GlobeLayout, ThreeScreenClassesAndTheSmallestGlobe)
{
    // The outer square is the globe plus a ring on each side, flush with the client's top and
    // right: 184 + 2 * 27 = 238 = 440 - 202. The globe rectangle can be a pixel wider than the
    // diameter, as with 510 - 240 = 270 against 269.
    const struct {
        QSize client;
        int diameter, ring;
        QRect outer, globe;
        QPoint centre;
    } cases[] = {
        {{440, 340}, 184, 27, edges(202, 0, 440, 238), edges(229, 27, 413, 211), {321, 119}},
        {{550, 436}, 269, 40, edges(201, 0, 550, 349), edges(240, 39, 510, 309), {375, 174}},
        {{596, 480}, 304, 45, edges(202, 0, 596, 394), edges(247, 45, 551, 349), {399, 197}},
        {{250, 200}, 50, 7, edges(186, 0, 250, 64), edges(193, 7, 243, 57), {218, 32}},
    };
    for (const auto& c : cases) {
        const GlobeLayout l = LayoutGlobe(c.client);
        EXPECT_EQ(l.diameter, c.diameter) << c.client.width();
        EXPECT_EQ(l.ring, c.ring) << c.client.width();
        EXPECT_EQ(l.outer, c.outer) << c.client.width();
        EXPECT_EQ(l.globe, c.globe) << c.client.width();
        EXPECT_EQ(l.view, c.globe.adjusted(-25, 0, 25, 0)) << c.client.width();
        EXPECT_EQ(l.centre, c.centre) << c.client.width();
    }
}

TEST(GlobeLayout, RegionsChooseTheStep)
{
    const GlobeLayout l = LayoutGlobe({440, 340}); // globe (229, 27)-(413, 211), ring 27
    EXPECT_TRUE(l.disc.contains(QPoint(321, 119)));
    EXPECT_FALSE(l.ringRegion.contains(QPoint(321, 119)));
    EXPECT_TRUE(l.ringRegion.contains(QPoint(321, 10)));
    EXPECT_EQ(StepDirectionAt(l, {321, 10}, false), StepDirection::North);
    EXPECT_EQ(StepDirectionAt(l, {321, 225}, false), StepDirection::South);
    EXPECT_EQ(StepDirectionAt(l, {425, 119}, false), StepDirection::East);
    EXPECT_EQ(StepDirectionAt(l, {215, 119}, false), StepDirection::West);
    EXPECT_EQ(StepDirectionAt(l, {321, 10}, true), StepDirection::West);
    // This point is left of the outer square, which starts at x 202, and still yields a direction,
    // so a miss has to be detected through the regions.
    EXPECT_EQ(StepDirectionAt(l, {0, 0}, false), StepDirection::West);
}

TEST(PlaceMarks, MarksStayInsideAndLabelsAvoidEdgesAndEachOther)
{
    const GlobeLayout l = LayoutGlobe({440, 340});
    EXPECT_EQ(MarkRect(l, {0, 0}), edges(318, 116, 324, 122));
    // Unshifted, the mark would start at 321 - 92 - 3 = 226. It is held 7 pixels inside the globe
    // rectangle: left 229 + 7 = 236, bottom 211 - 7 = 204.
    EXPECT_EQ(MarkRect(l, {-92, 92}), edges(236, 198, 242, 204)); // pushed in at the corner

    const QRect view = edges(0, 0, 300, 300);
    const QSize text(40, 12);
    // A label normally starts 21 pixels above its mark, here 100 - 21 = 79. For the next mark, at
    // 10, that would be -11, outside the view, so the label goes below it at 16 + 9 = 25.
    EXPECT_EQ(PlaceLabel(edges(100, 100, 106, 106), text, view, {}), edges(100, 79, 140, 112));
    EXPECT_EQ(PlaceLabel(edges(100, 10, 106, 16), text, view, {}), edges(100, 25, 140, 37));
    EXPECT_EQ(PlaceLabel(edges(280, 100, 286, 106), text, view, {}), edges(259, 79, 299, 112));
    EXPECT_EQ(PlaceLabel(edges(0, 100, 6, 106), text, edges(5, 0, 300, 300), {}),
              edges(6, 79, 46, 112));
    // Overlapping the other label from below: this one moves under its mark.
    EXPECT_EQ(PlaceLabel(edges(110, 104, 116, 110), text, view, edges(100, 79, 140, 112)),
              edges(110, 118, 150, 130));
    // Overlapping from above: it stays.
    EXPECT_EQ(PlaceLabel(edges(100, 90, 106, 96), text, view, edges(100, 79, 140, 112)),
              edges(100, 69, 140, 102));
}

TEST(FlatMap, InsetPointsAndStrips)
{
    // The inset is centred on the given point's x and ends 20 pixels above the client's bottom:
    // 321 - 75 = 246 and 340 - 20 - 75 = 245.
    const QRect inset = InsetRect({440, 340}, {321, 119});
    EXPECT_EQ(inset, QRect(246, 245, 151, 75));
    EXPECT_EQ(InsetRect({596, 480}, {500, 197}), QRect(425, 385, 151, 75));
    EXPECT_EQ(InsetPoint(inset, 0, 0), inset.topLeft() + QPoint(75, 37));
    EXPECT_EQ(InsetPoint(inset, 90, -180), inset.topLeft());
    EXPECT_EQ(InsetPoint(inset, -90, 180), inset.topLeft() + QPoint(150, 75));

    const QRect at(0, 0, 151, 75); // strips of 37: [0,36) [37,73) [74,110) [111,147)
    // The start is the map column drawn at the left edge, and the points move with the map. Start
    // 37 takes 120 to 83, 111 takes 5 to 42, and 74 swaps the halves, taking 5 to 79 and 140 to
    // 66. For 40 and 100 a swap would give 114 and 26, 88 apart instead of 60.
    const struct {
        int x1, x2;
        int start, moved1, moved2;
    } cases[] = {
        {120, 100, 37, 83, 63}, // S3 and S2: one strip left
        {5, 140, 74, 79, 66},   // S0 and S3: two strips
        {120, 130, 74, 46, 56}, // both S3
        {5, 20, 111, 42, 57},   // both S0: one strip right
        {40, 5, 111, 77, 42},   // S1 and S0
        {40, 100, 0, 40, 100},  // S1 and S2: two strips would part them, so none
        {40, 140, 74, 114, 66}, // S1 and S3: two strips bring them closer
    };
    for (const auto& c : cases) {
        const InsetPlan plan = PlanInset(at, {c.x1, 30}, {c.x2, 30}, true);
        EXPECT_FALSE(plan.stretched);
        EXPECT_EQ(plan.sourceStart, c.start) << c.x1 << " " << c.x2;
        EXPECT_EQ(plan.point1.x(), c.moved1) << c.x1 << " " << c.x2;
        EXPECT_EQ(plan.point2.x(), c.moved2) << c.x1 << " " << c.x2;
    }
    const InsetPlan left = PlanInset(at, {120, 30}, {100, 30}, true);
    ASSERT_EQ(left.strips.size(), 4u);
    // The strip that wraps round, source 0, starts at 110 and not 111, so it shares column 110
    // with the strip before it and the row of strips ends at 147.
    const int dest[] = {0, 37, 74, 110}, source[] = {37, 74, 111, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(left.strips[k].destX, dest[k]);
        EXPECT_EQ(left.strips[k].sourceX, source[k]);
        EXPECT_EQ(left.strips[k].width, 37);
    }
    const InsetPlan plain = PlanInset(at, {40, 30}, {100, 30}, false);
    EXPECT_TRUE(plain.stretched);
    EXPECT_TRUE(plain.strips.empty());
    EXPECT_EQ(plain.point1, QPoint(40, 30));
}

} // namespace
