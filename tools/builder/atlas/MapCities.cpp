#include "builder/atlas/MapCities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace qm::atlasdata {

namespace {

// An outline passing this close (degrees) to a city makes its country a candidate too: the
// low-resolution outlines put Geneva inside France.
constexpr double kBorderDegrees = 0.5;

double cosLat(double lat)
{
    return std::cos(lat * std::numbers::pi / 180);
}

double degreesApart(GeoPoint a, GeoPoint b)
{
    return std::hypot(a.lat - b.lat, (a.lon - b.lon) * cosLat((a.lat + b.lat) / 2));
}

// Distance from `p` to the segment a-b, east-west distances shortened at p's latitude.
double degreesToSegment(GeoPoint p, GeoPoint a, GeoPoint b)
{
    const double k = cosLat(p.lat);
    const double ax = (a.lon - p.lon) * k, ay = a.lat - p.lat;
    const double bx = (b.lon - p.lon) * k, by = b.lat - p.lat;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * dx, ay + t * dy);
}

bool outlinePassesNear(const Country& country, GeoPoint p)
{
    const GeoBox& b = country.box;
    if (p.lon < b.west - 2 || p.lon > b.east + 2 || p.lat < b.south - 2 || p.lat > b.north + 2)
        return false;
    for (const Ring& ring : country.rings) {
        for (std::size_t i = 1; i < ring.size(); ++i) {
            if (degreesToSegment(p, ring[i - 1], ring[i]) < kBorderDegrees)
                return true;
        }
    }
    return false;
}

GeoPoint pointOf(const generated::ZoneCity& z)
{
    return {z.longitude, z.latitude};
}

} // namespace

PlaceCountries::PlaceCountries(const NaturalEarth& earth, const generated::ZoneTable& zones)
    : earth_(earth)
    , zones_(zones)
{
}

// The country of a place at `at` inside `holder`'s outline (null: inside none): the country
// of a zone at its place; else, of the holder and the countries whose outlines pass near it,
// the one whose zones come nearest (the holder when none has zones).
PlaceCountries::Owner PlaceCountries::ownerOf(GeoPoint at, const Country* holder) const
{
    const generated::ZoneCity* twin = nearestZone(at, {});
    if (twin && degreesApart(at, pointOf(*twin)) < kSamePlaceDegrees)
        return {outlineOf(twin->countryCode, holder), twin->countryCode};
    const Country* best = holder;
    double nearest = holder ? zoneDistance(*holder, at) : std::numeric_limits<double>::max();
    for (const Country& other : earth_.countries) {
        if (&other == holder || !outlinePassesNear(other, at))
            continue;
        if (const double d = zoneDistance(other, at); d < nearest) {
            best = &other;
            nearest = d;
        }
    }
    return {best, best ? codeOf(*best) : std::string()};
}

// `city`, inside `country`'s outline, with the country it belongs to: named as its outline
// names it, else as the tables do (a state without an outline).
MapCity PlaceCountries::assign(const City& city, const Country& country) const
{
    const Owner owner = ownerOf(city.at, &country);
    if (owner.outline == &country)
        return {city, country.name, true};
    if (owner.outline)
        return {city, owner.outline->name, false};
    for (const generated::ZoneCountry& c : zones_.countries) {
        if (c.code == owner.code)
            return {city, c.name, false};
    }
    return {city, country.name, true};
}

// The outline of the country with the tables' code `code`: the holder's, else any; null when
// no outline has it (the smallest states have none).
const Country* PlaceCountries::outlineOf(const std::string& code, const Country* holder) const
{
    if (holder && codeOf(*holder) == code)
        return holder;
    for (const Country& c : earth_.countries) {
        if (codeOf(c) == code)
            return &c;
    }
    return nullptr;
}

// The tables' code of an outline's country: the one of its name, else the one with the most
// zones inside the outline ("United States of America" is "United States" there).
std::string PlaceCountries::codeOf(const Country& country) const
{
    if (const auto known = codes_.find(&country); known != codes_.end())
        return known->second;
    std::string code;
    std::map<std::string, int> inside;
    for (const generated::ZoneCountry& c : zones_.countries) {
        if (c.name == country.name)
            code = c.code;
    }
    for (const generated::ZoneCity& z : zones_.cities) {
        if (code.empty() && country.contains(pointOf(z)))
            ++inside[z.countryCode];
    }
    int most = 0;
    for (const auto& [c, n] : inside) {
        if (n > most) {
            code = c;
            most = n;
        }
    }
    return codes_[&country] = code;
}

