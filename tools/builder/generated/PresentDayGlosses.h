#pragma once

// WordNet's glosses as a present-day encyclopedia words them. Its named entries date from the
// early 2000s: some describe peoples in words no reference work uses now ("a community of
// Negroid people"), some describe the Balkans and southern Africa as they then stood
// (Montenegro "now part of the Union of Serbia and Montenegro", Swaziland before it became
// Eswatini) and some give political facts that no longer hold (Mauritania's "provisional
// military government"). Each such entry's gloss is written afresh, one table row an entry;
// the rest stand as WordNet gives them. A former state named as if it stood today is one rule
// over every article (PresentDayNames.h); a row settles what that rule cannot.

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
