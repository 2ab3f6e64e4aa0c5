#pragma once

// Countries and cities of the time-zone tables: a WordNet place of the same name takes the
// coordinates (and, for a country, the table of facts); the others get short articles of
// their own. A country's facts state only what a source states: its code, the standard times
// of its zones (the time-zone database), its capital as a list of capitals names it and that
// city's place (CountryCapital.h); a row no source gives is left out.

#include "builder/generated/CountryCapital.h"
#include "builder/generated/GeneratedTier.h"
#include "builder/generated/TierDrafts.h"
#include "builder/generated/ZoneTable.h"

#include <optional>
#include <string_view>

namespace qm::generated {

/// The rows of a country's facts table that the disc build checks against their sources.
inline constexpr std::string_view kCountryCodeFact = "Country code";
inline constexpr std::string_view kTimeZonesFact = "Time zones"; ///< "UTC+8, UTC+9\xBD"
inline constexpr std::string_view kCapitalFact = "Capital";
inline constexpr std::string_view kCapitalsFact = "Capitals"; ///< where the list names several
inline constexpr std::string_view kCapitalPlaceFact = "Capital's coordinates";

/// Adds the places of `zones` to `drafts`, each country with its capital from `capitals`;
/// counts the articles of their own it made.
void addPlaceDrafts(const ZoneTable& zones, const CountryCapitals& capitals, Drafts& drafts,
                    GeneratedCounts& counts);

/// The value of the row `fact` of the facts table `article` carries; nullopt without one.
std::optional<std::string> factOf(const content::Article& article, std::string_view fact);
/// The country code of the facts table `article` carries for its country; empty for none.
std::string countryCodeOf(const content::Article& article);

/// Whether `article` tells of a place of the past ("Palestine: an ancient country"), which
/// stands for no country of today.
bool tellsOfThePast(const content::Article& article);

/// Whether `article`'s own text tells of a state that no longer stands: it defines it as a
/// former or ancient state ("a former communist country", "an ancient kingdom"), or says it
/// was dissolved or ended. A former colony that is a state now ("a former Portuguese colony")
/// is not one.
bool tellsOfAFormerState(const content::Article& article);

/// Whether `article` is a country's own short article from the tables alone: a stub that
/// stands for a country no other source names.
bool isCountryStub(std::uint32_t number, const content::Article& article);

} // namespace qm::generated
