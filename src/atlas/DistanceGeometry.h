#pragma once

// What the distance calculator computes about its two places, without widgets: the
// great-circle distance, the coordinate texts, the frames of a globe turn, the turning step,
// the globe's layout and regions, the place marks' labels and the flat map's strips. The
// window measures, paints and plays the frames; these decide.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <vector>

namespace qm::atlas::distance {

inline constexpr double kDegreesPerRadian = 57.295827908797776;
inline constexpr double kMilesPerDegree = 69.11;
inline constexpr double kMilesPerKilometre = 0.6214;
inline constexpr int kInsetWidth = 151;
inline constexpr int kInsetHeight = 75;

struct Distance {
    int miles = 0;
    int kilometres = 0;
};

/// Great-circle distance on a sphere of 69.11 miles a degree, both values truncated. Equal
/// places measure 0; a latitude of exactly +90 counts as 89.9.
Distance ComputeDistance(double lat1, double lon1, double lat2, double lon2);

/// "33.86 S", "151.25 E": whole degrees without sign, two digits of hundredths (cut, not
/// rounded) and the hemisphere letter.
QString FormatCoordinate(double value, bool latitude);

/// The hover text: latitude, ", ", longitude.
QString HoverText(double latitude, double longitude);

/// The caption built from a place record's coordinate texts: "40.7 N, 74.0 W".
QString PlaceCaptionText(const QString& latitudeText, const QString& longitudeText);

/// A distance with a "," before its last three digits when it has more than three.
QString FormatDistance(int value);

/// Whole degrees of a coordinate text, rounded away from zero when the first decimal is above 4.
int TurnFromCoordinateText(const QString& text);

/// The globe's turn in whole degrees.
struct Turn {
    int latitude = 0;
    int longitude = 0;
    bool operator==(const Turn&) const = default;
};

/// The middle between two values of one axis (first is place 1's, second place 2's).
struct MidTurnResult {
    bool turns = false;     ///< false when the two values are equal
    int middle = 0;         ///< the middle, or with wrap the half-way distance over 180 degrees
    bool direction = false; ///< first > second
    bool wrap = false;      ///< longitudes 175 degrees or more apart across the prime meridian
};
MidTurnResult MidTurn(double first, double second, bool longitude);

/// The frames of a turn from the place chosen earlier towards the middle of the two places,
/// latitude first, one degree a frame; `activePlace` (1 or 2) is the place chosen last. The
/// middle itself is not a frame. `finalTurn` receives the turn left when the frames end.
struct PlacePair {
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
};
std::vector<Turn> TurnFrames(const Turn& present, const PlacePair& places, int activePlace,
                             Turn* finalTurn);

enum class StepDirection { North, South, East, West };

/// One turning step: 5 degrees north, south or east, 6 west, held to -90..90 and wrapped
/// over the 180-degree meridian.
Turn StepTurn(const Turn& turn, StepDirection direction);

/// The globe's geometry for a client of `size`.
struct GlobeLayout {
    int diameter = 0;
    int ring = 0;
    QRect outer, globe, view;
    QPoint centre;
    QRegion disc, ringRegion, upperStrip, lowerStrip, rightHalf, leftHalf;
};
GlobeLayout LayoutGlobe(const QSize& client);

/// The step direction for a point (the idle spin always goes west).
StepDirection StepDirectionAt(const GlobeLayout& layout, const QPoint& point, bool idleSpin);

/// The 6 x 6 mark rectangle of a view point (relative to the centre), kept 7 pixels inside
/// the globe rectangle.
QRect MarkRect(const GlobeLayout& layout, const QPoint& viewPoint);

/// The label rectangle of a mark for a text of `textSize`; `otherLabel` is the other place's
/// label rectangle (empty when it has none).
QRect PlaceLabel(const QRect& mark, const QSize& textSize, const QRect& view,
                 const QRect& otherLabel);

/// The flat map's rectangle at the client's bottom-right, moved left under the globe.
QRect InsetRect(const QSize& client, const QPoint& globeCentre);

/// A place's point on the flat map.
QPoint InsetPoint(const QRect& inset, double latitude, double longitude);

/// One strip of the flat map: destination x, source column and width.
struct InsetStrip {
    int destX = 0;
    int sourceX = 0;
    int width = 0;
};
/// The flat map rotated so that the line between the places does not run off an edge.
struct InsetPlan {
    bool stretched = true; ///< the whole map stretched to the inset, no rotation
    int sourceStart = 0;
    QPoint point1, point2;
    std::vector<InsetStrip> strips;
};
InsetPlan PlanInset(const QRect& inset, const QPoint& point1, const QPoint& point2, bool rotate);

} // namespace qm::atlas::distance
