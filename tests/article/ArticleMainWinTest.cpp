// The article window in a frame over the sample discs: opening by reference, with hits and by
// state, the fallback, recent articles across a restart, the layout of the three screen
// classes, pane toggling, printing, saving, the media strip and the clear window.

#include "ArticleWindowFixture.h"
#include "article/ArticleDoc.h"
#include "article/ui/ArticleReferences.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CClearWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "builder/ArticleRecordWriter.h"
#include "builder/ContentReader.h"
#include "builder/SiteWriter.h"
#include "data/disc/TextFile.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "online/ui/COnlineExtrasWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CFilmStripWnd.h"
#include "ui/CGenericTabWin.h"
#include "ui/CRollOverButton.h"
#include "ui/PrinterProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace qm;
using articlewin::drain;

namespace {

/// The title of the sample discs' fallback article.
const QString kFallbackTitle = QStringLiteral("Welcome to Quillmark");

std::unique_ptr<CReference> article(std::uint32_t rin, std::vector<CHitLocation> hits = {})
{
    auto r = makeReference(rin, {});
    if (!hits.empty()) {
        auto list = std::make_unique<CHitList>();
        for (const auto& h : hits)
            list->Add(h);
        r->SetHitList(std::move(list));
    }
    return r;
}

class ArticleWindow : public ::testing::Test {
protected:
    void SetUp() override { start(1); }

    void start(int screenClass)
    {
        app.reset();
        kit.reset();
        kit = std::make_unique<articlewin::BundleKit>(screenClass);
        app = std::make_unique<articlewin::App>(settings.filePath("quillmark.ini"), screenClass);
        app->MakeFrame().show();
        drain();
    }
    CBaseWindow& frame() { return *app->frame; }
    CArticleMainWin& win() { return *static_cast<CArticleMainWin*>(frame().GetArticleMainWin()); }

    void open(std::unique_ptr<CReference> r, int mode = kFeatureArticle)
    {
        postMessage<CReference>(&frame(), QMM_OPENREFERENCE, mode, std::move(r));
        drain();
    }
    QString title() const
    {
        auto* w = static_cast<CArticleMainWin*>(app->frame->GetArticleMainWin());
        return w->GetDocument() && w->GetDocument()->IsLoaded()
                   ? fromCp1252(w->GetDocument()->GetTitle())
                   : QString();
    }
    QString recentKey(int key) const
    {
        return app->GetProfileValue(u"ARTICLES", QString::number(key), {});
    }

    QTemporaryDir settings;
    std::unique_ptr<articlewin::BundleKit> kit;
    std::unique_ptr<articlewin::App> app;
};

} // namespace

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

TEST_F(ArticleWindow, ADoubleClickedPictureOpensItsItemsWindow)
{
    open(article(101));
    const CArticleFilmStrip& strip = *win().GetFilmStrip();
    const auto positionOf = [&](std::uint32_t rin) {
        for (std::size_t p = 0; p < strip.PictureIndex().size(); ++p) {
            if (win().GetDocument()->GetMediaRin(strip.PictureIndex()[p]) == rin)
                return static_cast<int>(p);
        }
        return -1;
    };
    const int map = positionOf(3000001);
    const int picture = positionOf(1001011);
    ASSERT_GE(map, 0);
    ASSERT_GE(picture, 0);
    EXPECT_EQ(frame().GetAtlasWin(), nullptr);
    win().GetFilmStrip()->OnThumbnailDblClk(map);
    drain();
    EXPECT_NE(frame().GetAtlasWin(), nullptr) << "maps go to the atlas";
    win().GetFilmStrip()->OnThumbnailDblClk(picture);
    drain();
    EXPECT_NE(frame().GetMediaResourceWin(), nullptr) << "pictures go to the media window";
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
    EXPECT_EQ(kit->messages.front(), "Unable to access article data");
}

