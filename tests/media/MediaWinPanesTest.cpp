// The Browse Media window's panes and buttons: the button slots as the panes open, shrink and
// close, the caption in a short window, and the media list kept through items and Back.

#include "MediaWinFixture.h"

using namespace mediawintest;

TEST_F(MediaWin, ButtonsFollowThePanes)
{
    make(0);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->MediaList()->raise(); // over the overlays the picture opened
    win->MediaList()->show();
    sendMessage(win.get(), QMM_TABVISIBLE, 1, reinterpret_cast<qintptr>(win->MediaList()));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_MEDIA_CLOSE);
    sendMessage(win.get(), QMM_TABVISIBLE, 0, reinterpret_cast<qintptr>(win->MediaList()));
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_INSTRUCTIONS);
    sendMessage(win.get(), QMM_TABVISIBLE, 1, reinterpret_cast<qintptr>(win->InstructionWin()));
    EXPECT_TRUE(win->ButtonAt(B::Instructions)->GetCheckState());
    sendMessage(win.get(), QMM_TABVISIBLE, 0, reinterpret_cast<qintptr>(win->CaptionTab()));
    EXPECT_FALSE(win->ButtonAt(B::Caption)->GetCheckState());
}

TEST_F(MediaWin, ButtonSlotsAndShrinkingPanes)
{
    make(0, QSize(800, 560));
    EXPECT_EQ(win->ButtonAt(B::Overlay)->pos(), QPoint(564, 10));
    EXPECT_EQ(win->ButtonAt(B::Instructions)->pos(), QPoint(225, 10));
    win->OnCommand(B::ID_MEDIA_CLOSE);
    const QRect list = win->MediaList()->geometry();
    EXPECT_EQ(list.y() + list.height(), 550);
    win->resize(800, 400);
    EXPECT_EQ(win->MediaList()->geometry().bottom() + 1, 390);
    win->resize(800, 700);
    EXPECT_EQ(win->MediaList()->geometry().height(), list.height()) << "its height comes back";
}

// The frame creates the window hidden and may show it only with its first item.
TEST_F(MediaWin, TheFirstItemOfAHiddenWindowKeepsItsCaptionButton)
{
    make(1, QSize(836, 366), false);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(enabled(B::Caption));
    EXPECT_TRUE(win->ButtonAt(B::Caption)->GetCheckState());
    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(win->CaptionTab()->isVisibleTo(win.get()));
    win->ButtonAt(B::Caption)->click();
    EXPECT_TRUE(win->CaptionTab()->isVisibleTo(win.get())) << "the closed caption comes back";
}

// A window as short as the smallest frame's, on a screen wide enough for class 1.
TEST_F(MediaWin, SidePanesUseTheRoomOfAShortWindowAndTakeTheCaptionsWhenItCloses)
{
    make(1, QSize(836, 366));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->OnCommand(B::ID_INSTRUCTIONS);
    const QRect caption = win->CaptionTab()->geometry();
    const QRect fitted = win->InstructionWin()->geometry();
    EXPECT_EQ(caption.bottom() + 1, 356);
    EXPECT_EQ(fitted.bottom() + 1, caption.top() - 10);
    EXPECT_GT(fitted.height(), caption.height()) << "the panes keep the larger share";

    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->InstructionWin()->geometry(),
              fitted.adjusted(0, 0, 0, 356 - fitted.bottom() - 1));
    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->InstructionWin()->geometry(), fitted) << "above the caption again";
}

namespace {

// The rows of the media list's CURRENT list.
QStringList currentRows(const CMediaListTab& tab)
{
    QStringList rows;
    const CReferenceList& listed = tab.listedReferences();
    for (int i = 0; i < listed.GetCount(); ++i)
        rows << QString::fromLatin1(listed.GetAt(i)->GetTitle().c_str());
    return rows;
}

} // namespace

