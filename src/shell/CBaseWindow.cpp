/*
 * Builds the frame with its menu, toolbar, status line and client area, and decides which feature
 * window is on show there. Create must run first, since the layout code works from the client area
 * it makes. features_ maps a feature id to its window, and ShowMainWin finds or makes that window,
 * retires current_ and brings menu and toolbar into line. The search and dictionary tabs exist
 * once each and move to whichever feature window is current, with flags remembering which of them
 * the article window had open.
 */
#include "shell/CBaseWindow.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsKeys.h"
#include "shell/CompanionPrograms.h"
#include "shell/DestroyedWindowWatch.h"
#include "shell/FrameMenu.h"
#include "shell/FrameParts.h"
#include "shell/FramePlacement.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/CStatusWin.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace qm;

namespace {

// The feature windows the frame knows, in the order of its pointers.
constexpr int kKnownFeatures[] = {kFeatureArticle,   kFeatureStartView,   kFeatureTable,
                                  kFeatureMedia,     kFeatureVozeDuvizad, kFeatureAtlas,
                                  kFeatureTimeFrame, kFeatureWhatsOnline};

bool isKnownFeature(int id)
{
    for (int known : kKnownFeatures) {
        if (known == id)
            return true;
    }
    return false;
}

} // namespace

const QColor CBaseWindow::kStartViewColour(255, 255, 231);

CBaseWindow::CBaseWindow(AppServices& app, std::unique_ptr<FrameParts> parts)
    : app_(app)
    , parts_(std::move(parts))
    , placement_(new FramePlacement(*this))
{
    setWindowTitle(kProgramTitle.toString());
    exitTimer_.setSingleShot(true);
    connect(&exitTimer_, &QTimer::timeout, this, &CBaseWindow::OnDelayedExitTimer);

    // Makes a handler for one feature id. The id is captured by value, but startMenuMode_ is read
    // when the command runs, not when it is registered.
    const auto feature = [this](int id) {
        return [this, id] { FeatureCommand(id, startMenuMode_); };
    };
    RegisterCommand(kCmdArticle, feature(kFeatureArticle));
    RegisterCommand(kCmdVozeDuvizad, [this] {
        // The disabled frame takes no mouse or keyboard input until FeatureCommand returns. This
        // command passes 0 instead of the start menu mode.
        setEnabled(false);
        FeatureCommand(kFeatureVozeDuvizad, 0);
        setEnabled(true);
    });
    RegisterCommand(kCmdAtlas, feature(kFeatureAtlas));
    RegisterCommand(kCmdTimeFrame, feature(kFeatureTimeFrame));
    RegisterCommand(kCmdWhatsOnline, [this] {
        FeatureCommand(kFeatureWhatsOnline, startMenuMode_);
        // Cleared only after the call has used it, so later commands pass 0.
        startMenuMode_ = 0;
    });
    RegisterCommand(kCmdMediaTakeOver, [this] { SwitchToMediaWindow(); });
    RegisterCommand(kCmdSearchTab, [this] { ShowSearchTab(); });
    RegisterCommand(kCmdDictionaryTab, [this] { ShowDictionaryTab(); });
    RegisterCommand(kCmdBack, [this] { OnBack(); });
    RegisterCommand(kCmdForward, [this] { OnForward(); });
    RegisterCommand(kCmdExit, [this] { close(); });
    // A frame another program destroyed ends the reader as File > Exit does.
    whenDestroyedByOthers(this, [this] { close(); });
}

CBaseWindow::~CBaseWindow()
{
    // Called here while the members still exist; the child widgets are deleted later, by the
    // QWidget base destructor.
    OnDestroy();
}

