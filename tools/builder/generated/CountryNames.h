#pragma once

// The names a reader sees for countries. Natural Earth and the time-zone tables name many
// countries in short ("Dem. Rep. Congo", "Central African Rep.", "Turks & Caicos Is",
// "St Lucia"), turned about ("Korea (South)", "Congo (Rep.)"), styled ("eSwatini") or
// ambiguously ("Congo"); the atlas, the Map Search list and the country articles name each by
// its full present-day name. A country also keeps the former names an older source titles it
// by ("Swaziland" for Eswatini), so its article is found under them.

#include <string>
#include <vector>

namespace qm::generated {

/// The full name of the country the data names `name` (Windows-1252); any other name as it
/// stands.
std::string fullCountryName(const std::string& name);

/// The former or other names of the country whose full name is `fullName`, newest first.
std::vector<std::string> otherCountryNames(const std::string& fullName);
/// `fullName`, then its other names (otherCountryNames).
std::vector<std::string> allCountryNames(const std::string& fullName);

/// Whether a reader would take `name` for a shortened or data-styled country name: a word
/// ending in a full stop, "&", "Is" or "St" for Islands or Saint, a name turned about into
/// a parenthesis at its end, a lower-case first letter, or a short form the data uses.
bool shortenedCountryName(const std::string& name);

} // namespace qm::generated
