/*
 * Turns shapefile pairs, geometry in .shp and attributes in .dbf, into countries and cities, and
 * answers area and containment questions about them. NaturalEarth::read drives it: it parses both
 * files of a pair and joins them by position, row i with shape i, so the parsers must keep their
 * order. Bytes does the decoding and reports short data as ShapeError, which passes through read
 * to its caller. Missing country files give no result at all, while missing city files only leave
 * the city list empty.
 */
#include "builder/atlas/NaturalEarth.h"

#include "builder/generated/CountryNames.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace qm::atlasdata {

namespace {

constexpr int kPolygon = 5;
constexpr int kPoint = 1;
constexpr double kEarthRadiusKm = 6371.0;

// A view that does not own its data: the QByteArray must outlive it. Numbers are put together byte
// by byte, so neither the host's byte order nor alignment matters. The number readers check their
// range themselves; at() does not, so its callers need their own check.
class Bytes {
public:
    explicit Bytes(const QByteArray& b)
        : data_(reinterpret_cast<const unsigned char*>(b.constData()))
        , size_(static_cast<std::size_t>(b.size()))
    {
    }
    std::size_t size() const { return size_; }
    void need(std::size_t at, std::size_t n) const
    {
        // The first test keeps the subtraction from wrapping: with 10 bytes, offset 12 would make
        // size_ - at huge. Offset 8 with 4 bytes wanted fails the second test, as only 2 remain.
        if (at > size_ || n > size_ - at)
            throw ShapeError("the shapefile ends inside a record");
    }
    std::uint32_t big32(std::size_t at) const
    {
        need(at, 4);
        return (std::uint32_t(data_[at]) << 24) | (std::uint32_t(data_[at + 1]) << 16) |
               (std::uint32_t(data_[at + 2]) << 8) | data_[at + 3];
    }
    std::uint32_t little32(std::size_t at) const
    {
        need(at, 4);
        return (std::uint32_t(data_[at + 3]) << 24) | (std::uint32_t(data_[at + 2]) << 16) |
               (std::uint32_t(data_[at + 1]) << 8) | data_[at];
    }
    std::uint16_t little16(std::size_t at) const
    {
        need(at, 2);
        return std::uint16_t(data_[at] | (data_[at + 1] << 8));
    }
    double littleDouble(std::size_t at) const
    {
        need(at, 8);
        std::uint64_t bits = 0;
        // Byte 7 goes in first and ends up as the most significant; memcpy then reinterprets the
        // bits without breaking aliasing rules.
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | data_[at + std::size_t(i)];
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const unsigned char* at(std::size_t offset) const { return data_ + offset; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

// A fixed-width field's text without its padding, a run of blanks inside it made one (the
// tables write "Washington,  D.C." with two).
std::string trimmed(const unsigned char* p, std::size_t n)
{
    std::string s(reinterpret_cast<const char*>(p), n);
    // The explicit count of 2 makes the NUL part of the set; as a plain C string it would end
    // after the blank.
    const auto first = s.find_first_not_of(" \0", 0, 2);
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \0", std::string::npos, 2);
    std::string out;
    // The first character kept is not a blank, so out.back() is not reached while out is empty.
    for (const char c : s.substr(first, last - first + 1)) {
        if (c != ' ' || out.back() != ' ')
            out.push_back(c);
    }
    return out;
}

Shape readPolygon(const Bytes& b, std::size_t content, std::size_t end)
{
    // box (32 bytes), part count, point count, part starts, points
    const std::uint32_t parts = b.little32(content + 36);
    const std::uint32_t points = b.little32(content + 40);
    const std::size_t partTable = content + 44;
    const std::size_t pointTable = partTable + std::size_t(parts) * 4;
    // Checked before any point is read, so a false count cannot drive the loops below past the
    // record. A record too short for its own counts fails here too, since pointTable then lies
    // beyond its end.
    if (parts > end || points > end || pointTable + std::size_t(points) * 16 > end)
        throw ShapeError("a polygon's parts leave its record");
    Shape shape;
    for (std::uint32_t i = 0; i < parts; ++i) {
        const std::uint32_t from = b.little32(partTable + i * 4);
        // The table holds only starts, so a part ends where the next begins and the last at the
        // point count: starts 0 and 5 with 9 points give points 0 to 4 and 5 to 8.
        const std::uint32_t to = i + 1 < parts ? b.little32(partTable + (i + 1) * 4) : points;
        if (from > to || to > points)
            throw ShapeError("a polygon part has no points inside the record");
        Ring ring;
        for (std::uint32_t p = from; p < to; ++p) {
            // A point is two doubles, 16 bytes, longitude before latitude.
            const std::size_t at = pointTable + std::size_t(p) * 16;
            ring.push_back({b.littleDouble(at), b.littleDouble(at + 8)});
        }
        shape.rings.push_back(std::move(ring));
    }
    return shape;
}

// A file that cannot be opened and an empty one look the same to the caller; read treats both as
// missing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Longitudes are plain numbers here: points at 179 and -179 span the box from -179 to 179, not two
// degrees across the date line.
void GeoBox::add(GeoPoint p)
{
    west = std::min(west, p.lon);
    east = std::max(east, p.lon);
    north = std::max(north, p.lat);
    south = std::min(south, p.lat);
}

std::vector<Shape> parseShapes(const QByteArray& shp)
{
    const Bytes b(shp);
    if (b.size() < 100 || b.big32(0) != 9994)
        throw ShapeError("not a shapefile");
    std::vector<Shape> shapes;
    std::size_t at = 100;
    while (at + 8 <= b.size()) {
        // The length is big-endian and counts 16-bit words, unlike the little-endian content after
        // it: 10 means 20 bytes, just enough for a point.
        const std::size_t length = std::size_t(b.big32(at + 4)) * 2;
        const std::size_t content = at + 8;
        b.need(content, length);
        const std::size_t end = content + length;
        const std::uint32_t type = length >= 4 ? b.little32(content) : 0;
        if (type == kPolygon) {
            shapes.push_back(readPolygon(b, content, end));
        } else if (type == kPoint) {
            if (length < 20)
                throw ShapeError("a point record is short");
            Shape shape;
            shape.point = GeoPoint{b.littleDouble(content + 4), b.littleDouble(content + 12)};
            shapes.push_back(shape);
        } else {
            // Other types, null shapes among them, still take a place, or every later shape would
            // pair with the wrong attribute row.
            shapes.emplace_back();
        }
        at = end;
    }
    return shapes;
}

std::vector<std::vector<std::string>> parseDbf(const QByteArray& dbf,
                                               std::vector<std::string>* fields)
{
    const Bytes b(dbf);
    if (b.size() < 32)
        throw ShapeError("the attribute table's header is short");
    const std::uint32_t rows = b.little32(4);
    const std::size_t headerLength = b.little16(8);
    const std::size_t rowLength = b.little16(10);
    std::vector<std::pair<std::string, std::size_t>> columns;
    for (std::size_t at = 32; at + 32 <= headerLength && *b.at(at) != 0x0D; at += 32)
        columns.push_back({trimmed(b.at(at), 11), *b.at(at + 16)});
    // Starts at 1 for the deletion mark before the fields: widths 10 and 20 need rows of at least
    // 31 bytes.
    std::size_t width = 1;
    for (const auto& c : columns)
        width += c.second;
    if (width > rowLength)
        throw ShapeError("the attribute table's fields are wider than its rows");
    if (fields) {
        fields->clear();
        for (const auto& c : columns)
            fields->push_back(c.first);
    }
    std::vector<std::vector<std::string>> out;
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::size_t row = headerLength + std::size_t(r) * rowLength;
        b.need(row, rowLength);
        // An asterisk marks a deleted row, so the result can be shorter than the header's row
        // count.
        if (*b.at(row) == '*')
            continue;
        std::vector<std::string> values;
        std::size_t at = row + 1;
        for (const auto& c : columns) {
            values.push_back(trimmed(b.at(at), c.second));
            at += c.second;
        }
        out.push_back(std::move(values));
    }
    return out;
}

double ringAreaKm2(const Ring& ring)
{
    // The ring's area on the sphere by the trapezoid sum of longitudes against sines of
    // latitudes.
    const double toRad = std::numbers::pi / 180.0;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const GeoPoint& a = ring[i];
        const GeoPoint& c = ring[i + 1];
        // In a closed ring the longitude steps add up to zero, so the constant 2 cancels. An
        // eighth of the globe, 0 to 90 degrees both ways, gives pi along the equator and -2 pi
        // back along the pole, hence pi R² / 2. The ring must repeat its first point at the end,
        // as the loop does not close it.
        sum += (c.lon - a.lon) * toRad * (2 + std::sin(a.lat * toRad) + std::sin(c.lat * toRad));
    }
    return std::abs(sum * kEarthRadiusKm * kEarthRadiusKm / 2.0);
}

double Country::areaKm2() const
{
    // Shapefiles list outer rings clockwise and holes counter-clockwise; with the areas all
    // positive, a ring inside another of the same country is taken for a hole.
    double total = 0;
    for (const Ring& ring : rings) {
        const double area = ringAreaKm2(ring);
        bool hole = false;
        for (const Ring& other : rings) {
            // Only a strictly larger ring can hold this one, and its first point stands for the
            // whole ring. Testing against a country of that single ring keeps the other rings from
            // flipping the answer. An outer ring of 100 with a hole of 10 gives 90.
            if (&other != &ring && !ring.empty() && ringAreaKm2(other) > area) {
                Country single;
                single.rings = {other};
                hole = hole || single.contains(ring.front());
            }
        }
        total += hole ? -area : area;
    }
    return total;
}

// Counts the edges crossed going east from the point; an odd number means inside. Holes need no
// special case: a point in one crosses the hole's edge and the outer edge, two flips, and counts
// as outside.
bool Country::contains(GeoPoint p) const
{
    bool inside = false;
    for (const Ring& ring : rings) {
        // Pairing the first point with the last closes the ring. For an empty ring the start value
        // of j wraps, but the body does not run.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const GeoPoint& a = ring[i];
            const GeoPoint& c = ring[j];
            // Comparing both ends with the same strict test counts a shared corner once and skips
            // level edges, so the division below has no zero divisor.
            if ((a.lat > p.lat) != (c.lat > p.lat) &&
                p.lon < (c.lon - a.lon) * (p.lat - a.lat) / (c.lat - a.lat) + a.lon)
                inside = !inside;
        }
    }
    return inside;
}

std::optional<NaturalEarth> NaturalEarth::read(const QString& folder)
{
    const QDir dir(folder);
    const QByteArray shp = readAll(dir.filePath("naturalearth_lowres/naturalearth_lowres.shp"));
    const QByteArray dbf = readAll(dir.filePath("naturalearth_lowres/naturalearth_lowres.dbf"));
    if (shp.isEmpty() || dbf.isEmpty())
        return std::nullopt;
    std::vector<std::string> fields;
    const auto rows = parseDbf(dbf, &fields);
    const auto shapes = parseShapes(shp);
    if (rows.size() != shapes.size())
        throw ShapeError("the countries' shapes and attributes do not pair up");
    // Holds fields by reference, so it searches whichever table was parsed last; the country
    // columns must be looked up before the city table refills it.
    auto column = [&fields](const char* name) {
        const auto it = std::find(fields.begin(), fields.end(), name);
        if (it == fields.end())
            throw ShapeError(std::string("the countries have no field ") + name);
        return std::size_t(it - fields.begin());
    };
    const std::size_t name = column("name"), continent = column("continent"),
                      iso = column("iso_a3"), population = column("pop_est");
    NaturalEarth earth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Country c;
        // This is the name find compares, which need not be the table's own text.
        c.name = generated::fullCountryName(rows[i][name]);
        c.continent = rows[i][continent];
        c.isoA3 = rows[i][iso];
        c.population = std::atof(rows[i][population].c_str());
        c.rings = shapes[i].rings;
        // Below any area, so even a ring of zero area sets mainBox.
        double largest = -1;
        for (const Ring& ring : c.rings) {
            GeoBox box;
            for (const GeoPoint& p : ring) {
                c.box.add(p);
                box.add(p);
            }
            if (const double area = ringAreaKm2(ring); area > largest) {
                largest = area;
                c.mainBox = box;
            }
        }
        earth.countries.push_back(std::move(c));
    }

