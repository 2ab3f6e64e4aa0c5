/*
 * Drives a complete Time Frame window and checks its panel, grid and strip together with the
 * messages it sends to the frame. The usual path starts with a year in the panel's field and the
 * kGo command: the year and span become a search term, the hits fill the grid, the strip labels
 * describe the query, and a state is posted to the frame for the back list. The terms and the grid
 * can be read straight after the command, while posted messages need Deliver first. Tests tell a
 * query from a mere change of view by whether the fixture's terms grew.
 */
#include "TimeFrameFixture.h"
#include "browse/timeframe/ui/CThumbView.h"
#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"
#include "browse/timeframe/ui/CTimeMachineWnd.h"
#include "browse/timeframe/ui/CTimeStatWnd.h"
#include "media/ui/CThumbnail.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/FilterEdits.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace qm;
using namespace tftest;

namespace {

// Writes a picture when QM_SCREENSHOT_DIR names a folder and otherwise does nothing, so an
// ordinary run leaves no files. The result of the save is not checked.
void shoot(QWidget& w, const char* name)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w.grab().save(folder + u'/' + QLatin1String(name));
}

// The cast is unchecked and the pointer is dereferenced, so the message must carry a state and
// that state must be a CTFStateObj.
const CTFSelection& selectionOf(const Posted& p)
{
    return static_cast<const CTFStateObj&>(*p.state).GetSelection();
}

} // namespace

TEST_F(TimeFrameTest, OpensOnTheWelcomeViewWithTheDecadeSpan)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    EXPECT_EQ(win->objectName(), "Main Time Frame Window");
    EXPECT_EQ(panel->geometry(), QRect(10, 10, 152, 200));
    // The strip's band is 40 high, which leaves 520 - 40 = 480 for the grid.
    EXPECT_EQ(win->GetGrid()->geometry(), QRect(0, 40, 760, 480));
    // Decade and AD are the opening choices; later tests type a year and press Go relying on them.
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kDecade)->GetCheckState());
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kAD)->GetCheckState());
    EXPECT_TRUE(win->GetGrid()->IsIntro());
    // In Qt a widget counts as visible only when its ancestors are shown too, which is why Build
    // shows both the window and its frame.
    EXPECT_FALSE(win->GetStrip()->GetLabel(1)->isVisible());
    EXPECT_FALSE(win->GetStrip()->GetPanelButton()->isVisible());
    EXPECT_EQ(panel->GetEraTable().GetSectionCount(), 2);
    shoot(*win, "timeframe-welcome.png");
}

TEST_F(TimeFrameTest, AnEraFileThatBreaksTheFormatSaysWhyAndLeavesTheDatesWorking)
{
    // The entry before the first header makes the parser refuse the file, yet the window is still
    // created.
    ASSERT_TRUE(Build({760, 520}, "1|Before\r\n[A]\r\n"));
    ASSERT_EQ(kit.shownMessages.size(), 1);
    EXPECT_TRUE(
        kit.shownMessages[0].startsWith("Time Frame opens without its eras: ERASORT.dat, line 1"))
        << kit.shownMessages[0].toStdString();
    CTimeMachineWnd* panel = win->GetPanel();
    // A refused file leaves no eras at all, not the part that could be read.
    EXPECT_EQ(panel->GetEraTable().GetSectionCount(), 0);
    EXPECT_EQ(panel->EraList()->GetCount(), 1); // "None Selected" alone

    Fill(1, 1);
    // The span comes first because the Year button fills an empty field with "0000"; the year set
    // afterwards replaces it.
    panel->OnCommand(CTimeMachineWnd::kYear);
    panel->YearField()->setText("1969");
    panel->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_EQ(terms, QStringList{"A1969D"});
    EXPECT_EQ(win->GetGrid()->ArticleSlots().size(), 1u);
}

