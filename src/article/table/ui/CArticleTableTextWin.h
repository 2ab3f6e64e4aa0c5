#pragma once

// The table text pane of the table window ("Table Text", child id 1): the table's pieces with
// their fonts and footnote marks, the heading rows and the row-label column kept in place while
// the rest scrolls, search hits in red, links that open their articles, selection by dragging,
// the dictionary look-up of a double-clicked word, copying as tab-separated text and the
// drawing of the table's lines on printed pages.

#include "article/table/ui/CTableTextPane.h"

#include <QRect>
#include <cstdint>
#include <string>

class QPainter;
namespace qm {
class QtTableFonts;
}

class CArticleTableTextWin : public CTableTextPane {
    Q_OBJECT
public:
    static constexpr int kChildId = 1;

    explicit CArticleTableTextWin(CTableMainWin* main, QWidget* parent = nullptr);

    QColor GetBkColor() const override { return QColor(255, 255, 231); }

    /// Sets up scrolling and the first view of the main window's table.
    void SetTable();
    /// No table attached (a new one is on its way).
    void Detach() { setUp_ = false; }
    /// Draws the table into `painter` (the client area).
    void Draw(QPainter& painter);
    /// Draws body lines first..last of the printer layout, below the repeated heading rows.
    void PrintPage(QPainter& painter, const qm::QtTableFonts& fonts, int lineHeight, int pageWidth,
                   int leftMargin, int topMarginLines, int first, int last) const;
    void SelectAll();
    void Copy();
    bool HasSelection() const
    {
        return selectionState_ == kDragging || selectionState_ == kSelected;
    }
    void OnFootnotesHidden();
    void UpdateScrollRange();
    /// The index of the link hot spot (not a footnote one) strictly holding `point`, or -1.
    int FindHotSpot(QPoint point) const;
    /// Fills `at` with the text under `point`; false when no piece's text is there.
    bool HitTestText(TextPosition& at, QPoint point);
    bool HitNoteIcon(QPoint point) const;
    void StartSelection(QPoint point);
    void DragSelection(QPoint point);
    void EndSelection(QPoint point);
    void ExtendSelection(QPoint point);

    bool IsBusy() const { return busy_; }
    void EndBusy() { busy_ = false; }
    int GetTopLine() const { return topLine_; }
    int GetHScrollMaximum() const { return hmax_; }
    const std::string& GetSelectionText() const { return selectionText_; }
    /// The on-screen x of line `k` of piece `p`.
    int PieceLineX(int piece, int k) const;
    int PieceLineY(int piece, int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void OnScroll(Qt::Orientation orientation, ScrollCode code, int thumb) override;

private:
    bool inFootnoteRange(int piece) const;
    int horizontalStep() const;
    void setHorizontal(bool keepProportion);
    void onVScroll(ScrollCode code, int thumb);
    void onHScroll(ScrollCode code, int thumb);
    void updateSelectionText();
    /// State 0 when both ends lie in one piece whose text begins with white space, else 3.
    void settleSelection();
    void lookUpSelectedWord();
    void drawMarks(QPainter& painter, int piece, int lineCount, int lastLineRight, int firstX,
                   int lastY) const;

    bool busy_ = false;
    bool setUp_ = false;
    QRect body_;
    int lineHeight_ = 0;
    int tableWidth_ = 0;
    int headingLines_ = 0;
    int bodyLines_ = 0;
    int totalLines_ = 0;
    int topLine_ = 0;
    int vpos_ = 0;
    int vmax_ = 0;
    int visibleBodyHeight_ = 0;
    int visibleLines_ = 0;
    int hpos_ = 0;
    int hmax_ = 0;
    bool hNeeded_ = false;
    int centring_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    int dragMode_ = 0;
    bool moved_ = false;
    int pendingKey_ = 0; ///< C or A pressed with Ctrl, acted on when it comes up
    std::string selectionText_;
};
