/*
 * Builds the frame's menu bar, supplies the handlers behind its commands and decides which items
 * are enabled and ticked. A chosen item passes its id to the frame's RunCommand, and the handlers
 * are registered with the frame under the same ids. Build makes the items, registers the handlers
 * and then refreshes the state, which is refreshed again whenever a top-level menu is about to
 * open. Handlers reach the feature windows through messages and most dialogs through FrameParts.
 * Requests for wizards and companion programs also arrive as messages, in OnPrivateMessage.
 */
#include "shell/FrameMenu.h"

#include "data/reference/Reference.h"
#include "notes/CStickyNoteWin.h"
#include "online/CCloud.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "shell/CBaseWindow.h"
#include "shell/CompanionPrograms.h"
#include "shell/DiscPrompt.h"
#include "shell/FrameParts.h"
#include "shell/HelpWindow.h"
#include "shell/history/CHistoryWin.h"
#include "shell/options/DiscPlaces.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/PrinterProvider.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace qm {

namespace {

constexpr int kHelpTopics[] = {kFeatureArticle, kFeatureVozeDuvizad, kFeatureAtlas,
                               kFeatureMedia,   kFeatureTimeFrame,   kFeatureWhatsOnline};

bool hasHelpTopic(int id)
{
    return std::find(std::begin(kHelpTopics), std::end(kHelpTopics), id) != std::end(kHelpTopics);
}

} // namespace

// The companion programs take a reference to the clock while they are being constructed. Members
// are initialised in the order of their declaration, so clock_ has to be declared before
// companions_. `frame`, `app` and `parts` are kept by reference and must outlive the menu.
FrameMenu::FrameMenu(CBaseWindow& frame, AppServices& app, FrameParts& parts,
                     std::unique_ptr<TimelineViewerClient> viewer)
    : frame_(frame)
    , app_(app)
    , parts_(parts)
    , clock_(std::make_unique<EventLoopWaitClock>())
    , companions_(std::make_unique<CompanionPrograms>(
          app, [&parts](const QString& text) { parts.ShowMessage(text); }, *clock_,
          std::move(viewer)))
{
}

FrameMenu::~FrameMenu()
{
    // ShowHelp makes the help window without a parent, so it is deleted here. If help was not
    // opened, this deletes null, which does nothing.
    delete help_.data();
}

QMenuBar* FrameMenu::GetMenuBar() const
{
    return bar_;
}

HelpWindow* FrameMenu::GetHelpWindow() const
{
    return help_;
}

// ---- The menu bar --------------------------------------------------------------------------

QAction* FrameMenu::AddItem(QMenu* menu, int id, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    // UpdateCommands reads the id back from the action's data to find the rule for it.
    action->setData(id);
    connect(action, &QAction::triggered, &frame_, [this, id] { frame_.RunCommand(id); });
    frame_.RegisterCommandAction(id, action);
    return action;
}

