#pragma once

// Whether the map search shows a place's name: the reader opens a row of "map_loc.dat" on its
// map framed (or with its caption box), scrolled as the picture window scrolls
// (media/PictureViewPlacement.h); the row shows its name when the map writes the name beside
// the frame (builder/MapLabels.h) and the name lies in view with it, clear of the caption box.

#include "builder/Content.h"
#include "builder/MapLabels.h"
#include "builder/atlas/PlaceLists.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace qm::builder {

/// The picture window's client area in the atlas at its smallest (an 836 x 480 screen) and at
/// 1280 x 1024: a row must show its name in both.
inline constexpr QSize kSmallestMapView{800, 320};
inline constexpr QSize kLargestMapView{1240, 850};

/// The hot spot a row of the place list frames: hot spot `start` for kind 220, the caption
/// spot `kind` - 223 for a caption; null when the map has none.
const content::HotSpot* placeRowSpot(const content::Picture& map, int kind, int start);

/// Where the reader frames hot spot `index` of `map` (picture pixels, right and bottom
/// included): the spot itself, or with `caption` the spot and the caption box below it.
QRect framedArea(const content::HotSpot& spot, bool caption);

/// Whether `name` (picture pixels) shows whole beside `framed` when the reader opens `framed`
/// on `map` in a view of `view`, and, for a caption, clear of the caption box.
bool nameInView(const content::Picture& map, const content::HotSpot& spot, bool caption,
                const QRectF& name, QSize view);

/// The names the atlas's maps write, by map code, each map writing the names of `first` before
/// the rest.
class AtlasNames {
public:
    explicit AtlasNames(const content::Encyclopedia& book, MapNamesFirst first = {})
        : book_(book)
        , first_(std::move(first))
    {
    }
    const std::vector<MapName>& of(const content::Picture& map);
    /// The name of the place `place` that `spot` of `map` marks, when the map writes it in
    /// view of the spot's frame (or caption box); else null.
    const MapName* shownName(const content::Picture& map, const content::HotSpot& spot,
                             const std::string& place);

private:
    const content::Encyclopedia& book_;
    MapNamesFirst first_;
    std::map<std::string, std::vector<MapName>> names_;
};

/// The names of the places the place lists open on each map, which the map writes before the
/// rest (the picture drawer's MapNamesFirst).
MapNamesFirst placeNamesFirst(const content::Encyclopedia& book);

/// The rows of the place lists whose map does not show their name: places crowding too close
/// for the scale of every map that draws them.
std::vector<PlaceRow> rowsWithoutNames(const content::Encyclopedia& book);

/// The rows of `disc1Data`'s "map_loc.dat" that open on a map that does not write their name
/// in view of their frame, or whose caption box covers it, one line each.
QStringList checkPlaceNames(const content::Encyclopedia& book, const QString& disc1Data);

} // namespace qm::builder