bool CBaseWindow::Create()
{
    const QRect placement = FramePlacement::ComputePlacement(
        app_.GetProfileInt(settings::kSectionScreen, settings::kKeyLeft,
                           settings::kDefaultRectSide),
        app_.GetProfileInt(settings::kSectionScreen, settings::kKeyTop, settings::kDefaultRectSide),
        app_.GetProfileInt(settings::kSectionScreen, settings::kKeyRight,
                           settings::kDefaultRectSide),
        app_.GetProfileInt(settings::kSectionScreen, settings::kKeyBottom,
                           settings::kDefaultRectSide),
        QSize(app_.GetScreenWidth(), app_.GetScreenHeight()));
    // Placed before anything is built, because the client area, toolbar and status line take their
    // first sizes from the frame.
    placement_->Place(placement);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client Area"));
    client_->installEventFilter(this);
    setCentralWidget(client_);
    // The main window's layout has not sized its central widget yet, and the toolbar and status
    // line below are placed by this size.
    client_->resize(size());

    menu_ = std::make_unique<FrameMenu>(*this, app_, *parts_);
    menu_->Build();
    // With the menu as context object the connection ends when the menu is deleted, so the lambda
    // cannot run after that.
    connect(this, &CBaseWindow::contextHelpRequested, menu_.get(),
            [this] { menu_->OnCommandHelp(0); });

    toolbar_ = parts_->CreateToolbar(*this, client_);
    if (!toolbar_)
        return false;
    const int screenClass = app_.GetScreenClass();
    // Classes 0 to 2 have a fixed toolbar height; for any other class the toolbar's own height is
    // kept.
    const int toolbarH = screenClass >= 0 && screenClass <= 2
                             ? CQMToolbar::heightForClass(screenClass)
                             : toolbar_->height();
    toolbar_->setGeometry(0, 0, client_->width(), toolbarH);
    toolbar_->show();

    status_ = new CStatusWin(client_);
    if (!status_->Create(client_))
        return false;
    status_->move(0, client_->height() - status_->height());
    status_->show();

    // Below this size the toolbar's buttons would be cut off; the main area keeps some room.
    constexpr int kLeastMainArea = 200;
    // A widget without a layout reports -1 as its minimum hint, and then no minimum width is set.
    const int leastWidth = toolbar_->minimumSizeHint().width();
    if (leastWidth > 0)
        setMinimumWidth(leastWidth);
    // A menu bar of 22, a toolbar of 40 and a status line of 20 would give a minimum height of
    // 282.
    setMinimumHeight(menuBar()->sizeHint().height() + toolbarH + status_->height() +
                     kLeastMainArea);
    // Placed again now that the minimum sizes are in force, as they may have changed the frame's
    // size since the first call.
    placement_->Place(placement);

    // The start view becomes current although CreateMainWin leaves it hidden. A main window that
    // cannot be made does not stop Create here, while a missing tab window does.
    current_ = CreateMainWin(kFeatureStartView);
    CreateMainWin(kFeatureArticle);
    if (!CreateTabWindow(kFeatureSearchTab) || !CreateTabWindow(kFeatureDictionaryTab))
        return false;
    CreateMainWin(kFeatureTable);
    return true;
}

CQMMainWin* CBaseWindow::feature(int featureId) const
{
    const auto it = features_.find(featureId);
    return it == features_.end() ? nullptr : it->second.data();
}

ToolPalette* CBaseWindow::GetToolkit() const
{
    // The cast gives null for a toolbar of another class, and there is then no tool palette.
    const auto* toolbar = qobject_cast<CQMToolbar*>(toolbar_);
    return toolbar ? toolbar->GetToolkit() : nullptr;
}

QObject* CBaseWindow::currentFeatureWindow()
{
    return current_;
}

CQMMainWin* CBaseWindow::GetVozeDuvizadWin(bool create)
{
    if (create && !feature(kFeatureVozeDuvizad))
        return CreateMainWin(kFeatureVozeDuvizad);
    return feature(kFeatureVozeDuvizad);
}

bool CBaseWindow::LocateDisc(int type, int disc)
{
    QString folder;
    // Only success matters here, so the folder found is dropped; the last argument allows a prompt
    // for the disc.
    return app_.LocateDataPath(folder, type, disc, true);
}

