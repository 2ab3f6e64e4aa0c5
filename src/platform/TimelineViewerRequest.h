#pragma once

// What a window sends the frame with QMM_LAUNCHTIMELINEVIEWER: where the timeline viewer
// should place itself (x, y, width and height in the four fields) and which timeline it shows.

#include <QString>

namespace qm {

struct TimelineViewerRequest {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QString name;
};

} // namespace qm
