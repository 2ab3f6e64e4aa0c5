#pragma once

// The random-order numbers of [Voze Duvizad Data] and the counts of [Voze Duvizad Stats] that
// go with them. Within each group the numbers are a shuffle of 0 to the group's size - 1, and
// the stats rows hold those sizes, so that a band of numbers picked below a count always finds
// rows. The groups: all rows; the rows of one category; of one content code; of one category
// and content code; the media rows (Animt, Map, PicSnd, Pict, Simul, Video, VirRel); the media
// rows of one category. A row outside a group (a category that is none of the eight, a
// content that is no medium) keeps -1 there.

#include "data/db/VozeDuvizadRows.h"

#include <cstdint>
#include <vector>

class CXDatabase;

namespace qm {

/// Numbers every row of `rows` and returns the stats rows: "All", one per content code that
/// occurs, and "Media". The same seed gives the same numbers.
std::vector<VozeDuvizadStatsRow> AssignVozeDuvizadOrder(std::vector<VozeDuvizadDataRow>& rows,
                                                        std::uint32_t seed);

/// Numbers every row of [Voze Duvizad Data] in `db` afresh and replaces [Voze Duvizad Stats]
/// with the counts of those rows. Throws qm::DatabaseError.
void RenumberVozeDuvizadTable(CXDatabase& db, std::uint32_t seed);

} // namespace qm
