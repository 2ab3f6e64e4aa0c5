// The Browse Media window: each kind's viewer and buttons, groups, overlays and captions,
// clips and movies, refusals, the disc and tab notices, the welcome and the history.

#include "MediaWinFixture.h"
#include "media/ui/main/MediaWinLayout.h"

using namespace mediawintest;

// One window takes the five kinds in turn, so a row also proves that the viewer of the row before
// went away: the video row expects no picture window although the picture row has just put one up.
TEST_F(MediaWin, EachKindGetsItsViewerButtonsAndTopic)
{
    make(1);
    struct Case {
        std::uint32_t rin, kind;
        bool picture, movie;
        int topic;
    };
    // A sound clip counts as a picture here, since it plays behind a picture window, and a bubble
    // has neither a picture nor a movie window, so both of its flags are false.
    const Case cases[] = {
        {kPicture, MEDIA_PICTURE, true, false, 29470},
        {kVideo, MEDIA_VIDEO, false, true, 29469},
        {kAnimation, MEDIA_ANIMATION, false, true, 29465},
        {kClip, MEDIA_SOUND, true, false, 29468},
        {kBubble, MEDIA_PHOTOBUBBLES, false, false, 29467},
    };
    // Outlives the window, whose viewer may still count on it when the test stops early.
    static FakeBubbleControl bubbles;
    // The static keeps its counts when the test is run again in the same process, so they are
    // cleared before the factory uses them.
    bubbles = {};
    CPhotoWin::SetViewerFactory(fakeBubbleFactory(bubbles));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        ASSERT_EQ(request(c.rin, c.kind), 1);
        EXPECT_EQ(win->Picture() != nullptr, c.picture);
        EXPECT_EQ(win->Movie() != nullptr, c.movie);
        EXPECT_EQ(win->Bubble() != nullptr, c.kind == MEDIA_PHOTOBUBBLES);
        EXPECT_TRUE(enabled(B::GotoArticle));
        EXPECT_EQ(checkedTopic(), c.topic);
        EXPECT_EQ(visible(B::Reduce), c.movie) << "Reduce shows for movies on class 1";
        EXPECT_FALSE(visible(B::Enlarge));
    }
    EXPECT_TRUE(stores.warnings.isEmpty()) << stores.warnings.join('\n').toStdString();
    // Only the last row may reach the bubble viewer, so one opened path is expected for the five
    // requests.
    ASSERT_EQ(bubbles.opened.size(), 1);
    EXPECT_TRUE(bubbles.opened[0].endsWith(QStringLiteral("/discs/type5/Bu000001.bub")))
        << bubbles.opened[0].toStdString();
    EXPECT_TRUE(win->ViewerRect().contains(QRect(win->Bubble()->geometry())))
        << "the bubble view takes the viewer's place";

    // A bubble file the viewer cannot open leaves the area cleared.
    bubbles.openSucceeds = false;
    // The bubble view from the loop is still up at this point, so the refused request has to take
    // that one down as well as its own, and the item on screen goes with it.
    EXPECT_EQ(request(kBubble, MEDIA_PHOTOBUBBLES), 0);
    EXPECT_EQ(win->Bubble(), nullptr);
    EXPECT_EQ(win->Document(), nullptr);
    // Compares totals rather than fixed numbers: it covers the viewer that opened in the loop and
    // the one that refused the file, and a viewer left alive by either would make the two differ.
    EXPECT_EQ(bubbles.created, bubbles.destroyed);
    // The factory belongs to the class and not to the window, so the fake one has to be taken out
    // again or later tests would get it.
    CPhotoWin::SetViewerFactory({});
}

