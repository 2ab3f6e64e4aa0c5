#include "builder/atlas/LandNames.h"

#include "builder/MapLabels.h"
#include "builder/atlas/AtlasDrawing.h"
#include "platform/Cp1252.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace qm::atlasdata {

namespace {

// Boxes over the land are tried this many pixels apart; a name keeps at most kMostCorners of
// them, each kSpreadCorners pixels from those before it either way, so its few cover the land.
constexpr int kCornerStep = 2;
constexpr std::size_t kMostCorners = 40;
constexpr int kSpreadCorners = 4;
// A name too long for its land may overhang it, its middle on the land, as long as this share of
// it lies on the land; a land that cannot hold that much is named beside it.
constexpr double kLeastShareOnLand = 0.35;

// Counts of the pixels a test accepts, over any rectangle of the picture.
class PixelCounts {
public:
    PixelCounts(QSize size, const std::function<bool(int x, int y)>& counted)
        : w_(size.width())
        , h_(size.height())
        , sums_(std::size_t(w_ + 1) * std::size_t(h_ + 1), 0)
    {
        for (int y = 0; y < h_; ++y) {
            int row = 0;
            for (int x = 0; x < w_; ++x) {
                row += counted(x, y);
                sums_[index(x + 1, y + 1)] = sums_[index(x + 1, y)] + row;
            }
        }
    }
    /// The pixels counted in the box of `size` at `corner` (its part inside the picture).
    int in(QPoint corner, QSize size) const
    {
        const int left = std::clamp(corner.x(), 0, w_), top = std::clamp(corner.y(), 0, h_);
        const int right = std::clamp(corner.x() + size.width(), 0, w_);
        const int bottom = std::clamp(corner.y() + size.height(), 0, h_);
        return sums_[index(right, bottom)] - sums_[index(left, bottom)] -
               sums_[index(right, top)] + sums_[index(left, top)];
    }

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(w_ + 1) + std::size_t(x); }
    int w_, h_;
    std::vector<int> sums_;
};

// The corners where the name's box lies over the land: wholly, nearest the middle first; else,
// where none does, with its middle on the land and as much of it on the land as can be.
std::vector<QPointF> cornersOverLand(const PixelCounts& own, const QRect& extent, QSize box,
                                     QPointF middle, const std::function<bool(int, int)>& isOwn)
{
    struct Corner {
        QPoint at;
        int onLand;
        double apart;
    };
    std::vector<Corner> whole, partly;
    const int area = box.width() * box.height();
    for (int y = extent.top() - box.height(); y <= extent.bottom(); y += kCornerStep) {
        for (int x = extent.left() - box.width(); x <= extent.right(); x += kCornerStep) {
            const int onLand = own.in({x, y}, box);
            const double apart = std::hypot(x + box.width() / 2.0 - middle.x(),
                                            y + box.height() / 2.0 - middle.y());
            if (onLand == area)
                whole.push_back({{x, y}, onLand, apart});
            else if (onLand >= kLeastShareOnLand * area &&
                     isOwn(x + box.width() / 2, y + box.height() / 2))
                partly.push_back({{x, y}, onLand, apart});
        }
    }
    std::vector<Corner>& chosen = whole.empty() ? partly : whole;
    std::stable_sort(chosen.begin(), chosen.end(), [](const Corner& a, const Corner& b) {
        return a.onLand != b.onLand ? a.onLand > b.onLand : a.apart < b.apart;
    });
    std::vector<QPointF> corners;
    for (std::size_t i = 0; i < chosen.size() && corners.size() < kMostCorners; ++i) {
        const QPoint at = chosen[i].at;
        if (std::none_of(corners.begin(), corners.end(), [&](QPointF c) {
                return std::abs(c.x() - at.x()) < kSpreadCorners &&
                       std::abs(c.y() - at.y()) < kSpreadCorners;
            }))
            corners.emplace_back(at);
    }
    return corners;
}

} // namespace

std::optional<content::DrawCommand> countryName(const std::vector<int>& land, QSize size,
                                                int country, const QRect& mainland,
                                                const std::string& name, double pixels, bool bold,
                                                const std::vector<QRect>& keepOff)
{
    const int w = size.width();
    const auto isOwn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < size.height() &&
               land[std::size_t(y) * std::size_t(w) + std::size_t(x)] == country &&
               mainland.contains(x, y);
    };
    const PixelCounts own(size, isOwn);
    if (own.in({0, 0}, size) == 0)
        return std::nullopt;
    // The middle of the land, and the box round it.
    double sumX = 0, sumY = 0;
    int n = 0;
    QRect extent;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (isOwn(x, y)) {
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
    const QSize whole(int(std::ceil(box.width())), int(std::ceil(box.height())));
    std::vector<QPointF> corners = cornersOverLand(own, extent, whole, middle, isOwn);
    if (corners.empty()) {
        // Beside the land, clear of the small countries' land, over the sea before others' land.
        corners = qm::builder::besideCorners(QRectF(extent), box);
        std::erase_if(corners, [&](QPointF c) {
            const QRectF at(c, box);
            return std::any_of(keepOff.begin(), keepOff.end(), [&](const QRect& other) {
                return !other.intersects(extent) && QRectF(other).intersects(at);
            });
        });
        const PixelCounts others(size, [&](int x, int y) {
            const int owner = land[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            return owner >= 0 && owner != country;
        });
        std::stable_sort(corners.begin(), corners.end(), [&](QPointF a, QPointF b) {
            return others.in(a.toPoint(), whole) < others.in(b.toPoint(), whole);
        });
    }
    return nameAt(middle, corners, name, pixels, bold);
}

} // namespace qm::atlasdata
