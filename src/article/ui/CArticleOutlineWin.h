#pragma once

// The "ARTICLE OUTLINE" pane of the article window: a flat tree list of the article's section
// headings, tables, media items and time-frame items in reading order. Selecting an entry
// moves the text to it; double-clicking opens it (a table in the table window, a sound placed
// in the text by playing it, a time-frame item in the timeline viewer, other media in the
// Browse Media window or the atlas). The pane prints the outline.

#include "article/ArticleOutline.h"
#include "ui/CGenericTabWin.h"
#include "ui/TreeViewTypes.h"

#include <functional>
#include <vector>

class CArticleDoc;
namespace qm {
struct ArticleMediaEntry;
}
class CQMListWindow;
class QPrinter;

class CArticleOutlineWin : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kTreeId = 100;

    explicit CArticleOutlineWin(QWidget* parent = nullptr);
    ~CArticleOutlineWin() override;

    /// The pane and its tree list (child 100).
    bool Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                int iconId = 0) override;

    qm::ColorRef GetCaptionBkColor() const override { return qm::paletteRgb(74, 74, 148); }
    qm::ColorRef GetActiveCaptionTextColor() const override
    {
        return qm::paletteRgb(255, 255, 255);
    }
    qm::ColorRef GetInactiveCaptionTextColor() const override
    {
        return qm::paletteRgb(198, 198, 222);
    }
    qm::ColorRef GetBkColor() const override { return qm::paletteRgb(76, 43, 28); }

    /// Lists the outline of `doc` (borrowed until the next Build); null empties the pane.
    void Build(const CArticleDoc* doc);
    /// Selects the heading of `section` without telling the article window.
    void SelectHeading(int section);
    /// Asks for a printer and prints the outline.
    void Print();

    /// Shows a print dialog for `printer`; true when the reader chose to print.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    /// Replaces the print dialog (tests print to PDF); empty restores the standard one.
    void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

    int GetItemCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<qm::OutlineItem>& Entries() const { return entries_; }
    HTREEITEM ItemHandle(int slot) const { return handles_[static_cast<std::size_t>(slot)]; }
    CQMListWindow* Tree() const { return tree_; }

signals:
    /// The close box hid the pane.
    void closed();

protected:
    /// QMM_PRINTARTICLETEXT from the article window's print command prints the outline.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSelChanged(const NMTreeView& notify);
    void OnDblClk(const NMTreeView& notify);
    /// The document's entry of media item `media`; null when there is none.
    const qm::ArticleMediaEntry* mediaEntry(int media) const;
    QObject* topFrame() const;

    CQMListWindow* tree_ = nullptr;
    const CArticleDoc* doc_ = nullptr;
    std::vector<qm::OutlineItem> entries_;
    std::vector<HTREEITEM> handles_;
    bool selectingByProgram_ = false;
    PrintDialogRunner printDialog_;
};
