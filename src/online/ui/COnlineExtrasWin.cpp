/*
 * Fills a two-level tree with the online items related to one article, opens the item that is
 * double-clicked and prints the tree as an outline. LoadForArticle stores the article and Populate
 * rebuilds the rows, first the groups from the database, then the updates from the download
 * folder; the data-changed messages run Populate again for the same article. A row's parameter
 * tells the kinds apart: 0 is a heading, a positive value a RIN, a negative one an update.
 * Database, messages and browser are reached through services_, whose functions may be empty and
 * are tested before each call.
 */
#include "online/ui/COnlineExtrasWin.h"

#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "online/ArticleUpdates.h"
#include "online/CCloud.h"
#include "online/OnlineExtras.h"
#include "online/OnlinePages.h"
#include "online/WebAddress.h"
#include "online/ui/CQMPlusLeaveDlg.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RegisteredMessages.h"
#include "ui/AppServices.h"
#include "ui/CQMListWindow.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"
#include "ui/WaitCursor.h"
#include "ui/WindowStyles.h"
#include "ui/ProgramTitle.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

using namespace qm;

namespace {

constexpr const char* kNoLongerAvailable = "The selected resource is no longer available.";
constexpr const char* kNoUrl =
    "The selected resource cannot be displayed: No URL specified in database.";
constexpr const char* kUnexpectedType =
    "The selected resource cannot be displayed: the item has an unexpected type..";
constexpr const char* kNoMemory = "Insufficient memory to complete operation.";
constexpr const char* kPopulateFailed =
    "An unexpected error occurred.  Unable to populate 'Related Info: Online' list.";
constexpr const char* kOpenFailed = "An unexpected error occurred. Unable to complete operation.";

/// The item value of the n-th update listed: its index's one's complement, always negative.
std::uintptr_t updateValue(int index)
{
    // Index 0 becomes -1 and index 2 becomes -3. Plain negation would leave the first update at 0,
    // the value of a heading. OnItemDblClk applies ~ again to get the index back.
    return static_cast<std::uintptr_t>(~static_cast<std::intptr_t>(index));
}

HTREEITEM insertRow(CQMListWindow& list, HTREEITEM parent, const QString& text, int image,
                    std::uintptr_t value, bool bold)
{
    TVInsertStruct insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    // The mask names the fields filled in below; a tree view disregards fields whose flag is
    // missing, so a new field needs its flag here too.
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_STATE;
    insert.item.text = text;
    insert.item.image = image;
    insert.item.lParam = value;
    insert.item.state = bold ? TVIS_BOLD : 0;
    // Limits the state to the bold bit, so a state of 0 means "not bold" and touches no other
    // state.
    insert.item.stateMask = TVIS_BOLD;
    return list.InsertItem(insert);
}

} // namespace

COnlineExtrasWin::Services COnlineExtrasWin::ProgramServices(QWidget* owner)
{
    // The functions look up their program objects when they are called, not now, so they follow
    // whatever exists at that moment. A missing application object gives a null database and main
    // window, and no browser launch.
    Services services;
    services.database = []() -> CXDatabase* {
        AppServices* app = appServices();
        return app ? app->GetDatabase() : nullptr;
    };
    services.downloadFolder = [] {
        const auto& folder = referenceServices().downloadFolder;
        return folder ? folder() : QString();
    };
    // owner is captured as a plain pointer, so this function must not outlive it; the constructor
    // passes the very pane that holds the services.
    services.showMessage = [owner](const QString& text, Services::Icon icon) {
        const QString caption = programTitle();
        if (icon == Services::Icon::Warning)
            QMessageBox::warning(owner, caption, text);
        else if (icon == Services::Icon::Information)
            QMessageBox::information(owner, caption, text);
        else
            uiKit().showMessage(text);
    };
    services.confirmLeave = [] {
        AppServices* app = appServices();
        // The dialog's result is handed on as it is; OpenFlagItem takes 1 as consent and anything
        // else as refusal.
        return CQMPlusLeaveDlg(app ? app->GetBaseWindow() : nullptr).DoModal();
    };
    services.launchBrowser = [](const QString& address) {
        AppServices* app = appServices();
        CCloud* cloud = app ? app->GetCloud() : nullptr;
        return cloud && cloud->LaunchBrowser(address);
    };
    services.mainWindow = []() -> QObject* {
        AppServices* app = appServices();
        return app ? app->GetBaseWindow() : nullptr;
    };
    return services;
}