TEST_F(TimeFrameTest, GoFindsTheDecadeAndFillsTheStripAndTheBackList)
{
    ASSERT_TRUE(Build());
    Fill(3, 2);
    CTimeMachineWnd* panel = win->GetPanel();
    panel->YearField()->setText("1994");
    panel->OnCommand(CTimeMachineWnd::kGo);
    Deliver();
    // A term holds the year between A and D, with # for the digit the span leaves open. A decade
    // leaves the last digit open, so 1994 is searched as 199# and the field is set back to 1990.
    EXPECT_EQ(terms, QStringList{"A199#D"});
    EXPECT_EQ(panel->YearField()->text(), "1990");
    // After a query the panel makes way for the results and the strip shows its panel button.
    EXPECT_FALSE(panel->isVisible());
    CTimeStatWnd* strip = win->GetStrip();
    EXPECT_EQ(strip->GetLabel(0)->GetText(), "Decade");
    EXPECT_EQ(strip->GetLabel(1)->GetText(), "1990's");
    EXPECT_EQ(strip->GetLabel(2)->GetText(), "All categories");
    EXPECT_TRUE(strip->GetPanelButton()->isVisible());
    // The pointer is null when no such message arrived, so it is checked before use.
    const Posted* pushed = frame.last(QMM_PUSHSTATE);
    ASSERT_TRUE(pushed && pushed->state);
    // 0 marks a newly opened view; a restored one carries QMM_RESTORESTATE here instead.
    EXPECT_EQ(pushed->wParam, 0);
    EXPECT_EQ(pushed->state->GetTitle(), "1990's");
    EXPECT_EQ(pushed->state->GetId(), 8006);
    EXPECT_EQ(selectionOf(*pushed).m_strTerm, "A199#D");
    EXPECT_EQ(win->GetGrid()->MediaSlots().size(), 3u);
    EXPECT_EQ(win->GetGrid()->ArticleSlots().size(), 2u);
    EXPECT_FALSE(win->GetGrid()->IsIntro());
    shoot(*win, "timeframe-decade.png");
}

TEST_F(TimeFrameTest, AnotherCategoryAloneFiltersTheKeptHits)
{
    ASSERT_TRUE(Build());
    // The third argument is a set of category bits: 34 is 32 + 2, so "Both" belongs to two
    // categories.
    results.AddTail(item(1001, 0x100, 2, "History"));
    results.AddTail(item(1002, 0x100, 32, "Physics"));
    results.AddTail(item(1003, 0x100, 34, "Both"));
    CTimeMachineWnd* panel = win->GetPanel();
    panel->YearField()->setText("1990");
    panel->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_EQ(win->GetGrid()->ArticleSlots().size(), 3u);
    // Copying the panel's selection and changing one field keeps the period the same, which is
    // what lets the kept hits serve again.
    CTFSelection selection = panel->GetSelection();
    selection.m_nCategory = 6; // Physical Science / Math
    panel->SetSelection(selection);
    panel->OnCommand(CTimeMachineWnd::kGo);
    // Still one term: the three hits of the first Go are filtered, not searched again. Category 6
    // matches bit 32, so "Physics" and "Both" stay and "History" drops out.
    EXPECT_EQ(terms.size(), 1);
    ASSERT_EQ(win->GetGrid()->ArticleSlots().size(), 2u);
    EXPECT_EQ(win->GetGrid()->ArticleSlots()[0].reference->GetTitle(), "Physics");
    EXPECT_EQ(win->GetStrip()->GetLabel(2)->GetText(), "Phys. Sci/Math");
    // A new period searches again.
    panel->YearField()->setText("1980");
    panel->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_EQ(terms, (QStringList{"A199#D", "A198#D"}));
}

