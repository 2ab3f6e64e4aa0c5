/*
 * Paints pictures and maps from lists of drawing commands and encodes them as GIFs. render() is
 * the whole path: it collects one palette, draws the picture with and without words, scales the
 * stills and adds a legend for maps. draw() runs the commands in list order, so later ones cover
 * earlier ones. Before the first command it has the places found and all names laid out, and a
 * command then writes the names that belong to it.
 */
#include "builder/PictureDrawer.h"

#include "builder/ClipMaker.h"
#include "builder/GifWriter.h"
#include "builder/MapLabels.h"
#include "platform/Cp1252.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace qm::builder {
namespace {

using content::DrawCommand;
using content::Picture;

QColor colour(const std::string& text)
{
    return text == "none" ? QColor(Qt::transparent) : QColor(QString::fromStdString(text));
}

// The outline of a command, or none when that colour is missing or "none". `width` applies when
// the command has no number at widthIndex.
QPen pen(const DrawCommand& d, std::size_t colourIndex, std::size_t widthIndex, double width)
{
    if (d.colours.size() <= colourIndex || d.colours[colourIndex] == "none")
        return Qt::NoPen;
    return QPen(colour(d.colours[colourIndex]),
                d.numbers.size() > widthIndex ? d.numbers[widthIndex] : width);
}

QBrush brush(const DrawCommand& d)
{
    if (d.colours.empty() || d.colours[0] == "none")
        return Qt::NoBrush;
    return colour(d.colours[0]);
}

// Pairs up the numbers from `from` on, which lets the caller skip a leading width. A last number
// without a partner is left out.
QPolygonF points(const DrawCommand& d, std::size_t from)
{
    QPolygonF poly;
    for (std::size_t i = from; i + 1 < d.numbers.size(); i += 2)
        poly << QPointF(d.numbers[i], d.numbers[i + 1]);
    return poly;
}

// West, north, east, south of a map.
std::array<double, 4> mapArea(const Picture& map)
{
    return map.area.value_or(std::array<double, 4>{-180, 90, 180, -90});
}

// Where longitude `lon` and latitude `lat` lie on the map.
QPointF mapPoint(const Picture& map, double lon, double lat)
{
    // Degrees map evenly to pixels, and latitude is taken from the north edge because y grows
    // downwards. On a 360 x 180 map of the whole world, longitude 0 and latitude 45 give (180,
    // 45).
    const auto [west, north, east, south] = mapArea(map);
    return QPointF((lon - west) / (east - west) * map.width,
                   (north - lat) / (north - south) * map.height);
}

// The names of the map's command `command` that found room.
std::vector<const MapName*> namesOfCommand(const std::vector<MapName>& names, std::size_t command)
{
    std::vector<const MapName*> out;
    for (const MapName& n : names) {
        if (n.command == command && n.box)
            out.push_back(&n);
    }
    return out;
}

} // namespace

