/*
 * Paints full-circle harbour scenes for views that a reader can turn in. A scene function makes
 * one Panorama, paints from back to front, since later shapes cover earlier ones, and calls take()
 * once the drawing is done. Signs and lighthouses return the pixel rectangles they cover, and the
 * scene makes marks of those that react. Places are given in degrees and turned into pixels by x()
 * and y().
 */
#include "artgen/PanoramaArt.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qm::art {
namespace {

// The same scale serves both axes: 4096 / 360 is about 11.4 pixels a degree, so 1024 rows hold 90
// degrees. Change one size and the other must follow.
constexpr int kWidth = 4096;
constexpr int kHeight = 1024;           // 90 degrees from 45 below the horizon to 45 above
constexpr double kPx = kWidth / 2048.0; // pen widths and text sizes grow with the picture

// Draws on a panorama by heading and elevation in degrees.
class Panorama {
public:
    // The new image holds no defined pixels, so a scene has to call both sky() and ground(), which
    // between them cover every row.
    Panorama()
        : image_(kWidth, kHeight, QImage::Format_RGB32)
        , p_(&image_)
    {
        p_.setRenderHint(QPainter::Antialiasing);
    }

    static double x(double heading) { return heading * kWidth / 360.0; }
    // Elevation grows upwards but pixel rows grow downwards, hence the subtraction: y(45) is 0,
    // y(0) is 512 and y(-45) is 1024.
    static double y(double elevation) { return kHeight / 2.0 - elevation * kWidth / 360.0; }
    // The heading is the middle of the shape and the elevation its bottom edge: a width of 10 at
    // heading 90 runs from 85 to 95. Nothing wraps, so a shape crossing 0 or 360 would be cut off.
    static QRectF area(double heading, double elevation, double width, double height)
    {
        return QRectF(QPointF(x(heading - width / 2), y(elevation + height)),
                      QPointF(x(heading + width / 2), y(elevation)));
    }

