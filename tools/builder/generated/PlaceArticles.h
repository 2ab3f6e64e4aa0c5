#pragma once

// Countries and cities of the time-zone tables: a WordNet place of the same name takes the
// coordinates (and, for a country, the table of facts); the others get short articles of
// their own.

#include "builder/generated/GeneratedTier.h"
#include "builder/generated/TierDrafts.h"
#include "builder/generated/ZoneTable.h"

namespace qm::generated {

/// Adds the places of `zones` to `drafts`; counts the articles of their own it made.
void addPlaceDrafts(const ZoneTable& zones, Drafts& drafts, GeneratedCounts& counts);

/// The country code of the facts table `article` carries for its country; empty for none.
std::string countryCodeOf(const content::Article& article);

/// Whether `article` tells of a place of the past ("Palestine: an ancient country"), which
/// stands for no country of today.
bool tellsOfThePast(const content::Article& article);

/// Whether `article` is a country's own short article from the tables alone: a stub that
/// stands for a country no other source names.
bool isCountryStub(std::uint32_t number, const content::Article& article);

} // namespace qm::generated
