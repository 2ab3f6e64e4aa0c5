#pragma once

// Places the names of a map's marks so that no name covers another name or a mark: each name
// tries the spots round its mark in turn and is left out where none is free, or where the same
// name already stands by a mark close by (several articles naming one town).

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qm::builder {

class MapLabels {
public:
    /// Names stay inside `bounds`, the picture.
    explicit MapLabels(const QRectF& bounds)
        : bounds_(bounds)
    {
    }

    /// Keeps the mark at `at` (a square `2 * radius` wide) clear of names.
    void reserveMark(QPointF at, double radius);
    /// The left end of the baseline for `name` beside the mark at `at`, now taken; nothing when
    /// every spot round the mark is covered or outside the picture, or the same name is already
    /// shown for a mark near this one.
    std::optional<QPointF> place(QPointF at, const QString& name, const QFontMetricsF& metrics);

private:
    bool free(const QRectF& box) const;

    QRectF bounds_;
    std::vector<QRectF> taken_;
    std::vector<std::pair<QString, QPointF>> shown_;
};

} // namespace qm::builder