QImage PictureDrawer::draw(const Picture& picture, bool withWords) const
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const std::array<double, 4> area = mapArea(picture);
    const double west = area[0], north = area[1], east = area[2], south = area[3];
    auto project = [&](double lon, double lat) { return mapPoint(picture, lon, lat); };

    const std::vector<MapPlace> places = mapPlaces(book_, picture);
    const auto first = namesFirst_.find(picture.code);
    const std::vector<MapName> names = layOutMapNames(
        picture, places, first == namesFirst_.end() ? std::vector<std::string>() : first->second);
    auto drawNames = [&](std::size_t command, const QColor& ink) {
        if (!withWords)
            return;
        p.setPen(ink);
        for (const MapName* name : namesOfCommand(names, command)) {
            p.setFont(mapFont(name->pixels, name->bold));
            p.drawText(name->baseline, fromCp1252(name->name));
        }
    };

    // Several branches take colours and numbers by index without a test, so a command must hold
    // what readDrawCommand() demands for its op. An op not listed here draws nothing.
    for (std::size_t i = 0; i < picture.drawing.size(); ++i) {
        const DrawCommand& d = picture.drawing[i];
        const auto& n = d.numbers;
        if (d.op == "background") {
            p.fillRect(image.rect(), colour(d.colours[0]));
        } else if (d.op == "rect" || d.op == "ellipse") {
            // The first colour fills, the second outlines, and the fifth number is the outline's
            // width: 10 10 50 20 #ff0000 #000000 3 gives a red shape with a black outline 3 wide.
            p.setPen(pen(d, 1, 4, 1));
            p.setBrush(brush(d));
            const QRectF r(n[0], n[1], n[2], n[3]);
            if (d.op == "rect")
                p.drawRect(r);
            else
                p.drawEllipse(r);
        } else if (d.op == "line") {
            p.setPen(pen(d, 0, 4, 1));
            p.drawLine(QPointF(n[0], n[1]), QPointF(n[2], n[3]));
        } else if (d.op == "polygon") {
            p.setPen(Qt::NoPen);
            p.setBrush(brush(d));
            p.drawPolygon(points(d, 0));
        } else if (d.op == "polyline") {
            QPen line(colour(d.colours[0]), n[0]);
            line.setCapStyle(Qt::RoundCap);
            line.setJoinStyle(Qt::RoundJoin);
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(points(d, 1));
        } else if (d.op == "text") {
            if (!withWords)
                continue;
            p.setFont(mapFont(n[2], d.bold));
            p.setPen(colour(d.colours[0]));
            p.drawText(QPointF(n[0], n[1]), fromCp1252(d.text));
        } else if (d.op == "graticule") {
            p.setPen(QPen(colour(d.colours[0]), 1, Qt::DotLine));
            // A step of 0 would give NaN and draw no lines, and a negative one would never reach
            // the far edge.
            const double step = n[0] > 0 ? n[0] : 30;
            // Lines lie on multiples of the step, not at distances from the edge: with west -25
            // and step 10 the first is ceil(-2.5) * 10 = -20.
            for (double lon = std::ceil(west / step) * step; lon <= east; lon += step)
                p.drawLine(project(lon, north), project(lon, south));
            for (double lat = std::ceil(south / step) * step; lat <= north; lat += step)
                p.drawLine(project(west, lat), project(east, lat));
        } else if (d.op == "label" || d.op == "name") {
            drawNames(i, colour(d.colours[0]));
        } else if (d.op == "places") {
            p.setPen(Qt::NoPen);
            p.setBrush(colour(d.colours[0]));
            for (const MapPlace& place : places)
                p.drawEllipse(place.at, kMarkRadius, kMarkRadius);
            // Written after all the marks, so that no mark of this command covers a name.
            drawNames(i, QColor(Qt::black));
        }
    }
    return image;
}

QImage PictureDrawer::fit(const QImage& image, int width, int height)
{
    // One side fills the box and the other follows the proportions: 400 x 100 fitted to 96 x 72
    // gives 96 x 24. A smaller image is enlarged.
    return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PictureDrawer::legend(const Picture& map) const
{
    // A map with legend commands of its own gets them drawn as a picture of the legend's size; the
    // fixed box below serves the others.
    if (!map.legendDrawing.empty()) {
        Picture own;
        own.width = map.legendWidth;
        own.height = map.legendHeight;
        own.drawing = map.legendDrawing;
        return draw(own);
    }
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(Qt::black));
    // drawRect() with a one-pixel pen reaches one pixel past the given width and height, hence the
    // - 1.
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    QFont font = mapFont(12, true);
    p.setFont(font);
    p.drawText(QRect(6, 4, 148, 18), Qt::AlignLeft | Qt::AlignVCenter, fromCp1252(map.title));
    font.setBold(false);
    font.setPixelSize(10);
    p.setFont(font);
    for (const DrawCommand& d : map.drawing) {
        if (d.op != "places")
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(colour(d.colours[0]));
        p.drawEllipse(QPointF(12, 40), 3, 3);
        p.setPen(QColor(Qt::black));
        p.drawText(QPointF(20, 44), QStringLiteral("place in the atlas"));
    }
    return image;
}

QList<QRgb> PictureDrawer::colours(const Picture& picture)
{
    // Black and white are used without being named, for the ground, place names and the legend's
    // frame. The legend's commands count too, because render() encodes both with one palette.
    QList<QRgb> result{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    std::vector<DrawCommand> all = picture.drawing;
    all.insert(all.end(), picture.legendDrawing.begin(), picture.legendDrawing.end());
    for (const DrawCommand& d : all) {
        for (const std::string& c : d.colours) {
            if (c != "none")
                result.append(colour(c).rgb());
        }
    }
    return result;
}

PictureGifs PictureDrawer::render(const Picture& picture) const
{
    const QList<QRgb> palette = gifPalette(colours(picture));
    const QImage image = draw(picture);
    PictureGifs gifs;
    gifs.main = encodeGif(image, palette);
    // A movie's thumbnail and small picture show a frame with its subject moving over it.
    gifs.thumbnail = encodeGif(
        fit(movieStill(picture, draw(picture, false)), kThumbnailWidth, kThumbnailHeight), palette);
    gifs.small = encodeGif(fit(movieStill(picture, image), kSmallWidth, kSmallHeight), palette);
    if (picture.map)
        gifs.legend = encodeGif(legend(picture), palette);
    return gifs;
}

} // namespace qm::builder
