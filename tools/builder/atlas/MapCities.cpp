#include "builder/atlas/MapCities.h"

#include <cmath>
#include <map>
#include <numbers>

namespace qm::atlasdata {

namespace {

double degreesApart(GeoPoint a, GeoPoint b)
{
    const double shrink = std::cos((a.lat + b.lat) / 2 * std::numbers::pi / 180);
    return std::hypot(a.lat - b.lat, (a.lon - b.lon) * shrink);
}

GeoPoint pointOf(const generated::ZoneCity& z)
{
    return {z.longitude, z.latitude};
}

class CityCountries {
public:
    CityCountries(const Country& country, const generated::ZoneTable& zones)
        : country_(country)
        , zones_(zones)
        , ownCode_(ownCode())
    {
    }

    /// `city` with the country of the zone at its place, or the map's country when no zone
    /// lies there.
    MapCity assign(const City& city) const
    {
        const generated::ZoneCity* nearest = nullptr;
        double best = kSamePlaceDegrees;
        for (const generated::ZoneCity& z : zones_.cities) {
            const double d = degreesApart(city.at, pointOf(z));
            if (d < best) {
                nearest = &z;
                best = d;
            }
        }
        return nearest ? ofCode(city, nearest->countryCode) : MapCity{city, country_.name, true};
    }

    MapCity ofCode(const City& city, const std::string& code) const
    {
        if (code == ownCode_)
            return {city, country_.name, true};
        for (const generated::ZoneCountry& c : zones_.countries) {
            if (c.code == code)
                return {city, c.name, false};
        }
        return {city, country_.name, true};
    }

private:
    // The tables' code of the outline's country: the one of its name, else the one with the
    // most zones inside the outline ("United States of America" is "United States" there).
    std::string ownCode() const
    {
        std::map<std::string, int> inside;
        for (const generated::ZoneCountry& c : zones_.countries) {
            if (c.name == country_.name)
                return c.code;
        }
        for (const generated::ZoneCity& z : zones_.cities) {
            if (country_.contains(pointOf(z)))
                ++inside[z.countryCode];
        }
        std::string code;
        int most = 0;
        for (const auto& [c, n] : inside) {
            if (n > most) {
                code = c;
                most = n;
            }
        }
        return code;
    }

    const Country& country_;
    const generated::ZoneTable& zones_;
    std::string ownCode_;
};

} // namespace

std::vector<MapCity> mapCities(const Country& country, const NaturalEarth& earth,
                               const generated::ZoneTable& zones)
{
    const CityCountries countries(country, zones);
    std::vector<MapCity> cities;
    const auto named = [&cities](GeoPoint at) {
        for (const MapCity& c : cities) {
            if (degreesApart(c.city.at, at) < kSamePlaceDegrees)
                return true;
        }
        return false;
    };
    for (const City& c : earth.cities) {
        if (country.contains(c.at) && !named(c.at))
            cities.push_back(countries.assign(c));
    }
    for (const generated::ZoneCity& z : zones.cities) {
        if (country.contains(pointOf(z)) && !named(pointOf(z)))
            cities.push_back(countries.ofCode({z.name, pointOf(z)}, z.countryCode));
    }
    return cities;
}

} // namespace qm::atlasdata