    void sky(QColor high, QColor low)
    {
        QLinearGradient g(0, 0, 0, y(0));
        g.setColorAt(0, high);
        g.setColorAt(1, low);
        p_.fillRect(QRectF(0, 0, kWidth, y(0)), g);
    }
    void ground(QColor near, QColor far)
    {
        QLinearGradient g(0, y(0), 0, kHeight);
        g.setColorAt(0, far);
        g.setColorAt(1, near);
        p_.fillRect(QRectF(0, y(0), kWidth, kHeight - y(0)), g);
    }
    // Hills along the whole horizon; their waves repeat a whole number of times round the
    // circle, so the panorama joins without a seam.
    void hills(QColor colour, double height, int phase)
    {
        QPainterPath path(QPointF(0, y(0)));
        for (int px = 0; px <= kWidth; px += 8) {
            const double t = 2 * std::numbers::pi * px / kWidth;
            // The factor stays between 0.1 and 1, so the hills never dip below the horizon and the
            // height is their upper limit.
            const double e = height * (0.55 + 0.25 * std::sin(3 * t + phase) +
                                       0.2 * std::sin(7 * t + 2 * phase));
            path.lineTo(px, y(e));
        }
        path.lineTo(kWidth, y(0));
        path.closeSubpath();
        p_.fillPath(path, colour);
    }
    // Covers everything below the horizon between the two headings, so it has to come after
    // ground().
    void sea(double from, double to)
    {
        QLinearGradient g(0, y(0), 0, kHeight);
        g.setColorAt(0, QColor(70, 120, 170));
        g.setColorAt(1, QColor(20, 60, 110));
        p_.fillRect(QRectF(QPointF(x(from), y(0)), QPointF(x(to), kHeight)), g);
        p_.setPen(QPen(QColor(200, 220, 240, 120), 2 * kPx));
        for (int row = 1; row < 12; ++row) {
            // Rows of glints spread apart towards the viewer: row 1 lies 0.3 degrees below the
            // horizon, row 11 lies 36.3 below.
            const double e = -row * row * 0.3;
            // The start shifts from row to row (7, 5, 3 degrees and so on) so the dashes form no
            // columns, and stopping 3 degrees early keeps each 2.5-degree dash inside the sea.
            for (double h = from + std::fmod(row * 7.0, 9.0); h < to - 3; h += 9)
                p_.drawLine(QPointF(x(h), y(e)), QPointF(x(h + 2.5), y(e)));
        }
    }
    // The stones of a quay across the foreground, below `elevation`.
    void quay(double elevation)
    {
        p_.fillRect(QRectF(0, y(elevation), kWidth, kHeight - y(elevation)), QColor(150, 140, 125));
        p_.setPen(QPen(QColor(110, 100, 90), 2 * kPx));
        p_.drawLine(QPointF(0, y(elevation)), QPointF(kWidth, y(elevation)));
        const double rowHeight = 22 * kPx, stone = 60 * kPx;
        for (int row = 0; row < 6; ++row) {
            const double top = y(elevation) + row * rowHeight;
            // Odd rows start half a stone in, which staggers the upright joints.
            for (double px = (row % 2) * stone / 2; px < kWidth; px += stone)
                p_.drawLine(QPointF(px, top), QPointF(px, top + rowHeight));
            p_.drawLine(QPointF(0, top + rowHeight), QPointF(kWidth, top + rowHeight));
        }
    }
    void house(double heading, double width, double height, QColor wall, QColor roof)
    {
        const QRectF body = area(heading, -1, width, height);
        p_.fillRect(body, wall);
        p_.setPen(QPen(QColor(60, 50, 40), kPx));
        p_.setBrush(roof);
        p_.drawPolygon(
            QPolygonF({body.topLeft() + QPointF(-3 * kPx, 0), body.topRight() + QPointF(3 * kPx, 0),
                       QPointF(body.center().x(), body.top() - body.height() * 0.6)}));
        p_.setBrush(QColor(250, 230, 140));
        const double w = body.width() / 5;
        for (int i : {1, 3})
            p_.drawRect(QRectF(body.left() + i * w, body.top() + body.height() * 0.3, w * 0.8,
                               body.height() * 0.3));
    }
    QRect lighthouse(double heading, double base, double width, double height)
    {
        const QRectF tower = area(heading, base, width, height);
        const int bands = 6;
        for (int i = 0; i < bands; ++i) {
            const double top = tower.top() + tower.height() * i / bands;
            const double inset = tower.width() * 0.15 * (1 - double(i) / bands);
            p_.fillRect(QRectF(tower.left() + inset, top, tower.width() - 2 * inset,
                               tower.height() / bands + 1),
                        i % 2 ? QColor(245, 245, 240) : QColor(200, 40, 40));
        }
        const QRectF lamp(tower.left() - tower.width() * 0.1, tower.top() - tower.width() * 0.5,
                          tower.width() * 1.2, tower.width() * 0.5);
        p_.fillRect(lamp, QColor(255, 230, 100));
        p_.setPen(QPen(QColor(40, 40, 40), 2 * kPx));
        p_.drawRect(lamp);
        // The lamp is wider than the tower and sits above it, so the spot needs both; rounding
        // outwards loses no edge pixel.
        return tower.united(lamp).toAlignedRect();
    }
    static QFont labelFont(int pixels)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(pixels);
        return font;
    }
    // Text centred in `box`, filled as outlines: unlike glyphs drawn from the painter's cache,
    // outlines come out the same to the byte on every build.
    void label(const QRectF& box, const QString& text, const QFont& font, QColor colour)
    {
        QPainterPath path;
        path.addText(0, 0, font, text);
        const QRectF bounds = path.boundingRect();
        path.translate(box.center() - bounds.center());
        p_.fillPath(path, colour);
    }
    // A signboard on a post with `text`; the board's rectangle is the spot.
    QRect sign(double heading, double elevation, double width, const QString& text, QColor board)
    {
        const QRectF face = area(heading, elevation, width, width * 0.4);
        p_.setPen(QPen(QColor(80, 60, 40), 4 * kPx));
        p_.drawLine(QPointF(face.center().x(), face.bottom()),
                    QPointF(face.center().x(), face.bottom() + face.height() * 1.4));
        p_.setPen(QPen(QColor(40, 40, 40), 2 * kPx));
        p_.setBrush(board);
        p_.drawRoundedRect(face, 4 * kPx, 4 * kPx);
        QFont font = labelFont(int(face.height() * 0.5));
        // Long texts shrink until they take at most 90% of the board; at 8 pixels the loop gives
        // up, and a longer text would run over.
        while (font.pixelSize() > 8 &&
               QFontMetrics(font).horizontalAdvance(text) > face.width() * 0.9)
            font.setPixelSize(font.pixelSize() - 1);
        label(face, text, font, QColor(40, 40, 40));
        return face.toAlignedRect();
    }
    // The compass points low in the sky (about 11 to 20 degrees up), so the reader sees where
    // the view turns, in a start view as wide as twice its height.
    void compass()
    {
        const QFont font = labelFont(int(44 * kPx));
        const char* names[] = {"N", "E", "S", "W", "N"};
        // North is drawn at both 0 and 360 degrees: each edge cuts its letter in half, and the
        // halves meet when the picture is joined.
        for (int i = 0; i <= 4; ++i)
            label(QRectF(x(i * 90.0) - 40 * kPx, y(20), 80 * kPx, 50 * kPx),
                  QString::fromLatin1(names[i]), font, QColor(255, 255, 255, 200));
    }
    void sun(double heading, double elevation)
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(255, 240, 180));
        p_.drawEllipse(QPointF(x(heading), y(elevation)), 22 * kPx, 22 * kPx);
    }

    QImage take()
    {
        // The painter must let go of the image before it is handed out; nothing can be drawn on
        // this object afterwards.
        p_.end();
        return image_;
    }

