#include "ShellFakes.h"
#include "ui/CRollOverButton.h"
#include "ui/CStatusWin.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

using namespace shelltest;
using namespace qm;

namespace {

class FrameTest : public FrameFixture {
protected:
    // The deletion counters are static and outlive a single test, so they go back to zero before
    // the frame is built. The disc lookups are cleared after the base set-up instead, which leaves
    // a test with just the lookups its own actions cause.
    void SetUp() override
    {
        FakeReference::deleted = 0;
        TestState::deleted = 0;
        FrameFixture::SetUp();
        app.lookups.clear();
    }

    CQMToolbar* toolbar() { return static_cast<CQMToolbar*>(frame->GetToolbar()); }
    bool pressed(int button) { return toolbar()->button(button)->GetCheckState(); }
    // Posts a state as a feature window would when the reader moves to a new view, then drains, so
    // the step is already in the back list when this returns. The disc defaults to 1, which is the
    // disc the refusal tests take away.
    void push(int id, const QString& title, int disc = 1, qintptr wParam = 0)
    {
        postState(frame.get(), QMM_PUSHSTATE, wParam, std::make_unique<TestState>(id, title, disc));
        drain();
    }
    // Lists the titles from index 0, the newest step, downwards. An entry may be null, because a
    // step can be pushed without a state; it shows as "-" so that its position stays visible in
    // comparisons.
    QStringList titles(CWaybackList& list)
    {
        QStringList out;
        for (int i = 0; i < list.GetCount(); ++i)
            out << (list.At(i) ? list.At(i)->GetTitle() : QStringLiteral("-"));
        return out;
    }
};

} // namespace

TEST_F(FrameTest, CreationBuildsTheStartViewArticleTableAndHiddenTabs)
{
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetClearWin());
    EXPECT_TRUE(frame->IsBackdropShown());
    ASSERT_NE(frame->GetArticleMainWin(), nullptr);
    ASSERT_NE(frame->GetTableWin(), nullptr);
    EXPECT_EQ(frame->GetAtlasWin(), nullptr);
    EXPECT_TRUE(frame->GetArticleMainWin()->isHidden());
    EXPECT_TRUE(frame->GetSearchTabWin()->isHidden());
    EXPECT_TRUE(frame->GetDictionaryTabWin()->isHidden());
    EXPECT_EQ(frame->GetToolbar()->height(), 58); // screen class 1

    // The three areas have to meet without gap or overlap: toolbar, main area, status bar, end of
    // the client area. QRect::bottom() is the last row inside the rectangle, hence the + 1 to get
    // the row where the next area starts.
    const QRect area = frame->GetMainAreaRect();
    EXPECT_EQ(area.top(), 58);
    EXPECT_EQ(area.bottom() + 1, frame->GetStatusWin()->y());
    EXPECT_EQ(frame->GetStatusWin()->geometry().bottom() + 1, frame->GetClientArea()->height());
}

// A resize has to reach the nested parts too: the current feature window fills the main area
// again, and the tab inside it follows with a margin of 10 above and below, which makes the 20
// taken off the height.
TEST_F(FrameTest, ResizingKeepsTheLayoutAndTheTabsInPlace)
{
    frame->ShowMainWin(8001);
    frame->ShowSearchTab();
    frame->resize(1000, 700);
    QWidget* client = frame->GetClientArea();
    const QRect area = frame->GetMainAreaRect();
    EXPECT_EQ(frame->GetCurrentMainWin()->geometry(), area);
    EXPECT_EQ(frame->GetToolbar()->width(), client->width());
    EXPECT_EQ(frame->GetStatusWin()->geometry(),
              QRect(0, client->height() - 16, client->width(), 16));
    EXPECT_EQ(frame->GetSearchTabWin()->height(), area.height() - 20);
}

