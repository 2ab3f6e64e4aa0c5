#include "browse/VozeDuvizadListWin.h"

int CVozeDuvizadListWin::MeasureRow(int row, int width)
{
    // The base hands in the width less a scroll bar's already.
    const int height = CQMListWindow::MeasureRow(row, width);
    return height > 0 ? height + 1 : 0;
}

int CVozeDuvizadListWin::HeightForRows(int rows) const
{
    int height = 2 * frameWidth();
    for (int row = 0; row < std::min(rows, rowCount()); ++row)
        height += rowHeight(row);
    return height;
}
