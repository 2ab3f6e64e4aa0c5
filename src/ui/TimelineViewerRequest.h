#pragma once

// What a window hands the frame with QMM_LAUNCHTIMELINEVIEWER: where the timeline viewer
// should place itself and which timeline it shows. The frame owns the request from then on.

#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>

namespace qm {

/// The four numbers carry x, y, width and height of the viewer's window on the screen.
struct TimelineViewerRequest {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QString name;
};

/// The viewer placed over a window: 40 pixels in from its screen left and 10 down from its
/// screen top, 80 narrower and 40 lower than its client area, but at least 200 by 200.
inline TimelineViewerRequest timelineViewerOver(QPoint screenTopLeft, QSize client, QString name)
{
    constexpr int kLeftInset = 40, kTopInset = 10, kWidthLoss = 80, kHeightLoss = 40;
    constexpr int kMinSize = 200;
    return {screenTopLeft.x() + kLeftInset, screenTopLeft.y() + kTopInset,
            std::max(client.width() - kWidthLoss, kMinSize),
            std::max(client.height() - kHeightLoss, kMinSize), std::move(name)};
}

} // namespace qm
