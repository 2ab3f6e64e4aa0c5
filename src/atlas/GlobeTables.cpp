/*
 * Computes the globe's trigonometry ahead of drawing: fixedTurns gives one frame's rotation
 * factors, and build fills look-up tables whose column and row entries hold only for the map size
 * passed in.
 */
#include "atlas/GlobeTables.h"

#include <algorithm>
#include <cmath>

namespace qm::atlas {

namespace {

std::int32_t fixed88(double value)
{
    // Truncates toward zero: 0.7071 gives 181 and -0.7071 gives -181.
    return static_cast<std::int16_t>(std::trunc(value * 256.0));
}

} // namespace

FixedTurns fixedTurns(double latitudeTurn, double longitudeTurn)
{
    return {fixed88(std::cos(longitudeTurn)), fixed88(std::sin(longitudeTurn)),
            fixed88(std::cos(latitudeTurn)), fixed88(std::sin(latitudeTurn))};
}

void GlobeTables::build(int mapWidth, int mapHeight)
{
    // Entry 0 truncates -0.5 to 0, so no entry is negative; entry 65535 is 255.
    for (int i = 0; i < kSqrtEntries; ++i)
        squareRoot[i] = static_cast<std::int16_t>(std::trunc(std::sqrt(double(i)) - 0.5));

    const double columnScale = mapWidth / kTwoPi;
    const double rowScale = mapHeight / kPi;
    for (int y = -kReach; y <= kReach; ++y) {
        for (int x = -kReach; x <= kReach; ++x) {
            double a;
            if (x != 0)
                a = std::atan2(double(y), double(x));
            else
                a = y > 0 ? kHalfPi : -kHalfPi;
            const int c = static_cast<int>(std::trunc(columnScale * a)) + mapWidth / 2;
            column[y + kReach][x + kReach] =
                static_cast<std::int16_t>(std::clamp(c, 0, mapWidth - 1));
            // The row table is indexed by x itself, so a negative x would fall outside it.
            if (x < 0)
                continue;
            double b;
            if (x != 0)
                b = std::atan(double(y) / double(x));
            else
                b = y > 0 ? kHalfPi : -kHalfPi;
            // With mapHeight 180, x = 0 and y > 0 can come to 90 + 90 = 180, one past the last
            // row; the clamp gives 179.
            const int r = static_cast<int>(std::trunc(rowScale * b)) + mapHeight / 2;
            row[y + kReach][x] = static_cast<std::int16_t>(std::clamp(r, 0, mapHeight - 1));
        }
    }
}

} // namespace qm::atlas
