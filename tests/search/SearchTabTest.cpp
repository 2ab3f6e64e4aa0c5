#include "SearchUiSupport.h"
#include "data/reference/HitList.h"
#include "data/rin/Rin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "search/ui/RefListWindow.h"
#include "search/ui/SearchTabWin.h"
#include "ui/CDibButton.h"
#include "ui/CGenericTabWinDialog.h"
#include "ui/CRadioButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using qmtest::DialogDriver;
using qmtest::FrameRecorder;

namespace {

class SearchTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmtest::fillSample(disc);
        engines = disc.open();
        ASSERT_TRUE(engines);
        frame.resize(700, 500);
        tab = new CSearchTabWin;
        tab->SetSearchEngine(engines.get());
        ASSERT_TRUE(tab->Create(QPoint(10, 16), &frame));
        tab->resize(235, 460);
        tab->show();
        frame.show();
    }
    void TearDown() override { qm::setReferenceServices({}); }

    void clickButton(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void topicSearch(const QString& text)
    {
        tab->topicBox()->setEditText(text);
        tab->OnCommand(CSearchTabWin::kSearchButton);
        QCoreApplication::processEvents();
    }
    void toWordMode()
    {
        if (!tab->IsWordMode())
            tab->OnCommand(CSearchTabWin::kTopicModeButton);
        QCoreApplication::processEvents();
    }
    void wordSearch(const QString& w1, const QString& w2 = {}, const QString& w3 = {})
    {
        tab->wordBox(1)->setText(w1);
        tab->wordBox(2)->setText(w2);
        tab->wordBox(3)->setText(w3);
        tab->OnCommand(CSearchTabWin::kSearchButton);
        QCoreApplication::processEvents();
    }
    // The shown rows, children indented.
    std::vector<std::string> shown() const { return qmtest::resultRows(*tab->results()); }
    std::vector<std::string> opened() const
    {
        std::vector<std::string> out;
        for (const qmtest::Posted& p : frame.with(qm::QMM_OPENWITHHITS))
            out.push_back(p.title);
        return out;
    }

    qmtest::SearchDisc disc;
    std::unique_ptr<CSearchEngineSet> engines;
    FrameRecorder frame;
    CSearchTabWin* tab = nullptr;
    DialogDriver dialogs;
};

using Rows = std::vector<std::string>;

} // namespace