// Asks for the third member of a group first, then steps inside the group, then moves to an item
// whose group has a single member, so the selector is seen both appearing and going away.
TEST_F(MediaWin, PictureWithGroupCaptionAndOverlays)
{
    make(0);
    ASSERT_EQ(request(kGroupC, MEDIA_PICTURE), 1);
    EXPECT_TRUE(win->Selector()->isVisibleTo(win.get()));
    EXPECT_EQ(win->Selector()->GetPosition(), 2) << "the third member (0-based)";
    EXPECT_FALSE(enabled(B::Overlay));
    // Takes the same 0-based index as GetPosition, so 0 leads to the first member.
    win->SelectGroupItem(0);
    EXPECT_EQ(win->Document()->GetRin(), kGroupA);
    // The picture window and the main window must agree on the item; if one of them lagged behind,
    // the title and buttons would describe another picture than the one on view.
    EXPECT_EQ(win->Picture()->GetDocument(), win->Document());

    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_FALSE(win->Selector()->isVisibleTo(win.get())) << "its group has one member";
    EXPECT_TRUE(enabled(B::Overlay));
    EXPECT_TRUE(win->Overlays()->isVisibleTo(win.get()));
    EXPECT_EQ(win->Title(), QStringLiteral("Red planet"));
    EXPECT_EQ(win->ViewerRect().topLeft(), QPoint(225, 47));
    EXPECT_TRUE(win->CaptionTab()->isVisibleTo(win.get()));
    // The overlays pane ends above the caption.
    EXPECT_LE(win->Overlays()->geometry().bottom(), win->CaptionTab()->geometry().top() - 10);
}

// In a short window the caption gives way to an open side pane and takes the room back when
// the pane closes.
TEST_F(MediaWin, TheCaptionTakesTheRoomOfAClosedSidePane)
{
    // The height is what matters: it has to be short enough that the caption and an open side pane
    // compete for room, or the caption would have nothing to gain when the pane closes.
    make(1, QSize(836, 366));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    ASSERT_TRUE(win->Overlays()->isVisibleTo(win.get()));
    CMediaCaptionWin* caption = win->CaptionTab();
    ASSERT_TRUE(caption->isVisibleTo(win.get()));
    // Measured while the overlays pane is open, as the value the caption must return to at the
    // end.
    const int shared = caption->height();
    EXPECT_EQ(shared, qm::media::captionPaneHeight(1, win->height()));

    win->OnCommand(B::ID_OVERLAY); // the overlays pane closes
    ASSERT_FALSE(win->Overlays()->isVisibleTo(win.get()));
    EXPECT_GT(caption->height(), shared);
    // QRect::bottom() is the last row inside the rectangle. In a window 366 high the caption ends
    // on row 355, which leaves rows 356 to 365, ten pixels, free below it.
    EXPECT_EQ(caption->geometry().bottom(), win->height() - 11);

    win->OnCommand(B::ID_OVERLAY); // and opens again above a caption of the shared height
    ASSERT_TRUE(win->Overlays()->isVisibleTo(win.get()));
    // The caption must give back the room it gained, so the height is compared with the first
    // measurement and not merely checked for having shrunk.
    EXPECT_EQ(caption->height(), shared);
    // With an inclusive bottom, a difference of 11 means ten free rows between the pane and the
    // caption.
    EXPECT_EQ(win->Overlays()->geometry().bottom(), caption->geometry().top() - 11);
}

TEST_F(MediaWin, GroupSelectorSitsLeftOfTheButtonsClearOfThePanes)
{
    // Inside a top-level window whose toolbar takes the first 95 pixels, as in the reader.
    auto frameWindow = std::make_unique<QWidget>();
    // Declared after frameWindow, so it runs before frameWindow is destroyed, also when an ASSERT
    // leaves the test early. The fixture's pointer owns the media window, and a Qt parent deletes
    // its children, so without this order the window would be deleted twice.
    const auto dropTheMediaWindowFirst = qScopeGuard([this] { win.reset(); });
    frameWindow->resize(1280, 870);
    services.screenClass = 2;
    win = std::make_unique<CMediaResourceMainWin>();
    ASSERT_TRUE(win->CreateFeatureWindow(QRect(0, 95, 1280, 770), frameWindow.get()));
    // The test builds the window itself because it needs a parent, so it also has to make it known
    // to the frame and the services before sending requests.
    frame.win = win.get();
    services.current = win.get();
    frameWindow->show();
    ASSERT_EQ(request(kGroupC, MEDIA_PICTURE), 1);
    const QRect selector = win->Selector()->geometry();
    // The selector's geometry is relative to the media window, which starts at row 95 of the
    // top-level window. Row 124 of the top-level window is therefore row 29 here.
    EXPECT_EQ(selector.topLeft(), QPoint(14, 124 - 95));
    EXPECT_LT(selector.bottom(), qm::media::paneTop(2)) << "above the side panes";
}

