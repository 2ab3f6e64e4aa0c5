#pragma once

// What a reader meets of each country, checked once the atlas is made; the disc build fails
// on any finding. Each country has its own facts: the facts table an article carries names
// the country that article stands for. A country's land and its Map Search row open its
// fullest article: never the tables' short stub while another article of that country
// exists. And the atlas names countries in full: no Map Search row of a country, no map and
// no country article is titled with a shortened name ("Dem. Rep. Congo", "St Lucia"). A
// former state (the Soviet Union) carries no present country's facts, land, name or map.
// What the facts state is checked against their sources in CountryFactsChecks.h.

#include "builder/Content.h"
#include "builder/generated/CountryKinds.h"
#include "builder/generated/ZoneTable.h"

#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// How a finding names an article: its code and title.
QString articleName(std::uint32_t number, const content::Article& article);

/// A country as the atlas shows it: its names (its full name first) and the article its land
/// opens (0 when it opens a map or nothing).
struct ShownCountry {
    std::vector<std::string> names;
    std::uint32_t article = 0;
};

/// Every article whose facts table carries the code of a country that, among the generated
/// tier's articles, stands for another article or for none (CountryArticles.h).
QStringList factsFindings(const content::Encyclopedia& book, const generated::CountryKinds& kinds,
                          const generated::ZoneTable& zones);

/// Every country whose land opens the tables' stub while another place article of that country
/// exists: a place of today titled with one of its names (with or without a kind in brackets)
/// or called by one.
QStringList stubFindings(const content::Encyclopedia& book,
                         const std::vector<ShownCountry>& countries);

/// Every article telling of a former state (generated/PlaceArticles.h) that carries a country's
/// facts, that a country's land or written name on a map of the atlas opens, or that a
/// country's map is tied to.
QStringList formerStateFindings(const content::Encyclopedia& book);

/// Every Map Search row that marks a country, every map of the atlas and every article with a
/// country's facts whose name is shortened (generated/CountryNames.h).
QStringList shortNameFindings(const content::Encyclopedia& book);

} // namespace qm::atlasdata
