/*
 * Country outlines, cities and names in degrees are turned into lists of draw commands in pixels.
 * MapFrame does the conversion, and the colour functions return one colour per country, in the
 * order of earth.countries, which the drawing functions look up by index. The functions either
 * return commands or append them to the caller's list. locator and densityLegend fill the same
 * legend fields of a picture, so a later call replaces the legend of an earlier one.
 */
#include "builder/atlas/AtlasDrawing.h"

#include "builder/MapLabels.h"
#include "platform/Cp1252.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qm::atlasdata {

namespace {

using content::DrawCommand;

constexpr const char* kSea = "#a9cbe8";
constexpr const char* kBorder = "#5a5a5a";
constexpr const char* kOtherLand = "#dcdcd0";
constexpr const char* kGrid = "#7fa7c8";
constexpr const char* kPlaces = "#b00000";
constexpr const char* kNames = "#303030";
constexpr const char* kSmallState = "#f0c060";
constexpr double kSmallStateRadius = 3.5;

const std::array<const char*, 6> kPolitical = {"#e8d28a", "#b8d89a", "#e6b0a0",
                                               "#c8b8e0", "#f0e0b0", "#a8d0c8"};
// Fewer than 10, 25, 50, 100, 250 and more people per square kilometre.
const std::array<const char*, 6> kDensity = {"#fff5d0", "#fde0a0", "#f8b870",
                                             "#e88a50", "#c85a38", "#8c2a20"};
// Five limits separate six steps; the colours and labels of the steps use the same index, so the
// three tables must change together.
const std::array<double, 5> kDensityLimits = {10, 25, 50, 100, 250};
const std::array<const char*, 6> kDensityLabels = {"under 10",  "10 to 25",   "25 to 50",
                                                   "50 to 100", "100 to 250", "250 and more"};

// The meaning of each number depends on its position and on the operation, so callers must keep to
// the order that the operation expects.
DrawCommand command(const char* op, std::vector<std::string> colours,
                    std::vector<double> numbers = {})
{
    DrawCommand d;
    d.op = op;
    d.colours = std::move(colours);
    d.numbers = std::move(numbers);
    return d;
}

DrawCommand text(double x, double y, double size, const std::string& colour,
                 const std::string& label, bool bold = false)
{
    DrawCommand d = command("text", {colour}, {x, y, size});
    d.text = label;
    d.bold = bold;
    return d;
}

// A ring's points in pixels, leaving out points closer than `minStep` to the last kept one.
std::vector<double> ringPixels(const Ring& ring, const MapFrame& frame, double minStep)
{
    std::vector<double> out;
    // Starts far outside any map, so that the first point is kept.
    QPointF last(-1e9, -1e9);
    for (const GeoPoint& g : ring) {
        const QPointF p = frame.pointF(g);
        // The distance is the sum of both offsets: with a minStep of 0.8, a move of 0.3 and 0.4 is
        // skipped. last stays put meanwhile, so small moves add up until a point is kept.
        if (std::abs(p.x() - last.x()) + std::abs(p.y() - last.y()) < minStep)
            continue;
        // Stored to a tenth of a pixel, while the distance test goes on with the unrounded point.
        out.push_back(std::round(p.x() * 10) / 10);
        out.push_back(std::round(p.y() * 10) / 10);
        last = p;
    }
    return out;
}

void addCountryShapes(std::vector<DrawCommand>& out, const NaturalEarth& earth,
                      const MapFrame& frame, const GeoBox& visible, const CountryColours& colours,
                      double minStep, bool borders)
{
    for (std::size_t i = 0; i < earth.countries.size(); ++i) {
        const Country& c = earth.countries[i];
        if (!visible.intersects(c.box))
            continue;
        for (const Ring& ring : c.rings) {
            std::vector<double> pts = ringPixels(ring, frame, minStep);
            // Six numbers are three points, the fewest that enclose an area; smaller rings vanish
            // at this scale.
            if (pts.size() < 6)
                continue;
            out.push_back(command("polygon", {colours[i]}, pts));
            if (borders) {
                // A polyline has its width before the points. This moves the first point to
                // indexes 1 and 2, and repeating it at the end closes the outline. The polygon
                // above has its own copy of the points.
                pts.insert(pts.begin(), 0.6);
                pts.push_back(pts[1]);
                pts.push_back(pts[2]);
                out.push_back(command("polyline", {kBorder}, pts));
            }
        }
    }
}

} // namespace

QPointF MapFrame::pointF(GeoPoint p) const
{
    // Linear in both directions, with latitude measured down from the north edge because y grows
    // downwards. In the locator's frame of 176 by 88 pixels at (2, 2), longitude 0 and latitude 0
    // fall on (90, 46). The area must have a width and a height, as both are divisors.
    return origin_ + QPointF((p.lon - area_.west) / (area_.east - area_.west) * width_,
                             (area_.north - p.lat) / (area_.north - area_.south) * height_);
}