// A clip starts in two steps: the request puts up the picture window and marks the clip as
// pending, and the idle step creates the player. The checks before and after each OnIdle keep the
// two apart.
TEST_F(MediaWin, TwoClipsThenAPicture)
{
    make(0);
    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    CGrfPictureWin* clipPicture = win->Picture();
    ASSERT_NE(clipPicture, nullptr);
    EXPECT_TRUE(win->IsClipPending());
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());

    ASSERT_EQ(request(kClip2, MEDIA_SOUND), 1);
    EXPECT_EQ(win->Picture(), clipPicture) << "the picture window serves the next clip";
    // The old clip must already be gone after the request and before the idle step, or two clips
    // could sound at once.
    EXPECT_EQ(win->Clip(), nullptr) << "the first clip ended";
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_EQ(control.players.last()->path(), QStringLiteral("/discs/disc1/type6/AU000003.mov"));

    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_NE(win->Picture(), nullptr);
    EXPECT_EQ(win->Clip(), nullptr);
    // Clearing the pending mark matters as much as ending the clip: a mark left over would let the
    // next idle step start a sound over the picture.
    EXPECT_FALSE(win->IsClipPending());
}

TEST_F(MediaWin, AClipFiledAsAPictureWithSoundPlaysAsAClip)
{
    make(1);
    ASSERT_EQ(request(kClip, MEDIA_PICTUREANDSOUND), 1);
    EXPECT_EQ(win->Movie(), nullptr);
    EXPECT_NE(win->Picture(), nullptr);
    EXPECT_TRUE(win->IsClipPending());
    // The answer about the disc must name the sound folder too. Taken from the filed kind alone,
    // it would send the reader to the folder for another sort of media.
    EXPECT_EQ(frame.discAnswers.back(), makeDiscAnswer(1, DATADIR_SOUND));
}

TEST_F(MediaWin, AClipThatFailsLeavesNoPlayerBehind)
{
    make(0);
    // The fake control now refuses this path. The request below still returns 1, because the file
    // is opened only at the idle step, and that is where the failure shows.
    control.openable.remove(QStringLiteral("/discs/disc1/type6/AU000002.mov"));
    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    win->OnIdle(0);
    EXPECT_EQ(win->Clip(), nullptr);
    // A second clip after the failed one proves that the failure left no state that blocks the
    // next start.
    ASSERT_EQ(request(kClip2, MEDIA_SOUND), 1);
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());
}

TEST_F(MediaWin, VideoSizesEnlargeAndReduce)
{
    make(0);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_TRUE(win->IsMoviePending());
    EXPECT_FALSE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    // The override cursor belongs to the whole application, so a path that forgets to restore it
    // would leave the reader without a pointer in other windows too.
    EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, true) << "hidden while it opens";
    win->OnIdle(0);
    EXPECT_FALSE(win->IsMoviePending());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";
    EXPECT_TRUE(control.players.last()->isPlaying());

    // The same video on another screen class: class 0 offered neither size button, while class 1
    // opens the movie large and offers Reduce. The old window is dropped before the new one is
    // made.
    win.reset();
    make(1);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    const QSize large = win->Movie()->size();
    EXPECT_TRUE(visible(B::Reduce));
    win->OnCommand(B::ID_REDUCE);
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_LT(win->Movie()->width(), large.width());
    EXPECT_TRUE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    win->OnCommand(B::ID_ENLARGE);
    // The exact size is expected back, so a Reduce followed by an Enlarge may not drift by a
    // pixel.
    EXPECT_EQ(win->Movie()->size(), large);
    EXPECT_TRUE(visible(B::Reduce));
    // Media stopped before the idle step: the pointer comes back all the same.
    sendMessage(win.get(), QMM_STOP);
    // Qt keeps override cursors on a stack, so null means that whatever the request, Reduce and
    // Enlarge put there has been taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// No input event and no idle pass: the event loop alone starts what was put up.
