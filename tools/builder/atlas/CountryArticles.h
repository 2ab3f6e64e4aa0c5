#pragma once

// The article a click on a country opens when it has no map of its own. Natural Earth and the
// time-zone tables name a country ("Czechia", "Dem. Rep. Congo"; "Czech Republic"), and the
// encyclopedia titles its article by one of those names, by a name told apart by its kind
// ("Japan (Asian country)", not "Japan (archipelago)"), or by another name it is also called
// ("Democratic Republic of the Congo"). The kinds that stand for a country are WordNet's
// "country" and the kinds below it (CountryKinds.h).

#include "builder/Content.h"
#include "builder/generated/CountryKinds.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm::atlasdata {

using generated::CountryKinds;

/// Whether `name` (Windows-1252) names what `full` does: the same words without regard to case
/// or accents, where a word ending in a full stop may begin its word and the small words an
/// abbreviated name leaves out are passed over ("Dem. Rep. Congo" names "Democratic Republic
/// of the Congo", "S. Sudan" names "South Sudan").
bool namesTheSame(const std::string& name, const std::string& full);

/// For each country, given by its names (its outline's first, then the tables'), the number of
/// the article that stands for it, 0 for none. An article titled with one of its names comes
/// first, then one titled with a name and a kind of country, then one of a kind of country
/// also called by a name of it; earlier names first, then the kind nearer "country" ("Israel
/// (country)" before "Israel (kingdom)"), then the lower number. An article that
/// another country names more fully is that country's ("Congo (African country, Africa)", also
/// called "Democratic Republic of the Congo", is not the Republic of the Congo's). An article
/// telling of a former state ("Soviet Union", also called "Russia") stands for none.
std::vector<std::uint32_t> countryArticles(const content::Encyclopedia& book,
                                           const CountryKinds& kinds,
                                           const std::vector<std::vector<std::string>>& countries);

} // namespace qm::atlasdata
