#pragma once

// The kinds of WordNet's named places that stand for a country: its location "country" and
// the kinds whose hypernyms lead there ("Asian country", "sultanate").

#include "builder/generated/WordNet.h"

#include <map>
#include <string>

namespace qm::generated {

/// The words of the kinds that stand for a country, each with the hypernyms from it to
/// WordNet's location "country" (0 for "country" itself, 1 for "Asian country").
using CountryKinds = std::map<std::string, int>;

/// WordNet's kinds of country: its "country" and the kinds of its named entries whose
/// hypernyms lead there.
CountryKinds countryKinds(const WordNetNouns& nouns);
/// "country" alone, the time-zone articles' own kind, for a build without WordNet.
CountryKinds countryKinds();

} // namespace qm::generated
