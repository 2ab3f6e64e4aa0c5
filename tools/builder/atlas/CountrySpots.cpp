#include "builder/atlas/CountrySpots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>

namespace qm::atlasdata {

namespace {

// Fills the pixels of row `y` whose centres lie inside `country` (even-odd over every ring,
// as Country::contains) and that no country has taken yet.
void fillRow(std::vector<int>& pixels, int y, double lat, const Country& country, int index,
             const GeoBox& area, int width, std::vector<double>& crossings)
{
    crossings.clear();
    const double pixelsPerDegree = width / (area.east - area.west);
    for (const Ring& ring : country.rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const GeoPoint& a = ring[i];
            const GeoPoint& b = ring[j];
            if ((a.lat > lat) == (b.lat > lat))
                continue;
            const double lon = (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon;
            crossings.push_back((lon - area.west) * pixelsPerDegree);
        }
    }
    std::sort(crossings.begin(), crossings.end());
    // A centre x + 0.5 is inside between an even crossing and the next.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int first = std::max(0, int(std::ceil(crossings[k] - 0.5)));
        const int last = std::min(width - 1, int(std::ceil(crossings[k + 1] - 0.5)) - 1);
        for (int x = first; x <= last; ++x) {
            int& pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (pixel < 0)
                pixel = index;
        }
    }
}

// Each step gives a pixel without a country the country of a neighbour (of eight) that has
// one, so the sea along a coast goes to the nearest country.
void reachIntoTheSea(std::vector<int>& pixels, int width, int height)
{
    for (int step = 0; step < kCoastReach; ++step) {
        std::vector<int> next = pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int& pixel = next[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                for (int dy = -1; pixel < 0 && dy <= 1; ++dy) {
                    for (int dx = -1; pixel < 0 && dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                            pixel = pixels[std::size_t(ny) * std::size_t(width) + std::size_t(nx)];
                    }
                }
            }
        }
        pixels.swap(next);
    }
}

// Pixel rectangles (inclusive) covering the pixels of each country that `wanted` accepts:
// runs of a row, each joined to the run of the row above when it spans the same columns.
struct PixelRect {
    int country = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<PixelRect> rectangles(const std::vector<int>& pixels, QSize size,
                                  const std::vector<bool>& wanted)
{
    std::vector<PixelRect> rects;
    using Run = std::tuple<int, int, int>; // first column, last column, country
    std::map<Run, std::size_t> open, stillOpen;
    const int width = size.width();
    for (int y = 0; y < size.height(); ++y) {
        stillOpen.clear();
        const int* row = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width;) {
            const int country = row[x];
            int end = x;
            while (end + 1 < width && row[end + 1] == country)
                ++end;
            if (country >= 0 && wanted[std::size_t(country)]) {
                const Run run{x, end, country};
                if (const auto above = open.find(run); above != open.end()) {
                    rects[above->second].bottom = y;
                    stillOpen.emplace(run, above->second);
                } else {
                    stillOpen.emplace(run, rects.size());
                    rects.push_back({country, x, y, end, y});
                }
            }
            x = end + 1;
        }
        open.swap(stillOpen);
    }
    return rects;
}

struct Extent {
    long count = 0, sumX = 0, sumY = 0;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool small() const
    {
        return right - left + 1 < kLeastCountryTarget || bottom - top + 1 < kLeastCountryTarget;
    }
};

// The pixels each country of `pixels` spans, of those `wanted` accepts (all when empty).
std::map<int, Extent> extentsOf(const std::vector<int>& pixels, QSize size,
                                const std::vector<bool>& wanted)
{
    std::map<int, Extent> extents;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int country = pixels[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)];
            if (country < 0 || (!wanted.empty() && !wanted[std::size_t(country)]))
                continue;
            Extent& e = extents[country];
            ++e.count;
            e.sumX += x;
            e.sumY += y;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return extents;
}

// Each country with a target whose pixels span fewer than kLeastCountryTarget either way takes
// a square that wide round the middle of its pixels; the smallest is laid last, on top.
void giveSmallCountriesRoom(std::vector<int>& pixels, QSize size, const std::vector<bool>& wanted)
{
    std::map<int, Extent> extents = extentsOf(pixels, size, wanted);
    std::vector<std::pair<long, int>> small; // pixels, country
    for (const auto& [country, e] : extents) {
        if (e.small())
            small.emplace_back(e.count, country);
    }
    std::sort(small.rbegin(), small.rend());
    // A square leaves another small country's own land to it (Qatar's beside Bahrain's).
    const std::vector<int> land = pixels;
    const auto smallLand = [&](int country) {
        const auto e = extents.find(country);
        return e != extents.end() && e->second.small();
    };
    const int half = kLeastCountryTarget / 2;
    for (const auto& [count, country] : small) {
        const Extent& e = extents[country];
        const int cx = int(e.sumX / e.count), cy = int(e.sumY / e.count);
        for (int y = std::max(0, cy - half); y <= std::min(size.height() - 1, cy + half); ++y) {
            for (int x = std::max(0, cx - half); x <= std::min(size.width() - 1, cx + half); ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(size.width()) + std::size_t(x);
                if (land[at] == country || land[at] < 0 || !smallLand(land[at]))
                    pixels[at] = country;
            }
        }
    }
}