TEST_F(ArticleWindow, SelectAllCoversTheLastSectionAndCopyNeedsTheTextFocused)
{
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    open(article(114));
    CArticleTextWin* text = win().GetTextWin();
    text->setFocus();
    ASSERT_TRUE(win().CanSelectAll());
    sendMessage(&win(), QMM_SELECTALL);
    ASSERT_TRUE(text->IsAllSelected());
    const std::string last(win().GetDocument()->GetSection(2)->GetText());
    EXPECT_TRUE(text->GetSelectedText().ends_with(last.substr(last.size() - 20)));
    // At the end of the article the last section's lines are lavender.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(text, &end);
    const QImage& page = text->Page();
    const int bottom = (text->ClientHeight() / text->LineHeight()) * text->LineHeight();
    int painted = 0;
    for (int y = bottom - 3 * text->LineHeight(); y < bottom; ++y)
        for (int x = 0; x < page.width(); ++x)
            painted += (page.pixel(x, y) & 0xFFFFFF) == 0xDAC8E6u ? 1 : 0;
    EXPECT_GT(painted, 100);

    QApplication::clipboard()->setText(QStringLiteral("before"));
    QLineEdit elsewhere(&win()); // as a pane's or a tab's field would hold it
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_TRUE(elsewhere.hasFocus());
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "the focus is elsewhere";
    text->setFocus();
    win().Copy();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Photosynthesis"));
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
    QTemporaryDir site;
    qm::builder::writeSampleSite(
        qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT "/site")), {},
        site.path());
    const QStringList features = QDir(site.path()).entryList({"yb*.rcv"});
    ASSERT_EQ(features.size(), 1);
    ASSERT_TRUE(
        QFile::copy(QDir(site.path()).filePath(features.front()),
                    app->downloads.filePath(
                        CArticleMainWin::MonthlyFeatureCode(QDate::currentDate()) + ".rcv")));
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
    for (std::uint32_t rin : {101u, 102u, 103u})
        open(article(rin));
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
    const auto bytes = builder::writeArticleRecord(record);
    QFile file(app->downloads.filePath("000777.rcv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    win().SetOpenedFromRelated(true);
    open(article(10'000'777, {CHitLocation(12, 0, 0)}));
    EXPECT_EQ(title(), "Delivered");
    EXPECT_EQ(win().GetDocument()->GetFirstHitSection(), 4);
    EXPECT_EQ(recentKey(1), "199999 " + kFallbackTitle)
        << "online articles stay out of the settings";
    EXPECT_EQ(win().GetRecentTitles(), QStringList({"Delivered", kFallbackTitle}));
}

TEST_F(ArticleWindow, ContributorsPagesOutsideOneToFourAreRefused)
{
    EXPECT_EQ(sendMessage(&win(), QMM_SHOWCONTRIBUTORS, 0, 5), 1);
    EXPECT_EQ(sendMessage(&win(), QMM_SHOWCONTRIBUTORS, 0, 2), 0);
    ASSERT_NE(win().GetSpecialReference(), nullptr);
    EXPECT_EQ(win().GetSpecialReference()->GetRin(), 900002u);
}

TEST(ArticleLayout, PanesByScreenClass)
{
    struct Case {
        int screenClass;
        QSize size;
        QRect text, strip, outline, leftColumn, leftBottom;
    };
    // clang-format off
    const Case cases[] = {
        {0, {640, 400},  {257, 62, 373, 338}, {162, 36, 60, 364}, {257, 42, 100, 15},
                         {10, 10, 237, 380},  {10, 222, 237, 168}},
        {1, {900, 500},  {255, 66, 535, 434}, {160, 38, 60, 462}, {255, 42, 148, 19},
                         {10, 10, 235, 480},  {10, 228, 235, 262}},
        {2, {1024, 700}, {320, 70, 694, 630}, {225, 42, 60, 658}, {320, 42, 180, 23},
                         {10, 10, 292, 680},  {10, 337, 292, 353}},
        // Wider than 1025: the text pane ends 10 pixels before the toolbar's right edge.
        {2, {1280, 700}, {320, 70, 950, 630}, {225, 42, 60, 658}, {320, 42, 180, 23},
                         {10, 10, 292, 680},  {10, 337, 292, 353}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto l = CArticleMainWin::ComputeLayout(c.screenClass, c.size, 60, c.size.width());
        SCOPED_TRACE(c.screenClass);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.filmStrip, c.strip);
        EXPECT_EQ(l.outlineButton, c.outline);
        EXPECT_EQ(l.leftColumn, c.leftColumn);
        EXPECT_EQ(l.leftBottom, c.leftBottom);
    }

    // Any other class takes the layout of class 0.
    const auto other = CArticleMainWin::ComputeLayout(5, {640, 400}, 60, 640);
    const auto zero = CArticleMainWin::ComputeLayout(0, {640, 400}, 60, 640);
    EXPECT_EQ(other.text, zero.text);
    EXPECT_EQ(other.leftColumn, zero.leftColumn);
    EXPECT_EQ(other.titleLeft, zero.titleLeft);
}

TEST_F(ArticleWindow, TheWindowPlacesItsPanesForEachScreenClass)
{
    for (int screenClass : {0, 1, 2}) {
        start(screenClass);
        open(article(101));
        SCOPED_TRACE(screenClass);
        const auto expected = CArticleMainWin::ComputeLayout(
            screenClass, win().size(), win().GetFilmStrip()->width(), win().width());
        EXPECT_EQ(win().GetTextWin()->geometry(), expected.text);
        EXPECT_EQ(win().GetFilmStrip()->pos(), expected.filmStrip.topLeft());
        EXPECT_EQ(win().GetPaneButton(CArticleMainWin::kOutlinePane)->pos(),
                  expected.outlineButton.topLeft());
        EXPECT_TRUE(win().GetTextWin()->isVisible());
    }
}

TEST(ArticleTitle, ShrinksUntilItFits)
{
    const QRect band(QPoint(257, 4), QPoint(629, 37)); // 373 pixels wide
    const auto measureOf = [](const QString& title) {
        return [title](int px, int width) {
            const QFontMetrics m(CArticleMainWin::TitleFont(px));
            if (width <= 0)
                return QSize(m.horizontalAdvance(title), m.height());
            return m.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, title).size();
        };
    };
    const QString word(60, QLatin1Char('M'));
    const auto fit = CArticleMainWin::FitTitle(word, band, measureOf(word));
    EXPECT_EQ(fit.pixelHeight, 12) << "60 capitals never fit: the last step is 12";

    const QString shortTitle = QStringLiteral("Mars");
    EXPECT_EQ(CArticleMainWin::FitTitle(shortTitle, band, measureOf(shortTitle)).pixelHeight, 32);

    // A wrapped title shrinks while taller than 34 pixels and then ends at the band's bottom.
    const QString words =
        QStringLiteral("The history of the printing press in early modern Europe");
    const auto wrapped = CArticleMainWin::FitTitle(words, band, measureOf(words));
    EXPECT_LT(wrapped.pixelHeight, 32);
    EXPECT_LE(measureOf(words)(wrapped.pixelHeight, band.width()).height(), 34);
    EXPECT_EQ(wrapped.rect.bottom(), band.bottom());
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

TEST(ArticleTitle, CategoryPictures)
{
    const std::pair<std::uint32_t, int> cases[] = {{1, 224},  {2, 221},   {4, 225},
                                                   {8, 226},  {16, 228},  {32, 231},
                                                   {64, 232}, {128, 233}, {0, 0}};
    for (const auto& [category, bitmap] : cases)
        EXPECT_EQ(CArticleMainWin::CategoryBitmap(category), bitmap) << category;
}

namespace {

/// A pane that records what it is asked to print.
class RecordingPane : public CGenericTabWin {
public:
    std::vector<int>* log = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            log->push_back(static_cast<MessageEvent*>(e)->lParam());
            return true;
        }
        return CGenericTabWin::event(e);
    }
};

