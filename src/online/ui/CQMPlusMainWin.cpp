/*
 * Drives the What's Online window: button clicks become command numbers, and OnCommand starts an
 * update run, opens a page or leads to the web site. OpenSection makes a page when its slot is
 * empty, shows it and posts a history state to the frame; when the frame sends such a state back,
 * RestoreState shows the matching page or the introduction. Calls that leave the window look first
 * at the functions in options_ and fall back on the application services. The "updated through"
 * month is refreshed by a message the window posts to itself on activation.
 */
#include "online/ui/CQMPlusMainWin.h"

#include "data/db/XDatabase.h"
#include "online/CCloud.h"
#include "online/PlusSections.h"
#include "online/ui/ArticleUpdatesWnd.h"
#include "online/ui/CQMPlusLeaveDlg.h"
#include "online/ui/CQMPlusStateObj.h"
#include "online/ui/MonthInBriefWnd.h"
#include "online/ui/OnlineButtons.h"
#include "online/ui/OnlinePageFactory.h"
#include "online/ui/UpdateNowHost.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProgramTitle.h"
#include "platform/RegisteredMessages.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CQMToolbar.h"
#include "ui/WaitCursor.h"

#include <QMessageBox>
#include <new>

using namespace qm;

namespace {

constexpr unsigned kUpdateNowFace = 579;
const QString kTitle = QStringLiteral("What's Online");
const QString kWindowTitle = QStringLiteral("Quillmark Plus Main Window");
const QString kOutOfMemory = QStringLiteral("Insufficient memory to complete operation.");

} // namespace

CQMPlusMainWin::CQMPlusMainWin()
{
    // The module's messages keep one id for the whole run, taken before anyone posts them.
    UpdateFlagFileMessage();
    UpdateMiniArticlesMessage();
    UpdateLastUpdateMessage();
    ArticleDownloadedMessage();
}

CQMPlusMainWin::~CQMPlusMainWin() = default;

int CQMPlusMainWin::UpdateFlagFileMessage()
{
    // The static registers the name on the first call and hands out the same id afterwards, so
    // senders and receivers can compare ids at run time.
    static const int id = RegisterMessage(QStringLiteral("QMWM:UPDATE FLAGFILE"));
    return id;
}

int CQMPlusMainWin::UpdateMiniArticlesMessage()
{
    static const int id = RegisterMessage(QStringLiteral("QMMW:UPDATE MINIARTICLES"));
    return id;
}

int CQMPlusMainWin::UpdateLastUpdateMessage()
{
    static const int id = RegisterMessage(QStringLiteral("QM:UPDATE LASTUPDATE"));
    return id;
}

int CQMPlusMainWin::ArticleDownloadedMessage()
{
    return CCloud::ArticleDownloadedMessage();
}

void CQMPlusMainWin::SetOptions(Options options)
{
    options_ = std::move(options);
}

QWidget* CQMPlusMainWin::Frame() const
{
    const AppServices* app = appServices();
    return app ? app->GetBaseWindow() : nullptr;
}

// Gives an empty string when there is neither an option nor a connection manager; callers must
// take that as no folder.
QString CQMPlusMainWin::DownloadFolder() const
{
    if (options_.downloadFolder)
        return options_.downloadFolder();
    const CCloud* cloud = Cloud();
    return cloud ? cloud->GetDownloadDir() : QString();
}

CCloud* CQMPlusMainWin::Cloud() const
{
    const AppServices* app = appServices();
    return app ? app->GetCloud() : nullptr;
}

void CQMPlusMainWin::ShowMessage(const QString& text)
{
    if (options_.showMessage)
        options_.showMessage(text);
    else
        QMessageBox::information(this, qm::kProgramTitle.toString(), text);
}

// ---- Creation ----

bool CQMPlusMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(kWindowTitle, rect, parent, kFeatureId))
        return false;
    setMouseTracking(false);
    // An exception while the buttons are made, such as one from loading the Update Now picture, is
    // turned into the false that reports a failed creation. LayOut follows only on success, when
    // the buttons exist.
    try {
        if (!CreateButtons())
            return false;
    } catch (...) {
        return false;
    }
    LayOut();
    return true;
}

