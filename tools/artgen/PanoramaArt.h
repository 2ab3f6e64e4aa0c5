#pragma once

// The sample bubble views' panoramas: full-circle pictures of a small harbour, each with the
// spots the drawing marks (a "RESET" sign, a path to the other view). The disc builder stores
// them as a bubble file; headings and rectangles are in the panorama's pixels and degrees as
// the bubble file describes them.

#include <QImage>
#include <QRect>
#include <QString>
#include <string_view>
#include <vector>

namespace qm::art {

struct PanoramaMark {
    QString name;
    QRect rect;
    int target = -1; ///< the view it leads to, -1 for none
};

struct PanoramaPicture {
    QString name;
    QImage image;
    int heading = 0;       ///< hundredths of a degree
    int pitch = 0;         ///< hundredths of a degree
    int fieldOfView = 600; ///< tenths of a degree
    std::vector<PanoramaMark> marks;
};

/// The views of the sample place `name` ("harbour"); empty for a place not drawn here.
std::vector<PanoramaPicture> drawBubblePlace(std::string_view name);

} // namespace qm::art
