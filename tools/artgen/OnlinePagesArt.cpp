// Pictures of What's Online's search pages: the backgrounds and title pictures of the Web
// Sites, Back in Time and Special Reports pages, and the Web Sites page's GO button faces.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

/// A band down the left edge on the page colour, with the page's symbol.
ArtPiece pageBackground(int id, const QString& name, Symbol symbol, QColor page)
{
    return {id, name, QSize(140, 480),
            [symbol, page](QPainter& p, const QRect& r, const ArtContext&) {
                p.fillRect(r, page);
                panel(p, QRect(r.left(), r.top(), 140, r.height()),
                      QColor(colors::kBand).lighter(140), QColor(colors::kBand));
                drawSymbol(p, QRectF(30, 30, 80, 80), symbol, QColor(255, 255, 254));
            }};
}

ArtPiece pageTitle(int id, const QString& name, const QString& text)
{
    return {id, name, QSize(260, 38), [text](QPainter& p, const QRect& r, const ArtContext&) {
                p.fillRect(r, QColor(99, 99, 165));
                fitText(p, r.adjusted(6, 2, -6, -2), text, QColor(255, 255, 254), true, 30);
            }};
}

const ArtRegistration kSearchPages({
    pageBackground(248, QStringLiteral("Web Sites page background"), Symbol::Globe,
                   QColor(0, 153, 102)),
    pageTitle(577, QStringLiteral("Web Sites page title"), QStringLiteral("Web Sites")),
    pageBackground(230, QStringLiteral("Back in Time page background"), Symbol::Clock,
                   QColor(0, 153, 102)),
    pageTitle(616, QStringLiteral("Back in Time page title"), QStringLiteral("Back in Time")),
    pageBackground(361, QStringLiteral("Special Reports page background"), Symbol::Book,
                   QColor(0, 153, 102)),
    pageTitle(321, QStringLiteral("Special Reports page title"), QStringLiteral("Special Reports")),
});

const ArtRegistration kGo(
    buttonFaces(QStringLiteral("Web Sites GO"), QSize(26, 20), QStringLiteral("GO"), Symbol::None,
                {{574, Face::Normal}, {572, Face::Pressed}, {573, Face::Focused}}));

} // namespace
} // namespace qm::art
