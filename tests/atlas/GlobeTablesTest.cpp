// The renderer's look-up tables: spot values, edges and the reach of every index.

#include "atlas/GlobeTables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace qm::atlas;

namespace {

std::unique_ptr<GlobeTables> tablesFor(int width, int height)
{
    auto tables = std::make_unique<GlobeTables>();
    tables->build(width, height);
    return tables;
}

std::int16_t column(const GlobeTables& t, int x, int y)
{
    return t.column[y + GlobeTables::kReach][x + GlobeTables::kReach];
}

std::int16_t row(const GlobeTables& t, int x, int y)
{
    return t.row[y + GlobeTables::kReach][x];
}

} // namespace

TEST(GlobeTables, SquareRootEntries)
{
    const auto t = tablesFor(800, 400);
    EXPECT_EQ(t->squareRoot[0], 0);
    EXPECT_EQ(t->squareRoot[1], 0);
    EXPECT_EQ(t->squareRoot[4], 1);
    EXPECT_EQ(t->squareRoot[65025], 254);
    EXPECT_EQ(t->squareRoot[65535], 255);
}

TEST(GlobeTables, ColumnsAndRowsOfTheAxesAndEdges)
{
    const auto t = tablesFor(800, 400);
    // x = 0 is +pi/2 only for y > 0; y = 0 counts as -pi/2.
    EXPECT_EQ(column(*t, 0, 10), 400 + 200);
    EXPECT_EQ(column(*t, 0, 0), 400 - 200);
    EXPECT_EQ(column(*t, 0, -10), 400 - 200);
    EXPECT_EQ(row(*t, 0, 10), 399); // +pi/2 is one past the last row: clamped
    EXPECT_EQ(row(*t, 0, 0), 0);
    EXPECT_EQ(row(*t, 0, -10), 0);
    // Straight ahead is the centre; longitude +180 is the last column, not one past it.
    EXPECT_EQ(column(*t, 200, 0), 400);
    EXPECT_EQ(row(*t, 200, 0), 200);
    EXPECT_EQ(column(*t, -200, 0), 799);
    // 45 degrees east and 45 degrees south: 99.99999... pixels, as the written constants
    // are slightly above the true pi, truncated.
    EXPECT_EQ(column(*t, 100, 100), 400 + 99);
    EXPECT_EQ(row(*t, 100, 100), 200 + 99);
}

TEST(GlobeTables, ScalesFollowTheMapSize)
{
    const auto t = tablesFor(360, 90);
    EXPECT_EQ(column(*t, 100, 100), 180 + 44);
    EXPECT_EQ(row(*t, 100, -100), 45 - 22);
    EXPECT_EQ(column(*t, -100, 0), 359);
}

// The shifts round toward minus infinity, so turned coordinates can fall one past the radius
// on the negative side. For every whole-degree turn at the largest radius, every look-up must
// stay inside the tables.
TEST(GlobeTables, EveryIndexStaysInsideForEveryTurn)
{
    const auto t = tablesFor(800, 400);
    const int r = kMaxRadius;
    const int rr = r * r;
    int lowest = 0, highest = 0, widestRoot = 0;
    for (int degrees = 0; degrees < 360; ++degrees) {
        const double turn = degrees * kPi / 180.0;
        // The same turn for latitude and longitude, and the latitude turn alone.
        for (const FixedTurns& f : {fixedTurns(turn, turn), fixedTurns(turn, 0.0)}) {
            for (int i = -(r - 1); i <= r - 1; ++i) {
                const int half = int(std::trunc(std::sqrt(double(rr - i * i)) - 0.5));
                for (int j = -half; j <= half; ++j) {
                    const TurnedPoint p = turnPoint(i, j, t->squareRoot[rr - i * i - j * j], f);
                    lowest = std::min({lowest, p.t1, p.u, p.v});
                    highest = std::max({highest, p.t1, p.u, p.v});
                    widestRoot = std::max(widestRoot, p.t2 * p.t2 + j * j);
                }
            }
        }
    }
    EXPECT_GE(lowest, -GlobeTables::kReach);
    EXPECT_LE(highest, GlobeTables::kReach);
    EXPECT_LT(widestRoot, GlobeTables::kSqrtEntries);
    EXPECT_LE(t->squareRoot[widestRoot], GlobeTables::kReach);
}
