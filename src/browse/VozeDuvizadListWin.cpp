#include "browse/VozeDuvizadListWin.h"

#include <QApplication>
#include <QStyle>

int CVozeDuvizadListWin::MeasureRow(int row, int width)
{
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int height = CQMListWindow::MeasureRow(row, width - scrollBar);
    return height > 0 ? height + 1 : 0;
}
