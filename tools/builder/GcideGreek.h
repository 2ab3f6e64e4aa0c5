#pragma once

// Greek words in Debian's GCIDE text. The source spells Greek letter for letter in Latin
// letters, one letter (or "ch", "ps") for each Greek one: "q" for theta, "h" for eta, "w" for
// omega, "f" for phi, "y" for upsilon; an accent follows its vowel ("`" acute, "^"
// circumflex, "~"), "'" marks the smooth breathing and '"' the rough one: "fh`r",
// "'a`nqrwpos", "\"iero`n". The definitions file holds Windows-1252 text, which has no Greek
// letters, so a word is written in the usual Latin spelling of Greek: "pher", "anthropos",
// "hieron" (eta and omega as plain e and o, as the escapes drop macrons).
//
// A word counts as Greek only when it carries an accent mark after a vowel, holds nothing
// but the letters of the code and its marks, and stands alone (not glued to an escape or a
// syllable mark): English text never has such a word, so no English word is ever changed.

#include <optional>
#include <string>
#include <string_view>

namespace qm::builder {

/// The Greek word that starts at `line[at]`: its Latin spelling and how many bytes of `line`
/// it takes; nullopt when no Greek word starts there.
struct GcideGreekMatch {
    std::string text;
    std::size_t length = 0;
};
std::optional<GcideGreekMatch> matchGcideGreek(std::string_view line, std::size_t at);

} // namespace qm::builder
