#pragma once

// The virtual list: shows lists of any length (atlas places, Voze Duvizad results, media
// lists) by asking its data provider (CBaseListData) only for the rows it is about to show.
// It lays those rows out with word-wrapped text of varying height, keeps the rectangles of the
// visible rows, scrolls by rows through its scroll bar and reports clicks to its parent.
//
// Rows are numbered from 1. The scroll position is a row number too: the scroll bar runs from
// 0 to the row count − 1, and a layout from row n shows row n first (0 and 1 both show row 1),
// so the bottom of the bar shows the row before the last at the top.
//
// Two forms of row: the text form (lines wrapped at blanks, continuation lines 5 pixels further
// right, marker 617 after an online article whose file is missing) and the icon form of the
// lists with child id 160002 or 28930 (a 16 by 16 icon in a 25-pixel margin, 11-point text).
//
// The provider is not owned and must outlive the list. A change of size or of the provider's
// rows is noticed only when the owner calls Relayout or SetTopIndex.

#include "data/listdata/BaseListData.h"
#include "ui/CQMScrollWnd.h"
#include "ui/ListIcons.h"
#include "ui/ListText.h"
#include "ui/WindowStyles.h"

#include <QRect>
#include <vector>

class QScrollBar;

/// The rows on screen as last laid out, top to bottom.
class CVirtualVisibleRectArray {
public:
    struct Entry {
        QRect rect;          ///< client coordinates
        int row = 0;         ///< the row shown
        int data = 0;        ///< set to the row by the layout; subclasses may use it
        bool marker = false; ///< drawn with the online marker
    };

    void Add(const Entry& entry) { entries_.push_back(entry); }
    void RemoveAll() { entries_.clear(); }
    int GetSize() const { return int(entries_.size()); }
    const Entry& GetAt(int index) const { return entries_[std::size_t(index)]; }
    /// The index of the first entry whose rectangle holds (x, y), -1 when none.
    int HitTest(int x, int y) const;

private:
    std::vector<Entry> entries_;
};

class CQMVListWnd : public CQMScrollWnd {
    Q_OBJECT
public:
    static constexpr unsigned WS_VISIBLE = qm::WS_VISIBLE;
    static constexpr unsigned WS_VSCROLL = qm::WS_VSCROLL;
    /// List flag: the layout stops at the first row that reaches the bottom less one pixel.
    static constexpr unsigned kStopAtBottom = 0x100;
    /// List flag: scrolling ends where the last rows fill the list, never leaving an empty
    /// box below the last row.
    static constexpr unsigned kFillLastPage = 0x200;
    /// List flag: a click gives the list the keyboard focus; Home and End then choose the first
    /// and the last row, Up and Down the row above and below, Page Up and Page Down scroll a
    /// page.
    static constexpr unsigned kKeyboardChoice = 0x400;
    /// The code of the click notification.
    static constexpr int kClickCode = 2;
    static constexpr int kDefaultFontSize = 90; ///< tenths of a point
    static constexpr int kIconFontSize = 110;
    static constexpr int kIconMargin = 25;
    static constexpr int kContinuationIndent = 5;

    /// Scroll-bar codes of OnVScroll.
    enum ScrollCode {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_BOTTOM = 7,
    };

    /// `provider` is not owned.
    explicit CQMVListWnd(CBaseListData* provider = nullptr, QWidget* parent = nullptr);
    ~CQMVListWnd() override;

    /// Places the list (style WS_VSCROLL gives it a scroll bar, WS_VISIBLE shows it), keeps
    /// the list flags, lays out from the first row and sets the scroll range. False without a
    /// provider.
    virtual bool Create(unsigned style, unsigned listFlags, const QRect& rect, QWidget* parent,
                        int id);
    /// The measurer of row texts (not owned; the default one when null).
    void setMeasurer(qm::ListTextMeasurer* measurer) { measurer_ = measurer; }