TEST_F(TimeFrameTest, GoingToATermSetsThePanelUp)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    // spanButton runs from 0 for a year through decade, century and millennium to 3; 4 is the era
    // span.
    struct Case {
        const char* term;
        int spanButton;
        const char* field;
        bool ad;
    };
    // The place of the # decides the span, and a term without one is a single year. The field
    // shows the open digit as 0 and pads to four digits: "5#0" becomes 0500 and "44" becomes 0044.
    // B and C around the year mean BC.
    for (const Case& c : {Case{"A1994D", 0, "1994", true}, Case{"A199#D", 1, "1990", true},
                          Case{"B44C", 0, "0044", false}, Case{"A5#0D", 2, "0500", true},
                          Case{"A#00D", 3, "0000", true}}) {
        ASSERT_TRUE(panel->GoToTerm(c.term, 0)) << c.term;
        EXPECT_EQ(panel->GetSelection().m_nSpanButton, c.spanButton) << c.term;
        EXPECT_EQ(panel->YearField()->text(), c.field) << c.term;
        EXPECT_EQ(panel->GetSelection().m_bAD != 0, c.ad) << c.term;
        EXPECT_EQ(panel->GetSelection().m_strTerm, c.term) << c.term;
    }
    const qsizetype before = terms.size();
    // A bare year without its letters is no term, so the call returns false and starts no search.
    EXPECT_FALSE(panel->GoToTerm("1905", 0));
    EXPECT_EQ(terms.size(), before);
    // An empty term lists the era the selection holds.
    CTFSelection selection = panel->GetSelection();
    // Eras are numbered from 1 as in the era table, so 2 is the second section; 0 means none.
    selection.m_nEra = 2;
    panel->SetSelection(selection);
    ASSERT_TRUE(panel->GoToTerm("", CTimeMachineWnd::kRestoreOrigin));
    EXPECT_EQ(panel->GetSelection().m_nSpanButton, 4);
    ASSERT_EQ(win->GetGrid()->ArticleSlots().size() + win->GetGrid()->MediaSlots().size(), 0u)
        << "no RIN link table: the era's items have no kind";
    Deliver();
    const Posted* pushed = frame.last(QMM_PUSHSTATE);
    ASSERT_TRUE(pushed);
    // kRestoreOrigin makes the pushed state count as a restored view.
    EXPECT_EQ(pushed->wParam, QMM_RESTORESTATE);
    // The state keeps the era's title on one line, while the strip label breaks it after the
    // colon.
    EXPECT_EQ(pushed->state->GetTitle(), "Space Age: The Moon");
    EXPECT_EQ(win->GetStrip()->GetLabel(1)->GetText(), "Space Age:\n The Moon");
    EXPECT_EQ(win->GetStrip()->GetLabel(2)->GetText(), "All categories");
    EXPECT_EQ(win->GetStrip()->GetLabel(0)->GetText(), "Era");
}

TEST_F(TimeFrameTest, LinksRunTheirTermAndBadLinksRunNothing)
{
    ASSERT_TRUE(Build());
    sendMessage<QString>(win.get(), QMM_TIMEFRAMEGOTO, 8006, std::make_unique<QString>("tf://"));
    sendMessage<QString>(win.get(), QMM_TIMEFRAMEGOTO, 8006,
                         std::make_unique<QString>("tf://1905"));
    EXPECT_TRUE(terms.isEmpty());
    // A bad link does not bring the window up either; the show request comes with a term that
    // runs.
    EXPECT_EQ(services.shown, 0);
    sendMessage<QString>(win.get(), QMM_TIMEFRAMEGOTO, 8006,
                         std::make_unique<QString>("tf://A1905D"));
    EXPECT_EQ(terms, QStringList{"A1905D"});
    EXPECT_EQ(services.shown, 1);
    EXPECT_EQ(win->GetStrip()->GetLabel(0)->GetText(), "Year");
}

