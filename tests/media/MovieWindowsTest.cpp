// The movie and sound-clip windows over a fake player: what they tell the frame and their owner.

#include "FakeMoviePlayer.h"
#include "media/MediaMessages.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CMovieBar.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/CQTWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "ui/UiKit.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::FakeMoviePlayer;

namespace {

// A window that records the private messages it receives.
class MessageLog : public QWidget {
public:
    // Filled only once posted events have been sent, so a test calls deliver() before it reads
    // either list.
    QVector<qintptr> enableStop; // lParam of each QMM_ENABLESTOP
    QVector<qintptr> notices;    // wParam of each MM_MCINOTIFY

protected:
    // Each MessageEvent ends here, including those with other ids, which are accepted without
    // being recorded. All other events go on to QWidget, which needs them for showing, resizing
    // and painting.
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            auto* m = static_cast<MessageEvent*>(e);
            if (m->id() == QMM_ENABLESTOP)
                enableStop.append(m->lParam());
            else if (m->id() == MM_MCINOTIFY)
                notices.append(m->wParam());
            return true;
        }
        return QWidget::event(e);
    }
};

// Supplies the least an application must answer: no data path, no main window, a 1024 by 768
// screen. Profile values come from the base stub, which the disabled-sound test writes to.
struct Services : qmtest::AppServicesStub {
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 0; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    // The fixture's `frame` is handed to the windows only through this call, so it is how
    // QMM_ENABLESTOP finds its way into the log.
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    QWidget* frame = nullptr;
};

// Installs the services and the player factory globally for one test and withdraws them
// afterwards. Windows made inside a test body are destroyed before TearDown(), so they still find
// both while they shut down.
class MovieWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.frame = &frame;
        setAppServices(&services);
        // Paths left out of this list, such as "missing.mov", are the ones the tests expect to be
        // refused.
        control.openable = {QStringLiteral("/discs/Movies/VD000010.mov"),
                            QStringLiteral("/discs/Sound/SD000020.wav")};
        // Each window gets a player of its own, and all of them share `control`, through which a
        // test scripts them and finds them again.
        setMoviePlayerFactory([this] { return std::make_unique<FakeMoviePlayer>(control); });
    }
    void TearDown() override
    {
        // The factory captured this fixture and the services pointer leads to one of its members,
        // so neither may stay installed once the fixture is gone.
        setMoviePlayerFactory({});
        setAppServices(nullptr);
    }
    // No event loop runs in most tests, so posted messages wait in the queue until this sends
    // them.
    static void deliver() { QCoreApplication::sendPostedEvents(); }
    // The player made last among those still alive. There must be one: after a clip is stopped the
    // list can be empty, and last() on an empty list is not allowed.
    FakeMoviePlayer& player() { return *control.players.last(); }

    FakeMoviePlayer::Control control;
    MessageLog frame;
    MessageLog owner;
    Services services;
};

// The same strings as in `control.openable`; a change to one without the other makes the windows
// fail to open.
const QString kVideo = QStringLiteral("/discs/Movies/VD000010.mov");
const QString kClip = QStringLiteral("/discs/Sound/SD000020.wav");

} // namespace

// Only a change of state is reported: the second Start() finds the movie playing and adds nothing,
// so the log reads 1, 0 and not 1, 1, 0.
TEST_F(MovieWindows, StartAndStopTellTheFrameOncePerChange)
{
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, kVideo, false));
    win.Start();
    win.Start();
    win.Stop();
    deliver();
    EXPECT_EQ(frame.enableStop, (QVector<qintptr>{1, 0}));
    // The bar drives the same player: its start button reports like Start().
    win.Bar()->playButton()->click();
    // The movie reaching its end counts as a stop too, which gives the second pair 1, 0 without a
    // call to Stop().
    player().finish();
    deliver();
    EXPECT_EQ(frame.enableStop, (QVector<qintptr>{1, 0, 1, 0}));
}

TEST_F(MovieWindows, WithoutARectangleTheWindowTakesTheMovieSizeAndTheBar)
{
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, kVideo, false));
    // The bar keeps its room: the movie is shown centred above it.
    EXPECT_EQ(win.size(), QSize(240, 120 + CMovieBar::kHeight));
    EXPECT_EQ(win.MovieRect(), QRect(0, 0, 240, 120));
    // The picture is 160 wide in an area of 240, so it begins at (240 - 160) / 2 = 40; its height
    // fills the area.
    EXPECT_EQ(win.FrameRect(), QRect(40, 0, 160, 120));

    CQTWin sized;
    const QRect rect(10, 20, 300, 200);
    ASSERT_TRUE(sized.Create(&owner, &rect, kVideo, false));
    EXPECT_EQ(sized.geometry(), rect);
}

