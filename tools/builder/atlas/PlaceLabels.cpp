/*
 * Decides whether an atlas map writes a place's name where the reader sees it once a search row
 * has opened the map. A row's kind and start pick a hot spot, the spot gives the framed area, the
 * area gives the scroll position, and the name's box is tested against the window at that
 * position. AtlasNames lays out each map's names once and answers later questions from its cache.
 * Both rowsWithoutNames, for collected rows, and checkPlaceNames, for the list on disk, seed it
 * with placeNamesFirst, so they judge the same layouts.
 */
#include "builder/atlas/PlaceLabels.h"

#include "atlas/places/AtlasLocationList.h"
#include "builder/atlas/PlaceLists.h"
#include "media/PictureViewPlacement.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace qm::builder {

namespace {

// These two numbers must match the ones PlaceLists.cpp writes into the rows.
constexpr int kHotSpotsKind = 220;
constexpr int kFirstCaptionKind = 223;

bool isAtlasMap(const content::Picture& map)
{
    return map.map && map.area && map.width > 0 && map.height > 0;
}

// The spot's right and bottom are exclusive, so the two corners serve as they are; framedArea has
// to take one off, because a QRect built from two points includes the second.
QRectF spotRect(const content::HotSpot& spot)
{
    return QRectF(QPointF(spot.left, spot.top), QPointF(spot.right, spot.bottom));
}

} // namespace

const content::HotSpot* placeRowSpot(const content::Picture& map, int kind, int start)
{
    // The start may come from a file, so it is checked on both sides before it becomes an index.
    if (kind == kHotSpotsKind)
        return start >= 0 && std::size_t(start) < map.hotSpots.size()
                   ? &map.hotSpots[std::size_t(start)]
                   : nullptr;
    // Counts down over the caption spots alone: kind 225 gives 2, passes two captions and returns
    // the third. A kind below 223 starts negative and moves away from zero, so it finds nothing. A
    // caption row's start plays no part.
    int captions = kind - kFirstCaptionKind;
    for (const content::HotSpot& h : map.hotSpots) {
        if (h.kind == content::HotSpot::Kind::Caption && captions-- == 0)
            return &h;
    }
    return nullptr;
}

QRect framedArea(const content::HotSpot& spot, bool caption)
{
    return QRect(QPoint(spot.left, spot.top),
                 QPoint(spot.right - 1, spot.bottom - 1 + (caption ? kCaptionBox.height() : 0)));
}

bool nameInView(const content::Picture& map, const content::HotSpot& spot, bool caption,
                const QRectF& name, QSize view)
{
    // A picture smaller than the view shows whole in a window of its own size.
    const QSize client(std::min(view.width(), map.width), std::min(view.height(), map.height));
    // From here on all is in map pixels. The client is clipped to the map, so the scroll range
    // handed over is never negative: a map 1000 wide in a view 800 wide gives 200, one 600 wide
    // gives 0.
    const QRect area = framedArea(spot, caption);
    const QPoint position(media::scrollPositionToShow(area.left(), area.right(), 0, client.width(),
                                                      map.width - client.width()),
                          media::scrollPositionToShow(area.top(), area.bottom(), 0, client.height(),
                                                      map.height - client.height()));
    // The name must lie in the window whole; one cut by an edge counts as not shown.
    if (!QRectF(QPointF(position), QSizeF(client)).contains(name))
        return false;
    if (!caption)
        return true;
    // The box is placed in client coordinates, so the position is taken off first and added back
    // afterwards. With the window at x 200, a spot at 300 is passed as 100.
    const QRect box =
        media::captionBoxPlace(QPoint(spot.left, spot.bottom) - position, kCaptionBox, client)
            .translated(position);
    return !QRectF(box).intersects(name);
}

