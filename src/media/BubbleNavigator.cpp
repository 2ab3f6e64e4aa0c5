/*
 * Keeps the view being shown and the angles it is seen from, and passes both to the projector for
 * painting and for finding spots. Reset and GoTo set view_ before calling look, because the pitch
 * limit in Turn comes from the current view.
 */
#include "media/BubbleNavigator.h"

#include <algorithm>

namespace qm::media {

BubbleNavigator::BubbleNavigator(BubbleFile file)
    : file_(std::move(file))
{
    Reset();
}

void BubbleNavigator::look(const BubbleView& view)
{
    angles_.heading = view.heading / 100.0;
    // Pitch starts from zero so that Turn's relative step lands on the view's own pitch, cut to
    // this panorama's limit.
    angles_.pitch = 0;
    // A file may ask for 1200 tenths, 120 degrees, which becomes 100 here.
    angles_.fieldOfView = std::clamp(view.fieldOfView / 10.0, kMinZoomDegrees, kMaxZoomDegrees);
    Turn(0, view.pitch / 100.0);
}

void BubbleNavigator::Reset()
{
    view_ = 0;
    if (!file_.views.empty())
        look(file_.views.front());
}

void BubbleNavigator::GoTo(int index)
{
    if (index < 0 || index >= ViewCount())
        return;
    view_ = index;
    look(View());
}

void BubbleNavigator::Turn(double heading, double pitch)
{
    const double limit = PanoramaProjector::maxPitch(View().panorama.size());
    angles_.heading = PanoramaProjector::wrapHeading(angles_.heading + heading);
    angles_.pitch = std::clamp(angles_.pitch + pitch, -limit, limit);
}

void BubbleNavigator::Zoom(double factor)
{
    angles_.fieldOfView =
        std::clamp(angles_.fieldOfView * factor, kMinZoomDegrees, kMaxZoomDegrees);
}

const BubbleSpot* BubbleNavigator::SpotAt(QSize viewSize, QPoint point)
{
    const std::optional<QPoint> at =
        projector_.panoramaPoint(View().panorama.size(), angles_, viewSize, point);
    if (!at)
        return nullptr;
    for (const BubbleSpot& spot : View().spots)
        if (spot.rect.contains(*at))
            return &spot;
    return nullptr;
}

void BubbleNavigator::Paint(QImage& out)
{
    projector_.paint(View().panorama, angles_, out);
}

} // namespace qm::media
