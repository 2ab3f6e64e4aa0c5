// The article window in a frame over the sample discs: opening by reference, with hits, by
// state and as the monthly feature, the fallback and failed opens, back and forward, tables,
// and the recent articles across a restart.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/ReferenceList.h"
#include "ui/CFilmStripWnd.h"

#include <QDate>
#include <QFile>

using namespace qm;
using articlewin::drain;

TEST_F(ArticleWindow, OpensByReferenceAndRecordsTheState)
{
    // No monthly feature in the download folder: the fallback article is open.
    EXPECT_EQ(title(), kFallbackTitle);
    open(article(101));
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(frame().GetCurrentMainWin(), &win());
    EXPECT_EQ(win().GetCurrentArticleNumber(), 101u);
    ASSERT_EQ(frame().GetBackList().GetCount(), 1);
    EXPECT_EQ(recentKey(1), "101 Mars");
    EXPECT_GT(win().GetFilmStrip()->Control()->GetItemCount(), 0);

    // The same article again in mode 0 only moves the marks; mode 2 reloads and records.
    open(article(101, {CHitLocation(3, 10, 4)}));
    EXPECT_EQ(frame().GetBackList().GetCount(), 1);
    ASSERT_NE(win().GetDocument()->GetHitList(), nullptr);
    EXPECT_EQ(win().GetDocument()->GetHitList()->GetAt(0)->GetLength(), 0u);
    postMessage<CReference>(&win(), QMM_OPENREFERENCE, CArticleMainWin::kModeReload, article(101));
    drain();
    EXPECT_EQ(frame().GetBackList().GetCount(), 2);

    // What the frame's menu reads: the article on show and whether Find marked its hits.
    DefaultFrameParts parts;
    EXPECT_EQ(parts.ArticleState(&win()).articleNumber, 101u);
    EXPECT_FALSE(parts.ArticleState(&win()).openedFromFind);
    postMessage<CReference>(&win(), QMM_OPENREFERENCE, CArticleMainWin::kModeFoundText,
                            article(101, {CHitLocation(1, 0, 4)}));
    drain();
    EXPECT_TRUE(parts.ArticleState(&win()).openedFromFind);
    EXPECT_EQ(frame().GetBackList().GetCount(), 2);
}

TEST_F(ArticleWindow, BackAndForwardRestoreTheStates)
{
    open(article(101));
    open(article(102));
    EXPECT_EQ(title(), "Jupiter");
    frame().OnBack();
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(frame().GetForwardList().GetCount(), 1);
    frame().OnForward();
    drain();
    EXPECT_EQ(title(), "Jupiter");
    EXPECT_EQ(frame().GetForwardList().GetCount(), 0);
    EXPECT_EQ(frame().GetBackList().GetCount(), 2);
}

TEST_F(ArticleWindow, BackAndForwardComeBackWhereTheTextWas)
{
    open(article(101));
    CArticleTextWin* text = win().GetTextWin();
    text->OnVScroll(CArticleTextWin::kThumbTrack, 12 * text->LineHeight());
    ASSERT_GT(text->TopLine(), 0);
    const auto marsTop = text->TopPosition();
    open(article(102));
    EXPECT_EQ(text->TopLine(), 0);
    text->OnVScroll(CArticleTextWin::kThumbTrack, 5 * text->LineHeight());
    ASSERT_GT(text->TopLine(), 0);
    const auto jupiterTop = text->TopPosition();

    frame().OnBack();
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(text->TopPosition(), marsTop);
    frame().OnForward();
    drain();
    EXPECT_EQ(title(), "Jupiter");
    EXPECT_EQ(text->TopPosition(), jupiterTop);
    frame().OnBack();
    drain();
    EXPECT_EQ(text->TopPosition(), marsTop) << "every time";
}