TEST_F(TimeFrameTest, RestoringTheViewOnShowRunsNoQuery)
{
    ASSERT_TRUE(Build());
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    Deliver();
    auto same = std::make_unique<CTFStateObj>(win->GetPanel()->GetSelection());
    // Ownership passes on with the message, so this pointer serves to recognise the object when it
    // comes back.
    CTFStateObj* sent = same.get();
    // Clears the state pushed by Go, so that the one found below must come from the restore.
    frame.messages.clear();
    sendState(win.get(), QMM_RESTORESTATE, 0, std::move(same));
    Deliver();
    // The state matches the view on screen, so the results stay and no second search runs.
    EXPECT_EQ(terms.size(), 1);
    const Posted* back = frame.last(QMM_PUSHSTATE);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->wParam, QMM_RESTORESTATE);
    // The very object that was sent is handed on to the frame, not a copy.
    EXPECT_EQ(back->state.get(), sent);
    EXPECT_EQ(services.shown, 1);

    // Another period runs its query again and is pushed as a restore.
    CTFSelection other = win->GetPanel()->GetSelection();
    // A different term no longer matches the view, which forces the search.
    other.m_strTerm = "A1994D";
    other.m_nEra = 0;
    sendState(win.get(), QMM_RESTORESTATE, 0, std::make_unique<CTFStateObj>(other));
    Deliver();
    EXPECT_EQ(terms.back(), "A1994D");
    EXPECT_EQ(frame.last(QMM_PUSHSTATE)->wParam, QMM_RESTORESTATE);
    EXPECT_EQ(win->GetPanel()->EraTile()->GetCaption(), "No ERAs");
}

TEST_F(TimeFrameTest, RestoringTheWelcomeStateBringsThePanelBack)
{
    ASSERT_TRUE(Build());
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    // A selection with m_bIntro set stands for the welcome view.
    CTFSelection welcome;
    welcome.m_bIntro = 1;
    sendState(win.get(), QMM_RESTORESTATE, 0, std::make_unique<CTFStateObj>(welcome));
    CTimeMachineWnd* panel = win->GetPanel();
    EXPECT_TRUE(win->GetGrid()->IsIntro());
    // The hits of the earlier query are gone from the grid, not just hidden behind the welcome.
    EXPECT_TRUE(win->GetGrid()->MediaSlots().empty() && win->GetGrid()->ArticleSlots().empty());
    EXPECT_TRUE(panel->isVisible());
    // The restored welcome view has the Year button checked and an empty field, unlike a freshly
    // opened window, which starts on Decade.
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kYear)->GetCheckState());
    EXPECT_TRUE(panel->YearField()->text().isEmpty());
    EXPECT_FALSE(win->GetStrip()->GetPanelButton()->isVisible());
    EXPECT_FALSE(win->GetStrip()->GetLabel(0)->isVisible());
}

TEST_F(TimeFrameTest, ActivationPushesTheViewAndShowsTheWindow)
{
    ASSERT_TRUE(Build());
    sendMessage(win.get(), QMM_ACTIVATE, 8006, 0);
    Deliver();
    const Posted* pushed = frame.last(QMM_PUSHSTATE);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->wParam, 0);
    // No query has run yet, so the state bears the window's initial title.
    EXPECT_EQ(pushed->state->GetTitle(), "Time Frame");
    EXPECT_EQ(services.shown, 1);
}

TEST_F(TimeFrameTest, ArrowsStepTheSignificantDigitWithCarry)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    // In the decade span a step is 10 years: 1990 + 10 carries into the hundreds and gives 2000,
    // and stepping back returns to 1990.
    panel->YearField()->setText("1990");
    panel->StepYear(true);
    EXPECT_EQ(panel->YearField()->text(), "2000");
    panel->StepYear(false);
    EXPECT_EQ(panel->YearField()->text(), "1990");
    // Here a step is 1000 years. 9000 + 1000 no longer fits four digits, so the field wraps round
    // to 0000.
    panel->OnCommand(CTimeMachineWnd::kMillennium);
    panel->YearField()->setText("9000");
    panel->StepYear(true);
    EXPECT_EQ(panel->YearField()->text(), "0000");
}

