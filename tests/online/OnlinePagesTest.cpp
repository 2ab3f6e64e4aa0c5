// What's Online's Web Sites, Back in Time and Special Reports pages on small test databases:
// the search expression and the list's wrapping, the rows each page lists, the article list
// box's download markers, and what reaches the browser or the article window.
#include "online/OnlinePages.h"

#include "../data/DbFixture.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "online/CCloud.h"
#include "online/ui/COnlineArticleListbox.h"
#include "online/ui/CWebSitesListWnd.h"
#include "online/ui/OnlineArticlePages.h"
#include "online/ui/OnlineArticlePanel.h"
#include "online/ui/WebSitesWnd.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// ---- Pure parts ----

TEST(WebSitesExpression, JoinsTheFilledWordsWithTheirListsOperators)
{
    // join2 and join3 are the choices in the operator lists before the second and third word: 0
    // gives &, 1 gives | and 2 gives !. An operator is used only if a filled word stands before
    // its own word, so for an empty first word, then moon and sun with 2 and 1, the 2 is dropped
    // and the result is "moon | sun".
    struct Case {
        std::array<QString, 3> words;
        int join2, join3;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{StripSearchWord("mid-day"), "", ""}, 0, 0, "midday"},
        {{StripSearchWord("o'neil."), "", ""}, 0, 0, "oneil"},
        {{"", "", "nile"}, 1, 2, "nile"},            // word 3 alone, whatever list 101 says
        {{"mars", "", "moon"}, 2, 1, "mars | moon"}, // joined by list 101's operator
        {{"mars", "moon", "sun"}, 0, 2, "mars & moon ! sun"},
        {{"", "moon", "sun"}, 2, 1, "moon | sun"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebSitesExpression(c.words, c.join2, c.join3), c.expected);
    // An apostrophe may be typed into a word although StripSearchWord later removes it. The & is
    // refused because it is an operator in the finished expression.
    EXPECT_TRUE(IsSearchWordChar(QLatin1Char('\'')));
    EXPECT_FALSE(IsSearchWordChar(QLatin1Char('&')));
    EXPECT_FALSE(IsSearchWordChar(QLatin1Char(' ')));
}

TEST(WrapToWidth, BreaksBeforeTheWordThatDoesNotFit)
{
    // Each character counts as 10, spaces included, so a width of 60 holds six characters. "aa bb"
    // measures 50 and fits; "aa bb cc" would measure 80 and breaks before "cc".
    const TextWidth tenEach = [](const QString& text) { return int(text.size()) * 10; };
    EXPECT_EQ(WrapToWidth("aa bb cc", 60, tenEach), (QStringList{"aa bb", "cc"}));
    EXPECT_EQ(WrapToWidth("aa bb", 60, tenEach), (QStringList{"aa bb"}));
    // A word wider than the list stands alone and the next line begins after it.
    EXPECT_EQ(WrapToWidth("aaaaaaaaaa bb cc", 60, tenEach), (QStringList{"aaaaaaaaaa", "bb cc"}));
    EXPECT_EQ(WrapToWidth("aa bbbbbbbbbb cc", 60, tenEach),
              (QStringList{"aa", "bbbbbbbbbb", "cc"}));
    // The last word measures 70 and is too wide, but it still gets a line of its own and no empty
    // line follows it.
    EXPECT_EQ(WrapToWidth("aa bb ccccccc", 60, tenEach), (QStringList{"aa bb", "ccccccc"}));
}

TEST(BackInTimeYear, TextBetweenTheFirstParentheses)
{
    // The result is empty when either parenthesis is missing, which is how rows without a usable
    // year are kept out of the Back in Time list.
    EXPECT_EQ(BackInTimeYear("Aviation (1927)"), QStringLiteral("1927"));
    EXPECT_FALSE(BackInTimeYear("Aviation (1927"));
    EXPECT_FALSE(BackInTimeYear("Aviation 1927"));
}

