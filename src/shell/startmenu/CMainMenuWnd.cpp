#include "shell/startmenu/CMainMenuWnd.h"

#include "platform/FreeMemory.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/PathResolver.h"
#include "platform/SettingsKeys.h"
#include "shell/DestroyedWindowWatch.h"
#include "shell/startmenu/CFadingDib.h"
#include "shell/startmenu/ScaledPaint.h"
#include "shell/startmenu/StartMenuHost.h"
#include "shell/startmenu/StartMenuPlacement.h"
#include "shell/startmenu/UpdateReminder.h"
#include "ui/ProgramTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

using namespace qm;
namespace mm = qm::mainmenu;

const QString CMainMenuWnd::kTitlePrefix = QStringLiteral("Main Menu ");

namespace {

const QString kTextSplashMissing = QStringLiteral("Splash graphic not found: %1");
const QString kTextButtonFailed = QStringLiteral("failed to create menu button");
constexpr int kSplashFadeSteps = 15;

/// The start-menu messages other programs send, with the hidden button of each.
struct MenuMessage {
    QStringView name;
    int buttonId;
    const char* text;
    int choice;
};

constexpr int kWhatsOnlineButton = 107;
constexpr int kUpdateNowButton = 108;
constexpr int kSuiteButton = 110;
constexpr int kExitButton = 112;

const MenuMessage kMessages[] = {
    {u"QM:MainMenu:BrowseQuillmark", 100, "Browse Quillmark", kFeatureVozeDuvizad},
    {u"QM:MainMenu:BrowseMedia", 101, "Browse Media", kFeatureMedia},
    {u"QM:MainMenu:BrowseMonthlySpotlight", 102, "Browse Monthly Spotlight", kChoiceMonthly},
    {u"QM:MainMenu:SearchTopics", 103, "Search Topics", kFeatureSearchTab},
    {u"QM:MainMenu:SearchMaps", 104, "Search Maps", kFeatureAtlas},
    {u"QM:MainMenu:SearchDictionary", 105, "Search Dictionary", kFeatureDictionaryTab},
    {u"QM:MainMenu:SearchTimeFrame", 106, "Search Time Frame", kFeatureTimeFrame},
    {u"QM:MainMenu:WhatsOnline", kWhatsOnlineButton, "Search What's Online", kFeatureWhatsOnline},
    {u"QM:MainMenu:UpdateNow", kUpdateNowButton, "Update Now", kFeatureWhatsOnline},
    {u"QM:MainMenu:HomeworkWizards", 109, "Homework Wizards", kChoiceWizards},
    {u"QM:MainMenu:SUITE", kSuiteButton, "Homework Wizards", kChoiceSuite},
    {u"QM:MainMenu:Exit", kExitButton, "Exit", kChoiceExit},
};

/// The one start menu and what travels with it.
struct MenuState {
    StartMenuHost* host = nullptr;
    QPointer<CMainMenuWnd> menu;
    int choice = 0;
    int extra = 0;
    bool splashShown = false;
    bool fadeRunning = false;
    /// Set once the splash phase is over: the splash is not looked for again in this run.
    bool backgroundMode = false;
    QPoint splashPos;
    int fadeInterval = 20;
    std::vector<QEventLoop*> waits;
    std::function<void(bool)> waitObserver;
};

MenuState& state()
{
    static MenuState s;
    return s;
}

/// Input is ignored while a picture fades or the splash is up.
bool inert()
{
    return state().fadeRunning || state().splashShown;
}

void wakeWaits()
{
    for (QEventLoop* loop : state().waits)
        loop->exit(1);
}

void setChoice(int choice)
{
    state().choice = choice;
    wakeWaits();
}

/// Runs the event loop for `ms` milliseconds (returns at once when the program quits).
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&loop] { loop.exit(1); });
    loop.exec();
}

/// Hides the start menu and lets it go; from now on there is none.
void destroyMenu()
{
    CMainMenuWnd* menu = state().menu;
    if (!menu)
        return;
    state().menu = nullptr;
    menu->hide();
    // The menu may be in the middle of its own event (a click, a hidden button).
    menu->deleteLater();
    wakeWaits();
}