TEST_F(MediaWin, MoviesAndClipsStartByThemselvesAndAStalledMovieIsReported)
{
    make(1);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    // Stands in place of the OnIdle call of the other tests; calling OnIdle here would hide a
    // start that depends on input or idle passes.
    qmtest::drainEvents();
    EXPECT_FALSE(win->IsMoviePending());
    EXPECT_TRUE(control.players.last()->isPlaying());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";

    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    qmtest::drainEvents();
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());

    // A movie whose player never plays: the reader is told instead of facing a still frame.
    control.stalls = true;
    // The stall is switched on before the request, so the player made for this movie is already
    // affected.
    ASSERT_EQ(request(kAnimation, MEDIA_ANIMATION), 1);
    ASSERT_NE(win->Movie(), nullptr);
    // Shortens the wait for a start to 50 ms so the test need not sit out the normal time. The 3
    // second deadline below is far longer, and it ends the loop if the warning never comes.
    win->Movie()->SetStartTimeout(50);
    const QDeadlineTimer deadline(3000);
    while (stores.warnings.isEmpty() && !deadline.hasExpired())
        qmtest::drainEvents(1);
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(stores.warnings.isEmpty());
    EXPECT_EQ(stores.warnings.back(), QStringLiteral("Unable to create movie window."));
    // The window object stays and is only hidden, so Movie() can still be dereferenced here.
    EXPECT_FALSE(win->Movie()->isVisible());
}

TEST_F(MediaWin, AShortWindowOpensTheMovieSmallWithItsBarInView)
{
    make(1, QSize(836, 367)); // the frame at its smallest
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    ASSERT_NE(win->Movie(), nullptr);
    // With more height, class 1 opens the video large and shows Reduce. Here it starts at the
    // small size, and neither button is offered because there is no other size to go to.
    EXPECT_EQ(win->Movie()->size(), QSize(256, 192));
    EXPECT_FALSE(visible(B::Enlarge)) << "the large movie would put its bar out of reach";
    EXPECT_FALSE(visible(B::Reduce));
    EXPECT_TRUE(win->rect().contains(win->Movie()->geometry())) << "the bar can be reached";
}

TEST_F(MediaWin, AMovieThatFailsLeavesTheRestShown)
{
    make(1);
    // Unlike a bubble file that fails, a movie that fails still gives 1: the item counts as shown,
    // with its title, and only the movie window is absent.
    ASSERT_EQ(request(kBrokenMovie, MEDIA_VIDEO), 1);
    EXPECT_EQ(win->Movie(), nullptr);
    EXPECT_FALSE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    // The pointer is hidden while a movie opens, so the failing path has to bring it back as well.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(stores.warnings.isEmpty());
    // Only the fixed opening of the message is compared, so the text after it may vary.
    EXPECT_TRUE(stores.warnings.back().startsWith(
        QStringLiteral("An error has occurred while attempting to play a QuickTime\nmovie.")));
    EXPECT_EQ(win->Title(), QStringLiteral("A broken movie"));
}

TEST_F(MediaWin, RefusalsOnBothRoads)
{
    make(0);
    // One switch is written as "Y" and the other as "y": both spellings have to disable their
    // media.
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableVideo,
                               QStringLiteral("Y"));
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableSound,
                               QStringLiteral("y"));
    const QString videos =
        QStringLiteral("Videos, Animations, and Simulations have been disabled.");
    const QString sounds = QStringLiteral("Sounds have been disabled.");
    EXPECT_EQ(request(kVideo, MEDIA_VIDEO), 0);
    EXPECT_EQ(openDirect(kSimulation, MEDIA_SIMULATION), 0);
    EXPECT_EQ(request(kClip, MEDIA_SOUND), 0);
    EXPECT_EQ(openDirect(kClip, MEDIA_PICTUREANDSOUND), 0);
    // The order follows the four calls above, one warning for each. The last one is a clip filed
    // as a picture with sound, and it must be refused as a sound, not as a video.
    EXPECT_EQ(stores.warnings, (QStringList{videos, videos, sounds, sounds}));
    EXPECT_EQ(win->Document(), nullptr);
    EXPECT_TRUE(frame.pushed.empty());
    EXPECT_EQ(request(kPicture, MEDIA_PICTURE), 1) << "pictures still show";
}

TEST_F(MediaWin, OnlinePictureHasNoGotoArticle)
{
    make(0);
    ASSERT_EQ(request(kOnline, MEDIA_PICTURE), 1);
    EXPECT_FALSE(enabled(B::GotoArticle));
    // An ordinary picture follows the online one to show that the button is worked out anew for
    // the item and does not stay disabled.
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_TRUE(enabled(B::GotoArticle));
}