/// Records the print messages the text window gets.
class PrintLog : public QObject {
public:
    std::vector<int> log;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType() &&
            static_cast<MessageEvent*>(e)->id() == QMM_PRINTARTICLETEXT)
            log.push_back(static_cast<int>(static_cast<MessageEvent*>(e)->lParam()));
        return false;
    }
};

/// Plugs an outline and a related-articles pane into the window, which owns them from then on.
std::pair<RecordingPane*, RecordingPane*> plugOutlineAndRelated(CArticleMainWin& win)
{
    auto* outline = new RecordingPane;
    outline->Create(QStringLiteral("ARTICLE OUTLINE"), {}, nullptr, 1);
    auto* related = new RecordingPane;
    related->Create(QStringLiteral("RELATED INFO: CD-ROM"), {}, nullptr, 2);
    win.SetPane(CArticleMainWin::kOutlinePane, outline);
    win.SetPane(CArticleMainWin::kRelatedPane, related);
    return {outline, related};
}

} // namespace

TEST_F(ArticleWindow, PaneButtonsToggleTheirPanes)
{
    open(article(101));
    auto [outline, related] = plugOutlineAndRelated(win());
    frame().show();

    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOutlinePane);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->geometry(), win().GetLayout().leftColumn);
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    EXPECT_FALSE(outline->isVisible());
    EXPECT_TRUE(related->isVisible());
    EXPECT_TRUE(win().GetPaneButton(CArticleMainWin::kRelatedPane)->GetCheckState());
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kNoPane);
    EXPECT_FALSE(related->isVisible());

    // The online pane takes the same place; showing a tab closes the panes, and opening a
    // pane hides the tab again.
    win().OnPaneButton(CArticleMainWin::kOnlinePane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOnlinePane);
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftColumn);
    EXPECT_FALSE(related->isVisible());
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    frame().ShowSearchTab();
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kNoPane);
    EXPECT_FALSE(outline->isVisible());
    EXPECT_TRUE(frame().GetSearchTabWin()->isVisible());
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    EXPECT_FALSE(frame().GetSearchTabWin()->isVisible());
}