void FrameMenu::Build()
{
    bar_ = frame_.menuBar();
    bar_->clear();
    bar_->installEventFilter(this);
    // Opening menus by hovering needs move events while no button is held, which a widget gets
    // only with mouse tracking on.
    bar_->setMouseTracking(true);

    QMenu* file = bar_->addMenu(QStringLiteral("&File"));
    AddItem(file, kSaveAs, QStringLiteral("Save &As..."));
    AddItem(file, kOptions, QStringLiteral("&Options..."));
    AddItem(file, kHistory, QStringLiteral("&History"));
    AddItem(file, kPrintSetup, QStringLiteral("Print &Setup..."));
    AddItem(file, kPrint, QStringLiteral("&Print..."));
    AddItem(file, kExit, QStringLiteral("E&xit"));
    frame_.SetFileMenu(file);

    QMenu* edit = bar_->addMenu(QStringLiteral("&Edit"));
    // The keys of Copy, Select all and Find next show in the menu's shortcut column; the
    // windows that act on them take the keys themselves.
    AddItem(edit, kCopy, QStringLiteral("&Copy\tCtrl+C"));
    AddItem(edit, kSelectAll, QStringLiteral("Select all\tCtrl+A"));
    AddItem(edit, kFind, QStringLiteral("&Find"));
    AddItem(edit, kFindNext, QStringLiteral("Find &next\tCtrl+N"));
    QMenu* font = edit->addMenu(QStringLiteral("F&ont size"));
    // Only checkable items receive a tick in UpdateCommands; the font sizes, Connect and
    // Disconnect are the ones made so here.
    AddItem(font, kFontSmall, QStringLiteral("&Small"))->setCheckable(true);
    AddItem(font, kFontMedium, QStringLiteral("&Medium"))->setCheckable(true);
    AddItem(font, kFontLarge, QStringLiteral("&Large"))->setCheckable(true);
    frame_.SetFontSizeMenu(font);

    QMenu* tools = bar_->addMenu(QStringLiteral("&Tools"));
    AddItem(tools, kStickyList, QStringLiteral("&Sticky List"));
    AddItem(tools, kWordProcessor, QStringLiteral("Word &Processor"));
    AddItem(tools, kNotepad, QStringLiteral("&Notepad"));
    AddItem(tools, kClearAllHighlights, QStringLiteral("&Clear all highlights"));
    AddItem(tools, kClearArticleHighlights, QStringLiteral("Clear &article highlights"));
    AddItem(tools, kWizards, QStringLiteral("&Wizards"));
    AddItem(tools, kCompanion, QStringLiteral("C&hronowalk"));

    QMenu* online = bar_->addMenu(QStringLiteral("&Online"));
    AddItem(online, kConnect, QStringLiteral("&Connect"))->setCheckable(true);
    AddItem(online, kDisconnect, QStringLiteral("&Disconnect"))->setCheckable(true);
    AddItem(online, kConfigure, QStringLiteral("Co&nfigure"));
    AddItem(online, kDownloadDirectory, QStringLiteral("Down&load directory"));

    QMenu* help = bar_->addMenu(QStringLiteral("&Help"));
    AddItem(help, kHelpTopics, QStringLiteral("&Help topics"));
    AddItem(help, kMonthly, QStringLiteral("&Monthly Spotlight"));
    AddItem(help, kAbout, QStringLiteral("&About Quillmark"));
    QMenu* contributors = help->addMenu(QStringLiteral("&Contributors"));
    // The four groups use consecutive ids, and the handler for group n is registered under
    // kContributorsFirst + n - 1: "M - S" is group 3 at kContributorsFirst + 2. kContributorsLast
    // must therefore stay kContributorsFirst + 3.
    AddItem(contributors, kContributorsFirst, QStringLiteral("&A - F"));
    AddItem(contributors, kContributorsFirst + 1, QStringLiteral("&G - L"));
    AddItem(contributors, kContributorsFirst + 2, QStringLiteral("&M - S"));
    AddItem(contributors, kContributorsLast, QStringLiteral("&T - Z"));

    // Refreshing as a menu opens means that windows need not report each change of state. The font
    // size and contributors submenus are not connected, because the menu that holds them has been
    // refreshed by the time they open.
    for (QMenu* menu : {file, edit, tools, online, help})
        connect(menu, &QMenu::aboutToShow, this, &FrameMenu::UpdateCommands);
    // The handlers must be registered before the refresh, which greys an item whose command the
    // frame does not have.
    RegisterCommands();
    UpdateCommands();
}

// `index` counts the bar's items from 0, so 0 opens File and 4 opens Help as Build lays them out.
// Before Build, or with an index outside the bar, nothing happens.
void FrameMenu::OpenMenu(int index)
{
    if (!bar_)
        return;
    const auto items = bar_->actions();
    if (index >= 0 && index < items.size())
        bar_->setActiveAction(items[index]);
}

