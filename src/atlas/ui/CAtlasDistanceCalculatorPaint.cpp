// The distance calculator's composed paint: the panel, the globe, the place marks with their
// labels, the coordinates captions, the distances and the flat map with its route.

#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "platform/RectEdges.h"
#include "ui/ArialFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>

using namespace qm::atlas::distance;
using qm::edges;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);
// Indexed like places_, from 0, so these colours and the caption boxes below belong together:
// entry 0 is place 1.
const QColor kPlaceColours[2] = {QColor(0, 255, 0), QColor(0, 255, 255)};
const QRect kCaptionRects[2] = {edges(6, 59, 141, 79), edges(6, 186, 141, 206)};
const QRect kMilesRect = edges(6, 288, 73, 303);
const QRect kKilometresRect = edges(100, 288, 160, 303);

// Arial at a size in points, as a 96-dpi screen shows it.
QFont arialAtPoints(int points)
{
    // Whole-number arithmetic drops the fraction: 12 points give 16 pixels, and 11 points give 14
    // (1056 / 72 = 14.67).
    return qm::arialFont(points * 96 / 72);
}

} // namespace

// Paints back to front, each step covering what lies under it, so the order of the calls matters:
// the globe has to be drawn before the marks that sit on it.
void CAtlasDistanceCalculator::PaintCanvas(QPainter& painter)
{
    painter.fillRect(canvas_->rect(), kGrey);
    restoreFlag_ = 0;
    if (panel_)
        painter.drawImage(QPoint(0, 0), panel_->image());
    globe_.DrawView(painter);
    displayCartographicSym(painter);
    drawPlaceCaptions(painter);
    drawDistances(painter);
    drawInset(painter);
}

// Works out each marked place's rectangles afresh on every paint, because a turn of the globe
// moves them or takes them out of sight. The paint therefore changes places_ as well as reading
// it.
void CAtlasDistanceCalculator::displayCartographicSym(QPainter& painter)
{
    bool drawn = false;
    for (int i = 0; i < 2; ++i) {
        Place& place = places_[i];
        if (!place.marked)
            continue;
        QPoint at;
        // The casts drop the fraction towards zero, so 40.7 becomes 40 and -73.9 becomes -73; a
        // mark sits on whole degrees.
        if (!globe_.LatLongToPoint(int(place.latitude), int(place.longitude), &at)) {
            place.mark = QRect(); // on the far side: no mark, no label
            place.label = QRect();
            continue;
        }
        place.mark = MarkRect(layout_, at);
        drawMark(painter, i);
        drawn = true;
    }
    // Starting a running QTimer begins its interval again, so frequent paints would keep putting
    // the blink off without the isActive test.
    if (drawn && !blinkTimer_.isActive())
        blinkTimer_.start();
}

// Takes an index from 0, unlike place(n), which counts from 1. Only the dot and rings follow the
// blink phase; the name stays visible in both phases.
void CAtlasDistanceCalculator::drawMark(QPainter& painter, int i)
{
    Place& place = places_[i];
    const QColor colour = kPlaceColours[i];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (s_blink[i]) {
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        // A one-pixel pen draws an ellipse one pixel wider and taller than its rectangle, hence
        // the -1. The rings below keep that correction while growing 3 and 6 pixels on each side:
        // -3 pairs with +2, -6 with +5.
        painter.drawEllipse(place.mark.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(place.mark.adjusted(-3, -3, 2, 2));
        painter.drawEllipse(place.mark.adjusted(-6, -6, 5, 5));
    }
    const QFont font = arialAtPoints(11);
    const QFontMetrics metrics(font);
    const QSize text(metrics.horizontalAdvance(place.name), metrics.height());
    // Place 1 is laid out against the label place 2 had after the last paint; place 2 then sees
    // the label just set for place 1. An empty rectangle means the other has none.
    const QRect other = places_[1 - i].label;
    place.label = PlaceLabel(place.mark, text, layout_.view, other);
    const QRect box(place.label.topLeft(), text);
    painter.fillRect(box, colour);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, place.name);
    painter.restore();
}

void CAtlasDistanceCalculator::drawPlaceCaptions(QPainter& painter)
{
    painter.setFont(arialAtPoints(12));
    painter.setPen(kRed);
    for (int i = 0; i < 2; ++i) {
        const Place& place = places_[i];
        const QString& text = place.name.isEmpty() ? place.hover : place.caption;
        painter.drawText(kCaptionRects[i], Qt::AlignCenter, text);
    }
}

void CAtlasDistanceCalculator::drawDistances(QPainter& painter)
{
    painter.setFont(arialAtPoints(11));
    painter.setPen(kRed);
    const auto draw = [&](const QRect& rect, int value) {
        // Zero counts as a result only once both places are chosen, as when they are the same
        // place; before that the field stays blank.
        if (value == 0 && !bothChosen_)
            return;
        painter.drawText(rect, Qt::AlignCenter, FormatDistance(value));
    };
    draw(kMilesRect, distance_.miles);
    draw(kKilometresRect, distance_.kilometres);
}

void CAtlasDistanceCalculator::drawInset(QPainter& painter)
{
    painter.fillRect(inset_.adjusted(-5, -5, 5, 5), kGrey);
    const QPoint p1 = InsetPoint(inset_, places_[0].latitude, places_[0].longitude);
    const QPoint p2 = InsetPoint(inset_, places_[1].latitude, places_[1].longitude);
    const bool rotate = bothChosen_ && distance_.miles != 0;
    const InsetPlan plan = PlanInset(inset_, p1, p2, rotate);
    if (flatMap_) {
        const QImage& map = flatMap_->image();
        if (plan.stretched) {
            painter.drawImage(inset_, map);
        } else {
            for (const InsetStrip& strip : plan.strips)
                painter.drawImage(QRect(strip.destX, inset_.top(), strip.width, inset_.height()),
                                  map, QRect(strip.sourceX, 0, strip.width, map.height()));
        }
    }
    // The line runs between the plan's points, not p1 and p2, to agree with the map as the plan
    // laid it out. Lengths under one pixel truncate to 0 and draw nothing.
    if (!idleSpin_ && bothChosen_ && int(QLineF(plan.point1, plan.point2).length()) != 0) {
        painter.setPen(QPen(kRed, 1));
        painter.drawLine(plan.point1, plan.point2);
    }
}