TEST_F(TimeFrameTest, TypingAYearAfterTheYearButtonRunsThatYear)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    panel->OnCommand(CTimeMachineWnd::kYear);
    CYearEdit* field = panel->YearField();
    // The empty field is filled and the fill is selected, so that the first key typed replaces it.
    EXPECT_EQ(field->text(), "0000");
    EXPECT_EQ(field->selectedText(), "0000");

    // The unedited "0000" runs no query: the field waits for the year.
    panel->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_TRUE(terms.isEmpty());
    // The panel stays open with the text still selected, ready for typing.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(field->selectedText(), "0000");

    // Typed keys replace the filled text; Enter runs that year.
    for (const char* key : {"1", "9", "6", "9"}) {
        // Qt's digit key codes are consecutive, so Key_0 plus the digit gives the key. The text
        // argument is what the field inserts: "1" replaces the selection and the other digits are
        // appended.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key[0] - '0'), Qt::NoModifier,
                        QString::fromLatin1(key));
        QCoreApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(field->text(), "1969");
    // Enter goes to the field itself; no kGo command is sent here.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field, &enter);
    EXPECT_EQ(terms, QStringList{"A1969D"});
    EXPECT_EQ(win->GetStrip()->GetLabel(1)->GetText(), "1969");

    // A year typed before the span button is kept, and selected for the next one typed.
    panel->show();
    // The change of span rounds 1969 down to 1960, the first year of its decade, and Go then
    // searches A196#D.
    panel->OnCommand(CTimeMachineWnd::kDecade);
    EXPECT_EQ(field->text(), "1960");
    EXPECT_EQ(field->selectedText(), "1960");
    panel->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_EQ(terms, (QStringList{"A1969D", "A196#D"}));
}

TEST_F(TimeFrameTest, SpansShowTheirControls)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    panel->YearField()->setText("1994");
    // A century keeps the first two digits, so 1994 becomes 1900.
    panel->OnCommand(CTimeMachineWnd::kCentury);
    EXPECT_EQ(panel->YearField()->text(), "1900");
    // The era span swaps the year field for the era tile, disables the AD button and shows the
    // grey category picture; going back to Year below must undo this.
    panel->OnCommand(CTimeMachineWnd::kEra);
    EXPECT_FALSE(panel->YearField()->isVisible());
    EXPECT_FALSE(panel->Button(CTimeMachineWnd::kAD)->isEnabled());
    EXPECT_TRUE(panel->EraTile()->isVisible());
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kGreyCategories)->isVisible());
    // The span buttons exclude one another, so checking Era has to clear Decade.
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kEra)->GetCheckState());
    EXPECT_FALSE(panel->Button(CTimeMachineWnd::kDecade)->GetCheckState());
    panel->OnCommand(CTimeMachineWnd::kYear);
    EXPECT_TRUE(panel->YearField()->isVisible());
    EXPECT_TRUE(panel->CategoryTile()->isVisible());
    EXPECT_TRUE(panel->Button(CTimeMachineWnd::kBC)->isEnabled());
    // Close with no query shows the strip with the initial title.
    panel->OnCommand(CTimeMachineWnd::kClose);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(win->GetStrip()->GetLabel(1)->GetText(), "Time Frame");
    EXPECT_EQ(win->GetStrip()->GetLabel(0)->GetText(), "Year");
    EXPECT_TRUE(terms.isEmpty());
}

TEST_F(TimeFrameTest, ThumbnailsAreMadeAsTheyComeIntoViewAndMovedByScrolling)
{
    ASSERT_TRUE(Build({640, 400}));
    Fill(80, 70);
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    CThumbView* grid = win->GetGrid();
    // 150 hits exceed the limit of 100 and are cut in proportion: 80 * 100 / 150 gives 53 and 70 *
    // 100 / 150 gives 46, both rounded down.
    EXPECT_EQ(grid->MediaSlots().size() + grid->ArticleSlots().size(), 99u); // 53 + 46
    // Thumbnails are made for cells near the view, so the first count stays below the number of
    // slots.
    const int first = grid->ThumbnailsMade();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
    // A slot's thumb is null until its cell has come near the view. The raw pointer is kept to
    // show that scrolling moves the same widget instead of making a new one.
    CThumbnail* top = grid->ArticleSlots()[0].thumb.get();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->pos(), QPoint(10, 10));
    grid->OnVScroll(timeframe::kLineDown);
    EXPECT_EQ(grid->ArticleSlots()[0].thumb.get(), top);
    // A line is 25 pixels: 10 - 25 = -15.
    EXPECT_EQ(top->pos(), QPoint(10, -15));
    // The jump brings rows near the view that had no thumbnails yet.
    grid->OnVScroll(timeframe::kThumbPosition, 900);
    EXPECT_GT(grid->ThumbnailsMade(), first);
    const int afterScroll = grid->ThumbnailsMade();
    grid->OnVScroll(timeframe::kThumbPosition, 0);
    // Scrolling back makes none, because those made earlier are kept, and the first one returns to
    // its old position.
    EXPECT_EQ(grid->ThumbnailsMade(), afterScroll);
    EXPECT_EQ(top->pos(), QPoint(10, 10));
}

