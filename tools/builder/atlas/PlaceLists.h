#pragma once

// The atlas's place lists on disc 1: "map_loc.dat" (the map search) and "distcalc.dat" (the
// distance calculator), each with its ".ndx" index. A row for every place that a map marks:
// a listed link hot spot (its article's place, or the country or continent it leads to) or a
// mark is marked by outlining it (kind 220, the hot spot's index, count 1); a caption hot spot
// by opening its caption entry (kind 223 + n). A row takes the name of the place the hot spot
// marks (`HotSpot::place`); without one, a link to an article names its place on the map
// nearest the spot's centre, a caption its text up to the first comma or full stop. A name
// found on several maps keeps a map of disc 1, one that writes the name (a caption's city, a
// map titled with it, a named "places" command), the one of those that shows it nearest its
// middle, else the first in code order; only maps drawn over an area of the globe count. Rows are
// sorted by name without regard to case or accents (atlas/PlaceNames.h), LF line ends, no empty
// field.

#include "builder/Content.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qm::builder {

struct PlaceRow {
    std::string name; ///< Windows-1252, at most 100 bytes, no "|" or line break
    std::uint32_t mapRin = 0;
    std::string mapCode; ///< mpNNNNNN
    int kind = 0;
    int start = 0;
    int count = 0;
    double latitude = 0;
    double longitude = 0;
};

/// The places of `book`'s maps, sorted.
std::vector<PlaceRow> collectPlaceRows(const content::Encyclopedia& book);
/// Writes both lists and their indexes into `folder`; one report line. Throws
/// std::runtime_error when a file cannot be written.
QString writePlaceLists(const content::Encyclopedia& book, const QString& folder);

} // namespace qm::builder