QRect MapFrame::rect(const GeoBox& box) const
{
    const QPointF a = pointF({box.west, box.north});
    const QPointF b = pointF({box.east, box.south});
    // Grows to whole pixels, then is clipped to the map; a box wholly outside gives an empty
    // rectangle.
    return QRectF(a, b).toAlignedRect().intersected(
        QRect(origin_.toPoint(), QSize(width_, height_)));
}

QSize fitSize(const GeoBox& area, int maxWidth, int maxHeight)
{
    const double mid = (area.north + area.south) / 2 * std::numbers::pi / 180;
    // A degree of longitude shrinks with the cosine of the latitude. An area 20 degrees wide and
    // 10 high around 60 north counts as 10 by 10, so within 400 by 300 it becomes 300 by 300. The
    // floor of 0.2 keeps areas near a pole from becoming too narrow.
    const double wide = (area.east - area.west) * std::max(0.2, std::cos(mid));
    const double high = area.north - area.south;
    const double scale = std::min(maxWidth / wide, maxHeight / high);
    return {int(std::lround(wide * scale)), int(std::lround(high * scale))};
}

CountryColours politicalColours(const NaturalEarth& earth)
{
    // Greedy colouring, largest countries first, over neighbours whose boxes touch.
    const std::size_t n = earth.countries.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::vector<double> areas(n);
    for (std::size_t i = 0; i < n; ++i)
        areas[i] = earth.countries[i].areaKm2();
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Equal areas are ordered by index, so the same data gives the same colours on each run.
        return areas[a] != areas[b] ? areas[a] > areas[b] : a < b;
    });
    std::vector<int> chosen(n, -1);
    for (std::size_t i : order) {
        std::array<bool, kPolitical.size()> taken{};
        for (std::size_t j = 0; j < n; ++j) {
            // Countries not yet coloured hold -1 and are passed over. Overlapping boxes do not
            // prove a common border, so a colour may be avoided without need.
            if (chosen[j] >= 0 && earth.countries[i].mainBox.intersects(earth.countries[j].mainBox))
                taken[std::size_t(chosen[j])] = true;
        }
        int colour = 0;
        // Stops at the last colour even if it is taken, so a country with all six colours around
        // it shares that one with a neighbour.
        while (colour + 1 < int(kPolitical.size()) && taken[std::size_t(colour)])
            ++colour;
        chosen[i] = colour;
    }
    CountryColours out;
    for (int c : chosen)
        out.push_back(kPolitical[std::size_t(c)]);
    return out;
}

int densityStep(const Country& country)
{
    const double area = country.areaKm2();
    // A country without area counts as density 0 and falls into the lowest step.
    const double density = area > 0 ? country.population / area : 0;
    int step = 0;
    // A limit belongs to the step above it: 9.9 gives step 0, 10 gives step 1, and 250 or more
    // gives step 5, the last index of kDensity.
    while (step < int(kDensityLimits.size()) && density >= kDensityLimits[std::size_t(step)])
        ++step;
    return step;
}

CountryColours densityColours(const NaturalEarth& earth)
{
    CountryColours out;
    for (const Country& c : earth.countries)
        out.push_back(kDensity[std::size_t(densityStep(c))]);
    return out;
}

CountryColours focusColours(const NaturalEarth& earth, const Country& focus)
{
    CountryColours out = politicalColours(earth);
    for (std::size_t i = 0; i < earth.countries.size(); ++i) {
        // Compared by address, so focus must be an element of earth.countries; with a copy, every
        // country would get the colour of other land.
        if (&earth.countries[i] != &focus)
            out[i] = kOtherLand;
    }
    return out;
}

std::vector<DrawCommand> drawCountries(const NaturalEarth& earth, const MapFrame& frame,
                                       const CountryColours& colours)
{
    std::vector<DrawCommand> out{command("background", {kSea})};
    // Every country whose box reaches the map: no other can cover a pixel of it, and a detail
    // map's scale would keep every point of the world's outlines.
    addCountryShapes(out, earth, frame, frame.area(), colours, 0.8, true);
    return out;
}

DrawCommand graticule(double step)
{
    return command("graticule", {kGrid}, {step});
}

DrawCommand placesCommand(bool named)
{
    DrawCommand d = command("places", {kPlaces});
    // For this operation the bold flag tells whether the places are named.
    d.bold = named;
    return d;
}

