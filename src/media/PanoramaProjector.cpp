/*
 * Turns a full-circle panorama into a perspective picture by tracing one ray per view pixel.
 * paint() and panoramaPoint() both go through prepare(), which refills columnOffset_ and row_, row
 * by row, unless the stored sizes, pitch and field of view still match. Both then add the
 * heading's column to the pixel's offset and bring the sum back into the panorama's width. They
 * share one table, so asking for a point with another view size makes the next paint() rebuild it.
 */
#include "media/PanoramaProjector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::media {
namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * kPi / 180;
}

// atan2 to within a millionth of a radian (a thousandth of a pixel on the largest panorama)
// and several times faster than the library's: the arctangent of the smaller over the larger
// coordinate as a polynomial on [0, 1], then folded into its octant.
float fastAtan2(float y, float x)
{
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float larger = std::max(ax, ay);
    const float a = larger > 0 ? std::min(ax, ay) / larger : 0.0f;
    const float s = a * a;
    float r = -0.0161657367f + s * 0.0028662257f;
    r = 0.0429096138f + s * r;
    r = -0.0752896400f + s * r;
    r = 0.1065626393f + s * r;
    r = -0.1420889944f + s * r;
    r = 0.1999355085f + s * r;
    r = -0.3333314528f + s * r;
    r = a + a * s * r;
    // The polynomial covers only 0 to 45 degrees. A steeper angle is the complement of the swapped
    // one: y = 2, x = 1 gives the arctangent of 0.5, about 0.464, and 1.571 - 0.464 = 1.107.
    if (ay > ax)
        r = float(kPi / 2) - r;
    if (x < 0)
        r = float(kPi) - r;
    return y < 0 ? -r : r;
}

} // namespace

double PanoramaProjector::maxPitch(QSize panorama)
{
    // A full turn spans the width, so 3600 by 600 pixels means 10 pixels per degree and 60 degrees
    // of height: 30 above the horizon and 30 below.
    return panorama.width() > 0 ? 180.0 * panorama.height() / panorama.width() : 0;
}

double PanoramaProjector::wrapHeading(double heading)
{
    heading = std::fmod(heading, 360.0);
    return heading < 0 ? heading + 360 : heading;
}

int PanoramaProjector::headingColumn(QSize panorama, double heading) const
{
    const int column = int(std::lround(wrapHeading(heading) / 360 * panorama.width()));
    // Rounding can reach the width itself: 359.99 degrees on 3600 columns gives 3600, which is
    // column 0 again.
    return column >= panorama.width() ? 0 : column;
}

void PanoramaProjector::prepare(QSize panorama, const ViewAngles& angles, QSize view)
{
    if (panorama == panorama_ && view == view_ && angles.pitch == pitch_ &&
        angles.fieldOfView == fieldOfView_)
        return;
    panorama_ = panorama;
    view_ = view;
    pitch_ = angles.pitch;
    fieldOfView_ = angles.fieldOfView;
    const std::size_t count = std::size_t(view.width()) * std::size_t(view.height());
    columnOffset_.resize(count);
    row_.resize(count);

    // A ray through each pixel, from a camera whose image plane lies `focal` pixels ahead,
    // turned up by the pitch; its yaw gives the column, its elevation the row.
    const double focal = view.width() / 2.0 / std::tan(radians(angles.fieldOfView) / 2);
    const double sinPitch = std::sin(radians(angles.pitch));
    const double cosPitch = std::cos(radians(angles.pitch));
    const float pixelsPerRadian = float(panorama.width() / (2 * kPi));
    const float horizon = float(panorama.height() / 2.0);
    const int lastRow = panorama.height() - 1;
    std::size_t i = 0;
    for (int y = 0; y < view.height(); ++y) {
        const double down = y + 0.5 - view.height() / 2.0;
        // Turns the ray by the pitch. At the view's centre `down` is 0, which leaves an elevation
        // equal to the pitch.
        const float up = float(-down * cosPitch + focal * sinPitch);
        const float ahead = float(focal * cosPitch + down * sinPitch);
        for (int x = 0; x < view.width(); ++x, ++i) {
            const float across = float(x + 0.5 - view.width() / 2.0);
            const float yaw = fastAtan2(across, ahead);
            const float elevation = fastAtan2(up, std::sqrt(across * across + ahead * ahead));
            columnOffset_[i] = std::int32_t(std::floor(yaw * pixelsPerRadian));
            // Rays that pass above or below the panorama repeat its edge row, which keeps the
            // stored row a valid index for paint().
            row_[i] =
                std::clamp(int(std::floor(horizon - elevation * pixelsPerRadian)), 0, lastRow);
        }
    }
}

void PanoramaProjector::paint(const QImage& panorama, const ViewAngles& angles, QImage& out)
{
    if (panorama.isNull() || out.isNull())
        return;
    prepare(panorama.size(), angles, out.size());
    const int width = panorama.width();
    const int base = headingColumn(panorama.size(), angles.heading);
    const auto* source = reinterpret_cast<const QRgb*>(panorama.constBits());
    const qsizetype sourceStride = panorama.bytesPerLine() / qsizetype(sizeof(QRgb));
    std::size_t i = 0;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x, ++i) {
            // The base lies in 0 to width - 1 and the offset within about half a width either way,
            // so one correction is enough.
            int column = base + columnOffset_[i];
            if (column < 0)
                column += width;
            else if (column >= width)
                column -= width;
            line[x] = source[row_[i] * sourceStride + column];
        }
    }
}

std::optional<QPoint> PanoramaProjector::panoramaPoint(QSize panorama, const ViewAngles& angles,
                                                       QSize view, QPoint point)
{
    if (!QRect(QPoint(0, 0), view).contains(point) || panorama.isEmpty())
        return std::nullopt;
    prepare(panorama, angles, view);
    const std::size_t i =
        std::size_t(point.y()) * std::size_t(view.width()) + std::size_t(point.x());
    int column = headingColumn(panorama, angles.heading) + columnOffset_[i];
    // A remainder keeps its sign in C++, so -5 on 3600 columns needs the added width to become
    // 3595.
    column = ((column % panorama.width()) + panorama.width()) % panorama.width();
    return QPoint(column, row_[i]);
}

} // namespace qm::media