TEST_F(FrameTest, SwitchingTellsTheWindowsInOrderAndUpdatesTheToolbar)
{
    // Leaving the backdrop does not deactivate the start view.
    EXPECT_TRUE(frame->ShowMainWin(8001));
    EXPECT_FALSE(frame->IsBackdropShown());
    // Switching needs two things: the id must differ from the current one, and the disc check must
    // pass. The return value reports whether a switch took place, so the repeated call gives false
    // and adds nothing to the journal compared below.
    EXPECT_TRUE(frame->ShowMainWin(8003));
    EXPECT_FALSE(frame->ShowMainWin(8003)); // already current: nothing
    drain();
    // The atlas is created (after the disc check) before the article is left.
    EXPECT_EQ(journal(),
              QStringList({"activate 8001 1", "locate 1 1", "activate 8001 0", "activate 8003 1"}));
    EXPECT_TRUE(frame->GetArticleMainWin()->isHidden());
    EXPECT_TRUE(frame->GetAtlasWin()->isVisible());
    EXPECT_EQ(frame->GetAtlasWin()->geometry(), frame->GetMainAreaRect());
    EXPECT_EQ(toolbar()->pressedFeatureButton(), CQMToolbar::Atlas);

    // Right after the start view was shown as backdrop, the current window switches anyway.
    frame->ShowClearWindow(CBaseWindow::kStartViewColour);
    journal().clear();
    // The first call counts as a switch although the start view is already showing as backdrop;
    // the second finds it current in the ordinary way and reports no change.
    EXPECT_TRUE(frame->ShowMainWin(8015));
    EXPECT_FALSE(frame->ShowMainWin(8015));
}

TEST_F(FrameTest, UnknownIdsAndARefusedDiscCreateNothing)
{
    EXPECT_FALSE(frame->ShowMainWin(8010));
    EXPECT_TRUE(journal().contains("Cannot Create Unknown Main Window ID"));
    // 8003 is a valid id for a main window but not for a tab. The two creation paths keep separate
    // sets of ids, and each reports an unknown one in its own words.
    EXPECT_EQ(frame->CreateTabWindow(8003), nullptr);
    EXPECT_TRUE(journal().contains("Cannot Create Unknown Tab Window ID"));

    app.refusedDiscs = {1};
    // The atlas pointer staying null shows that the disc is checked before the window is created,
    // so a refusal leaves no half-opened feature behind.
    EXPECT_FALSE(frame->ShowMainWin(8003));
    EXPECT_EQ(frame->GetAtlasWin(), nullptr);
    // The media window needs no disc.
    EXPECT_TRUE(frame->ShowMainWin(8005));

    // A tab cannot open without disc 1: its toolbar button comes up again.
    sendMessage(toolbar(), QMM_TOOLBARPRESS, 0, 1);
    frame->ShowSearchTab();
    drain();
    EXPECT_TRUE(frame->GetSearchTabWin()->isHidden());
    EXPECT_FALSE(pressed(CQMToolbar::Search));
}

// There is one search tab and one dictionary tab for the whole frame, and they are reparented into
// whichever feature window opens them. This follows both tabs through several switches; the parent
// checks matter as much as the visibility checks, since a tab left in a hidden window could not be
// seen.
TEST_F(FrameTest, TabsMoveIntoTheCurrentWindowAndComeBackWithTheArticle)
{
    frame->ShowMainWin(8001);
    frame->ShowSearchTab();
    QWidget* search = frame->GetSearchTabWin();
    QWidget* dictionary = frame->GetDictionaryTabWin();
    EXPECT_EQ(search->parentWidget(), frame->GetArticleMainWin());
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->geometry(), QRect(10, 10, 235, frame->GetArticleMainWin()->height() - 20));
    EXPECT_EQ(win(8001)->messages.back(), std::make_pair(int(QMM_TABSHOWN), qintptr(1)));

    // Another feature: the article keeps its tab; the dictionary moves into the atlas.
    frame->ShowMainWin(8003);
    frame->ShowDictionaryTab();
    EXPECT_EQ(search->parentWidget(), frame->GetArticleMainWin());
    EXPECT_EQ(dictionary->parentWidget(), frame->GetAtlasWin());
    EXPECT_TRUE(dictionary->isVisible());
    // isHidden() is about the widget's own hidden flag, not that of its parent. The search tab was
    // therefore hidden itself and is not just invisible because the article window is.
    EXPECT_TRUE(search->isHidden());

    // Back to the article: its search tab was open when it was left, so it reopens.
    frame->ShowMainWin(8001);
    // The buttons are brought into line by posted messages, so their state is read after the queue
    // is empty. Search is down again and Dictionary, last used in the atlas, is up.
    drain();
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->parentWidget(), frame->GetArticleMainWin());
    EXPECT_TRUE(pressed(CQMToolbar::Search));
    EXPECT_FALSE(pressed(CQMToolbar::Dictionary));

    // Leaving a feature that holds a tab hides that tab.
    frame->ShowMainWin(8003);
    frame->ShowDictionaryTab();
    frame->ShowMainWin(8004);
    EXPECT_TRUE(dictionary->isHidden());
}