// Covers both moments of failure: Create() refuses the file at once, or the player accepts it and
// gives up after Start().
TEST_F(MovieWindows, AFileThatCannotBeOpenedLeavesNoWindowVisible)
{
    // Qt reports a child of a hidden parent as not visible, so with a hidden owner the visibility
    // checks would prove nothing.
    owner.show();
    CQTWin win;
    EXPECT_FALSE(win.Create(&owner, nullptr, QStringLiteral("/discs/Movies/missing.mov"), false));
    EXPECT_FALSE(win.isVisible());

    CQTWin late;
    ASSERT_TRUE(late.Create(&owner, nullptr, kVideo, false));
    late.show();
    int failures = 0;
    QObject::connect(&late, &CQTWin::openFailed, [&failures] { ++failures; });
    late.Start();
    // The start has already been reported with 1, so a late failure must also send the 0, or the
    // frame would go on believing that something plays.
    player().failLate();
    EXPECT_FALSE(late.isVisible());
    EXPECT_EQ(failures, 1);
    deliver();
    EXPECT_EQ(frame.enableStop, (QVector<qintptr>{1, 0}));
}

// An empty factory stands for a player that is not available. The clip window refuses as early as
// Create(), before it is given any file.
TEST_F(MovieWindows, NothingOpensBeforeThePlayerIsReady)
{
    setMoviePlayerFactory({});
    CQTWin win;
    EXPECT_FALSE(win.Create(&owner, nullptr, kVideo, false));
    CQTAudioWin clip;
    EXPECT_FALSE(clip.Create(&owner));
}

// The last argument of Create() selects the QTVR kind, which has no movie player. Start() and
// Stop() must therefore accept a null player and send the frame nothing.
TEST_F(MovieWindows, AQtvrItemIsNeitherStartedNorStopped)
{
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, QStringLiteral(QM_TEST_QTVR_FILE), true));
    EXPECT_TRUE(win.IsQtvr());
    EXPECT_EQ(win.Player(), nullptr);
    win.Start();
    win.Stop();
    deliver();
    EXPECT_TRUE(frame.enableStop.isEmpty());
}

TEST_F(MovieWindows, AClipThatEndsTellsTheFrameAndItsOwner)
{
    CQTAudioWin clip;
    ASSERT_TRUE(clip.Create(&owner));
    // A clip window works unseen: it is never shown and has no bar, and Play() answers 0 when the
    // clip has started.
    EXPECT_FALSE(clip.isVisible());
    EXPECT_EQ(clip.Bar(), nullptr);
    EXPECT_EQ(clip.Play(kClip), 0);
    EXPECT_TRUE(clip.IsClipPlaying());
    player().finish();
    deliver();
    EXPECT_FALSE(clip.IsClipPlaying());
    // Only the first and last message are compared, so repeats between them would not fail the
    // test.
    EXPECT_EQ(frame.enableStop.first(), 1);
    EXPECT_EQ(frame.enableStop.last(), 0);
    EXPECT_EQ(owner.notices, (QVector<qintptr>{MCI_NOTIFY_SUCCESSFUL}));
}

// The inner block ends the clip window's life before the second deliver(), so a notice posted by
// its destructor would show up as a second entry.
TEST_F(MovieWindows, AFinishedClipStopsAndSendsOneNotice)
{
    {
        CQTAudioWin clip;
        ASSERT_TRUE(clip.Create(&owner));
        ASSERT_EQ(clip.Play(kClip), 0);
        clip.Finish();
        EXPECT_FALSE(player().isPlaying());
        deliver();
        EXPECT_EQ(owner.notices, (QVector<qintptr>{MCI_NOTIFY_SUCCESSFUL}));
    }
    deliver();
    EXPECT_EQ(owner.notices.size(), 1); // destroying a finished clip says nothing more
    EXPECT_EQ(frame.enableStop.last(), 0);
}