COnlineExtrasWin::COnlineExtrasWin(QWidget* parent)
    : CTreeListPane(parent)
    , services_(ProgramServices(this))
{
}

COnlineExtrasWin::~COnlineExtrasWin() = default;

bool COnlineExtrasWin::Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                              int iconId)
{
    if (!CGenericTabWin::Create(title, rect, parent, childId, iconId))
        return false;
    if (!CreateList(kListId))
        return false;
    // CreateList has to succeed first, because its list is the sender of this signal.
    connect(List(), &CQMListWindow::dblClicked, this,
            [this](const NMTreeView&) { OnItemDblClk(); });
    // The downloads, the removal of a damaged download and the update processing announce
    // what changed to every window.
    CCloud::ArticleDownloadedMessage();
    CCloud::ArticleRemovedMessage();
    // The ids are not kept. IsDataChangedMessage looks them up again by text, so the strings in
    // both places have to match exactly.
    RegisterMessage(QStringLiteral("QMMW:UPDATE MINIARTICLES"));
    RegisterMessage(QStringLiteral("QMWM:UPDATE FLAGFILE"));
    return true;
}

void COnlineExtrasWin::Message(const QString& text, Services::Icon icon) const
{
    if (services_.showMessage)
        services_.showMessage(text, icon);
}

// ---- Population ----------------------------------------------------------------------------

int COnlineExtrasWin::LoadForArticle(std::uint32_t article, CReferenceList* updates)
{
    article_ = article;
    return Populate(updates);
}

int COnlineExtrasWin::Populate(CReferenceList* updates)
{
    // The count and the caller's list are emptied before the check for a list window, so an early
    // return leaves no stale entries behind.
    entryCount_ = 0;
    if (updates)
        updates->DeleteAll();
    if (!List())
        return 0;
    List()->DeleteAllItems();
    int result = 0;
    // If the groups throw, the updates are not read. Rows inserted by then stay in the list, and
    // result leaves out the part that failed.
    try {
        result += PopulateGroups();
        result += PopulateUpdates(updates);
    } catch (const std::bad_alloc&) {
        Message(QString::fromLatin1(kNoMemory), Services::Icon::Warning);
    } catch (const std::exception&) {
        Message(QString::fromLatin1(kPopulateFailed), Services::Icon::Warning);
    }
    return result;
}

int COnlineExtrasWin::PopulateGroups()
{
    QString fileCode;
    try {
        fileCode = QString::fromStdString(CRin(article_).GetFileCode());
    } catch (const CRinException&) {
        return 0; // no item of any kind: no groups
    }
    // Only a six-character file code is looked up; with any other length the article simply has no
    // groups.
    if (fileCode.size() != 6)
        return 0;
    WaitCursor wait;
    std::array<OnlineExtraGroup, 3> groups;
    try {
        groups = ReadFlagExtras(services_.database ? services_.database() : nullptr, fileCode);
    } catch (const DatabaseError& e) {
        // A database error is reported and ends only the groups: it does not reach Populate, which
        // goes on to the updates in the download folder.
        Message(e.message(), Services::Icon::Warning);
        return 0;
    }
    int result = 0;
    for (const OnlineExtraGroup& group : groups) {
        // An empty group is skipped before its heading is inserted, so no heading stands without
        // entries.
        if (group.entries.empty())
            continue;
        const HTREEITEM heading = insertRow(*List(), TVI_ROOT, QString::fromLatin1(group.heading),
                                            kHeadingImage, 0, true);
        // Rows of a "WS" group are left out of CheckOnlineItem; those of the other groups go
        // through it once they have a valid handle.
        const bool articles = QLatin1String(group.type) != QLatin1String("WS");
        for (const OnlineExtra& entry : group.entries) {
            const HTREEITEM item =
                insertRow(*List(), heading, entry.title, kEntryImage, entry.rin, false);
            if (articles && item)
                List()->CheckOnlineItem(item);
        }
        // Expanded only now, since a tree item without children has nothing to expand.
        List()->Expand(heading, TVE_EXPAND);
        // The return value counts items alone, while entryCount_ includes the headings for the
        // printed outline. Groups of 3 and 2 items return 5 and add 7 to entryCount_.
        result += int(group.entries.size());
        entryCount_ += int(group.entries.size()) + 1;
    }
    return result;
}