TEST_F(FrameTest, OpenedReferencesTakeTheDiscCheckFirst)
{
    // The atlas does not exist yet: it is created hidden, asked for its disc, then handed the
    // reference.
    postMessage(frame.get(), QMM_OPENREFERENCE, 8003, makeReference(2, 11));
    drain();
    ASSERT_NE(win(8003), nullptr);
    EXPECT_TRUE(win(8003)->isHidden());
    ASSERT_TRUE(win(8003)->opened);
    EXPECT_EQ(win(8003)->opened->disc, 2);
    // The size is asserted before indexing. The order of the two messages is the point: the window
    // says which disc the reference needs before it is given the reference.
    ASSERT_GE(win(8003)->messages.size(), 2u);
    EXPECT_EQ(win(8003)->messages[0].first, QMM_QUERYDISC);
    EXPECT_EQ(win(8003)->messages[1].first, QMM_OPENREFERENCE);
    ASSERT_FALSE(app.lookups.empty());
    EXPECT_EQ(app.lookups.back().type, 11);
    EXPECT_EQ(app.lookups.back().disc, 2);
    EXPECT_TRUE(app.lookups.back().prompt);

    // The reader cancels the prompt for disc 2: the reference is freed, nothing else changes.
    frame->ShowMainWin(8001);
    // The window still holds the reference from the first part. It is let go before the counter is
    // zeroed, so the count of 1 below can come from the refused reference alone.
    win(8003)->opened.reset();
    FakeReference::deleted = 0;
    app.refusedDiscs = {2};
    postMessage(frame.get(), QMM_OPENWITHHITS, 8003, makeReference(2, 11));
    drain();
    EXPECT_FALSE(win(8003)->opened);
    EXPECT_EQ(FakeReference::deleted, 1);
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetArticleMainWin());

    // No window can be made for the target: the reference is freed too.
    FakeReference::deleted = 0;
    // A posted payload belongs to the message until a window takes it. With no window for 8012
    // there is no taker, and the frame has to free it or it would leak.
    postMessage(frame.get(), QMM_OPENREFERENCE, 8012, std::make_unique<FakeReference>());
    drain();
    EXPECT_EQ(FakeReference::deleted, 1);
}

TEST_F(FrameTest, ForwardedMessagesReachTheirTargets)
{
    // The media list goes without a disc check, even with disc 1 out.
    app.refusedDiscs = {1};
    postMessage(frame.get(), QMM_SHOWMEDIALIST, 8005, std::make_unique<FakeReference>());
    drain();
    ASSERT_NE(win(8005), nullptr);
    ASSERT_FALSE(win(8005)->messages.empty());
    EXPECT_EQ(win(8005)->messages.back().first, QMM_SHOWMEDIALIST);
    EXPECT_EQ(FakeReference::deleted, 1); // the stand-in window does not keep it

    postMessage(frame.get(), QMM_SETSTATUSTEXT, 0, std::make_unique<QString>("Loading"));
    drain();
    EXPECT_EQ(frame->GetStatusWin()->GetText(), "Loading");
    // A null payload is valid for the status text and clears it; the frame must not dereference
    // it.
    postMessage(frame.get(), QMM_SETSTATUSTEXT, 0, 0);
    drain();
    EXPECT_EQ(frame->GetStatusWin()->GetText(), "");

    postMessage(frame.get(), QMM_ENABLESTOP, 0, 1);
    drain();
    EXPECT_TRUE(toolbar()->GetStopButton()->isEnabled());
}

