#pragma once

// The earth as a turning globe: an orthographic view of the earth map, turned so that a chosen
// latitude and longitude lie at the centre, drawn pixel by pixel into a view image with integer
// arithmetic and look-up tables. It converts between view points and places both ways.
//
// View points are relative to the view's centre pixel, x to the right and y downward. The
// globe's radius follows the view: min((width - 1) / 2, (height - 1) / 2), at most 255; with a
// radius of 1 or less nothing is drawn and the conversions answer 0 or false.
//
// Map and view share the map's pixel format, so rendering copies raw pixel values. The tables
// (about 900 KB) are heap storage the object owns.

#include "atlas/CGlbeDIB.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>

class QPainter;

namespace qm::atlas {
struct GlobeTables;
}

class CGlobe {
public:
    CGlobe();
    ~CGlobe();
    CGlobe(const CGlobe&) = delete;
    CGlobe& operator=(const CGlobe&) = delete;

    /// Loads the earth map of bitmap resource `id` and builds the tables. Throws
    /// qm::atlas::EarthMapError, leaving the globe without a map.
    void LoadMap(int id, const qm::atlas::BitmapSource& source);
    /// Takes a map loaded elsewhere and builds the tables.
    void LoadMap(std::unique_ptr<CGlbeDIB> map);
    bool hasMap() const { return map_ != nullptr; }

    /// The map picture's colour table (empty without a map or for a map deeper than 8 bits).
    QVector<QRgb> GetPalette() const;

    /// Whole degrees, north and east positive: the place that the next view shows at its centre.
    void SetRotation(int latitude, int longitude);

    /// (Re)makes the view for `rect` and fills it with `background`, which stays outside the
    /// globe's disc for the life of the view.
    void CreateViewBitmap(const QRect& rect, const QColor& background);
    /// Draws the visible hemisphere for the current turns into the view.
    void RenderView();
    /// Draws the view image at the view rectangle.
    void DrawView(QPainter& painter) const;
    /// The view image (null before CreateViewBitmap).
    const QImage& viewImage() const { return view_; }
    const QRect& viewRect() const { return viewRect_; }

    /// Degrees of the place under view point `p` (relative to the centre). A point off the disc
    /// is taken to the nearest disc point in its row; rows off the disc to the first or last.
    double PointToLatitude(const QPoint& p) const;
    double PointToLongitude(const QPoint& p) const;
    /// The view point (relative to the centre) of a place in whole degrees; false, leaving `p`
    /// unchanged, when the place is on the far side. A place on the rim counts as visible.
    bool LatLongToPoint(int latitude, int longitude, QPoint* p) const;

    /// The globe's radius for the current view: 0 when it is 1 or less (nothing drawn).
    int radius() const;

private:
    // A view point on the sphere, tilted back by the latitude turn: across (x), down the
    // polar axis (t1) and toward the viewer (t2).
    struct TiltedPoint {
        double x, t1, t2;
    };
    TiltedPoint tiltedPoint(const QPoint& p, int r) const;
    void makeView();

    std::unique_ptr<CGlbeDIB> map_;
    std::unique_ptr<qm::atlas::GlobeTables> tables_;
    QImage view_;
    QRect viewRect_;
    QColor background_;
    double longitudeTurn_ = 0.0;
    double latitudeTurn_ = 0.0;
};
