/*
 * Lists an article's related entries in a tree and opens the one that is double-clicked.
 * LoadForArticle copies the links, the title and the entries out of the document and packs a kind
 * and a number into each list item. A double-click hands that value to OpenItem, which unpacks it,
 * makes a reference from the stored link and sends it to the base window. Printing works from the
 * copied entries and title, not from the tree.
 */
#include "article/ui/CRelatedArticlesWin.h"

#include "article/ArticleDoc.h"
#include "ui/AppReferences.h"
#include "article/ui/CArticleMainWin.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CQMListWindow.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"
#include "ui/WindowStyles.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

using namespace qm;

CRelatedArticlesWin::CRelatedArticlesWin(QWidget* parent)
    : CTreeListPane(parent)
{
}

CRelatedArticlesWin::~CRelatedArticlesWin() = default;

bool CRelatedArticlesWin::Create(const QString& title, const QRect& rect, QWidget* parent,
                                 int childId, int iconId)
{
    if (!CGenericTabWin::Create(title, rect, parent, childId, iconId))
        return false;
    // The list must exist before its double-click signal can be connected.
    if (!CreateList(kListId))
        return false;
    connect(List(), &CQMListWindow::dblClicked, this, [this](const NMTreeView& notify) {
        OpenItem(notify.lParam, List()->GetItemText(notify.item));
    });
    return true;
}

qm::ColorRef CRelatedArticlesWin::GetCaptionBkColor() const
{
    return paletteRgb(74, 74, 148);
}

qm::ColorRef CRelatedArticlesWin::GetInactiveCaptionTextColor() const
{
    return paletteRgb(198, 198, 222);
}

qm::ColorRef CRelatedArticlesWin::GetBkColor() const
{
    return paletteRgb(76, 43, 28);
}

void CRelatedArticlesWin::LoadForArticle(CArticleDoc* doc)
{
    // Everything is emptied before the document is looked at, so a null document or one without
    // entries leaves nothing of the previous article behind.
    entries_.clear();
    links_.clear();
    title_.clear();
    if (List())
        List()->DeleteAllItems();
    if (!doc || !List())
        return;
    // What a double-click and Print need later, copied: the document may go first.
    if (auto links = doc->GetRelatedLinks())
        links_ = std::move(*links);
    // The printout is headed by the article's title (its first section may be "Introduction").
    title_ = fromCp1252(doc->GetTitle());
    const int count = doc->GetRelatedCount();
    const auto titles = doc->GetRelatedTitles();
    if (count <= 0 || !titles)
        return;
    entries_.reserve(std::size_t(count));

    // Flags first: a heading's kind depends on whether the next entry is nested.
    std::vector<ArticleRelatedEntry> flags(static_cast<std::size_t>(count));
    // An index for which the document returns no entry keeps a default-constructed one, so
    // positions still match the titles.
    for (int i = 0; i < count; ++i) {
        if (const ArticleRelatedEntry* e = doc->GetRelatedEntry(std::uint16_t(i)))
            flags[std::size_t(i)] = *e;
    }
    HTREEITEM parent = TVI_ROOT;
    int lastImage = kItemImage;
    int link = 0;
    for (int i = 0; i < count; ++i) {
        const ArticleRelatedEntry& e = flags[std::size_t(i)];
        const QString title =
            i < int(titles->size()) ? fromCp1252((*titles)[std::size_t(i)]).trimmed() : QString();
        // The last entry has no successor, so it can't become a parent heading.
        const bool nextNested = i + 1 < count && flags[std::size_t(i + 1)].nested;
        int kind = kLink;
        int number = 0;
        int image = kItemImage;
        if (!e.heading) {
            // Links have their own count because the number indexes links_, which holds no
            // headings. For heading, link, heading, link the two links get 0 and 1, stored as
            // 0x20000 and 0x20001.
            number = link++;
        } else if (!e.nested && nextNested) {
            kind = kParentHeading;
            number = i;
            image = kParentImage;
        } else {
            kind = kHeading;
            number = i;
            // A nested heading keeps the picture of the item before it.
            image = e.nested ? lastImage : kItemImage;
        }
        TVInsertStruct insert;
        insert.hParent = e.nested ? parent : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE;
        insert.item.text = title;
        insert.item.image = image;
        insert.item.lParam = ItemValue(kind, number);
        const HTREEITEM item = List()->InsertItem(insert);
        lastImage = image;
        // Nested entries that follow go under this item. If the insertion failed they go to the
        // top level instead.
        if (!e.nested)
            parent = item ? item : TVI_ROOT;
        entries_.push_back({title, e.nested ? 1 : 0});
    }
    // The nested entries show under their headings.
    for (HTREEITEM item = List()->GetChildItem(kRootItem); item;
         item = List()->GetNextSiblingItem(item)) {
        // Done after all insertions, when the children are there to be shown. Walking the top
        // level is enough, since nested entries are inserted just one level down.
        if (List()->ItemHasChildren(item))
            List()->Expand(item, TVE_EXPAND);
    }
}

void CRelatedArticlesWin::OpenItem(std::uintptr_t value, const QString& title)
{
    // Reverses ItemValue: 0x20001 gives kind 2, a link, and number 1, the second entry of links_.
    // Headings stop here.
    if (int(value >> 16) != kLink)
        return;
    const int number = int(value & 0xFFFF);
    if (number >= int(links_.size()))
        return; // a link the article does not have
    std::unique_ptr<CReference> reference;
    try {
        // A link of an unsupported kind throws and is dropped quietly, as is one that yields no
        // reference.
        reference = referenceFactory().CreateReferenceFromLink(links_[std::size_t(number)]);
    } catch (const NotSupportedError&) {
        return;
    }
    if (!reference)
        return;
    // Set now, because ownership of the reference passes on with the message below.
    reference->SetTitle(toCp1252(title));
    // The nearest article window above the pane is told that the next article is opened from here,
    // before the request goes out.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* article = qobject_cast<CArticleMainWin*>(w)) {
            article->SetOpenedFromRelated(true);
            break;
        }
    }
    auto* app = appServices();
    // The application's base window receives the request; without one it goes to the pane's own
    // top-level window.
    QWidget* frame = app && app->GetBaseWindow() ? app->GetBaseWindow() : window();
    postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureArticle, std::move(reference));
}

std::vector<int> CRelatedArticlesWin::PrintTo(QPrinter& printer)
{
    qm::setPrintDocName(printer, QString::fromLatin1(kPrintDocName));
    return printRelatedEntries(printer, entries_, title_, printPageLimit());
}

void CRelatedArticlesWin::closeEvent(QCloseEvent* event)
{
    // The base class handles the close first; then the nearest article window is told which pane
    // has gone.
    CGenericTabWin::closeEvent(event);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* article = qobject_cast<CArticleMainWin*>(w)) {
            article->PaneClosed(this);
            break;
        }
    }
}