// ---- Database parts ----

FlagFileRow flag(const char* rit, const char* type, const QString& title,
                 const char* category = "HIS", const char* url = "")
{
    // The description is always "About " and the title, and the category is HIS unless given.
    // Tests that expect category 2 rely on that default.
    FlagFileRow row;
    row.rit = QString::fromLatin1(rit);
    row.type = QString::fromLatin1(type);
    row.title = title;
    row.category = QString::fromLatin1(category);
    row.url = QString::fromLatin1(url);
    row.description = QStringLiteral("About ") + title;
    return row;
}

/// The rows as the list shows them: title and RIN.
std::vector<std::pair<QString, std::uint32_t>> shown(const OnlineArticleRows& rows)
{
    std::vector<std::pair<QString, std::uint32_t>> result;
    for (const OnlineArticleRow& row : rows.rows)
        result.emplace_back(row.title, row.rin);
    return result;
}

class OnlinePagesDbTest : public DbTest {
protected:
    // Writes 13 rows to the Flag File table: 8 Back in Time, 3 Special Reports and 2 Web Sites.
    // One test checks this number, so a row added here changes it.
    void buildSample()
    {
        build([](ContentDatabaseWriter& w) {
            w.Add(flag("yb001927", "OC", "Aviation (1927)"));
            w.Add(flag("yb001969", "OC", "Aviation (1969)"));
            // Begins with the word Aviation but belongs to a different topic, so it must not be
            // listed under "Aviation".
            w.Add(flag("yb001950", "OC", "Aviation history (1950)"));
            w.Add(flag("yb001951", "OC", "Aviation (1951"));
            w.Add(flag("yb001928", "OC", "Women's suffrage (1928)", "SOC"));
            // As a LIKE pattern, "100% cotton" would also match the next row, "1000 cotton
            // (1930)". The pair shows whether the percent sign is taken literally.
            w.Add(flag("yb001929", "OC", "100% cotton (1929)"));
            w.Add(flag("yb001930", "OC", "1000 cotton (1930)"));
            // The title fits the topic Aviation, but the code cannot be turned into a RIN, so the
            // row has to be reported and not listed.
            w.Add(flag("bad", "OC", "Aviation (1999)"));
            // A code of digits alone is valid for a Special Report, as is the sy form below; the
            // ol form two lines on is not and is reported as bad.
            w.Add(flag("000950", "OL", "The comet", "PHY"));
            // The lower-case category must still be found under Social Science and give the same
            // category bit as SOC.
            w.Add(flag("sy000002", "OL", "Voting", "soc"));
            w.Add(flag("ol000001", "OL", "Broken", "GEO"));
            w.Add(flag("ws000001", "WS", "Planet pictures", "SCI", "http://127.0.0.1/planets"));
            w.Add(flag("ws000002", "WS", "River watch", "GEO", "http://127.0.0.1/rivers"));
            // The word planet belongs to both sites, while mars, nile and river belong to one
            // each. That lets a single search tell the three operators apart.
            for (const auto& [rit, word] :
                 std::vector<std::pair<const char*, const char*>>{{"ws000001", "mars"},
                                                                  {"ws000001", "planet"},
                                                                  {"ws000002", "nile"},
                                                                  {"ws000002", "river"},
                                                                  {"ws000002", "planet"}})
                w.Add(FlagKeywordRow{QString::fromLatin1(rit), QString::fromLatin1(word)});
            // These topics fill the choice list of the Back in Time page, which is why that page's
            // test expects three entries.
            for (const char* topic : {"Aviation", "Women's suffrage", "100% cotton"})
                w.Add(DuvErazuziRow{QString::fromLatin1(topic)});
        });
    }
};

std::uint32_t onlineRin(const char* code)
{
    return CRin(code, true).GetRin();
}

