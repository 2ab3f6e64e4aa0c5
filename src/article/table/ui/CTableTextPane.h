#pragma once

// The base of the two panes of the table window: the table text pane and the footnotes pane.
// It holds what both share: the main table window and its table, the reader's selection (its
// two ends as text positions) and the drawing of one run of table text with the selection and
// the search hits marked, and the scroll bars the panes lay out along their edges.

#include "article/table/TableText.h"
#include "ui/CQMScrollWnd.h"

#include <QRect>
#include <cstdint>
#include <optional>
#include <string>

class CArticleTable;
class CTableMainWin;
class QPainter;
class QScrollBar;

class CTableTextPane : public CQMScrollWnd {
    Q_OBJECT
public:
    /// A place in the table's text: the piece and the character in it.
    struct TextPosition {
        std::uint32_t offset = 0; ///< of the piece's text
        int separator = 0;        ///< the piece's separator index
        int piece = 0;
        int line = 0;      ///< line of the piece
        int character = 0; ///< in the piece
        std::uint32_t position() const { return offset + static_cast<std::uint32_t>(character); }
    };
    /// Selection states: none, anchor placed, dragging, selected.
    enum SelectionState { kNoSelection = 0, kAnchored = 1, kDragging = 2, kSelected = 3 };

    /// What a scroll bar asks for.
    enum class ScrollCode {
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        ThumbTrack,
        ThumbPosition,
        Top,
        Bottom,
        EndScroll
    };

    explicit CTableTextPane(CTableMainWin* main, QWidget* parent = nullptr);
    ~CTableTextPane() override;

    /// Draws `length` characters of `text` from `start` at (x, y) (the top of the line) on
    /// `baseline` (qm::tablePieceBaseline) in `font`, `colour` for the plain characters, the
    /// selection blue on lavender, hits red.
    /// Returns the hit cursor: the index of the last hit the run reached.
    int DrawTextRun(QPainter& painter, const QFont& font, int x, int y, int baseline,
                    const std::string& text, std::uint32_t start, int length, const QColor& colour);

    bool SelectionOverlaps(std::uint32_t position, int length) const;
    /// The selection's first character, snapped back to the start of its word.
    std::uint32_t GetSelectionStart() const;
    /// The selection's last character, snapped on to the end of its word.
    std::uint32_t GetSelectionEnd() const;
    void ClearSelection();
    int GetSelectionState() const { return selectionState_; }

    /// What a scroll bar's action does: `thumb` is the thumb's place for the thumb codes.
    void Scroll(Qt::Orientation orientation, ScrollCode code, int thumb = 0)
    {
        OnScroll(orientation, code, thumb);
    }

    /// The client area: the pane less its scroll bars.
    QRect ClientRect() const;

protected:
    const CArticleTable* table() const;
    /// The first hot spot strictly holding `point` among the footnote ones (`footnote`) or the
    /// others; -1 when none.
    int findHotSpot(QPoint point, bool footnote) const;
    CTableMainWin* mainWin() const { return main_; }

    /// Adds the scroll bars the pane scrolls with; their actions arrive in OnScroll.
    void AddScrollBars(bool vertical, bool horizontal);
    QScrollBar* verticalBar() const { return vbar_; }
    QScrollBar* horizontalBar() const { return hbar_; }
    /// Sets a bar's range and position without calling OnScroll; an empty range hides it.
    void SetBar(QScrollBar* bar, int minimum, int maximum, int position);
    virtual void OnScroll(Qt::Orientation, ScrollCode, int) {}
    void resizeEvent(QResizeEvent* event) override;

    std::optional<qm::TextSelection> shownSelection() const;

    int selectionState_ = kNoSelection;
    TextPosition anchor_;
    TextPosition moving_;
    TextPosition hitTest_;
    int hitCursor_ = 0;

private:
    void onBarAction(QScrollBar* bar, Qt::Orientation orientation, int action);
    void placeBars();

    CTableMainWin* main_;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
};