// The cache is keyed by code alone, so `map` must belong to this book and stay unchanged. Later
// calls add nodes to the std::map without moving the old ones, so a returned reference stays good
// as long as this object lives.
const std::vector<MapName>& AtlasNames::of(const content::Picture& map)
{
    auto known = names_.find(map.code);
    if (known == names_.end()) {
        const auto first = first_.find(map.code);
        known =
            names_
                .emplace(map.code, layOutMapNames(map, mapPlaces(book_, map),
                                                  first == first_.end() ? std::vector<std::string>()
                                                                        : first->second))
                .first;
    }
    return known->second;
}

const MapName* AtlasNames::shownName(const content::Picture& map, const content::HotSpot& spot,
                                     const std::string& place)
{
    const MapName* name = writtenName(of(map), place, spotRect(spot));
    if (!name)
        return nullptr;
    const bool caption = spot.kind == content::HotSpot::Kind::Caption;
    // Each size scrolls and clips differently, so passing in one says nothing about the other.
    for (const QSize view : {kSmallestMapView, kLargestMapView}) {
        if (!nameInView(map, spot, caption, *name->box, view))
            return nullptr;
    }
    return name;
}

// No circle arises here: collectPlaceRows lays its maps out without a preferred list, and the rows
// it picks then become that list. Its rows are sorted by name, so each map's list is too.
MapNamesFirst placeNamesFirst(const content::Encyclopedia& book)
{
    MapNamesFirst first;
    for (const PlaceRow& row : collectPlaceRows(book))
        first[row.mapCode].push_back(row.name);
    return first;
}

std::vector<PlaceRow> rowsWithoutNames(const content::Encyclopedia& book)
{
    AtlasNames names(book, placeNamesFirst(book));
    std::vector<PlaceRow> rows;
    for (PlaceRow& row : collectPlaceRows(book)) {
        // The row's code was copied from a picture of this same book, so at() finds it as long as
        // pictures are keyed by their own code.
        const content::Picture& map = book.pictures.at(row.mapCode);
        const content::HotSpot* spot = placeRowSpot(map, row.kind, row.start);
        if (!spot || !names.shownName(map, *spot, row.name))
            rows.push_back(std::move(row));
    }
    return rows;
}

// Works from the written file instead of fresh rows, so it also catches a list that no longer fits
// the book. An empty result means every row shows its name.
QStringList checkPlaceNames(const content::Encyclopedia& book, const QString& disc1Data)
{
    QStringList problems;
    const QString path = qm::resolvePathNoCase(disc1Data, QStringLiteral("map_loc.dat"))
                             .value_or(QDir(disc1Data).filePath(QStringLiteral("map_loc.dat")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: cannot be read").arg(path)};
    AtlasNames names(book, placeNamesFirst(book));
    int line = 0;
    while (!file.atEnd()) {
        const AtlasLocation row =
            qm::atlas::parseLocationLine(file.readLine(), qm::atlas::kMapLocationFields);
        ++line;
        // A RIN that belongs to no atlas map leaves the spot null and is reported below like a
        // name that is not written.
        const auto map = std::find_if(book.pictures.begin(), book.pictures.end(), [&](auto& p) {
            return isAtlasMap(p.second) && content::rinOf(p.first) == row.mapRin;
        });
        const content::HotSpot* spot =
            map == book.pictures.end() ? nullptr : placeRowSpot(map->second, row.kind, row.start);
        const std::string name = qm::toCp1252(row.name);
        const char* fault = nullptr;
        // A spot implies that the map was found, so map->second is reached only behind that test.
        // Asking for the written name first keeps the two faults apart: a name left out of the
        // layout, and one laid out but hidden in some view.
        if (!spot || !writtenName(names.of(map->second), name, spotRect(*spot)))
            fault = "does not write its name beside its frame";
        else if (!names.shownName(map->second, *spot, name)) {
            fault = "shows its name out of view or under its caption box";
        }
        if (fault)
            problems << QStringLiteral("map_loc.dat line %1: \"%2\" opens on map %3, which %4")
                            .arg(line)
                            .arg(row.name)
                            .arg(row.mapRin)
                            .arg(QLatin1String(fault));
    }
    return problems;
}

} // namespace qm::builder
