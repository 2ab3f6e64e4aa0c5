#include "builder/MapLabels.h"

#include <QLineF>

#include <algorithm>
#include <array>

namespace qm::builder {
namespace {

// Room between a mark's centre and its name.
constexpr double kGap = 4;
// Marks closer than this with one name show it once.
constexpr double kSameNameReach = 30;

} // namespace

void MapLabels::reserveMark(QPointF at, double radius)
{
    taken_.emplace_back(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
}

bool MapLabels::free(const QRectF& box) const
{
    if (!bounds_.contains(box))
        return false;
    return std::none_of(taken_.begin(), taken_.end(),
                        [&box](const QRectF& t) { return t.intersects(box); });
}

std::optional<QPointF> MapLabels::place(QPointF at, const QString& name,
                                        const QFontMetricsF& metrics)
{
    const bool shownNearby = std::any_of(shown_.begin(), shown_.end(), [&](const auto& shown) {
        return shown.first == name && QLineF(shown.second, at).length() < kSameNameReach;
    });
    if (shownNearby)
        return std::nullopt;
    const double width = metrics.horizontalAdvance(name);
    const double height = metrics.ascent() + metrics.descent();
    const double right = at.x() + kGap, left = at.x() - kGap - width;
    const double above = at.y() - height + 1, below = at.y() - 1, middle = at.y() - height / 2;
    // Right of the mark first, above then below, then left of it, then level with it.
    const std::array<QPointF, 6> corners = {QPointF(right, above),  QPointF(right, below),
                                            QPointF(left, above),   QPointF(left, below),
                                            QPointF(right, middle), QPointF(left, middle)};
    for (const QPointF& corner : corners) {
        const QRectF box(corner, QSizeF(width, height));
        if (free(box)) {
            taken_.push_back(box);
            shown_.emplace_back(name, at);
            return QPointF(corner.x(), corner.y() + metrics.ascent());
        }
    }
    return std::nullopt;
}

} // namespace qm::builder
