/*
 * Shows an article's outline as a tree and turns selections and double clicks into messages for
 * the parent window. Build fills entries_ and handles_, which share one index, and stores each
 * entry's value in its tree row; the handlers split that value back into a kind and an index to
 * choose the message. Changes the pane makes itself raise the same notices as the user's, so
 * selectingByProgram_ marks them to be ignored. Printing works from entries_, not from the tree.
 */
#include "article/ui/CArticleOutlineWin.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleMediaOpen.h"
#include "ui/AppReferences.h"
#include "article/ui/OutlinePrinting.h"
#include "data/reference/Reference.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CQMListWindow.h"
#include "ui/PrintJob.h"
#include "ui/WindowStyles.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPrinter>

using namespace qm;

namespace {

/// Holds a flag up while the pane changes the tree itself: its notices are then its own.
class ProgramSelection {
public:
    explicit ProgramSelection(bool& flag)
        : flag_(flag)
        , previous_(flag)
    {
        flag_ = true;
    }
    // Puts back the earlier value rather than false, so the end of an inner guard leaves an outer
    // one in force.
    ~ProgramSelection() { flag_ = previous_; }
    ProgramSelection(const ProgramSelection&) = delete;
    ProgramSelection& operator=(const ProgramSelection&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

CArticleOutlineWin::CArticleOutlineWin(QWidget* parent)
    : CGenericTabWin(parent)
{
}

CArticleOutlineWin::~CArticleOutlineWin() = default;

bool CArticleOutlineWin::Create(const QString& title, const QRect& rect, QWidget* parent,
                                int childId, int iconId)
{
    if (!CGenericTabWin::Create(title, rect, parent, childId, iconId))
        return false;
    tree_ = new CQMListWindow(this);
    const QRect place = clientRect().adjusted(0, 2, 0, 0);
    if (!tree_->Create(WS_VISIBLE | WS_VSCROLL, place, this, kTreeId))
        return false;
    tree_->setObjectName(QStringLiteral("Outline Tree"));
    // A double click opens the item through OnDblClk, so it must not fold the row as well.
    tree_->SetExpandOnDoubleClick(false);
    connect(tree_, &CQMListWindow::selChanged, this,
            [this](const NMTreeView& notify) { OnSelChanged(notify); });
    connect(tree_, &CQMListWindow::dblClicked, this,
            [this](const NMTreeView& notify) { OnDblClk(notify); });
    return true;
}

bool CArticleOutlineWin::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        // The message's parameters are not read: the outline has just one way to print.
        if (message->id() == QMM_PRINTARTICLETEXT) {
            Print();
            message->setResult(1);
            return true;
        }
    }
    return CGenericTabWin::event(event);
}

void CArticleOutlineWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    // A resize can arrive before Create has made the tree. The margins leave the pane's edge
    // visible: a client area of 200 by 300 gives a tree of 198 by 297.
    if (tree_)
        tree_->setGeometry(clientRect().adjusted(1, 2, -1, -1));
}

void CArticleOutlineWin::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(clientRect(), Qt::white);
}

void CArticleOutlineWin::closeEvent(QCloseEvent* event)
{
    CGenericTabWin::closeEvent(event);
    // The base class decides first; a refused close must not tell the main window that the pane
    // has gone.
    if (event->isAccepted())
        emit closed();
}

QObject* CArticleOutlineWin::topFrame() const
{
    const AppServices* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    return frame ? static_cast<QObject*>(frame) : window();
}

// Keeps the plain pointer for later media lookups, so the document must outlive its use here or
// Build must be called again. A null document empties the outline.
void CArticleOutlineWin::Build(const CArticleDoc* doc)
{
    doc_ = doc;
    entries_ = doc ? buildOutline(*doc) : std::vector<OutlineItem>{};
    handles_.assign(entries_.size(), 0);
    if (!tree_)
        return;
    // Clearing and filling the tree can change its selection, which would otherwise send the
    // article to another place.
    const ProgramSelection quiet(selectingByProgram_);
    tree_->DeleteAllItems();
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        const OutlineItem& entry = entries_[slot];
        TVInsertStruct insert;
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.text = fromCp1252(entry.treeText);
        insert.item.lParam = entry.value;
        // Bold wins over an image: a bold entry is shown without one even if it has a number for
        // it.
        if (entry.bold) {
            insert.item.mask |= TVIF_STATE;
            insert.item.state = insert.item.stateMask = TVIS_BOLD;
        } else if (entry.image != 0) {
            insert.item.mask |= TVIF_IMAGE;
            insert.item.image = entry.image;
        }
        handles_[slot] = tree_->InsertItem(insert);
    }
    for (HTREEITEM handle : handles_)
        tree_->Expand(handle, TVE_EXPAND);
}