bool CQMPlusMainWin::CreateButtons()
{
    updateNow_ = new CUpdateNowButton(this);
    updateNow_->setObjectName(QString::number(kPlusUpdateNowId));
    updateNow_->setFocusPolicy(Qt::NoFocus);
    updateNow_->LoadBitmaps(kUpdateNowFace);
    updateNow_->resize(CUpdateNowButton::kSize, CUpdateNowButton::kSize);
    connect(updateNow_, &QAbstractButton::clicked, this, [this] { OnCommand(kPlusUpdateNowId); });
    // The table must hold at most six sections, the size of sectionButtons_, and list them in id
    // order from 2, because sectionButton finds a button by its id alone.
    for (std::size_t i = 0; i < PlusSections().size(); ++i) {
        const PlusSection& section = PlusSections()[i];
        auto* button = new CRollOverButton(this);
        button->setObjectName(QString::number(section.id));
        button->setText(QString::fromLatin1(section.label));
        button->setFocusPolicy(Qt::NoFocus);
        // A missing face leaves a plain button with its label, still usable.
        button->LoadBitmaps(section.normalFace, section.hoverFace);
        button->SizeToBitmap();
        button->SetHoverBitmap(section.hoverFace);
        const int id = section.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        sectionButtons_[i] = button;
    }
    return true;
}

CRollOverButton* CQMPlusMainWin::sectionButton(int id) const
{
    // Command ids start at 2, so id 2 gives slot 0 and id 7 gives slot 5; ids outside that range
    // give null.
    const int index = id - 2;
    return index >= 0 && index < static_cast<int>(sectionButtons_.size())
               ? sectionButtons_[static_cast<std::size_t>(index)]
               : nullptr;
}

CQMPlusPageWnd* CQMPlusMainWin::page(int pageId) const
{
    // Page 9 is slot 0 and page 13 is slot 4. The result is also null for a page not made yet or
    // already destroyed, since the slots are QPointers.
    const int index = pageId - kFirstPageId;
    return index >= 0 && index < kPageCount ? pages_[static_cast<std::size_t>(index)].data()
                                            : nullptr;
}

// ---- Frame operations ----

void CQMPlusMainWin::Print()
{
    QMessageBox::warning(this, qm::kProgramTitle.toString(),
                         QStringLiteral("Print not implemented for the What's Online window"));
}

void CQMPlusMainWin::Copy()
{
    if (currentPage_)
        currentPage_->Copy();
}

bool CQMPlusMainWin::OnUpdateCopy() const
{
    return currentPage_ && currentPage_->CanCopy();
}

void CQMPlusMainWin::SelectAll()
{
    if (currentPage_)
        currentPage_->SelectAll();
}

bool CQMPlusMainWin::OnUpdateSelectAll() const
{
    return currentPage_ && currentPage_->CanSelectAll();
}

void CQMPlusMainWin::Activate(bool becomingCurrent)
{
    CQMMainWin::Activate(becomingCurrent);
    // Posted instead of called, so that activation does not wait for the search of the download
    // folder; event picks the message up later.
    postMessage(this, UpdateLastUpdateMessage(), 0, 0);
}

void CQMPlusMainWin::AdoptTabWindow(QWidget* tab)
{
    if (!tab)
        return;
    QWidget* host = currentPage_ ? static_cast<QWidget*>(currentPage_.data()) : this;
    // Must be read before setParent, which hides the widget. isVisibleTo tells whether the tab
    // would show along with its parent, so a tab that was not hidden itself stays shown even if
    // the old parent was not on screen.
    const bool visible = tab->isVisibleTo(tab->parentWidget());
    tab->setParent(host);
    tab->setVisible(visible);
}