/// A menu opened from the frame delivers the choice itself; start-up's wait takes it otherwise.
void takeChoice()
{
    MenuState& s = state();
    CMainMenuWnd* menu = s.menu;
    if (!menu || !menu->IsOpenedFromFrame())
        return;
    QPointer<QWidget> frame = s.host->Frame();
    sendMessage(frame, QMM_OPENFEATURE, kFeatureStartView, 0);
    ShowMainMenu(0, menu->GetFadeSteps(), 0);
    destroyMenu();
    if (!frame)
        return;
    frame->activateWindow();
    sendMessage(frame, QMM_OPENFEATURE, kFeatureStartView, 0);
    frame->update();
    sendMessage(frame, QMM_OPENFEATURE, s.choice, s.extra);
}

const MenuMessage* messageForButton(int buttonId)
{
    for (const MenuMessage& m : kMessages) {
        if (m.buttonId == buttonId)
            return &m;
    }
    return nullptr;
}

/// A start-menu message or hidden button: chooses as the picture button would.
int menuCommand(int buttonId)
{
    MenuState& s = state();
    CMainMenuWnd* menu = s.menu;
    const MenuMessage* m = messageForButton(buttonId);
    if (!menu || !m || inert())
        return 0;
    if (buttonId == kWhatsOnlineButton)
        s.extra = 0;
    else if (buttonId == kUpdateNowButton)
        s.extra = menu->IsUpdateReminderOn() ? 2 : 1;
    setChoice(m->choice);
    if (buttonId == kSuiteButton)
        s.host->LaunchSuiteMenu(); // the choice stays; a menu from the frame stays open
    else
        takeChoice();
    return 1;
}

/// True when `watched` is the menu's window or a widget in it.
bool isMenuWindow(QObject* watched, CMainMenuWnd* menu)
{
    if (const auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == menu;
    if (const auto* window = qobject_cast<QWindow*>(watched))
        return window == menu->windowHandle();
    return false;
}

/// Gives every input event of the program to the start menu first while it exists.
class MenuInputFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return MainMenuFilterMessage(watched, e);
    }
};

std::unique_ptr<CFadingDib> loadPicture(StartMenuHost& host, int id)
{
    auto picture = std::make_unique<CFadingDib>(host.Bitmap(id));
    if (picture->isEmpty())
        return nullptr;
    return picture;
}

} // namespace

// ---- The window ----------------------------------------------------------------------------