TEST_F(ArticleWindow, AnUnreadableUpdateArticleSaysSoAndKeepsTheArticleOnShow)
{
    open(article(101));
    CArticleTextWin* text = win().GetTextWin();
    text->OnVScroll(CArticleTextWin::kThumbTrack, 8 * text->LineHeight());
    const auto top = text->TopPosition();
    const int states = frame().GetBackList().GetCount();
    QFile damaged(app->downloads.filePath("012345.rcv"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(3000, '\x7f'));
    damaged.close();

    postMessage<CReference>(&win(), QMM_OPENUPDATEDARTICLE, 0, article(10'012'345));
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(text->TopPosition(), top) << "where it was";
    EXPECT_EQ(frame().GetBackList().GetCount(), states);
    ASSERT_EQ(kit->messages.size(), 1);
    // The damaged download goes, so that opening the update again fetches it anew.
    EXPECT_EQ(kit->messages.front(), "The downloaded copy of this article was damaged and has "
                                     "been removed.  Open the article again to download it anew.");
    EXPECT_EQ(kit->errorMessages, kit->messages) << "with the error icon";
    EXPECT_FALSE(damaged.exists());
}

TEST_F(ArticleWindow, SearchResultsLandOnTheFirstHit)
{
    postMessage<CReference>(&frame(), QMM_OPENWITHHITS, kFeatureArticle,
                            article(101, {CHitLocation(3, 5, 6), CHitLocation(4, 1, 3)}));
    drain();
    EXPECT_EQ(title(), "Mars");
    const CArticleTextWin* text = win().GetTextWin();
    // The view has moved down to the hit, which is on screen.
    int hitLine = 0;
    while (hitLine < text->LineCount() &&
           text->Layout().lines()[static_cast<std::size_t>(hitLine)].section < 3)
        ++hitLine;
    EXPECT_GT(text->TopLine(), 0);
    EXPECT_LE(text->TopLine(), hitLine);
    EXPECT_LT(hitLine, text->TopLine() + text->ClientHeight() / text->LineHeight());
    EXPECT_FALSE(frame().GetSearchTabWin()->isHidden()) << "the search tab shows the results";
}

TEST_F(ArticleWindow, AFailedOpenShowsThePreviousArticleAndTheWindowStaysUsable)
{
    // No article before: the fallback article comes back, and the window takes the next
    // request.
    open(article(100)); // the sample numbers its articles from 101
    EXPECT_EQ(title(), kFallbackTitle);
    open(article(101));
    EXPECT_EQ(title(), "Mars");
    const int states = frame().GetBackList().GetCount();
    open(article(100)); // the sample numbers its articles from 101
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(frame().GetBackList().GetCount(), states) << "a failed open records nothing";
    EXPECT_TRUE(win().GetTextWin()->isEnabled());
}

TEST_F(ArticleWindow, TheMonthlyFeatureOrElseTheFallbackArticleOpens)
{
    open(article(101));
    // No feature of the month in the download folder: the fallback article.
    EXPECT_EQ(sendMessage(&win(), QMM_ACTIVATE, kFeatureArticle, 1), 1);
    drain();
    EXPECT_EQ(title(), kFallbackTitle);

    // The sample site's feature, put there under this month's name, as the reader finds it.
    const SiteSpotlight spotlight;
    ASSERT_TRUE(spotlight.CopyTo(app->downloads));
    EXPECT_EQ(sendMessage(&win(), QMM_ACTIVATE, kFeatureArticle, 1), 1);
    drain();
    EXPECT_EQ(title(), "Spotlight: The Night Sky This Month");
    open(article(102));
    EXPECT_EQ(title(), "Jupiter");
}

TEST_F(ArticleWindow, AMonthlyFeatureThatIsNotThereBringsThePreviousArticleBackWhole)
{
    // Sample discs without the fallback article.
    struct WithoutFallback : DataFolderLocator {
        WithoutFallback()
        {
            qm::content::Encyclopedia book = articlewin::sampleBook();
            book.articles.erase(CArticleMainWin::kFallbackArticle);
            qm::builder::DiscBuilder(book).build(root.path());
        }
        std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override
        {
            return qm::builder::DiscBuilder::dataFolder(root.path(), disc == 2 ? 2 : 1) + u'/';
        }
        QTemporaryDir root;
    } discs;
    // The reader starts again on them.
    app.reset();
    app = std::make_unique<articlewin::App>(settings.filePath("quillmark.ini"), 1);
    qm::setReferenceServices(
        {&articlewin::sampleRomLinks(), &discs, [this] { return app->downloads.path() + u'/'; }});
    app->MakeFrame().show();
    drain();
    open(article(101));
    const int pictures = win().GetFilmStrip()->Control()->GetItemCount();
    ASSERT_GT(pictures, 0);
    // Neither the month's feature nor the fallback article: 0 tells the frame, and Mars
    // comes back with its own pictures, never its title over an empty body.
    EXPECT_EQ(sendMessage(&win(), QMM_ACTIVATE, kFeatureArticle, 1), 0);
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(win().GetCurrentArticleNumber(), 101u);
    EXPECT_EQ(win().GetFilmStrip()->Control()->GetItemCount(), pictures);
    open(article(102));
    EXPECT_EQ(title(), "Jupiter");
    app.reset(); // before the discs it reads go
}

TEST_F(ArticleWindow, RecentArticlesSurviveARestart)
{
    // The article the window opens on its own is listed as no choice of the reader's: a full
    // disc that loses it has lost nothing the reader did. What the reader opens is theirs.
    EXPECT_EQ(app->unchosen,
              QStringList({"ARTICLES/1", "ARTICLES/2", "ARTICLES/3", "ARTICLES/4", "ARTICLES/5"}));
    app->unchosen.clear();
    for (std::uint32_t rin : {101u, 102u, 103u})
        open(article(rin));
    EXPECT_EQ(app->unchosen, QStringList());
    // The fallback article the window started on is in the list too.
    EXPECT_EQ(win().GetRecentTitles(), QStringList({"Sun", "Jupiter", "Mars", kFallbackTitle}));
    start(1);
    open(article(104));
    EXPECT_EQ(win().GetRecentTitles(),
              QStringList({"Danube", kFallbackTitle, "Sun", "Jupiter", "Mars"}));

    // The older article opened again moves to key "1"; a sixth distinct one pushes out the
    // oldest.
    open(article(101));
    EXPECT_EQ(recentKey(1), "101 Mars");
    for (std::uint32_t rin : {105u, 106u})
        open(article(rin));
    EXPECT_EQ(win().GetRecentCount(), 5);
    EXPECT_EQ(recentKey(5), "199999 " + kFallbackTitle);
    EXPECT_FALSE(win().GetRecentTitles().contains("Jupiter"));
    EXPECT_FALSE(win().GetRecentTitles().contains("Sun"));
}

// Every entry the recent-articles menu shows comes back after a restart, the Monthly
// Spotlight (an article delivered online) among them, wherever it stands in the list and
// however long the list is. Each list also holds the article the restart shows (here the
// fallback article: the Spotlight's file has gone), so the restart pushes nothing out.
TEST_F(ArticleWindow, EveryRecentEntrySurvivesARestartWithTheSpotlightAmongThem)
{
    const SiteSpotlight feature;
    const QString spotlight = QStringLiteral("Spotlight: The Night Sky This Month");
    for (int length = 2; length <= 5; ++length) {
        for (int place = 0; place < length; ++place) { // 0: the oldest
            SCOPED_TRACE(testing::Message() << length << " entries, the Spotlight at " << place);
            for (int key = 1; key <= 5; ++key)
                app->WriteProfileValue(u"ARTICLES", QString::number(key), QString());
            start(1); // on the fallback article
            ASSERT_TRUE(feature.CopyTo(app->downloads));
            // Opened oldest first: the Spotlight at its place, the fallback article at the
            // first other one, Mars, Jupiter, ... at the rest.
            std::uint32_t next = 101;
            bool fallbackPlaced = false;
            for (int slot = 0; slot < length; ++slot) {
                if (slot == place) { // Help > Monthly Spotlight
                    sendMessage(&win(), QMM_ACTIVATE, kFeatureArticle, 1);
                    drain();
                } else if (!fallbackPlaced) {
                    open(article(CArticleMainWin::kFallbackArticle));
                    fallbackPlaced = true;
                } else {
                    open(article(next++));
                }
            }
            QStringList shown = win().GetRecentTitles();
            ASSERT_EQ(shown.size(), length);
            ASSERT_EQ(shown.indexOf(spotlight), length - 1 - place);

            start(1); // a new download folder, without the Spotlight
            EXPECT_EQ(title(), kFallbackTitle);
            QStringList after = win().GetRecentTitles();
            shown.sort();
            after.sort();
            EXPECT_EQ(after.join(u'|').toStdString(), shown.join(u'|').toStdString());
        }
    }
    // The Spotlight kept in the list opens from the menu when its file is there.
    ASSERT_TRUE(feature.CopyTo(app->downloads));
    sendMessage(&win(), QMM_OPENRECENT, 0, win().GetRecentTitles().indexOf(spotlight));
    drain();
    EXPECT_EQ(title(), spotlight);
}

TEST_F(ArticleWindow, AnArticleIsListedOnceAmongTheRecentOnes)
{
    // Online records: one offered under two numbers, as the monthly feature is, and titles
    // that differ only in case and spacing or not at all.
    const std::pair<const char*, const char*> records[] = {
        {"000771.rcv", "Spotlight: The Night Sky This Month"},
        {"000772.rcv", "Spotlight: The Night Sky This Month"},
        {"000773.rcv", "spotlight:  the night sky  this month"},
        {"000774.rcv", "Spotlight: The Day Sky"},
    };
    const QString night = QStringLiteral("Spotlight: The Night Sky This Month");
    struct Case {
        const char* what;
        std::vector<std::unique_ptr<CReference>> opens;
        QStringList titles; // newest first
    };
    auto refs = [](std::initializer_list<std::uint32_t> rins) {
        std::vector<std::unique_ptr<CReference>> list;
        for (std::uint32_t rin : rins)
            list.push_back(article(rin));
        return list;
    };
    Case cases[] = {
        {"one record under two numbers",
         refs({10'000'771, 101, 10'000'772}),
         {night, "Mars", kFallbackTitle}},
        {"a title differing in case and spacing",
         refs({10'000'771, 10'000'773}),
         {"spotlight:  the night sky  this month", kFallbackTitle}},
        {"distinct titles",
         refs({10'000'771, 10'000'774}),
         {"Spotlight: The Day Sky", night, kFallbackTitle}},
        {"the same number, once with a hit", refs({101, 102}), {"Mars", "Jupiter", kFallbackTitle}},
    };
    cases[3].opens.push_back(article(101, {CHitLocation(5, 0, 0)}));
    for (auto& c : cases) {
        for (int key = 1; key <= 5; ++key)
            app->WriteProfileValue(u"ARTICLES", QString::number(key), QString());
        start(1); // a new download folder
        for (const auto& [name, heading] : records) {
            builder::ArticleDraft record;
            record.version = 2002;
            record.title = heading;
            builder::ArticleSectionDraft section;
            section.title = "Sky";
            section.paragraphs.push_back(
                builder::ArticleParagraphDraft::textParagraph({{"Stars."}}));
            record.sections.push_back(std::move(section));
            ASSERT_TRUE(saveOnline(record, name));
        }
        for (auto& r : c.opens)
            open(std::move(r));
        EXPECT_EQ(win().GetRecentTitles().join(u'|').toStdString(),
                  c.titles.join(u'|').toStdString())
            << c.what;
    }
}

TEST_F(ArticleWindow, StoredRecentValuesAreReadWithCare)
{
    app->WriteProfileValue(u"ARTICLES", u"1", QStringLiteral("102 Jupiter"));
    app->WriteProfileValue(u"ARTICLES", u"2", QStringLiteral("101Mars"));
    app->WriteProfileValue(u"ARTICLES", u"3", QStringLiteral("101 Mars"));
    start(1);
    open(article(105));
    EXPECT_EQ(win().GetRecentTitles(), QStringList({"Nile", kFallbackTitle, "Jupiter", "Mars"}));

    // Menu indexes outside the list open nothing.
    const int states = frame().GetBackList().GetCount();
    for (qintptr index : {-1, 4, 7})
        sendMessage(&win(), QMM_OPENRECENT, 0, index);
    drain();
    EXPECT_EQ(frame().GetBackList().GetCount(), states);
    sendMessage(&win(), QMM_OPENRECENT, 0, 3);
    drain();
    EXPECT_EQ(title(), "Mars");
}

TEST_F(ArticleWindow, ARelatedLinkLandsOnTheSectionItsNumberNames)
{
    // An article delivered online whose fifth section is numbered 12 in its number map.
    builder::ArticleDraft record;
    record.version = 2002;
    record.title = "Delivered";
    for (int i = 0; i < 8; ++i) {
        builder::ArticleSectionDraft section;
        section.title = "Part " + std::to_string(i);
        section.number = static_cast<std::uint8_t>(i == 4 ? 12 : 0);
        for (int j = 0; j < 12; ++j)
            section.paragraphs.push_back(builder::ArticleParagraphDraft::textParagraph(
                {{"Paragraph " + std::to_string(j) + " of part " + std::to_string(i) + "."}}));
        record.sections.push_back(std::move(section));
    }
    ASSERT_TRUE(saveOnline(record, "000777.rcv"));

    win().SetOpenedFromRelated(true);
    open(article(10'000'777, {CHitLocation(12, 0, 0)}));
    EXPECT_EQ(title(), "Delivered");
    EXPECT_EQ(win().GetDocument()->GetFirstHitSection(), 4);
    EXPECT_EQ(recentKey(1), "10000777 Delivered") << "articles delivered online are kept too";
    EXPECT_EQ(recentKey(2), "199999 " + kFallbackTitle);
    EXPECT_EQ(win().GetRecentTitles(), QStringList({"Delivered", kFallbackTitle}));
}

TEST_F(ArticleWindow, ContributorsPagesOutsideOneToFourAreRefused)
{
    EXPECT_EQ(sendMessage(&win(), QMM_SHOWCONTRIBUTORS, 0, 5), 1);
    EXPECT_EQ(sendMessage(&win(), QMM_SHOWCONTRIBUTORS, 0, 2), 0);
    ASSERT_NE(win().GetSpecialReference(), nullptr);
    EXPECT_EQ(win().GetSpecialReference()->GetRin(), 900002u);
}

TEST(ArticleMonthlyFeature, FileCodeOfTheMonth)
{
    EXPECT_EQ(CArticleMainWin::MonthlyFeatureCode(QDate(2003, 3, 14)), "yb203903");
    EXPECT_EQ(CArticleMainWin::MonthlyFeatureCode(QDate(1999, 12, 1)), "yb199912");
}

TEST_F(ArticleWindow, AHitInATableOpensTheTableAndRecordsItsTitle)
{
    open(article(101));
    const int states = frame().GetBackList().GetCount();
    sendMessage(&win(), QMM_OPENTABLE, 0, 235); // no table numbered 5
    EXPECT_EQ(frame().GetBackList().GetCount(), states);

    postMessage<CReference>(&frame(), QMM_OPENWITHHITS, kFeatureArticle,
                            article(102, {CHitLocation(200, 0, 0)}));
    drain();
    EXPECT_EQ(title(), "Jupiter");
    ASSERT_EQ(frame().GetBackList().GetCount(), states + 1);
    auto state = frame().GetBackList().Pop();
    EXPECT_EQ(state->GetTitle(), fromCp1252(*win().GetDocument()->GetTableTitle(0)));
    EXPECT_EQ(win().GetDocument()->GetCurrentTable(), 0);
}

TEST(ArticleState, TitleAndClone)
{
    auto r = std::make_unique<CReference>();
    r->SetRin(101);
    r->SetTitle(std::string(70, 'a'));
    const CArticleStateObj state(std::move(r));
    EXPECT_EQ(state.GetId(), kFeatureArticle);
    EXPECT_EQ(state.GetTitle().size(), 63);
    const auto copy = state.Clone();
    EXPECT_EQ(copy->GetTitle(), state.GetTitle());
    EXPECT_EQ(static_cast<CArticleStateObj&>(*copy).GetReference()->GetRin(), 101u);

    auto longTitle = std::make_unique<CReference>();
    longTitle->SetTitle(std::string(128, 'b'));
    EXPECT_TRUE(CArticleStateObj(std::move(longTitle)).GetTitle().isEmpty());
}
