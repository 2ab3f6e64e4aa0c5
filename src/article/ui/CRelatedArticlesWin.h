#pragma once

// The related-articles pane ("RELATED INFO: CD-ROM") of the article window: the article's
// related entries (headings and links to other articles, some nested under a heading) in a
// tree list. A double-click on a link opens its article; Print prints the entries.
//
// Item values: the kind in the high 16 bits, a number in the low 16 bits. Kind 1 is a heading
// without nested entries and kind 3 a top-level heading with nested entries (their number is
// the entry's index); kind 2 is a link, numbered 0, 1, 2 ... over the links alone.

#include "article/ui/RelatedPrinting.h"
#include "ui/CTreeListPane.h"
#include "ui/TreeViewTypes.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class CArticleDoc;
class CQMListWindow;
class QPrinter;

class CRelatedArticlesWin : public CTreeListPane {
    Q_OBJECT
public:
    static constexpr int kListId = 100;
    enum Kind : int { kHeading = 1, kLink = 2, kParentHeading = 3 };
    static constexpr int kItemImage = 323;
    static constexpr int kParentImage = 138;
    static constexpr const char* kPrintDocName =
        "Quillmark Multimedia Encyclopedia Related Articles";

    explicit CRelatedArticlesWin(QWidget* parent = nullptr);
    ~CRelatedArticlesWin() override;

    bool Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                int iconId = 0) override;

    qm::ColorRef GetCaptionBkColor() const override;
    qm::ColorRef GetInactiveCaptionTextColor() const override;
    qm::ColorRef GetBkColor() const override;

    /// Fills the list with the related entries of `doc` and keeps its related links and title.
    /// An article without entries leaves the list empty.
    void LoadForArticle(CArticleDoc* doc);
    /// Opens the link of a kind-2 item value; other kinds and numbers past the article's
    /// related links do nothing.
    void OpenItem(std::uintptr_t value, const QString& title);
    /// The entries printed to `printer` (already set up): the last entry of each page.
    std::vector<int> PrintTo(QPrinter& printer) override;

    const std::vector<qm::RelatedEntry>& Entries() const { return entries_; }

    static std::uintptr_t ItemValue(int kind, int number)
    {
        return (std::uintptr_t(kind) << 16) | std::uintptr_t(number & 0xFFFF);
    }

    /// The title that heads the printout: the article's own.
    const QString& PrintTitle() const { return title_; }

protected:
    bool HasPrintout() const override { return !entries_.empty(); }
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<qm::RelatedEntry> entries_;
    std::vector<std::string> links_; ///< the article's related link strings
    QString title_;                  ///< the article's title, for the printout
};
