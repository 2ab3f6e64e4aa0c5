// The What's Online window over generated art: its introduction screen, sections and history,
// opening modes, Web Liner, the "updated through" month; the animated buttons and the caption
// panel.
#include "WhatsOnlineServices.h"
#include "online/CCloud.h"
#include "online/PlusSections.h"
#include "online/ui/ArticleUpdatesWnd.h"
#include "online/ui/CQMPlusCaptionWnd.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/CQMPlusStateObj.h"
#include "online/ui/CUpdateNoticeDlg.h"
#include "online/ui/OnlineButtons.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/ArtKitHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace qm;

/// Generated art with the page colour of the application palette, so that pictures drawn on
/// it show as in the program.
class PageArt : public qmtest::ArtKitHost {
public:
    QColor paletteColor(int index) override
    {
        // Index 30 is the one colour replaced; other indexes fall through to the art kit's own
        // palette.
        return index == 30 ? QColor(0, 153, 102) : ArtKitHost::paletteColor(index);
    }
};

/// The frame as the window sees it: it records the states pushed to it.
class FrameSink : public QWidget {
public:
    struct Push {
        qintptr wParam;
        int pageId;
        QString title;
    };
    std::vector<Push> pushes;
    // Messages of the program's own event type end here with true, whatever their id, and other
    // events go on to QWidget. The state is taken out of the message, so its page id and title are
    // copied into pushes before the local owner drops it at the end of the block.
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        if (m->id() == QMM_PUSHSTATE) {
            auto state = m->take<CQMStateObj>();
            auto* plus = dynamic_cast<CQMPlusStateObj*>(state.get());
            EXPECT_TRUE(plus);
            EXPECT_EQ(state->GetId(), 8009);
            // A state of another type fails the expectation above and is recorded with page -1, so
            // the test goes on without dereferencing a null pointer.
            pushes.push_back({m->wParam(), plus ? plus->GetPageId() : -1, state->GetTitle()});
        }
        return true;
    }
};

using Services = qmtest::WhatsOnlineServices;

/// A page that only shows its name.
class PlainPage : public CQMPlusPageWnd {
public:
    PlainPage(int id, QWidget* parent)
        : CQMPlusPageWnd(parent)
    {
        setObjectName(QString::number(id));
    }

protected:
    void PaintBody(QPainter&, const QRect&) override {}
    int GetBackgroundBitmapId() const override { return 0; }
    int GetTitleBitmapId() const override { return 575; }
    QString GetDescription() const override { return QStringLiteral("A page."); }
};

