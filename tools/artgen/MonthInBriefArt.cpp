// Pictures of the Month in Brief page of What's Online: its background and its title.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

void paintMonthBackground(QPainter& p, const QRect& r, const ArtContext&)
{
    // A band down the left edge on the page colour (entry 30 of the application palette).
    p.fillRect(r, QColor(0, 153, 102));
    panel(p, QRect(r.left(), r.top(), 130, r.height()), QColor(colors::kBand).lighter(140),
          QColor(colors::kBand));
    drawSymbol(p, QRectF(25, 30, 80, 80), Symbol::Clock, QColor(255, 255, 254));
}

void paintMonthTitle(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(99, 99, 165));
    fitText(p, r.adjusted(6, 2, -6, -2), QStringLiteral("The Month In Brief"),
            QColor(255, 255, 254), true, 30);
}

const ArtRegistration kMonthInBriefPage({
    {249, QStringLiteral("Month in Brief page background"), QSize(130, 480), paintMonthBackground},
    {576, QStringLiteral("Month in Brief page title"), QSize(300, 38), paintMonthTitle},
});

} // namespace
} // namespace qm::art
