// The start menu: hit tests and choices per screen class, highlighting, the splash, the
// start-menu messages and hidden buttons, the update reminder's showing, delivery to the frame,
// and the waits that end without a choice.

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "shell/startmenu/CFadingDib.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "shell/startmenu/MainMenuLayout.h"
#include "shell/startmenu/StartMenuHost.h"
#include "shell/startmenu/StartMenuPlacement.h"
#include "shell/startmenu/UpdateReminder.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace qm;
namespace mm = qm::mainmenu;

namespace {

// Drives the start menu through its public calls with a fake host behind it and checks what the
// menu shows, chooses and tells the frame. A test usually opens a menu, queues an action that runs
// once the wait's event loop turns, and compares the choice and extra value that come back. The
// fixture installs the host before each test and closes the menu before taking the host away, as
// the menu asks it for pictures, settings and the frame. Pictures are plain colours, so one pixel
// tells which of them is drawn. The placement test needs no menu and checks the arithmetic alone.
const QSize kClassSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
const QColor kBackground(20, 20, 20);
const QColor kGroupA(0, 200, 0);
const QColor kGroupB(0, 0, 200);

// A hover colour of its own for each row, so that a pixel names the button drawn there: row 3
// gives red 130, row 12 gives 220. Rows above 15 would push red past 255 and make the colour
// invalid.
QColor hoverColour(int row)
{
    return QColor(100 + row * 10, 50, 200);
}

QImage filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

/// Stripes four pixels wide whose colours change along both axes, so that a picture drawn
/// smaller blends different pixels everywhere (and still keeps as runs).
QImage striped(QSize size)
{
    // For example the pixel at x 5, y 2 lies in stripe 1 and gets red 37 + 6 = 43, green 14 and
    // blue 11.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x / 4 * 37 + y * 3) % 256, (y * 7) % 256, (x / 4 * 11) % 256));
    }
    return image;
}

/// The pixels in which two pictures of one size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    // The loops run over the size of the first picture, so the second must be at least as large.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Stands in for the program around the menu. Tests set its fields before opening a menu, and read
// the counters and messages afterwards to see what the menu asked for.
class FakeHost : public StartMenuHost {
public:
    // Also the index into kClassSizes and into each button's boxes, so it must stay between 0 and
    // 2.
    int screenClass = 1;
    /// The background's size; the hit tests do not depend on it, and a small picture keeps
    /// the fades quick. fullSize gives the menu picture the size of its screen class.
    QSize backgroundSize{80, 60};
    bool fullSize = false;
    bool stripedBackground = false;
    // Empty means that no disc folder is found, which is how most tests run without a splash.
    std::optional<QString> discFolder;
    QHash<QString, QString> settings;
    QWidget* frame = nullptr;
    bool dialerOffline = false;
    // Picture ids that Bitmap answers with a null image, to play a picture that cannot be loaded.
    std::set<int> missing;
    int suiteLaunches = 0;
    int discLookups = 0;
    QStringList messages;
    // A fixed noon, so that the ages of updates and snoozes in the tests do not depend on the day
    // they run.
    qint64 now = QDateTime(QDate(2024, 6, 20), QTime(12, 0)).toSecsSinceEpoch();

    void setLastUpdate(const QString& value)
    {
        settings[settings::kKeyLastUpdate.toString()] = value;
    }

    int ScreenClass() override { return screenClass; }
    QImage Bitmap(int id) override
    {
        // Looked up before anything else, so that a test can take away the background or a
        // button's picture by its id alone.
        if (missing.count(id))
            return {};
        const auto cls = static_cast<std::size_t>(screenClass);
        if (id == mm::kBackgroundBitmap && stripedBackground)
            return striped(fullSize ? kClassSizes[cls] : backgroundSize);
        if (id == mm::kBackgroundBitmap)
            return filled(fullSize ? kClassSizes[cls] : backgroundSize, kBackground);
        if (id == mm::kGroupABitmap)
            return filled(QSize(100, 30), kGroupA);
        if (id == mm::kGroupBBitmap)
            return filled(QSize(120, 30), kGroupB);
        // A button's picture is made exactly as large as its box at the current screen class, so a
        // highlight fills the whole box and its centre shows the hover colour.
        for (int row = 0; row < mm::kButtonCount; ++row) {
            const mm::ButtonRow& b = mm::kButtons[static_cast<std::size_t>(row)];
            if (b.bitmap == id)
                return filled(
                    QSize(b.box[cls].right - b.box[cls].left, b.box[cls].bottom - b.box[cls].top),
                    hoverColour(row));
        }
        return {};
    }
    std::optional<QString> FirstDiscDataFolder() override
    {
        // Counted so that a test can prove a later menu did not look for the splash at all.
        ++discLookups;
        return discFolder;
    }
    QString ProfileString(QStringView, QStringView key, const QString& def) override
    {
        // The section is ignored and the key alone decides. A stored entry wins even when it is
        // empty; the default comes back only for a key that was never set.
        return settings.value(key.toString(), def);
    }
    QWidget* Frame() override { return frame; }
    bool IsDialerOffline() override { return dialerOffline; }
    void LaunchSuiteMenu() override { ++suiteLaunches; }
    void ShowMessage(const QString& text, bool) override { messages.append(text); }
    qint64 Now() override { return now; }
};

