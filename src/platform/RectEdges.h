#pragma once

// Rectangles written as their four edges, the way the window layouts give them.

#include <QRect>

namespace qm {

/// The rectangle from `left`, `top` to `right`, `bottom`, the right and bottom edges outside it.
inline QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace qm
