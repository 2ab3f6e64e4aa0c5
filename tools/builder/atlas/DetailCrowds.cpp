/*
 * Groups places into crowds by how close they lie and finds a title for the detail map of each.
 * Each row starts as a crowd of its own, holding its point and, where the row names a country,
 * that country's main box. Crowds are then merged until no two are within reach, and those with a
 * country are widened over the small lands they touch. Titles are recorded in the caller's set, so
 * the same set must be passed for all maps whose titles must differ.
 */
#include "builder/atlas/DetailCrowds.h"

#include <algorithm>
#include <cmath>

namespace qm::atlasdata {

namespace {

// A place reaches this many pixels of the map it opens on.
constexpr double kCrowdPixels = 15;
// And at most this many degrees.
constexpr double kMostCrowdReach = 1.5;

double reachOn(const content::Picture& map)
{
    // The four values run west, north, east, south, and a map without an area counts as the whole
    // world.
    const auto area = map.area.value_or(std::array<double, 4>{-180, 90, 180, -90});
    // A map 10 degrees wide over 500 pixels has 0.02 degrees a pixel and a reach of 0.3. A map
    // without a width falls back to a value that the cap below turns into 1.5, which avoids a
    // division by zero.
    const double perPixel = map.width > 0 ? (area[2] - area[0]) / map.width : kMostCrowdReach;
    return std::min(kMostCrowdReach, kCrowdPixels * perPixel);
}

GeoBox grown(const GeoBox& box, double by)
{
    return {box.west - by, box.north + by, box.east + by, box.south - by};
}

void addBox(GeoBox& to, const GeoBox& box)
{
    // Two opposite corners carry all four sides of the box.
    to.add({box.west, box.north});
    to.add({box.east, box.south});
}

// Joins crowds that lie within the smaller of their reaches, until none do.
void joinNeighbours(std::vector<Crowd>& crowds)
{
    // The search starts afresh after each merge, since the grown box may now touch crowds already
    // passed over. It ends because each merge removes a crowd.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < crowds.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < crowds.size() && !joined; ++j) {
                // With reaches of 1.5 and 0.1 the crowds must lie within 0.1 degrees, and the
                // merged crowd keeps 0.1, so a reach never grows.
                const double reach = std::min(crowds[i].reach, crowds[j].reach);
                if (!crowds[j].box.intersects(grown(crowds[i].box, reach)))
                    continue;
                Crowd& into = crowds[i];
                Crowd& from = crowds[j];
                addBox(into.box, from.box);
                into.reach = reach;
                into.countries.insert(into.countries.end(), from.countries.begin(),
                                      from.countries.end());
                into.places.insert(into.places.end(), from.places.begin(), from.places.end());
                // Erased only after its contents are copied, as this ends the use of `from`; both
                // loops then stop before touching the shortened list.
                crowds.erase(crowds.begin() + std::ptrdiff_t(j));
                joined = true;
            }
        }
    }
}

double apart(GeoPoint a, GeoPoint b)
{
    // Plain degrees, without allowing for the narrowing of longitude towards the poles; it serves
    // only to rank places.
    return std::hypot(a.lon - b.lon, a.lat - b.lat);
}

} // namespace

std::vector<Crowd> crowdsOf(const std::vector<qm::builder::PlaceRow>& rows,
                            const content::Encyclopedia& book, const NaturalEarth& earth,
                            const RowCountry& countryOf)
{
    std::vector<Crowd> crowds;
    for (const qm::builder::PlaceRow& row : rows) {
        Crowd crowd;
        const GeoPoint at{row.longitude, row.latitude};
        crowd.box.add(at);
        crowd.places.push_back({row.name, at});
        crowd.reach = reachOn(book.pictures.at(row.mapCode));
        // The land is added before the merging, so a neighbour near the country's box joins even
        // when far from its point.
        if (const Country* country = countryOf(row.name)) {
            addBox(crowd.box, country->mainBox);
            crowd.countries.push_back(country);
        }
        crowds.push_back(std::move(crowd));
    }
    // This runs before the widening below, so crowds that only the widening brings together stay
    // separate.
    joinNeighbours(crowds);
    // A crowd naming a country shows the whole of the small lands it touches (the south of
    // Cyprus beside Northern Cyprus), not a cut piece of them.
    for (Crowd& crowd : crowds) {
        if (crowd.countries.empty())
            continue;
        // A copy, so that a land added below does not draw in the lands next to it in turn.
        const GeoBox box = crowd.box;
        for (const Country& c : earth.countries) {
            const GeoBox& land = c.mainBox;
            // A land counts as small up to 3 degrees each way; a larger one may stay cut at the
            // crowd's edge.
            if (land.intersects(box) && land.east - land.west <= 2 * kMostCrowdReach &&
                land.north - land.south <= 2 * kMostCrowdReach)
                addBox(crowd.box, land);
        }
    }
    return crowds;
}

std::string detailMapTitle(const Crowd& crowd, const GeoBox& area, const NaturalEarth& earth,
                           std::set<std::string>& taken)
{
    const GeoPoint middle{(area.west + area.east) / 2, (area.north + area.south) / 2};
    const auto nearestFirst = [&](std::vector<City> named) {
        std::stable_sort(named.begin(), named.end(), [&](const City& a, const City& b) {
            return apart(a.at, middle) < apart(b.at, middle);
        });
        return named;
    };
    std::vector<City> cities;
    for (const City& c : earth.cities) {
        if (area.contains(c.at))
            cities.push_back(c);
    }
    // The cities within the area come before the crowd's own places, even where one of those is
    // nearer the middle.
    std::vector<City> candidates = nearestFirst(cities);
    for (const City& place : nearestFirst(crowd.places))
        candidates.push_back(place);
    // A name the data lost letters of ("Chi?in?u") titles nothing.
    std::erase_if(candidates, [](const City& c) { return c.name.find('?') != std::string::npos; });
    for (const City& c : candidates) {
        // The insertion both tests the title and claims it.
        if (taken.insert("Around " + c.name).second)
            return "Around " + c.name;
    }
    const std::string base =
        "Around " + (candidates.empty() ? std::string("the crowd") : candidates.front().name);
    // Reached when each candidate's plain title is taken: the nearest name is then numbered from 2
    // upwards until a title is free.
    for (int n = 2;; ++n) {
        if (std::string title = base + " (" + std::to_string(n) + ")"; taken.insert(title).second)
            return title;
    }
}

} // namespace qm::atlasdata