// Opens a menu when the pointer moves onto its item with no button held. hoverOpened_ is the item
// opened that way; clicked_ together with hoverItem_ marks an item just clicked, which hovering
// must leave alone until the pointer moves off it. Only a press on a menu that hovering opened is
// swallowed; other events go on to the bar.
bool FrameMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != bar_)
        return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonPress) {
        // The pointer on its way to an item opened that item's menu a moment before the
        // reader's click, which would close it again: the click keeps it open.
        const auto* mouse = static_cast<QMouseEvent*>(e);
        QAction* item = bar_->actionAt(mouse->position().toPoint());
        const bool openedByHover =
            item && item == hoverOpened_ && item->menu() && item->menu()->isVisible();
        // The mark is good for one press. A second click on the same item finds it cleared and
        // reaches the bar as an ordinary click.
        hoverOpened_ = nullptr;
        if (openedByHover) {
            hoverItem_ = item;
            clicked_ = true;
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        // Released away from every item, the pointer leaves clicked_ false, so hovering opens
        // menus again at once.
        hoverItem_ = bar_->actionAt(mouse->position().toPoint());
        clicked_ = hoverItem_ != nullptr;
    } else if (e->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        QAction* item = bar_->actionAt(mouse->position().toPoint());
        if (clicked_) {
            // The item just clicked stays as the click left it until the pointer leaves it.
            if (!item || item != hoverItem_) {
                clicked_ = false;
                hoverItem_ = nullptr;
            }
        } else if (item && item->menu() && mouse->buttons() == Qt::NoButton &&
                   bar_->activeAction() != item) {
            bar_->setActiveAction(item);
            hoverOpened_ = item;
        }
    }
    return QObject::eventFilter(watched, e);
}

// ---- Enabling rules ------------------------------------------------------------------------

bool FrameMenu::ArticleIsCurrent() const
{
    CQMMainWin* current = frame_.GetCurrentMainWin();
    return current && current == frame_.GetArticleMainWin();
}

// Reads the setting at each call, so a change takes effect at the next refresh. Only "y" or "Y"
// locks; a missing or longer value such as "yes" does not.
bool FrameMenu::IsLocked() const
{
    return app_.GetProfileValue(settings::kSectionProduct, settings::kKeyLocked)
               .compare(u"y", Qt::CaseInsensitive) == 0;
}

// Gives the dictionary tab only while it is visible and holds the keyboard focus, itself or in a
// child. The rule for Copy and the Copy command both ask here, so the item is enabled by the same
// window that will do the copying.
QWidget* FrameMenu::FocusedDictionaryTab() const
{
    QWidget* tab = frame_.GetDictionaryTabWin();
    if (!tab || !tab->isVisible())
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == tab || tab->isAncestorOf(focus)) ? tab : nullptr;
}

// Returns whether the item is enabled. `checked` comes in holding the present tick, and only
// Connect and Disconnect change it; the font sizes keep theirs. An id without a rule counts as
// enabled, though UpdateCommands still requires a handler for it.
bool FrameMenu::UpdateRule(int id, bool& checked)
{
    CQMMainWin* current = frame_.GetCurrentMainWin();
    CQMMainWin* article = frame_.GetArticleMainWin();
    // A lambda, so the article window is queried only by the rules that need its state.
    const auto articleState = [&] { return parts_.ArticleState(article); };
    switch (id) {
    case kSaveAs:
        return ArticleIsCurrent();
    case kOptions:
    case kConfigure:
    case kDownloadDirectory:
        return !IsLocked();
    case kPrint:
        return current && current->CanPrint();
    case kCopy:
        if (QWidget* tab = FocusedDictionaryTab()) {
            // The dictionary tab answers through its invokable OnUpdateCopy().
            bool enabled = false;
            // The direct connection runs the method before invokeMethod returns, so the answer is
            // ready on the next line. If the call cannot be made, `enabled` stays false and Copy
            // is greyed.
            QMetaObject::invokeMethod(tab, "OnUpdateCopy", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, enabled));
            return enabled;
        }
        return current && current->OnUpdateCopy();
    case kSelectAll:
        if (ArticleIsCurrent())
            return articleState().canSelectAll;
        return current && current->OnUpdateSelectAll();
    case kFind:
        // Every article with text, the downloaded ones too.
        return ArticleIsCurrent() && articleState().hasText;
    case kFindNext: {
        if (!ArticleIsCurrent())
            return false;
        const ArticleMenuState state = articleState();
        return state.hasText && state.openedFromFind;
    }
    case kFontSmall:
    case kFontMedium:
    case kFontLarge:
        return ArticleIsCurrent(); // checked by the font-size commands and the first article
    case kClearArticleHighlights:
        // The article window has to exist but need not be current, as the command is sent to it
        // whichever window is in front.
        return article && articleState().hasHighlights;
    case kConnect:
    case kDisconnect: {
        // Without a connection manager both are greyed and unchecked.
        CCloud* cloud = app_.GetCloud();
        checked = false;
        if (!cloud)
            return false;
        const bool online = cloud->IsOnline();
        // Connect is ticked while online, Disconnect while offline; a greyed item never is.
        // A connection made outside the reader (an always-on network) cannot be ended here.
        const bool enabled =
            cloud->IsAvailable() &&
            (id == kConnect ? !cloud->IsIspOffline() : !cloud->IsConnectedOutside());
        // Example: while online through an outside connection, Disconnect is greyed, and so
        // unticked. Connect is ticked if the services are available and IsIspOffline is false.
        checked = enabled && (id == kConnect ? online : !online);
        return enabled;
    }
    default:
        return true;
    }
}

