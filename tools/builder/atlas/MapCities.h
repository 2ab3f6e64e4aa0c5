#pragma once

// The cities a country map of the sample atlas names, each with the country it belongs to,
// and the country of any place. Natural Earth's cities carry no country, and its
// low-resolution outlines leave out the smallest states and are coarse at borders: Monaco and
// Geneva lie inside France's outline, Vatican City inside Italy's. The time-zone tables name
// each zone's country, so a place takes the country of a zone at its place; else, where other
// outlines pass near it, the country of those (and of the outline holding it) whose zones come
// nearest it; else the country whose outline holds it.

#include "builder/atlas/NaturalEarth.h"
#include "builder/generated/ZoneTable.h"

#include <map>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// Two cities this close (degrees along the ground) are one place.
inline constexpr double kSamePlaceDegrees = 0.3;

/// A country or territory of the time-zone tables that no outline draws (Andorra, Monaco,
/// Singapore), at its principal city.
struct SmallState {
    std::string name; ///< as the tables name it (Windows-1252)
    GeoPoint at;
};

struct MapCity {
    City city;
    std::string country; ///< the country it belongs to, as a caption names it (Windows-1252)
    bool own = false;    ///< it belongs to the map's country
};

class PlaceCountries {
public:
    PlaceCountries(const NaturalEarth& earth, const generated::ZoneTable& zones);

    /// The cities inside `country`'s outline: Natural Earth's first (their names keep their
    /// accents), then the time-zone tables' that lie at none of them (one place, one name),
    /// each with its country.
    std::vector<MapCity> mapCities(const Country& country) const;
    /// Whether the place `name` at `at` belongs to `country`: a city of that name there
    /// belongs to its country as its caption says (Geneva to Switzerland, though France's
    /// outline holds it); any other place to the one country whose outline holds it or
    /// passes near it (where two do, the coarse borders cannot tell).
    bool belongsTo(const Country& country, const std::string& name, GeoPoint at) const;
    /// The tables' code of the country the place at `at` belongs to ("US" for Washington, D.C.);
    /// empty when it belongs to none the tables know.
    std::string codeAt(GeoPoint at) const;
    /// The time-zone tables' name of `country` ("Czech Republic" for Natural Earth's
    /// "Czechia"); empty when the tables know no country there.
    std::string tablesName(const Country& country) const;
    /// The countries and territories of the tables that no outline stands for.
    std::vector<SmallState> statesWithoutOutline() const;

private:
    /// The country a place belongs to: its outline when it has one, and the tables' code.
    struct Owner {
        const Country* outline = nullptr;
        std::string code;
    };
    Owner ownerOf(GeoPoint at, const Country* holder) const;
    MapCity assign(const City& city, const Country& country) const;
    const Country* outlineOf(const std::string& code, const Country* holder) const;
    std::string codeOf(const Country& country) const;
    const generated::ZoneCity* nearestZone(GeoPoint at, const std::string& code) const;
    double zoneDistance(const Country& country, GeoPoint at) const;

    const NaturalEarth& earth_;
    const generated::ZoneTable& zones_;
    mutable std::map<const Country*, std::string> codes_;
};

} // namespace qm::atlasdata