CQMMainWin* CBaseWindow::CreateMainWin(int featureId)
{
    if (!client_ || destroyed_)
        return nullptr; // nothing is made for a message that arrives after the end
    const QRect clientRect = client_->rect();
    const QRect area = GetMainAreaRect();
    // Every feature except media needs the disc before its window is made. The test comes before
    // the id check, so an unknown id brings up its message only when the disc was found.
    if (featureId != kFeatureMedia && !LocateDisc(1, 1))
        return nullptr;
    if (!isKnownFeature(featureId)) {
        parts_->ShowMessage(QStringLiteral("Cannot Create Unknown Main Window ID"));
        return nullptr;
    }
    auto win = parts_->CreateFeature(featureId);
    if (!win)
        return nullptr;
    // The start view is created over the whole client area, the others between toolbar and status
    // line. ShowMainWin later gives whichever window it shows the main area.
    const QRect rect = featureId == kFeatureStartView ? clientRect : area;
    // On failure the window is still owned by `win` and is deleted on return.
    if (!win->CreateFeatureWindow(rect, client_))
        return nullptr;
    win->hide();
    CQMMainWin* raw = win.release(); // owned by the client area from here on
    features_[featureId] = raw;
    return raw;
}

CQMMainWin* CBaseWindow::FindOrCreate(int featureId)
{
    // Looking first keeps one window per id; CreateMainWin does not check and would overwrite the
    // entry of an existing window.
    if (auto* win = feature(featureId))
        return win;
    return CreateMainWin(featureId);
}

QRect CBaseWindow::GetMainAreaRect()
{
    const int cw = client_->width();
    const int ch = client_->height();
    const int toolbarH = toolbar_ ? toolbar_->height() : 0;
    // Asking for the area also stretches the toolbar to the current client width, so this call has
    // a side effect.
    if (toolbar_)
        toolbar_->setGeometry(0, 0, cw, toolbarH);
    const int statusH = status_ ? status_->height() : 0;
    // For a client area of 640 by 480, a toolbar of 40 and a status line of 20, the result starts
    // at y 40 and is 420 high. In a client area only 50 high, bottom is held at 40 and the height
    // becomes 0 instead of negative.
    const int bottom = std::max(toolbarH, ch - statusH);
    return {0, toolbarH, cw, bottom - toolbarH};
}

bool CBaseWindow::ShowMainWin(int featureId)
{
    CQMMainWin* win = FindOrCreate(featureId);
    if (!win)
        return false;
    // False therefore also means that the window is already current. While the start view serves
    // as a backdrop the request goes through, so that it can be shown as a feature in its own
    // right.
    if (!backdrop_ && win == current_)
        return false;

    CQMMainWin* article = GetArticleMainWin();
    // Tests isHidden() and not isVisible(), so a tab opened inside a feature window that is itself
    // hidden still counts.
    const auto visibleIn = [](QWidget* tab, QWidget* parent) {
        return tab && parent && tab->parentWidget() == parent && !tab->isHidden();
    };
    // Recorded before the article window is hidden, so that returning to it can open the same tab
    // again.
    if (current_ && current_ == article) {
        searchWasVisible_ = visibleIn(searchTab_, article);
        dictionaryWasVisible_ = visibleIn(dictionaryTab_, article);
    }
    if (!backdrop_ && current_) {
        current_->Activate(false);
        current_->hide();
    }
    // The article's tabs are left as they are, since they disappear with their parent; tabs in
    // another feature window are hidden outright.
    if (current_ && current_ != GetClearWin() && current_ != article) {
        for (QWidget* tab : {searchTab_.data(), dictionaryTab_.data()}) {
            if (tab && tab->parentWidget() == current_)
                tab->hide();
        }
    }
    const QRect area = GetMainAreaRect();
    // Must be set before the tabs are restored below, because ShowTab moves a tab into whatever
    // window is current.
    current_ = win;
    UpdateMenuFor(win);

    win->setGeometry(area);
    win->raise();
    win->show();
    win->setFocus();
    win->Activate(true);
    win->update();

    if (win == article) {
        if (searchWasVisible_) {
            ShowSearchTab();
            sendMessage(toolbar_, QMM_TOOLBARPRESS, 0, 1);
        } else if (dictionaryWasVisible_) {
            ShowDictionaryTab();
            sendMessage(toolbar_, QMM_TOOLBARPRESS, 0, 2);
        }
    }
    // Button 1 stands for the search tab and button 2 for the dictionary tab; each is pressed or
    // released to match what the new window really shows.
    if (win != GetClearWin()) {
        sendMessage(toolbar_, visibleIn(searchTab_, win) ? QMM_TOOLBARPRESS : QMM_TOOLBARRELEASE, 0,
                    1);
        sendMessage(toolbar_,
                    visibleIn(dictionaryTab_, win) ? QMM_TOOLBARPRESS : QMM_TOOLBARRELEASE, 0, 2);
        postMessage(toolbar_, QMM_TOOLBARSELECT, featureId, 0);
        postMessage(toolbar_, QMM_ENABLESTOP, 0, 0);
    }
    backdrop_ = false;
    return true;
}

