/*
 * Keeps distance-calculator places in a sorted vector and serves them in two ways: by row from 0
 * through the source itself, and by row from 1 through the nested list data a list control reads.
 * Both views use the same vector, so the nested one only shifts the row number and holds nothing
 * of its own.
 */
#include "support/SimplePlaceList.h"

#include "atlas/PlaceNames.h"

#include <algorithm>

namespace qm::atlas {

SimplePlaceList::SimplePlaceList(std::vector<DistancePlace> places)
    : places_(std::move(places))
{
    // findByText relies on this order. Places with equal names stay in the order they were given.
    std::stable_sort(places_.begin(), places_.end(), [](const auto& a, const auto& b) {
        return comparePlaceNames(a.name, b.name) < 0;
    });
}

DistancePlace SimplePlaceList::placeAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return places_[static_cast<std::size_t>(row)];
}

bool SimplePlaceList::Rows::GetItemInfo(ListItemInfo& item)
{
    if (EnsureRowLoaded(item.row) == 0)
        return false;
    const DistancePlace place = list_.placeAt(item.row - 1);
    item.text = placeNameOf(place.name);
    // Measured on the text shown, which placeNameOf may have made different from the stored name.
    item.textLength = int(item.text.size());
    item.value = place.itemData;
    item.children = 0;
    return true;
}

std::uint32_t SimplePlaceList::Rows::GetItemData(int row)
{
    return EnsureRowLoaded(row) == 0 ? 0 : list_.placeAt(row - 1).itemData;
}

// Returns the row itself when it exists and 0 when it does not, which is why 0 can serve as "no
// row" here. Nothing needs loading, so the callers use it as a range check.
int SimplePlaceList::Rows::EnsureRowLoaded(int row)
{
    return row >= 1 && row <= list_.rowCount() ? row : 0;
}

// Finds the first row that begins with the text or sorts after it, else the last row; -1 means an
// empty list. In the world list, with names in alphabetical order, "New" gives New York (row 10),
// "Paris" gives Reykjavik (row 12) and "Zurich" gives Vancouver (row 19).
int SimplePlaceList::findByText(const QString& typed) const
{
    if (places_.empty())
        return -1;
    QString text = typed; // blanks on the right do not count, as in the disc's lists
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    for (int row = 0; row < rowCount(); ++row) {
        const QString& name = places_[static_cast<std::size_t>(row)].name;
        if (placeNameBegins(name, text) || comparePlaceNames(name, text) > 0)
            return row;
    }
    return rowCount() - 1;
}

std::unique_ptr<DistancePlaceSource> makeWorldCityList(std::uint32_t mapRin)
{
    // Degrees as decimal text, negative to the south and west. The constructor sorts, so new
    // cities may go anywhere in the table.
    const struct {
        const char* name;
        const char* latitude;
        const char* longitude;
    } cities[] = {
        {"Anchorage", "61.22", "-149.90"}, {"Apia", "-13.83", "-171.76"},
        {"Auckland", "-36.85", "174.76"},  {"Buenos Aires", "-34.60", "-58.38"},
        {"Cairo", "30.04", "31.24"},       {"Cape Town", "-33.92", "18.42"},
        {"Honolulu", "21.31", "-157.86"},  {"London", "51.50", "-0.12"},
        {"Moscow", "55.75", "37.62"},      {"Nairobi", "-1.29", "36.82"},
        {"New York", "40.71", "-74.00"},   {"North Pole", "90.0", "0.0"},
        {"Reykjavik", "64.14", "-21.94"},  {"Rio de Janeiro", "-22.91", "-43.17"},
        {"Singapore", "1.35", "103.82"},   {"South Pole", "-90.0", "0.0"},
        {"Suva", "-18.14", "178.44"},      {"Sydney", "-33.87", "151.21"},
        {"Tokyo", "35.68", "139.69"},      {"Vancouver", "49.28", "-123.12"},
    };
    std::vector<DistancePlace> places;
    for (const auto& c : cities) {
        DistancePlace place;
        place.name = QString::fromLatin1(c.name);
        place.latitudeText = QString::fromLatin1(c.latitude);
        place.longitudeText = QString::fromLatin1(c.longitude);
        place.itemData = mapRin;
        places.push_back(place);
    }
    return std::make_unique<SimplePlaceList>(std::move(places));
}

} // namespace qm::atlas
