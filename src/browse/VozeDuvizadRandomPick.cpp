/*
 * Picks a random run of consecutive rows from a category and returns them shuffled. PickRandomList
 * reads the row count from one set, lets ChooseRandomBand select the range, then reads that range
 * from the other set and inserts each row at a random position. The random numbers come through
 * RandomSource, so the same numbers give the same pick.
 */
#include "browse/VozeDuvizadRandomPick.h"

#include "data/db/VozeDuvizadSets.h"

#include <chrono>
#include <random>

namespace qm::vd {
namespace {

class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed)
        : engine_(seed)
    {
    }
    std::uint32_t Below(std::uint32_t bound) override
    {
        // The distribution includes its upper end, hence bound - 1; a bound of 0 would wrap round
        // to the largest value.
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

} // namespace

std::unique_ptr<RandomSource> MakeSeededRandomSource()
{
    return MakeSeededRandomSource(
        std::random_device{}() ^
        std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::unique_ptr<RandomSource> MakeSeededRandomSource(std::uint32_t seed)
{
    return std::make_unique<SeededRandomSource>(seed);
}

RandomBand ChooseRandomBand(int rows, int slotCount, RandomSource& random)
{
    if (rows <= slotCount)
        return {0, rows - 1, rows};
    // With 30 rows and 20 slots the start is 0 to 10, and 10 ends the band at row 29, the last.
    const int start = int(random.Below(std::uint32_t(rows - slotCount + 1)));
    return {start, start + slotCount - 1, slotCount};
}

int ChooseInsertPosition(int shown, RandomSource& random)
{
    return int(random.Below(std::uint32_t(shown + 1)));
}

namespace {

template <class Set> void openOrRequery(Set& set)
{
    if (set.IsOpen())
        set.Requery();
    else
        set.OpenSet();
}

} // namespace

std::optional<RandomList> PickRandomList(CVozeDuvizadStatsSet& stats,
                                         CVozeDuvizadRandomSet& randomSet, int category,
                                         int slotCount, RandomSource& random)
{
    openOrRequery(stats);
    const int rows = stats.IsEOF() ? 0 : stats.GetCategoryCount(category);
    if (rows <= 0)
        return std::nullopt;
    RandomList list;
    list.band = ChooseRandomBand(rows, slotCount, random);
    // Set before the set is queried, so that the query covers this band.
    randomSet.SetRange(list.band.bottom, list.band.top);
    openOrRequery(randomSet);
    // Fewer rows than the count promised end the loop early, leaving fewer results than
    // band.count.
    for (int i = 0; i < list.band.count && !randomSet.IsEOF(); ++i) {
        CVozeDuvizadResult result{randomSet.m_RinCode.toUInt(), randomSet.m_Title,
                                  randomSet.m_Category};
        const int at = ChooseInsertPosition(int(list.results.size()), random);
        list.results.insert(list.results.begin() + at, std::move(result));
        randomSet.MoveNext();
    }
    return list;
}

} // namespace qm::vd
