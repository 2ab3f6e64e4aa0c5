/*
 * Picks a row's column positions and widths from its cell count alone, and scales a finished
 * geometry by a percentage.
 */
#include "article/table/TableGeometry.h"

#include <cassert>

namespace qm {

RowGeometry rowGeometry(int cells)
{
    assert(cells >= 1 && cells <= 20);
    RowGeometry g;
    auto evenColumns = [&g](int step) {
        for (int k = 0; k < 20; ++k)
            g.left[static_cast<std::size_t>(k)] = 10 + step * k;
    };
    if (cells == 1) {
        // Assigning g clears left, so evenColumns has to run afterwards. It fills all 20 entries,
        // not just those in use.
        g = {600, 20, 610, {}};
        evenColumns(0);
    } else if (cells == 2) {
        g = {290, 20, 610, {}};
        evenColumns(300);
    } else if (cells <= 6) {
        static constexpr int kTotals[] = {610, 810, 1010, 1200};
        g = {190, 200, kTotals[cells - 3], {}};
        evenColumns(200);
    } else if (cells <= 13) {
        // Each cell past the seventh adds 150 units: 9 cells give 1060 + 300 = 1360.
        g = {140, 150, 1060 + 150 * (cells - 7), {}};
        evenColumns(150);
    } else {
        // Column 10 and on lie 200 units after column 9, not 100.
        g = {90, 100, 1510 + 100 * (cells - 14), {}};
        for (int k = 0; k < 20; ++k)
            g.left[static_cast<std::size_t>(k)] = (k <= 9 ? 10 : 110) + 100 * k;
    }
    return g;
}

RowGeometry scaledGeometry(const RowGeometry& g, int percent)
{
    // Each value is cut to a whole unit on its own: at 75 percent a width of 190 becomes 142 and a
    // left edge of 10 becomes 7.
    RowGeometry s;
    s.textWidth = g.textWidth * percent / 100;
    s.pitch = g.pitch * percent / 100;
    s.totalWidth = g.totalWidth * percent / 100;
    for (std::size_t k = 0; k < g.left.size(); ++k)
        s.left[k] = g.left[k] * percent / 100;
    return s;
}

} // namespace qm