// Member order matters. The option lambdas reach the other members through this, so window_ is
// declared last and destroyed first, while they still exist. The art and services stand before it
// for the same reason.
class WhatsOnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame has to be known before the window is created, because GetBaseWindow() hands
        // out this pointer.
        services_.frame = &frame_;
        setAppServices(&services_);
        // A fatal failure here makes gtest skip the test body, but TearDown still runs and clears
        // the services pointer.
        ASSERT_TRUE(downloads_.isValid());
        frame_.resize(640, 480);
        CQMPlusMainWin::Options options;
        options.downloadFolder = [this] { return downloads_.path(); };
        options.ispConfigured = [this] { return ispConfigured_; };
        // The answers are read from members at call time, so a test changes the outcome by
        // assigning leaveAnswer_ or ispConfigured_ after the window exists. An answer of 1 leaves
        // for the browser and 2 stays.
        options.confirmLeave = [this] { return leaveAnswer_; };
        options.launchBrowser = [this](const QString& url) {
            launched_.push_back(url);
            return true;
        };
        options.showMessage = [this](const QString& text) { messages_.push_back(text); };
        // Stands in for the real update run: it notes whether confirmation was requested at the
        // moment of the call, then clears the request. OpeningModesRunUpdateNow relies on both
        // steps.
        options.updateNow = [this](CQMPlusMainWin& w) {
            runs_.push_back(w.confirmUpdate());
            w.SetConfirmUpdate(false);
        };
        // Page 13 yields null to play a page that cannot be created, which command 6 runs into.
        // The article updates page is the real class reading the temporary folder; the rest are
        // plain pages parented to the window.
        options.makePage = [this](int pageId, CQMPlusMainWin& w) -> CQMPlusPageWnd* {
            if (pageId == 13)
                return nullptr;
            if (pageId == ArticleUpdatesWnd::kPageId)
                return new ArticleUpdatesWnd(
                    {[this] { return downloads_.path(); }, [] { return nullptr; }, {}}, &w);
            return new PlainPage(pageId, &w);
        };
        window_.SetOptions(std::move(options));
        ASSERT_TRUE(window_.CreateFeatureWindow(QRect(0, 0, 640, 430), &frame_));
        window_.show();
        frame_.show();
    }
    // Runs before the members are destroyed, so the global pointer does not outlive services_, and
    // window_ is destroyed with no services set.
    void TearDown() override { setAppServices(nullptr); }

    // Creates an empty file, since the month is read from the name alone. A failed ASSERT leaves
    // this helper, not the calling test.
    void touch(const char* name)
    {
        QFile file(QDir(downloads_.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void restore(int pageId)
    {
        // The state goes straight to the window; running the event loop afterwards delivers what
        // was posted to the frame in answer, so callers can check pushes at once.
        sendState(&window_, QMM_RESTORESTATE, 0,
                  std::make_unique<CQMPlusStateObj>(pageId, QStringLiteral("x")));
        QCoreApplication::processEvents();
    }

    PageArt art_;
    Services services_;
    FrameSink frame_;
    QTemporaryDir downloads_;
    bool ispConfigured_ = true;
    int leaveAnswer_ = 2;
    std::vector<QString> launched_;
    std::vector<QString> messages_;
    std::vector<bool> runs_;
    CQMPlusMainWin window_;
};

TEST_F(WhatsOnlineTest, IntroductionScreenLayout)
{
    touch("mb200212.005");
    touch("mb200301.002");
    // The month is refreshed by a posted message, so it is not up to date until the event loop has
    // run. Of 200212 and 200301 the later year wins, although its month number is smaller.
    postMessage(&window_, CQMPlusMainWin::UpdateLastUpdateMessage(), 0, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window_.updatedThrough());
    EXPECT_EQ(*window_.updatedThrough(), (YearMonth{2003, 1}));

    EXPECT_EQ(window_.updateNowButton()->geometry(), QRect(640 - 54 - 10, 22, 54, 54));
    int previousTop = -1;
    int previousBottom = -1;
    // Distances between the tops of neighbouring buttons, indexed by id - 2. The first entry is a
    // placeholder, as button 2 has no predecessor; button 3 starts 48 pixels below it, button 4
    // another 38 below that.
    const int gaps[] = {0, 48, 38, 29, 42, 39};
    for (int id = 2; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const QRect button = window_.sectionButton(id)->geometry();
        // QRect::right() is the last pixel inside, left + width - 1, so one is added to get the
        // edge at 213.
        EXPECT_EQ(button.right() + 1, 213);
        if (previousTop >= 0) {
            EXPECT_EQ(button.top() - previousTop, gaps[id - 2]);
            // One height for all, and no button reaches the next one.
            EXPECT_EQ(button.height(), window_.sectionButton(2)->height());
            EXPECT_LT(previousBottom, button.top());
        }
        previousTop = button.top();
        previousBottom = button.bottom();
    }
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        window_.grab().save(QDir(dir).filePath("whats-online.png"));

    // Narrower than 541 + 64 pixels, the button stays at x = 541.
    window_.resize(606, 430);
    // The button sits at width - 64, but not left of 541: 606 gives 542, 605 gives exactly 541,
    // and 500 would give 436 and is held at 541, beyond the window's right edge.
    EXPECT_EQ(window_.updateNowButton()->x(), 542);
    window_.resize(605, 430);
    EXPECT_EQ(window_.updateNowButton()->x(), 541);
    window_.resize(500, 430);
    EXPECT_EQ(window_.updateNowButton()->x(), 541);

    // Without a configured ISP no month is shown.
    ispConfigured_ = false;
    // The two files are still in the folder, so the missing ISP alone makes the month disappear.
    window_.RefreshUpdatedThrough();
    EXPECT_FALSE(window_.updatedThrough());
}

TEST_F(WhatsOnlineTest, SectionsOpenTheirPagesAndHistoryRestoresThem)
{
    window_.OnCommand(2);
    CQMPlusPageWnd* updates = window_.page(9);
    ASSERT_TRUE(updates);
    EXPECT_EQ(window_.currentPage(), updates);
    EXPECT_TRUE(updates->isVisible());
    EXPECT_EQ(updates->geometry(), window_.rect());
    window_.OnCommand(3);
    CQMPlusPageWnd* month = window_.page(10);
    ASSERT_TRUE(month);
    EXPECT_EQ(window_.currentPage(), month);
    EXPECT_TRUE(updates->isVisible()); // covered, not hidden
    QCoreApplication::processEvents();
    // Pushes reach the frame through the event loop, so they are counted after processEvents, in
    // the order the pages were opened.
    ASSERT_EQ(frame_.pushes.size(), 2u);
    EXPECT_EQ(frame_.pushes[0].pageId, 9);
    EXPECT_EQ(frame_.pushes[0].title, QStringLiteral("Article Updates"));
    EXPECT_EQ(frame_.pushes[1].title, QStringLiteral("Months In Brief"));

    // A page that cannot be made: its text, nothing else changes.
    window_.OnCommand(6);
    EXPECT_EQ(messages_, std::vector<QString>{"Failed to create the 'Special Reports' window."});
    EXPECT_EQ(window_.currentPage(), month);

    // Page 10 again while it is current: nothing but the state handed back.
    restore(10);
    EXPECT_EQ(window_.currentPage(), month);
    ASSERT_EQ(frame_.pushes.size(), 3u);
    EXPECT_EQ(frame_.pushes[2].wParam, QMM_RESTORESTATE);
    restore(9);
    EXPECT_EQ(window_.currentPage(), updates);
    // Going back hides the page that lay on top, whereas opening a page leaves the earlier one
    // visible beneath it.
    EXPECT_FALSE(month->isVisible());
    // Page 0 stands for the introduction screen, which is no page window: the current page becomes
    // null.
    restore(0);
    EXPECT_EQ(window_.currentPage(), nullptr);
    EXPECT_FALSE(updates->isVisible());
    // A page made once is kept: opening it again makes no new one.
    window_.OnCommand(2);
    EXPECT_EQ(window_.page(9), updates);
    // Three entries match the three commands that opened a page: 2, 3 and 2 again. The failed
    // command 6 and the restores add none.
    EXPECT_EQ(services_.shown, (std::vector<int>{8009, 8009, 8009}));
}

TEST_F(WhatsOnlineTest, OpeningModesRunUpdateNow)
{
    // Mode 0 just opens the window, 1 runs Update Now without confirmation and 2 runs it with
    // confirmation; runs holds the flag seen by each run.
    struct Case {
        int mode;
        std::vector<bool> runs;
    } const cases[] = {{0, {}}, {1, {false}}, {2, {true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        runs_.clear();
        frame_.pushes.clear();
        // Puts a page up first, so that the activation has something to leave and the null current
        // page below proves the return to the introduction screen.
        window_.OnCommand(2);
        sendMessage(&window_, QMM_ACTIVATE, 8009, c.mode);
        EXPECT_EQ(window_.currentPage(), nullptr);
        EXPECT_TRUE(runs_.empty()); // Update Now starts after the screen is up
        QCoreApplication::processEvents();
        EXPECT_EQ(runs_, c.runs);
        // In mode 2 it is the fixture's updateNow that has cleared the flag.
        EXPECT_FALSE(window_.confirmUpdate());
        ASSERT_FALSE(frame_.pushes.empty());
        // The page opened by command 2 was pushed as well, so the last push is the one that tells
        // where the window ended up.
        EXPECT_EQ(frame_.pushes.back().pageId, 0);
        EXPECT_EQ(frame_.pushes.back().title, QStringLiteral("What's Online"));
    }
}

TEST_F(WhatsOnlineTest, WebLinerAsksFirst)
{
    services_.profile.writeString(settings::kSectionOnline, settings::kKeyQuillmarkWebSite,
                                  QStringLiteral("https://example.org/liner"));
    leaveAnswer_ = 2;
    window_.OnCommand(7);
    EXPECT_TRUE(launched_.empty());
    leaveAnswer_ = 1;
    window_.OnCommand(7);
    EXPECT_EQ(launched_, std::vector<QString>{"https://example.org/liner"});
    EXPECT_EQ(window_.currentPage(), nullptr);
}

TEST(OnlineButtons, ToolbarButtonFollowsTheConnectionState)
{
    qmtest::ArtKitHost art;
    CQMPlusButton button(nullptr);
    ASSERT_TRUE(button.LoadBitmaps(8030, 8027));
    ASSERT_TRUE(button.LoadAnimation(CQMPlusButton::kIdleStripId, CQMPlusButton::kBusyStripId));
    EXPECT_FALSE(button.LoadAnimation(CQMPlusButton::kIdleStripId, 1)); // both or neither
    // Loads the valid pair again after the refused one, so the steps below do not depend on what a
    // failed load leaves behind.
    ASSERT_TRUE(button.LoadAnimation(CQMPlusButton::kIdleStripId, CQMPlusButton::kBusyStripId));
    button.SizeToBitmap();

    // Offline: ticks count, nothing shows.
    EXPECT_EQ(button.state(), 1);
    button.Tick();
    EXPECT_FALSE(button.shownFrame());
    const auto stateChange = [&](int state) {
        sendMessage(&button, CCloud::StateChangeMessage(), state, 0);
    };
    // Busy: a frame every tick. Idle: every fifth tick, from the first frame again.
    stateChange(3);
    for (int i = 0; i < 4; ++i)
        button.Tick();
    // Four busy ticks from frame 0 give 4, which also shows that the offline tick above did not
    // move the frame.
    EXPECT_EQ(button.frame(), 4);
    stateChange(2);
    EXPECT_EQ(button.frame(), 0);
    EXPECT_FALSE(button.shownFrame());
    // Runs up to a multiple of five, whatever the count was. The frame is chosen from the count
    // before it is raised, so the next tick shows frame 0 and leaves 1 as the one to follow.
    while (button.ticks() % 5 != 0)
        button.Tick();
    button.Tick();
    EXPECT_EQ(button.shownFrame(), 0);
    EXPECT_EQ(button.frame(), 1);
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        button.grab().save(QDir(dir).filePath("whats-online-button.png"));
    // Back offline: the ordinary face, the animation stops.
    stateChange(1);
    // Ten ticks cover two multiples of five, enough for an idle button to move twice; offline the
    // frame stays at 1.
    for (int i = 0; i < 10; ++i)
        button.Tick();
    EXPECT_FALSE(button.shownFrame());
    EXPECT_EQ(button.frame(), 1);
}

TEST(OnlineButtons, UpdateNowCyclesItsFrames)
{
    qmtest::ArtKitHost art;
    CUpdateNowButton button;
    ASSERT_TRUE(button.LoadBitmaps(579));
    EXPECT_EQ(button.size(), QSize(54, 54));
    for (int i = 0; i < 5; ++i)
        button.Step();
    // Five steps over four frames go 1, 2, 3, 0, 1.
    EXPECT_EQ(button.frame(), 1);
}

TEST(CaptionPanel, ClientAreaBelowTheBand)
{
    qmtest::ArtKitHost art;
    QWidget page;
    page.resize(320, 140);
    CQMPlusCaptionWnd panel;
    ASSERT_TRUE(panel.Create(QStringLiteral("Find a Web Site"), QRect(10, 10, 300, 30), &page, 1));
    page.show();
    panel.show();
    // Under 49 pixels the client area keeps 24 pixels and reaches below the panel.
    EXPECT_EQ(panel.client()->geometry(), QRect(1, 24, 298, 24));
    panel.resize(300, 49);
    EXPECT_EQ(panel.client()->geometry(), QRect(1, 24, 298, 24));
    panel.resize(300, 120);
    // The client height is the panel height less 25, here 120 - 25 = 95, and 49 is where that
    // first reaches the minimum of 24. The width is the panel's less one pixel on either side.
    EXPECT_EQ(panel.client()->geometry(), QRect(1, 24, 298, 95));
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        page.grab().save(QDir(dir).filePath("whats-online-panel.png"));
}

TEST(UpdateNotice, ScrollsChecksAndAnswers)
{
    qmtest::ArtKitHost art;
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    // Six notices just fit without a scroll bar, and a seventh needs one. The cases also pair a
    // kept tick with updating and a removed tick with cancelling.
    struct Case {
        int notices;
        bool untick;
        bool update;
    } const cases[] = {{6, false, true}, {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notices);
        CUpdateNoticeDlg notice;
        notice.setOwner(&owner);
        QStringList lines;
        for (int i = 1; i <= c.notices; ++i)
            lines << QStringLiteral("Month %1").arg(i);
        notice.SetNotices(lines);
        // DoModal blocks, so the checks are queued beforehand and run inside its event loop. They
        // use EXPECT throughout: a failed ASSERT would return before the final click, and the
        // dialog would stay open with the test waiting on it.
        QTimer::singleShot(0, &notice, [&] {
            EXPECT_EQ(notice.size(), QSize(220, 297));
            EXPECT_EQ(notice.checkBox()->isChecked(), true);
            EXPECT_EQ(notice.scrollBar() != nullptr, c.notices > 6);
            if (notice.scrollBar()) {
                notice.scrollBar()->setValue(notice.scrollBar()->maximum());
                // Seven notices with six in view leave a scroll range of 0 to 1, so the maximum
                // puts the second notice on top.
                EXPECT_EQ(notice.firstShown(), 1); // notices 2 to 7
                notice.ScrollTo(-5);
                // A position below the range is held at the first notice.
                EXPECT_EQ(notice.firstShown(), 0);
                notice.ScrollTo(99);
                if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
                    notice.grab().save(QDir(dir).filePath("update-notice.png"));
            }
            if (c.untick)
                notice.checkBox()->click();
            (c.update ? notice.updateButton() : notice.cancelButton())->click();
        });
        EXPECT_EQ(notice.DoModal(), c.update ? 1 : 2);
        // Read after the dialog has closed: suppress() follows the check box, whichever button
        // ended it.
        EXPECT_EQ(notice.suppress(), !c.untick);
    }
}

} // namespace
