/*
 * Draws the turned globe and converts between view points and places. LoadMap builds the look-up
 * tables for the map's size and remakes the view in its pixel format; CreateViewBitmap sets the
 * view's size and background, and the two may come in either order. SetRotation just stores the
 * turns, which the conversions use at once, while the picture follows at the next RenderView.
 * DrawView then paints the finished image.
 */
#include "atlas/CGlobe.h"

#include "atlas/GlobeTables.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using qm::atlas::GlobeTables;
using qm::atlas::kHalfPi;
using qm::atlas::kPi;

namespace {

constexpr int kReach = GlobeTables::kReach;

double toRadians(int degrees)
{
    return degrees * kPi / 180.0;
}

/// Index of the colour-table entry nearest to `color`.
int nearestEntry(const QVector<QRgb>& table, const QColor& color)
{
    // Compares squared RGB distances, at most 3 * 255 * 255 = 195075, so int is wide enough. Equal
    // distances keep the lower index, and an empty table gives 0.
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < table.size(); ++i) {
        const int dr = qRed(table[i]) - color.red();
        const int dg = qGreen(table[i]) - color.green();
        const int db = qBlue(table[i]) - color.blue();
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// What one drawing pass needs. The pointers and the table reference are borrowed from the globe,
// so a Frame must not outlive the images or tables it was made from.
struct Frame {
    const GlobeTables& tables;
    const uchar* mapBits;
    qsizetype mapStride;
    uchar* viewBits;
    qsizetype viewStride;
    int cx, cy, r;
    qm::atlas::FixedTurns turns;
};

// Draws the disc; `Bytes` is the size of one pixel in map and view alike. All arithmetic in
// the loop is 32-bit integer: the turns enter as 8.8 factors, products come back by an
// arithmetic shift right by 8, and square roots and arc tangents are table look-ups.
template <int Bytes> void renderDisc(const Frame& f)
{
    const auto& sqrtTable = f.tables.squareRoot;
    const std::int32_t rr = f.r * f.r;
    for (std::int32_t i = -(f.r - 1); i <= f.r - 1; ++i) {
        // Half the row's width, kept just inside the circle so that the square-root index below
        // cannot go negative. With r = 100 and i = 60, sqrt(6400) - 0.5 truncates to 79, and at j
        // = 79 the index is 10000 - 3600 - 6241 = 159.
        const auto half =
            static_cast<std::int32_t>(std::trunc(std::sqrt(double(rr - i * i)) - 0.5));
        uchar* out =
            f.viewBits + qsizetype(f.cy + i) * f.viewStride + qsizetype(f.cx - half) * Bytes;
        for (std::int32_t j = -half; j <= half; ++j, out += Bytes) {
            const std::int32_t z = sqrtTable[rr - i * i - j * j];
            const qm::atlas::TurnedPoint t = qm::atlas::turnPoint(i, j, z, f.turns);
            // Turned coordinates can be negative, so kReach is added to make them array indices.
            // The column comes from the two coordinates across the polar axis, the row from the
            // one along it and the distance from it.
            const std::int32_t column = f.tables.column[t.v + kReach][t.u + kReach];
            const std::int32_t row = f.tables.row[t.t1 + kReach][sqrtTable[t.t2 * t.t2 + j * j]];
            std::memcpy(out, f.mapBits + qsizetype(row) * f.mapStride + qsizetype(column) * Bytes,
                        Bytes);
        }
    }
}

} // namespace

CGlobe::CGlobe() = default;
CGlobe::~CGlobe() = default;

void CGlobe::LoadMap(int id, const qm::atlas::BitmapSource& source)
{
    // The old map goes before the new one is read, so a constructor that throws leaves the globe
    // without a map.
    map_.reset();
    LoadMap(std::make_unique<CGlbeDIB>(id, source));
}

void CGlobe::LoadMap(std::unique_ptr<CGlbeDIB> map)
{
    map_.reset();
    if (!map)
        return;
    if (!tables_)
        tables_ = std::make_unique<GlobeTables>();
    // The tables depend on the map's width and height, so they are rebuilt for a new map, and
    // before map_ is set: a map in place implies matching tables.
    tables_->build(map->GetWidth(), map->GetHeight());
    map_ = std::move(map);
    // The view takes the new map's pixel format.
    makeView();
}

QVector<QRgb> CGlobe::GetPalette() const
{
    return map_ ? map_->GetColorTable() : QVector<QRgb>();
}

void CGlobe::SetRotation(int latitude, int longitude)
{
    latitudeTurn_ = toRadians(latitude);
    longitudeTurn_ = toRadians(longitude);
}

void CGlobe::CreateViewBitmap(const QRect& rect, const QColor& background)
{
    viewRect_ = rect;
    background_ = background;
    makeView();
}

void CGlobe::makeView()
{
    // An empty view rectangle leaves the image null, which RenderView and DrawView test before
    // they use it.
    view_ = QImage();
    if (viewRect_.width() <= 0 || viewRect_.height() <= 0)
        return;
    const QImage::Format format = map_ ? map_->image().format() : QImage::Format_RGB32;
    view_ = QImage(viewRect_.size(), format);
    // QImage reports a failed allocation by being null, not by throwing.
    if (view_.isNull())
        throw std::bad_alloc();
    if (format == QImage::Format_Indexed8) {
        const QVector<QRgb> table = map_->GetColorTable();
        view_.setColorTable(table);
        // An indexed image is filled with a table index, so the background becomes the nearest
        // colour the map's table offers.
        view_.fill(nearestEntry(table, background_));
    } else {
        view_.fill(background_);
    }
}

int CGlobe::radius() const
{
    // A view of 401 x 301 has its centre pixel at (200, 150) and so a radius of 150. RenderView
    // computes the same centre, which keeps the disc inside the image.
    const int cx = (viewRect_.width() - 1) / 2;
    const int cy = (viewRect_.height() - 1) / 2;
    const int r = std::min(cx, cy);
    if (r <= 1)
        return 0;
    return std::min(r, qm::atlas::kMaxRadius);
}

void CGlobe::RenderView()
{
    const int r = radius();
    if (!map_ || view_.isNull() || r == 0)
        return;
    // Only disc pixels are overwritten. The disc is the same for the life of a view, so a new turn
    // covers the old picture without another fill.
    const QImage& map = map_->image();
    const Frame frame{*tables_,
                      map.constBits(),
                      map.bytesPerLine(),
                      view_.bits(),
                      view_.bytesPerLine(),
                      (view_.width() - 1) / 2,
                      (view_.height() - 1) / 2,
                      r,
                      qm::atlas::fixedTurns(latitudeTurn_, longitudeTurn_)};
    switch (map.depth()) {
    case 8:
        renderDisc<1>(frame);
        break;
    case 16:
        renderDisc<2>(frame);
        break;
    case 24:
        renderDisc<3>(frame);
        break;
    default:
        renderDisc<4>(frame);
    }
}

void CGlobe::DrawView(QPainter& painter) const
{
    if (!map_ || view_.isNull())
        return;
    painter.drawImage(viewRect_.topLeft(), view_);
}

CGlobe::TiltedPoint CGlobe::tiltedPoint(const QPoint& p, int r) const
{
    const double rr = double(r) * r;
    // Clamps to the same rows and row widths that renderDisc draws, so a point on the rim answers
    // for a pixel that is drawn. It also keeps the square root for z from going negative; `r` must
    // be at least 2, as radius() ensures when it is not 0.
    const int y = std::clamp(p.y(), -(r - 1), r - 1);
    const int half = static_cast<int>(std::trunc(std::sqrt(rr - double(y) * y) - 0.5));
    const int x = std::clamp(p.x(), -half, half);
    const double z = std::sqrt(rr - double(x) * x - double(y) * y);
    return {double(x), y * std::cos(latitudeTurn_) - z * std::sin(latitudeTurn_),
            z * std::cos(latitudeTurn_) + y * std::sin(latitudeTurn_)};
}

double CGlobe::PointToLongitude(const QPoint& p) const
{
    const int r = radius();
    if (r == 0)
        return 0.0;
    const TiltedPoint t = tiltedPoint(p, r);
    // Undoes the longitude turn after tiltedPoint has undone the latitude turn. At the centre x is
    // 0, so u and v are t2 times the cosine and sine of the turn, and the angle is the turn
    // itself.
    const double u = t.t2 * std::cos(longitudeTurn_) - t.x * std::sin(longitudeTurn_);
    const double v = t.t2 * std::sin(longitudeTurn_) + t.x * std::cos(longitudeTurn_);
    double angle;
    if (u != 0.0)
        angle = std::atan2(v, u);
    else
        angle = v > 0.0 ? kHalfPi : -kHalfPi;
    return angle * 180.0 / kPi;
}

double CGlobe::PointToLatitude(const QPoint& p) const
{
    const int r = radius();
    if (r == 0)
        return 0.0;
    const TiltedPoint t = tiltedPoint(p, r);
    // The distance from the polar axis. At the centre with r = 100 and a latitude turn of 30, t1
    // is -50 and rho 86.6, giving -30 degrees, which the sign change below makes 30 north.
    const double rho = std::sqrt(t.t2 * t.t2 + t.x * t.x);
    double angle;
    if (rho != 0.0)
        angle = std::atan(t.t1 / rho);
    else
        angle = t.t1 > 0.0 ? kHalfPi : -kHalfPi;
    // View y grows downward, so north is the negative angle.
    return -(angle * 180.0) / kPi;
}

bool CGlobe::LatLongToPoint(int latitude, int longitude, QPoint* p) const
{
    const int r = radius();
    if (r == 0)
        return false;
    const double a = toRadians(latitude);
    const double b = toRadians(longitude);
    // The place on an unturned sphere, z0 toward the north pole. The longitude turn is applied
    // first and the latitude turn second, the reverse of the order in which the point conversions
    // undo them.
    const double x0 = r * std::cos(b) * std::cos(a);
    const double y0 = r * std::sin(b) * std::cos(a);
    const double z0 = r * std::sin(a);
    const double cl = std::cos(longitudeTurn_);
    const double sl = std::sin(longitudeTurn_);
    const double u = cl * x0 + sl * y0;
    const double v = cl * y0 - sl * x0;
    const double ct = std::cos(latitudeTurn_);
    const double st = std::sin(latitudeTurn_);
    const double depth = ct * u + st * z0;
    const double e = ct * z0 - st * u;
    // Negative depth lies behind the plane through the globe's centre. `p` is written after this
    // test, so a hidden place leaves it alone.
    if (depth < 0.0)
        return false;
    *p = QPoint(static_cast<int>(std::trunc(v)), static_cast<int>(std::trunc(-e)));
    return true;
}
