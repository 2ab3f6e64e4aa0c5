#pragma once

// The crowds of places whose names their maps leave out, each drawn on a detail map of its
// own at a scale that spreads it out. How close two places must lie to share a crowd follows
// the maps they open on: a crowd of a continent's map spans a degree or so, one of a city's
// detail map a few streets, so a crowd a detail map could not spread gets a closer one.

#include "builder/Content.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/PlaceLists.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// A crowd of places without their names, and the countries among them.
struct Crowd {
    GeoBox box;
    std::vector<const Country*> countries;
    std::vector<City> places; ///< its places, named as the place lists name them
    double reach = 0;         ///< degrees: places this close join the crowd
};

/// The country a row of the place lists names, when a click on it can open it; else null.
using RowCountry = std::function<const Country*(const std::string&)>;

/// The crowds of `rows` (places whose names their maps leave out): places within the reach of
/// one another, where a place reaches kCrowdPixels of the map it opens on (a degree and a half
/// at most). A country among them brings its land, and a crowd naming a country shows the
/// whole of the small lands it touches.
std::vector<Crowd> crowdsOf(const std::vector<qm::builder::PlaceRow>& rows,
                            const content::Encyclopedia& book, const NaturalEarth& earth,
                            const RowCountry& countryOf);

/// The title of a detail map of `crowd`: "Around" the city nearest its middle, else the place
/// of the crowd nearest it, else the place there with a qualifier, so no two maps share one.
std::string detailMapTitle(const Crowd& crowd, const GeoBox& area, const NaturalEarth& earth,
                           std::set<std::string>& taken);

} // namespace qm::atlasdata