void CBaseWindow::UpdateMenuFor(CQMMainWin* win)
{
    const bool article = win && win == GetArticleMainWin();
    for (int id : {int(kCmdSaveAs), int(kCmdSelectAll)}) {
        if (QAction* action = GetCommandAction(id))
            action->setEnabled(article);
    }
    if (fontSizeMenu_)
        fontSizeMenu_->setEnabled(article);
    // The stored font size is applied once, the first time the article window becomes current.
    if (!article || !fontSizePending_)
        return;
    // -1 marks a missing setting, and the screen class then serves as the size. The clamp keeps
    // the result from 0 to 2, so a stored 5 becomes 2.
    int size = app_.GetProfileInt(settings::kSectionScreen, u"Font Size", -1);
    if (size < 0)
        size = app_.GetScreenClass();
    size = std::clamp(size, 0, 2);
    // Relies on the three font commands having consecutive ids, starting with the small one.
    if (QAction* action = GetCommandAction(kCmdFontSmall + size)) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    sendMessage(win, QMM_SETFONTSIZE, 0, size);
    fontSizePending_ = false;
}

bool CBaseWindow::ShowClearWindow(const QColor& colour)
{
    for (QWidget* tab : {searchTab_.data(), dictionaryTab_.data()}) {
        if (tab)
            tab->hide();
    }
    CQMMainWin* clear = GetClearWin();
    if (!clear)
        return false;
    QPalette palette = clear->palette();
    palette.setColor(QPalette::Window, colour);
    clear->setPalette(palette);
    clear->setAutoFillBackground(true);
    ShowMainWin(kFeatureStartView);
    // Set after the call because ShowMainWin clears the flag whenever it switches windows.
    backdrop_ = true;
    return true;
}

QWidget* CBaseWindow::CreateTabWindow(int tabId)
{
    if (tabId != kFeatureSearchTab && tabId != kFeatureDictionaryTab) {
        parts_->ShowMessage(QStringLiteral("Cannot Create Unknown Tab Window ID"));
        return nullptr;
    }
    const QPoint pos = tabId == kFeatureSearchTab ? QPoint(10, 16) : QPoint(10, 10);
    QWidget* tab = parts_->CreateTab(tabId, pos, client_);
    // The result is stored even when null, so ShowTab tries to create the tab again the next time
    // it is wanted.
    if (tab) {
        tab->hide();
        tab->installEventFilter(this); // its closing, by its close box, key or toolbar button
    }
    (tabId == kFeatureSearchTab ? searchTab_ : dictionaryTab_) = tab;
    return tab;
}

void CBaseWindow::PlaceTabWindow(CQMMainWin* featureWin, QWidget* tab)
{
    if (!featureWin || !tab)
        return;
    static constexpr int kWidths[] = {237, 235, 292};
    // The width depends on the screen class, clamped so that it stays inside the table. The height
    // leaves 10 pixels above and below: a feature window 420 high gives a tab of 400.
    const int width = kWidths[std::clamp(app_.GetScreenClass(), 0, 2)];
    tab->setGeometry(10, 10, width, featureWin->height() - 20);
    InvalidateTree(featureWin);
}

void CBaseWindow::ShowSearchTab()
{
    ShowTab(kFeatureSearchTab);
}

void CBaseWindow::ShowDictionaryTab()
{
    ShowTab(kFeatureDictionaryTab);
}

