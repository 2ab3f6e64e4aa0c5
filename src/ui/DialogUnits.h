#pragma once

// Dialog templates in dialog units, placed in pixels: a horizontal unit is a quarter of the
// dialog font's average character width, a vertical one an eighth of its height. The average
// is not rounded: the stand-in fonts are a little wider than the templates' own, and the
// unrounded width keeps the templates' texts inside their controls.

#include <QFont>
#include <QFontMetricsF>
#include <QRect>

namespace qm {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetricsF metrics(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        baseX_ = metrics.horizontalAdvance(alphabet) / alphabet.size();
        baseY_ = metrics.height();
    }

    /// The pixel rectangle of a rectangle in dialog units.
    QRect map(const QRect& units) const
    {
        const auto x = [this](int v) { return qRound(v * baseX_ / 4); };
        const auto y = [this](int v) { return qRound(v * baseY_ / 8); };
        return QRect(QPoint(x(units.left()), y(units.top())),
                     QPoint(x(units.left() + units.width()), y(units.top() + units.height())) -
                         QPoint(1, 1));
    }

private:
    qreal baseX_ = 0; ///< the average character width: four horizontal units
    qreal baseY_ = 0; ///< the character height: eight vertical units
};

} // namespace qm
