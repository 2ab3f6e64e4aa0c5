// Pictures of the atlas's distance calculator: the left-hand panel with its two place wells
// and the distance band, the faces of the clear and show-on-map buttons, the drop-down mark of
// the list buttons and the caption icon. The flat earth map (445) is drawn with the globe's map in
// AtlasArt.cpp.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

const QColor kBrass(214, 200, 150);

std::vector<ArtPiece> calculatorButtons()
{
    std::vector<ArtPiece> all;
    auto add = [&all](std::vector<ArtPiece> faces) {
        all.insert(all.end(), faces.begin(), faces.end());
    };
    const QSize clearSize(52, 27), mapSize(90, 27);
    add(buttonFaces(
        QStringLiteral("distance clear"), clearSize, QStringLiteral("Clear"), Symbol::None,
        {{433, Face::Normal}, {430, Face::Pressed}, {431, Face::Focused}, {432, Face::Hover}},
        kBrass));
    add(buttonFaces(QStringLiteral("distance clear 2"), clearSize, QStringLiteral("Clear"),
                    Symbol::None, {{434, Face::Normal}}, kBrass));
    add(buttonFaces(
        QStringLiteral("distance show map"), mapSize, QStringLiteral("Show Map"), Symbol::Globe,
        {{439, Face::Normal}, {436, Face::Pressed}, {437, Face::Focused}, {438, Face::Hover}},
        kBrass));
    add(buttonFaces(QStringLiteral("distance show map 2"), mapSize, QStringLiteral("Show Map"),
                    Symbol::Globe, {{435, Face::Normal}}, kBrass));
    return all;
}

const ArtRegistration kCalculatorButtons(calculatorButtons());

// The drop-down mark (13 x 8): the face of the calculator's list buttons, the overlay-list
// marker of the atlas's control pad and the mark at the right of Voze Duvizad's choices.
void paintDropDownMark(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(colors::kFace));
    p.setPen(QColor(colors::kInk));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF centre = QRectF(r).center();
    p.drawPolygon(QPolygonF({QPointF(centre.x() - 3.5, centre.y() - 2),
                             QPointF(centre.x() + 3.5, centre.y() - 2),
                             QPointF(centre.x(), centre.y() + 2.5)}));
}

// The panel: two wells for the places (edit box, caption, buttons) and the distance band.
void paintPanel(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(222, 204, 150), QColor(176, 150, 96));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    const struct {
        int top;
        const char* title;
    } wells[] = {{8, "FIRST PLACE"}, {135, "SECOND PLACE"}};
    for (const auto& well : wells) {
        p.setPen(QPen(QColor(140, 116, 66), 1));
        p.setBrush(QColor(198, 178, 124));
        p.drawRoundedRect(QRectF(3, well.top, r.width() - 7, 120), 6, 6);
        p.setPen(QColor(60, 44, 16));
        p.drawText(QRect(10, well.top + 4, 170, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(well.title));
    }
    p.setPen(QPen(QColor(140, 116, 66), 1));
    p.setBrush(QColor(198, 178, 124));
    p.drawRoundedRect(QRectF(3, 262, r.width() - 7, 46), 6, 6);
    p.setPen(QColor(60, 44, 16));
    p.drawText(QRect(6, 266, 170, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("DISTANCE"));
    p.setBrush(QColor(240, 232, 204));
    p.drawRect(QRect(6, 288, 67, 15));
    p.drawRect(QRect(100, 288, 60, 15));
    font.setBold(false);
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QRect(75, 288, 24, 15), Qt::AlignCenter, QStringLiteral("mi"));
    p.drawText(QRect(162, 288, 30, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("km"));
}

void paintCaptionIcon(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(colors::kBand));
    drawSymbol(p, QRectF(r).adjusted(2, 2, -2, -2), Symbol::Globe, QColor(255, 255, 255));
}

const ArtRegistration kCalculatorPictures({
    {444, QStringLiteral("distance calculator panel"), QSize(197, 313), paintPanel},
    {442, QStringLiteral("distance calculator caption icon"), QSize(22, 22), paintCaptionIcon},
    {440, QStringLiteral("drop-down mark"), QSize(13, 8), paintDropDownMark},
});

} // namespace
} // namespace qm::art
