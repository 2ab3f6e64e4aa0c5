#include "builder/atlas/LandNames.h"

#include "builder/MapLabels.h"
#include "builder/atlas/AtlasDrawing.h"
#include "platform/Cp1252.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace qm::atlasdata {

namespace {

// Boxes over the land are tried this many pixels apart, at most kMostCorners of them.
constexpr int kCornerStep = 2;
constexpr std::size_t kMostCorners = 400;

// The country's pixels inside `mainland`, as a table of sums: sums[(y * (w + 1)) + x] counts
// the pixels above and left of (x, y).
std::vector<int> pixelSums(const std::vector<int>& land, QSize size, int country,
                           const QRect& mainland)
{
    const int w = size.width(), h = size.height();
    std::vector<int> sums(std::size_t(w + 1) * std::size_t(h + 1), 0);
    for (int y = 0; y < h; ++y) {
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += land[std::size_t(y) * std::size_t(w) + std::size_t(x)] == country &&
                   mainland.contains(x, y);
            sums[std::size_t(y + 1) * std::size_t(w + 1) + std::size_t(x + 1)] =
                sums[std::size_t(y) * std::size_t(w + 1) + std::size_t(x + 1)] + row;
        }
    }
    return sums;
}

} // namespace

std::optional<content::DrawCommand> countryName(const std::vector<int>& land, QSize size,
                                                int country, const QRect& mainland,
                                                const std::string& name, double pixels, bool bold,
                                                const std::vector<QRect>& keepOff)
{
    const int w = size.width(), h = size.height();
    const std::vector<int> sums = pixelSums(land, size, country, mainland);
    const auto count = [&](int left, int top, int right, int bottom) { // right, bottom exclusive
        const auto at = [&](int x, int y) {
            return sums[std::size_t(y) * std::size_t(w + 1) + std::size_t(x)];
        };
        return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
    };
    if (count(0, 0, w, h) == 0)
        return std::nullopt;
    // The middle of the land, and the box round it.
    double sumX = 0, sumY = 0;
    int n = 0;
    QRect extent;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (land[std::size_t(y) * std::size_t(w) + std::size_t(x)] == country &&
                mainland.contains(x, y)) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++n;
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    const QPointF middle(sumX / n, sumY / n);
    const QSizeF box = qm::builder::nameSize(qm::fromCp1252(name),
                                             QFontMetricsF(qm::builder::mapFont(pixels, bold)));
    const int bw = int(std::ceil(box.width())), bh = int(std::ceil(box.height()));
    std::vector<QPointF> corners;
    for (int y = extent.top(); y + bh <= extent.bottom() + 1; y += kCornerStep) {
        for (int x = extent.left(); x + bw <= extent.right() + 1; x += kCornerStep) {
            if (count(x, y, x + bw, y + bh) == bw * bh)
                corners.emplace_back(x, y);
        }
    }
    const auto apart = [&](QPointF c) {
        return std::hypot(c.x() + box.width() / 2 - middle.x(),
                          c.y() + box.height() / 2 - middle.y());
    };
    std::stable_sort(corners.begin(), corners.end(),
                     [&](QPointF a, QPointF b) { return apart(a) < apart(b); });
    if (corners.size() > kMostCorners)
        corners.resize(kMostCorners);
    if (corners.empty()) {
        corners = qm::builder::besideCorners(QRectF(extent), box);
        std::erase_if(corners, [&](QPointF c) {
            const QRectF at(c, box);
            return std::any_of(keepOff.begin(), keepOff.end(), [&](const QRect& other) {
                return !other.intersects(extent) && QRectF(other).intersects(at);
            });
        });
    }
    return nameAt(middle, corners, name, pixels, bold);
}

} // namespace qm::atlasdata
