#pragma once

// The footnotes pane of the table window ("Table Footnotes", child id 2): the table's footnote
// pieces on a yellow ground, their marks, and links that open their articles. It scrolls
// vertically by whole lines and prints the footnotes at the foot of every printed page.

#include "article/table/ui/CTableTextPane.h"

class QPainter;
namespace qm {
class QtTableFonts;
}

class CTableFootnoteWin : public CTableTextPane {
    Q_OBJECT
public:
    static constexpr int kChildId = 2;

    explicit CTableFootnoteWin(CTableMainWin* main, QWidget* parent = nullptr);

    /// Takes the main window's table (every table opened).
    void AttachTable();
    /// No table attached: nothing is painted or sized.
    void Detach();
    /// Draws the footnotes for a printed page, `offset` lines down, `lineHeight` apart.
    void PrintFootnotes(QPainter& painter, const qm::QtTableFonts& fonts, int lineHeight,
                        int offset) const;

    bool IsReady() const { return ready_; }
    bool IsBusy() const { return busy_; }
    /// Takes the mouse again after a link was followed (the table window is current again).
    void EndBusy() { busy_ = false; }
    int GetLineCount() const { return lineCount_; }
    int GetFirstVisibleLine() const { return firstVisible_; }
    int GetScrollPosition() const { return position_; }
    int GetScrollMaximum() const { return scrollMax_; }
    /// The index of the active hot spot strictly holding `point`, -1 when none.
    int FindHotSpot(QPoint point) const;
    /// Resets the scroll bar to 0..0 at 0; its next size change sets the range again.
    void ResetScrollBar();

    QColor GetBkColor() const override { return QColor(255, 238, 166); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void OnScroll(Qt::Orientation orientation, ScrollCode code, int thumb) override;

private:
    void updateRange();
    void draw(QPainter& painter);

    bool hasFootnotes_ = false;
    int lineCount_ = 0;
    int firstVisible_ = 0;
    int lineHeight_ = 0;
    int lastHeight_ = 0;
    int scrollMax_ = 0;
    int position_ = 0;
    bool ready_ = false;
    bool busy_ = false;
};
