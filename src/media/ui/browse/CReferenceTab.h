#pragma once

// A captioned pane that lists references and opens the one the reader double-clicks: articles
// and tables in the article window, maps in the atlas, the media kinds in the Browse Media
// window. With its source selector (CURRENT, ALL DISC 1, ALL DISC 2) it shows either the
// references handed to it or every media item of a disc (CBrowseMediaListBox).
//
// The tab lists copies of the references it is given, so the rows never point into a list
// that its owner deletes, and the caller's references keep their titles.

#include "data/reference/ReferenceList.h"
#include "ui/CGenericTabWin.h"
#include "ui/TreeViewTypes.h"

#include <memory>
#include <string>

class CBrowseMediaListBox;
class CQMListWindow;
class CRadioButton;
class CReference;

class CReferenceTab : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kListId = 16000;
    static constexpr int kBrowseListId = 160002;
    static constexpr int kSelectorHeight = 58;
    enum Source { kCurrent = 0, kAllDisc1 = 1, kAllDisc2 = 2 };

    explicit CReferenceTab(QWidget* parent = nullptr);
    ~CReferenceTab() override;

    /// Whether the tab carries the source selector; set before creation.
    void SetHasSelector(bool has) { hasSelector_ = has; }
    /// Creates the hidden pane at (x, y) in `parent`, sized by screen class, with its lists (and
    /// the selector). The disc lists are read from `programDir` (the application's folder when
    /// empty). False when a part cannot be made.
    bool Create(const QString& title, int x, int y, QWidget* parent, int id,
                const QString& programDir = {});

    /// Replaces the rows by one row per reference of `list` (nothing for null): the title with
    /// its disc, the icon of its kind.
    void FillList(const CReferenceList* list);
    /// Selects CURRENT (0 and any unknown value), ALL DISC 1 (1) or ALL DISC 2 (2) and shows its
    /// list.
    void SelectSource(int source);
    /// The source the selector shows now.
    int GetSource() const;
    /// Chooses the row of `item` (by RIN) in the list shown and brings it into view; with no
    /// such row, no row is chosen. A disc list finds the row by the item's title, or else by
    /// `title`.
    void ChooseItemRow(const CReference& item, const QString& title = {});

    CQMListWindow* referenceList() const { return list_.get(); }
    CBrowseMediaListBox* browseList() const { return browse_.get(); }
    CRadioButton* sourceButton(int source) const;
    /// The references the rows carry, in the order they were given.
    const CReferenceList& listedReferences() const { return rows_; }

    qm::ColorRef GetBkColor() const override { return qm::paletteIndex(56); }

protected:
    /// Makes the tab report its visibility to the feature window on show (QMM_TABVISIBLE):
    /// on show and hide while its parent is visible, and when the reader clicks it.
    void SetReportsVisibility(bool on) { reportsVisibility_ = on; }
    /// Rows are inserted after TVI_LAST (in order) or TVI_SORT (alphabetically).
    void SetInsertPosition(HTREEITEM position) { insertPosition_ = position; }
    /// The reference list's selection and double-click.
    virtual void OnListSelChanged(const NMTreeView&) {}
    virtual void OnListDoubleClick();
    /// A double-click on a row of a disc list.
    void OnBrowseListDoubleClick();
    /// Posts `item` to the frame by its kind. A map marks the overlay title chosen when
    /// `rowIsOverlayTitle` (the reference list stored its row text there); otherwise the
    /// atlas takes the overlay title from the map's own title.
    void OpenByKind(const CReference& item, bool rowIsOverlayTitle);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// The list area in widget coordinates.
    QRect listArea() const;
    void makeSelector();
    void showSource();
    void placeBrowseList();
    /// The row (from 1) of the item `rin` titled `title` in the disc list shown, 0 when it is
    /// not listed.
    int findInDiscList(std::uint32_t rin, const QString& title) const;
    void reportVisibility(bool shown);

    std::unique_ptr<CQMListWindow> list_;
    std::unique_ptr<CBrowseMediaListBox> browse_;
    std::unique_ptr<CRadioButton> allDisc1_;
    std::unique_ptr<CRadioButton> current_;
    std::unique_ptr<CRadioButton> allDisc2_;
    CReferenceList rows_;
    HTREEITEM insertPosition_ = TVI_LAST;
    bool hasSelector_ = true;
    bool reportsVisibility_ = false;
};
