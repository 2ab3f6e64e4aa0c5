#include "shell/CBaseWindow.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/CompanionPrograms.h"
#include "shell/FrameMenu.h"
#include "shell/FrameParts.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/CStatusWin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStringList>

using namespace qm;

namespace {

const QString kSectionScreen = QStringLiteral("Screen");

constexpr int kRestoreWParam = QMM_RESTORESTATE; // a push that answers a restore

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
{
    setWindowTitle(QStringLiteral("Quillmark 2003 (Select)"));
    exitTimer_.setSingleShot(true);
    connect(&exitTimer_, &QTimer::timeout, this, &CBaseWindow::OnDelayedExitTimer);

    const auto feature = [this](int id) {
        return [this, id] { FeatureCommand(id, startMenuMode_); };
    };
    RegisterCommand(kCmdArticle, feature(kFeatureArticle));
    RegisterCommand(kCmdVozeDuvizad, [this] {
        setEnabled(false);
        FeatureCommand(kFeatureVozeDuvizad, 0);
        setEnabled(true);
    });
    RegisterCommand(kCmdAtlas, feature(kFeatureAtlas));
    RegisterCommand(kCmdTimeFrame, feature(kFeatureTimeFrame));
    RegisterCommand(kCmdWhatsOnline, [this] {
        FeatureCommand(kFeatureWhatsOnline, startMenuMode_);
        startMenuMode_ = 0;
    });
    RegisterCommand(kCmdMediaTakeOver, [this] { SwitchToMediaWindow(); });
    RegisterCommand(kCmdSearchTab, [this] { ShowSearchTab(); });
    RegisterCommand(kCmdDictionaryTab, [this] { ShowDictionaryTab(); });
    RegisterCommand(kCmdBack, [this] { OnBack(); });
    RegisterCommand(kCmdForward, [this] { OnForward(); });
    RegisterCommand(kCmdExit, [this] { close(); });
}

CBaseWindow::~CBaseWindow()
{
    OnDestroy();
}

QRect CBaseWindow::ComputePlacement(int left, int top, int right, int bottom, QSize screen)
{
    const int sw = screen.width();
    const int sh = screen.height();
    if (left != -1 || top != -1 || right != -1 || bottom != -1) {
        if (right >= sw)
            right = sw;
        if (bottom >= sh)
            bottom = sh;
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    const QRect saved(QPoint(left, top), QSize(right - left, bottom - top));
    if (saved.isEmpty() || !saved.intersects(QRect(0, 0, sw, sh))) {
        const int w = std::min(sw, 800) - 4;
        const int h = std::min(sh, 600) - 4;
        return {(sw - w) / 2, (sh - h) / 2, w, h};
    }
    return saved;
}

bool CBaseWindow::Create()
{
    const QRect placement = ComputePlacement(app_.GetProfileInt(kSectionScreen, u"left", -1),
                                             app_.GetProfileInt(kSectionScreen, u"top", -1),
                                             app_.GetProfileInt(kSectionScreen, u"right", -1),
                                             app_.GetProfileInt(kSectionScreen, u"bottom", -1),
                                             QSize(app_.GetScreenWidth(), app_.GetScreenHeight()));
    setGeometry(placement);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client Area"));
    client_->installEventFilter(this);
    setCentralWidget(client_);
    client_->resize(placement.size());

    menu_ = std::make_unique<FrameMenu>(*this, app_, *parts_);
    menu_->Build();
    connect(this, &CBaseWindow::contextHelpRequested, menu_.get(),
            [this] { menu_->OnCommandHelp(0); });

    toolbar_ = parts_->CreateToolbar(*this, client_);
    if (!toolbar_)
        return false;
    const int screenClass = app_.GetScreenClass();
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
    const int leastWidth = toolbar_->minimumSizeHint().width();
    if (leastWidth > 0)
        setMinimumWidth(leastWidth);
    setMinimumHeight(menuBar()->sizeHint().height() + toolbarH + status_->height() +
                     kLeastMainArea);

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
    return app_.LocateDataPath(folder, type, disc, true);
}

CQMMainWin* CBaseWindow::CreateMainWin(int featureId)
{
    if (!client_ || destroyed_)
        return nullptr; // nothing is made for a message that arrives after the end
    const QRect clientRect = client_->rect();
    const QRect area = GetMainAreaRect();
    if (featureId != kFeatureMedia && !LocateDisc(1, 1))
        return nullptr;
    if (!isKnownFeature(featureId)) {
        parts_->ShowMessage(QStringLiteral("Cannot Create Unknown Main Window ID"));
        return nullptr;
    }
    auto win = parts_->CreateFeature(featureId);
    if (!win)
        return nullptr;
    const QRect rect = featureId == kFeatureStartView ? clientRect : area;
    if (!win->CreateFeatureWindow(rect, client_))
        return nullptr;
    win->hide();
    CQMMainWin* raw = win.release(); // owned by the client area from here on
    features_[featureId] = raw;
    return raw;
}

CQMMainWin* CBaseWindow::FindOrCreate(int featureId)
{
    if (auto* win = feature(featureId))
        return win;
    return CreateMainWin(featureId);
}

QRect CBaseWindow::GetMainAreaRect()
{
    const int cw = client_->width();
    const int ch = client_->height();
    const int toolbarH = toolbar_ ? toolbar_->height() : 0;
    if (toolbar_)
        toolbar_->setGeometry(0, 0, cw, toolbarH);
    const int statusH = status_ ? status_->height() : 0;
    const int bottom = std::max(toolbarH, ch - statusH);
    return {0, toolbarH, cw, bottom - toolbarH};
}

bool CBaseWindow::ShowMainWin(int featureId)
{
    CQMMainWin* win = FindOrCreate(featureId);
    if (!win)
        return false;
    if (!backdrop_ && win == current_)
        return false;

    CQMMainWin* article = GetArticleMainWin();
    const auto visibleIn = [](QWidget* tab, QWidget* parent) {
        return tab && parent && tab->parentWidget() == parent && !tab->isHidden();
    };
    if (current_ && current_ == article) {
        searchWasVisible_ = visibleIn(searchTab_, article);
        dictionaryWasVisible_ = visibleIn(dictionaryTab_, article);
    }
    if (!backdrop_ && current_) {
        current_->Activate(false);
        current_->hide();
    }
    if (current_ && current_ != GetClearWin() && current_ != article) {
        for (QWidget* tab : {searchTab_.data(), dictionaryTab_.data()}) {
            if (tab && tab->parentWidget() == current_)
                tab->hide();
        }
    }
    const QRect area = GetMainAreaRect();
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
    if (!article || !fontSizePending_)
        return;
    int size = app_.GetProfileInt(kSectionScreen, u"Font Size", -1);
    if (size < 0)
        size = app_.GetScreenClass();
    size = std::clamp(size, 0, 2);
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
    if (tab)
        tab->hide();
    (tabId == kFeatureSearchTab ? searchTab_ : dictionaryTab_) = tab;
    return tab;
}

void CBaseWindow::PlaceTabWindow(CQMMainWin* featureWin, QWidget* tab)
{
    if (!featureWin || !tab)
        return;
    static constexpr int kWidths[] = {237, 235, 292};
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

void CBaseWindow::ShowTab(int tabId)
{
    const bool search = tabId == kFeatureSearchTab;
    const int button = search ? 1 : 2;
    if (!LocateDisc(1, 1)) {
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, button);
        return;
    }
    QPointer<QWidget>& tab = search ? searchTab_ : dictionaryTab_;
    if (!tab)
        CreateTabWindow(tabId);
    if (!tab || !current_)
        return;
    if (tab->parentWidget() != current_)
        current_->AdoptTabWindow(tab);
    bool& placePending = search ? searchPlacePending_ : dictionaryPlacePending_;
    if (placePending) {
        PlaceTabWindow(current_, tab);
        placePending = false;
    }
    if (QWidget* other = search ? dictionaryTab_.data() : searchTab_.data())
        other->hide();
    if (current_->GetFeatureId() == kFeatureArticle)
        sendMessage(current_, QMM_TABSHOWN, 0, button);
    if (tab->isHidden()) {
        tab->raise();
        tab->show();
    }
}

void CBaseWindow::InvalidateTree(QWidget* w)
{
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
    if (CQMMainWin* clear = GetClearWin(); clear && clear != current_)
        clear->setGeometry(area);
    PlaceTabWindow(current_, searchTab_);
    PlaceTabWindow(current_, dictionaryTab_);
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
    for (int id : {kFeatureArticle, kFeatureTable, kFeatureMedia, kFeatureVozeDuvizad,
                   kFeatureAtlas, kFeatureTimeFrame, kFeatureWhatsOnline}) {
        if (auto* win = feature(id))
            windows.push_back(win);
    }
    return windows;
}

// ---- Commands ------------------------------------------------------------------------------

bool CBaseWindow::RunCommand(int commandId)
{
    const auto it = commands_.constFind(commandId);
    if (it == commands_.constEnd())
        return false;
    const auto handler = *it; // a handler may replace itself
    handler();
    return true;
}

void CBaseWindow::RegisterCommand(int commandId, std::function<void()> handler)
{
    commands_.insert(commandId, std::move(handler));
}

void CBaseWindow::RegisterCommandAction(int commandId, QAction* action)
{
    actions_.insert(commandId, action);
}

QAction* CBaseWindow::GetCommandAction(int commandId) const
{
    return actions_.value(commandId).data();
}

void CBaseWindow::PostCommand(int commandId)
{
    QMetaObject::invokeMethod(
        this, [this, commandId] { RunCommand(commandId); }, Qt::QueuedConnection);
}

bool CBaseWindow::FeatureCommand(int featureId, int mode)
{
    CQMMainWin* win = FindOrCreate(featureId);
    if (!win || !EnsureDisc(featureId, nullptr))
        return false;
    sendMessage(win, QMM_ACTIVATE, featureId, mode);
    return true;
}

bool CBaseWindow::OpenMonthlyFeature()
{
    CQMMainWin* article = FindOrCreate(kFeatureArticle);
    if (!article || !EnsureDisc(kFeatureArticle, nullptr))
        return false;
    if (sendMessage(article, QMM_ACTIVATE, kFeatureArticle, 1) != 0)
        return true;
    parts_->ShowMessage(QStringLiteral("The Monthly Spotlight article is not available."));
    return false;
}

// ---- Private messages ----------------------------------------------------------------------

void CBaseWindow::goHome()
{
    // The article's media strip rolls straight back up before the start menu comes.
    parts_->CloseArticleMediaStrip(feature(kFeatureArticle));
    emit homeRequested();
}

bool CBaseWindow::event(QEvent* e)
{
    if (e->type() == MessageEvent::eventType())
        return OnPrivateMessage(static_cast<MessageEvent&>(*e)) || QMainWindow::event(e);
    return QMainWindow::event(e);
}

bool CBaseWindow::OnPrivateMessage(MessageEvent& message)
{
    qintptr result = 0;
    switch (message.id()) {
    case QMM_OPENREFERENCE:
    case QMM_OPENWITHHITS:
    case QMM_OPENUPDATEDARTICLE:
        result = OnOpenReference(message);
        break;
    case QMM_SHOWMEDIALIST:
        result = OnForward(message, true);
        break;
    case QMM_MEDIARESET:
    case QMM_TIMEFRAMEGOTO:
        result = OnForward(message, false);
        break;
    case QMM_SETSTATUSTEXT: {
        MessageEvent forwarded(QMM_SETSTATUSTEXT, 0, message.lParam());
        forwarded.takePayloadFrom(message);
        result = sendMessageEvent(status_, forwarded);
        break;
    }
    case QMM_TOOLBARRELEASE:
        result = sendMessage(toolbar_, QMM_TOOLBARRELEASE, 0, message.lParam());
        break;
    case QMM_ENABLESTOP:
        postMessage(toolbar_, QMM_ENABLESTOP, 0, message.lParam());
        break;
    case QMM_SHOWSEARCHTAB:
        ShowSearchTab();
        sendMessage(toolbar_, QMM_TOOLBARPRESS, 0, 1);
        break;
    case QMM_OPENFEATURE:
        result = OnOpenFeature(static_cast<int>(message.wParam()), message.lParam());
        break;
    case QMM_OPTIONSCHANGED:
        result = OnOptionsChanged(message.wParam());
        break;
    case QMM_RECENTLIST:
        result = OnRecentList(message);
        break;
    case QMM_PUSHSTATE:
        result = OnPushState(message);
        break;
    case QMM_HISTORYGOTO:
        result = OnHistoryGoto(message);
        break;
    case QMM_SUITENOOP:
        break;
    default:
        return menu_ && menu_->OnPrivateMessage(message);
    }
    message.setResult(result);
    return true;
}

bool CBaseWindow::EnsureDisc(int featureId, MessageEvent* carrier)
{
    CQMMainWin* target = FindOrCreate(featureId);
    if (!target)
        return false;
    MessageEvent query(QMM_QUERYDISC, 0, carrier ? carrier->lParam() : 0);
    if (carrier)
        query.takePayloadFrom(*carrier);
    const auto answer = static_cast<quint32>(sendMessageEvent(target, query));
    if (carrier)
        carrier->takePayloadFrom(query);
    const int disc = static_cast<int>(answer & 0xFFFFu);
    const int type = static_cast<int>(answer >> 16);
    return LocateDisc(type, disc);
}

qintptr CBaseWindow::OnOpenReference(MessageEvent& message)
{
    // Whatever is not handed on is freed with the message.
    const int id = static_cast<int>(message.wParam());
    QPointer<CQMMainWin> target = FindOrCreate(id);
    if (!target || !EnsureDisc(id, &message))
        return 0;
    if (!target) // destroyed while the disc was awaited
        return 0;
    MessageEvent forwarded(message.id(), message.wParam(), message.lParam());
    forwarded.takePayloadFrom(message);
    return sendMessageEvent(target, forwarded);
}

qintptr CBaseWindow::OnForward(MessageEvent& message, bool post)
{
    CQMMainWin* target = FindOrCreate(static_cast<int>(message.wParam()));
    if (!target)
        return 0;
    if (post) {
        auto* forwarded = new MessageEvent(message.id(), message.wParam(), message.lParam());
        forwarded->takePayloadFrom(message);
        postMessageEvent(target, forwarded);
        return 0;
    }
    MessageEvent forwarded(message.id(), message.wParam(), message.lParam());
    forwarded.takePayloadFrom(message);
    sendMessageEvent(target, forwarded);
    return 0;
}

qintptr CBaseWindow::OnOpenFeature(int choice, qintptr extra)
{
    const auto run = [this](int command, int mode) {
        startMenuMode_ = mode;
        RunCommand(command);
        startMenuMode_ = 0;
    };
    const auto openSearchTab = [this] {
        PostCommand(kCmdSearchTab);
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, 2);
        postMessage(toolbar_, QMM_TOOLBARPRESS, 0, 1);
    };
    switch (choice) {
    case kFeatureStartView:
        if (GetClearWin()) {
            ShowClearWindow(kStartViewColour);
            repaint();
        }
        break;
    case kFeatureVozeDuvizad:
        run(kCmdVozeDuvizad, 0);
        break;
    case kFeatureAtlas:
        run(kCmdAtlas, 1);
        break;
    case kFeatureMedia:
        sendMessage(this, QMM_SHOWMEDIALIST, kFeatureMedia, 0);
        break;
    case kFeatureTimeFrame:
        run(kCmdTimeFrame, 1);
        break;
    case kFeatureSearchTab:
        run(kCmdArticle, 0);
        openSearchTab();
        break;
    case kFeatureDictionaryTab:
        run(kCmdArticle, 0);
        PostCommand(kCmdDictionaryTab);
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, 1);
        postMessage(toolbar_, QMM_TOOLBARPRESS, 0, 2);
        break;
    case kFeatureWhatsOnline:
        run(kCmdWhatsOnline, static_cast<int>(extra));
        break;
    case kChoiceMonthly:
        if (OpenMonthlyFeature())
            openSearchTab();
        break;
    case kChoiceWizards:
        run(kCmdArticle, 0);
        postMessage(this, QMM_WIZARDCHOOSER);
        break;
    case kChoiceCompanion:
        run(kCmdArticle, 0);
        postMessage(this, QMM_LAUNCHCOMPANION);
        break;
    case kChoiceSuite:
        run(kCmdArticle, 0);
        postMessage(this, QMM_SUITENOOP);
        break;
    case kChoiceExit:
        BeginDelayedExit();
        break;
    default:
        break;
    }
    return 1;
}