TEST_F(OnlinePagesDbTest, BackInTimeListsTheTopicsYearsAsBoundValues)
{
    buildSample();
    // Two of the five rows whose titles begin with Aviation are listed. The others drop out
    // because of a longer topic, a missing parenthesis and a bad code.
    const OnlineArticleRows aviation = ListBackInTime(&db, "Aviation");
    using Shown = std::vector<std::pair<QString, std::uint32_t>>;
    EXPECT_EQ(shown(aviation),
              (Shown{{"1927", onlineRin("yb001927")}, {"1969", onlineRin("yb001969")}}));
    EXPECT_EQ(aviation.badRits, QStringList{"bad"}); // "(1951" without ")" is skipped silently
    EXPECT_EQ(shown(ListBackInTime(&db, "Women's suffrage")),
              (Shown{{"1928", onlineRin("yb001928")}}));
    // "%" matches itself only: "1000 cotton" is not a row of "100% cotton".
    EXPECT_EQ(shown(ListBackInTime(&db, "100% cotton")), (Shown{{"1929", onlineRin("yb001929")}}));
    // The quotes are part of the value compared with the topics and do not end it, so nothing is
    // found. The count of 13 on the next line shows that the table is unchanged.
    EXPECT_TRUE(ListBackInTime(&db, "'; DROP TABLE [Flag File]; --").rows.empty());
    EXPECT_EQ(countRows("Flag File"), 13);
}

TEST_F(OnlinePagesDbTest, SpecialReportsFilterOnTheFixedCodes)
{
    buildSample();
    // Category 0 stands for all of them. Two reports are listed, and the third comes back in
    // badRits so that the page can name its code.
    const OnlineArticleRows all = ListSpecialReports(&db, 0);
    EXPECT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(all.badRits, QStringList{"ol000001"});
    ASSERT_EQ(ListSpecialReports(&db, 6).rows.size(), 1u); // Physical Science and Math
    EXPECT_EQ(ListSpecialReports(&db, 6).rows[0].title, QStringLiteral("The comet"));
    // The GEO category holds only the report with the bad code, so the list is empty although the
    // table has a row for it. River watch is also GEO but is a web site.
    EXPECT_TRUE(ListSpecialReports(&db, 1).rows.empty()); // only the bad GEO row
    EXPECT_EQ(QString::fromLatin1(ReportCategories()[8].code), QStringLiteral("SOC"));
}

TEST_F(OnlinePagesDbTest, WebSitesFoundByKeyword)
{
    buildSample();
    // The titles are sorted here so that the comparisons do not depend on the order in which
    // FindWebSites returns its rows.
    const auto titles = [this](const QString& expression) {
        QStringList result;
        for (const WebSiteRow& row : FindWebSites(&db, expression))
            result << row.title;
        result.sort();
        return result;
    };
    EXPECT_EQ(titles("mars"), QStringList{"Planet pictures"});
    EXPECT_EQ(titles("mars | nile"), (QStringList{"Planet pictures", "River watch"}));
    EXPECT_EQ(titles("planet & river"), QStringList{"River watch"});
    // Both sites have the word planet, and ! takes away the one that also has nile. With & in the
    // line above, only the site that has both words remains.
    EXPECT_EQ(titles("planet ! nile"), QStringList{"Planet pictures"});
    // The quotes stay inside the search word, so the text is looked up as it stands and matches no
    // keyword.
    EXPECT_TRUE(titles("x' OR '1'='1").isEmpty());
}