TEST_F(TimeFrameTest, ClickingAThumbnailOpensItsItem)
{
    ASSERT_TRUE(Build());
    results.AddTail(item(3000001, 0x800, 2, "Cave painting"));
    // The empty title is deliberate: the media list must show "No Title" in its place.
    results.AddTail(item(3000002, 0x800, 2, ""));
    results.AddTail(item(1001, 0x100, 2, "Stone Age"));
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    CThumbView* grid = win->GetGrid();
    // The clicked items are new objects with the RINs of hits in the grid, and ownership goes with
    // the message.
    postMessage(grid, QMM_THUMBCLICKED, 0, item(3000001, 0x800, 2, "Cave painting"));
    postMessage(grid, QMM_THUMBCLICKED, 0, item(1001, 0x100, 2, "Stone Age"));
    // The first call brings the clicks to the grid; the second covers messages its handlers post
    // on to the frame.
    Deliver();
    Deliver();
    const Posted* media = frame.last(QMM_SHOWMEDIALIST);
    ASSERT_TRUE(media && media->media);
    EXPECT_EQ(media->wParam, 8005);
    EXPECT_EQ(media->media->GetCurrent()->GetRin(), 3000001u);
    // The list holds both pictures of the result, not just the clicked one, and leaves the article
    // out.
    ASSERT_EQ(media->media->GetMediaList()->GetCount(), 2);
    EXPECT_EQ(media->media->GetMediaList()->GetAt(1)->GetTitle(), "No Title");
    const Posted* article = frame.last(QMM_OPENREFERENCE);
    ASSERT_TRUE(article && article->reference);
    EXPECT_EQ(article->wParam, 8001);
    EXPECT_EQ(article->reference->GetRin(), 1001u);
}

TEST_F(TimeFrameTest, PickingFromTheListsSetsTheTilesAndRunsNothing)
{
    ASSERT_TRUE(Build());
    CTimeMachineWnd* panel = win->GetPanel();
    panel->OnCommand(CTimeMachineWnd::kEra);
    panel->OnCommand(CTimeMachineWnd::kEraTile);
    CQMListWindow* eras = panel->EraList();
    ASSERT_FALSE(eras->isHidden());
    // Row 0 is "None Selected", so the row number equals the era number.
    ASSERT_EQ(eras->GetCount(), 3); // "None Selected" and the two eras
    // Picking the era already held ("None Selected", 0) changes nothing.
    panel->EraTile()->SetCaption("unchanged");
    // The marker caption survives only if the pick leaves the tile alone. The list closes all the
    // same.
    eras->SelectItem(eras->GetItemAtRow(0));
    EXPECT_TRUE(eras->isHidden());
    EXPECT_EQ(panel->EraTile()->GetCaption(), "unchanged");
    panel->OnCommand(CTimeMachineWnd::kEraTile);
    eras->SelectItem(eras->GetItemAtRow(2));
    EXPECT_TRUE(eras->isHidden());
    EXPECT_EQ(panel->GetSelection().m_nEra, 2);
    EXPECT_EQ(panel->EraTile()->GetCaption(), "Space Age:\n The Moon");

    panel->OnCommand(CTimeMachineWnd::kYear);
    panel->OnCommand(CTimeMachineWnd::kCategoryTile);
    CQMListWindow* categories = panel->CategoryList();
    ASSERT_EQ(categories->GetCount(), 9);
    categories->SelectItem(categories->GetItemAtRow(4));
    // The category is stored as its row number, not as category bits.
    EXPECT_EQ(panel->GetSelection().m_nCategory, 4);
    EXPECT_EQ(panel->CategoryTile()->GetCaption(), "Industry/Tech.");
    // Picking prepares the next query; the search waits for Go, and the welcome view stays.
    EXPECT_TRUE(terms.isEmpty());
    EXPECT_TRUE(win->GetGrid()->IsIntro());
}

