/*
 * Holds the calculations of the distance calculator: distances and their texts, the globe's turns
 * between two places, and the layout of globe, marks, labels and inset map. The functions keep no
 * state; a caller passes one result on to the next, such as the layout from LayoutGlobe to
 * StepDirectionAt and MarkRect, or points from InsetPoint to PlanInset. MidTurn finds the halfway
 * position on one axis, and TurnFrames turns that into single-degree steps. Rectangles are mostly
 * worked out from exclusive right and bottom edges.
 */
#include "atlas/DistanceGeometry.h"

#include "platform/RectEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qm::atlas::distance {

// Uses the spherical law of cosines: the arc between the places is found as an angle, then scaled
// to miles. Identical places return early with an empty result.
Distance ComputeDistance(double lat1, double lon1, double lat2, double lon2)
{
    if (lat1 == lat2 && lon1 == lon2)
        return {};
    // A latitude of exactly 90 is calculated as 89.9, for either place.
    if (lat1 == 90.0)
        lat1 = 89.9;
    if (lat2 == 90.0)
        lat2 = 89.9;
    const double a1 = lat1 / kDegreesPerRadian;
    const double a2 = lat2 / kDegreesPerRadian;
    const double difference = (lon2 - lon1) / kDegreesPerRadian;
    double x = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(difference);
    // Rounding can carry the cosine of near-identical or antipodal places just past 1 or -1.
    x = std::clamp(x, -1.0, 1.0);
    // Kilometres are derived from the unrounded miles, and both figures are then cut to whole
    // numbers.
    const double miles = std::acos(x) * kDegreesPerRadian * kMilesPerDegree;
    return {static_cast<int>(miles), static_cast<int>(miles / kMilesPerKilometre)};
}

QString FormatCoordinate(double value, bool latitude)
{
    const double whole = std::trunc(value);
    // The tolerance keeps 33.29 from reading as 33.28 through its binary fraction.
    const int hundredths = static_cast<int>(std::fabs(value - whole) * 100.0 + 1e-7);
    // The hemisphere comes from the value itself, since the whole part of -0.5 has lost its sign
    // in the output: the text is "0.50 S". Zero reads as N or E.
    const char* hemisphere = latitude ? (value < 0 ? " S" : " N") : (value < 0 ? " W" : " E");
    return QStringLiteral("%1.%2%3")
        .arg(static_cast<long long>(std::fabs(whole)))
        .arg(hundredths, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(hemisphere));
}

QString HoverText(double latitude, double longitude)
{
    return FormatCoordinate(latitude, true) + QStringLiteral(", ") +
           FormatCoordinate(longitude, false);
}

QString PlaceCaptionText(const QString& latitudeText, const QString& longitudeText)
{
    auto part = [](const QString& text, const char* negative, const char* positive) {
        // The sign is taken from the typed text, so the digits stay as entered: "-33.5" and
        // "151.2" give "33.5 S, 151.2 E".
        const bool minus = text.startsWith(QLatin1Char('-'));
        return (minus ? text.mid(1) : text) + QLatin1String(minus ? negative : positive);
    };
    return part(latitudeText, " S, ", " N, ") + part(longitudeText, " W", " E");
}

QString FormatDistance(int value)
{
    QString text = QString::number(value);
    // The minus sign is not counted as a digit, so -123 gets no comma while -1234 becomes
    // "-1,234". One comma is enough for values below a million.
    const int digits = text.startsWith(QLatin1Char('-')) ? text.size() - 1 : text.size();
    if (digits > 3)
        text.insert(text.size() - 3, QLatin1Char(','));
    return text;
}

int TurnFromCoordinateText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const int dot = trimmed.indexOf(QLatin1Char('.'));
    // Rounds to whole degrees by the first decimal digit, away from zero from 5 up: "12.49" gives
    // 12 and "-33.50" gives -34. The sign is read from the text because "-0.7" has the whole part
    // 0 and must still become -1. A whole part that is not a number counts as 0.
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    int whole = (dot < 0 ? trimmed : trimmed.left(dot)).toInt();
    if (dot >= 0 && dot + 1 < trimmed.size()) {
        const QChar first = trimmed.at(dot + 1);
        if (first.isDigit() && first.digitValue() > 4)
            whole += negative ? -1 : 1;
    }
    return whole;
}

