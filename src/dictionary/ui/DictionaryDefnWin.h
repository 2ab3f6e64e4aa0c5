#pragma once

// The definition pane (8010): the entries from the current entry on as word-wrapped text
// with bold and italic runs, scrolling on into the following or preceding entries. The
// reader selects whole words by dragging (the selection goes into the tab's edit); a
// double-click looks the word up. The scroll bar runs from 0 to the rows in view and moves
// the pane only when its box is let go (a jump to that part of the dictionary).

#include "dictionary/DefinitionPaneModel.h"
#include "dictionary/ui/FontMeasurer.h"
#include "ui/CQMScrollWnd.h"

#include <optional>
#include <string>

class CDictionaryTabWin;
class QScrollBar;

class CDictionaryDefnWin : public CQMScrollWnd {
    Q_OBJECT
public:
    static constexpr int kId = 8010;
    /// The most characters of a selection that go into the edit.
    static constexpr int kEditLimit = 40;

    explicit CDictionaryDefnWin(CDictionaryTabWin& tab);
    ~CDictionaryDefnWin() override;

    bool Create(QWidget* parent, const QRect& rect);
    /// Starts over at the document's current entry.
    void Rebuild();
    /// Prints every entry read since the last rebuild.
    void Print();
    /// The selected text (Windows-1252), at most `limit` characters (-1: all); none when
    /// nothing is selected.
    std::optional<std::string> GetSelectedText(int limit) const;
    /// A scroll code of CDictionaryTabWin::ScrollCode.
    void VScroll(int code, int position = 0);

    const std::vector<std::string>& Lines() const { return model_.Lines(); }
    int FirstLine() const { return model_.First(); }
    const qm::dict::DefinitionPaneModel& model() const { return model_; }
    int lineHeight() const { return lineHeight_; }
    QScrollBar* scrollBar() const { return bar_; }
    /// The text area: the client area less the scroll bar.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Refresh();
    void SyncScrollBar();
    /// The display line and byte under `point` (the row clamped to the lines there are).
    qm::dict::TextPos PositionAt(QPoint point) const;
    /// Where a click ends: the selected text into the edit.
    void FinishClick(QPoint point);
    /// Whether the first click of `doubleClick` landed on this pane too. The desktop pairs
    /// two clicks wherever the first one went, and a click on a word list row brings this
    /// pane up under the pointer before the second click arrives.
    bool FirstClickWasHere(const QMouseEvent& doubleClick) const;

    CDictionaryTabWin& tab_;
    QScrollBar* bar_ = nullptr;
    qm::dict::FontMeasurer measurer_;
    qm::dict::DefinitionPaneModel model_;
    int lineHeight_ = 15;
    bool started_ = false;
    bool selecting_ = false;
    bool mouseDown_ = false;
    /// When the left button was last pressed on this pane.
    std::optional<quint64> lastPress_;
};