void FrameMenu::UpdateCommands()
{
    if (!bar_)
        return;
    // The search goes through all descendants of the bar, so items in the submenus are refreshed
    // in the same pass.
    for (QAction* action : bar_->findChildren<QAction*>()) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        // Submenu titles and separators carry no id and are passed over here.
        if (!ok || id == 0 || action->menu())
            continue;
        bool checked = action->isChecked();
        // A command that nothing handles yet stays greyed.
        const bool enabled = UpdateRule(id, checked) && frame_.HasCommand(id);
        action->setEnabled(enabled);
        // setChecked does not emit triggered, the signal that runs the command, so a refresh
        // cannot start a connection. It also corrects the tick that Qt flips by itself when a
        // checkable item is clicked.
        if (action->isCheckable())
            action->setChecked(checked);
    }
    // The submenu's title has no id, so the loop skipped it and it is greyed separately.
    if (QMenu* font = frame_.GetFontSizeMenu())
        font->setEnabled(ArticleIsCurrent());
}

// ---- Commands ------------------------------------------------------------------------------

void FrameMenu::RegisterCommands()
{
    registerFileAndEditCommands();
    registerOnlineCommands();
    registerArticleAndToolCommands();
    registerHelpAndRecentCommands();
}

// Save As, the options, history, printing, copying, selecting and finding.
void FrameMenu::registerFileAndEditCommands()
{
    CBaseWindow& f = frame_;
    // Several handlers test their conditions again although the menu greys the items, because
    // RunCommand can also be called from elsewhere, as the dictionary tab's frame hook does.
    f.RegisterCommand(kSaveAs, [this] {
        if (ArticleIsCurrent())
            sendMessage(frame_.GetArticleMainWin(), QMM_SAVEAS);
    });
    f.RegisterCommand(kOptions, [this] { Options(); });
    f.RegisterCommand(kHistory,
                      [this] { CHistoryWin(QStringLiteral("History"), frame_).DoModal(); });
    // The page set-up of the printer every print job uses; it holds for the run.
    f.RegisterCommand(kPrintSetup, [this] { printerProvider().PageSetup(&frame_); });
    f.RegisterCommand(kPrint, [this] {
        if (CQMMainWin* current = frame_.GetCurrentMainWin())
            current->Print();
    });
    f.RegisterCommand(kCopy, [this] {
        if (QWidget* tab = FocusedDictionaryTab())
            QMetaObject::invokeMethod(tab, "Copy", Qt::DirectConnection);
        else if (CQMMainWin* current = frame_.GetCurrentMainWin())
            current->Copy();
    });
    // Follows the same split as the rule for this id: the article window is told by message, any
    // other current window by a direct call.
    f.RegisterCommand(kSelectAll, [this] {
        if (ArticleIsCurrent())
            sendMessage(frame_.GetArticleMainWin(), QMM_SELECTALL);
        else if (CQMMainWin* current = frame_.GetCurrentMainWin())
            current->SelectAll();
    });
    f.RegisterCommand(kFind, [this] { Find(); });
}