TEST_F(MediaWin, GotoArticleAndOverlayFollowTheItemOnScreen)
{
    make(0);
    // Asking for the media list before any item has been shown brings up the welcome, which gives
    // the state with no document.
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    ASSERT_TRUE(win->IsWelcomeShown());
    EXPECT_FALSE(enabled(B::Overlay)) << "nothing shown, no overlays to call up";
    EXPECT_FALSE(enabled(B::GotoArticle));

    // Back from the article: the item is put up while the window is hidden, then shown.
    struct Case {
        std::uint32_t rin, kind;
        bool gotoArticle;
    };
    const Case cases[] = {
        {kPicture, MEDIA_PICTURE, true},
        {kOnline, MEDIA_PICTURE, false},
        {kVideo, MEDIA_VIDEO, false}, // until the movie starts at the next idle step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        // Hiding first makes the request run on a hidden window, so the button states must survive
        // the show that follows.
        win->hide();
        ASSERT_EQ(request(c.rin, c.kind), 1);
        win->show();
        EXPECT_EQ(enabled(B::GotoArticle), c.gotoArticle);
        EXPECT_FALSE(win->ButtonAt(B::GotoArticle)->GetCheckState());
    }
    // The last row left the video waiting to start, and this idle step starts it, which is what
    // enables the button.
    win->OnIdle(0);
    EXPECT_TRUE(enabled(B::GotoArticle)) << "the movie has started";
}

// The reference sent along is on disc 2, while the answer with nothing shown names disc 1. An
// answer that ignored the reference would therefore be noticed.
TEST_F(MediaWin, QueryDiscByKind)
{
    make(0);
    const std::pair<std::uint32_t, int> table[] = {
        {MEDIA_PICTURE, 11}, {MEDIA_ANIMATION, 4},   {MEDIA_VIDEO, 3},        {MEDIA_QTVR, 3},
        {MEDIA_SOUND, 6},    {MEDIA_SIMULATION, 10}, {MEDIA_PHOTOBUBBLES, 5}, {kMediaTimeline, 15},
    };
    for (auto [kind, folder] : table) {
        // The message takes ownership of the reference, so a new one is made for each row.
        auto ref = std::make_unique<CReference>(1, "x");
        ref->SetMediaType(kind);
        ref->SetDisc(2);
        EXPECT_EQ(sendMessage<CReference>(win.get(), QMM_QUERYDISC, 0, std::move(ref)),
                  makeDiscAnswer(2, folder));
    }
    EXPECT_EQ(sendMessage(win.get(), QMM_QUERYDISC), makeDiscAnswer(1, 1)) << "nothing shown";
    // A kind outside the table: a clear refusal, no answer a disc could match.
    auto odd = std::make_unique<CReference>(1, "x");
    odd->SetMediaType(0x1);
    EXPECT_EQ(sendMessage<CReference>(win.get(), QMM_QUERYDISC, 0, std::move(odd)), 0);
    EXPECT_FALSE(stores.warnings.isEmpty());
}

TEST_F(MediaWin, DiscWaitStopsAVideo)
{
    make(0);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    // Without this step the movie would only be pending, and the stop below would prove nothing
    // about a playing one.
    win->OnIdle(0);
    ASSERT_TRUE(control.players.last()->isPlaying());
    sendMessage(win.get(), QMM_DISCWAIT, 2, 0);
    EXPECT_FALSE(control.players.last()->isPlaying());
    sendMessage(win.get(), QMM_DISCWAIT, 1, 1); // the disc is back: nothing was suspended
    EXPECT_NE(win->Movie(), nullptr);
    EXPECT_FALSE(win->IsSuspended());
}