TEST_F(ArticleWindow, TheCategoryBandLeavesNoStripAroundTheLeftColumn)
{
    open(article(101)); // a Physical Sciences article: the band sits at the top left
    auto [outline, related] = plugOutlineAndRelated(win());
    (void)related;
    frame().show();
    drain();
    const QColor background(255, 255, 231);
    const auto corner = [this] { return win().grab().toImage().pixelColor(2, 2); };
    ASSERT_NE(corner(), background) << "the band shows while the left column is empty";

    frame().ShowSearchTab();
    drain();
    EXPECT_EQ(corner(), background) << "no strip of the band around the search tab";
    frame().GetSearchTabWin()->hide();
    drain();
    EXPECT_NE(corner(), background);
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    drain();
    EXPECT_EQ(corner(), background) << "nor around a pane";
    outline->move(400, 300); // dragged away: the band comes back
    drain();
    EXPECT_NE(corner(), background);
}

TEST_F(ArticleWindow, TheOnlinePaneListsTheArticlesUpdatesAndShowsOneUnderIt)
{
    QFile updates(QDir(app->downloads.path()).filePath("up200212.001"));
    ASSERT_TRUE(updates.open(QIODevice::WriteOnly));
    updates.write(WithChecksumTrailer("Mars|000101|up000101|up000102\r\n\r\n"
                                      "up000101|Dust storms|<b>Dust storms</b> in December.\r\n"
                                      "up000102|A new crater|A crater is named.\r\n"));
    updates.close();
    open(article(101));
    EXPECT_TRUE(win().GetPaneButton(CArticleMainWin::kOnlinePane)->isEnabled());
    ASSERT_EQ(win().GetOnlineList()->GetCount(), 2);

    // The pane's double-click on the second update reaches the window as QMM_ARTICLEGOTO 2, 1.
    win().OnPaneButton(CArticleMainWin::kOnlinePane);
    sendMessage(&win(), QMM_ARTICLEGOTO, 2, 1);
    CMiniArticlePane* popup = win().GetUpdatePopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->shownTitle(), QStringLiteral("ARTICLE UPDATE"));
    EXPECT_EQ(popup->geometry(), win().GetLayout().leftBottom);
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftTop);
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        win().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("article-online-pane.png"));
    // Another pane closes the pop-up and the online pane has the column again.
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    drain();
    EXPECT_FALSE(win().GetUpdatePopup());
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftColumn);

    // The Article Updates page's open road: the article with the update under the online pane.
    auto updated = article(101);
    updated->SetUpdateRin(CRin("up000101", true).GetRin());
    postMessage<CReference>(&frame(), QMM_OPENUPDATEDARTICLE, kFeatureArticle, std::move(updated));
    drain();
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOnlinePane);
    ASSERT_TRUE(win().GetUpdatePopup());
    EXPECT_TRUE(win().GetUpdatePopup()->View());

    // Print offers "RELATED INFO: ONLINE", and that choice prints the pane's outline.
    CArticleMainWin::PrintOffer offered;
    win().SetPrintChooser([&](const CArticleMainWin::PrintOffer& o) {
        offered = o;
        return 0;
    });
    win().Print();
    EXPECT_TRUE(offered.online);
    QTemporaryDir printed;
    auto provider = std::make_unique<qm::PdfPrinterProvider>(printed.path());
    const qm::PdfPrinterProvider* pdfs = provider.get();
    qm::setPrinterProvider(std::move(provider));
    win().PrintChoices(CArticleMainWin::kPrintOnline);
    EXPECT_EQ(pdfs->files().size(), 1);
    EXPECT_GT(QFileInfo(pdfs->files().value(0)).size(), 0);
    qm::setPrinterProvider(nullptr);

    // Another article without updates: the online button is off.
    open(article(105));
    EXPECT_FALSE(win().GetPaneButton(CArticleMainWin::kOnlinePane)->isEnabled());
    EXPECT_EQ(win().GetOnlineList()->GetCount(), 0);
}