// Connecting, disconnecting and configuring the online services.
void FrameMenu::registerOnlineCommands()
{
    CBaseWindow& f = frame_;
    f.RegisterCommand(kConnect, [this] {
        if (CCloud* cloud = app_.GetCloud(); cloud && !cloud->IsOnline())
            cloud->Connect();
    });
    f.RegisterCommand(kDisconnect, [this] {
        CCloud* cloud = app_.GetCloud();
        if (!cloud || !cloud->IsOnline())
            return;
        // Tested only once a connection is known to exist, so the message about a download does
        // not appear while offline.
        if (cloud->IsBusy())
            parts_.ShowMessage(
                QStringLiteral("Sorry.  You cannot disconnect while a download is in progress."));
        else
            cloud->Disconnect();
    });
    f.RegisterCommand(kConfigure, [this] {
        if (CCloud* cloud = app_.GetCloud(); cloud && !IsLocked())
            cloud->ConfigureOnline();
    });
    f.RegisterCommand(kDownloadDirectory, [this] {
        if (CCloud* cloud = app_.GetCloud(); cloud && !IsLocked())
            cloud->DeleteDownloadedFiles();
    });
    // One command switches both ways: disabled services are enabled, enabled ones are disabled. A
    // running download stops only the disabling.
    f.RegisterCommand(kEnableOnline, [this] {
        CCloud* cloud = app_.GetCloud();
        if (!cloud)
            return;
        try {
            if (cloud->IsDisabled())
                cloud->EnableOnline();
            else if (cloud->IsBusy())
                parts_.ShowMessage(QStringLiteral(
                    "Sorry.  You cannot disable online services while a download is in "
                    "progress."));
            else
                cloud->DisableOnline();
        } catch (const CNotSupportedException&) {
            // Switching online use on or off from the menu is not supported.
            parts_.ShowMessage(QStringLiteral("This operation is not supported."));
        }
    });
}

// Find Next, the font sizes, highlights and the Tools menu.
void FrameMenu::registerArticleAndToolCommands()
{
    CBaseWindow& f = frame_;
    f.RegisterCommand(kFindNext, [this] {
        CQMMainWin* current = frame_.GetCurrentMainWin();
        if (current && current->GetFeatureId() == kFeatureArticle)
            sendMessage(current, QMM_FINDNEXT);
    });
    // Sizes 0, 1 and 2 stand for small, medium and large, so the three font ids must be
    // consecutive: size 2 is registered as kFontSmall + 2, which has to equal kFontLarge.
    for (int size = 0; size < 3; ++size)
        f.RegisterCommand(kFontSmall + size, [this, size] { SetFontSize(size); });
    f.RegisterCommand(kWordProcessor, [this] { companions_->OpenWordProcessor(); });
    f.RegisterCommand(kNotepad, [this] { companions_->OpenTextEditor(); });
    f.RegisterCommand(kClearAllHighlights,
                      [this] { sendMessage(frame_.GetArticleMainWin(), QMM_CLEARALLHIGHLIGHTS); });
    f.RegisterCommand(kClearArticleHighlights, [this] {
        sendMessage(frame_.GetArticleMainWin(), QMM_CLEARARTICLEHIGHLIGHTS);
    });
    f.RegisterCommand(kWizards, [this] { RunWizardChooser(); });
    // Tools > Sticky List: every note, through a note window of its own without an item.
    f.RegisterCommand(kStickyList, [] {
        // The note window lives only as long as this handler, so the list must be finished with
        // when sendMessage returns.
        CStickyNoteWin list;
        list.Create(nullptr);
        sendMessage(&list, QMM_SHOWNOTE, -1, 0);
    });
    f.RegisterCommand(kCompanion, [this] { companions_->Launch(CompanionPrograms::Companion); });
}