TEST_F(OnlinePagesDbTest, ArticleReferenceCarriesTheCategoryBitAndABareFileName)
{
    const FlagRow phy{"000950", "The comet", "", "PHY", ""};
    auto reference = OnlineArticleReference(onlineRin("000950"), phy);
    ASSERT_TRUE(reference);
    // The category is a single bit. PHY is choice 6 in the category list and gives 32, which is 1
    // shifted left by 5; SOC is choice 8 and gives 128, which is 1 shifted left by 7.
    EXPECT_EQ(reference->GetCategory(), 32u);
    EXPECT_EQ(reference->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
    EXPECT_EQ(reference->GetFileName(), QStringLiteral("000950.rcv"));
    EXPECT_EQ(OnlineArticleReference(1, {"sy000002", "", "", "soc", ""})->GetCategory(), 128u);
    // The file name is built from the code, so a code containing a path gives no reference at all.
    // Callers have to allow for the empty result.
    EXPECT_FALSE(OnlineArticleReference(1, {"../x", "", "", "", ""}));
}

// ---- Windows ----

/// Receives QMM_OPENREFERENCE as the program's main window does.
class MainSink : public QWidget {
public:
    std::vector<std::unique_ptr<CReference>> opened;
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            auto* m = static_cast<MessageEvent*>(e);
            if (m->id() == QMM_OPENREFERENCE) {
                EXPECT_EQ(m->wParam(), 8001);
                // Ownership moves from the message to the vector, so the reference can still be
                // examined after the event has been destroyed.
                opened.push_back(m->take<CReference>());
                return true;
            }
        }
        return QWidget::event(e);
    }
};

class OnlinePagesWindowTest : public OnlinePagesDbTest {
protected:
    void SetUp() override
    {
        // The sample is built before the reference services are set and before a test makes its
        // page, since the pages read the database. A derived fixture can switch it off and build a
        // different database.
        if (withSample)
            buildSample();
        ASSERT_TRUE(downloads.isValid());
        ReferenceServices services;
        services.downloadFolder = [this] { return downloads.path(); };
        setReferenceServices(std::move(services));
    }
    // The services hold a lambda that captures this fixture, so they are cleared before it is
    // destroyed.
    void TearDown() override { setReferenceServices({}); }

    // Gives each page callbacks into this fixture. Messages and addresses are only recorded, and
    // the answer to the leave popup is read when it is needed, so a test can change leaveAnswer
    // while the page is open.
    OnlinePageServices pageServices()
    {
        OnlinePageServices s;
        s.database = [this]() -> CXDatabase* { return &db; };
        s.showMessage = [this](const QString& text) { messages << text; };
        s.confirmLeave = [this] { return leaveAnswer; };
        s.launchBrowser = [this](const QString& url) {
            launched << url;
            return true;
        };
        s.mainWindow = [this]() -> QObject* { return &sink; };
        return s;
    }

    // Delivers what the pages have posted. Without it, messages and opened references would not
    // yet have arrived when a test checks for them.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    // Saves a picture only when QM_SCREENSHOT_DIR is set. The file is an extra for looking at the
    // page; no check depends on it.
    static void shoot(QWidget& widget, const char* name)
    {
        if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
            widget.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }

    qmtest::ArtKitHost art;
    QTemporaryDir downloads;
    MainSink sink;
    QStringList messages;
    QStringList launched;
    int leaveAnswer = 1;
    // Must be set before SetUp runs, because SetUp decides by it whether to build the sample.
    bool withSample = true;
};

class EmptyOnlinePagesTest : public OnlinePagesWindowTest {
protected:
    // The fixture's constructor runs before SetUp, so the flag is already false when SetUp reads
    // it.
    EmptyOnlinePagesTest() { withSample = false; }
};