/// A frame that records the features it is asked to open.
class RecordingFrame : public QWidget {
public:
    std::vector<std::pair<qintptr, qintptr>> features;

protected:
    bool event(QEvent* e) override
    {
        // The type has to be compared before the cast, as widgets get many other events through
        // here. Program messages are all consumed, but only requests to open a feature are
        // recorded.
        if (e->type() == MessageEvent::eventType()) {
            auto& m = static_cast<MessageEvent&>(*e);
            if (m.id() == QMM_OPENFEATURE)
                features.emplace_back(m.wParam(), m.lParam());
            return true;
        }
        return QWidget::event(e);
    }
};

/// A window that counts the mouse releases it is given.
class ReleaseCounter : public QWidget {
public:
    int releases = 0;

protected:
    // Moves are not counted, so a test that sends a move and a release for each spot expects one
    // count per spot.
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

QPoint centreOf(int row, int screenClass)
{
    // The point is in coordinates of the unscaled picture. It equals a client point only while the
    // menu's scale is 1; at a smaller scale it must be multiplied first.
    const mm::Box& b =
        mm::kButtons[static_cast<std::size_t>(row)].box[static_cast<std::size_t>(screenClass)];
    return QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any menu opens, so that the fades do not slow the tests down.
        setMainMenuFadeInterval(0);
        // The splash is looked for once in a run, so without this reset the outcome of a test
        // would depend on the tests before it.
        resetMainMenuRun();
        setStartMenuHost(&host);
    }
    void TearDown() override
    {
        // The menu has to be gone before the host is unset. Closing may leave the window to a
        // deferred delete, so the flush comes between the two.
        ShowMainMenu(0, 15, 1);
        flush();
        setStartMenuHost(nullptr);
    }
    // Deferred deletes are normally carried out by a running event loop. The tests run none
    // between waits, so they ask for these events by type.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    /// The menu as start-up leaves it for the wait: opened, splash phase ended.
    CMainMenuWnd* openAtStartUp()
    {
        // The last argument is 0 for a menu at start-up and 1 for one opened from the frame. The
        // result is null when the menu could not open, so callers assert on it.
        ShowMainMenu(5, 15, 0);
        EndMainMenuSplash(false);
        return startMenu();
    }
    void closeMenu()
    {
        // A first argument of 0 closes the menu. Loops over cases rely on the flush to begin each
        // round with a new window.
        ShowMainMenu(0, 15, 1);
        flush();
    }
    /// Sends a mouse event at a point of the menu's client area.
    static void mouse(QEvent::Type type, QPoint client)
    {
        CMainMenuWnd* menu = startMenu();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(menu, nullptr);
        // Qt reports no button for a move and the released button for a release. No press is sent
        // first, as the menu chooses on the release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, client, menu->mapToGlobal(client), button, Qt::NoButton,
                      Qt::NoModifier);
        // Delivered directly and at once to the menu, whatever window lies over it on the screen.
        QApplication::sendEvent(menu, &e);
    }
    /// Waits for the choice while `during` runs from the event loop.
    static std::pair<int, int> waitWhile(std::function<void()> during)
    {
        // The timer is only queued here. It fires when the wait below runs its event loop, so the
        // action always finds the wait already begun.
        QTimer::singleShot(0, during);
        // No test expects -1, so a wait that forgot to write the extra value would show up in the
        // comparison.
        int extra = -1;
        const int choice = WaitForMainMenuChoice(extra);
        return {choice, extra};
    }

    FakeHost host;
};

} // namespace