MidTurnResult MidTurn(double first, double second, bool longitude)
{
    MidTurnResult result;
    if (first == second)
        return result;
    result.turns = true;
    // Fractions are dropped before the middle is found, so the turn works in whole degrees.
    const int lo = static_cast<int>(std::min(first, second));
    const int hi = static_cast<int>(std::max(first, second));
    result.direction = first > second;
    if (first >= 0 && second >= 0) {
        result.middle = lo + (hi - lo) / 2;
    } else if (first < 0 && second < 0) {
        // For -40 and -10 this is -40 + (40 - 10) / 2 = -25.
        result.middle = lo + (std::abs(lo) - std::abs(hi)) / 2;
    } else if (!longitude) {
        result.middle = lo + (hi + std::abs(lo)) / 2;
    } else {
        // Longitudes on both sides of 0. From -80 to 60 the span is 140 and the middle is -10.
        const int span = hi + std::abs(lo);
        if (span < 175) {
            result.middle = lo + span / 2;
        } else {
            result.wrap = true;
            // Here `middle` is a number of degrees to travel from the start, not a position: -150
            // and 170 span 320, leaving 40 over the 180-degree meridian, half of which is 20.
            // Callers must test `wrap` before using it.
            result.middle = (360 - span) / 2;
        }
    }
    return result;
}

// Collects the turns from the inactive place toward the halfway point, latitude first and then
// longitude at the latitude reached. An axis on which the places agree keeps its present value.
std::vector<Turn> TurnFrames(const Turn& present, const PlacePair& places, int activePlace,
                             Turn* finalTurn)
{
    std::vector<Turn> frames;
    Turn turn = present;
    const bool firstActive = activePlace == 1;
    const auto latitude = MidTurn(places.lat1, places.lat2, false);
    if (latitude.turns) {
        const int start = static_cast<int>(firstActive ? places.lat2 : places.lat1);
        // The direction flag says that the first place has the greater value, so comparing it with
        // the active place tells whether the way from the start to the active place goes up. For
        // latitudes 10 and 20 with place 2 active, the frames are 11 to 14 and the turn ends at
        // 15.
        const bool upward = latitude.direction == firstActive;
        turn.latitude = upward ? start + 1 : start - 1;
        while (upward ? turn.latitude < latitude.middle : turn.latitude > latitude.middle) {
            frames.push_back(turn);
            turn.latitude += upward ? 1 : -1;
        }
    }
    const auto longitude = MidTurn(places.lon1, places.lon2, true);
    if (longitude.turns) {
        const int start = static_cast<int>(firstActive ? places.lon2 : places.lon1);
        const bool upward = longitude.direction == firstActive;
        if (!longitude.wrap) {
            turn.longitude = upward ? start + 1 : start - 1;
            while (upward ? turn.longitude < longitude.middle : turn.longitude > longitude.middle) {
                frames.push_back(turn);
                turn.longitude += upward ? 1 : -1;
            }
        } else if (upward) {
            // Over the 180-degree meridian the turn goes the other way.
            for (int v = start - 1; v > start - longitude.middle; --v) {
                turn.longitude = v < -179 ? v + 360 : v;
                frames.push_back(turn);
            }
        } else {
            // From 170 toward -150 with a half distance of 20, v runs from 171 to 189; from 180
            // on, 360 is taken off, so the turn passes from 179 to -180 and ends at -171.
            for (int v = start + 1; v < start + longitude.middle; ++v) {
                turn.longitude = v > 179 ? v - 360 : v;
                frames.push_back(turn);
            }
        }
    }
    if (finalTurn)
        *finalTurn = turn;
    return frames;
}

Turn StepTurn(const Turn& turn, StepDirection direction)
{
    Turn next = turn;
    switch (direction) {
    case StepDirection::North:
        next.latitude = std::min(next.latitude + 5, 90);
        break;
    case StepDirection::South:
        next.latitude = std::max(next.latitude - 5, -90);
        break;
    case StepDirection::East:
        next.longitude += 5;
        // Keeps the longitude within -180 to 180: an eastward step from 178 gives 183 and so -177.
        // The westward case wraps in the same way.
        if (next.longitude > 180)
            next.longitude -= 360;
        break;
    case StepDirection::West:
        next.longitude -= 6;
        if (next.longitude < -180)
            next.longitude += 360;
        break;
    }
    return next;
}