TEST_F(OnlinePagesWindowTest, SpecialReportsOpenWithTheCategoryBit)
{
    // Created without a parent window, so the unique_ptr is the page's only owner.
    std::unique_ptr<OnlineLibraryWnd> page(OnlineLibraryWnd::CreatePage(pageServices(), nullptr));
    ASSERT_TRUE(page);
    page->resize(640, 480);
    page->show();
    settle();
    OnlineArticlePanel* panel = page->panel();
    // All categories together at place 0, then the eight single ones, so the valid choices are 0
    // to 8.
    ASSERT_EQ(panel->combo()->count(), 9);
    // Until a category is chosen the panel stays folded and its list is hidden; the first choice
    // opens it.
    EXPECT_TRUE(panel->collapsed());
    EXPECT_LE(panel->height(), OnlineArticlePanel::kCollapsedHeight);
    EXPECT_FALSE(panel->list()->isVisibleTo(panel));

    panel->Choose(0);
    EXPECT_FALSE(panel->collapsed());
    EXPECT_GT(panel->height(), OnlineArticlePanel::kCollapsedHeight);
    EXPECT_EQ(panel->windowTitle(),
              QStringLiteral("SELECT A CATEGORY.  NOW SELECT A SPECIAL REPORT."));
    EXPECT_EQ(panel->list()->count(), 2);
    // The bad code is reported once for the whole load, and the two good rows are listed all the
    // same.
    EXPECT_EQ(messages, QStringList{"Invalid data discovered in Special Reports data: bad RIT "
                                    "code 'ol000001'."});
    // The first report is selected on its own. The OpenSelected call further down relies on that,
    // since the test selects nothing there.
    EXPECT_EQ(panel->list()->currentRow(), 0);
    shoot(*page, "special-reports.png");

    messages.clear();
    // The bad row would bring its message again if the list were reloaded, so an empty message
    // list shows that the choice was ignored.
    panel->Choose(0); // the same category again does nothing
    EXPECT_TRUE(messages.isEmpty());

    panel->Choose(8); // Social Science
    ASSERT_EQ(panel->list()->count(), 1);
    panel->OpenSelected();
    // The reference is posted to the main window, so it reaches the sink only here.
    settle();
    ASSERT_EQ(sink.opened.size(), 1u);
    EXPECT_EQ(sink.opened[0]->GetCategory(), 128u);
    EXPECT_EQ(sink.opened[0]->GetTitle(), "Voting");
    auto* online = dynamic_cast<COnlineReference*>(sink.opened[0].get());
    ASSERT_TRUE(online);
    EXPECT_EQ(online->GetFileName(), QStringLiteral("sy000002.rcv"));
}

TEST_F(OnlinePagesWindowTest, BackInTimeListsYearsAndLeavesTheSelection)
{
    std::unique_ptr<OurCenturyWnd> page(OurCenturyWnd::CreatePage(pageServices(), nullptr));
    ASSERT_TRUE(page);
    page->resize(640, 480);
    page->show();
    settle();
    OnlineArticlePanel* panel = page->panel();
    ASSERT_EQ(panel->combo()->count(), 3);
    // The topic is found by its text, so the test does not depend on the order of the topics.
    const int aviation = panel->combo()->findText("Aviation");
    panel->Choose(aviation);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("SELECT A TOPIC.  NOW SELECT AN ARTICLE."));
    ASSERT_EQ(panel->list()->count(), 2);
    // A row's text is the year, a line break and the description; the title's own topic is left
    // out because the choice list already shows it.
    EXPECT_TRUE(panel->list()->item(0)->text().startsWith("1927\n"));
    // Unlike Special Reports, this page selects nothing after a choice, so the test sets the
    // current row itself before opening it. Row 1 is the year 1969.
    EXPECT_TRUE(panel->list()->selectedItems().isEmpty());
    shoot(*page, "back-in-time.png");

    panel->list()->setCurrentRow(1);
    panel->OpenSelected();
    settle();
    ASSERT_EQ(sink.opened.size(), 1u);
    EXPECT_EQ(sink.opened[0]->GetRin(), onlineRin("yb001969"));
    EXPECT_EQ(sink.opened[0]->GetCategory(), 2u);
}

