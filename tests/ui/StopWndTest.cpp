/*
 * Checks the progress figures of a download and the window that covers the frame while a long
 * operation runs. The figures come from a clock passed in as a function, so the tests set the time
 * themselves. The covering window builds its own Stop button and status line at the places of the
 * frame's. The operation calls PumpMessages or WaitMessages again and again, and the answer turns
 * true once Stop was clicked, Escape was pressed in the frame or Stop was called. The fake kit
 * supplies button faces in plain colours and records beeps and idle calls.
 */
#include "FakeKit.h"
#include "ui/CModalStopWnd.h"
#include "ui/CRollOverButton.h"
#include "ui/CUpdateProcessStatus.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qmtest;

TEST(CUpdateProcessStatus, FiguresAndTexts)
{
    qint64 now = 1000;
    // The clock is read through a reference to now, so the test moves time on by changing that
    // variable. It counts in seconds.
    CUpdateProcessStatus status(5, 1'000'000, [&] { return now; });
    // The index starts at 0, so file 1 is shown as "file 2 of 5".
    status.setCurrentFile(1);
    EXPECT_EQ(status.GetStatusText(500), "Downloading file 2 of 5"); // no second yet
    EXPECT_FALSE(status.CanEstimate(500));
    EXPECT_EQ(status.GetTimeRemainingText(500), "");

    now += 10;
    // Time has passed but no bytes have come, so there is still no rate to estimate from.
    EXPECT_FALSE(status.CanEstimate(0));
    // 250,000 bytes in 10 seconds make 25,000 a second, and the 750,000 left take 30 seconds.
    EXPECT_EQ(status.GetTimeRemaining(250'000), 30);
    EXPECT_EQ(status.GetStatusText(250'000), "Downloading file 2 of 5 -- 30 seconds remaining");
    // Finished bytes are added to those of the current file: 250,000 + 0 gives the same estimate
    // as before, and 250,000 + 750,000 reaches the total.
    status.addFinishedBytes(250'000);
    EXPECT_EQ(status.GetTimeRemaining(0), 30);
    EXPECT_EQ(status.GetTimeRemaining(750'000), 0);

    struct Case {
        qint64 seconds;
        const char* text;
    };
    // The largest unit that fits is used and the rest is dropped: 119 seconds are 1 minute and
    // 3599 are 59 minutes. The unit is singular for exactly one.
    const Case cases[] = {
        {90, "1 minute remaining"},     {7200, "2 hours remaining"},  {86400, "1 day remaining"},
        {3599, "59 minutes remaining"}, {3600, "1 hour remaining"},   {172800, "2 days remaining"},
        {119, "1 minute remaining"},    {120, "2 minutes remaining"}, {59, "59 seconds remaining"},
        {0, "0 seconds remaining"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUpdateProcessStatus::remainingText(c.seconds), c.text) << c.seconds;
}

TEST(CUpdateProcessStatus, Percent)
{
    CUpdateProcessStatus status(1, 1'000'000, [] { return qint64(0); });
    EXPECT_EQ(status.GetPercent(0), 0);
    // One byte is 0.0001 percent, yet it shows as 1, so that a download that has begun differs
    // from one that has not. At the other end 999,999 is rounded down to 99, which keeps 100 for
    // the full total; anything beyond stays at 100.
    EXPECT_EQ(status.GetPercent(1), 1);
    EXPECT_EQ(status.GetPercent(500'000), 50);
    EXPECT_EQ(status.GetPercent(999'999), 99);
    EXPECT_EQ(status.GetPercent(1'000'000), 100);
    EXPECT_EQ(status.GetPercent(2'000'000), 100);
    EXPECT_EQ(status.GetTimeRemaining(10), 0); // no time elapsed: no rate, no estimate

    // With a total of 0 there is nothing to divide by: no bytes give 0 and any byte gives 100.
    CUpdateProcessStatus empty(1, 0, [] { return qint64(0); });
    EXPECT_EQ(empty.GetPercent(0), 0);
    EXPECT_EQ(empty.GetPercent(1), 100);
}

namespace {

// The kit is declared before the frame, so it is built first and outlives the widgets. The raw
// pointers need no delete, since the widgets belong to the frame through their parents.
struct StopFixture : ::testing::Test {
    StopFixture()
    {
        kit.addFace(7967, 40, 30, Qt::red);   // normal
        kit.addFace(7964, 40, 30, Qt::green); // pressed
        kit.addFace(7966, 40, 30, Qt::blue);  // hover
        frame.resize(640, 480);
        toolbar = new QWidget(&frame);
        toolbar->setGeometry(0, 0, 640, 50);
        stop = new CRollOverButton(toolbar);
        stop->LoadBitmaps(7967, 7964);
        stop->SetHoverBitmap(7966);
        // Takes the size of the 40 x 30 faces, so the button must have loaded them by now.
        stop->SizeToBitmap();
        stop->move(580, 10);
        status = new QWidget(&frame);
        status->setGeometry(0, 460, 640, 20);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    FakeKit kit;
    QWidget frame;
    QWidget* toolbar;
    CRollOverButton* stop;
    QWidget* status;
};

} // namespace

TEST_F(StopFixture, CoversTheFrameStopButtonAndStatusLine)
{
    CModalStopWnd wnd(&frame, toolbar, stop, status);
    EXPECT_EQ(wnd.geometry(), frame.rect());
    ASSERT_NE(wnd.stopButton(), nullptr);
    EXPECT_EQ(wnd.stopButton()->geometry(), QRect(580, 10, 40, 30));
    EXPECT_EQ(wnd.statusLine()->geometry(), QRect(0, 460, 640, 20));
    EXPECT_EQ(rgbAt(wnd.stopButton()->grab().toImage(), 5, 5), 0xFF0000u);
    EXPECT_TRUE(wnd.completion());

    // A Stop button only partly inside the toolbar is cut to the toolbar.
    stop->move(580, 30);
    CModalStopWnd cut(&frame, toolbar, stop, status);
    // The toolbar is 50 high and the button starts at 30, which leaves 20 of its 30 rows.
    EXPECT_EQ(cut.stopButton()->geometry(), QRect(580, 30, 40, 20));
}

TEST_F(StopFixture, ClickOnTheFrameBeepsOnceUntilStopped)
{
    CModalStopWnd wnd(&frame, toolbar, stop, status);
    QTest::mouseClick(&wnd, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_FALSE(wnd.PumpMessages());
    EXPECT_EQ(kit.beeps, 1);
    // The second pass finds no new click and adds no beep, but it does report idle time, hence two
    // idle counts.
    EXPECT_FALSE(wnd.PumpMessages());
    EXPECT_EQ(kit.beeps, 1);
    EXPECT_EQ(kit.idleCounts.size(), 2u);

    // Stop pressed and released outside the button: not stopped.
    CModalStopButtonWnd* button = wnd.stopButton();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->lastFace(), CModalStopButtonWnd::PressedFace);
    // The button is 40 wide, so x = 60 lies outside it.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(button->lastFace(), CModalStopButtonWnd::NormalFace);
    EXPECT_FALSE(wnd.PumpMessages());

    // Released inside: stopped, and clicks on the frame no longer beep.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(button->lastFace(), CModalStopButtonWnd::HoverFace);
    EXPECT_TRUE(wnd.PumpMessages());
    QTest::mouseClick(&wnd, Qt::LeftButton, {}, QPoint(100, 200));
    // The stop stays set: later passes go on answering true.
    EXPECT_TRUE(wnd.PumpMessages());
    EXPECT_EQ(kit.beeps, 1);

    // An update import sees the Stop through its progress interface.
    qm::ImportProgress& import = wnd;
    EXPECT_TRUE(import.PumpMessages());
    import.SetComplete(false);
    EXPECT_FALSE(wnd.completion());
}

TEST_F(StopFixture, StatusLine)
{
    CModalStopWnd wnd(&frame, toolbar, stop, status);
    CModalStatusBarWnd* line = wnd.statusLine();

    wnd.SetProgress(40);
    EXPECT_EQ(line->barRect(), QRect(640 - 110, 3, 100, 16));
    // The count is compared before and after, because repeating the same percentage must not draw
    // the bar again.
    const int draws = line->barDraws();
    EXPECT_GE(draws, 1);
    wnd.SetProgress(40);
    EXPECT_EQ(line->barDraws(), draws);
    wnd.SetProgress(41);
    EXPECT_EQ(line->barDraws(), draws + 1);
    // 98 inside pixels: 41% fills 40 of them blue.
    const QImage image = line->grab().toImage();
    // The bar starts at 530 with a border of one pixel, so its inside starts at 531. 98 * 41 / 100
    // is 40 after rounding down: columns 531 to 570 are blue and 571 is the first empty one.
    EXPECT_EQ(rgbAt(image, 531, 10), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 531 + 39, 10), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 531 + 40, 10), 0xBFBFFFu);

    const QString longText = QString("Downloading file 1 of 3 -- ").repeated(10);
    wnd.SetStatusText(longText);
    const QString shown = line->shownText();
    EXPECT_TRUE(shown.endsWith("..."));
    const QFontMetrics metrics([] {
        QFont f("Arial");
        f.setPixelSize(16);
        return f;
    }());
    EXPECT_LE(metrics.horizontalAdvance(shown), line->textRect().width());
    wnd.SetStatusText("Checking");
    EXPECT_EQ(line->shownText(), "Checking");

    // "ShowActivity" off: no activity pixels.
    EXPECT_FALSE(line->activityOn());
    wnd.PumpMessages();
    EXPECT_EQ(rgbAt(line->grab().toImage(), 636, 4), 0xFFFFFFu);
}

TEST_F(StopFixture, ActivityPixels)
{
    kit.activity = true;
    CModalStopWnd wnd(&frame, toolbar, stop, status);
    CModalStatusBarWnd* line = wnd.statusLine();
    ASSERT_TRUE(line->activityOn());
    // The pixels looked at lie in columns 636 to 638 and rows 2 to 4 of the line, row 4 being the
    // bottom one.
    line->StepActivity(); // pattern 0: the bottom row set
    QImage image = line->grab().toImage();
    EXPECT_EQ(rgbAt(image, 636, 4), 0x000000u);
    EXPECT_EQ(rgbAt(image, 638, 4), 0x000000u);
    EXPECT_EQ(rgbAt(image, 636, 2), 0xFFFFFFu);
    line->StepActivity(); // pattern 1
    image = line->grab().toImage();
    EXPECT_EQ(rgbAt(image, 636, 3), 0x000000u);
    EXPECT_EQ(rgbAt(image, 638, 4), 0xFFFFFFu);

    // The sequence starts over at step 56.
    EXPECT_EQ(CModalStatusBarWnd::activityPattern(56), CModalStatusBarWnd::activityPattern(0));
    EXPECT_EQ(CModalStatusBarWnd::activityPattern(6), (std::array<int, 3>{1, 1, 1}));
}

namespace {

/// Another top-level window, as a question box over the frame would be.
struct OtherWindow {
    OtherWindow()
    {
        window.resize(200, 100);
        window.show();
    }
    QWidget window;
};

} // namespace

TEST_F(StopFixture, EscapeInTheFrameActsAsStopAndNowhereElse)
{
    // The key goes straight to this child and not to the covering window, which must notice it all
    // the same.
    auto* edit = new QWidget(&frame);
    edit->setFocusPolicy(Qt::StrongFocus);
    CModalStopWnd wnd(&frame, toolbar, stop, status);

    // Escape in another window keeps its own meaning.
    OtherWindow other;
    QTest::keyClick(&other.window, Qt::Key_Escape);
    EXPECT_FALSE(wnd.PumpMessages());

    // In the frame, whichever of its windows has the keys, it stops the operation.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(wnd.stopped());
    EXPECT_TRUE(wnd.PumpMessages());
}

TEST_F(StopFixture, AWaitingPassEndsWithAnEventOrItsTime)
{
    CModalStopWnd wnd(&frame, toolbar, stop, status);
    // Nothing happens: the pass ends when its time is up, not stopped.
    EXPECT_FALSE(wnd.WaitMessages(20));
    // An event ends the pass; one that presses Stop is seen by the same pass.
    QTimer::singleShot(10, &frame, [&wnd] { wnd.Stop(); });
    bool stopped = false;
    // A pass ends with any event, not just the timer's, so several may go by before the Stop
    // arrives. The limit of 100 keeps a failure from looping for ever.
    for (int pass = 0; pass < 100 && !stopped; ++pass)
        stopped = wnd.WaitMessages(10'000);
    EXPECT_TRUE(stopped);
}

TEST_F(StopFixture, OpenWindowsAreKnownAndStoppedTogether)
{
    EXPECT_FALSE(CModalStopWnd::AnyOpen());
    {
        // The inner block destroys both windows before AnyOpen is asked again.
        CModalStopWnd first(&frame, toolbar, stop, status);
        CModalStopWnd second(&frame, toolbar, stop, status);
        EXPECT_TRUE(CModalStopWnd::AnyOpen());
        CModalStopWnd::StopAll();
        EXPECT_TRUE(first.stopped());
        EXPECT_TRUE(second.stopped());
    }
    EXPECT_FALSE(CModalStopWnd::AnyOpen());
}