GlobeLayout LayoutGlobe(const QSize& client)
{
    const int w = client.width();
    const int h = client.height();
    GlobeLayout layout;
    // The ring adds 15 percent of the diameter on either side, so the outer circle is 130 percent
    // of it, and 200 pixels of the width stay free. A client 720 wide gives 400, a ring of 60 and
    // an outer square from 200 to 720.
    int d = (w - 200) * 100 / 130;
    // The height left above the inset map also limits the diameter; the ring is estimated from the
    // width-based value.
    const int fit = h - 20 - kInsetHeight - d * 15 / 100;
    if (fit < d)
        d = fit;
    d = std::clamp(d, 50, 400);
    const int s = d * 15 / 100;
    layout.diameter = d;
    layout.ring = s;
    layout.outer = edges(w - d - 2 * s, 0, w, d + 2 * s);
    QRect globe = layout.outer.adjusted(s, s, -s, -s);
    // Grows an odd square by one pixel to the left and top, so that half its width is a whole
    // number for the centre.
    if (globe.width() % 2 != 0)
        globe.adjust(-1, -1, 0, 0);
    layout.globe = globe;
    layout.view = globe.adjusted(-25, 0, 25, 0);
    layout.centre = QPoint(globe.left() + globe.width() / 2, globe.top() + globe.height() / 2);

    const int gl = globe.left(), gt = globe.top();
    const int gr = globe.left() + globe.width(), gb = globe.top() + globe.height();
    const int outerRight = layout.outer.left() + layout.outer.width();
    layout.disc = QRegion(globe, QRegion::Ellipse);
    layout.ringRegion = QRegion(layout.outer, QRegion::Ellipse).subtracted(layout.disc);
    layout.upperStrip = QRegion(edges(gl, gt - s, gr, gt));
    layout.lowerStrip = QRegion(edges(gl, gb, gr, gb + s));
    // The halves cover the globe's rows between the two strips and meet at the centre column, so
    // the four regions do not overlap.
    layout.rightHalf = QRegion(edges(layout.centre.x(), gt, outerRight, gb));
    layout.leftHalf = QRegion(edges(layout.outer.left(), gt, layout.centre.x(), gb));
    return layout;
}

StepDirection StepDirectionAt(const GlobeLayout& layout, const QPoint& point, bool idleSpin)
{
    if (idleSpin)
        return StepDirection::West;
    if (layout.upperStrip.contains(point))
        return StepDirection::North;
    if (layout.lowerStrip.contains(point))
        return StepDirection::South;
    if (layout.rightHalf.contains(point))
        return StepDirection::East;
    // The left half needs no test of its own: points outside the other three regions also step
    // west.
    return StepDirection::West;
}

QRect MarkRect(const GlobeLayout& layout, const QPoint& viewPoint)
{
    // The view point is relative to the globe's centre, as CGlobe::LatLongToPoint gives it. The
    // 6-pixel mark is then kept 7 pixels inside the globe's square: with the square starting at
    // 200, a mark starting at 199 moves to 207.
    const QPoint at = viewPoint + layout.centre;
    QRect mark = edges(at.x() - 3, at.y() - 3, at.x() + 3, at.y() + 3);
    const int margin = 7;
    const QRect& g = layout.globe;
    const int right = g.left() + g.width(), bottom = g.top() + g.height();
    if (mark.left() < g.left() + margin)
        mark.moveLeft(g.left() + margin);
    else if (mark.left() + mark.width() > right - margin)
        mark.moveLeft(right - margin - mark.width());
    if (mark.top() < g.top() + margin)
        mark.moveTop(g.top() + margin);
    else if (mark.top() + mark.height() > bottom - margin)
        mark.moveTop(bottom - margin - mark.height());
    return mark;
}

QRect PlaceLabel(const QRect& mark, const QSize& textSize, const QRect& view,
                 const QRect& otherLabel)
{
    const int cx = textSize.width(), cy = textSize.height();
    const int markBottom = mark.top() + mark.height();
    int left = mark.left();
    int top = mark.top() - 6 - cy - 3;
    int right = mark.left() + cx;
    int bottom = mark.top() + cy;
    const int viewRight = view.left() + view.width();
    // Slides the label sideways without changing its width. With the view ending at 500, a label
    // from 450 to 530 becomes 419 to 499.
    if (right > viewRight - 1) {
        left -= right - (viewRight - 1);
        right = viewRight - 1;
    } else if (left < view.left() + 1) {
        right += view.left() + 1 - left;
        left = view.left() + 1;
    }
    QRect label = edges(left, top, right, bottom);
    const QRect overlap = otherLabel.isEmpty() ? QRect() : label.intersected(otherLabel);
    if (!overlap.isEmpty()) {
        // The overlap is part of the label, so its top cannot be higher. The test therefore holds
        // when the other label covers this one's top edge, and the label then goes below its mark.
        if (label.top() >= overlap.top()) {
            top = markBottom + 8;
            bottom = top + cy;
        }
    } else if (top < view.top() + 1) {
        top = markBottom + 9;
        bottom = top + cy;
    } else if (bottom > view.top() + view.height() - 1) {
        bottom = mark.top() - 9;
        top = bottom - cy;
    }
    return edges(left, top, right, bottom);
}