TEST_F(FrameTest, StartMenuChoices)
{
    sendMessage(frame.get(), QMM_OPENFEATURE, kFeatureArticle, 0);
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetClearWin()); // 8001 does nothing

    // The Monthly choice is not a window id. It leads to the article window with the search tab
    // open, and returns 1 to say that the choice was handled.
    EXPECT_EQ(sendMessage(frame.get(), QMM_OPENFEATURE, kChoiceMonthly, 0), 1);
    drain();
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetArticleMainWin());
    EXPECT_TRUE(frame->GetSearchTabWin()->isVisible());
    EXPECT_TRUE(pressed(CQMToolbar::Search));
    EXPECT_FALSE(pressed(CQMToolbar::Dictionary));

    sendMessage(frame.get(), QMM_OPENFEATURE, kFeatureAtlas, 0);
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetAtlasWin());
    EXPECT_EQ(win(8003)->messages.back(), std::make_pair(int(QMM_ACTIVATE), qintptr(1)));

    sendMessage(frame.get(), QMM_OPENFEATURE, kFeatureStartView, 0);
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetClearWin());
    EXPECT_TRUE(frame->IsBackdropShown());
    EXPECT_EQ(frame->GetClearWin()->palette().color(QPalette::Window), QColor(255, 255, 231));

    // Exit works in two stages. The frame is hidden and disabled at once, while the windows are
    // destroyed when the delayed timer fires; the test calls the timer handler directly instead of
    // waiting for it.
    sendMessage(frame.get(), QMM_OPENFEATURE, kChoiceExit, 0);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_TRUE(frame->IsDelayedExitPending());
    int closed = 0;
    QObject::connect(frame.get(), &CBaseWindow::frameClosed, [&closed] { ++closed; });
    frame->OnDelayedExitTimer();
    EXPECT_FALSE(frame->IsDelayedExitPending());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(frame->GetArticleMainWin(), nullptr); // destroyed

    // A reference that arrives after the end is freed and makes no window.
    postMessage(frame.get(), QMM_OPENREFERENCE, 8003, makeReference(1, 11));
    drain();
    EXPECT_EQ(frame->GetAtlasWin(), nullptr);
    EXPECT_EQ(FakeReference::deleted, 1);
}

TEST_F(FrameTest, AMissingMonthlyFeatureIsReportedAndOpensNoSearchTab)
{
    ASSERT_NE(frame->FindOrCreate(kFeatureArticle), nullptr);
    win(kFeatureArticle)->monthlyMissing = true;
    // The result is still 1: the choice was handled, although all it led to is a message to the
    // reader. The current window, the search tab and its button have to stay as they were.
    EXPECT_EQ(sendMessage(frame.get(), QMM_OPENFEATURE, kChoiceMonthly, 0), 1);
    drain();
    EXPECT_EQ(parts->messages.filter("Monthly"),
              QStringList{"The Monthly Spotlight article is not available."});
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetClearWin());
    EXPECT_FALSE(frame->GetSearchTabWin()->isVisible());
    EXPECT_FALSE(pressed(CQMToolbar::Search));
}

