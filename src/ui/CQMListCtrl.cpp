/*
 * Keeps rows of differing heights and scrolls by whole rows: top_ is the index of the first row
 * drawn, and the scroll bar's value is that same index. Painting, hit testing and row rectangles
 * add up heights from top_ downwards, so they agree on where a row stands. Changes to the rows
 * first put current_ and top_ right, then call refresh(), which sets the scroll bar and repaints
 * unless redraw is off. The subclass supplies heights and drawing through MeasureRow and DrawRow.
 */
#include "ui/CQMListCtrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

CQMListCtrl::CQMListCtrl(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
}

CQMListCtrl::~CQMListCtrl() = default;

int CQMListCtrl::GetVScrollWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CQMListCtrl::ResetFrame(int)
{
    updateGeometry();
    updateScrollBar();
    viewport()->update();
}

std::uintptr_t CQMListCtrl::rowData(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[std::size_t(row)].data : 0;
}

int CQMListCtrl::rowHeight(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[std::size_t(row)].height : 0;
}

int CQMListCtrl::rowWidth() const
{
    return std::max(0, contentsRect().width() - GetVScrollWidth());
}

int CQMListCtrl::insertRow(int row, std::uintptr_t data)
{
    if (row < 0 || row > rowCount())
        row = rowCount();
    // The row goes in with height 0 before it is measured, because MeasureRow gets only an index
    // and may look the data up through rowData.
    rows_.insert(rows_.begin() + row, Row{data, 0});
    rows_[std::size_t(row)].height = MeasureRow(row, rowWidth());
    // The index moves along with its row: with current_ at 3, an insert at 3 makes it 4.
    // OnCurrentRowChanged is not called, as the same row stays current.
    if (current_ >= row)
        ++current_;
    // Only a row inserted above the top row shifts top_, which keeps the visible rows in place;
    // one inserted exactly at top_ becomes the new top row.
    if (top_ > row)
        ++top_;
    refresh();
    return row;
}

void CQMListCtrl::removeRows(int row, int count)
{
    if (row < 0 || count <= 0 || row >= rowCount())
        return;
    count = std::min(count, rowCount() - row);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    const int previous = current_;
    // Removing 2 rows from row 3 turns a current row 6 into 4, and a current row 3 or 4 into -1.
    if (current_ >= row + count)
        current_ -= count;
    else if (current_ >= row)
        current_ = -1;
    // A top row among the removed ones gives way to the row that followed them, now at index
    // `row`; the clamp covers a removal that reached the end of the list.
    if (top_ >= row + count)
        top_ -= count;
    else if (top_ > row)
        top_ = row;
    top_ = std::clamp(top_, 0, std::max(0, rowCount() - 1));
    refresh();
    if (current_ == -1 && previous != -1)
        OnCurrentRowChanged(previous, -1);
}

void CQMListCtrl::clearRows()
{
    rows_.clear();
    top_ = 0;
    const int previous = current_;
    current_ = -1;
    refresh();
    if (previous != -1)
        OnCurrentRowChanged(previous, -1);
}

int CQMListCtrl::findRowFromEnd(std::uintptr_t data) const
{
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (rows_[std::size_t(row)].data == data)
            return row;
    }
    return -1;
}

void CQMListCtrl::setCurrentRow(int row)
{
    if (row < -1 || row >= rowCount())
        row = -1;
    // Scrolling comes before the test for an unchanged row, so choosing the current row again
    // still brings it back into view. The loop ends because top_ either reaches `row` or stops at
    // lastTopRow(), from where the remaining rows fit. A row taller than the viewport ends up as
    // the top row.
    if (row >= 0) {
        if (row < top_)
            setTopRow(row);
        else
            while (top_ < row && rowRect(row).bottom() >= viewport()->height())
                setTopRow(top_ + 1);
    }
    if (row == current_)
        return;
    const int previous = current_;
    current_ = row;
    viewport()->update();
    OnCurrentRowChanged(previous, current_);
}

void CQMListCtrl::setTopRow(int row)
{
    top_ = std::clamp(row, 0, lastTopRow());
    if (redraw_) {
        // Unblocked, the new value would come back through scrollContentsBy. With redraw off the
        // bar is left alone until refresh() sets it.
        const QSignalBlocker block(verticalScrollBar());
        verticalScrollBar()->setValue(top_);
        viewport()->update();
    }
}

int CQMListCtrl::rowAt(const QPoint& pos) const
{
    int y = 0;
    for (int row = top_; row < rowCount() && y < viewport()->height(); ++row) {
        const int h = rows_[std::size_t(row)].height;
        if (pos.y() >= y && pos.y() < y + h)
            return pos.x() >= 0 && pos.x() < viewport()->width() ? row : -1;
        y += h;
    }
    return -1;
}