qintptr CBaseWindow::OnOptionsChanged(qintptr wParam)
{
    if (current_ && current_ == GetMediaResourceWin() && wParam == 1)
        sendState(current_, QMM_RESTORESTATE, 0, back_.Pop());
    sendMessage(current_, QMM_OPTIONSCHANGED, 0, 0);
    return 0;
}

qintptr CBaseWindow::OnRecentList(MessageEvent& message)
{
    const auto list = message.take<QStringList>();
    if (!fileMenu_ || !list)
        return 0;
    const qintptr wanted = message.wParam();
    const int n =
        static_cast<int>(std::min<qintptr>(std::clamp<qintptr>(wanted, 0, 5), list->size()));
    const auto entries = fileMenu_->actions();
    for (qsizetype i = 6; i < entries.size(); ++i) {
        fileMenu_->removeAction(entries[i]);
        if (entries[i]->parent() == fileMenu_)
            delete entries[i];
    }
    fileMenu_->addSeparator();
    for (int i = 0; i < n; ++i) {
        const int command = kCmdRecentFirst + i;
        QAction* action =
            fileMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(list->at(i)));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        RegisterCommandAction(command, action);
    }
    return 0;
}

// ---- Navigation history --------------------------------------------------------------------

qintptr CBaseWindow::OnPushState(MessageEvent& message)
{
    back_.Push(message.take<CQMStateObj>());
    if (message.wParam() != kRestoreWParam)
        forward_.Clear();
    return 0;
}