TEST_F(MediaWin, TheListKeepsItsPlaceThroughInstructionsItemsAndBack)
{
    make(0);
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0); // welcome: ALL DISC 1
    CMediaListTab& tab = *win->MediaList();
    ASSERT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);
    QCoreApplication::sendPostedEvents();
    frame.pushed.clear();

    // Opened from the list tab, which shows its list already.
    CReferenceList tabList;
    tabList.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    tabList.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &tabList, 1), 1);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);

    // Instructions over the list: the list's button goes up, and one click brings it back.
    win->OnCommand(B::ID_INSTRUCTIONS);
    EXPECT_TRUE(win->ButtonAt(B::Instructions)->GetCheckState());
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    EXPECT_FALSE(win->IsPaneSeen(&tab));
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_TRUE(win->IsPaneSeen(&tab));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    EXPECT_FALSE(win->ButtonAt(B::Instructions)->GetCheckState());
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1) << "still on ALL DISC 1";
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_FALSE(tab.isVisibleTo(win.get()));
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);

    // An item from an article's media: CURRENT offers them.
    CReferenceList articleMedia;
    articleMedia.AddTail(std::make_unique<CReference>(kSecondPicture, "Moons"));
    articleMedia.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kSecondPicture, MEDIA_PICTURE, &articleMedia), 1);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kCurrent);
    EXPECT_EQ(currentRows(tab), QStringList{"Moons (1) "});

    // Back to the item opened from the tab: its list comes back with it.
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* first = dynamic_cast<CMediaDisplayRef*>(frame.pushed[0].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetMediaList(), nullptr);
    EXPECT_EQ(first->GetListShown(), 0);
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kPicture);
    EXPECT_EQ(currentRows(tab), QStringList{"Red planet (1) "});
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1) << "the list it was opened from";
    auto* restored = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetListSource(), CReferenceTab::kAllDisc1) << "and so again next time";
}

TEST_F(MediaWin, BackToAnOverlayBringsTheListShownBesideIt)
{
    make(0);
    CReferenceList articleMedia;
    articleMedia.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    articleMedia.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &articleMedia), 1);
    win->MediaList()->SelectSource(CReferenceTab::kAllDisc1); // the reader's choice
    // The overlays tab posts the overlay with its own list, which it shows.
    CReference overlay(kSecondPicture, "Moons");
    overlay.SetMediaType(MEDIA_PICTURE);
    CReferenceList overlays;
    overlays.AddTail(overlay.Clone());
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&overlay, &overlays, 1));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->CaptionTab()->CaptionString().rfind("Two small moons.", 0), 0u)
        << "the caption of the picture on display";
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* state = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetListShown(), 0);
    ASSERT_NE(state->GetMediaList(), nullptr);
    EXPECT_EQ(state->GetMediaList()->GetAt(0)->GetRin(), kPicture)
        << "the media list, not the overlays";

    // Another article's media, then Back to the overlay.
    CReferenceList other;
    other.AddTail(std::make_unique<CReference>(kVideo, "A video"));
    other.GetAt(0)->SetMediaType(MEDIA_VIDEO);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO, &other), 1);
    EXPECT_EQ(currentRows(*win->MediaList()), QStringList{"A video (1) "});
    EXPECT_EQ(win->MediaList()->GetSource(), CReferenceTab::kCurrent);
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kSecondPicture);
    EXPECT_EQ(currentRows(*win->MediaList()), QStringList{"Red planet (1) "});
    EXPECT_EQ(win->MediaList()->GetSource(), CReferenceTab::kAllDisc1);
}

TEST_F(MediaWin, ALinkFollowedFromAPictureLeavesItOnTheHistory)
{
    make(0);
    ASSERT_EQ(request(kGallery, MEDIA_PICTURE), 1);
    ASSERT_EQ(frame.pushed.size(), 1u) << "a request is pushed once";
    ASSERT_EQ(openDirect(kVideo, MEDIA_VIDEO), 1); // a hot spot's target, through the frame
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* link = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetCurrent()->GetRin(), kVideo);
    EXPECT_EQ(link->GetTitle(), QStringLiteral("A video"));
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kGallery) << "Back returns to the picture";

    // A member of the group is shown in place of the picture, with no entry of its own.
    const std::size_t entries = frame.pushed.size();
    win->SelectGroupItem(0);
    EXPECT_EQ(win->Document()->GetRin(), kGroupA);
    EXPECT_EQ(frame.pushed.size(), entries);
}