// A row below the visible part still gets its rectangle, lying past the viewport's bottom;
// setCurrentRow relies on this to see whether it must scroll further.
QRect CQMListCtrl::rowRect(int row) const
{
    if (row < top_ || row >= rowCount())
        return {};
    int y = 0;
    for (int k = top_; k < row; ++k)
        y += rows_[std::size_t(k)].height;
    return QRect(0, y, viewport()->width(), rows_[std::size_t(row)].height);
}

void CQMListCtrl::setRedraw(bool on)
{
    redraw_ = on;
    if (on)
        refresh();
}

void CQMListCtrl::OnCurrentRowChanged(int, int) {}

void CQMListCtrl::OnDoubleClick(const QPoint&) {}

void CQMListCtrl::remeasureRows()
{
    const int width = rowWidth();
    for (int row = 0; row < rowCount(); ++row)
        rows_[std::size_t(row)].height = MeasureRow(row, width);
    refresh();
}

int CQMListCtrl::rowsOnPage(int from) const
{
    int y = 0;
    int n = 0;
    for (int row = from; row < rowCount(); ++row) {
        y += rows_[std::size_t(row)].height;
        if (y > viewport()->height())
            break;
        ++n;
    }
    return std::max(1, n);
}

// With heights 20, 20, 50, 20 and a viewport 80 high, rows 3 and 2 take 70 and row 1 would make it
// 90, so the result is 2. A last row taller than the viewport gives its own index, and an empty
// list gives 0.
int CQMListCtrl::lastTopRow() const
{
    // The smallest top row from which every remaining row fits.
    int y = 0;
    int row = rowCount();
    while (row > 0 && y + rows_[std::size_t(row - 1)].height <= viewport()->height()) {
        --row;
        y += rows_[std::size_t(row)].height;
    }
    return std::min(row, std::max(0, rowCount() - 1));
}

void CQMListCtrl::updateScrollBar()
{
    // The range goes out unblocked: the scroll area shows or hides the bar on its change
    // (a list filled while hidden or narrow would otherwise keep the bar of that moment).
    // A value clamped by it only moves the top row to where it is clamped below anyway.
    const int last = lastTopRow();
    verticalScrollBar()->setRange(0, last);
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setPageStep(std::max(1, rowsOnPage(top_)));
    top_ = std::clamp(top_, 0, std::max(0, last));
    verticalScrollBar()->setValue(top_);
}

void CQMListCtrl::refresh()
{
    if (!redraw_)
        return;
    updateScrollBar();
    viewport()->update();
}

void CQMListCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.fillRect(client, GetBkColor());
    const int width = std::min(client.width(), rowWidth());
    int y = 0;
    for (int row = top_; row < rowCount() && y < client.height(); ++row) {
        const int h = rows_[std::size_t(row)].height;
        const QRect rect(0, y, width, h);
        const bool selected = row == current_;
        painter.fillRect(QRect(0, y, client.width(), h), selected ? QColor(0, 0, 0) : GetBkColor());
        painter.setPen(selected ? QColor(255, 255, 255) : QColor(0, 0, 0));
        painter.save();
        DrawRow(painter, row, rect, selected);
        painter.restore();
        if (selected && hasFocus()) {
            painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
            painter.drawRect(QRect(0, y, client.width() - 1, h - 1));
        }
        y += h;
    }
}

void CQMListCtrl::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0)
            setCurrentRow(row);
    }
}

void CQMListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnDoubleClick(event->position().toPoint());
}

void CQMListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (rowCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Without a current row this is -1: Up and Down then both go to row 0, and the page keys count
    // from row 0. With 5 rows on the page, Page Down takes row 2 to row 6.
    const int row = current_;
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentRow(std::max(0, row - 1));
        break;
    case Qt::Key_Down:
        setCurrentRow(std::min(rowCount() - 1, row + 1));
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(rowCount() - 1);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(std::max(0, std::max(row, 0) - rowsOnPage(top_) + 1));
        break;
    case Qt::Key_PageDown:
        setCurrentRow(std::min(rowCount() - 1, std::max(row, 0) + rowsOnPage(top_) - 1));
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CQMListCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

// The bar's value counts rows, so it becomes the top row directly and the deltas are not needed.
void CQMListCtrl::scrollContentsBy(int, int)
{
    top_ = std::clamp(verticalScrollBar()->value(), 0, std::max(0, rowCount() - 1));
    viewport()->update();
}
