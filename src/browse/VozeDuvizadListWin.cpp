#include "browse/VozeDuvizadListWin.h"

#include <QApplication>
#include <QStyle>

namespace {

int scrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

int CVozeDuvizadListWin::MeasureRow(int row, int width)
{
    const int height = CQMListWindow::MeasureRow(row, width - scrollBarWidth());
    return height > 0 ? height + 1 : 0;
}

void CVozeDuvizadListWin::DrawRow(QPainter& painter, int row, const QRect& rect, bool selected)
{
    // Drawn in the width the row was measured in, so that a wrapped text fills its row.
    CQMListWindow::DrawRow(painter, row, rect.adjusted(0, 0, -scrollBarWidth(), 0), selected);
}
