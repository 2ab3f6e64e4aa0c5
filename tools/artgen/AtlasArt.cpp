// Pictures of the atlas: the five roll-over buttons of the main window, the overlay control
// pad's background and close button, the sticky-note icon, and the globe's earth map
// (bitmap 240: 800 x 400, equirectangular, 256 colours), drawn from Natural Earth's countries
// when the set-up has unpacked them, else an ocean with its grid.

#include "artgen/ArtKit.h"
#include "builder/atlas/NaturalEarth.h"

#include <QPainter>
#include <QPainterPath>

namespace qm::art {
namespace {

const QSize kButtonSize(104, 26);

std::vector<ArtPiece> atlasButton(const QString& label, Symbol symbol, int normal, int pressed,
                                  int focused, int hover, int disabled)
{
    return buttonFaces(QStringLiteral("atlas ") + label, kButtonSize, label, symbol,
                       {{normal, Face::Normal},
                        {pressed, Face::Pressed},
                        {focused, Face::Focused},
                        {hover, Face::Hover},
                        {disabled, Face::Disabled}},
                       QColor(214, 200, 150));
}

std::vector<ArtPiece> atlasButtons()
{
    std::vector<ArtPiece> all;
    for (auto&& faces : {
             atlasButton(QStringLiteral("Map Search"), Symbol::Find, 7311, 7308, 7309, 7310, 7312),
             atlasButton(QStringLiteral("Map Article"), Symbol::Book, 7291, 7288, 7289, 7290, 7292),
             atlasButton(QStringLiteral("Control Pad"), Symbol::Outline, 7326, 7323, 7324, 7325,
                         7327),
             atlasButton(QStringLiteral("Distance"), Symbol::Globe, 7276, 7273, 7274, 7275, 7277),
             atlasButton(QStringLiteral("Zoom Out"), Symbol::ArrowUp, 8196, 8193, 8194, 8195, 8197),
         })
        all.insert(all.end(), faces.begin(), faces.end());
    return all;
}

const ArtRegistration kAtlasButtons(atlasButtons());

// The pad: a rounded brass panel (the window's region rounds its corners) with its heading.
void paintPad(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(222, 204, 150), QColor(176, 150, 96));
    p.setPen(QPen(QColor(120, 96, 50), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 18, 18);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(60, 44, 16));
    p.drawText(QRect(16, 6, 150, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("OVERLAYS"));
    // A well under the locator or legend.
    p.setPen(QPen(QColor(140, 116, 66), 1));
    p.setBrush(QColor(198, 178, 124));
    p.drawRoundedRect(QRectF(8, 72, r.width() - 16, r.height() - 82), 6, 6);
}

void paintClose(QPainter& p, const QRect& r, bool pressed)
{
    p.fillRect(r, QColor(214, 200, 150));
    bevel(p, r, pressed);
    drawSymbol(p, QRectF(r).adjusted(6, 3, -6, -3), Symbol::Close, QColor(colors::kInk));
}

void paintStickyIcon(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 110, 20), 1));
    p.setBrush(QColor(255, 240, 110));
    p.drawRect(QRectF(r).adjusted(3.5, 0.5, -3.5, -0.5));
    p.setPen(QPen(QColor(150, 130, 40), 1));
    for (int y = 5; y < r.height() - 2; y += 4)
        p.drawLine(QPointF(7, y), QPointF(r.width() - 7, y));
}

// The earth map: sea, land of Natural Earth's countries and the ice of the poles, in a few
// flat colours so the 256-colour table keeps them exactly.
void paintEarth(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, QColor(40, 90, 170));
    const auto toPixel = [&r](atlasdata::GeoPoint g) {
        return QPointF((g.lon + 180) / 360 * r.width(), (90 - g.lat) / 180 * r.height());
    };
    std::optional<atlasdata::NaturalEarth> earth;
    try {
        earth = atlasdata::NaturalEarth::read(
            QString::fromLatin1(atlasdata::kDefaultNaturalEarthFolder));
    } catch (const atlasdata::ShapeError&) {
        earth.reset();
    }
    if (earth) {
        p.setPen(Qt::NoPen);
        for (const atlasdata::Country& c : earth->countries) {
            const bool ice = c.continent == "Antarctica" || c.name == "Greenland";
            p.setBrush(ice ? QColor(235, 240, 245) : QColor(96, 150, 72));
            for (const atlasdata::Ring& ring : c.rings) {
                QPolygonF poly;
                for (const atlasdata::GeoPoint& g : ring)
                    poly << toPixel(g);
                p.drawPolygon(poly);
            }
        }
    }
    p.setPen(QPen(QColor(70, 120, 190), 1));
    for (int lon = -150; lon < 180; lon += 30)
        p.drawLine(toPixel({double(lon), 90}), toPixel({double(lon), -90}));
    for (int lat = -60; lat <= 60; lat += 30)
        p.drawLine(toPixel({-180, double(lat)}), toPixel({180, double(lat)}));
}

QImage toIndexed(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

const ArtRegistration kAtlasPictures({
    {240, QStringLiteral("globe earth map"), QSize(800, 400), paintEarth, ArtKind::Bitmap,
     toIndexed},
    {445, QStringLiteral("distance calculator flat map"), QSize(150, 75), paintEarth,
     ArtKind::Bitmap, toIndexed},
    {315, QStringLiteral("atlas overlay control pad"), QSize(202, 294), paintPad},
    {429, QStringLiteral("atlas pad close button"), QSize(22, 16),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintClose(p, r, false); }},
    {428, QStringLiteral("atlas pad close button pressed"), QSize(22, 16),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintClose(p, r, true); }},
    {290, QStringLiteral("atlas sticky-note icon"), QSize(26, 17), paintStickyIcon},
});

} // namespace
} // namespace qm::art
