#pragma once

// Where the reader stands and looks in a bubble file: the view shown, its heading, pitch and
// zoom, and what lies under a point of the picture. Plain QtGui; the viewer window drives it.

#include "media/BubbleFile.h"
#include "media/PanoramaProjector.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace qm::media {

inline constexpr double kMinZoomDegrees = 20;
inline constexpr double kMaxZoomDegrees = 100;

class BubbleNavigator {
public:
    /// `file` has at least one view (readBubbleFile makes sure of it).
    explicit BubbleNavigator(BubbleFile file);

    int ViewIndex() const { return view_; }
    int ViewCount() const { return int(file_.views.size()); }
    const BubbleView& View() const { return file_.views[std::size_t(view_)]; }
    const ViewAngles& Angles() const { return angles_; }

    /// The first view, looking where it starts.
    void Reset();
    /// View `index` looking where it starts; out-of-range indices change nothing.
    void GoTo(int index);
    /// Turns by degrees: heading wraps round, pitch stops at what the panorama shows.
    void Turn(double heading, double pitch);
    /// Multiplies the field of view by `factor` (below 1 moves closer), within 20 to 100 degrees.
    void Zoom(double factor);

    /// The spot under `point` of a view of size `viewSize`, or null.
    const BubbleSpot* SpotAt(QSize viewSize, QPoint point);
    /// Paints the current view into `out` (RGB32).
    void Paint(QImage& out);

private:
    void look(const BubbleView& view);

    BubbleFile file_;
    int view_ = 0;
    ViewAngles angles_;
    PanoramaProjector projector_;
};

} // namespace qm::media
