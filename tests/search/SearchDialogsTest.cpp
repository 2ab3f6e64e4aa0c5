/*
 * Drives the spell-check dialog, the wildcard word dialog and the search tab that sends queries
 * through both, against a small sample disc set up afresh for each fixture test. The dialogs are
 * modal, so a test first queues a callback with onNext and only then makes the call that opens the
 * dialog; the callback inspects it and closes it, and the call returns the outcome. Callbacks must
 * be queued in the order the dialogs will appear. Values seen inside a callback are captured and
 * compared after the call, and a pending count of zero shows that each queued callback was used.
 */
#include "SearchUiSupport.h"
#include "platform/MessageIds.h"
#include "search/ui/SearchTabWin.h"
#include "search/ui/SpellCheckDlg.h"
#include "search/ui/WildDlg.h"
#include "ui/CDibButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using qmtest::DialogDriver;

namespace {

class SearchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::fillSample(disc);
        disc.item(1006, "Sounds");
        // Makes "sound" a word the index knows, so that "colr and sound" leaves only COLR
        // unmatched.
        disc.hits("SOUND", "Sounds", 6);
        engines = disc.open();
        // A fatal failure here makes gtest skip the test body, so the tests may use engines
        // without checking it again.
        ASSERT_TRUE(engines);
    }
    // Runs before the fixture's members are destroyed, so the global reference services are
    // cleared while disc and engines still exist.
    void TearDown() override { qm::setReferenceServices({}); }
    qm::KeywordEngine& engine() { return engines->GetKeywordSearch()->Engine(); }

    // Reduces the unmatched words to their keys, in the order CollectUnmatched gives them, without
    // opening a dialog.
    std::vector<std::string> unmatched(const char* query)
    {
        std::vector<std::string> out;
        for (const qm::WordChoices& w : CSpellCheckDlg::CollectUnmatched(engine(), query))
            out.push_back(w.key);
        return out;
    }

    qmtest::SearchDisc disc;
    // Declared after disc, so it is destroyed before the disc it was opened from.
    std::unique_ptr<CSearchEngineSet> engines;
    DialogDriver dialogs;
};

using Words = std::vector<std::string>;

} // namespace

TEST_F(SearchDialogsTest, UnmatchedWordsAreThoseWithCandidatesOutsideTheIndex)
{
    // Keys come back in capitals, however the query writes the word.
    EXPECT_EQ(unmatched("colr and sound"), Words{"COLR"});
    EXPECT_EQ(unmatched("the mars (colr) or venas"), (Words{"COLR", "VENAS"}));
    // Spellings that differ only in case share one key, so the reader is asked about the word
    // once.
    EXPECT_EQ(unmatched("colr or Colr"), Words{"COLR"});
    // Known words, stop words, wildcard words and words without candidates pass.
    EXPECT_EQ(unmatched("mars and the ca* or qqqq, 17##"), Words{});
    const auto colr = CSpellCheckDlg::CollectUnmatched(engine(), "colr");
    ASSERT_EQ(colr.size(), 1u);
    EXPECT_EQ(colr[0].shownWords().first(), "COLOR");

    // At most ten words are offered.
    std::string many;
    // Builds twelve words, "mara" to "marl", two more than the limit.
    for (char c = 'a'; c <= 'l'; ++c)
        many += std::string("mar") + c + " ";
    EXPECT_EQ(unmatched(many.c_str()).size(), std::size_t(CSpellCheckDlg::kMaxUnmatched));
}

TEST(SpellCheckReplace, WholeWordsTakeTheCaseOfTheQuery)
{
    struct Case {
        const char* query;
        const char* replacement;
        const char* expected;
    };
    // The key is passed in capitals but matches in any case, and the replacement follows the word
    // it replaces: "colr" gives "color", "Colr" gives "Color". "colrs" stays, because only whole
    // words count.
    for (const Case& c : {Case{"colr and sound", "COLOR", "color and sound"},
                          {"Colr", "COLOR", "Color"},
                          {"COLR", "COLOR", "COLOR"},
                          {"colr or Colr", "COLOR", "color or Color"},
                          {"colrs and colr", "COLOR", "colrs and color"},
                          {"(colr)", "COLOR", "(color)"},
                          {"x", "COLOR", "x"}}) {
        std::string query = c.query;
        // ReplaceWord must return true exactly when the query changes, so "x" expects false.
        // Wrapping c.query in std::string compares the text; two char pointers would compare
        // addresses.
        EXPECT_EQ(CSpellCheckDlg::ReplaceWord(query, "COLR", c.replacement),
                  std::string(c.query) != c.expected)
            << c.query;
        EXPECT_EQ(query, c.expected);
    }
}