// The unique_ptr lets the test destroy the window while its clip plays. The notice is addressed to
// the owner, so it can still be delivered after the sender is gone.
TEST_F(MovieWindows, DestroyingAPlayingClipFinishesIt)
{
    auto clip = std::make_unique<CQTAudioWin>();
    ASSERT_TRUE(clip->Create(&owner));
    ASSERT_EQ(clip->Play(kClip), 0);
    clip.reset();
    deliver();
    EXPECT_EQ(owner.notices, (QVector<qintptr>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(frame.enableStop.last(), 0);
}

// A refusal at once is told by the return value 1 alone, with no notice. After a return of 0 the
// caller has gone on, so a later failure must arrive as a notice. The same window is used for
// both, which shows that a refused clip does not spoil the next.
TEST_F(MovieWindows, AClipThatCannotPlayAnswersOneOrFailsLate)
{
    CQTAudioWin clip;
    ASSERT_TRUE(clip.Create(&owner));
    EXPECT_EQ(clip.Play(QStringLiteral("/discs/Sound/missing.wav")), 1);
    EXPECT_FALSE(clip.IsClipPlaying());
    deliver();
    EXPECT_TRUE(owner.notices.isEmpty());

    ASSERT_EQ(clip.Play(kClip), 0);
    player().failLate();
    deliver();
    EXPECT_FALSE(clip.IsClipPlaying());
    EXPECT_EQ(owner.notices, (QVector<qintptr>{MCI_NOTIFY_FAILURE}));
}

TEST_F(MovieWindows, TheBarStepsFramesAndSetsTheVolume)
{
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, kVideo, false));
    CMovieBar& bar = *win.Bar();
    bar.stepFrames(3);
    EXPECT_EQ(player().position(), 3 * CMovieBar::kFrameStepMs);
    // From three steps in, a hundred steps back would end 97 steps before the beginning; the
    // position stops at 0 instead.
    bar.stepFrames(-100);
    EXPECT_EQ(player().position(), 0);
    bar.fastForward();
    EXPECT_EQ(player().rate(), CMovieBar::kFastRate);
    bar.volumeSlider()->setValue(25);
    // The slider counts in percent and the player from 0 to 1, so 25 becomes 0.25.
    EXPECT_FLOAT_EQ(player().volume(), 0.25f);
    // Muting itself moves the slider to 0. That move must not count as a new volume, or the 25 to
    // be restored would be lost; a move by the user, as at the end of this test, does end the
    // muting.
    bar.toggleMute();
    EXPECT_FLOAT_EQ(player().volume(), 0.0f);
    EXPECT_EQ(bar.volumeSlider()->value(), 0) << "the slider shows the silence";
    EXPECT_EQ(bar.speakerButton()->toolTip(), QStringLiteral("Sound on"));
    bar.toggleMute();
    EXPECT_FLOAT_EQ(player().volume(), 0.25f) << "the volume set before muting comes back";
    EXPECT_EQ(bar.volumeSlider()->value(), 25);
    bar.toggleMute();
    bar.volumeSlider()->setValue(60); // moved while muted: sounds at that level
    EXPECT_FALSE(bar.isMuted());
    EXPECT_FLOAT_EQ(player().volume(), 0.6f);
}

TEST_F(MovieWindows, AMovieThatNeverStartsIsReportedNotLeftStanding)
{
    // The player takes the file but never begins to play, so no error arrives and only the
    // window's own timeout can notice.
    control.stalls = true;
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, kVideo, false));
    win.SetStartTimeout(50);
    QSignalSpy failed(&win, &CQTWin::openFailed);
    win.Start();
    // Returns as soon as the signal comes; the two seconds are only a ceiling for slow machines.
    EXPECT_TRUE(failed.wait(2000));
    EXPECT_FALSE(win.isVisible());

    control.stalls = false; // one that plays is left alone
    CQTWin playing;
    ASSERT_TRUE(playing.Create(&owner, nullptr, kVideo, false));
    playing.SetStartTimeout(50);
    QSignalSpy quiet(&playing, &CQTWin::openFailed);
    playing.Start();
    // Three times the timeout, so a timer that was not stopped when playing began would have fired
    // by now.
    QTest::qWait(150);
    EXPECT_EQ(quiet.count(), 0);
}

