#include "builder/atlas/MapCities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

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

class CityCountries {
public:
    CityCountries(const Country& country, const NaturalEarth& earth,
                  const generated::ZoneTable& zones)
        : country_(country)
        , earth_(earth)
        , zones_(zones)
    {
    }

    /// `city`, inside the map country's outline, with its country: the country of a zone at
    /// its place; else, when other outlines pass near it, the one of these countries whose
    /// zones come nearest; else the map's country.
    MapCity assign(const City& city) const
    {
        const generated::ZoneCity* twin = nearestZone(city.at, {});
        if (twin && degreesApart(city.at, pointOf(*twin)) < kSamePlaceDegrees)
            return ofCode(city, twin->countryCode);
        const Country* best = &country_;
        double nearest = zoneDistance(country_, city.at);
        for (const Country& other : earth_.countries) {
            if (&other == &country_ || !outlinePassesNear(other, city.at))
                continue;
            if (const double d = zoneDistance(other, city.at); d < nearest) {
                best = &other;
                nearest = d;
            }
        }
        return {city, best->name, best == &country_};
    }

    MapCity ofCode(const City& city, const std::string& code) const
    {
        if (code == codeOf(country_))
            return {city, country_.name, true};
        for (const generated::ZoneCountry& c : zones_.countries) {
            if (c.code == code)
                return {city, c.name, false};
        }
        return {city, country_.name, true};
    }

private:
    // The tables' code of an outline's country: the one of its name, else the one with the
    // most zones inside the outline ("United States of America" is "United States" there).
    std::string codeOf(const Country& country) const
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
    const generated::ZoneCity* nearestZone(GeoPoint at, const std::string& code) const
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
    double zoneDistance(const Country& country, GeoPoint at) const
    {
        const std::string code = codeOf(country);
        const generated::ZoneCity* z = code.empty() ? nullptr : nearestZone(at, code);
        return z ? degreesApart(at, pointOf(*z)) : std::numeric_limits<double>::max();
    }

    const Country& country_;
    const NaturalEarth& earth_;
    const generated::ZoneTable& zones_;
    mutable std::map<const Country*, std::string> codes_;
};

} // namespace

std::vector<MapCity> mapCities(const Country& country, const NaturalEarth& earth,
                               const generated::ZoneTable& zones)
{
    const CityCountries countries(country, earth, zones);
    std::vector<MapCity> cities;
    for (const City& c : earth.cities) {
        if (country.contains(c.at))
            cities.push_back(countries.assign(c));
    }
    // A zone's city where Natural Earth has one already is the same place under another
    // spelling ("Urumqi" beside "Ürümqi").
    const std::size_t natural = cities.size();
    for (const generated::ZoneCity& z : zones.cities) {
        const GeoPoint at = pointOf(z);
        const bool twin = std::any_of(
            cities.begin(), cities.begin() + std::ptrdiff_t(natural),
            [at](const MapCity& c) { return degreesApart(c.city.at, at) < kSamePlaceDegrees; });
        if (country.contains(at) && !twin)
            cities.push_back(countries.ofCode({z.name, at}, z.countryCode));
    }
    return cities;
}

} // namespace qm::atlasdata
