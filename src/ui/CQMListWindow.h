#pragma once

// The program's tree list: an owner-drawn list that holds a tree of items and shows the items
// of every expanded branch as rows, each indented by its depth, with an optional 16 by 16 icon
// and word-wrapped text. Search results, related articles, the outline, the history and note
// lists and the drop lists of the edit combos are built on it.
//
// Items are inserted with a TVInsertStruct and addressed by handles: stable ids that are never
// reused while the list lives (0 names no item, the invisible root is kRootItem). The parent
// hears of selections and double-clicks through the signals selChanged (TVN_SELCHANGED) and
// dblClicked (NM_DBLCLK), which carry an NMTreeView of the selected item.
//
// Rows: a child's row is placed under its own parent, after the rows of its earlier siblings
// and their shown descendants; an item gets a row only while every item above it is expanded.
// Heights are measured once per item and width: rebuilding the rows (expanding, collapsing)
// re-measures nothing, a change of width re-measures every row, a change of height nothing.
//
// A row: "Arial" of the font size (bold items one tenth of a point smaller, in bold); its level
// plus half its leading blanks give the indentation, 16 pixels each; an icon moves the text 17
// pixels right; image 138 (a closed heading) shows as 322 while expanded, and image 323 takes
// one level off. An online article that has been checked and is not downloaded has marker
// 617 (618 on the selected row) after its text. Continuation lines are indented 5 pixels.

#include "ui/CQMListCtrl.h"
#include "ui/ListIcons.h"
#include "ui/ListText.h"
#include "ui/TreeViewTypes.h"
#include "ui/WindowStyles.h"

#include <QMetaType>
#include <memory>
#include <unordered_map>

class CTreeViewItem;

class CQMListWindow : public CQMListCtrl {
    Q_OBJECT
public:
    /// Creation style bits: keep the items of AddString sorted.
    static constexpr unsigned LBS_SORT = 0x0002;

    static constexpr int kDefaultFontSize = 110; ///< tenths of a point
    static constexpr int kIndentPerLevel = 16;
    static constexpr int kIconAdvance = 17;
    static constexpr int kContinuationIndent = 5;
    static constexpr int kImageHeading = 138;
    static constexpr int kImageHeadingOpen = 322;
    static constexpr int kImageOutdent = 323;

    explicit CQMListWindow(QWidget* parent = nullptr);
    ~CQMListWindow() override;

    /// Places the list in `parent` at `rect` with child id `id`; LBS_SORT of `style` makes
    /// AddString keep its items in order, WS_VISIBLE shows the list.
    bool Create(unsigned style, const QRect& rect, QWidget* parent, int id);
    /// The measurer of row texts (not owned; the default one when null).
    void setMeasurer(qm::ListTextMeasurer* measurer);

    // Contents.
    /// Inserts an item; its handle, 0 when the parent names no item.
    HTREEITEM InsertItem(const TVInsertStruct& insert);
    /// Inserts a top-level item (in order when sorted, else last); its row, -1 when not shown.
    int AddString(const QString& text);
    /// Removes the item with its subtree and their rows; false for a handle of no item.
    bool DeleteItem(HTREEITEM item);
    void DeleteAllItems();
    /// TVE_COLLAPSE, TVE_EXPAND or TVE_TOGGLE; false for any other code or an unknown item.
    bool Expand(HTREEITEM item, int code);
    /// Checks once whether the item's value is an online article whose file is missing; such
    /// an item is drawn with the marker.
    void CheckOnlineItem(HTREEITEM item);

    // Queries; a handle that names no item gives 0 or false.
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    /// With TVGN_PARENT: the item's parent (kRootItem for a top-level item); 0 otherwise.
    HTREEITEM GetNextItem(HTREEITEM item, int code) const;
    bool ItemHasChildren(HTREEITEM item) const;
    bool IsExpanded(HTREEITEM item) const;
    /// The item is drawn with the marker of an online article not downloaded.
    bool ShowsOnlineMarker(HTREEITEM item) const;
    QString GetItemText(HTREEITEM item) const;
    int GetItemImage(HTREEITEM item) const;
    std::uintptr_t GetItemParam(HTREEITEM item) const;
    bool SetItemParam(HTREEITEM item, std::uintptr_t value);
    /// The selected item; kRootItem when no row is selected.
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetItemAtRow(int row) const;
    /// The item's row, -1 when it has none.
    int GetRowOfItem(HTREEITEM item) const;
    /// Selects the item's row (reporting it); false when the item has no row.
    bool SelectItem(HTREEITEM item);
    /// The number of items.
    int GetCount() const { return int(items_.size()); }
    void SetExpandOnDoubleClick(bool on) { expandOnDoubleClick_ = on; }
    /// The rows' font size in tenths of a point; rows already there are measured anew.
    void SetFontPointSize(int tenths);

    /// Measures (and, with a painter, draws) an item's row into `rect`; returns the row's
    /// height, 2 pixels more than its text's.
    int DrawNode(QPainter* painter, HTREEITEM item, const QRect& rect, bool selected);
    /// The list's width at which every shown row stands on one line, the scroll bar's room and
    /// the frame included.
    int WidthForOneLineRows();
    /// The list's height that shows every row whole at the present width, frame included.
    int HeightForAllRows();

signals:
    void selChanged(const NMTreeView& notify);
    void dblClicked(const NMTreeView& notify);

protected:
    int MeasureRow(int row, int width) override;
    void DrawRow(QPainter& painter, int row, const QRect& rect, bool selected) override;
    void OnCurrentRowChanged(int previous, int current) override;
    void OnDoubleClick(const QPoint& pos) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// A row's text stands this far inside the row on the left and on the right.
    static constexpr int kRowInsetLeft = 2;
    static constexpr int kRowInsetRight = 1;
    /// Where an item's row starts: its indentation level and the icon it shows.
    struct RowIndent {
        int level = 0;
        int image = 0;
    };
    static RowIndent rowIndent(const CTreeViewItem& item);

    CTreeViewItem* itemOf(HTREEITEM handle) const;
    void RebuildRows();
    void addShownRows(const CTreeViewItem& item);
    bool isShown(const CTreeViewItem& item) const;
    int rowForNewItem(const CTreeViewItem& item) const;
    int shownDescendants(const CTreeViewItem& item) const;
    void forget(CTreeViewItem& item);
    NMTreeView notifyRecord(int code, const QPoint& point) const;

    std::unique_ptr<CTreeViewItem> root_;
    std::unordered_map<HTREEITEM, CTreeViewItem*> items_;
    HTREEITEM nextHandle_ = 1;
    qm::ListTextMeasurer* measurer_ = nullptr;
    qm::ListIconCache icons_;
    HTREEITEM notified_ = 0; ///< the item whose selection was last reported
    int fontSize_ = kDefaultFontSize;
    int lastWidth_ = -1;
    bool expandOnDoubleClick_ = true;
    bool changingRows_ = false;
    bool sorted_ = false;
};

Q_DECLARE_METATYPE(NMTreeView)
