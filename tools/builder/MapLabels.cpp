#include "builder/MapLabels.h"

#include "platform/Cp1252.h"

#include <QLineF>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

namespace qm::builder {
namespace {

using content::DrawCommand;
using content::Picture;

constexpr auto kFontFamily = "Liberation Sans";
// Room between a mark's centre and its name.
constexpr double kGap = 4;
// A city's caption spot reaches this far from its mark, and at least kLeastSpotReach in a
// crowd; its caption box hangs below it.
constexpr double kCaptionSpotReach = 7;
constexpr double kLeastSpotReach = 2;
// How far right of its spot's left edge a caption box moves when it has no room on the left.
constexpr double kCaptionBoxShift = 90;
// Pixels kept clear left and right of a name.
constexpr double kNameSpace = 2;
// An ellipse no wider than this is a dot.
constexpr double kMostDotWidth = 10;
// A name centred on a point goes at most this many lines further from it.
constexpr int kFurthestLine = 4;
// Marks closer than this with one name show it once.
constexpr double kSameNameReach = 30;
// A name names a spot whose edge lies this close to its mark (a crowd's cells sit beside
// their dots).
constexpr double kSpotReach = 6;
// A name stands beside its spot when its box comes this close to the spot's edge.
constexpr double kNameReach = 8;

// West, north, east, south of a map.
std::array<double, 4> mapArea(const Picture& map)
{
    return map.area.value_or(std::array<double, 4>{-180, 90, 180, -90});
}

QPointF commandPoint(const DrawCommand& d)
{
    return {d.numbers[0], d.numbers[1]};
}

// The names of `map`'s commands, each with its mark; the marks go into `labels`. A "places"
// command without names writes those `listed` names.
std::vector<MapName> namesOf(const Picture& map, const std::vector<MapPlace>& places,
                             const std::function<bool(const std::string&)>& listed,
                             MapLabels& labels)
{
    std::vector<MapName> names;
    const auto add = [&names](std::size_t command, std::size_t item, const std::string& name,
                              QPointF mark, double pixels, bool bold) {
        MapName n;
        n.command = command;
        n.item = item;
        n.name = name;
        n.mark = mark;
        n.pixels = pixels;
        n.bold = bold;
        names.push_back(std::move(n));
    };
    for (std::size_t i = 0; i < map.drawing.size(); ++i) {
        const DrawCommand& d = map.drawing[i];
        if (d.op == "label") {
            labels.reserveMark(commandPoint(d), kMarkRadius);
            add(i, 0, d.text, commandPoint(d), d.numbers[2], false);
        } else if (d.op == "ellipse" && d.numbers.size() >= 4 && d.numbers[2] <= kMostDotWidth &&
                   d.numbers[3] <= kMostDotWidth) {
            // A dot (a small state's) is a mark names keep clear of.
            labels.reserveMark({d.numbers[0] + d.numbers[2] / 2, d.numbers[1] + d.numbers[3] / 2},
                               std::max(d.numbers[2], d.numbers[3]) / 2);
        } else if (d.op == "name") {
            add(i, 0, d.text, commandPoint(d), d.numbers[2], d.bold);
            for (std::size_t k = 3; k + 1 < d.numbers.size(); k += 2)
                names.back().corners.emplace_back(d.numbers[k], d.numbers[k + 1]);
        } else if (d.op == "places") {
            for (std::size_t k = 0; k < places.size(); ++k) {
                labels.reserveMark(places[k].at, kMarkRadius);
                if (d.bold || listed(places[k].name))
                    add(i, k, places[k].name, places[k].at, 10, false);
            }
        }
    }
    return names;
}

// Where the caption box of a city at `at` may hang: below its spot (which reaches
// kCaptionSpotReach from the mark, less where a crowd cuts it), and near the map's bottom,
// where the box moves up beside it, left of it, and moves left off the right edge of a map
// wider than itself (on a narrower map it covers a name wherever it goes).
std::vector<QRectF> captionRoom(const Picture& map, QPointF at)
{
    const auto inside = [&](QRectF box) {
        if (box.right() > map.width && box.width() <= map.width)
            box.moveRight(map.width);
        return box;
    };
    const double left = at.x() - kCaptionSpotReach, below = at.y() + kLeastSpotReach;
    std::vector<QRectF> room{QRectF(left, below, kCaptionBox.width() + kCaptionSpotReach,
                                    kCaptionBox.height() + kCaptionSpotReach)};
    // Near the bottom the box rises to the picture's bottom edge, left of the spot, or 90
    // pixels right of its left edge where there is no room on the left.
    if (at.y() + kCaptionSpotReach + kCaptionBox.height() > map.height) {
        const double top = map.height - kCaptionBox.height();
        room.push_back(inside(QRectF(at.x() - kLeastSpotReach - kCaptionBox.width(), top,
                                     kCaptionBox.width(), kCaptionBox.height())));
        room.push_back(inside(
            QRectF(left + kCaptionBoxShift, top, kCaptionBox.width(), kCaptionBox.height())));
    }
    return room;
}

} // namespace

std::vector<MapPlace> mapPlaces(const content::Encyclopedia& book, const Picture& map)
{
    std::vector<MapPlace> places;
    if (!map.map)
        return places;
    const auto [west, north, east, south] = mapArea(map);
    // Only the hand-written articles: the thousands of places of the generated tier would bury
    // them.
    for (const auto& [number, article] : book.articles) {
        if (article.generated)
            continue;
        for (const content::Place& place : article.places) {
            if (place.longitude >= west && place.longitude <= east && place.latitude <= north &&
                place.latitude >= south)
                places.push_back(
                    {place.name, QPointF((place.longitude - west) / (east - west) * map.width,
                                         (north - place.latitude) / (north - south) * map.height)});
        }
    }
    return places;
}

QFont mapFont(double pixels, bool bold)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(std::max(6, static_cast<int>(pixels)));
    font.setBold(bold);
    return font;
}