void drawCities(std::vector<DrawCommand>& drawing, const MapFrame& frame,
                const std::vector<City>& cities)
{
    for (const City& c : cities) {
        const QPointF at = frame.pointF(c.at);
        // A square of 4 pixels centred on the city; the label below is given the city's point
        // itself.
        drawing.push_back(command("rect", {"#303030", "none"}, {at.x() - 2, at.y() - 2, 4, 4}));
        DrawCommand name = command("label", {"#303030"}, {at.x(), at.y(), 10});
        name.text = c.name;
        drawing.push_back(std::move(name));
    }
}

DrawCommand areaName(const MapFrame& frame, const GeoBox& box, const std::string& name,
                     double pixels, bool bold)
{
    // The rectangle is already clipped to the map, so the name is centred on the visible part of a
    // box that reaches beyond the edge.
    const QPointF middle = QRectF(frame.rect(box)).center();
    const QFontMetricsF metrics(qm::builder::mapFont(pixels, bold));
    return nameAt(
        middle,
        qm::builder::centreCorners(middle, qm::builder::nameSize(qm::fromCp1252(name), metrics)),
        name, pixels, bold);
}

DrawCommand nameAt(QPointF mark, const std::vector<QPointF>& corners, const std::string& name,
                   double pixels, bool bold)
{
    // The mark and the text size come first, then x and y of each corner, so n corners make 3 + 2n
    // numbers.
    DrawCommand d = command("name", {kNames}, {mark.x(), mark.y(), pixels});
    for (const QPointF& c : corners) {
        d.numbers.push_back(c.x());
        d.numbers.push_back(c.y());
    }
    d.text = name;
    d.bold = bold;
    return d;
}

void drawSmallState(std::vector<DrawCommand>& drawing, QPointF at, const std::string& name)
{
    // Given by its upper left corner and size: a state at (100, 50) is drawn from (96.5, 46.5), 7
    // pixels across.
    drawing.push_back(command("ellipse", {kSmallState, kBorder},
                              {at.x() - kSmallStateRadius, at.y() - kSmallStateRadius,
                               2 * kSmallStateRadius, 2 * kSmallStateRadius}));
    // Beside the dot, as a city's name; a "name", so it stands before the map's other names
    // and its box takes clicks for the state.
    const double pixels = 10;
    const QFontMetricsF metrics(qm::builder::mapFont(pixels));
    const QRectF dot(at.x() - kSmallStateRadius, at.y() - kSmallStateRadius, 2 * kSmallStateRadius,
                     2 * kSmallStateRadius);
    drawing.push_back(nameAt(
        at, qm::builder::besideCorners(dot, qm::builder::nameSize(qm::fromCp1252(name), metrics)),
        name, pixels, false));
}

void locator(content::Picture& map, const GeoBox& area, const NaturalEarth& earth)
{
    const int width = 180, height = 94;
    // The frame is twice as wide as high, as the world's 360 by 180 degrees are, so one degree has
    // the same length in both directions.
    const MapFrame world(GeoBox{-180, 90, 180, -90}, width - 4, (width - 4) / 2, {2, 2});
    std::vector<DrawCommand> d{command("background", {"#ffffff"}),
                               command("rect", {kSea, "#000000"}, {1, 1, width - 2., 90})};
    CountryColours grey(earth.countries.size(), "#9a9a8a");
    addCountryShapes(d, earth, world, GeoBox{-180, 90, 180, -90}, grey, 1.5, false);
    const QRect r = world.rect(area);
    // At least 3 pixels each way, since a small area would hardly show: 2 degrees are about one
    // pixel here.
    d.push_back(command("rect", {"none", "#e00000"},
                        {double(r.x()), double(r.y()), double(std::max(3, r.width())),
                         double(std::max(3, r.height())), 2}));
    map.legendDrawing = std::move(d);
    map.legendWidth = width;
    map.legendHeight = height;
}

void densityLegend(content::Picture& map)
{
    const int width = 180, height = 150;
    std::vector<DrawCommand> d{
        command("background", {"#ffffff"}),
        command("rect", {"none", "#000000"}, {0, 0, width - 1., height - 1.}),
        text(8, 18, 12, "#000000", "People per km\xb2", true)};
    for (std::size_t i = 0; i < kDensity.size(); ++i) {
        // Rows are 19 pixels apart: the sixth starts at 28 + 95 = 123 and its swatch ends at 137,
        // within the height of 150. More steps would need a taller legend.
        const double y = 28 + double(i) * 19;
        d.push_back(command("rect", {kDensity[i], kBorder}, {10, y, 22, 14}));
        d.push_back(text(40, y + 12, 11, "#000000", kDensityLabels[i]));
    }
    map.legendDrawing = std::move(d);
    map.legendWidth = width;
    map.legendHeight = height;
}

} // namespace qm::atlasdata