// Opens the window at its introduction screen, with page id 0 standing for that screen in the
// history. A mode of 0 or less stops there; a positive mode also starts Update Now, and mode 2
// first sets the flag that makes the run ask before it downloads.
int CQMPlusMainWin::OpenFeature(int /*featureId*/, int mode)
{
    postState(Frame(), QMM_PUSHSTATE, 0, std::make_unique<CQMPlusStateObj>(0, kTitle));
    if (AppServices* app = appServices())
        app->ShowMainWin(kFeatureId);
    // Of the tool palette only the wizards serve here.
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(false, false, false, true, true);
    HidePage();
    if (mode <= 0)
        return 1;
    if (mode == 2)
        confirmUpdate_ = true;
    // Update Now runs once the introduction screen is up.
    if (updateNow_)
        QMetaObject::invokeMethod(updateNow_, &QAbstractButton::click, Qt::QueuedConnection);
    return 1;
}

// ---- Messages and commands ----

bool CQMPlusMainWin::OnPrivateMessage(MessageEvent& message)
{
    if (message.id() == QMM_RESTORESTATE) {
        // take hands over ownership of the state. It is released from the first pointer only once
        // the cast has succeeded, so a state of another kind is still destroyed here, and the
        // message counts as handled either way.
        auto state = message.take<CQMStateObj>();
        if (auto* plus = dynamic_cast<CQMPlusStateObj*>(state.get())) {
            state.release();
            RestoreState(std::unique_ptr<CQMPlusStateObj>(plus));
        }
        message.setResult(1);
        return true;
    }
    return CQMMainWin::OnPrivateMessage(message);
}

bool CQMPlusMainWin::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        // The id is assigned at run time, so it is compared here and cannot be a case label. Other
        // messages go on to the base class.
        if (message->id() == UpdateLastUpdateMessage()) {
            RefreshUpdatedThrough();
            message->setResult(0);
            return true;
        }
    }
    return CQMMainWin::event(event);
}

void CQMPlusMainWin::OnCommand(int id)
{
    if (id == kPlusUpdateNowId) {
        // A run may let events through, so a second click can arrive before the first run returns;
        // the flag drops it.
        if (updating_)
            return; // one run at a time
        updating_ = true;
        if (options_.updateNow)
            options_.updateNow(*this);
        else
            UpdateNowHost::RunFor(*this);
        updating_ = false;
        return;
    }
    const PlusSection* section = PlusSectionById(id);
    if (!section)
        return;
    // Qt does not support exceptions leaving a slot, and this is called from click handlers. Lack
    // of memory is reported; other failures, such as a missing picture for the leave popup, end
    // the command quietly.
    try {
        // A page id of 0 marks the section without a page, Web Liner.
        if (section->pageId != 0)
            OpenSection(*section);
        else
            WebLiner();
    } catch (const std::bad_alloc&) {
        ShowMessage(kOutOfMemory);
    } catch (...) {
    }
}

// Tries the makers in turn: the option, which replaces all the others when set, then the month in
// brief, the search pages and the article updates. Null means that no page could be made, and
// OpenSection then shows the section's failure text.
CQMPlusPageWnd* CQMPlusMainWin::MakePage(int pageId)
{
    if (options_.makePage)
        return options_.makePage(pageId, *this);
    if (pageId == MonthInBriefWnd::kPageId)
        return MakeMonthInBriefPage();
    if (CQMPlusPageWnd* made = MakeOnlineSearchPage(pageId, PageServices(), this))
        return made;
    if (pageId != ArticleUpdatesWnd::kPageId)
        return nullptr; // the other pages are not part of the reader yet
    ArticleUpdatesWnd::Services services;
    services.downloadFolder = [this] { return DownloadFolder(); };
    services.mainWindow = [this]() -> QObject* { return Frame(); };
    services.warn = [this](const QString& text) { ShowMessage(text); };
    return new ArticleUpdatesWnd(std::move(services), this);
}

// The functions capture this window, so they must not be called after it is gone. They read
// options_ when called, not when built, so options set later still take effect.
OnlinePageServices CQMPlusMainWin::PageServices()
{
    OnlinePageServices services;
    services.database = []() -> CXDatabase* {
        AppServices* app = appServices();
        return app ? app->GetDatabase() : nullptr;
    };
    services.showMessage = [this](const QString& text) { ShowMessage(text); };
    services.confirmLeave = [this] {
        return options_.confirmLeave ? options_.confirmLeave()
                                     : CQMPlusLeaveDlg(Frame() ? Frame() : this).DoModal();
    };
    services.launchBrowser = [this](const QString& address) {
        if (options_.launchBrowser)
            return options_.launchBrowser(address);
        CCloud* cloud = Cloud();
        return cloud && cloud->LaunchBrowser(address);
    };
    services.mainWindow = [this]() -> QObject* { return Frame(); };
    return services;
}