std::vector<MapName> layOutMapNames(const Picture& map, const std::vector<MapPlace>& places,
                                    const std::vector<std::string>& first)
{
    const auto listed = [&](const std::string& name) {
        return std::find(first.begin(), first.end(), name) != first.end();
    };
    MapLabels labels(QRectF(0, 0, map.width, map.height));
    std::vector<MapName> names = namesOf(map, places, listed, labels);
    // The listed names the commands alone find room for keep their places.
    std::vector<bool> kept(names.size(), false);
    if (!first.empty()) {
        const std::vector<MapName> alone = layOutMapNames(map, places);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto same = std::find_if(alone.begin(), alone.end(), [&](const MapName& a) {
                return a.command == names[i].command && a.item == names[i].item && a.box;
            });
            if (listed(names[i].name) && same != alone.end()) {
                names[i].box = same->box;
                names[i].baseline = same->baseline;
                labels.take(*same->box, fromCp1252(names[i].name), names[i].mark);
                kept[i] = true;
            }
        }
    }
    // Cities beside their dots, then countries and small states, then listed names, then the
    // rest in drawing order.
    const auto rank = [&](const MapName& n) {
        const std::string& op = map.drawing[n.command].op;
        return op == "label" ? 0 : op == "name" ? 1 : listed(n.name) ? 2 : 3;
    };
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank(names[a]) < rank(names[b]); });
    for (const std::size_t i : order) {
        if (kept[i])
            continue;
        MapName& n = names[i];
        const QFontMetricsF metrics(mapFont(n.pixels, n.bold));
        const QString text = fromCp1252(n.name);
        const std::string& op = map.drawing[n.command].op;
        n.box =
            op == "name"
                ? labels.takeFirstFree(n.corners, nameSize(text, metrics), text, n.mark)
                : labels.place(n.mark, text, metrics,
                               op == "label" ? captionRoom(map, n.mark) : std::vector<QRectF>());
        if (n.box)
            n.baseline = QPointF(n.box->left(), n.box->top() + metrics.ascent());
    }
    return names;
}

const MapName* writtenName(const std::vector<MapName>& names, const std::string& name,
                           const QRectF& spot)
{
    for (const MapName& n : names) {
        if (!n.box || n.name != name)
            continue;
        const double dx = std::max({spot.left() - n.mark.x(), 0.0, n.mark.x() - spot.right()});
        const double dy = std::max({spot.top() - n.mark.y(), 0.0, n.mark.y() - spot.bottom()});
        if (dx > kSpotReach || dy > kSpotReach)
            continue;
        // The name itself stands beside the spot, not lines away among other marks.
        const QRectF& box = *n.box;
        const double gapX = std::max({spot.left() - box.right(), 0.0, box.left() - spot.right()});
        const double gapY = std::max({spot.top() - box.bottom(), 0.0, box.top() - spot.bottom()});
        if (gapX <= kNameReach && gapY <= kNameReach)
            return &n;
    }
    return nullptr;
}