    const QByteArray cityShp = readAll(dir.filePath("naturalearth_cities/naturalearth_cities.shp"));
    const QByteArray cityDbf = readAll(dir.filePath("naturalearth_cities/naturalearth_cities.dbf"));
    if (!cityShp.isEmpty() && !cityDbf.isEmpty()) {
        const auto cityRows = parseDbf(cityDbf, &fields);
        const auto points = parseShapes(cityShp);
        const std::size_t cityName = column("name");
        // Stops at the shorter list, and a shape without a point adds no city.
        for (std::size_t i = 0; i < cityRows.size() && i < points.size(); ++i) {
            if (points[i].point)
                earth.cities.push_back({cityRows[i][cityName], *points[i].point});
        }
    }
    return earth;
}

// Matches the exact bytes, case included. The pointer leads into countries and lasts only while
// that vector is unchanged.
const Country* NaturalEarth::find(const std::string& wanted) const
{
    for (const Country& c : countries) {
        if (c.name == wanted)
            return &c;
    }
    return nullptr;
}

const Country* NaturalEarth::countryAt(GeoPoint p) const
{
    // The box test spares most outlines the walk over their edges. Where outlines overlap, the
    // first in table order wins; a place in none, such as open sea, gives null.
    for (const Country& c : countries) {
        if (c.box.contains(p) && c.contains(p))
            return &c;
    }
    return nullptr;
}

} // namespace qm::atlasdata