TEST_F(ArticleWindow, GoingBackSwitchesTheRelatedPaneToTheOutlineOrFocusesTheText)
{
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    open(article(101));
    open(article(102));
    auto [outline, related] = plugOutlineAndRelated(win());
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    frame().OnBack();
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOutlinePane);
    EXPECT_TRUE(outline->isVisible());

    win().OnPaneButton(CArticleMainWin::kOutlinePane); // no pane open
    frame().setFocus();
    frame().OnForward();
    drain();
    EXPECT_EQ(title(), "Jupiter");
    EXPECT_TRUE(win().GetTextWin()->hasFocus());
}

TEST_F(ArticleWindow, PrintChoicesGoToTheirPanesInOrder)
{
    open(article(101));
    QTemporaryDir printed;
    auto provider = std::make_unique<qm::PdfPrinterProvider>(printed.path());
    const qm::PdfPrinterProvider* pdfs = provider.get();
    qm::setPrinterProvider(std::move(provider));
    std::vector<int> paneLog;
    auto* related = new RecordingPane;
    related->log = &paneLog;
    related->Create(QStringLiteral("RELATED INFO: CD-ROM"), {}, nullptr, 2);
    win().SetPane(CArticleMainWin::kRelatedPane, related);
    PrintLog text;
    win().GetTextWin()->installEventFilter(&text);

    win().PrintChoices(2);
    EXPECT_TRUE(text.log.empty());
    win().PrintChoices(0x210);
    EXPECT_EQ(text.log, std::vector<int>({0x200}));
    EXPECT_EQ(paneLog, std::vector<int>({0x10}));
    // The text pane printed the article, once.
    ASSERT_EQ(pdfs->files().size(), 1);
    EXPECT_TRUE(QFile::exists(pdfs->files().front()));

    // The choice is offered what is available: Mars has related articles, no selection.
    CArticleMainWin::PrintOffer offered;
    win().SetPrintChooser([&](const CArticleMainWin::PrintOffer& o) {
        offered = o;
        return 0;
    });
    win().Print();
    EXPECT_TRUE(offered.related);
    EXPECT_FALSE(offered.online);
    EXPECT_FALSE(offered.selectedParagraphs);
    EXPECT_FALSE(offered.searchResults);
    EXPECT_FALSE(offered.dictionary);

    // The frame's dictionary tab prints its visible pane (here its dialog is cancelled).
    int dictionaryPrints = 0;
    qm::dict::setPrintDialogRunner([&](QPrinter&, QWidget*) {
        ++dictionaryPrints;
        return false;
    });
    win().PrintChoices(0x001);
    qm::dict::setPrintDialogRunner({});
    EXPECT_EQ(dictionaryPrints, 1);
    EXPECT_EQ(pdfs->files().size(), 1) << "no article text printed";
    qm::setPrinterProvider(nullptr);
}

