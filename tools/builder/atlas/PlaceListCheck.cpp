/*
 * Reads the two place lists back and adds a text to the problems for each rule a line breaks.
 * Every line goes through format, order and hit checks in that order, and stops early when the
 * later ones would have nothing to work on. The hit is compared with the hot spots of the map's
 * graphic in the compressed store. One checker serves both lists, so they share the open store and
 * the map shapes already counted.
 */
#include "builder/atlas/PlaceListCheck.h"

#include "atlas/PlaceNames.h"
#include "atlas/places/AtlasLocationList.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "data/store/CompressedStore.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <map>

namespace qm::builder {

namespace {

// Compared with the kind stored in a graphic's hot spot, which is a different numbering from the
// 220 and 223 of the list lines.
constexpr std::uint16_t kCaptionSpot = 1;

// Captions are counted among the hot spots as well: a map with five spots, two of them captions,
// has 5 and 2.
struct MapShape {
    int hotSpots = 0;
    int captions = 0;
};

// Holds the caller's problem list by reference, so that list must outlive the checker.
class ListChecker {
public:
    ListChecker(const QString& folder, QStringList& problems)
        : folder_(folder)
        , problems_(problems)
        , store_(QDir(folder).filePath(QStringLiteral("CompressedMedia1")))
    {
    }

    // Returns a null text when the file cannot be read, which keeps it out of the summary. The
    // count otherwise covers every line read, faulty ones included.
    QString check(const char* name, int fields)
    {
        const QString path = qm::resolvePathNoCase(folder_, QString::fromLatin1(name))
                                 .value_or(QDir(folder_).filePath(QString::fromLatin1(name)));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problems_ << QStringLiteral("%1: cannot be read").arg(path);
            return {};
        }
        int lineNumber = 0;
        // Null until a first name is read, so the first line has no order to break; each file
        // starts afresh.
        QString previous;
        while (!file.atEnd()) {
            const QByteArray raw = file.readLine();
            ++lineNumber;
            const QString where =
                QStringLiteral("%1 line %2").arg(QString::fromLatin1(name)).arg(lineNumber);
            checkLine(raw, fields, where, previous);
        }
        return QStringLiteral("%1: %2 places").arg(QString::fromLatin1(name)).arg(lineNumber);
    }

private:
    void problem(const QString& where, const QString& text)
    {
        problems_ << where + QStringLiteral(": ") + text;
    }

    void checkLine(const QByteArray& raw, int fields, const QString& where, QString& previous)
    {
        QByteArray line = raw;
        // Only the LF goes, so that a CR before it is still there to be reported. A last line
        // without LF passes.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            problem(where, QStringLiteral("ends with CR LF"));
        if (line.size() > qm::atlas::kLocationLineLimit)
            problem(where,
                    QStringLiteral("longer than %1 bytes").arg(qm::atlas::kLocationLineLimit));
        const QList<QByteArray> parts = line.split('|');
        // An empty line splits into one empty part and is caught here too. The return protects the
        // indexing below, and `previous` keeps the last well-formed line's name.
        if (parts.size() != fields || parts.contains(QByteArray())) {
            problem(where, QStringLiteral("%1 fields, some empty, where %2 are wanted")
                               .arg(parts.size())
                               .arg(fields));
            return;
        }
        if (parts.back().size() > qm::atlas::kLocationNameLimit)
            problem(where,
                    QStringLiteral("name longer than %1 bytes").arg(qm::atlas::kLocationNameLimit));
        if (fields == qm::atlas::kDistanceLocationFields) {
            for (int i : {6, 7}) {
                bool ok = false;
                parts[i].toDouble(&ok);
                if (!ok || parts[i].size() > qm::atlas::kCoordinateLimit)
                    problem(where, QStringLiteral("coordinate \"%1\" is no decimal number of "
                                                  "at most 32 characters")
                                       .arg(QString::fromLatin1(parts[i])));
            }
        }
        // Parses the raw line with the reader's own parser, so the remaining checks judge what the
        // reader would get.
        const AtlasLocation place = qm::atlas::parseLocationLine(raw, fields);
        if (!previous.isNull() && qm::atlas::comparePlaceNames(previous, place.name) > 0)
            problem(where, QStringLiteral("\"%1\" comes after \"%2\"").arg(place.name, previous));
        // Moves on even after an order fault, so one misplaced name is reported once: in Berlin,
        // Zurich, Cairo, Dublin only Cairo is. Equal names pass.
        previous = place.name;
        if (!place.marked) {
            problem(where, QStringLiteral("the hit is out of range"));
            return;
        }
        const MapShape* map = mapOf(place.mapRin);
        if (!map) {
            problem(where, QStringLiteral("%1 is no map of disc 1").arg(place.mapRin));
            return;
        }
        // For kind 220 the run must end within the map: on five hot spots, start 3 with count 2
        // fits and count 3 does not. For captions only the kind matters, so 224 needs at least two
        // captions; 221 and 222 always fail.
        const bool inside = place.kind == 220
                                ? place.count > 0 && place.start + place.count <= map->hotSpots
                                : place.kind >= 223 && place.kind - 223 < map->captions;
        if (!inside)
            problem(where, QStringLiteral("the hit %1,%2,%3 lies outside the map's hot spots "
                                          "and captions")
                               .arg(place.kind)
                               .arg(place.start)
                               .arg(place.count));
    }

    // Gives null for a RIN that is no map or whose graphic does not load, and remembers that as
    // well, so a bad RIN repeated over many lines is tried once.
    const MapShape* mapOf(std::uint32_t rin)
    {
        if (const auto known = maps_.find(rin); known != maps_.end())
            return known->second ? &*known->second : nullptr;
        std::optional<MapShape> shape;
        bool isMap = false;
        // A RIN that CRin rejects by throwing is simply no map; the check goes on.
        try {
            isMap = CRin(rin).IsMap();
        } catch (const CRinException&) {
        }
        CCompressedGraphic graphic;
        if (isMap && store_.IsReady() && graphic.Load(store_, rin)) {
            shape = MapShape{};
            for (const PictureHotSpot& h : graphic.GetHotSpots()) {
                ++shape->hotSpots;
                shape->captions += h.kind == kCaptionSpot;
            }
        }
        // Stores the result, empty or not, and tests it in one step. The pointer leads into a map
        // node, which later insertions do not move.
        return (maps_[rin] = shape) ? &*maps_[rin] : nullptr;
    }

    QString folder_;
    QStringList& problems_;
    CCompressedStore store_;
    // No entry means not looked up yet; an entry with an empty optional means looked up without
    // finding a map.
    std::map<std::uint32_t, std::optional<MapShape>> maps_;
};

} // namespace

// Problems and summary are only added to, never cleared. An unreadable list adds a problem but no
// summary line, and the other list is still checked.
void checkPlaceLists(const QString& disc1Data, QStringList& problems, QStringList& summary)
{
    ListChecker checker(disc1Data, problems);
    for (const auto& [name, fields] :
         {std::pair{"map_loc.dat", qm::atlas::kMapLocationFields},
          std::pair{"distcalc.dat", qm::atlas::kDistanceLocationFields}}) {
        const QString line = checker.check(name, fields);
        if (!line.isEmpty())
            summary << line;
    }
}

} // namespace qm::builder