void CQMPlusMainWin::OpenSection(const PlusSection& section)
{
    // Page ids start at 9, so page 12 uses slot 3. An empty slot means the page was never made or
    // has since been destroyed, and it is made anew.
    const auto slot = static_cast<std::size_t>(section.pageId - kFirstPageId);
    if (!pages_[slot]) {
        CQMPlusPageWnd* made = MakePage(section.pageId);
        if (!made) {
            ShowMessage(QString::fromLatin1(section.failureText));
            return;
        }
        made->hide();
        made->setParent(this);
        pages_[slot] = made;
    }
    ShowPage(pages_[slot]);
    // Posted after the page is up, so a section whose page could not be made leaves no step in the
    // history.
    postState(Frame(), QMM_PUSHSTATE, 0,
              std::make_unique<CQMPlusStateObj>(section.pageId,
                                                QString::fromLatin1(section.historyTitle)));
}

void CQMPlusMainWin::ShowPage(CQMPlusPageWnd* page)
{
    // A page shown before stays where it is, covered by the new one.
    page->setGeometry(rect());
    page->raise();
    page->show();
    currentPage_ = page;
}

void CQMPlusMainWin::HidePage()
{
    if (currentPage_)
        currentPage_->hide();
    currentPage_ = nullptr;
}

void CQMPlusMainWin::WebLiner()
{
    const int answer = options_.confirmLeave ? options_.confirmLeave()
                                             : CQMPlusLeaveDlg(Frame() ? Frame() : this).DoModal();
    // Any answer but 1 counts as a refusal, and the browser is not started.
    if (answer != 1)
        return;
    const AppServices* app = appServices();
    const QString address =
        app ? app->GetProfileValue(settings::kSectionOnline, settings::kKeyQuillmarkWebSite,
                                   settings::kDefaultQuillmarkWebSite.toString())
            : settings::kDefaultQuillmarkWebSite.toString();
    // The browser launch refuses anything but an http or https address.
    if (options_.launchBrowser)
        options_.launchBrowser(address);
    else if (CCloud* cloud = Cloud())
        cloud->LaunchBrowser(address);
}

void CQMPlusMainWin::RestoreState(std::unique_ptr<CQMPlusStateObj> state)
{
    // Read now, because the state is moved into the posted message just below and can't be used
    // after that.
    const int pageId = state->GetPageId();
    // The frame takes the same state back as the step on show.
    postState(Frame(), QMM_PUSHSTATE, QMM_RESTORESTATE, std::move(state));
    if (AppServices* app = appServices())
        app->ShowMainWin(kFeatureId);
    if (pageId == 0) {
        HidePage();
        return;
    }
    CQMPlusPageWnd* target = page(pageId);
    // History never makes a page: if the wanted one no longer exists, the present view stays, as
    // it does when that page is already on show.
    if (!target || target == currentPage_)
        return;
    HidePage();
    ShowPage(target);
}

void CQMPlusMainWin::RefreshUpdatedThrough()
{
    WaitCursor wait;
    // Cleared first, so that no old month remains on screen when no ISP is configured or there is
    // no folder to search.
    updatedThrough_.reset();
    const CCloud* cloud = Cloud();
    const bool configured =
        options_.ispConfigured ? options_.ispConfigured() : cloud && cloud->IsIspConfigured();
    if (configured) {
        const QString folder = options_.downloadFolder ? options_.downloadFolder()
                               : cloud                 ? cloud->GetDownloadDir()
                                                       : QString();
        if (!folder.isEmpty())
            updatedThrough_ = NewestMonthInBrief(folder);
    }
    // The text stands right of the title, up to the Update Now button.
    update(QRect(QPoint(0, 0), QPoint(UpdateNowLeft(), 40)));
}