void CBaseWindow::KeepSearchTabWithArticle()
{
    CQMMainWin* article = GetArticleMainWin();
    if (!searchTab_ || !article)
        return;
    if (searchTab_->parentWidget() != article)
        article->AdoptTabWindow(searchTab_);
    searchTab_->show(); // within the hidden article window
    if (dictionaryTab_ && dictionaryTab_->parentWidget() == article)
        dictionaryTab_->hide();
    // Set by hand because the tab was opened while the article window was out of sight;
    // ShowMainWin reads these flags when it next brings the article up, and then presses the
    // button released here.
    searchWasVisible_ = true;
    dictionaryWasVisible_ = false;
    sendMessage(toolbar_, QMM_TOOLBARRELEASE, 0, 1);
}

void CBaseWindow::ShowTab(int tabId)
{
    const bool search = tabId == kFeatureSearchTab;
    const int button = search ? 1 : 2;
    if (!LocateDisc(1, 1)) {
        // The tab does not open without the disc, so its button must not stay down.
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, button);
        return;
    }
    // A reference to the member, so the window that CreateTabWindow stores there is seen by the
    // test that follows.
    QPointer<QWidget>& tab = search ? searchTab_ : dictionaryTab_;
    if (!tab)
        CreateTabWindow(tabId);
    if (!tab || !current_)
        return;
    // The tab keeps its contents as it moves, because the same widget is handed from one feature
    // window to the next.
    if (tab->parentWidget() != current_)
        current_->AdoptTabWindow(tab);
    bool& placePending = search ? searchPlacePending_ : dictionaryPlacePending_;
    // The standard place is given only while the flag is set; later calls leave the tab's geometry
    // alone.
    if (placePending) {
        PlaceTabWindow(current_, tab);
        placePending = false;
    }
    if (QWidget* other = search ? dictionaryTab_.data() : searchTab_.data())
        other->hide();
    // The article window is told before the tab appears, and also when the tab was already open.
    if (current_->GetFeatureId() == kFeatureArticle)
        sendMessage(current_, QMM_TABSHOWN, 0, button);
    if (tab->isHidden()) {
        tab->raise();
        tab->show();
    }
}

void CBaseWindow::InvalidateTree(QWidget* w)
{
    // Null stands for the whole client area. findChildren searches at every depth, so nested
    // widgets are repainted too.
    QWidget* root = w ? w : client_;
    if (!root)
        return;
    if (w)
        w->update();
    for (QWidget* child : root->findChildren<QWidget*>())
        child->update();
}

void CBaseWindow::SwitchToMediaWindow()
{
    CQMMainWin* media = GetMediaResourceWin();
    // Does nothing when there is no media window to switch to. Unlike ShowMainWin, this switch
    // leaves the menu, the toolbar buttons, the remembered tab flags and backdrop_ as they are.
    if (!media || media == current_)
        return;
    if (current_) {
        current_->hide();
        current_->Activate(false);
    }
    current_ = media;
    media->setGeometry(GetMainAreaRect());
    media->raise();
    media->show();
    media->Activate(true);
    media->update();
}

void CBaseWindow::OnSize()
{
    if (!current_)
        return;
    QRect area = GetMainAreaRect();
    current_->setGeometry(area);
    // The clear window is kept at the same size even when it is not current.
    if (CQMMainWin* clear = GetClearWin(); clear && clear != current_)
        clear->setGeometry(area);
    PlaceTabWindow(current_, searchTab_);
    PlaceTabWindow(current_, dictionaryTab_);
    // Worked out again after the tabs have been placed, so the current window ends with the final
    // area.
    area = GetMainAreaRect();
    current_->setGeometry(area);
    current_->update();
    if (status_)
        status_->setGeometry(0, client_->height() - status_->height(), client_->width(),
                             status_->height());
}

std::vector<CQMMainWin*> CBaseWindow::IdleWindows() const
{
    std::vector<CQMMainWin*> windows;
    // The start view is left out, and windows that do not exist yet are skipped, not created.
    for (int id : {kFeatureArticle, kFeatureTable, kFeatureMedia, kFeatureVozeDuvizad,
                   kFeatureAtlas, kFeatureTimeFrame, kFeatureWhatsOnline}) {
        if (auto* win = feature(id))
            windows.push_back(win);
    }
    return windows;
}
