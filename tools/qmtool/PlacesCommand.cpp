// qmtool places: where the map search's type-ahead lands in an atlas place list.
#include "Commands.h"
#include "atlas/places/AtlasLocationList.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace qmtool {

// Exit status is 2 for bad arguments or an unsuitable file name, 1 when the list does not open or
// yields no row, and 0 once a place is printed.
int runPlaces(const QStringList& args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qmtool %s\n", kPlacesUsage);
        return 2;
    }
    const QFileInfo file(args[0]);
    // The name is lower-cased before it is compared, so MAP_LOC.DAT selects the same list as
    // map_loc.dat. It only chooses the class: both lists are given the folder, not the path of the
    // file.
    const QString name = file.fileName().toLower();
    std::unique_ptr<CAtlasLocationData> list;
    if (name == u"map_loc.dat")
        list = std::make_unique<CAtlasVirtualList>(file.absolutePath());
    else if (name == u"distcalc.dat")
        list = std::make_unique<CAtlasDistCalcVirtualList>(file.absolutePath(), true);
    else {
        std::fprintf(stderr, "qmtool places: FILE is map_loc.dat or distcalc.dat\n");
        return 2;
    }
    if (!list->OpenError().isEmpty()) {
        std::fprintf(stderr, "qmtool places: %s\n", qPrintable(list->OpenError()));
        return 1;
    }
    const int row = list->FindByText(args[1]);
    // The row is not tested by itself; a search that lands on no record shows up here as an empty
    // result.
    const auto place = list->RecordOfRow(row);
    if (!place) {
        std::printf("no rows\n");
        return 1;
    }
    std::printf("row %d of %d: \"%s\"\n", row, list->GetCount(), qPrintable(place->name));
    std::printf("map %u", place->mapRin);
    if (place->marked)
        std::printf(", hit %d,%d,%d (packed 0x%08x)", place->kind, place->start, place->count,
                    place->packedHit());
    else
        std::printf(", no mark");
    if (!place->latitude.isEmpty())
        std::printf(", latitude %s, longitude %s", qPrintable(place->latitude),
                    qPrintable(place->longitude));
    std::printf("\n");
    return 0;
}

} // namespace qmtool