content::HotSpot spotOver(int left, int top, int right, int bottom)
{
    content::HotSpot h;
    h.kind = content::HotSpot::Kind::Link;
    // A spot holds the pixels strictly inside it; it stays inside the picture.
    h.left = std::max(0, left - 1);
    h.top = std::max(0, top - 1);
    h.right = right + 1;
    h.bottom = bottom + 1;
    return h;
}

} // namespace

std::vector<int> countryPixels(const NaturalEarth& earth, const GeoBox& area, QSize size)
{
    const int width = size.width(), height = size.height();
    std::vector<int> pixels(std::size_t(width) * std::size_t(height), -1);
    std::vector<double> crossings;
    for (int y = 0; y < height; ++y) {
        const double lat = area.north - (y + 0.5) / height * (area.north - area.south);
        for (std::size_t i = 0; i < earth.countries.size(); ++i) {
            const GeoBox& box = earth.countries[i].box;
            if (lat <= box.north && lat >= box.south && box.east >= area.west &&
                box.west <= area.east)
                fillRow(pixels, y, lat, earth.countries[i], int(i), area, width, crossings);
        }
    }
    reachIntoTheSea(pixels, width, height);
    return pixels;
}

std::vector<content::HotSpot> countryShapeSpots(const NaturalEarth& earth, std::vector<int> pixels,
                                                QSize size, const CountryTarget& targetOf)
{
    std::vector<std::string> targets(earth.countries.size());
    std::vector<bool> asked(earth.countries.size(), false);
    std::vector<bool> wanted(earth.countries.size(), false);
    for (const int country : pixels) {
        if (country < 0 || asked[std::size_t(country)])
            continue;
        asked[std::size_t(country)] = true;
        targets[std::size_t(country)] = targetOf(earth.countries[std::size_t(country)]);
        wanted[std::size_t(country)] = !targets[std::size_t(country)].empty();
    }
    giveSmallCountriesRoom(pixels, size, wanted);
    std::vector<content::HotSpot> spots;
    for (const PixelRect& r : rectangles(pixels, size, wanted)) {
        content::HotSpot h = spotOver(r.left, r.top, r.right, r.bottom);
        h.target = targets[std::size_t(r.country)];
        h.listed = false;
        spots.push_back(std::move(h));
    }
    return spots;
}

std::vector<QRect> smallCountryBoxes(const std::vector<int>& pixels, QSize size)
{
    std::vector<QRect> boxes;
    for (const auto& [country, e] : extentsOf(pixels, size, {})) {
        if (e.small())
            boxes.push_back(QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom)));
    }
    return boxes;
}

std::vector<content::HotSpot> smallStateSpots(QPoint at, const std::string& name,
                                              const std::string& target,
                                              const std::vector<QRect>& keepOff)
{
    const int half = kLeastCountryTarget / 2;
    // Pixels, inclusive; a box the state's dot lies in is not cut.
    int left = at.x() - half, top = at.y() - half, right = at.x() + half, bottom = at.y() + half;
    for (const QRect& land : keepOff) {
        if (!land.intersects(QRect(QPoint(left, top), QPoint(right, bottom))))
            continue;
        // Cut along the axis on which the state lies clear of the land, keeping its dot; a dot
        // inside the land's box (its coast reaches the state) keeps the side of the edge it is
        // nearest.
        const int clearLeft = land.left() - at.x(), clearRight = at.x() - land.right();
        const int clearAbove = land.top() - at.y(), clearBelow = at.y() - land.bottom();
        const int clearest = std::max({clearLeft, clearRight, clearAbove, clearBelow});
        if (clearest == clearLeft)
            right = std::max(at.x() + 1, std::min(right, land.left() - 1));
        else if (clearest == clearRight)
            left = std::min(at.x() - 1, std::max(left, land.right() + 1));
        else if (clearest == clearAbove)
            bottom = std::max(at.y() + 1, std::min(bottom, land.top() - 1));
        else
            top = std::min(at.y() - 1, std::max(top, land.bottom() + 1));
    }
    content::HotSpot link = spotOver(left, top, right, bottom);
    link.target = target;
    link.place = name;
    link.listed = false;
    content::HotSpot mark = spotOver(at.x() - half, at.y() - half, at.x() + half, at.y() + half);
    mark.kind = content::HotSpot::Kind::Mark;
    mark.place = name;
    mark.listed = true;
    return {std::move(link), std::move(mark)};
}

} // namespace qm::atlasdata
