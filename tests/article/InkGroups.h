#pragma once

// The inked column groups of a rendered line, for tests that compare where glyphs stand: each
// run of columns holding ink, with its lowest inked row.

#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>

namespace qmtest {

struct InkBox {
    int left = -1;
    int right = -1;
    int bottom = -1;
};

/// The inked column groups of `area`, left to right, each with its lowest inked row.
inline std::vector<InkBox> inkGroups(const QImage& image, QRect area)
{
    area &= image.rect();
    std::vector<InkBox> groups;
    bool open = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        int lowest = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                lowest = y;
        if (lowest < 0) {
            open = false;
            continue;
        }
        if (!open)
            groups.push_back({x, x, lowest});
        open = true;
        groups.back().right = x;
        groups.back().bottom = std::max(groups.back().bottom, lowest);
    }
    return groups;
}

} // namespace qmtest
