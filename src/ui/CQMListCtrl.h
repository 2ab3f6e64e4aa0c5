#pragma once

// An owner-drawn list box with rows of varying height. Each row carries one value (its item
// data); a subclass measures a row once, when it is added, and draws it. The base keeps the
// rows, the current row and the top row, scrolls by whole rows, paints the background and
// the row colours (white on black for the current row, black on the background otherwise),
// and moves the current row with the mouse and the navigation keys.

#include <QAbstractScrollArea>
#include <cstdint>
#include <vector>

class CQMListCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CQMListCtrl(QWidget* parent = nullptr);
    ~CQMListCtrl() override;

    /// The background of the list: white.
    virtual QColor GetBkColor() const { return QColor(255, 255, 255); }
    /// The width of a vertical scroll bar.
    int GetVScrollWidth() const;
    /// Lays the frame and the scroll bar out again at once.
    void ResetFrame(int value = 0);

    int childId() const { return childId_; }
    void setChildId(int id) { childId_ = id; }

    // Rows.
    int rowCount() const { return int(rows_.size()); }
    std::uintptr_t rowData(int row) const;
    int rowHeight(int row) const;
    /// Inserts a row before `row` (at the end when `row` is out of range) and measures it;
    /// returns its index. The current row stays on the row it was on.
    int insertRow(int row, std::uintptr_t data);
    /// Removes `count` rows from `row`; the current row is lost when it is among them.
    void removeRows(int row, int count = 1);
    void clearRows();
    /// The first row whose data is `data`, searched from the end; -1 when none.
    int findRowFromEnd(std::uintptr_t data) const;

    /// The current (selected) row, -1 when none.
    int currentRow() const { return current_; }
    /// Makes `row` (-1: none) the current row and scrolls it into view.
    void setCurrentRow(int row);
    int topRow() const { return top_; }
    void setTopRow(int row);
    /// The row at a point of the viewport, -1 when none.
    int rowAt(const QPoint& pos) const;
    /// The row's rectangle in the viewport; empty when the row is above the top row.
    QRect rowRect(int row) const;

    /// While off, adding and removing rows neither repaints nor updates the scroll bar.
    void setRedraw(bool on);
    /// The width rows are measured and drawn in: the client width less a scroll bar's, so
    /// that a scroll bar coming and going does not change the wrapping.
    int rowWidth() const;

protected:
    /// The height of `row` when laid out `width` pixels wide.
    virtual int MeasureRow(int row, int width) = 0;
    /// Draws `row` into `rect`; the painter's pen already has the row's text colour and the
    /// background is filled.
    virtual void DrawRow(QPainter& painter, int row, const QRect& rect, bool selected) = 0;
    /// Called after every change of the current row (to -1 as well).
    virtual void OnCurrentRowChanged(int previous, int current);
    virtual void OnDoubleClick(const QPoint& pos);

    /// Measures every row anew (after a change of width or font).
    void remeasureRows();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Row {
        std::uintptr_t data;
        int height;
    };

    void updateScrollBar();
    int lastTopRow() const;
    int rowsOnPage(int from) const;
    void refresh();

    std::vector<Row> rows_;
    int current_ = -1;
    int top_ = 0;
    int childId_ = 0;
    bool redraw_ = true;
};