void MapLabels::take(const QRectF& box, const QString& name, QPointF at)
{
    taken_.push_back(box);
    shown_.emplace_back(name, at);
}

void MapLabels::reserveMark(QPointF at, double radius)
{
    marks_.emplace_back(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
}

bool MapLabels::free(const QRectF& box) const
{
    if (!bounds_.contains(box))
        return false;
    // Names on one line keep a space apart ("Honduras Dominica", not "HondurasDominica").
    const QRectF spaced = box.adjusted(-kNameSpace, 0, kNameSpace, 0);
    return std::none_of(marks_.begin(), marks_.end(),
                        [&box](const QRectF& m) { return m.intersects(box); }) &&
           std::none_of(taken_.begin(), taken_.end(),
                        [&spaced](const QRectF& t) { return t.intersects(spaced); });
}

bool MapLabels::shownNear(const QString& name, QPointF at) const
{
    return std::any_of(shown_.begin(), shown_.end(), [&](const auto& shown) {
        return shown.first == name && QLineF(shown.second, at).length() < kSameNameReach;
    });
}

std::optional<QRectF> MapLabels::takeFirstFree(const std::vector<QPointF>& corners, QSizeF size,
                                               const QString& name, QPointF at)
{
    for (const QPointF& corner : corners) {
        const QRectF box(corner, size);
        if (free(box)) {
            taken_.push_back(box);
            shown_.emplace_back(name, at);
            return box;
        }
    }
    return std::nullopt;
}

std::vector<QPointF> besideCorners(const QRectF& mark, QSizeF size)
{
    const double width = size.width(), height = size.height();
    const QPointF middle = mark.center();
    const double right = mark.right() + kGap, left = mark.left() - kGap - width;
    const double above = middle.y() - height + 1, below = middle.y() - 1;
    const double level = middle.y() - height / 2, across = middle.x() - width / 2;
    return {QPointF(right, above),
            QPointF(right, below),
            QPointF(left, above),
            QPointF(left, below),
            QPointF(right, level),
            QPointF(left, level),
            QPointF(across, mark.top() - kGap - height),
            QPointF(across, mark.bottom() + kGap)};
}

std::vector<QPointF> centreCorners(QPointF at, QSizeF size)
{
    const double width = size.width(), height = size.height();
    // Over the point, a line or two up or down; else beside it, a line at a time further out.
    const QPointF middle(at.x() - width / 2, at.y() - height / 2);
    std::vector<QPointF> corners;
    for (const double lines : {0.0, -1.0, 1.0, -2.0, 2.0})
        corners.push_back(middle + QPointF(0, lines * height));
    for (int line = 0; line <= kFurthestLine; ++line) {
        for (const double x : {at.x() + kGap, at.x() - kGap - width}) {
            corners.emplace_back(x, middle.y() - line * height);
            corners.emplace_back(x, middle.y() + line * height);
        }
    }
    return corners;
}

QSizeF nameSize(const QString& name, const QFontMetricsF& metrics)
{
    return {metrics.horizontalAdvance(name), metrics.ascent() + metrics.descent()};
}

std::optional<QRectF> MapLabels::place(QPointF at, const QString& name,
                                       const QFontMetricsF& metrics,
                                       const std::vector<QRectF>& keepClear)
{
    if (shownNear(name, at))
        return std::nullopt;
    const QSizeF size = nameSize(name, metrics);
    // Beside the mark only: a name lines away from its mark, among others, names nothing.
    std::vector<QPointF> corners = besideCorners(QRectF(at, QSizeF()), size);
    std::erase_if(corners, [&](QPointF c) {
        const QRectF box(c, size);
        return std::any_of(keepClear.begin(), keepClear.end(),
                           [&](const QRectF& clear) { return clear.intersects(box); });
    });
    return takeFirstFree(corners, size, name, at);
}

} // namespace qm::builder
