// Pictures of the kit's lists and combo boxes: the open form of a heading in the tree list and
// the arrow of the custom combo boxes. (The online markers 617 and 618 are the article
// reader's.)

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

void paintOpenHeading(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tile = QColor(colors::kBand).lighter(135);
    p.setPen(tile.darker(160));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), r.width() / 6.0, r.height() / 6.0);
    drawSymbol(p, QRectF(r).adjusted(3, 3, -3, -3), Symbol::Outline, Qt::white);
}

void paintComboArrow(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(colors::kFace));
    bevel(p, r, false);
    drawSymbol(p, QRectF(r).adjusted(4, 6, -4, -6), Symbol::ArrowDown, QColor(colors::kInk));
}

const ArtRegistration kListArt({
    {322, QStringLiteral("tree list: open heading"), QSize(16, 16), paintOpenHeading},
    {452, QStringLiteral("combo box arrow"), QSize(17, 20), paintComboArrow},
});

} // namespace
} // namespace qm::art