CMainMenuWnd::CMainMenuWnd(StartMenuHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , host_(host)
    , screenClass_(std::clamp(host.ScreenClass(), 0, mm::kScreenClasses - 1))
{
    state().choice = 0;
    state().extra = 0;
    setWindowTitle(kTitlePrefix + programTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

CMainMenuWnd::~CMainMenuWnd()
{
    if (state().menu == this)
        state().menu = nullptr;
    wakeWaits();
}

bool CMainMenuWnd::Create()
{
    BuildButtons();
    fading_ = loadPicture(host_, mm::kBackgroundBitmap);
    if (!fading_)
        return false;
    // Kept compact for the waits; the fading picture is made again for each later fade.
    background_ = CompactPicture(fading_->image());

    monthsSinceUpdate_ = monthsSinceUpdate(
        host_.ProfileString(settings::kSectionProduct, settings::kKeyLastUpdate, {}), host_.Now());
    const qint64 snooze =
        host_.ProfileString(settings::kSectionProduct, settings::kKeyUpdateNoticeSleep, {})
            .trimmed()
            .toLongLong(); // empty reads as 0
    reminderOn_ = monthsSinceUpdate_ > 0 && snooze < host_.Now();

    setFixedSize(background_.size());
    qApp->installEventFilter(new MenuInputFilter(this));
    return true;
}

void CMainMenuWnd::BuildButtons()
{
    const auto cls = static_cast<std::size_t>(screenClass_);
    groupAPos_ = QPoint(mm::kGroupAPos[cls].x, mm::kGroupAPos[cls].y);
    groupBPos_ = QPoint(mm::kGroupBPos[cls].x, mm::kGroupBPos[cls].y);
    groupA_ = CompactPicture(host_.Bitmap(mm::kGroupABitmap));
    groupB_ = CompactPicture(host_.Bitmap(mm::kGroupBBitmap));
    for (std::size_t row = 0; row < buttons_.size(); ++row) {
        const mm::ButtonRow& r = mm::kButtons[row];
        Button& b = buttons_[row];
        b.bitmap = r.bitmap;
        b.command = r.command;
        b.group = r.group;
        b.hover = CompactPicture(host_.Bitmap(r.bitmap));
        const QPoint at(r.box[cls].left, r.box[cls].top);
        if (!b.hover.isNull()) {
            b.rect = QRect(at, b.hover.size());
        } else {
            // The button stays without picture and without hot rectangle.
            b.rect = QRect(at, QSize(0, 0));
            host_.ShowMessage(kTextButtonFailed, false);
        }
    }
    for (const MenuMessage& m : kMessages) {
        auto* button = new QPushButton(QString::fromLatin1(m.text), this);
        button->setObjectName(QString::number(m.buttonId));
        button->setGeometry(0, 0, 0, 0);
        button->setFocusPolicy(Qt::NoFocus);
        const int id = m.buttonId;
        connect(button, &QPushButton::clicked, this, [id] { menuCommand(id); });
        hidden_.push_back(button);
    }
}

QPushButton* CMainMenuWnd::GetHiddenButton(int id) const
{
    for (QPushButton* b : hidden_) {
        if (b->objectName() == QString::number(id))
            return b;
    }
    return nullptr;
}

int CMainMenuWnd::HitTest(const QPoint& point) const
{
    for (std::size_t row = 0; row < buttons_.size(); ++row) {
        if (buttons_[row].rect.contains(point))
            return row == mm::kSuiteRow ? 0 : buttons_[row].bitmap;
    }
    return 0;
}

void CMainMenuWnd::SetScale(double scale)
{
    scale_ = scale > 0 ? scale : 1.0;
    if (!background_.isNull())
        setFixedSize(background_.size() * scale_);
    update();
}

QPoint CMainMenuWnd::ToPicture(const QPoint& client) const
{
    return scale_ == 1.0 ? client : (QPointF(client) / scale_).toPoint();
}

void CMainMenuWnd::UpdatePicture(const QRect& rect)
{
    if (scale_ == 1.0)
        update(rect);
    else
        update(QRectF(QPointF(rect.topLeft()) * scale_, QSizeF(rect.size()) * scale_)
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
}

void CMainMenuWnd::Highlight(int bitmapId)
{
    if (bitmapId == highlighted_)
        return;
    const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                                 [bitmapId](const Button& b) { return b.bitmap == bitmapId; });
    if (it == buttons_.end() || it->hover.isNull())
        return;
    DrawPicture(it->hover, it->rect.topLeft());
    const CompactPicture* group = it->group == mm::Group::A   ? &groupA_
                                  : it->group == mm::Group::B ? &groupB_
                                                              : nullptr;
    if (group && !group->isNull()) {
        RestoreGroupBand();
        DrawPicture(*group, it->group == mm::Group::A ? groupAPos_ : groupBPos_);
    }
    RemoveHighlight();
    highlighted_ = bitmapId;
}

void CMainMenuWnd::RemoveHighlight()
{
    if (highlighted_ == 0)
        return;
    for (const Button& b : buttons_) {
        if (b.bitmap == highlighted_)
            CopyBackground(b.rect);
    }
    highlighted_ = 0;
}

void CMainMenuWnd::RestoreGroupBand()
{
    if (highlighted_ == 0)
        return;
    const int right = groupAPos_.x() + groupA_.size().width();
    const int height = groupB_.size().height();
    CopyBackground(QRect(groupBPos_.x(), groupBPos_.y(), right - groupBPos_.x(), height));
}

void CMainMenuWnd::DrawPicture(const CompactPicture& picture, const QPoint& at)
{
    const QRect rect(at, picture.size());
    // A picture drawn over the whole of an earlier one hides it for good.
    std::erase_if(layers_,
                  [&rect](const Layer& l) { return rect.contains(l.shown.boundingRect()); });
    layers_.push_back({&picture, at, QRegion(rect)});
    UpdatePicture(rect);
}

void CMainMenuWnd::CopyBackground(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    for (Layer& l : layers_)
        l.shown -= rect;
    std::erase_if(layers_, [](const Layer& l) { return l.shown.isEmpty(); });
    UpdatePicture(rect);
}

void CMainMenuWnd::DrawBackground(QPainter& painter, const QRect& rect) const
{
    background_.draw(painter, QPoint(0, 0), rect);
    for (const Layer& l : layers_) {
        for (const QRect& part : l.shown.intersected(rect))
            l.picture->draw(painter, l.at, part.translated(-l.at));
    }
}

QImage CMainMenuWnd::GetSurface() const
{
    if (!backgroundShown_ && !surface_.isNull())
        return surface_;
    QImage image(background_.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    if (backgroundShown_) {
        QPainter p(&image);
        DrawBackground(p, image.rect());
    }
    return image;
}

void CMainMenuWnd::ShowBackground()
{
    surface_ = fading_->Shown();
    update();
}

// ---- Splash and fades ----------------------------------------------------------------------

void CMainMenuWnd::SplashStep()
{
    MenuState& s = state();
    QPointer<CMainMenuWnd> self(this);
    backgroundShown_ = false;
    layers_.clear();
    surface_ = QImage(); // black
    show();
    update();
    if (!s.backgroundMode) {
        if (const auto folder = host_.FirstDiscDataFolder(); folder && self) {
            const QString name = settings::kDefaultSplashName.toString();
            const QString fallback = resolvePathNoCase(*folder, name).value_or(*folder + name);
            const QString path =
                host_.ProfileString(settings::kSectionFiles, settings::kKeySplash, fallback);
            if (path.isEmpty()) {
                // The settings name no splash picture: the menu comes without one.
            } else if (!QFileInfo::exists(path)) {
                host_.ShowMessage(kTextSplashMissing.arg(path), true);
            } else {
                auto splash = std::make_unique<CFadingDib>();
                const bool loaded = splash->LoadFileAndPrepare(
                    path, [this](const QString& text) { host_.ShowMessage(text, false); });
                if (loaded && self) {
                    s.splashShown = true;
                    splash_ = std::move(splash);
                    s.splashPos = QPoint((background_.size().width() - splash_->GetWidth()) / 2,
                                         (background_.size().height() - splash_->GetHeight()) / 2);
                    update();
                    Fade(*splash_, true, kSplashFadeSteps, false);
                }
            }
        }
        if (!self)
            return;
    }
    if (!s.splashShown)
        FadeBackgroundIn();
}

bool CMainMenuWnd::EndSplash()
{
    if (!splash_)
        return false;
    QPointer<CMainMenuWnd> self(this);
    Fade(*splash_, false, kSplashFadeSteps, false);
    if (!self)
        return true;
    splash_.reset();
    state().splashShown = false;
    update();
    return true;
}

void CMainMenuWnd::FadeBackgroundIn()
{
    FadeBackground(true);
}

void CMainMenuWnd::FadeBackgroundOut()
{
    FadeBackground(false);
}

void CMainMenuWnd::FadeBackground(bool fadeIn)
{
    QPointer<CMainMenuWnd> self(this);
    fadedOut_ = !fadeIn;
    backgroundFading_ = true;
    backgroundShown_ = false;
    layers_.clear(); // each pass shows the picture alone, as the fade leaves it
    if (!fading_)
        fading_ = std::make_unique<CFadingDib>(background_.toImage());
    Fade(*fading_, fadeIn, fadeSteps_, true);
    if (!self)
        return;
    // Faded in, the window shows the compact background with its highlights; faded out, black.
    fading_.reset();
    surface_ = QImage();
    backgroundShown_ = fadeIn;
    backgroundFading_ = false;
    update(); // the reminder text shows again
}

void CMainMenuWnd::Fade(CFadingDib& picture, bool fadeIn, int steps, bool background)
{
    MenuState& s = state();
    QPointer<CMainMenuWnd> self(this);
    steps = std::max(1, steps);
    s.fadeRunning = true;
    for (int pass = 0; pass <= steps; ++pass) {
        picture.ShowFadePass(fadeIn, steps, pass);
        if (background)
            ShowBackground();
        else
            update();
        pause(s.fadeInterval);
        if (!self)
            break;
    }
    s.fadeRunning = false;
}

// ---- Painting and window events ------------------------------------------------------------

QString CMainMenuWnd::GetReminderText() const
{
    if (!state().backgroundMode || backgroundFading_ || splash_ || !reminderOn_ ||
        host_.IsDialerOffline())
        return {};
    return updateReminderText(monthsSinceUpdate_);
}

void CMainMenuWnd::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (scale_ != 1.0)
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (splash_ || (!backgroundShown_ && surface_.isNull()))
        p.fillRect(e->rect(), Qt::black);
    else if (backgroundShown_ && scale_ != 1.0)
        paintPictureScaled(
            p, e->rect(), scale_, background_.size(),
            [this](QPainter& painter, const QRect& part) { DrawBackground(painter, part); });
    else if (backgroundShown_)
        DrawBackground(p, e->rect());
    if (scale_ != 1.0)
        p.scale(scale_, scale_); // the picture's coordinates from here on, drawn smaller
    if (splash_) {
        splash_->DrawShown(p, state().splashPos.x(), state().splashPos.y());
        return;
    }
    if (!backgroundShown_ && !surface_.isNull())
        p.drawImage(0, 0, surface_);
    const QString text = GetReminderText();
    if (text.isEmpty())
        return;
    const auto cls = static_cast<std::size_t>(screenClass_);
    const mm::Box box = mm::kReminderBox[cls];
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(std::max(1, (mm::kReminderPoints[cls] * logicalDpiY() + 36) / 72));
    p.setFont(font);
    p.setPen(QColor(247, 0, 49));
    p.drawText(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)),
               Qt::AlignLeft | Qt::AlignTop, text);
}

bool CMainMenuWnd::event(QEvent* e)
{
    if (e->type() == MessageEvent::eventType()) {
        auto& message = static_cast<MessageEvent&>(*e);
        switch (message.id()) {
        case QMM_SPLASH:
            SplashStep();
            message.setResult(1);
            return true;
        case QMM_FREESPLASH:
        case QMM_MENUNOOP:
            message.setResult(0);
            return true;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

void CMainMenuWnd::closeEvent(QCloseEvent* e)
{
    if (!e->spontaneous()) {
        e->accept(); // the program is closing its windows
        return;
    }
    // Closing the menu from the desktop chooses Exit, once input is taken.
    e->ignore();
    if (state().menu == this && !inert())
        menuCommand(kExitButton);
}

void CMainMenuWnd::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        update();
    QWidget::changeEvent(e);
}

// ---- The free functions --------------------------------------------------------------------

void ShowMainMenu(int operation, int fadeSteps, int flag)
{
    MenuState& s = state();
    if (operation == 5) {
        s.extra = 0;
        if (s.menu || !s.host)
            return;
        QWidget* parent = s.host->Frame();
        auto* menu = new CMainMenuWnd(*s.host, parent);
        QPointer<CMainMenuWnd> guard(menu);
        try {
            if (!menu->Create()) {
                delete menu;
                return;
            }
        } catch (const std::exception&) {
            delete guard.data();
            return;
        }
        if (!guard)
            return;
        s.menu = menu;
        // A menu another program destroyed goes as a closed one: the wait for a choice ends
        // as Exit, which ends a start-up and leaves a frame under the menu on show.
        whenDestroyedByOthers(menu, [menu] {
            if (state().menu == menu)
                destroyMenu();
        });
        const QScreen* screen = parent ? parent->screen() : menu->screen();
        const QRect available =
            screen ? screen->availableGeometry() : QRect(QPoint(0, 0), menu->size());
        const QRect around = parent && parent->isVisible() ? parent->frameGeometry() : available;
        const StartMenuPlacement place = placeStartMenu(menu->size(), around, available);
        menu->SetScale(place.scale);
        menu->move(place.geometry.topLeft());
        menu->SetOpenedFromFrame(flag != 0);
        menu->SplashStep();
        if (guard)
            menu->SetFadeSteps(fadeSteps);
    } else if (operation == 0) {
        CMainMenuWnd* menu = s.menu;
        if (menu && !menu->IsFadedOut())
            menu->FadeBackgroundOut();
        if (flag != 0)
            destroyMenu();
    }
}

void EndMainMenuSplash(bool close)
{
    MenuState& s = state();
    QPointer<CMainMenuWnd> menu = s.menu.data();
    if (menu)
        menu->EndSplash();
    // The splash phase is over whether or not a splash was found: it is not looked for again.
    s.backgroundMode = true;
    if (close)
        destroyMenu();
    else if (menu && s.menu == menu)
        menu->SplashStep();
}

int WaitForMainMenuChoice(int& extra)
{
    MenuState& s = state();
    QEventLoop loop;
    s.waits.push_back(&loop);
    // The program idles until the choice: the memory that start-up (or the work before the
    // menu) took and let go goes back to the system, not kept by the allocator.
    qm::releaseFreeMemory();
    if (s.waitObserver)
        s.waitObserver(true);
    int rc = 1;
    while (s.choice == 0 && s.menu && rc == 1)
        rc = loop.exec();
    s.waits.erase(std::find(s.waits.begin(), s.waits.end(), &loop));
    if (s.waitObserver)
        s.waitObserver(false);
    if (s.choice == 0) {
        // The menu closed without a choice, or the program is quitting.
        extra = 0;
        return kChoiceExit;
    }
    extra = s.extra;
    return s.choice;
}

void CloseMainMenu()
{
    destroyMenu();
}

bool IsMainMenuUp()
{
    return state().menu != nullptr;
}

bool MainMenuFilterMessage(QObject* watched, QEvent* e)
{
    MenuState& s = state();
    CMainMenuWnd* menu = s.menu;
    const auto type = e->type();
    if (!menu || inert() || (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (type == QEvent::MouseButtonRelease && mouse->button() != Qt::LeftButton)
        return false;
    // A modal window over the menu (a message box) takes its own clicks: the menu acts on none
    // until it has closed, as it saw no input while such a box ran its own loop.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != menu)
        return false;
    // Only what the window system gives the menu's own window is the menu's: a window over it
    // (the frame, a dialog) takes its own clicks, as does every window while the menu is hidden.
    const bool atMenu = isMenuWindow(watched, menu);
    if (!atMenu && type == QEvent::MouseButtonRelease)
        return false;
    const int id =
        atMenu
            ? menu->HitTest(menu->ToPicture(menu->mapFromGlobal(mouse->globalPosition().toPoint())))
            : 0;
    if (type == QEvent::MouseMove) {
        if (id != 0) {
            menu->Highlight(id);
        } else {
            menu->RestoreGroupBand();
            menu->RemoveHighlight();
        }
        return false;
    }
    if (id == 0) {
        menu->RemoveHighlight();
        return false;
    }
    menu->Highlight(id);
    if (s.choice == 0) {
        const int row =
            static_cast<int>(std::find_if(mm::kButtons.begin(), mm::kButtons.end(),
                                          [id](const mm::ButtonRow& r) { return r.bitmap == id; }) -
                             mm::kButtons.begin());
        if (row == mm::kUpdateNowRow)
            s.extra = menu->IsUpdateReminderOn() ? 2 : 1;
        s.choice = mm::kButtons[static_cast<std::size_t>(row)].command;
    }
    if (s.choice == kChoiceSuite) {
        // Left by a suite message: launch the suite again and stay.
        s.host->LaunchSuiteMenu();
        if (s.choice == kChoiceSuite)
            s.choice = 0;
        return true;
    }
    wakeWaits();
    takeChoice();
    return true;
}

namespace qm {

void setStartMenuHost(StartMenuHost* host)
{
    state().host = host;
}

CMainMenuWnd* startMenu()
{
    return state().menu;
}

int sendMainMenuMessage(QStringView name)
{
    for (const MenuMessage& m : kMessages) {
        if (m.name == name)
            return menuCommand(m.buttonId);
    }
    return 0;
}

QStringList mainMenuMessageNames()
{
    QStringList names;
    for (const MenuMessage& m : kMessages)
        names.append(m.name.toString());
    return names;
}

bool isMainMenuWaiting()
{
    return !state().waits.empty();
}

bool isMainMenuExitChosen()
{
    return state().choice == kChoiceExit;
}

void setMainMenuWaitObserver(std::function<void(bool)> observer)
{
    state().waitObserver = std::move(observer);
}

void setMainMenuFadeInterval(int ms)
{
    state().fadeInterval = std::max(0, ms);
}

void resetMainMenuRun()
{
    MenuState& s = state();
    s.backgroundMode = false;
    s.splashShown = false;
    s.choice = 0;
    s.extra = 0;
}

} // namespace qm