TEST_F(TimeFrameTest, TheDropListsOpenInsideTheWindowWithWholeRowsAndClearOfGo)
{
    // Titles of quite different lengths, some with a colon, put the width of the list to the test.
    std::string eras;
    for (const char* title : {"Ancient World", "Age of Discovery: Sails and Stars",
                              "Industrial Revolution", "Space Age: To the Moon and Beyond"})
        eras += std::string("[") + title + "]\r\n1000101|Flint tools\r\n";
    struct Case {
        // The 200 by 300 window is too small for one-line rows, so there the list must merely stay
        // inside the window and off the Go button.
        QSize window;
        bool roomForOneLine;
    };
    for (const Case c : {Case{{760, 520}, true}, Case{{836, 420}, true}, Case{{200, 300}, false}}) {
        // Adds the window width to failure messages, since the same checks run for each size.
        SCOPED_TRACE(c.window.width());
        ASSERT_TRUE(Build(c.window, eras));
        CTimeMachineWnd* panel = win->GetPanel();
        CDibButton* go = panel->Button(CTimeMachineWnd::kGo);
        // Both rectangles are mapped to the window's coordinates; positions relative to different
        // parents could not be compared.
        const QRect goRect(go->mapTo(win.get(), QPoint(0, 0)), go->size());
        // The tile's command opens the list and the same command closes it again. A failed ASSERT
        // in here leaves the lambda alone, so the loop carries on.
        const auto check = [&](CQMListWindow* list, int tile) {
            panel->OnCommand(tile);
            ASSERT_TRUE(list->isVisible());
            const QRect at(list->mapTo(win.get(), QPoint(0, 0)), list->size());
            EXPECT_TRUE(win->rect().contains(at)) << at.x() << "," << at.y() << " " << at.width();
            EXPECT_FALSE(at.intersects(goRect));
            if (c.roomForOneLine) {
                EXPECT_GE(list->width(), list->WidthForOneLineRows());
                EXPECT_EQ(list->height(), list->HeightForAllRows()) << "every row shows";
            }
            panel->OnCommand(tile);
            EXPECT_FALSE(list->isVisible());
        };
        // The span decides which tile the panel shows, so it is set before each list is opened.
        panel->OnCommand(CTimeMachineWnd::kEra);
        check(panel->EraList(), CTimeMachineWnd::kEraTile);
        panel->OnCommand(CTimeMachineWnd::kYear);
        check(panel->CategoryList(), CTimeMachineWnd::kCategoryTile);
        // A list left open goes with the panel.
        panel->OnCommand(CTimeMachineWnd::kCategoryTile);
        panel->OnCommand(CTimeMachineWnd::kClose);
        EXPECT_FALSE(panel->CategoryList()->isVisible());
    }
}

TEST_F(TimeFrameTest, AnEmptyResultClearsTheWelcomeAndResizingTheWelcomeChangesNothing)
{
    ASSERT_TRUE(Build());
    CThumbView* grid = win->GetGrid();
    win->resize(700, 500);
    EXPECT_TRUE(grid->IsIntro());
    EXPECT_EQ(grid->GetScrollMax(), 0);
    // Fill was not called, so this search succeeds with no hits. The view still leaves the welcome
    // and the strip names the decade.
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_FALSE(grid->IsIntro());
    EXPECT_TRUE(grid->MediaSlots().empty() && grid->ArticleSlots().empty());
    EXPECT_EQ(grid->GetScrollMax(), 0);
    EXPECT_EQ(win->GetStrip()->GetLabel(1)->GetText(), "1990's");
}

