#pragma once

// Column geometry of a table row, chosen by the row's number of cells (1-20), in layout units
// (pixels on screen).

#include <array>

namespace qm {

struct RowGeometry {
    int textWidth = 0;          ///< room for a cell's text
    int pitch = 0;              ///< column step, the horizontal scroll step
    int totalWidth = 0;         ///< width of the whole row
    std::array<int, 20> left{}; ///< left edge of each column
};

/// The screen geometry of a row of `cells` cells (1-20).
RowGeometry rowGeometry(int cells);
/// Every value scaled by `percent`.
RowGeometry scaledGeometry(const RowGeometry& g, int percent);

} // namespace qm