TEST_F(StartMenuTest, HitTestsFollowTheTableOfEachScreenClass)
{
    // The window's size is compared with the screen class below, which needs a background of the
    // real size.
    host.fullSize = true;
    for (int cls = 0; cls < 3; ++cls) {
        SCOPED_TRACE(cls);
        host.screenClass = cls;
        CMainMenuWnd* menu = openAtStartUp();
        ASSERT_NE(menu, nullptr);
        // Drawn smaller only where the picture is larger than the screen.
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        const bool fits = kClassSizes[cls].boundedTo(screen) == kClassSizes[cls];
        EXPECT_EQ(menu->GetScale() == 1.0, fits);
        // Multiplying a QSize rounds each side to whole pixels, so the window is expected at the
        // rounded size.
        EXPECT_EQ(menu->size(), kClassSizes[cls] * menu->GetScale());
        for (int row = 0; row < mm::kButtonCount; ++row) {
            SCOPED_TRACE(row);
            const mm::ButtonRow& b = mm::kButtons[static_cast<std::size_t>(row)];
            const mm::Box& box = b.box[static_cast<std::size_t>(cls)];
            // The suite's rectangle answers nothing. Rows overlap by a line, where the earlier
            // row wins.
            const int expected = row == mm::kSuiteRow ? 0 : b.bitmap;
            // One line below the top, because the top line itself may belong to the row above.
            EXPECT_EQ(menu->HitTest({box.left, box.top + 1}), expected);
            EXPECT_EQ(menu->HitTest({box.right - 1, box.bottom - 1}), expected);
            // Right edges are exclusive: right - 1 still hits the button, right no longer does.
            EXPECT_NE(menu->HitTest({box.right, box.top}), b.bitmap);
        }
        // A point near the bottom left corner, where no button lies.
        EXPECT_EQ(menu->HitTest({2, kClassSizes[cls].height() - 2}), 0);
        closeMenu();
    }
}

TEST_F(StartMenuTest, AClickChoosesTheButtonsCommandAtEveryScreenClass)
{
    struct Case {
        int screenClass;
        int row;
    };
    std::vector<Case> cases;
    // Class 1 runs through every row but the suite's, which answers no click. The other two
    // classes add a few rows each, enough to show that their own boxes are used.
    for (int row = 0; row < mm::kButtonCount; ++row) {
        if (row != mm::kSuiteRow)
            cases.push_back({1, row});
    }
    cases.push_back({0, 3});
    cases.push_back({0, 12});
    cases.push_back({2, 4});
    cases.push_back({2, 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.screenClass << " row " << c.row);
        host.screenClass = c.screenClass;
        ASSERT_NE(openAtStartUp(), nullptr);
        const QPoint at = centreOf(c.row, c.screenClass);
        // The pointer moves over the button before the release, as a reader's would. Other tests
        // send the release alone, so the move is not needed for a choice.
        const auto [choice, extra] = waitWhile([at] {
            mouse(QEvent::MouseMove, at);
            mouse(QEvent::MouseButtonRelease, at);
        });
        EXPECT_EQ(choice, mm::kButtons[static_cast<std::size_t>(c.row)].command);
        // At start-up the menu stays until start-up closes it.
        EXPECT_TRUE(IsMainMenuUp());
        closeMenu();
    }
}

TEST_F(StartMenuTest, ExitAtStartUpReachesNoFrame)
{
    RecordingFrame bystander; // not the frame: start-up has none yet
    ASSERT_NE(openAtStartUp(), nullptr);
    // The host has no frame here, so the choice can only come back through the wait. The extra
    // value must be 0 for a button that carries none.
    const auto [choice, extra] =
        waitWhile([] { mouse(QEvent::MouseButtonRelease, centreOf(12, 1)); });
    EXPECT_EQ(choice, kChoiceExit);
    EXPECT_EQ(extra, 0);
    EXPECT_TRUE(bystander.features.empty());
}

TEST_F(StartMenuTest, HighlightDrawsTheHoverAndGroupPicturesAndRestoresTheBackground)
{
    // The small default background of 80 by 60 would not reach the buttons, and the pixels read
    // below would lie outside it.
    host.fullSize = true;
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    // Reads the surface rather than the window, so the points stay in picture coordinates at any
    // scale.
    const auto pixel = [menu](QPoint p) { return QColor(menu->GetSurface().pixel(p)); };
    const QPoint groupA(mm::kGroupAPos[1].x + 5, 5);
    const QPoint groupB(mm::kGroupBPos[1].x + 5, 5);

    // A move alone draws the highlight: the button's own picture in its box and the group's
    // picture in the band at the top.
    mouse(QEvent::MouseMove, centreOf(3, 1)); // topics, group B
    EXPECT_EQ(menu->GetHighlighted(), mm::kButtons[3].bitmap);
    EXPECT_EQ(pixel(centreOf(3, 1)), hoverColour(3));
    EXPECT_EQ(pixel(groupB), kGroupB);

    // Going from one group to the other must put the background back over both the old button and
    // the old group picture, not only draw the new ones.
    mouse(QEvent::MouseMove, centreOf(0, 1)); // browse, group A
    EXPECT_EQ(pixel(centreOf(3, 1)), kBackground);
    EXPECT_EQ(pixel(groupB), kBackground);
    EXPECT_EQ(pixel(groupA), kGroupA);
    EXPECT_EQ(pixel(centreOf(0, 1)), hoverColour(0));

    // The suite neither highlights nor chooses, and takes the shown highlight away.
    mouse(QEvent::MouseMove, centreOf(mm::kSuiteRow, 1));
    EXPECT_EQ(menu->GetHighlighted(), 0);
    EXPECT_EQ(pixel(centreOf(0, 1)), kBackground);
    EXPECT_EQ(pixel(groupA), kBackground);
    EXPECT_EQ(pixel(centreOf(mm::kSuiteRow, 1)), kBackground);
    // The release on the suite must not end the wait. The message after it does, and its choice of
    // the atlas shows that the click left nothing behind; without it the wait would go on.
    const auto [choice, extra] = waitWhile([] {
        mouse(QEvent::MouseButtonRelease, centreOf(mm::kSuiteRow, 1));
        sendMainMenuMessage(u"QM:MainMenu:SearchMaps");
    });
    EXPECT_EQ(choice, kFeatureAtlas);
    EXPECT_EQ(host.suiteLaunches, 0);
}