TEST_F(FrameTest, ExitAndClosingTheFrameEndTheProgramOnce)
{
    int closed = 0;
    QObject::connect(frame.get(), &CBaseWindow::frameClosed, [&closed] { ++closed; });
    // Unlike the start menu's Exit, this command ends the program within the call: the windows are
    // gone and frameClosed has been emitted by the time it returns, with no timer in between.
    frame->RunCommand(CBaseWindow::kCmdExit);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(frame->GetArticleMainWin(), nullptr); // destroyed
    EXPECT_EQ(closed, 1);
    frame->close(); // a second close ends nothing more
    EXPECT_EQ(closed, 1);
    // Both reads default to -1, so if nothing had been saved the difference would be 0 and could
    // not match the frame's width.
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"right", -1) -
                  app.GetProfileInt(u"Screen", u"left", -1),
              frame->width());
}

TEST_F(FrameTest, RecentListRebuildsTheEndOfTheFileMenu)
{
    QMenu file;
    // The menu starts with six fixed entries, which must survive, and one stale entry in the
    // seventh place, which must go. The frame rebuilds everything from index 6 on.
    for (int i = 0; i < 6; ++i)
        file.addAction(QStringLiteral("fixed %1").arg(i));
    file.addAction("old recent");
    frame->SetFileMenu(&file);

    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << QStringLiteral("Title %1").arg(i);
    postMessage(frame.get(), QMM_RECENTLIST, 7, std::make_unique<QStringList>(titles));
    drain();
    auto actions = file.actions();
    // Seven titles are offered and five are taken: 6 fixed + 1 separator + 5 titles = 12. Titles 6
    // and 7 are dropped, and the fifth entry carries command id 9045.
    ASSERT_EQ(actions.size(), 12);
    EXPECT_TRUE(actions[6]->isSeparator());
    EXPECT_EQ(actions[7]->text(), "&1 Title 1");
    EXPECT_EQ(actions[11]->text(), "&5 Title 5");
    EXPECT_EQ(actions[11]->data().toInt(), 9045);

    postMessage(frame.get(), QMM_RECENTLIST, 0, std::make_unique<QStringList>());
    drain();
    actions = file.actions();
    // With no titles the separator stays, so 6 + 1 = 7.
    ASSERT_EQ(actions.size(), 7);
    EXPECT_TRUE(actions[6]->isSeparator());

    // More titles announced than given: only those given are listed.
    postMessage(frame.get(), QMM_RECENTLIST, 5, std::make_unique<QStringList>(QStringList{"A"}));
    drain();
    EXPECT_EQ(file.actions().size(), 8);
}

TEST_F(FrameTest, BackListKeepsTheNewestThirty)
{
    // The 31st push exceeds the limit of 30, so the oldest state, "1", is dropped and deleted.
    // What is left runs from "31" at index 0 to "2" at index 29.
    for (int i = 1; i <= 31; ++i)
        push(8001, QString::number(i));
    EXPECT_EQ(frame->GetBackList().GetCount(), 30);
    EXPECT_EQ(frame->GetBackList().At(0)->GetTitle(), "31");
    EXPECT_EQ(frame->GetBackList().At(29)->GetTitle(), "2");
    EXPECT_EQ(TestState::deleted, 1);
}

TEST_F(FrameTest, BackAndForwardBetweenFeatures)
{
    // One step only: Go Back does nothing.
    push(8001, "article");
    frame->OnBack();
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"article"}));

    push(8003, "map");
    // Going back moves the top entry, "map", to the forward list and restores the one below.
    // "article" stays in the back list as the view now on screen, and the restore itself adds no
    // step.
    frame->OnBack();
    drain();
    EXPECT_EQ(win(8001)->restored, std::vector<QString>{"article"});
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetArticleMainWin());
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"article"}));
    EXPECT_EQ(titles(frame->GetForwardList()), QStringList({"map"}));

    frame->OnForward();
    drain();
    EXPECT_EQ(win(8003)->restored, std::vector<QString>{"map"});
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetAtlasWin());
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"map", "article"}));
    EXPECT_TRUE(frame->GetForwardList().IsEmpty());

    // Back, then a new step: the forward list empties and Go Forward does nothing.
    frame->OnBack();
    drain();
    // A new step after going back starts another branch, so "map" in the forward list no longer
    // follows from the current view and is discarded. The back list becomes "another article" over
    // "article".
    push(8001, "another article");
    EXPECT_TRUE(frame->GetForwardList().IsEmpty());
    frame->OnForward();
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"another article", "article"}));
}

