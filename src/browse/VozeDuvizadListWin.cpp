#include "browse/VozeDuvizadListWin.h"

int CVozeDuvizadListWin::MeasureRow(int row, int width)
{
    // The base hands in the width less a scroll bar's.
    const int height =
        CQMListWindow::MeasureRow(row, fullWidth_ ? width + GetVScrollWidth() : width);
    return height > 0 ? height + 1 : 0;
}

void CVozeDuvizadListWin::DrawRow(QPainter& painter, int row, const QRect& rect, bool selected)
{
    // Drawn in the width the row was measured in.
    CQMListWindow::DrawRow(painter, row,
                           fullWidth_ ? rect.adjusted(0, 0, GetVScrollWidth(), 0) : rect, selected);
}

void CVozeDuvizadListWin::SetFullWidthRows(bool full)
{
    if (full == fullWidth_)
        return;
    fullWidth_ = full;
    remeasureRows();
}

int CVozeDuvizadListWin::HeightForRows(int rows) const
{
    int height = 2 * frameWidth();
    for (int row = 0; row < std::min(rows, rowCount()); ++row)
        height += rowHeight(row);
    return height;
}
