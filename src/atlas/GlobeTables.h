#pragma once

// The look-up tables of the globe renderer, built once per earth map: with them a frame is
// drawn with no square root, arc tangent or division per pixel.

#include <cstdint>

namespace qm::atlas {

inline constexpr double kPi = 3.14159265359;
inline constexpr double kTwoPi = 6.28318530718;
inline constexpr double kHalfPi = 1.570796326795;
/// The largest globe radius; every table index stays inside the tables up to it.
inline constexpr int kMaxRadius = 255;

/// The 8.8 fixed-point turns of one frame: trunc(cos or sin x 256).
struct FixedTurns {
    std::int32_t c1, s1; // longitude turn
    std::int32_t c2, s2; // latitude turn
};

/// The fixed-point factors of turns given in radians.
FixedTurns fixedTurns(double latitudeTurn, double longitudeTurn);

/// The sphere point (i, j, z) of the view (down, right, toward the viewer) turned into the
/// map's frame: tilted by the latitude turn (t1 down the polar axis, t2) and then turned about
/// the polar axis by the longitude turn (u, v). Products come back by an arithmetic shift.
struct TurnedPoint {
    std::int32_t t1, t2, u, v;
};

inline TurnedPoint turnPoint(std::int32_t i, std::int32_t j, std::int32_t z, const FixedTurns& f)
{
    const std::int32_t t1 = (i * f.c2 - z * f.s2) >> 8;
    const std::int32_t t2 = (i * f.s2 + z * f.c2) >> 8;
    return {t1, t2, (t2 * f.c1 - j * f.s1) >> 8, (t2 * f.s1 + j * f.c1) >> 8};
}

struct GlobeTables {
    static constexpr int kSqrtEntries = 65536;
    /// The direction and elevation tables reach one past the radius: the shifts round toward
    /// minus infinity, so a turned coordinate can come out as -256 at radius 255.
    static constexpr int kReach = kMaxRadius + 1;
    static constexpr int kSide = 2 * kReach + 1;

    /// Entry i is trunc(sqrt(i) - 0.5); entry 0 is 0.
    std::int16_t squareRoot[kSqrtEntries];
    /// [y + kReach][x + kReach]: the map column of the direction (x, y) about the polar axis.
    std::int16_t column[kSide][kSide];
    /// [y + kReach][x], x >= 0: the map row of the elevation whose tangent is y / x.
    std::int16_t row[kSide][kReach + 1];

    /// Fills the tables for a map of `mapWidth` x `mapHeight` pixels (both 1 .. 32767).
    void build(int mapWidth, int mapHeight);
};

} // namespace qm::atlas