// The disc has to be checked before an entry is moved. If the lists changed first, a cancelled
// prompt would leave them out of step with the view on screen.
TEST_F(FrameTest, RefusedDiscLeavesBothListsAsTheyWere)
{
    push(8005, "clip on disc 2", 2);
    push(8001, "article");
    push(8003, "map");
    frame->OnBack();
    drain();
    app.refusedDiscs = {2};
    // Cleared after the first Go Back, so the last lookup must come from the refused one. That
    // step needs disc 2, because "clip on disc 2" is next below "article".
    app.lookups.clear();
    frame->OnBack();
    drain();
    ASSERT_FALSE(app.lookups.empty());
    EXPECT_EQ(app.lookups.back().disc, 2);
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"article", "clip on disc 2"}));
    EXPECT_EQ(titles(frame->GetForwardList()), QStringList({"map"}));

    // "map" was pushed with the default disc 1, so refusing that disc blocks the way forward in
    // the same manner.
    app.refusedDiscs = {1};
    frame->OnForward();
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"article", "clip on disc 2"}));
    EXPECT_EQ(titles(frame->GetForwardList()), QStringList({"map"}));

    // A history choice whose disc is refused is freed and changes nothing.
    const int before = TestState::deleted;
    postState(frame.get(), QMM_HISTORYGOTO, 8001, std::make_unique<TestState>(8001, "x"));
    drain();
    EXPECT_EQ(TestState::deleted, before + 1);
    EXPECT_EQ(frame->GetBackList().GetCount(), 2);
}

TEST_F(FrameTest, NullMarkerIsDroppedByTheNextBack)
{
    push(8001, "article");
    // A push with no payload puts a null entry on top, a step that has no state to restore.
    postMessage(frame.get(), QMM_PUSHSTATE, 0, 0);
    drain();
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"-", "article"}));
    // Go Back removes the null entry and stops there. "article" becomes the top entry again but is
    // not restored, as the window's empty list of restored states shows.
    frame->OnBack();
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"article"}));
    EXPECT_TRUE(win(8001)->restored.empty());
}

TEST_F(FrameTest, HistoryGotoRestoresAndKeepsTheForwardList)
{
    push(8001, "a");
    push(8003, "b");
    frame->OnBack();
    drain();
    // A history choice brings its own state object, which goes on top of the back list once its
    // disc is accepted. In contrast to an ordinary push, it leaves "b" in the forward list.
    postState(frame.get(), QMM_HISTORYGOTO, 8003, std::make_unique<TestState>(8003, "b copy"));
    drain();
    EXPECT_EQ(win(8003)->restored.back(), "b copy");
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"b copy", "a"}));
    EXPECT_EQ(titles(frame->GetForwardList()), QStringList({"b"}));
}

TEST_F(FrameTest, OptionsChangeRebuildsTheMediaView)
{
    frame->ShowMainWin(8005);
    push(8005, "media");
    postMessage(frame.get(), QMM_OPTIONSCHANGED, 1, 0);
    drain();
    // The newest step serves as the source for rebuilding the view, which is why one is pushed
    // beforehand. The window is also told of the change itself.
    EXPECT_EQ(win(8005)->restored, std::vector<QString>{"media"});
    EXPECT_EQ(win(8005)->messages.back().first, QMM_OPTIONSCHANGED);
}