TEST_F(MovieWindows, AClickOnTheTrackSeeksThereAndNothingShiftsWhenPlaying)
{
    CQTWin win;
    ASSERT_TRUE(win.Create(&owner, nullptr, kVideo, false));
    // The owner gets a real size and is shown first, so the slider has its final geometry when the
    // click position is worked out from its width.
    owner.resize(400, 300);
    owner.show();
    win.show();
    CMovieBar& bar = *win.Bar();
    QSlider& track = *bar.positionSlider();
    ASSERT_EQ(track.maximum(), 5000);
    // Kept to compare after the start: the button changes from play to pause, and that must not
    // move the track beside it.
    const QRect trackPlace = track.geometry();
    QTest::mouseClick(&track, Qt::LeftButton, {},
                      QPoint(track.width() * 3 / 4, track.height() / 2));
    // Three quarters of 5000 is 3750. The tolerance of 600 allows for the slider's handle and
    // edges, which keep the click from mapping exactly to the width.
    EXPECT_NEAR(double(player().position()), 3750.0, 600.0) << "not a page step towards it";

    bar.playButton()->click();
    ASSERT_TRUE(player().isPlaying());
    EXPECT_EQ(bar.playButton()->toolTip(), QStringLiteral("Pause"));
    EXPECT_EQ(track.geometry(), trackPlace);
}

namespace {

class RecordingKit : public UiKitHost {
public:
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

// Two buttons under one owner, since the clip window is shared by all buttons through static
// functions. The message box is replaced by a recorder, so an error does not open a dialog that
// waits for an answer.
class SpeakerButtons : public MovieWindows {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown(), so the services and the player factory
        // are in place whenever the button hooks are.
        MovieWindows::SetUp();
        setUiKitHost(&kit);
        CAudioPopUpButton::SetMessageBox(
            [this](QWidget*, const QString& caption, const QString&) { boxes << caption; });
        first.SetClipPath(kClip);
        second.SetClipPath(kClip);
        owner.resize(200, 100);
        owner.show();
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture, so it has to be cleared before the
        // next test.
        CAudioPopUpButton::SetMessageBox({});
        setUiKitHost(nullptr);
        MovieWindows::TearDown();
    }
    RecordingKit kit;
    QStringList boxes;
    // Members of the derived fixture are destroyed before `owner` in the base, so the buttons
    // leave their parent in time and it does not try to delete them as its children.
    CAudioPopUpButton first{&owner};
    CAudioPopUpButton second{&owner};
};

} // namespace

TEST_F(SpeakerButtons, AClickPlaysTheClipAndASecondButtonOnlyStopsIt)
{
    QTest::mouseClick(&first, Qt::LeftButton);
    ASSERT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().path(), kClip);

    // A click while another button's clip plays only stops that clip; a further click is needed to
    // start the second button's own.
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);
    // Closing the shared window destroys its player as well, not merely pauses it.
    EXPECT_TRUE(control.players.isEmpty());
    deliver(); // the stopped clip's notice reaches the first button and changes nothing
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);

    second.Toggle();
    ASSERT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
    first.Toggle(); // stops the second button's clip
    // The notice of the second button's first clip is still in the queue while its new clip
    // already plays. The button must tell the two apart when the notice arrives.
    second.Toggle();
    deliver(); // the stopped clip's late notice must not stop the new clip
    EXPECT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
}

TEST_F(SpeakerButtons, AClipThatEndsClosesTheSharedWindow)
{
    first.Toggle();
    ASSERT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
    player().finish();
    // The window closes only when the button receives the end notice, so it has to be delivered
    // before the check.
    deliver();
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);
    EXPECT_EQ(frame.enableStop.last(), 0);
}

TEST_F(SpeakerButtons, DisabledSoundsOnlySaySo)
{
    // The setting is read at the click, after the buttons were made, so writing it here is early
    // enough.
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableSound,
                               QStringLiteral("Y"));
    QTest::mouseClick(&first, Qt::LeftButton);
    EXPECT_EQ(kit.messages, QStringList{QStringLiteral("Sounds have been disabled.")});
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);
}

TEST_F(SpeakerButtons, WithoutAPlayerTheButtonShowsTheQuickTimeError)
{
    // SetUp() installed a factory, so it is taken away again before the click; the error box is
    // then recorded by its caption.
    setMoviePlayerFactory({});
    first.Toggle();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("QuickTime Error")});
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);
}

TEST_F(SpeakerButtons, AButtonDeletedWhileItsClipPlaysTakesTheClipAlong)
{
    auto third = std::make_unique<CAudioPopUpButton>(&owner);
    third->SetClipPath(kClip);
    third->Toggle();
    ASSERT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
    third.reset();
    EXPECT_EQ(CAudioPopUpButton::SharedClipWindow(), nullptr);
    // Were the shared pointer still set, this would count as a stop and leave no clip playing.
    first.Toggle(); // starts a clip of its own, no window left over
    EXPECT_NE(CAudioPopUpButton::SharedClipWindow(), nullptr);
    first.Toggle();
}