TEST_F(ArticleWindow, SaveAsAndCopy)
{
    open(article(101));
    QTemporaryDir out;
    const QString path = out.filePath("article.txt");
    win().SetSaveAsChooser([&] { return path; });
    sendMessage(&win(), QMM_SAVEAS);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("fourth planet"));

    win().SetSaveAsChooser([&] { return out.filePath("no/such/folder/article.txt"); });
    sendMessage(&win(), QMM_SAVEAS);
    EXPECT_EQ(kit->messages, QStringList{"Error writing file.  File not saved."});

    // Copy with nothing selected leaves the clipboard alone; a selection is copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_FALSE(win().OnUpdateCopy());
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    win().GetTextWin()->setFocus();
    win().GetTextWin()->SetSelection({0, 0, 0, 3}, {0, 3, 0, 3}); // the first four characters
    EXPECT_TRUE(win().OnUpdateCopy());
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(),
              fromCp1252(win().GetDocument()->GetSection(0)->GetText().substr(0, 4)));
    sendMessage(&win(), QMM_SELECTALL);
    win().Copy();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("fourth planet"));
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

TEST(FilmStripBase, ItemsGrowTheWindowAndRemoveAllEmptiesIt)
{
    CFilmStripWnd strip;
    EXPECT_EQ(strip.GetItemCount(), 0);
    EXPECT_EQ(strip.GetRollState(), -1);
    EXPECT_EQ(strip.GetItemSize(), QSize(0, 0));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 40, 30));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 50, 20));
    EXPECT_EQ(strip.size(), QSize(56, 70));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 10, 10));
    EXPECT_EQ(strip.RemoveAll(), 3);
    EXPECT_EQ(strip.size(), QSize(56, 0));
    EXPECT_EQ(strip.GetItemCount(), 0);
    EXPECT_FALSE(strip.AddItem(nullptr, 1, 1));
}

namespace {

/// Records the private messages the strip sends its article window.
class MessageLog : public QObject {
public:
    std::vector<std::pair<int, std::pair<qintptr, qintptr>>> log;
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        log.push_back({m->id(), {m->wParam(), m->lParam()}});
        return true;
    }
};

} // namespace

TEST(ArticleFilmStrip, PicturesSkipItemsWithoutOneAndClicksGoToTheirItem)
{
    builder::ArticleDraft record;
    record.title = "Media";
    record.sections.push_back({});
    record.media = {{1000001, 'P', 0, "one"},
                    {1000002, 'P', 0, "two"},
                    {6000010, 'S', 0, "clip"},
                    {1000004, 'P', 0, "four"}};
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(record)));

    articlewin::BundleKit kit(1);
    CArticleFilmStrip strip;
    MessageLog window;
    strip.SetArticleWindow(&window);
    // Item two's record holds no picture that decodes; item four has no record at all.
    strip.SetPictureSource([](const CReference& r) -> std::optional<CDib> {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        if (r.GetRin() == 1000004)
            return std::nullopt;
        return r.GetRin() == 1000002 ? CDib() : CDib::fromImage(image);
    });
    strip.Fill(&doc);
    EXPECT_EQ(strip.PictureIndex(), std::vector<int>({0, 2}));
    EXPECT_EQ(kit.messages,
              QStringList{"GIF Decoder ERROR thumbnail will show detailed information"});
    EXPECT_TRUE(strip.isEnabled());
    EXPECT_FALSE(strip.ScrollDownButton()->isEnabled());

    strip.OnThumbnailClick(1);
    strip.OnThumbnailClick(0);
    drain();
    ASSERT_EQ(window.log.size(), 2u);
    EXPECT_EQ(window.log[0].second, std::make_pair(qintptr(4), qintptr(2))) << "in-text media";
    EXPECT_EQ(window.log[1].second, std::make_pair(qintptr(1), qintptr(0)));

    strip.ScrollForward();
    EXPECT_EQ(strip.Control()->ScrollOffset(), 32);
    EXPECT_TRUE(strip.ScrollDownButton()->isEnabled());
    EXPECT_FALSE(strip.ScrollUpButton()->isEnabled()) << "at the end";

    // An article without media: no pictures, no scroll buttons, the strip disabled.
    CArticleDoc empty;
    builder::ArticleDraft none;
    none.title = "None";
    none.sections.push_back({});
    empty.Attach(ArticleControlRecord(builder::writeArticleRecord(none)));
    strip.Fill(&empty);
    EXPECT_EQ(strip.Control()->GetItemCount(), 0);
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_TRUE(strip.ScrollUpButton()->isHidden());
}

