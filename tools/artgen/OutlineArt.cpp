// The article outline's pictures that no other list shares: the table and time-frame entries'
// tree icons (4034, 330) and the printed table icon (203). The media kinds' icons come from
// the search results' set.

#include "ArtKit.h"
#include "ArtRegistry.h"

#include <QPainter>

namespace qm::art {
namespace {

void paintTile(QPainter& p, const QRect& r, const QColor& tile, Symbol symbol)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), r.width() / 6.0, r.height() / 6.0);
    drawSymbol(
        p,
        QRectF(r).adjusted(r.width() / 6.0, r.height() / 6.0, -r.width() / 6.0, -r.height() / 6.0),
        symbol, Qt::white);
}

const QColor kTableTile(120, 100, 40);
const QColor kTimeFrameTile(150, 60, 110);

const ArtRegistration kOutlineArt({
    {4034, QStringLiteral("outline icon: table"), QSize(16, 16),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintTile(p, r, kTableTile, Symbol::Table);
     }},
    {203, QStringLiteral("printed outline: table"), QSize(32, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintTile(p, r, kTableTile, Symbol::Table);
     }},
    {330, QStringLiteral("outline icon: time-frame item"), QSize(16, 16),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintTile(p, r, kTimeFrameTile, Symbol::Clock);
     }},
});

} // namespace
} // namespace qm::art