TEST_F(StartMenuTest, TheRowTwoHoverPicturesShareShowsWhatTheLastRestoreLeft)
{
    host.fullSize = true;
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    const auto pixel = [menu](QPoint p) { return QColor(menu->GetSurface().pixel(p)); };
    // Topics ends on the row where Maps begins (row 98 at this screen class).
    const QPoint shared(250, 98);
    // One line further down only Maps draws, so this point proves that Maps is highlighted while
    // the shared line shows something else.
    const QPoint below(250, 99);

    // From Topics the background goes back over Topics after Maps is drawn: the row shows it.
    mouse(QEvent::MouseMove, centreOf(3, 1));
    mouse(QEvent::MouseMove, centreOf(4, 1));
    EXPECT_EQ(pixel(shared), kBackground);
    EXPECT_EQ(pixel(below), hoverColour(4));

    // From a button elsewhere Maps shows whole.
    mouse(QEvent::MouseMove, centreOf(12, 1));
    mouse(QEvent::MouseMove, centreOf(4, 1));
    EXPECT_EQ(pixel(shared), hoverColour(4));
    mouse(QEvent::MouseMove, centreOf(mm::kSuiteRow, 1));
    EXPECT_EQ(pixel(shared), kBackground);
}

TEST_F(StartMenuTest, UpdateNowCarriesTheReminderStateAndWhatsOnlineCarriesNone)
{
    // 100 days of 86400 seconds, long enough ago for the reminder to be on; the case with a single
    // day leaves it off.
    const qint64 fewMonthsAgo = host.now - 100 * 86400;
    struct Case {
        const char* name;
        QString lastUpdate;
        bool click;
        int row;
        QStringView message;
        // 2 for Update Now while the reminder is on, 1 while it is off, and 0 for What's Online.
        int extra;
    };
    const Case cases[] = {
        {"update now clicked, reminder on", QString::number(fewMonthsAgo), true, 8, {}, 2},
        {"update now clicked, never updated", QString(), true, 8, {}, 1},
        {"update now message, reminder on", QString::number(fewMonthsAgo), false, 0,
         u"QM:MainMenu:UpdateNow", 2},
        {"update now message, reminder off", QString::number(host.now - 86400), false, 0,
         u"QM:MainMenu:UpdateNow", 1},
        {"What's Online clicked", QString::number(fewMonthsAgo), true, 7, {}, 0},
        {"What's Online message", QString::number(fewMonthsAgo), false, 0,
         u"QM:MainMenu:WhatsOnline", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the menu opens, so that the new menu finds the state of this case and not
        // of the one before.
        host.setLastUpdate(c.lastUpdate);
        ASSERT_NE(openAtStartUp(), nullptr);
        const auto [choice, extra] = waitWhile([&c] {
            if (c.click)
                mouse(QEvent::MouseButtonRelease, centreOf(c.row, 1));
            else
                EXPECT_EQ(sendMainMenuMessage(c.message), 1);
        });
        // Both buttons open the same feature, so only the extra value tells them apart.
        EXPECT_EQ(choice, kFeatureWhatsOnline);
        EXPECT_EQ(extra, c.extra);
        closeMenu();
    }
}

TEST_F(StartMenuTest, OpeningAgainKeepsTheMenuButClearsTheExtraValue)
{
    host.setLastUpdate(QString::number(host.now - 100 * 86400));
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    // Update Now sets choice and extra value, then the second opening runs before the wait can
    // return. The same window stays and the choice stands, but the extra value of 2 is back to 0.
    const auto [choice, extra] = waitWhile([] {
        EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:UpdateNow"), 1);
        ShowMainMenu(5, 15, 0);
    });
    EXPECT_EQ(startMenu(), menu);
    EXPECT_EQ(choice, kFeatureWhatsOnline);
    EXPECT_EQ(extra, 0);
}

TEST_F(StartMenuTest, EveryStartMenuMessageAndHiddenButtonChoosesItsButton)
{
    // Each entry pairs the id of a hidden button with the choice it makes, in the order in which
    // mainMenuMessageNames lists the messages. The loop matches the two by index, so a new message
    // needs its entry at the same place.
    const std::pair<int, int> expected[] = {
        {100, kFeatureVozeDuvizad}, {101, kFeatureMedia},       {102, kChoiceMonthly},
        {103, kFeatureSearchTab},   {104, kFeatureAtlas},       {105, kFeatureDictionaryTab},
        {106, kFeatureTimeFrame},   {107, kFeatureWhatsOnline}, {108, kFeatureWhatsOnline},
        {109, kChoiceWizards},      {110, kChoiceSuite},        {112, kChoiceExit},
    };
    const QStringList names = mainMenuMessageNames();
    ASSERT_EQ(names.size(), 12);
    for (int i = 0; i < 12; ++i) {
        for (const bool byButton : {false, true}) {
            SCOPED_TRACE(testing::Message() << names[i].toStdString() << " button " << byButton);
            ASSERT_NE(openAtStartUp(), nullptr);
            // Copied into locals because the action captures them by value and runs later, from
            // the event loop.
            const int id = expected[i].first;
            const QString name = names[i];
            const auto [choice, extra] = waitWhile([id, name, byButton] {
                if (byButton)
                    startMenu()->GetHiddenButton(id)->click();
                else
                    EXPECT_EQ(sendMainMenuMessage(name), 1);
            });
            EXPECT_EQ(choice, expected[i].second);
            closeMenu();
        }
    }
    EXPECT_EQ(host.suiteLaunches, 2); // the suite's message and its hidden button
    // The loop has closed its last menu, so even a known message is answered with 0. With a menu
    // open, 0 also answers an unknown name, and 1 means the message was taken.
    EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:SearchTopics"), 0) << "no start menu";
    ASSERT_NE(openAtStartUp(), nullptr);
    EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:Nothing"), 0);
}

TEST_F(StartMenuTest, TheSplashShowsOnceAndInputWaitsUntilItHasGone)
{
    QTemporaryDir disc;
    ASSERT_TRUE(disc.isValid());
    ASSERT_TRUE(filled(QSize(200, 100), QColor(200, 150, 100))
                    .save(disc.filePath(QStringLiteral("SPLASH.BMP")), "BMP"));
    // The folder is handed over with its closing slash, as the file name is put straight after it.
    host.discFolder = disc.path() + u'/';
    host.fullSize = true;

    ShowMainMenu(5, 15, 0);
    CMainMenuWnd* menu = startMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasSplash());
    // The middle of the 800 by 600 window lies in the 200 by 100 splash, while the corner at 10,
    // 10 is outside it and must be black.
    EXPECT_EQ(menu->grab().toImage().pixelColor(400, 300), QColor(200, 150, 100));
    EXPECT_EQ(menu->grab().toImage().pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:SearchMaps"), 0);
    // Sent at the Maps button while the splash is up. Had it been kept, the wait below would
    // answer with the atlas instead of the time frame.
    mouse(QEvent::MouseButtonRelease, centreOf(4, 1));

    // Only from here on does the menu show its background and take input.
    EndMainMenuSplash(false);
    EXPECT_FALSE(menu->HasSplash());
    EXPECT_EQ(menu->grab().toImage().pixelColor(10, 470), kBackground);
    const auto [choice, extra] =
        waitWhile([] { EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:SearchTimeFrame"), 1); });
    EXPECT_EQ(choice, kFeatureTimeFrame) << "the click during the splash was ignored";
    closeMenu();

    // Later menus come from the frame and never look for the splash again.
    RecordingFrame frame;
    host.frame = &frame;
    // Remembered before the second opening; an unchanged count proves that the disc was not even
    // asked for.
    const int lookups = host.discLookups;
    ShowMainMenu(5, 15, 1);
    ASSERT_NE(startMenu(), nullptr);
    EXPECT_FALSE(startMenu()->HasSplash());
    EXPECT_EQ(host.discLookups, lookups);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(StartMenuTest, AMissingSplashIsReportedOnceAndTheMenuGoesOn)
{
    // The folder exists but holds no picture, so the search fails at the file and not at the disc.
    QTemporaryDir disc;
    host.discFolder = disc.path() + u'/';
    ASSERT_NE(openAtStartUp(), nullptr);
    EXPECT_EQ(
        host.messages,
        QStringList{QStringLiteral("Splash graphic not found: %1/splash.bmp").arg(disc.path())});
    closeMenu();
    RecordingFrame frame;
    host.frame = &frame;
    ShowMainMenu(5, 15, 1);
    EXPECT_NE(startMenu(), nullptr);
    // Still the one message from start-up: the second menu did not report the splash again.
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(StartMenuTest, AnEmptySplashSettingShowsNoSplashAndSaysNothing)
{
    QTemporaryDir disc;
    host.discFolder = disc.path() + u'/';
    // An entry that is present but empty, unlike a missing one, which would give the default name.
    // The folder holds no picture, so a search for that default would have left a message.
    host.settings.insert(QStringLiteral("Splash"), QStringLiteral(""));
    ASSERT_NE(openAtStartUp(), nullptr);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(StartMenuTest, AClickDuringAFadeIsIgnoredAndDispatchedAsUsual)
{
    // The menu will stand centred on the screen; the click arrives for another window while
    // the background fades in.
    ReleaseCounter other;
    host.fullSize = true;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The centre of an 800 by 600 rectangle at the origin is 399, 299. On a 1280 by 1024 screen,
    // whose centre is 639, 511, the menu's corner comes out at 240, 212.
    const QPoint origin = screen.center() - QRect(QPoint(0, 0), kClassSizes[1]).center();
    const QPoint global = origin + centreOf(4, 1);
    // Posted and not sent, so the click stays queued until the opening menu lets events through.
    QCoreApplication::postEvent(&other, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(1, 1),
                                                        QPointF(global), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    ASSERT_NE(openAtStartUp(), nullptr);
    // The other window got its click exactly once: the fade neither swallowed nor repeated it.
    EXPECT_EQ(other.releases, 1);
    // The click lay over Maps. A choice of the dictionary shows that it was not remembered for the
    // wait.
    const auto [choice, extra] =
        waitWhile([] { sendMainMenuMessage(u"QM:MainMenu:SearchDictionary"); });
    EXPECT_EQ(choice, kFeatureDictionaryTab);
}

TEST_F(StartMenuTest, AMenuFromTheFrameHandsTheChoiceToTheFrameAndCloses)
{
    RecordingFrame frame;
    host.frame = &frame;
    EndMainMenuSplash(false); // start-up is over
    ShowMainMenu(5, 15, 1);
    CMainMenuWnd* menu = startMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsOpenedFromFrame());
    EXPECT_EQ(menu->parentWidget(), &frame);
    const auto [choice, extra] =
        waitWhile([] { mouse(QEvent::MouseButtonRelease, centreOf(4, 1)); });
    EXPECT_EQ(choice, kFeatureAtlas);
    EXPECT_FALSE(IsMainMenuUp());
    // The frame is asked for the start view twice and only then for the chosen feature. The
    // comparison covers the order as well as the count.
    const std::vector<std::pair<qintptr, qintptr>> expected{
        {kFeatureStartView, 0}, {kFeatureStartView, 0}, {kFeatureAtlas, 0}};
    EXPECT_EQ(frame.features, expected);

    // The suite leaves a menu from the frame open and tells the frame nothing.
    frame.features.clear();
    ShowMainMenu(5, 15, 1);
    // The wait ends with the suite's choice although the menu stays up, so a caller cannot take
    // the end of a wait as a sign that the menu has closed.
    const auto [suite, suiteExtra] =
        waitWhile([] { EXPECT_EQ(sendMainMenuMessage(u"QM:MainMenu:SUITE"), 1); });
    EXPECT_EQ(suite, kChoiceSuite);
    EXPECT_EQ(host.suiteLaunches, 1);
    EXPECT_TRUE(IsMainMenuUp());
    EXPECT_TRUE(frame.features.empty());
}

TEST_F(StartMenuTest, AWaitWithoutAChoiceEndsAsExit)
{
    // No background picture: no start menu, and the wait does not hang.
    host.missing = {mm::kBackgroundBitmap};
    ShowMainMenu(5, 15, 0);
    EXPECT_FALSE(IsMainMenuUp());
    int extra = -1;
    // Called with no menu at all, so it has to return by itself; nothing is queued that could end
    // it.
    EXPECT_EQ(WaitForMainMenuChoice(extra), kChoiceExit);

    // A menu that goes away while the reader has not chosen.
    host.missing.clear();
    ASSERT_NE(openAtStartUp(), nullptr);
    // The window is destroyed from inside the wait's own event loop, so the wait must notice that
    // and not touch the menu again.
    const auto [choice, ignored] = waitWhile([] { delete startMenu(); });
    EXPECT_EQ(choice, kChoiceExit);
}

TEST_F(StartMenuTest, AHoverPictureThatFailsLeavesItsButtonDead)
{
    host.missing = {mm::kButtons[5].bitmap};
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    // One message for the one missing picture; the menu still opens.
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("failed to create menu button")});
    // The button without a hover picture answers like empty background, while its neighbour in the
    // next row still works.
    EXPECT_EQ(menu->HitTest(centreOf(5, 1)), 0);
    EXPECT_EQ(menu->HitTest(centreOf(6, 1)), mm::kButtons[6].bitmap);
}

TEST_F(StartMenuTest, AModalBoxOverTheMenuTakesItsClicksAndTheMenuActsOnNone)
{
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    // A message box over the menu: the release on its button lies over Monthly Spotlight.
    ReleaseCounter box;
    box.setWindowModality(Qt::ApplicationModal);
    // Qt counts a modal window as active only once it is shown, so the check below needs this line
    // first.
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    const QPoint spotlight = centreOf(2, 1);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        // The local position belongs to the box and the global one lies over the menu's button. A
        // menu that went by global positions would take these events for its own.
        QMouseEvent e(type, QPointF(5, 5), QPointF(menu->mapToGlobal(spotlight)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&box, &e);
    }
    EXPECT_EQ(box.releases, 1);
    EXPECT_EQ(menu->GetHighlighted(), 0);

    // Once the box has gone the menu takes the next click, and nothing was chosen before it.
    box.hide();
    // The wait gives Exit, the button clicked now. Had the earlier release counted, it would have
    // given the choice of row 2.
    const auto [choice, extra] =
        waitWhile([] { mouse(QEvent::MouseButtonRelease, centreOf(12, 1)); });
    EXPECT_EQ(choice, kChoiceExit);
}

// The menu acts only on what reaches its own window: a click given to another window over the
// spot of one of its buttons is that window's, whether the menu lies under it or is hidden.
TEST_F(StartMenuTest, AClickForAnotherWindowIsNeverTheMenus)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "the menu hidden" : "another window over the menu");
        CMainMenuWnd* menu = openAtStartUp();
        ASSERT_NE(menu, nullptr);
        if (hidden)
            menu->hide();
        ReleaseCounter other;
        // Row 12 is Exit, so a click wrongly taken there would also show in isMainMenuExitChosen.
        for (int row : {0, 6, 7, 12}) {
            const QPoint spot = menu->mapToGlobal(centreOf(row, 1));
            for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
                QMouseEvent e(type, QPointF(5, 5), QPointF(spot),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(&other, &e);
            }
        }
        // One release for each of the four rows; the moves are not counted.
        EXPECT_EQ(other.releases, 4);
        EXPECT_EQ(menu->GetHighlighted(), 0);
        EXPECT_TRUE(IsMainMenuUp());
        EXPECT_FALSE(isMainMenuExitChosen());
        closeMenu();
    }
}

TEST(StartMenuPlacement, TheTopAndEveryButtonStayOnTheScreen)
{
    struct Case {
        const char* name;
        QSize picture;
        // The menu is centred on the first rectangle and then kept inside the second.
        QRect around, screen;
        QRect geometry;
        double scale;
    };
    // Too low for 600 lines: the scale is 480 / 600 = 0.8, the picture becomes 640 wide, and (836
    // - 640) / 2 = 98 is its left edge.
    const QRect small(0, 0, 836, 480);
    // In the third case the height decides: 480 / 768 = 0.625 is less than 1000 / 1024. Near the
    // bottom right, centring on the frame gives 780, 610, which is moved back to 1280 - 640 = 640
    // and 1024 - 480 = 544. Off the top left it gives -420, -290, moved to 0, 30, because the
    // screen area begins below a panel 30 high.
    const Case cases[] = {
        {"fits, centred on the frame",
         {800, 600},
         {0, 0, 1280, 1024},
         {0, 0, 1280, 1024},
         {240, 212, 800, 600},
         1.0},
        {"taller than the screen: drawn smaller", {800, 600}, small, small, {98, 0, 640, 480}, 0.8},
        {"larger in both",
         {1024, 768},
         {0, 0, 1000, 480},
         {0, 0, 1000, 480},
         {180, 0, 640, 480},
         0.625},
        {"frame near the bottom right",
         {640, 480},
         {900, 700, 400, 300},
         {0, 0, 1280, 1024},
         {640, 544, 640, 480},
         1.0},
        {"frame off the top left, panel above",
         {640, 480},
         {-300, -200, 400, 300},
         {0, 30, 1280, 994},
         {0, 30, 640, 480},
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartMenuPlacement place = placeStartMenu(c.picture, c.around, c.screen);
        EXPECT_EQ(place.geometry, c.geometry);
        EXPECT_DOUBLE_EQ(place.scale, c.scale);
        // The rule behind all the cases, checked apart from their numbers so that a mistyped
        // expectation cannot break it unnoticed.
        EXPECT_TRUE(c.screen.contains(place.geometry));
    }
}

TEST_F(StartMenuTest, AMenuDrawnSmallerChoosesTheButtonUnderThePointer)
{
    host.fullSize = true;
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    const QSize picture = menu->size();
    menu->SetScale(0.8);
    EXPECT_EQ(menu->size(), picture * 0.8);
    // Taken in picture coordinates and scaled only when the click is sent. The menu has to divide
    // by its scale again to find the button.
    const QPoint exit = centreOf(12, 1);
    const auto [choice, extra] =
        waitWhile([exit] { mouse(QEvent::MouseButtonRelease, (QPointF(exit) * 0.8).toPoint()); });
    EXPECT_EQ(choice, kChoiceExit);
}

TEST_F(StartMenuTest, AMenuDrawnSmallerPaintsEveryPartAsTheWholePictureDrawnSmaller)
{
    host.fullSize = true;
    // On a single colour a shifted or differently blended part would look the same as the right
    // one; the stripes make such a difference visible.
    host.stripedBackground = true;
    CMainMenuWnd* menu = openAtStartUp();
    ASSERT_NE(menu, nullptr);
    // The whole picture, highlights drawn in, painted smaller over `dirty` of `before`.
    const auto wholeDrawnSmaller = [menu](QImage before, const QRect& dirty) {
        QPainter p(&before);
        // Set before the painter is scaled, so the clip is in window pixels while the picture is
        // drawn in its own coordinates.
        p.setClipRect(dirty);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(menu->GetScale(), menu->GetScale());
        p.drawImage(0, 0, menu->GetSurface());
        return before;
    };
    // The window rectangle a change of `rect` of the picture repaints.
    const auto repainted = [menu](const QRect& rect) {
        // At scale 0.625 a rectangle at 10, 5 of 20 by 10 covers 6.25 to 18.75 across and 3.125 to
        // 9.375 down. Rounded outwards and widened by one pixel it becomes 5, 2 with 15 by 9. The
        // extra pixel takes in neighbours whose blended colour also changes.
        const double s = menu->GetScale();
        return QRectF(QPointF(rect.topLeft()) * s, QSizeF(rect.size()) * s)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    };
    for (double scale : {0.8, 0.625, 0.7}) {
        SCOPED_TRACE(scale);
        // Takes off the highlight of the round before, so that each scale starts from the bare
        // background.
        menu->RestoreGroupBand();
        menu->RemoveHighlight();
        menu->SetScale(scale);
        QImage shown(menu->size(), QImage::Format_RGB32);
        // White does not occur in the background, so a pixel the menu failed to paint would count
        // as different.
        shown.fill(Qt::white);
        menu->render(&shown);
        EXPECT_EQ(differingPixels(shown, wholeDrawnSmaller(shown, shown.rect())), 0);

        // A highlight repaints its button and its group band, each part as the whole shows it.
        menu->Highlight(mm::kButtons[3].bitmap); // topics, group B
        const mm::Box& box = mm::kButtons[3].box[1];
        const QRect parts[] = {
            repainted(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top)),
            repainted(QRect(QPoint(mm::kGroupBPos[1].x, mm::kGroupBPos[1].y), QSize(120, 30))),
            QRect(50, 23, 101, 77), // a part that starts anywhere
        };
        for (const QRect& part : parts) {
            SCOPED_TRACE(part.topLeft().x());
            // Built from the picture as it stands before the partial paint. Pixels outside the
            // part must therefore stay as they were, and those inside must match the whole picture
            // drawn smaller.
            const QImage expected = wholeDrawnSmaller(shown, part);
            // The region picks the part of the menu to paint, and the offset puts it at the same
            // place in the image.
            menu->render(&shown, part.topLeft(), QRegion(part));
            EXPECT_EQ(differingPixels(shown, expected), 0);
        }
    }
}

TEST_F(StartMenuTest, TheUpdateReminderShowsOnlyWhenDueAndOnline)
{
    struct Case {
        const char* name;
        QString lastUpdate;
        QString snooze;
        bool offline;
        QString text;
    };
    // From 20 March 9:00 to the host's 20 June 12:00 three full months have passed, which gives
    // the 3 in the text.
    const QString threeMonths =
        QString::number(QDateTime(QDate(2024, 3, 20), QTime(9, 0)).toSecsSinceEpoch());
    const QString due = QStringLiteral("You haven't updated in\n3 months. Click here to");
    const Case cases[] = {
        {"due", threeMonths, QString(), false, due},
        {"snooze over", threeMonths, QString::number(host.now - 1), false, due},
        {"snoozed", threeMonths, QString::number(host.now + 3600), false, QString()},
        {"dial-up offline", threeMonths, QString(), true, QString()},
        {"never updated", QString(), QString(), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setLastUpdate(c.lastUpdate);
        // Written in every round, even when empty, so that the snooze of one case does not reach
        // the next.
        host.settings[settings::kKeyUpdateNoticeSleep.toString()] = c.snooze;
        host.dialerOffline = c.offline;
        CMainMenuWnd* menu = openAtStartUp();
        ASSERT_NE(menu, nullptr);
        // An empty text stands for a reminder that is not shown.
        EXPECT_EQ(menu->GetReminderText(), c.text);
        closeMenu();
    }
}