// The background pictures are drawn for the smallest frame; on a taller page the band down
// the left edge still runs to the bottom.
TEST_F(OnlinePagesWindowTest, BackgroundBandRunsThePagesWholeHeight)
{
    std::unique_ptr<OnlineLibraryWnd> page(OnlineLibraryWnd::CreatePage(pageServices(), nullptr));
    ASSERT_TRUE(page);
    page->resize(1280, 1000);
    page->show();
    settle();
    const QImage shot = page->grab().toImage();
    // Taken inside the band at row 479, the last one of a page 480 pixels high. The rows checked
    // below begin at 480, where the picture alone would have ended.
    const QRgb bandBottom = shot.pixel(70, 479);
    // Makes sure the band differs from the page beside it. On a page of one colour the loop below
    // would pass without showing anything.
    EXPECT_NE(bandBottom, shot.pixel(150, 995)); // the page colour beside the band
    for (const int y : {480, 700, 999})
        EXPECT_EQ(shot.pixel(70, y), bandBottom) << "y " << y;
    shoot(*page, "special-reports-tall.png");
}

TEST_F(EmptyOnlinePagesTest, EmptyTopicListSaysSoAndDisablesTheChoice)
{
    // The tables exist but hold no rows, so the page finds no topic, reports it once and leaves
    // the choice list empty and disabled.
    build([](ContentDatabaseWriter&) {});
    std::unique_ptr<OurCenturyWnd> page(OurCenturyWnd::CreatePage(pageServices(), nullptr));
    settle();
    EXPECT_EQ(messages, QStringList{"No 'Back in Time' articles available."});
    EXPECT_FALSE(page->panel()->combo()->isEnabled());
    EXPECT_EQ(page->panel()->combo()->count(), 0);
}

TEST_F(OnlinePagesWindowTest, MarkersFollowTheDownloadAndTheRemovalOfTheArticle)
{
    QFile present(QDir(downloads.path()).filePath("yb001927.rcv"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    COnlineArticleListbox list;
    list.resize(300, 200);
    // The file is already in the folder, but the list has no such article yet, so the answer is
    // false.
    EXPECT_FALSE(list.IsDownloaded(onlineRin("yb001927")));
    // Added out of order on purpose: the list sorts the rows itself, so the positions checked
    // below do not follow the calls.
    list.AddArticle(onlineRin("yb001969"), "b title", "second");
    list.AddArticle(onlineRin("yb001927"), "B title", "first");
    list.AddArticle(onlineRin("yb001928"), "a title", "");
    // Sorted without regard to case; equal titles ordered by the whole text.
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("a title\n"));
    // The titles are equal apart from case, so the descriptions decide, and "first" comes before
    // "second".
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("B title\nfirst"));
    EXPECT_TRUE(list.IsDownloaded(onlineRin("yb001927")));
    EXPECT_FALSE(list.IsDownloaded(onlineRin("yb001969")));
    // No file was written for this article, so the marker follows the message and its RIN, not a
    // new look into the folder. The removal below works the same way, while yb001927.rcv is still
    // there.
    sendMessage(&list, CCloud::ArticleDownloadedMessage(), onlineRin("yb001969"));
    EXPECT_TRUE(list.IsDownloaded(onlineRin("yb001969")));
    // A damaged copy that was removed gets its marker back at once; the others keep theirs.
    sendMessage(&list, CCloud::ArticleRemovedMessage(), onlineRin("yb001927"));
    EXPECT_FALSE(list.IsDownloaded(onlineRin("yb001927")));
    EXPECT_TRUE(list.IsDownloaded(onlineRin("yb001969")));
    // Reset drops the articles together with what was known about them, so an article marked a
    // moment ago counts as not downloaded.
    list.Reset();
    EXPECT_FALSE(list.IsDownloaded(onlineRin("yb001969")));
}

TEST_F(OnlinePagesWindowTest, NarrowingTheListMakesWrappedRowsTaller)
{
    COnlineArticleListbox list;
    list.resize(500, 300);
    list.show();
    list.AddArticle(1, "Title", QString("word ").repeated(30));
    // The height at 500 pixels is kept for comparison. The 30 words need more lines at 200 pixels,
    // so the row has to be measured again after the list is resized.
    const int wide = list.MeasureRowHeight(0);
    list.resize(200, 300);
    QCoreApplication::processEvents();
    EXPECT_GT(list.MeasureRowHeight(0), wide);
    // The height used to lay out the row must match the measured one; with an old height, the
    // wrapped text would be cut off or overlap the next row.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), list.MeasureRowHeight(0));
}