private:
    // Declared before the painter, so it exists when the painter opens on it and outlives it.
    QImage image_;
    QPainter p_;
};

PanoramaPicture quay()
{
    Panorama pan;
    pan.sky(QColor(40, 90, 170), QColor(190, 215, 235));
    pan.sun(140, 24);
    pan.compass();
    pan.hills(QColor(110, 140, 100), 9, 1);
    pan.ground(QColor(150, 140, 120), QColor(175, 165, 140));
    pan.sea(120, 300);
    pan.quay(-18);
    for (int i = 0; i < 6; ++i)
        pan.house(20 + i * 14, 9, 7 + (i % 3) * 2, QColor(220 - i * 10, 200, 170 + i * 8),
                  QColor(150, 60 + i * 12, 50));
    PanoramaPicture view;
    view.name = QStringLiteral("Quay");
    const QRect tower = pan.lighthouse(225, 1, 2.2, 10);
    const QRect path = pan.sign(205, -7, 16, QStringLiteral("LIGHTHOUSE"), QColor(140, 200, 240));
    const QRect reset = pan.sign(160, -12, 12, QStringLiteral("RESET"), QColor(250, 210, 60));
    view.image = pan.take();
    // From the RESET sign on the left to the lighthouse on the right.
    view.heading = 19000;
    // 84 degrees around heading 190 show 148 to 232, which takes in the sign at 160 and the tower
    // at 225.
    view.fieldOfView = 840;
    view.marks = {{QStringLiteral("RESET"), reset, -1},
                  {QStringLiteral("Lighthouse"), tower, 1},
                  {QStringLiteral("Lighthouse path"), path, 1}};
    return view;
}

PanoramaPicture headland()
{
    Panorama pan;
    pan.sky(QColor(30, 80, 160), QColor(200, 220, 240));
    pan.sun(140, 24);
    pan.compass();
    pan.ground(QColor(90, 130, 70), QColor(120, 160, 90));
    pan.sea(130, 350);
    pan.hills(QColor(120, 150, 110), 4, 2);
    for (int i = 0; i < 4; ++i)
        pan.house(20 + i * 6, 3.5, 2.5, QColor(230, 210, 180), QColor(160, 70, 50));
    PanoramaPicture view;
    view.name = QStringLiteral("Lighthouse");
    // Seen from close by: 26 degrees wide, with its foot 30 below the horizon. Its rectangle is
    // dropped because no mark uses it.
    pan.lighthouse(90, -30, 26, 55);
    const QRect back = pan.sign(35, -10, 16, QStringLiteral("TO THE QUAY"), QColor(140, 200, 240));
    const QRect reset = pan.sign(240, -12, 12, QStringLiteral("RESET"), QColor(250, 210, 60));
    view.image = pan.take();
    // Starts facing the RESET sign; 70 degrees show 205 to 275, so the reader has to turn to find
    // the way back at 35.
    view.heading = 24000;
    view.fieldOfView = 700;
    view.marks = {{QStringLiteral("RESET"), reset, -1}, {QStringLiteral("Quay"), back, 0}};
    return view;
}

} // namespace

std::vector<PanoramaPicture> drawBubblePlace(std::string_view name)
{
    // The order is part of the result: marks name their target by position, 0 for quay() and 1 for
    // headland().
    if (name == "harbour")
        return {quay(), headland()};
    return {};
}

} // namespace qm::art