TEST(ArticleFilmStrip, AHeldScrollButtonStepsEvery500Milliseconds)
{
    builder::ArticleDraft record;
    record.title = "Media";
    record.sections.push_back({});
    for (std::uint32_t rin = 1000001; rin <= 1000004; ++rin)
        record.media.push_back({rin, 'P', 0, "picture"});
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(record)));
    articlewin::BundleKit kit(1);
    CArticleFilmStrip strip;
    strip.SetPictureSource([](const CReference&) -> std::optional<CDib> {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return CDib::fromImage(image);
    });
    strip.Fill(&doc);
    strip.show();
    ASSERT_TRUE(strip.ScrollUpButton()->isEnabled());

    // The press steps at once; each tick of the timer (driven here, not waited for) steps
    // again, and the timer stays at 500 ms from the first tick on.
    const QPoint up = strip.ScrollUpButton()->geometry().center();
    QTest::mousePress(&strip, Qt::LeftButton, {}, up);
    EXPECT_EQ(strip.Control()->ScrollOffset(), 32);
    ASSERT_TRUE(strip.RepeatTimer().isActive());
    EXPECT_EQ(strip.RepeatTimer().interval(), 500);
    strip.OnRepeatTimer();
    EXPECT_EQ(strip.Control()->ScrollOffset(), 64);
    EXPECT_EQ(strip.RepeatTimer().interval(), 500);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, up);
    EXPECT_FALSE(strip.RepeatTimer().isActive());
    strip.OnRepeatTimer(); // a tick after the release does nothing
    EXPECT_EQ(strip.Control()->ScrollOffset(), 64);
}

TEST(ClearWindow, PaintsItsColour)
{
    QWidget parent;
    auto* clearWin = new CClearWin;
    CClearWin& clear = *clearWin;
    ASSERT_TRUE(clear.CreateFeatureWindow(QRect(0, 0, 40, 30), &parent));
    EXPECT_EQ(clear.GetFeatureId(), kFeatureStartView);
    EXPECT_EQ(clear.GetBackgroundColor(), QColor(0, 0, 0));
    QPalette palette = clear.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 231));
    clear.setPalette(palette);
    EXPECT_EQ(clear.grab().toImage().pixelColor(5, 5), QColor(255, 255, 231));
}

// Writes the article window on a sample article to $QM_ARTICLE_SCREENSHOT when it is set, and
// beside it ("-selected") another article wholly selected and scrolled to its end.
TEST_F(ArticleWindow, Screenshot)
{
    const QString path = qEnvironmentVariable("QM_ARTICLE_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "QM_ARTICLE_SCREENSHOT names the PNG to write";
    start(2);
    open(article(101));
    frame().show();
    drain();
    ASSERT_TRUE(win().grab().save(path));

    // The same window with the whole article selected and the end of it on show.
    open(article(114));
    sendMessage(&win(), QMM_SELECTALL);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(win().GetTextWin(), &end);
    QString selected = path;
    selected.replace(QStringLiteral(".png"), QStringLiteral("-selected.png"));
    ASSERT_TRUE(win().grab().save(selected));
}
