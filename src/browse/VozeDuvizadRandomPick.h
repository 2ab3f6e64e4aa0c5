#pragma once

// The random pick behind the Random button: which band of a group's random-order numbers to
// show, and where each picked row goes so that the band comes out shuffled. Both draw from a
// generator that tests can script.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CVozeDuvizadRandomSet;
class CVozeDuvizadStatsSet;

/// One result of Voze Duvizad.
struct CVozeDuvizadResult {
    std::uint32_t rin = 0;
    QString title;
    QString category; ///< subject code ("GEO" .. "SOC"); empty for a title chosen from FIND

    bool operator==(const CVozeDuvizadResult&) const = default;
};

using VozeDuvizadResults = std::vector<CVozeDuvizadResult>;

namespace qm::vd {

/// Uniform random numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A number in [0, bound), each equally likely; `bound` is at least 1.
    virtual std::uint32_t Below(std::uint32_t bound) = 0;
};

/// A generator seeded once, when it is made: from the clock, or with `seed`.
std::unique_ptr<RandomSource> MakeSeededRandomSource();
std::unique_ptr<RandomSource> MakeSeededRandomSource(std::uint32_t seed);

struct RandomBand {
    int bottom = 0; ///< first random-order number of the band
    int top = 0;    ///< last one, included
    int count = 0;  ///< rows to show
};

/// The band for a group of `rows` rows (at least 1) and `slotCount` slotCount: the whole group when
/// it fits, else `slotCount` numbers from a start drawn uniformly over every possible start, so
/// that every row of the group can be shown.
RandomBand ChooseRandomBand(int rows, int slotCount, RandomSource& random);

/// Where the next picked row goes among `shown` rows already placed: any position from 0 to
/// `shown`, each equally likely. Inserting every row so shuffles the band.
int ChooseInsertPosition(int shown, RandomSource& random);

struct RandomList {
    RandomBand band;
    VozeDuvizadResults results; ///< in the order they are shown
};

/// The random list of `category` for the content the two sets are given: the group's row count
/// from `stats`, a band of it, and its rows from `randomSet` in shuffled order. Nothing when
/// the group has no rows. The sets are opened or queried anew; throws qm::DatabaseError.
std::optional<RandomList> PickRandomList(CVozeDuvizadStatsSet& stats,
                                         CVozeDuvizadRandomSet& randomSet, int category,
                                         int slotCount, RandomSource& random);

} // namespace qm::vd