QRect InsetRect(const QSize& client, const QPoint& globeCentre)
{
    QRect inset(client.width() - kInsetWidth - 20, client.height() - kInsetHeight - 20, kInsetWidth,
                kInsetHeight);
    const int insetCentre = inset.left() + kInsetWidth / 2;
    // When the globe's centre lies left of the inset's, the inset moves left by the difference, so
    // the two are centred on one line.
    if (globeCentre.x() < insetCentre)
        inset.moveLeft(inset.left() - (insetCentre - globeCentre.x()));
    return inset;
}

QPoint InsetPoint(const QRect& inset, double latitude, double longitude)
{
    // The integer division comes first, so a width of 201 gives a half of 100 and longitudes from
    // -180 to 180 map to columns 0 to 200. In a 200 x 100 inset, latitude 45 and longitude 90 fall
    // at (150, 25).
    const double halfWidth = inset.width() / 2;
    const double halfHeight = inset.height() / 2.0;
    const int x = static_cast<int>(halfWidth + halfWidth * longitude / 180.0);
    const int y = static_cast<int>(halfHeight - halfHeight * latitude / 90.0);
    return inset.topLeft() + QPoint(x, y);
}

InsetPlan PlanInset(const QRect& inset, const QPoint& point1, const QPoint& point2, bool rotate)
{
    InsetPlan plan;
    plan.point1 = point1;
    plan.point2 = point2;
    if (!rotate)
        return plan;
    plan.stretched = false;
    const int q = inset.width() / 4;
    // Numbers the map's quarters 0 to 3 from the left. A result of -1 matches none of the fixed
    // cases below and leaves the choice to the distance comparison.
    auto stripOf = [&](const QPoint& p) {
        for (int k = 0; k < 4; ++k) {
            if (edges(inset.left() + k * q, inset.top(), inset.left() + (k + 1) * q - 1,
                      inset.top() + inset.height())
                    .contains(p))
                return k;
        }
        return -1;
    };
    const int s1 = stripOf(point1), s2 = stripOf(point2);
    auto pair = [&](int a, int b) { return (s1 == a && s2 == b) || (s1 == b && s2 == a); };
    int shift1 = 0, shift2 = 0;
    const int twoStrip1 = s1 == 3 ? -2 * q : 2 * q;
    const int twoStrip2 = s2 == 0 ? 2 * q : -2 * q;
    // Rotates the map by whole quarters to bring the places toward the middle, and shifts the
    // points by the same amount. For quarters 2 and 3 the map starts at quarter 1, so the places
    // appear in quarters 1 and 2.
    if (pair(2, 3)) {
        plan.sourceStart = q;
        shift1 = shift2 = -q;
    } else if (pair(0, 3) || (s1 == 3 && s2 == 3)) {
        plan.sourceStart = 2 * q;
        shift1 = twoStrip1;
        shift2 = twoStrip2;
    } else if ((s1 == 0 && s2 == 0) || pair(0, 1)) {
        plan.sourceStart = 3 * q;
        shift1 = shift2 = q;
    } else if (std::abs((point1.x() + twoStrip1) - (point2.x() + twoStrip2)) <
               std::abs(point1.x() - point2.x())) {
        plan.sourceStart = 2 * q;
        shift1 = twoStrip1;
        shift2 = twoStrip2;
    }
    plan.point1.rx() += shift1;
    plan.point2.rx() += shift2;
    int offset = 0;
    for (int k = 0; k < 4; ++k) {
        // The remainder wraps the source to the map's left edge. Strips after the map's last
        // quarter sit one pixel further left: with quarters of 50 and a start of 100, the sources
        // 100, 150, 0 and 50 go to offsets 0, 50, 99 and 149.
        const int source = (plan.sourceStart + k * q) % (4 * q);
        plan.strips.push_back({inset.left() + k * q - offset, source, q});
        if (source == 3 * q)
            offset = 1;
    }
    return plan;
}

} // namespace qm::atlas::distance
