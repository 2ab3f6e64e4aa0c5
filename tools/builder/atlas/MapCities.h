#pragma once

// The cities a country map of the sample atlas names, each with the country it belongs to.
// Natural Earth's cities carry no country, and its low-resolution outlines leave out the
// smallest states and are coarse at borders: Monaco and Geneva lie inside France's outline,
// Vatican City inside Italy's. The time-zone tables name each zone's country, so a city takes
// the country of a zone at its place; else, where other outlines pass near it, the country of
// those whose zones come nearest it; else the country whose outline holds it.

#include "builder/atlas/NaturalEarth.h"
#include "builder/generated/ZoneTable.h"

#include <string>
#include <vector>

namespace qm::atlasdata {

/// Two cities this close (degrees along the ground) are one place.
inline constexpr double kSamePlaceDegrees = 0.3;

struct MapCity {
    City city;
    std::string country; ///< the country it belongs to, as a caption names it (Windows-1252)
    bool own = false;    ///< it belongs to the map's country
};

/// The cities inside `country`'s outline: Natural Earth's first (their names keep their
/// accents), then the time-zone tables' that lie at none of them (one place, one name), each
/// with its country.
std::vector<MapCity> mapCities(const Country& country, const NaturalEarth& earth,
                               const generated::ZoneTable& zones);

} // namespace qm::atlasdata