// The Help menu, the contributors and the recently read articles.
void FrameMenu::registerHelpAndRecentCommands()
{
    CBaseWindow& f = frame_;
    f.RegisterCommand(kHelpTopics, [this] {
        if (HelpAllowed())
            ShowHelp(0);
    });
    f.RegisterCommand(kHelpFinder, [this] { ShowHelp(0); });
    // Context 0 leaves it to OnCommandHelp to choose the topic from the current feature.
    f.RegisterCommand(kHelp, [this] { OnCommandHelp(0); });
    f.RegisterCommand(kContextHelp, [this] { OnCommandHelp(0); });
    f.RegisterCommand(kMonthly, [this] { frame_.OpenMonthlyFeature(); });
    f.RegisterCommand(kAbout, [this] { About(); });
    for (int group = 1; group <= 4; ++group)
        f.RegisterCommand(kContributorsFirst + group - 1,
                          [this, group] { ShowContributors(group); });
    // The range includes kRecentLast. The article window receives the entry's index counted from
    // 0, so kRecentFirst + 2 sends 2.
    for (int i = 0; i <= kRecentLast - kRecentFirst; ++i) {
        f.RegisterCommand(kRecentFirst + i, [this, i] {
            sendMessage(frame_.GetArticleMainWin(), QMM_OPENRECENT, 0, i);
        });
    }
}

// Searches the current article's text: disc 1 is located first, then the dialog runs, and a found
// reference is posted to the article window. Each step that fails ends the command quietly.
void FrameMenu::Find()
{
    QString folder;
    if (!app_.LocateDataPath(folder, 1, 1, true))
        return; // the disc prompt has spoken
    // The dialog runs an event loop in which the article window may be deleted. The guarded
    // pointer then becomes null, and the test after the dialog drops the result.
    QPointer<CQMMainWin> article = frame_.GetArticleMainWin();
    if (!article)
        return;
    const ArticleMenuState state = parts_.ArticleState(article);
    if (state.rin == 0 || !state.hasText)
        return;
    std::unique_ptr<CReference> found = parts_.RunFindDialog(state.rin, &frame_);
    // wParam 1: the article window keeps its article and marks the hits.
    if (found && article)
        postMessage(article.data(), QMM_OPENREFERENCE, 1, std::move(found));
}

// Lets the reader change the options and keeps the discs usable afterwards. The disc the current
// window works from is noted first, since the dialog needs disc 1; that disc is looked up again at
// the end.
void FrameMenu::Options()
{
    int disc = 1;
    int type = 1;
    if (CQMMainWin* current = frame_.GetCurrentMainWin()) {
        // The answer packs two numbers: the disc in the low 16 bits and the folder type in the
        // high 16. For example, 0x00030002 means disc 2, type 3. With no current window both stay
        // 1.
        const auto answer = static_cast<quint32>(sendMessage(current, QMM_QUERYDISC));
        disc = static_cast<int>(answer & 0xFFFFu);
        type = static_cast<int>(answer >> 16);
    }
    QString folder;
    if (!app_.LocateDataPath(folder, 1, 1, true))
        return;
    // Both places must be read before the dialog runs, because it may overwrite them and these
    // copies are what is restored.
    const DiscPlace disc1 = readDiscPlace(app_, 1);
    const DiscPlace disc2 = readDiscPlace(app_, 2);
    const bool confirmed = parts_.RunOptionsDialog(&frame_);
    // The search runs only after OK and only if a search function has been set. When it gives up,
    // both places are written back and the search is run once more, now with the old settings.
    if (confirmed && locateFirstDisc_ && !locateFirstDisc_()) {
        // The new places lost disc 1: the old ones come back.
        writeDiscPlace(app_, 1, disc1);
        writeDiscPlace(app_, 2, disc2);
        locateFirstDisc_();
    }
    // Disc 1 was located above, so a window working from another disc needs its own located again;
    // for disc 1 nothing is left to do.
    if (disc != 1)
        app_.LocateDataPath(folder, type, disc, true);
}