TEST_F(FrameTest, DestructionSavesPlacementAndDeletesInOrder)
{
    frame->ShowMainWin(8003);
    frame->ShowMainWin(8006);
    frame->ShowMainWin(8005);
    // The frame is never narrower than its toolbar needs.
    EXPECT_EQ(frame->minimumWidth(), frame->GetToolbar()->minimumSizeHint().width());
    settle(*frame);
    // The width stays 20 above the minimum so that the request is not clamped and the saved
    // numbers can be compared directly.
    frame->setGeometry(30, 40, frame->minimumWidth() + 20, 400);
    // The saved rectangle is the outer one, with the frame around the client area.
    const QRect outer = frame->frameGeometry();
    journal().clear();
    frame.reset();
    // 8001, 8015 and 8004 are deleted although this test never shows them, since they exist from
    // the frame's creation. 8004 comes last.
    EXPECT_EQ(journal(), QStringList({"delete 8001", "delete 8015", "delete 8003", "delete 8006",
                                      "delete 8005", "delete 8004"}));
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"left", -1), outer.left());
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"top", -1), outer.top());
    // The saved right and bottom are left + width and top + height, one past the last pixel that
    // QRect::right() and bottom() would give.
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"right", -1), outer.left() + outer.width());
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"bottom", -1), outer.top() + outer.height());
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"max", -1), 0);
}

TEST_F(FrameTest, SavedFontSizeGoesToTheArticleWindowOnce)
{
    app.WriteProfileInt(u"Screen", u"Font Size", 2);
    QAction large;
    // The action is registered before the first switch to the article, as its check mark is set
    // when the saved size is applied.
    frame->RegisterCommandAction(9038, &large);
    frame->ShowMainWin(8001);
    frame->ShowMainWin(8003);
    frame->ShowMainWin(8001);
    int sizes = 0;
    // The article window is shown twice, but the size may arrive once: sending it again on a later
    // visit would undo a size the reader has chosen since.
    for (const auto& [id, l] : win(8001)->messages) {
        if (id == QMM_SETFONTSIZE) {
            ++sizes;
            EXPECT_EQ(l, 2);
        }
    }
    EXPECT_EQ(sizes, 1);
    EXPECT_TRUE(large.isChecked());
}

TEST_F(FrameTest, ToolbarButtonsReachTheFrame)
{
    // Clicks the real button, so the path from the toolbar to the frame is tested along with the
    // frame's reaction.
    const auto click = [&](int button) { toolbar()->button(button)->click(); };
    click(CQMToolbar::Atlas);
    EXPECT_EQ(frame->GetCurrentMainWin(), frame->GetAtlasWin());
    drain();
    EXPECT_EQ(toolbar()->pressedFeatureButton(), CQMToolbar::Atlas);

    click(CQMToolbar::Search);
    EXPECT_TRUE(frame->GetSearchTabWin()->isVisible());
    EXPECT_EQ(frame->GetSearchTabWin()->parentWidget(), frame->GetAtlasWin());

    postMessage(frame.get(), QMM_ENABLESTOP, 0, 1);
    drain();
    // Old messages are removed so that the one found below must come from the click on Stop. The
    // frame passes it to the current window, here the atlas.
    win(8003)->messages.clear();
    click(CQMToolbar::Stop);
    drain();
    ASSERT_FALSE(win(8003)->messages.empty());
    EXPECT_EQ(win(8003)->messages.back().first, QMM_STOP);

    // Home stops what plays in the article and media windows that exist, then asks for the
    // start menu.
    frame->ShowMainWin(8005);
    int home = 0;
    QObject::connect(frame.get(), &CBaseWindow::homeRequested, [&] {
        // Checked inside the handler because the order matters: playback must already have been
        // stopped when the start menu is asked for.
        EXPECT_EQ(parts->homeStops.size(), 1u) << "stopped first";
        ++home;
    });
    click(CQMToolbar::Home);
    EXPECT_EQ(home, 1);
    ASSERT_EQ(parts->homeStops.size(), 1u);
    EXPECT_EQ(parts->homeStops[0].first, frame->GetArticleMainWin());
    EXPECT_EQ(parts->homeStops[0].second, win(8005));
}