TEST_F(SearchDialogsTest, GoReplacesEachWordAndCancelKeepsTheQueryAsTyped)
{
    QString line;
    dialogs.onNext<CSpellCheckDlg>([&](CSpellCheckDlg& d) {
        line = d.textLine();
        EXPECT_EQ(d.edit()->text(), "COLOR");
        EXPECT_EQ(d.list()->currentItem()->text(), "COLOR");
        QTest::mouseClick(d.goButton(), Qt::LeftButton);
    });
    QString query = "colr and sound";
    {
        CSpellCheckDlg check(QPoint(10, 10), nullptr, engine());
        EXPECT_TRUE(check.Check(query));
    }
    EXPECT_EQ(line, "Words that match: COLR");
    EXPECT_EQ(query, "color and sound");

    // "Go" on the first word and "Cancel" on the second: nothing changes.
    dialogs.onNext<CSpellCheckDlg>([](CSpellCheckDlg& d) { d.OnGo(); });
    // Check asks once for each unmatched word, so "Colr or venas" needs a second callback.
    dialogs.onNext<CSpellCheckDlg>([](CSpellCheckDlg& d) {
        EXPECT_EQ(d.textLine(), "Words that match: VENAS");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    query = "Colr or venas";
    {
        CSpellCheckDlg check(QPoint(10, 10), nullptr, engine());
        EXPECT_FALSE(check.Check(query));
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    // The COLOR accepted for the first word is dropped too: replacements reach the caller's string
    // only when no word is cancelled.
    EXPECT_EQ(query, "Colr or venas");

    // A word the reader edits and a double-clicked candidate both count.
    dialogs.onNext<CSpellCheckDlg>([](CSpellCheckDlg& d) {
        d.edit()->setText("Mars");
        d.OnGo();
    });
    // Emits the list's signal directly, with no mouse events. The first candidate then replaces
    // "venas" in its own lower case, giving "venus".
    dialogs.onNext<CSpellCheckDlg>(
        [](CSpellCheckDlg& d) { emit d.list()->itemDoubleClicked(d.list()->item(0)); });
    query = "Colr or venas";
    {
        CSpellCheckDlg check(QPoint(10, 10), nullptr, engine());
        EXPECT_TRUE(check.Check(query));
    }
    EXPECT_EQ(query, "Mars or venus");

    // Nothing unmatched: no dialog at all.
    query = "mars and sound";
    CSpellCheckDlg check(QPoint(10, 10), nullptr, engine());
    EXPECT_FALSE(check.Check(query));
}

TEST_F(SearchDialogsTest, TheSpellCheckStaysInFrontOfItsOwnerAndAnswersEnterAndEscape)
{
    QWidget frame;
    frame.resize(640, 480);
    frame.show();
    QWindow* transientParent = nullptr;
    QWidget* activeAfterClick = nullptr;
    bool frameEnabled = true;
    // The transient parent, the frame's disabled state and the active window have to be read here,
    // while the dialog is still open; once Check returns, the frame is enabled again.
    dialogs.onNext<CSpellCheckDlg>([&](CSpellCheckDlg& d) {
        transientParent = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
        frameEnabled = frame.isEnabled();
        // A click on the disabled frame brings the dialog forward again.
        frame.activateWindow();
        QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
        activeAfterClick = QApplication::activeWindow();
        QTest::keyClick(d.edit(), Qt::Key_Return); // Go, the default button
    });
    QString query = "colr and sound";
    {
        CSpellCheckDlg check(QPoint(10, 10), &frame, engine());
        EXPECT_TRUE(check.Check(query));
    }
    EXPECT_EQ(transientParent, frame.windowHandle());
    EXPECT_FALSE(frameEnabled);
    EXPECT_NE(activeAfterClick, &frame);
    EXPECT_EQ(query, "color and sound");
    EXPECT_TRUE(frame.isEnabled());

    dialogs.onNext<CSpellCheckDlg>([](CSpellCheckDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    query = "colr and sound";
    {
        CSpellCheckDlg check(QPoint(10, 10), &frame, engine());
        EXPECT_FALSE(check.Check(query));
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(query, "colr and sound");
}

TEST(WildDlg, OkSetsTheFlagsOfAtMost500SelectedRowsAndNeedsOne)
{
    DialogDriver dialogs;
    QStringList words;
    // Zero-padded names, W000 to W599, give 600 distinct rows, 100 above the selection limit.
    for (int k = 0; k < 600; ++k)
        words << QStringLiteral("W%1").arg(k, 3, 10, QLatin1Char('0'));
    // One flag per word, in list order. SetWords receives a pointer, so the vector has to outlive
    // DoModal.
    std::vector<int> flags(600, 0);
    CWildDlg dialog;
    dialog.SetWords(words.join(u'|'), &flags);
    bool stayed = false;
    dialogs.onNext<CWildDlg>([&](CWildDlg& d) {
        EXPECT_EQ(d.list()->count(), 600);
        QTest::mouseClick(d.okButton(), Qt::LeftButton); // nothing selected: stays open
        stayed = d.isVisible();
        d.list()->selectAll();
        d.OnWildOK();
    });
    EXPECT_EQ(dialog.DoModal(), CWildDlg::kOk);
    EXPECT_TRUE(stayed);
    // With all 600 rows selected, flags 0 to 499 are set and the last 100 stay 0.
    EXPECT_EQ(std::count(flags.begin(), flags.begin() + 500, 1), 500);
    EXPECT_EQ(std::count(flags.begin() + 500, flags.end(), 1), 0);

    // Words split at '|', CR and LF; Cancel ends with 2 and sets nothing.
    std::vector<int> three(3, 0);
    CWildDlg second;
    // The CR LF pair between ONE and TWO adds no empty row, so the list has three rows.
    second.SetWords("ONE\r\nTWO|THREE", &three);
    dialogs.onNext<CWildDlg>([](CWildDlg& d) {
        EXPECT_EQ(d.list()->count(), 3);
        EXPECT_EQ(d.list()->item(2)->text(), "THREE");
        // Selects a row first, so that the zero flags afterwards show Cancel discarding a real
        // selection.
        d.list()->item(1)->setSelected(true);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(second.DoModal(), CWildDlg::kCancel);
    EXPECT_EQ(three, (std::vector<int>{0, 0, 0}));
}

TEST_F(SearchDialogsTest, TheTabsSearchesGoThroughBothDialogs)
{
    qmtest::FrameRecorder frame;
    auto* tab = new CSearchTabWin;
    // The tab gets a plain pointer; the fixture keeps ownership of the engine set.
    tab->SetSearchEngine(engines.get());
    ASSERT_TRUE(tab->Create(QPoint(10, 10), &frame));
    frame.show();
    tab->show();
    tab->OnCommand(CSearchTabWin::kTopicModeButton);

    // A date term offers the years the text writes, and the year ticked is what the tab
    // searches and opens with its hits: Dogs names 1850; Venus, dated 1850, does not.
    QStringList offered;
    dialogs.onNext<CWildDlg>([&](CWildDlg& d) {
        for (int k = 0; k < d.list()->count(); ++k)
            offered << d.list()->item(k)->text();
        d.list()->findItems(QStringLiteral("1850"), Qt::MatchExactly).value(0)->setSelected(true);
        d.OnWildOK();
    });
    tab->wordBox(1)->setText("1###");
    tab->OnCommand(CSearchTabWin::kSearchButton);
    // The command returns only after the dialog has closed, so offered is already filled: "1###"
    // matched 1760 and 1850.
    EXPECT_EQ(offered, (QStringList{"1760", "1850"}));
    ASSERT_EQ(tab->RawResults(true).GetCount(), 1);
    EXPECT_EQ(tab->RawResults(true).GetAt(0)->GetTitle(), "Dogs");
    // Lets queued events run, so that the request to open the article has reached the recorder
    // before it is read.
    QCoreApplication::processEvents();
    const std::vector<qmtest::Posted> opened = frame.with(qm::QMM_OPENWITHHITS);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().title, "Dogs");
    EXPECT_EQ(opened.back().hits, 1);

    // A misspelt word is corrected before the search runs.
    dialogs.onNext<CSpellCheckDlg>([](CSpellCheckDlg& d) { d.OnGo(); });
    tab->wordBox(1)->setText("colr");
    tab->OnCommand(CSearchTabWin::kSearchButton);
    // The tab keeps the corrected query, in the lower case that was typed, not the misspelling.
    EXPECT_EQ(tab->LastQuery(true), "color");
    ASSERT_EQ(tab->RawResults(true).GetCount(), 1);
    EXPECT_EQ(tab->RawResults(true).GetAt(0)->GetTitle(), "Mars");
    EXPECT_EQ(dialogs.pending(), 0u);
}
