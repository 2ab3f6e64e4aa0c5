// The atlas's place lists, "map_loc.dat" and "distcalc.dat", with their side index and a
// type-ahead text (three parts; both lists read the same data and index bytes). The index is
// read or rebuilt, rows are paged in, the text is looked for, and a second opening (of the
// index as the first one left it) and the distance calculator's closing and reopening of its
// files must give the same rows.
#include "atlas/places/AtlasLocationList.h"
#include "atlas/places/DistCalcPlaceSource.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

namespace {

constexpr int kRowLimit = 300;

bool sameRecord(const std::optional<AtlasLocation>& a, const std::optional<AtlasLocation>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->mapRin == b->mapRin && a->marked == b->marked && a->kind == b->kind &&
                  a->start == b->start && a->count == b->count && a->name == b->name &&
                  a->latitude == b->latitude && a->longitude == b->longitude);
}

bool samePlace(const qm::atlas::DistancePlace& a, const qm::atlas::DistancePlace& b)
{
    return a.name == b.name && a.latitudeText == b.latitudeText &&
           a.longitudeText == b.longitudeText && a.itemData == b.itemData &&
           a.mapLocation == b.mapLocation;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 3);
    qmfuzz::writeScratch(QStringLiteral("map_loc.dat"), parts[0]);
    qmfuzz::writeScratch(QStringLiteral("map_loc.ndx"), parts[1]);
    qmfuzz::writeScratch(QStringLiteral("distcalc.dat"), parts[0]);
    qmfuzz::writeScratch(QStringLiteral("distcalc.ndx"), parts[1]);
    const QString folder = qmfuzz::scratchFolder();
    const QString text = QString::fromLatin1(parts[2].substr(0, 60));

    std::vector<std::optional<AtlasLocation>> rows;
    int count = 0;
    {
        CAtlasVirtualList list(folder);
        count = list.GetCount();
        for (int row = 1; row <= count && row <= kRowLimit; ++row) {
            rows.push_back(list.RecordOfRow(row));
            if (rows.back())
                (void)rows.back()->packedHit();
        }
        (void)list.RecordOfRow(count);
        (void)list.FindByText(text);
    }
    {
        CAtlasVirtualList again(folder);
        if (again.GetCount() != count)
            std::abort();
        for (int row = 1; row <= count && row <= kRowLimit; row += 3)
            if (!sameRecord(again.RecordOfRow(row), rows[std::size_t(row - 1)]))
                std::abort();
    }

    qm::atlas::DistCalcPlaceSource places(folder);
    const int placeCount = places.rowCount();
    std::vector<qm::atlas::DistancePlace> before;
    for (int row = 0; row < placeCount && row < kRowLimit; row += 2)
        before.push_back(places.placeAt(row));
    (void)places.findByText(text);
    places.closeFiles();
    places.reopenFiles();
    for (int row = 0; row < placeCount && row < kRowLimit; row += 2)
        if (!samePlace(places.placeAt(row), before[std::size_t(row / 2)]))
            std::abort();
    return 0;
}