int COnlineExtrasWin::PopulateUpdates(CReferenceList* updates)
{
    const QString folder = services_.downloadFolder ? services_.downloadFolder() : QString();
    if (folder.isEmpty())
        return 0;
    QStringList damaged;
    const std::vector<OnlineExtraUpdate> found = ReadUpdatesOfArticle(folder, article_, &damaged);
    // Comes before the test for an empty result, so the reader hears of damaged files even when
    // there is no update left to list.
    if (!damaged.isEmpty())
        Message(DamagedUpdatesMessage(damaged), Services::Icon::Warning);
    if (found.empty())
        return 0; // no heading without an entry under it
    const HTREEITEM heading =
        insertRow(*List(), TVI_ROOT, QString::fromLatin1(kUpdatesHeading), kHeadingImage, 0, true);
    int n = 0;
    for (const OnlineExtraUpdate& update : found) {
        // The row's value and the caller's list are filled in the same pass. As long as each row
        // goes in, n is also the position of the update's reference: the third update gets ~2,
        // which is -3.
        if (insertRow(*List(), heading, update.title, kEntryImage, updateValue(n), false))
            ++n;
        // updates is null when a data-changed message caused the refill; only the rows are rebuilt
        // then.
        if (updates)
            updates->AddTail(std::make_unique<CMiniArticleReference>(
                CRin(update.rin), toCp1252(update.title), toCp1252(update.text)));
    }
    List()->Expand(heading, TVE_EXPAND);
    entryCount_ += n + 1;
    return n;
}

bool COnlineExtrasWin::IsDataChangedMessage(int id) const
{
    // The ids come from registration at run time and are no constants, hence comparisons instead
    // of a switch.
    return id == CCloud::ArticleDownloadedMessage() || id == CCloud::ArticleRemovedMessage() ||
           id == RegisterMessage(QStringLiteral("QMMW:UPDATE MINIARTICLES")) ||
           id == RegisterMessage(QStringLiteral("QMWM:UPDATE FLAGFILE"));
}

bool COnlineExtrasWin::event(QEvent* event)
{
    // Program messages share one Qt event type and are told apart by id. Those that do not concern
    // this list continue to the base class.
    if (event->type() == MessageEvent::eventType()) {
        auto& message = static_cast<MessageEvent&>(*event);
        if (IsDataChangedMessage(message.id())) {
            Populate(nullptr); // the caller's update list stays as it is
            message.setResult(0);
            return true;
        }
    }
    return CTreeListPane::event(event);
}

// ---- Double-click --------------------------------------------------------------------------

void COnlineExtrasWin::OnItemDblClk()
{
    if (!List())
        return;
    const HTREEITEM item = List()->GetSelectedItem();
    if (!item || item == kRootItem)
        return;
    // The parameter is stored unsigned, and the signed cast brings back the negative values made
    // by updateValue. With 64-bit pointers a 32-bit RIN stays positive, so the sign alone
    // separates updates from database items.
    const auto value = static_cast<std::intptr_t>(List()->GetItemParam(item));
    if (value < 0) {
        // An article update: the article window shows it in its update pop-up.
        postMessage(parentWidget(), QMM_ARTICLEGOTO, 2, ~value);
        return;
    }
    if (value == 0)
        return; // a heading: the list opens or closes it
    // Errors are caught here because this runs as the handler of a signal, and Qt does not support
    // exceptions passing through signal delivery. bad_alloc derives from std::exception, so its
    // handler has to come before the general one.
    try {
        OpenFlagItem(static_cast<std::uint32_t>(value));
    } catch (const DatabaseError& e) {
        Message(e.message(), Services::Icon::Warning);
    } catch (const std::bad_alloc&) {
        Message(QString::fromLatin1(kNoMemory), Services::Icon::Plain);
    } catch (const std::exception&) {
        Message(QString::fromLatin1(kOpenFailed), Services::Icon::Plain);
    }
}