// Marks the heading without causing a jump, since the guard silences the notice. If no entry has
// this heading, the selection stays as it was.
void CArticleOutlineWin::SelectHeading(int section)
{
    if (!tree_)
        return;
    const std::uint32_t wanted = outlineValue(OUTLINE_HEADING, section);
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].value == wanted) {
            const ProgramSelection quiet(selectingByProgram_);
            tree_->SelectItem(handles_[slot]);
            return;
        }
    }
}

const ArticleMediaEntry* CArticleOutlineWin::mediaEntry(int media) const
{
    return doc_ ? doc_->GetMediaEntry(static_cast<std::uint16_t>(media)) : nullptr;
}

// The second argument of QMM_ARTICLEGOTO tells the main window what the index counts: 0 headings,
// 3 tables, 4 media within the text, 1 other media, 5 timeframe items. The message is posted, so
// the jump runs after the tree has finished its own notice.
void CArticleOutlineWin::OnSelChanged(const NMTreeView& notify)
{
    if (selectingByProgram_)
        return;
    const auto value = static_cast<std::uint32_t>(notify.lParam);
    const int index = outlineIndex(value);
    QWidget* main = parentWidget();
    switch (outlineKind(value)) {
    case OUTLINE_HEADING:
        postMessage(main, QMM_ARTICLEGOTO, 0, index);
        break;
    case OUTLINE_TABLE:
        postMessage(main, QMM_ARTICLEGOTO, 3, index);
        break;
    case OUTLINE_MEDIA: {
        const ArticleMediaEntry* entry = mediaEntry(index);
        // A media entry that cannot be found is treated like media outside the text.
        postMessage(main, QMM_ARTICLEGOTO, entry && entry->isInTextMedia() ? 4 : 1, index);
        break;
    }
    case OUTLINE_TIMEFRAME:
        postMessage(main, QMM_ARTICLEGOTO, 5, index);
        break;
    default:
        break;
    }
}

void CArticleOutlineWin::OnDblClk(const NMTreeView& notify)
{
    const auto value = static_cast<std::uint32_t>(notify.lParam);
    const int index = outlineIndex(value);
    QWidget* main = parentWidget();
    switch (outlineKind(value)) {
    case OUTLINE_TABLE:
        postMessage(main, QMM_OPENTABLE, 0, index);
        return;
    case OUTLINE_TIMEFRAME:
        postMessage(main, QMM_OPENTIMEFRAMEITEM, 0, index);
        return;
    case OUTLINE_MEDIA: {
        const ArticleMediaEntry* entry = mediaEntry(index);
        // Without an entry or a RIN there is nothing to open.
        if (!entry || entry->rin == 0)
            return;
        const std::uint32_t rin = entry->rin;
        if (entry->isInTextMedia()) {
            // Sent, not posted, so that the article has been told to go to the clip before the
            // play message is handled.
            sendMessage(main, QMM_ARTICLEGOTO, 4, index);
            postMessage(main, QMM_PLAYCLIP, 0, static_cast<qintptr>(rin));
            return;
        }
        const QString text = tree_ ? tree_->GetItemText(notify.item) : QString();
        openArticleMediaItem(topFrame(), doc_, makeReference(rin, toCp1252(text)));
        return;
    }
    default:
        return; // a heading opens nothing
    }
}

void CArticleOutlineWin::Print()
{
    int pageLimit = 0;
    // The page limit counts only when its switch is "y" in either case: "Y" with 20 pages passes
    // 20, while "n" passes 0 whatever the number.
    if (const AppServices* app = appServices();
        app && app->GetProfileValue(settings::kSectionProduct, settings::kKeyLimitPrintout)
                       .compare(u"y", Qt::CaseInsensitive) == 0)
        pageLimit = app->GetProfileInt(settings::kSectionProduct, settings::kKeyMaxPages, 0);
    // The printer of every print job, unless a test runs its own dialog.
    QPrinter own(QPrinter::HighResolution);
    // The local printer is used only with printDialog_, and a null result from either path means
    // that nothing is printed.
    QPrinter* printer =
        printDialog_ ? (printDialog_(own, this) ? &own : nullptr) : choosePrinter(this);
    if (printer)
        printOutline(*printer, entries_, pageLimit);
}
