#include "builder/atlas/PlaceLists.h"

#include "atlas/PlaceNames.h"
#include "atlas/places/AtlasLocationList.h"
#include "builder/atlas/PlaceLabels.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace qm::builder {

namespace {

constexpr int kHotSpotsKind = 220;
constexpr int kFirstCaptionKind = 223;

/// A name as one field: no separator or line break, never empty, at most 100 bytes.
std::string nameField(std::string name)
{
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '|' || c == '\r' || c == '\n'; }, ' ');
    name.resize(std::min<std::size_t>(name.size(), qm::atlas::kLocationNameLimit));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

/// The place a caption names: its text up to the first comma or full stop.
std::string captionName(const std::string& text)
{
    return text.substr(0, text.find_first_of(",."));
}

/// The map's coordinates at the centre of a hot spot (the maps are linear in degrees).
void centreOf(const content::Picture& map, const content::HotSpot& h, PlaceRow& row)
{
    if (!map.area || map.width <= 0 || map.height <= 0)
        return;
    const auto& [west, north, east, south] = *map.area;
    const double x = (h.left + h.right) / 2.0;
    const double y = (h.top + h.bottom) / 2.0;
    row.longitude = west + x / map.width * (east - west);
    row.latitude = north - y / map.height * (north - south);
}

bool inside(const content::Picture& map, const content::Place& p)
{
    if (!map.area)
        return false;
    const auto& [west, north, east, south] = *map.area;
    return p.longitude >= west && p.longitude <= east && p.latitude <= north && p.latitude >= south;
}

/// The place of `article` on `map` that hot spot `h` marks: the one it names, else the one
/// nearest its centre (`row`). An article with several places on one map has a spot for each.
const content::Place* placeAtSpot(const content::Article& article, const content::Picture& map,
                                  const content::HotSpot& h, const PlaceRow& row)
{
    const content::Place* nearest = nullptr;
    double best = 0;
    for (const content::Place& p : article.places) {
        if (!inside(map, p) || (!h.place.empty() && p.name != h.place))
            continue;
        const double d = std::hypot(p.latitude - row.latitude, p.longitude - row.longitude);
        if (!nearest || d < best) {
            nearest = &p;
            best = d;
        }
    }
    return nearest;
}

/// The row for hot spot `index` of `map`; an empty name when it marks no place.
PlaceRow rowOf(const content::Encyclopedia& book, const content::Picture& map, int index,
               int captionsBefore)
{
    const content::HotSpot& h = map.hotSpots[std::size_t(index)];
    PlaceRow row;
    row.mapRin = content::rinOf(map.code);
    row.mapCode = map.code;
    centreOf(map, h, row);
    if (h.kind == content::HotSpot::Kind::Caption) {
        row.name = h.place.empty() ? captionName(h.text) : h.place;
        row.kind = kFirstCaptionKind + captionsBefore;
        return row;
    }
    row.kind = kHotSpotsKind;
    row.start = index;
    row.count = 1;
    if (h.kind == content::HotSpot::Kind::Mark) {
        row.name = h.place;
        return row;
    }
    if (h.kind != content::HotSpot::Kind::Link || !h.listed)
        return {};
    if (const auto number = content::articleNumber(h.target)) {
        const auto article = book.articles.find(*number);
        if (article == book.articles.end())
            return {};
        row.name = article->second.title;
        if (const content::Place* p = placeAtSpot(article->second, map, h, row)) {
            row.name = p->name;
            row.latitude = p->latitude;
            row.longitude = p->longitude;
        }
        return row;
    }
    const auto target = book.pictures.find(h.target);
    if (target == book.pictures.end())
        return {};
    row.name = target->second.title;
    return row;
}

/// How far the place of `row` lies from the middle of its map: 0 at the middle, 1 at an edge.
double offMiddle(const content::Picture& map, const PlaceRow& row)
{
    const auto& [west, north, east, south] = *map.area;
    const double across = std::abs(row.longitude - (west + east) / 2) / ((east - west) / 2);
    const double down = std::abs(row.latitude - (north + south) / 2) / ((north - south) / 2);
    return std::max(across, down);
}