TEST_F(OnlinePagesWindowTest, WebSitesSearchExpandsAndOpensOnlyAConfirmedRelease)
{
    std::unique_ptr<WebSitesWnd> page(WebSitesWnd::CreatePage(pageServices(), nullptr));
    ASSERT_TRUE(page);
    page->resize(640, 480);
    page->show();
    settle();
    CWebSitesSearchWnd* panel = page->panel();
    EXPECT_TRUE(panel->collapsed());
    EXPECT_EQ(panel->height(), CWebSitesSearchWnd::kCollapsedHeight);

    // A search without results still opens the panel, because the list is where the user is told
    // that nothing was found.
    panel->wordEdit(0)->setText("zebra");
    panel->Search();
    EXPECT_FALSE(panel->collapsed());
    EXPECT_GT(panel->height(), CWebSitesSearchWnd::kCollapsedHeight);
    EXPECT_EQ(panel->list()->entryCount(), 0); // "No websites found ..." is painted
    shoot(*page, "web-sites-none.png");

    // The hyphen is taken out before the search, so the word becomes planet and finds both sites.
    panel->wordEdit(0)->setText("pla-net");
    panel->Search();
    ASSERT_EQ(panel->list()->entryCount(), 2);
    QCoreApplication::processEvents();
    panel->list()->repaint();
    shoot(*page, "web-sites.png");

    CWebSitesListWnd* list = panel->list();
    // Gives one rectangle for each line of the first entry's wrapped title, measured from the
    // given top edge. The clicks have to fall inside one of them, so the layout is settled first.
    const std::vector<QRect> title = list->TitleLineRects(0, list->contentsRect().top());
    ASSERT_FALSE(title.empty());
    const QPoint on = title.front().center();
    // Press, move off and release: nothing opens.
    QTest::mousePress(list, Qt::LeftButton, {}, on);
    // The event is built by hand so that it reports the left button as still held. The point three
    // pixels above the bottom edge lies away from the title, so the release there must cancel the
    // press.
    QMouseEvent away(QEvent::MouseMove, QPointF(on.x(), list->height() - 3), QPointF(),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list, &away);
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(on.x(), list->height() - 3));
    settle();
    EXPECT_TRUE(launched.isEmpty());
    // Press and release on the title: the site opens after the popup's OK.
    QTest::mouseClick(list, Qt::LeftButton, {}, on);
    settle();
    EXPECT_EQ(launched.size(), 1);
    // The same click with the other answer: the number of launched addresses stays at 1.
    leaveAnswer = 2;
    QTest::mouseClick(list, Qt::LeftButton, {}, on);
    settle();
    EXPECT_EQ(launched.size(), 1);

    // A site removed by a later update.
    panel->OpenSite(onlineRin("ws000099"));
    EXPECT_EQ(messages, QStringList{"The selected web site is no longer available."});

    // A new sites list collapses the panel and clears the results.
    sendMessage(page.get(), WebSitesWnd::LoadDataMessage());
    EXPECT_TRUE(panel->collapsed());
    EXPECT_EQ(panel->height(), CWebSitesSearchWnd::kCollapsedHeight);
    EXPECT_EQ(panel->list()->entryCount(), 0);
}

TEST_F(OnlinePagesWindowTest, WordBoxesDropOtherCharacters)
{
    CWebSitesWordEdit edit;
    // The two spaces and the & are dropped as they are typed, so 12 of the 15 characters remain.
    // Hyphen, apostrophe and full stop stay visible in the box; StripSearchWord removes them only
    // when the search word is made.
    QTest::keyClicks(&edit, "mid-day & o'k.2");
    EXPECT_EQ(edit.text(), QStringLiteral("mid-dayo'k.2"));
}

} // namespace
