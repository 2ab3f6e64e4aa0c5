#pragma once

// Natural Earth's public-domain low-resolution countries and populated places, read from the
// shapefiles that the set-up script unpacks (naturalearth_lowres and naturalearth_cities):
// the ".shp" geometry (polygons and points, little-endian doubles after a big-endian record
// frame) and the ".dbf" attribute table. Only what the sample atlas draws is kept. Plain C++
// over QtCore; shared by the disc builder (the atlas maps) and the art generator (the globe's
// earth map).

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::atlasdata {

inline constexpr const char* kDefaultNaturalEarthFolder = "/usr/local/share/quillmark/naturalearth";

struct GeoPoint {
    double lon = 0; ///< degrees, east positive
    double lat = 0; ///< degrees, north positive
};
using Ring = std::vector<GeoPoint>;

/// West, north, east, south in degrees.
struct GeoBox {
    double west = 180, north = -90, east = -180, south = 90;
    bool empty() const { return west > east; }
    void add(GeoPoint p);
    bool contains(GeoPoint p) const
    {
        return p.lon >= west && p.lon <= east && p.lat <= north && p.lat >= south;
    }
    bool intersects(const GeoBox& o) const
    {
        return !(o.east < west || o.west > east || o.north < south || o.south > north);
    }
};

struct Country {
    std::string name;      ///< Windows-1252, in full (generated/CountryNames.h)
    std::string continent; ///< "Europe", "Africa", ... as the data names them
    std::string isoA3;
    double population = 0;
    std::vector<Ring> rings; ///< outer rings and holes, in the data's order
    GeoBox box;              ///< of every ring
    GeoBox mainBox;          ///< of the largest ring

    /// Square kilometres, holes subtracted (a spherical approximation).
    double areaKm2() const;
    /// Even-odd test over every ring.
    bool contains(GeoPoint p) const;
};

struct City {
    std::string name; ///< Windows-1252
    GeoPoint at;
};

/// A malformed shapefile or attribute table.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One shape of a ".shp" file: the rings of a polygon, or one point.
struct Shape {
    std::vector<Ring> rings;
    std::optional<GeoPoint> point;
};

/// The shapes of a ".shp" file in record order; null shapes come back empty. Throws
/// ShapeError when a record frame or a part leaves the file.
std::vector<Shape> parseShapes(const QByteArray& shp);
/// The rows of a ".dbf" table as trimmed texts, one per field, with the field names in
/// `fields`. Deleted rows are skipped. Throws ShapeError when the header or a row is short.
std::vector<std::vector<std::string>> parseDbf(const QByteArray& dbf,
                                               std::vector<std::string>* fields);

/// Signed area of a ring in square kilometres (positive either way round).
double ringAreaKm2(const Ring& ring);

struct NaturalEarth {
    std::vector<Country> countries;
    std::vector<City> cities;

    /// Reads `folder`/naturalearth_lowres and `folder`/naturalearth_cities. nullopt when the
    /// countries are missing; throws ShapeError when a file present is malformed.
    static std::optional<NaturalEarth> read(const QString& folder);
    const Country* find(const std::string& name) const;
    /// The country holding `p`, or null.
    const Country* countryAt(GeoPoint p) const;
};

} // namespace qm::atlasdata
