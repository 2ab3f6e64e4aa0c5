/*
 * Adapts the list on the disc, whose rows count from 1, to callers that count from 0. A list that
 * failed to open counts as having no rows, so placeAt answers an empty place and findByText -1
 * without reading anything.
 */
#include "atlas/places/DistCalcPlaceSource.h"

#include "atlas/places/AtlasLocationList.h"

#include <algorithm>

namespace qm::atlas {

DistCalcPlaceSource::DistCalcPlaceSource(const QString& folder)
    : list_(std::make_unique<CAtlasDistCalcVirtualList>(folder, true))
{
}

DistCalcPlaceSource::~DistCalcPlaceSource() = default;

const QString& DistCalcPlaceSource::OpenError() const
{
    return list_->OpenError();
}

CBaseListData& DistCalcPlaceSource::listData()
{
    return *list_;
}

int DistCalcPlaceSource::rowCount() const
{
    return list_->OpenError().isEmpty() ? list_->GetCount() : 0;
}

DistancePlace DistCalcPlaceSource::placeAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const std::optional<AtlasLocation> record = list_->RecordOfRow(row + 1);
    if (!record)
        return {};
    DistancePlace place;
    place.name = record->name;
    place.latitudeText = record->latitude;
    place.longitudeText = record->longitude;
    place.itemData = record->mapRin;
    if (record->marked) // an unmarked record opens its map without a mark
        place.mapLocation = {std::uint32_t(record->kind), std::uint32_t(record->start),
                             std::uint32_t(record->count)};
    return place;
}

int DistCalcPlaceSource::findByText(const QString& text) const
{
    const int count = rowCount();
    if (count == 0)
        return -1;
    // The clamp keeps an answer before the first row or past the last one inside the list: with 10
    // rows, 0 gives row 0 and 12 gives row 9.
    return std::clamp(list_->FindByText(text) - 1, 0, count - 1);
}

void DistCalcPlaceSource::closeFiles()
{
    if (list_->FilesOpen())
        list_->CloseFiles();
}

void DistCalcPlaceSource::reopenFiles()
{
    // A list that never opened is left alone.
    if (list_->OpenError().isEmpty() && !list_->FilesOpen())
        list_->ReopenFiles();
}

} // namespace qm::atlas
