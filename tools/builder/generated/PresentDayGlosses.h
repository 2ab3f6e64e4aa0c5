#pragma once

// WordNet's glosses as a present-day encyclopedia words them. Its named entries date from the
// early 2000s: some describe peoples in words no reference work uses now ("a community of
// Negroid people") and some describe the Balkans and southern Africa as they then stood
// (Montenegro "now part of the Union of Serbia and Montenegro", Swaziland before it became
// Eswatini). Each such entry's gloss is written afresh, one table row an entry; the rest stand
// as WordNet gives them.

#include "builder/generated/WordNet.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm::generated {

/// The gloss of `entry` as the generated article gives it: rewritten where the table holds
/// its entry (found by its first word and the start of its gloss), else WordNet's own.
std::string presentDayGloss(const Synset& entry);

/// The words of the peoples' old names and dated labels that no gloss may keep ("Negroid",
/// "Eskimo", "Lapps"), lower case, matched as whole words.
const std::vector<std::string_view>& datedWords();

} // namespace qm::generated