// The zone nearest `at`, of the country `code` or of any when it is empty.
const generated::ZoneCity* PlaceCountries::nearestZone(GeoPoint at, const std::string& code) const
{
    const generated::ZoneCity* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const generated::ZoneCity& z : zones_.cities) {
        const double d = degreesApart(at, pointOf(z));
        if ((code.empty() || z.countryCode == code) && d < best) {
            nearest = &z;
            best = d;
        }
    }
    return nearest;
}

// How near `at` the zones of `country` come; without zones, farther than any.
double PlaceCountries::zoneDistance(const Country& country, GeoPoint at) const
{
    const std::string code = codeOf(country);
    const generated::ZoneCity* z = code.empty() ? nullptr : nearestZone(at, code);
    return z ? degreesApart(at, pointOf(*z)) : std::numeric_limits<double>::max();
}

std::string PlaceCountries::codeAt(GeoPoint at) const
{
    return ownerOf(at, earth_.countryAt(at)).code;
}

std::string PlaceCountries::tablesName(const Country& country) const
{
    const std::string code = codeOf(country);
    for (const generated::ZoneCountry& c : zones_.countries) {
        if (!code.empty() && c.code == code)
            return c.name;
    }
    return {};
}

std::vector<SmallState> PlaceCountries::statesWithoutOutline() const
{
    std::set<std::string> outlined;
    for (const Country& c : earth_.countries)
        outlined.insert(codeOf(c));
    std::vector<SmallState> states;
    for (const generated::ZoneCountry& c : zones_.countries) {
        if (!outlined.contains(c.code) && !c.cities.empty())
            states.push_back({c.name, pointOf(zones_.cities[c.cities.front()])});
    }
    return states;
}

std::vector<MapCity> PlaceCountries::mapCities(const Country& country) const
{
    std::vector<MapCity> cities;
    for (const City& c : earth_.cities) {
        if (country.contains(c.at))
            cities.push_back(assign(c, country));
    }
    // A zone's city where Natural Earth has one already is the same place under another
    // spelling ("Urumqi" beside "Ürümqi").
    const std::size_t natural = cities.size();
    for (const generated::ZoneCity& z : zones_.cities) {
        const GeoPoint at = pointOf(z);
        const bool twin = std::any_of(
            cities.begin(), cities.begin() + std::ptrdiff_t(natural),
            [at](const MapCity& c) { return degreesApart(c.city.at, at) < kSamePlaceDegrees; });
        if (country.contains(at) && !twin)
            cities.push_back(assign({z.name, at}, country));
    }
    return cities;
}

bool PlaceCountries::belongsTo(const Country& country, const std::string& name, GeoPoint at) const
{
    const auto named = [&](const std::string& city, GeoPoint where) {
        return city == name && degreesApart(where, at) < kSamePlaceDegrees;
    };
    const auto city = std::find_if(earth_.cities.begin(), earth_.cities.end(),
                                   [&](const City& c) { return named(c.name, c.at); });
    const auto zone =
        std::find_if(zones_.cities.begin(), zones_.cities.end(),
                     [&](const generated::ZoneCity& z) { return named(z.name, pointOf(z)); });
    if (city != earth_.cities.end() || zone != zones_.cities.end()) {
        const GeoPoint where = city != earth_.cities.end() ? city->at : pointOf(*zone);
        return ownerOf(where, earth_.countryAt(where)).outline == &country;
    }
    // The one country whose outline holds the place or passes near it.
    const auto candidate = [&](const Country& c) {
        return (c.box.contains(at) && c.contains(at)) || outlinePassesNear(c, at);
    };
    return candidate(country) &&
           std::none_of(earth_.countries.begin(), earth_.countries.end(),
                        [&](const Country& c) { return &c != &country && candidate(c); });
}

} // namespace qm::atlasdata