    /// The row of the first visible entry, -1 when none.
    virtual int GetFirstVisibleIndex() const;
    /// After the entry whose data is `data`, scanning down: the data of the next entry with
    /// non-zero data; 0 when none.
    virtual int GetNextItemData(int data) const;
    /// After the entry whose data is `data`, scanning up: the row of the next entry with
    /// non-zero data; 0 when none.
    virtual int GetPrevItemIndex(int data) const;
    /// The row of the last entry with non-zero data, -1 when none.
    virtual int GetLastVisibleIndex() const;
    /// The data of the first entry, 0 when none.
    virtual int GetFirstVisibleData() const;
    /// Lays the rows out from `firstRow` (clamped to 1 .. row count); returns the first row
    /// shown, 0 when none.
    virtual int Layout(int firstRow, bool invalidate);
    /// Paints the visible rows and clears the rest of the client area.
    virtual void Paint(QPainter& painter);

    /// Lays out from `row` and moves scroll position, selection and scroll bar there.
    int SetTopIndex(int row);
    /// SetTopIndex with the first visible data, when there is any.
    void Relayout();
    /// Sets the font size (tenths of a point) for the next layout; returns the previous one.
    int SetFontPointSize(int tenths);
    /// Makes `row` the chosen row, drawn highlighted and scrolled whole into view, where a
    /// new size (Relayout) keeps it until the reader scrolls; 0 (or a row outside the list)
    /// chooses none and leaves the view.
    void ChooseRow(int row);
    /// The choice by key of a list with kKeyboardChoice (see there), for a list that takes its
    /// keys from another control; false for a key it does not use.
    bool ChooseByKey(int key);
    /// Makes the provider load the selected row; the provider's answer.
    int LoadSelectedRow();
    /// The scroll-bar table (see the header comment).
    void OnVScroll(int code, int thumbPosition = 0);

    /// Measures (`painter` null) or draws one row of the text form into `rect` (its bottom is
    /// set); returns the height used.
    int DrawItemText(const QString& text, QRect& rect, QPainter* painter, bool marker);
    /// The same for the icon form; `iconId` 0 draws no icon.
    int DrawItemWithIcon(int iconId, const QString& text, QRect& rect, QPainter* painter);

    const CVirtualVisibleRectArray& visibleRows() const { return visible_; }
    int selection() const { return selection_; }
    /// The row the reader last clicked (drawn highlighted), 0 for none.
    int clickedRow() const { return clicked_; }
    /// The highest scroll position: the row before the last, or with kFillLastPage the first
    /// row of the last full page.
    int maxScrollPosition();
    int scrollPosition() const { return scrollPos_; }
    int largestVisibleIndex() const { return largestVisible_; }
    int fontPointSize() const { return fontSize_; }
    int childId() const { return childId_; }
    bool isIconList() const;
    /// The area rows are laid out in: the window less its scroll bar.
    QRect clientRect() const;
    QScrollBar* scrollBar() const { return scrollBar_; }

signals:
    /// A click on a row: the list's child id and kClickCode. A double-click sends it too.
    void command(int id, int code);
    /// A double-click on a row of an icon list, meant for the parent of the list's parent.
    void iconListDoubleClicked();

protected:
    CBaseListData* provider() const { return provider_; }

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qm::ListTextMeasurer& measurer() const;
    /// The last pixel column of a row's text.
    int textRight() const;
    int iconFor(const ListItemInfo& info) const;
    /// Measures the row of `info` laid out from `top`; its rectangle, with the online marker.
    QRect measureRow(const ListItemInfo& info, int top, bool& marker);
    /// The first row from which the last rows fill the client area.
    int lastPageTop();
    void clickAt(const QPoint& pos, bool doubleClick);
    /// Whether `row` is laid out with its whole height in the list.
    bool isRowWhole(int row) const;
    /// The least scrolling that shows `row` whole.
    void scrollToRow(int row);
    void onScrollAction(int action);
    void placeScrollBar();

    CBaseListData* provider_;
    QScrollBar* scrollBar_ = nullptr;
    qm::ListTextMeasurer* measurer_ = nullptr;
    qm::ListIconCache icons_;
    CVirtualVisibleRectArray visible_;
    unsigned listFlags_ = 0;
    int childId_ = 0;
    int largestVisible_ = 0;
    int fontSize_ = kDefaultFontSize;
    int selection_ = -1;
    int clicked_ = 0;
    int scrollPos_ = 0;
    struct LastPage {
        int count = -1;
        QSize client;
        int fontSize = 0;
        int top = 1;
    } lastPage_;
    bool highlight_ = false;
    bool followChosen_ = false; ///< Relayout keeps the chosen row in view
};