void CBaseWindow::OnBack()
{
    auto current = back_.Pop();
    if (!current)
        return;
    auto previous = back_.Pop();
    if (!previous) {
        back_.Push(std::move(current));
        return;
    }
    CQMMainWin* win = FindOrCreate(previous->GetId());
    if (!win || !LocateDisc(previous->GetLocationIndex(), previous->GetDisc())) {
        back_.Push(std::move(previous));
        back_.Push(std::move(current));
        return;
    }
    sendState(win, QMM_RESTORESTATE, 0, std::move(previous));
    forward_.Push(std::move(current));
}

void CBaseWindow::OnForward()
{
    auto next = forward_.Pop();
    if (!next)
        return;
    auto current = back_.Pop();
    if (!current) {
        forward_.Push(std::move(next));
        return;
    }
    CQMMainWin* win = FindOrCreate(next->GetId());
    if (!win || !LocateDisc(next->GetLocationIndex(), next->GetDisc())) {
        back_.Push(std::move(current));
        forward_.Push(std::move(next));
        return;
    }
    back_.Push(std::move(current));
    sendState(win, QMM_RESTORESTATE, 0, std::move(next));
}

qintptr CBaseWindow::OnHistoryGoto(MessageEvent& message)
{
    const int id = static_cast<int>(message.wParam());
    auto state = message.take<CQMStateObj>();
    CQMMainWin* win = FindOrCreate(id);
    if (!win || !state || !LocateDisc(state->GetLocationIndex(), state->GetDisc()))
        return 0;
    postState(win, QMM_RESTORESTATE, id, std::move(state));
    return 1;
}