void COnlineExtrasWin::OpenFlagItem(std::uint32_t rin)
{
    // The wait cursor lasts as long as this object, until the function returns on whichever path.
    WaitCursor wait;
    const CRin item(rin);
    if (item.IsUpdate())
        return;
    CXDatabase* database = services_.database ? services_.database() : nullptr;
    // The row is read again at the moment of opening, so an item that has left the table since the
    // list was filled is noticed. A missing database gives nullopt and ends in the same message.
    const auto row =
        database ? FindFlagRow(database, QString::fromStdString(item.GetFileCode())) : std::nullopt;
    if (!row) {
        Message(QString::fromLatin1(kNoLongerAvailable), Services::Icon::Information);
        return;
    }
    if (item.IsWebSite()) {
        if (row->url.isEmpty()) {
            Message(QString::fromLatin1(kNoUrl), Services::Icon::Warning);
            return;
        }
        // Without a confirmation function the address is not opened, so the question cannot be
        // bypassed by leaving the service unset.
        if (!services_.confirmLeave || services_.confirmLeave() != 1)
            return;
        // Only an http or https address reaches the browser.
        if (!IsWebAddress(row->url)) {
            Message(NotWebAddressMessage(row->url), Services::Icon::Warning);
            return;
        }
        if (services_.launchBrowser)
            services_.launchBrowser(row->url);
        return;
    }
    if (item.IsArticle()) {
        auto reference = OnlineArticleReference(rin, *row);
        if (!reference) {
            Message(QString::fromLatin1(kNoLongerAvailable), Services::Icon::Information);
            return;
        }
        // The reference is moved into the message, so it must not be used after this call.
        postMessage<CReference>(services_.mainWindow ? services_.mainWindow() : nullptr,
                                QMM_OPENREFERENCE, kFeatureArticle, std::move(reference));
        return;
    }
    // Reached only by items that are neither update, web site nor article, since those branches
    // return.
    Message(QString::fromLatin1(kUnexpectedType), Services::Icon::Plain);
}

// ---- Printing ------------------------------------------------------------------------------

std::vector<OutlinePrintEntry> COnlineExtrasWin::BuildOutline() const
{
    std::vector<OutlinePrintEntry> outline;
    if (!List() || entryCount_ == 0)
        return outline;
    // entryCount_ includes headings, so the reservation covers both levels: groups of 3 and 2
    // items need 7 entries.
    outline.reserve(std::size_t(entryCount_));
    // Two nested walks are enough because the list has just two levels: headings are siblings at
    // the root and items are their direct children. The outline thus follows the order on screen.
    for (HTREEITEM heading = List()->GetRootItem(); heading;
         heading = List()->GetNextSiblingItem(heading)) {
        outline.push_back({List()->GetItemText(heading), 1});
        for (HTREEITEM child = List()->GetChildItem(heading); child;
             child = List()->GetNextSiblingItem(child))
            outline.push_back({List()->GetItemText(child), List()->GetItemImage(child)});
    }
    return outline;
}

std::vector<int> COnlineExtrasWin::PrintTo(QPrinter& printer)
{
    // The name is set before printing starts, because a print job takes its document name when it
    // begins.
    qm::setPrintDocName(printer, QString::fromLatin1(kPrintDocName));
    // The outline is built from the rows now in the list, without reading the database again. When
    // no title function is set, an empty title is passed.
    return printOutline(printer, BuildOutline(),
                        services_.articleTitle ? services_.articleTitle() : QString(),
                        printPageLimit());
}

// ---- Window --------------------------------------------------------------------------------

void COnlineExtrasWin::closeEvent(QCloseEvent* event)
{
    CGenericTabWin::closeEvent(event);
    // Emitted after the base class has handled the event, so listeners run once that work is done.
    // The signal goes out whether or not the event was accepted.
    emit closed();
}