TEST_F(MediaWin, WelcomeOnceThenHistory)
{
    make(0);
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    EXPECT_TRUE(win->IsWelcomeShown());
    EXPECT_TRUE(win->MediaList()->isVisibleTo(win.get()));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    // The welcome leaves a null marker on the history and takes the main area through the
    // frame's own command.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frame.pushed.size(), 1u);
    EXPECT_EQ(frame.pushed[0], nullptr);
    EXPECT_EQ(frame.commands, QVector<int>{40013});
    // Clears the welcome's marker so that the counts below are of items alone. The commands are
    // left as they are, because the end of the test checks that no second one arrived.
    frame.pushed.clear();
    frame.pushWParams.clear();

    CReferenceList list;
    list.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    list.AddTail(std::make_unique<CReference>(kSecondPicture, "Moons"));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &list), 1);
    EXPECT_FALSE(win->IsWelcomeShown());
    ASSERT_EQ(request(kSecondPicture, MEDIA_PICTURE, &list), 1);
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* state = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetListShown(), 0);
    EXPECT_EQ(state->GetTitle(), QStringLiteral("Moons"));
    // A newly shown item is pushed with 0 and a restored one with QMM_RESTORESTATE, as checked
    // after back(), so the frame can tell a step back from a new entry.
    EXPECT_EQ(frame.pushWParams, (QVector<qintptr>{0, 0}));

    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kPicture);
    EXPECT_EQ(frame.pushWParams.back(), QMM_RESTORESTATE);

    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    EXPECT_FALSE(win->IsWelcomeShown()) << "the welcome comes only before the first item";
    // Delivers what is still posted before counting; a second command waiting in the queue would
    // otherwise be missed.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.commands.size(), 1);
}

TEST_F(MediaWin, SearchTabHiddenWhenItsFolderIsMissing)
{
    for (const bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere);
        services.searchFolder = folderThere;
        make(0);
        // A plain widget stands for the tab and is known by its tabId property. As a child of the
        // window it is deleted by win.reset(), so each pass makes a new one. It is shown
        // explicitly, so it can be hidden only by what the window does.
        auto* tab = new QWidget(win.get()); // the frame's search tab, adopted by the window
        tab->setProperty("tabId", 8007);
        tab->show();
        ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
        EXPECT_EQ(tab->isVisible(), folderThere);
        win.reset();
    }
}

TEST_F(MediaWin, OverlayChosenWithoutPictureShowsItWhole)
{
    make(0);
    // A video is put up first, so there is no picture for the chosen overlay to lie on, and it has
    // to be opened as an item of its own.
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    CReference item(kSecondPicture, "Moons");
    item.SetMediaType(MEDIA_PICTURE);
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&item, nullptr, 0));
    QCoreApplication::sendPostedEvents(); // the state is posted to the frame
    ASSERT_NE(win->Picture(), nullptr);
    EXPECT_EQ(win->Document()->GetRin(), kSecondPicture);
    // One state for the video and one for the picture.
    EXPECT_EQ(frame.pushed.size(), 2u);

    // An overlay that cannot be read pushes nothing.
    CReference missing(1'000'999, "Gone");
    missing.SetMediaType(MEDIA_PICTURE);
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&missing, nullptr, 0));
    // Lets a wrongly posted state arrive before the count is taken again; the count must stay at
    // 2.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.pushed.size(), 2u);
}

TEST_F(MediaWin, Screenshots)
{
    // Writes pictures for a person to look at and compares nothing, so it is skipped unless a
    // folder is named in the environment.
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    make(0, QSize(800, 560));
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-welcome.png")));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-picture-class0.png")));
    win.reset();
    make(2, QSize(1270, 880));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-picture-class2.png")));
}

// The picture belongs with a group but is not one of its members, so the selector is shown without
// a position. GetLastPosition still gives 2, the 0-based index of the last of three members.
TEST_F(MediaWin, AGalleryPictureIsNoMemberOfItsGroup)
{
    make(0);
    ASSERT_EQ(request(kGallery, MEDIA_PICTURE), 1);
    CMediaSlidingSelector& selector = *win->Selector();
    ASSERT_TRUE(selector.isVisibleTo(win.get()));
    EXPECT_EQ(selector.GetPosition(), CMediaSlidingSelector::kNoMember);
    EXPECT_EQ(selector.KnobText(), QString()) << "no member's number on the knob";
    EXPECT_EQ(selector.GetLastPosition(), 2);
    // From no position, a step forward lands on index 0. The knob counts from 1, so it reads "1".
    selector.OnNext();
    EXPECT_EQ(win->Document()->GetRin(), kGroupA) << "the next step shows member 1";
    EXPECT_EQ(selector.KnobText(), QStringLiteral("1"));
}