// ---- Activation, size and ending -----------------------------------------------------------

bool CBaseWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == client_ && e->type() == QEvent::Resize)
        OnSize();
    return QMainWindow::eventFilter(watched, e);
}

void CBaseWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange && isMinimized() && current_ &&
        current_ == GetAtlasWin())
        parts_->SaveAtlasChildPositions(current_);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            emit frameActivated();
        CQMMainWin* article = GetArticleMainWin();
        if (article && current_ == article) {
            if (!isActiveWindow()) {
                articleFocus_ = QApplication::focusWidget();
            } else if (articleFocus_) {
                articleFocus_->setFocus();
            }
            InvalidateTree(article);
        }
    }
    QMainWindow::changeEvent(e);
}

void CBaseWindow::BeginDelayedExit()
{
    hide();
    setEnabled(false);
    exitTimer_.start(kDelayedExitMs);
}

void CBaseWindow::OnDelayedExitTimer()
{
    exitTimer_.stop();
    close();
}

void CBaseWindow::closeEvent(QCloseEvent* e)
{
    hide();
    const bool first = !destroyed_;
    OnDestroy();
    e->accept();
    if (first)
        emit frameClosed();
}

void CBaseWindow::OnDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    exitTimer_.stop();
    if (client_) {
        const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
        const auto number = [](int value) { return std::optional(QString::number(value)); };
        app_.WriteProfileValues(kSectionScreen,
                                {{QStringLiteral("max"), number(isMaximized() ? 1 : 0)},
                                 {QStringLiteral("left"), number(normal.left())},
                                 {QStringLiteral("top"), number(normal.top())},
                                 {QStringLiteral("right"), number(normal.left() + normal.width())},
                                 {QStringLiteral("bottom"), number(normal.top() + normal.height())}});
    }
    current_ = nullptr;
    if (menu_)
        menu_->GetCompanions().CloseTimelineViewer();
    for (int id : {kFeatureArticle, kFeatureStartView, kFeatureVozeDuvizad, kFeatureAtlas,
                   kFeatureTimeFrame, kFeatureMedia, kFeatureTable, kFeatureWhatsOnline}) {
        const auto it = features_.find(id);
        if (it != features_.end()) {
            delete it->second.data();
            features_.erase(it);
        }
    }
    delete searchTab_.data();
    delete dictionaryTab_.data();
}