// `size` is 0 to 2. The choice is ticked in the menu, saved for later runs and then sent to the
// current window.
void FrameMenu::SetFontSize(int size)
{
    for (int i = 0; i < 3; ++i) {
        if (QAction* action = frame_.GetCommandAction(kFontSmall + i)) {
            action->setCheckable(true);
            // The three items are not in an action group, so the others are unticked by hand.
            // Choosing the size already in use also keeps its tick, which the click itself had
            // removed.
            action->setChecked(i == size);
        }
    }
    app_.WriteProfileInt(settings::kSectionScreen, settings::kKeyFontSize, size);
    sendMessage(frame_.GetCurrentMainWin(), QMM_SETFONTSIZE, 0, size);
}

// `group` runs from 1 to 4. The article window shows the list, so it is created if need be, and
// nothing is sent unless its disc is available.
void FrameMenu::ShowContributors(int group)
{
    CQMMainWin* article = frame_.FindOrCreate(kFeatureArticle);
    if (article && frame_.EnsureDisc(kFeatureArticle, nullptr))
        sendMessage(article, QMM_SHOWCONTRIBUTORS, kFeatureArticle, group);
}

void FrameMenu::About()
{
    // The credits are shown only if the article feature could be brought up first.
    if (!frame_.FeatureCommand(kFeatureArticle, 0))
        return;
    WaitCursor wait;
    parts_.RunCreditsWindow(&frame_);
}

void FrameMenu::RunWizardChooser()
{
    // With context help off, HelpAllowed answers false, so a help command given while the chooser
    // is open does nothing. Each disable needs its matching enable once the chooser has closed.
    app_.DisableContextHelp();
    parts_.RunWizardChooser(&frame_);
    app_.EnableContextHelp();
}

// Returns true when the message was handled here, with its result set; false leaves it to the
// caller. Wizard messages are recognised first, through the table in CompanionPrograms, and the
// rest by id.
bool FrameMenu::OnPrivateMessage(MessageEvent& message)
{
    const int id = message.id();
    if (const auto wizard = CompanionPrograms::WizardForMessage(id)) {
        companions_->Launch(*wizard);
        message.setResult(1);
        return true;
    }
    switch (id) {
    case QMM_WIZARDCHOOSER:
        RunWizardChooser();
        message.setResult(0);
        return true;
    case QMM_LAUNCHCOMPANION:
        companions_->Launch(CompanionPrograms::Companion);
        message.setResult(1);
        return true;
    case QMM_LAUNCHTIMELINEVIEWER:
        // The sender gets the viewer launch's own answer as the result, where the other launches
        // report a fixed 1.
        message.setResult(companions_->LaunchTimelineViewer(message.take<TimelineViewerRequest>()));
        return true;
    default:
        return false;
    }
}

// ---- Help ----------------------------------------------------------------------------------

bool FrameMenu::HelpAllowed() const
{
    // Without a startMenuUp_ callback the start menu counts as not showing, and only the
    // application's context-help switch decides.
    return app_.IsContextHelpEnabled() && !(startMenuUp_ && startMenuUp_());
}

// A `context` of 0 stands for the current feature. With the atlas in front the atlas topic opens;
// a feature without a topic, or no current window, gives the general topic 0.
void FrameMenu::OnCommandHelp(int context)
{
    if (!HelpAllowed())
        return;
    if (context == 0) {
        CQMMainWin* current = frame_.GetCurrentMainWin();
        context = current ? current->GetFeatureId() : 0;
    }
    ShowHelp(hasHelpTopic(context) ? context : 0);
}

void FrameMenu::ShowHelp(int topic)
{
    // The window is made at the first request and reused for later ones, so a new topic replaces
    // the one on show.
    if (!help_)
        help_ = new HelpWindow();
    help_->ShowTopic(topic, &frame_);
}

} // namespace qm
