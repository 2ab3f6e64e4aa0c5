#pragma once

// Paints a perspective view of a full-circle panorama (see BubbleFile.h for its geometry):
// the view looks along a heading and a pitch with a field of view across its width. Plain
// QtGui; no widgets.
//
// Speed: for one output size, panorama size, pitch and field of view the projector keeps a
// table with, for every output pixel, the panorama row and the column offset from the
// heading's column. Turning left or right only moves that column, so a turn repaints with
// one table look-up and one copied pixel per pixel; a change of pitch or zoom rebuilds the
// table once.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm::media {

/// Where a view looks. Angles in degrees: heading 0 looks at the panorama's left edge and
/// grows to the right; pitch is positive upwards; fieldOfView spans the view's width.
struct ViewAngles {
    double heading = 0;
    double pitch = 0;
    double fieldOfView = 60;
};

class PanoramaProjector {
public:
    /// Paints `panorama` (RGB32) seen at `angles` into `out` (RGB32, of the view's size).
    void paint(const QImage& panorama, const ViewAngles& angles, QImage& out);
    /// The panorama pixel seen at `point` of a view of size `view`; none when `point` lies
    /// outside the view.
    std::optional<QPoint> panoramaPoint(QSize panorama, const ViewAngles& angles, QSize view,
                                        QPoint point);

    /// The highest pitch (degrees) a panorama of this size can show.
    static double maxPitch(QSize panorama);
    /// The heading brought into 0 to 360 degrees.
    static double wrapHeading(double heading);

private:
    void prepare(QSize panorama, const ViewAngles& angles, QSize view);
    int headingColumn(QSize panorama, double heading) const;

    QSize panorama_;
    QSize view_;
    double pitch_ = 0;
    double fieldOfView_ = 0;
    std::vector<std::int32_t> columnOffset_; ///< per view pixel, from the heading's column
    std::vector<std::int32_t> row_;          ///< per view pixel, the panorama row
};

} // namespace qm::media