QByteArray number(double degrees)
{
    // Decimal degrees with a ".", south and west negative; never "-0.00".
    const double rounded = std::round(degrees * 100) / 100;
    return QByteArray::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

void writeList(const std::vector<PlaceRow>& rows, const QString& folder, const char* dataName,
               const char* indexName, bool coordinates)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(dataName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    int key = 0;
    for (const PlaceRow& row : rows) {
        QByteArray line = QByteArray::number(++key) + '|' + QByteArray::number(row.mapRin) + "|" +
                          QByteArray::fromStdString(row.mapCode) + '|' +
                          QByteArray::number(row.kind) + '|' + QByteArray::number(row.start) + '|' +
                          QByteArray::number(row.count) + '|';
        if (coordinates)
            line += number(row.latitude) + '|' + number(row.longitude) + '|';
        file.write(line + QByteArray::fromStdString(row.name) + '\n');
    }
    if (!file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    // The index is the one the reader builds when it finds none.
    QFile::remove(QDir(folder).filePath(QString::fromLatin1(indexName)));
}

} // namespace

std::vector<PlaceRow> collectPlaceRows(const content::Encyclopedia& book)
{
    // The atlas's maps are those drawn over an area of the globe. A place on several maps is
    // found on one of disc 1 (it opens without a change of disc), one that writes its name in
    // view of its frame as the map's commands lay the names out (a country map, not a
    // continent's unnamed dots, nor a map whose crowd left the name out), the map of its own
    // country (Geneva on Switzerland's, not France's), the one of those that shows it nearest
    // its middle (a city at the edge of a neighbour's map when its own country has none),
    // else the first in code order. A place no map names opens on the map of the largest
    // scale, which writes its name there first (placeNamesFirst).
    struct Candidate {
        PlaceRow row;
        bool otherDisc = false;
        bool named = false;
        bool ownCountry = false;
        double offMiddle = 0;
        double scale = 0; ///< pixels a degree of longitude
        bool betterThan(const Candidate& o) const
        {
            if (otherDisc != o.otherDisc)
                return !otherDisc;
            if (named != o.named)
                return named;
            // Where no map shows its name, the one that spreads its crowd most gets it.
            if (!named && scale != o.scale)
                return scale > o.scale;
            return ownCountry != o.ownCountry ? ownCountry : offMiddle < o.offMiddle;
        }
    };
    std::map<QString, Candidate> best;
    AtlasNames names(book);
    for (const auto& [code, map] : book.pictures) {
        if (!map.map || !map.area)
            continue;
        int captions = 0;
        for (int i = 0; i < int(map.hotSpots.size()); ++i) {
            const content::HotSpot& h = map.hotSpots[std::size_t(i)];
            Candidate c{rowOf(book, map, i, captions), map.disc != 1};
            if (h.kind == content::HotSpot::Kind::Caption)
                ++captions;
            c.row.name = nameField(c.row.name);
            if (c.row.name.empty() || c.row.mapRin == 0)
                continue;
            c.named = names.shownName(map, h, c.row.name) != nullptr;
            c.ownCountry = h.ofMapCountry;
            c.offMiddle = offMiddle(map, c.row);
            c.scale = map.width / ((*map.area)[2] - (*map.area)[0]);
            const QString key = qm::atlas::placeNameKey(qm::fromCp1252(c.row.name));
            const auto known = best.find(key);
            if (known == best.end())
                best.emplace(key, std::move(c));
            else if (c.betterThan(known->second))
                known->second = std::move(c);
        }
    }
    std::vector<PlaceRow> rows;
    for (auto& [key, c] : best)
        rows.push_back(std::move(c.row));
    std::stable_sort(rows.begin(), rows.end(), [](const PlaceRow& a, const PlaceRow& b) {
        return qm::atlas::comparePlaceNames(qm::fromCp1252(a.name), qm::fromCp1252(b.name)) < 0;
    });
    return rows;
}

QString writePlaceLists(const content::Encyclopedia& book, const QString& folder)
{
    const std::vector<PlaceRow> rows = collectPlaceRows(book);
    writeList(rows, folder, "map_loc.dat", "map_loc.ndx", false);
    writeList(rows, folder, "distcalc.dat", "distcalc.ndx", true);
    CAtlasVirtualList places(folder);
    CAtlasDistCalcVirtualList distances(folder, true);
    for (CAtlasLocationData* list :
         {static_cast<CAtlasLocationData*>(&places), static_cast<CAtlasLocationData*>(&distances)})
        if (!list->OpenError().isEmpty() || list->GetCount() != int(rows.size()))
            throw std::runtime_error("cannot write the atlas's place lists in " +
                                     folder.toStdString());
    return QStringLiteral("%1, distcalc.dat: %2 places")
        .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("map_loc.dat"))))
        .arg(rows.size());
}

} // namespace qm::builder
