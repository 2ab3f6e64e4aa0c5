#pragma once

// The sample atlas: maps drawn at build time from Natural Earth's public-domain countries and
// cities and the time-zone tables' city coordinates, added to the encyclopedia as maps the
// disc builder writes like hand-written ones.
//
//   mp000258            "Flat World Map", the atlas's start map: a hot spot per continent
//   mp000260 + n        a continent's political map: every country drawn that has a map of
//                       its own (or an article) takes the clicks on its own land (its shape
//                       in rectangles, CountrySpots.h), the continent's countries are framed
//                       for the map search, zoom-out to the world, a locator, and the
//                       continent's overlay group ("Political", "Population density")
//   mp000270 + n        "Population density of <continent>": the same countries coloured by
//                       people per square kilometre, with its legend and the same group
//   mp000330 + n        "Around <city>": a crowd of places whose names no map above has room
//                       for (a city's sights, small islands), at a scale that spreads them
//                       out, with their names, their hot spots and the small states there
//   mp000300 + n        a country map for each country holding places of the hand-written
//                       articles: its cities, each with a caption hot spot naming the country
//                       it belongs to (the chief city first: the capital WordNet records, the
//                       first city where it records none), a hot spot per article place on
//                       the map, the country framed for the map search, zoom-out to its
//                       continent and a locator
//
// Without Natural Earth's files the start map alone is written, as an ocean with its grid.

#include "builder/Content.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qm::atlasdata {

inline constexpr std::uint32_t kStartMapNumber = 258;
inline constexpr std::uint32_t kFirstContinentMap = 260;
inline constexpr std::uint32_t kFirstDensityMap = 270;
inline constexpr std::uint32_t kFirstCountryMap = 300;
inline constexpr int kMostCountryMaps = 16;
inline constexpr std::uint32_t kFirstDetailMap = 330;
inline constexpr int kMostDetailMaps = 170;

struct AtlasSources {
    QString naturalEarth;                                     ///< empty: the default folder
    QString zoneInfo = QStringLiteral("/usr/share/zoneinfo"); ///< zone.tab
    QString wordNet = QStringLiteral("/usr/share/wordnet");   ///< data.noun: the capitals
    /// The capitals list the country facts are checked against (CountryCapitals.h).
    QString capitals = QStringLiteral("/usr/share/kgeography");
};

struct SampleAtlas {
    int maps = 0;
    QStringList report;
    /// What the country checks found (CountryChecks.h), one line each; the build fails on any.
    QStringList faults;
};

/// Adds the atlas's maps to `book`. Map articles are found by title among the book's articles
/// (the generated tier names countries and continents); a map whose subject has none is
/// tied to the article "Map" (255) when there is one. Throws std::invalid_argument when a map
/// number is taken already, and ShapeError for a malformed data file. Once the maps are made
/// it checks every country as a reader meets it (CountryChecks.h) and what its facts state
/// (CountryFactsChecks.h).
SampleAtlas addSampleAtlas(content::Encyclopedia& book, const AtlasSources& sources);

} // namespace qm::atlasdata