TEST_F(TimeFrameTest, TheScrollBarAndTheCornerPictureShowOnlyWhereTheyServe)
{
    ASSERT_TRUE(Build());
    CThumbView* grid = win->GetGrid();
    const QPoint cornerBase(90, 174); // the foot of the corner picture, below the first card
    // A pixel at the right edge, clear of the corner picture, gives the background colour to
    // compare with.
    const QColor background = grid->grab().toImage().pixelColor(grid->width() - 1, 100);
    EXPECT_FALSE(grid->HasScrollBar()); // the welcome view has nothing to scroll
    EXPECT_EQ(grid->ClientWidth(), grid->width());
    EXPECT_NE(grid->grab().toImage().pixelColor(cornerBase), background);

    // Four hits fill one row of the four columns that fit in 760 pixels, so no scrolling is
    // needed.
    Fill(2, 2);
    win->GetPanel()->YearField()->setText("1990");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_FALSE(grid->HasScrollBar()); // one row fits
    EXPECT_EQ(grid->grab().toImage().pixelColor(cornerBase), background);

    Fill(80, 70);
    // The period has to change: Go on the same decade would filter the four kept hits instead of
    // fetching the new ones.
    win->GetPanel()->YearField()->setText("1980");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    EXPECT_TRUE(grid->HasScrollBar());
    EXPECT_GT(grid->GetScrollMax(), 0);
    // The bar takes its width from the area left for cells.
    EXPECT_LT(grid->ClientWidth(), grid->width());
}

TEST_F(TimeFrameTest, TheWheelScrollsTheResultsOverTheGapsTheCardsAndTheBar)
{
    ASSERT_TRUE(Build());
    CThumbView* grid = win->GetGrid();
    Fill(80, 70);
    win->GetPanel()->YearField()->setText("1980");
    win->GetPanel()->OnCommand(CTimeMachineWnd::kGo);
    auto* bar = grid->findChild<QScrollBar*>();
    ASSERT_TRUE(bar && grid->HasScrollBar());
    // Sends one notch towards the user, -120 in Qt's eighths of a degree, and returns whether the
    // widget accepted the event.
    const auto notchDown = [](QWidget* under) {
        const QPointF at(2, 2);
        QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
        return wheel.isAccepted();
    };
    int position = bar->value();
    // The casts give the list one element type. Each widget must move the bar further down than
    // the one before left it.
    for (QWidget* under : {static_cast<QWidget*>(grid), static_cast<QWidget*>(bar)}) {
        EXPECT_TRUE(notchDown(under));
        EXPECT_GT(bar->value(), position) << under->metaObject()->className();
        position = bar->value();
    }
    // A card leaves the wheel unaccepted, so the window system hands it on to the grid.
    QWidget* card = grid->findChild<CThumbnail*>();
    // Thumbnails are made near the view, so the first rows must already have supplied a card.
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(notchDown(card));
}

TEST_F(TimeFrameTest, TheStripSpreadsItsLabelsOverAtLeast636Pixels)
{
    // The window is narrower than 636, so the labels have to be spread by that minimum and not by
    // the real width.
    ASSERT_TRUE(Build({500, 400}));
    CTimeStatWnd* strip = win->GetStrip();
    const CTimeStatLabel* span = strip->GetLabel(0);
    const CTimeStatLabel* title = strip->GetLabel(1);
    const CTimeStatLabel* category = strip->GetLabel(2);
    EXPECT_EQ(span->pos(), QPoint(strip->GetPanelButton()->width() + 10, 10));
    EXPECT_EQ(title->y(), 1);
    const int gap = title->x() - (span->x() + span->width());
    // The title has the same gap on both sides.
    EXPECT_EQ(category->x(), title->x() + title->width() + gap);
    // The gap is half of what 636 leaves after the span label's right edge, the widths of the
    // other two labels and a margin of 10 at the right.
    EXPECT_EQ(gap,
              (636 - (span->x() + span->width() + title->width() + category->width() + 10)) / 2);
}