TEST_F(SearchTabTest, TopicSearchListsHeadingsWithTheirArticlesAndOpensTheFirst)
{
    EXPECT_EQ(tab->windowTitle(), "Search by Topic");
    topicSearch("planets");
    EXPECT_EQ(shown(),
              (Rows{"Planets", "  Mars", "  Venus", "Mars (planet)", "  Mars", "  Map of Mars"}));
    EXPECT_EQ(tab->LastQuery(false), "planets");
    EXPECT_EQ(opened(), Rows{"Mars"});
    const auto open = frame.with(qm::QMM_OPENWITHHITS);
    EXPECT_EQ(open[0].wParam, qm::kFeatureArticle);
    EXPECT_EQ(open[0].hits, 1); // the topic entry's place in the article
    EXPECT_EQ(qm::sendMessage(tab, qm::QMM_HASSEARCHRESULTS), 1);

    // No topic: the keyword results, each article with its hits.
    topicSearch("dogs");
    EXPECT_EQ(shown()[0], "Dogs");
    topicSearch("venus");
    EXPECT_EQ(shown(), (Rows{"Venus"}));
    EXPECT_EQ(frame.with(qm::QMM_OPENWITHHITS).back().hits, 3);
    // The topic box keeps every query searched, duplicates included.
    topicSearch("venus");
    EXPECT_EQ(tab->topicBox()->count(), 4);

    // Enter in the box searches, once.
    const auto before = opened().size();
    tab->topicBox()->setEditText("mars");
    QTest::keyClick(tab->topicBox()->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened().size(), before + 1);
    EXPECT_EQ(tab->LastQuery(false), "mars");
    // What is typed is searched as typed: the box does not complete it from its list
    // ("planets"), and "plan" matches nothing.
    dialogs.onNext<CSmallMessageBox>([](CSmallMessageBox& box) { box.OnOK(); });
    tab->topicBox()->setEditText(QString());
    QTest::keyClicks(tab->topicBox()->lineEdit(), "plan");
    QTest::keyClick(tab->topicBox()->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(tab->LastQuery(false), "plan");
    EXPECT_EQ(opened().size(), before + 1);
    topicSearch("mars");
    toWordMode();
    tab->wordBox(1)->setText("venus");
    QTest::keyClick(tab->wordBox(1), Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened().size(), before + 4); // "mars" again, the switch "mars", Enter "venus"
    EXPECT_EQ(opened().back(), "Venus");
}

TEST_F(SearchTabTest, PrintingTheResultsAsksForAPrinterOnlyWhenThereAreResults)
{
    qm::sendMessage(tab, qm::QMM_PRINTSEARCHRESULTS); // nothing to print: no dialog
    topicSearch("planets");
    dialogs.onNext<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    qm::sendMessage(tab, qm::QMM_PRINTSEARCHRESULTS);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SearchTabTest, TheSameQueryInAnyCaseReusesTheRawResultsAndOpensAgain)
{
    // A mark on the raw results survives only when they are not searched again.
    const auto mark = [&](bool wordMode) { tab->RawResults(wordMode).GetAt(0)->SetAuxRin(777); };
    const auto marked = [&](bool wordMode) {
        return tab->RawResults(wordMode).GetAt(0)->GetAuxRin() == 777;
    };
    topicSearch("Dogs");
    mark(false);
    topicSearch("dogs");
    EXPECT_TRUE(marked(false));
    EXPECT_EQ(opened(), (Rows{"Dogs", "Dogs"}));

    // A changed scope searches again in word mode.
    toWordMode();
    wordSearch("mars");
    mark(true);
    wordSearch("mars");
    EXPECT_TRUE(marked(true));
    tab->scopeList()->setCurrentIndex(1);
    wordSearch("mars");
    EXPECT_FALSE(marked(true));
    EXPECT_EQ(tab->Scope(), 3);
}

TEST_F(SearchTabTest, WordQueriesJoinTheBoxesWithTheirOperators)
{
    toWordMode();
    EXPECT_EQ(tab->windowTitle(), "Search by Word");
    struct Case {
        const char* w1;
        const char* w2;
        const char* w3;
        int op1;
        int op2;
        bool words;
        const char* expected;
        int scope;
    };
    for (const Case& c : {
             Case{"dogs", "cats", "", 0, 0, false, "dogs and cats", 2},
             {"dogs", "cats", "", 0, 0, true, "dogs and8 cats", 1},
             {"dogs", "", "cats", 2, 1, false, "dogs or cats", 2},
             {"dogs", "cats", "mars", 1, 2, false, "dogs or cats not mars", 2},
             {"", "cats", "mars", 0, 0, false, "", 2},
         }) {
        tab->wordBox(1)->setText(c.w1);
        tab->wordBox(2)->setText(c.w2);
        tab->wordBox(3)->setText(c.w3);
        tab->operatorList(1)->setCurrentIndex(c.op1);
        tab->operatorList(2)->setCurrentIndex(c.op2);
        tab->wordsChoice()->SetCheck(c.words);
        tab->scopeChoice()->SetCheck(!c.words);
        EXPECT_EQ(tab->BuildQuery(), c.expected);
        EXPECT_EQ(tab->Scope(), c.scope) << c.expected;
    }
    // The scope list's rows give sentence, paragraph, sub-heading and article.
    tab->wordsChoice()->SetCheck(false);
    tab->scopeChoice()->SetCheck(true);
    for (int row = 0; row < 4; ++row) {
        tab->scopeList()->setCurrentIndex(row);
        tab->BuildQuery();
        EXPECT_EQ(tab->Scope(), row + 2);
    }
    // The parser takes the scope when the search runs.
    wordSearch("mars");
    EXPECT_EQ(engines->GetKeywordSearch()->Engine().parser().scope(), 5);

    // Clicking the words choice chooses a number of words.
    tab->scopeList()->setCurrentIndex(0);
    clickButton(tab->wordsChoice());
    EXPECT_TRUE(tab->wordsChoice()->GetCheck());
    EXPECT_FALSE(tab->scopeChoice()->GetCheck());
    tab->wordBox(1)->setText("dogs");
    tab->wordBox(2)->setText("cats");
    tab->wordBox(3)->clear();
    tab->numberField()->clear();
    QTest::keyClicks(tab->numberField(), "1x2-3"); // digits only, two at most
    EXPECT_EQ(tab->BuildQuery(), "dogs and12 cats");
}

// Choosing WORDS after a sentence search runs the search again even when the number field is
// empty, so that the query text is the same: the scope alone has changed.
TEST_F(SearchTabTest, ChoosingWordsAloneRunsTheSearchAgain)
{
    toWordMode();
    wordSearch("dogs", "cats");
    ASSERT_EQ(engines->GetKeywordSearch()->Engine().parser().scope(), 2);
    tab->numberField()->clear();
    clickButton(tab->wordsChoice());
    frame.messages.clear();
    tab->OnCommand(CSearchTabWin::kSearchButton);
    QCoreApplication::processEvents();
    // The parser is given the scope only when the search runs.
    EXPECT_EQ(tab->Scope(), 1);
    EXPECT_EQ(engines->GetKeywordSearch()->Engine().parser().scope(), 1);
    EXPECT_EQ(tab->LastQuery(true), "dogs and cats");
}

TEST(SearchTabCut, OnlyWholeOperatorWordsCutTheQuery)
{
    struct Case {
        const char* query;
        const char* expected;
    };
    for (const Case& c : {Case{"dogs and cats", "dogs"},
                          {"dogs and8 cats", "dogs"},
                          {"Dogs OR cats", "Dogs"},
                          {"red notebook", "red notebook"},
                          {"band and x", "band"},
                          {"andrew jackson", "andrew jackson"},
                          {"and dogs", "and dogs"},
                          {"cats nearp dogs", "cats"},
                          {"cats ! dogs", "cats"},
                          {"a / b", "a"},
                          {"dogs\nnot cats", "dogs"},
                          {"mars", "mars"},
                          {"", ""}})
        EXPECT_EQ(CSearchTabWin::CutBeforeOperator(c.query), c.expected) << c.query;
}

TEST_F(SearchTabTest, SwitchingModesCarriesTheQueryAndSearchesItsFirstPart)
{
    toWordMode();
    wordSearch("dogs", "cats");
    EXPECT_EQ(tab->LastQuery(true), "dogs and cats");
    EXPECT_EQ(shown(), (Rows{"Dogs", "Cats"}));

    tab->OnCommand(CSearchTabWin::kWordModeButton); // back to topic mode
    QCoreApplication::processEvents();
    EXPECT_FALSE(tab->IsWordMode());
    EXPECT_EQ(tab->windowTitle(), "Search by Topic");
    EXPECT_EQ(tab->topicBox()->currentText(), "dogs and cats");
    EXPECT_TRUE(tab->wordBox(2)->text().isEmpty());
    EXPECT_EQ(tab->LastQuery(false), "dogs");
    EXPECT_EQ(shown(), (Rows{"Dogs", "  Dogs", "  Cats"}));
    EXPECT_TRUE(tab->topicBox()->isVisible());
    EXPECT_FALSE(tab->wordBox(1)->isVisible());
    EXPECT_TRUE(tab->modeButton(false)->isVisible());
    EXPECT_FALSE(tab->modeButton(true)->isVisible());

    // A wildcard query is not carried into a search: the list is emptied.
    toWordMode();
    dialogs.onNext<CWildDlg>([](CWildDlg& d) {
        d.list()->selectAll();
        d.OnWildOK();
    });
    wordSearch("ca*");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(shown().empty());
    const auto before = frame.messages.size();
    tab->OnCommand(CSearchTabWin::kWordModeButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(frame.messages.size(), before);
}

TEST_F(SearchTabTest, KindButtonsFilterTheNextWordSearch)
{
    toWordMode();
    CRadioButton* all = tab->categoryButton(CSearchTabWin::kAll);
    CRadioButton* videos = tab->categoryButton(CSearchTabWin::kVideos);
    CRadioButton* atlas = tab->categoryButton(CSearchTabWin::kAtlas);
    EXPECT_TRUE(all->GetCheck());

    clickButton(videos);
    EXPECT_FALSE(all->GetCheck());
    EXPECT_EQ(tab->FilterMask(), std::uint32_t(MEDIA_VIDEO));
    EXPECT_EQ(tab->FilterState(), 0x01u);
    EXPECT_TRUE(tab->IsFiltering());
    clickButton(atlas);
    EXPECT_EQ(tab->FilterMask(), std::uint32_t(MEDIA_VIDEO | MEDIA_MAP));
    wordSearch("mars");
    EXPECT_EQ(shown(), (Rows{"Map of Mars", "Mars rover video"}));
    EXPECT_TRUE(opened().empty()); // no article among them: nothing opens

    // Releasing the last kind presses "ALL" again; pressing "ALL" releases every kind.
    clickButton(videos);
    clickButton(atlas);
    EXPECT_TRUE(all->GetCheck());
    EXPECT_EQ(tab->FilterMask(), CSearchTabWin::kAllKinds);
    EXPECT_FALSE(tab->IsFiltering());
    clickButton(videos);
    clickButton(all);
    EXPECT_TRUE(all->GetCheck());
    EXPECT_FALSE(videos->GetCheck());
    EXPECT_EQ(tab->FilterState(), CSearchTabWin::kAllState);
    wordSearch("mars");
    EXPECT_EQ(shown(), (Rows{"Mars", "Map of Mars", "Mars rover video"}));
}

TEST_F(SearchTabTest, NoMatchShowsItsBoxAndOpensNothing)
{
    QString title, text;
    dialogs.onNext<CSmallMessageBox>([&](CSmallMessageBox& box) {
        title = box.windowTitle();
        box.OnOK();
    });
    topicSearch("qqqq");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(title, "TOPIC SEARCH");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(qm::sendMessage(tab, qm::QMM_HASSEARCHRESULTS), 0);

    // Switching modes searches the carried-over query: no match in word mode either.
    dialogs.onNext<CSmallMessageBox>([&](CSmallMessageBox& box) {
        title = box.windowTitle();
        box.OnOK();
    });
    toWordMode();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(title, "WORD SEARCH");
    EXPECT_TRUE(opened().empty());
}

TEST_F(SearchTabTest, AQueryTheParserRefusesGivesItsOneMessageEveryTime)
{
    int boxes = 0;
    for (int k = 0; k < 4; ++k)
        dialogs.onNext<CSmallMessageBox>([&](CSmallMessageBox& box) {
            ++boxes;
            box.OnOK();
        });
    // Topic mode runs the keyword search when no topic matches.
    for (const auto& [wordMode, query] : {std::pair{false, "\"venus sound"},
                                          std::pair{true, "\"mars planet"}}) {
        SCOPED_TRACE(query);
        if (wordMode)
            toWordMode();
        disc.sink.messages.clear();
        for (int run = 0; run < 2; ++run) {
            if (wordMode)
                wordSearch(query);
            else
                topicSearch(query);
        }
        EXPECT_EQ(disc.sink.messages,
                  QStringList({"Missing quotation mark", "Missing quotation mark"}));
        EXPECT_EQ(boxes, 0);
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(opened().empty());
    }
    // A query without the stray mark searches as ever.
    wordSearch("mars");
    EXPECT_EQ(opened(), Rows{"Mars"});
}

TEST_F(SearchTabTest, EnterOnAChosenResultOpensItAsADoubleClickDoes)
{
    toWordMode();
    wordSearch("mars");
    frame.messages.clear();
    tab->results()->setFocus();
    QTest::keyClick(tab->results(), Qt::Key_Down); // the map
    QTest::keyClick(tab->results(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].id, qm::QMM_OPENREFERENCE);
    EXPECT_EQ(frame.messages[0].title, "Map of Mars");
    EXPECT_EQ(tab->results()->currentRow(), 1); // the search did not run again

    // A list without a chosen row leaves Enter to the tab, which searches.
    tab->results()->SetList(nullptr);
    frame.messages.clear();
    QTest::keyClick(tab->results(), Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened(), Rows{"Mars"});
}

TEST_F(SearchTabTest, ADoubleClickedResultOpensInItsFeature)
{
    toWordMode();
    wordSearch("mars");
    frame.messages.clear();
    const auto open = [&](int row) {
        qm::sendMessage(tab, qm::QMM_RESULTOPEN, 0,
                        reinterpret_cast<qintptr>(
                            tab->results()->ReferenceOf(tab->results()->GetItemAtRow(row))));
        QCoreApplication::processEvents();
    };
    open(1); // the map
    open(2); // the video
    open(0); // the article
    ASSERT_EQ(frame.messages.size(), 3u);
    EXPECT_EQ(frame.messages[0].id, qm::QMM_OPENREFERENCE);
    EXPECT_EQ(frame.messages[0].wParam, qm::kFeatureAtlas);
    EXPECT_EQ(frame.messages[0].title, "Map of Mars");
    // Other media go to the Browse Media window as a media display: the item with the
    // results to step through, which are its media items only (the video of article, map
    // and video).
    EXPECT_EQ(frame.messages[1].id, qm::QMM_SHOWMEDIALIST);
    EXPECT_EQ(frame.messages[1].wParam, qm::kFeatureMedia);
    EXPECT_EQ(frame.messages[1].title,
              tab->results()->GetItemText(tab->results()->GetItemAtRow(2)).toStdString());
    EXPECT_EQ(tab->RawResults(true).GetCount(), 3);
    EXPECT_EQ(frame.messages[1].listed, 1);
    EXPECT_EQ(frame.messages[2].id, qm::QMM_OPENWITHHITS);
    EXPECT_EQ(frame.messages[2].title, "Mars");
    EXPECT_EQ(frame.messages[2].hits, 5);

    // A heading has no RIN: a double-click opens nothing.
    tab->OnCommand(CSearchTabWin::kWordModeButton);
    topicSearch("planets");
    frame.messages.clear();
    NMTreeView onHeading;
    onHeading.code = NM_DBLCLK;
    onHeading.item = tab->results()->GetRootItem();
    emit tab->results()->dblClicked(onHeading);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(SearchTabTest, SearchForTextFillsTheModesBoxAndDoSearchSwitchesFirst)
{
    tab->hide();
    toWordMode();
    wordSearch("dogs", "cats");
    frame.messages.clear();

    tab->DoSearch("venus", false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tab->IsWordMode());
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(tab->topicBox()->currentText(), "venus");
    EXPECT_EQ(tab->LastQuery(false), "venus"); // no search of the carried-over query
    EXPECT_EQ(opened(), Rows{"Venus"});
    ASSERT_FALSE(frame.with(qm::QMM_SHOWSEARCHTAB).empty());
    const auto released = frame.with(qm::QMM_TOOLBARRELEASE);
    ASSERT_EQ(released.size(), 1u);

    tab->DoSearch("mars", true);
    EXPECT_EQ(tab->wordBox(1)->text(), "mars");
    EXPECT_EQ(tab->LastQuery(true), "mars");

    // Escape lets the Search button up and closes the tab.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tab, &escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tab->isHidden());
    EXPECT_EQ(frame.with(qm::QMM_TOOLBARRELEASE).size(), 3u);

    EXPECT_EQ(tab->property("tabId").toInt(), qm::kFeatureSearchTab);
}
