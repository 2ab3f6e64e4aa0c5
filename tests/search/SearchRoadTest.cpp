// The road of one request over the sample discs, in the frame the program shows: "Search
// Topics" on the start menu shows the article window with the search tab in it; a word typed
// and searched lists the topics first; the first article opens at once with its hits marked
// and its state on the back list; a double-click opens another result the same way.
//
// QM_SCREENSHOT_DIR=/some/folder also writes the frame as search-road.png.

#include "SearchUiSupport.h"
#include "article/ArticleDoc.h"
#include "article/ui/CArticleMainWin.h"
#include "browse/timeframe/ui/CThumbView.h"
#include "browse/timeframe/ui/CTimeFrameMainWin.h"
#include "browse/timeframe/ui/CTimeMachineWnd.h"
#include "browse/timeframe/ui/CTimeStatWnd.h"
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "data/disc/DiscFile.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceServices.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "search/SearchEngineSet.h"
#include "search/subject/SearchHitQuery.h"
#include "search/ui/RefListWindow.h"
#include "search/ui/SearchTabWin.h"
#include "shell/AppPalettes.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameParts.h"
#include "shell/ResourceLibrary.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "shell/startmenu/StartMenuHost.h"
#include "ui/ColorResolver.h"
#include "ui/UiKit.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void drain()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// The data folders of the sample discs, built once.
class SampleDiscs : public qm::DataFolderLocator {
public:
    SampleDiscs()
    {
        const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        qm::builder::DiscBuilder(book).build(root.path());
    }
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override
    {
        if (disc < 1 || disc > 2)
            disc = 1;
        const QString folder = qm::builder::DiscBuilder::dataFolder(root.path(), disc) + u'/';
        // As the program's locator does: disc 2 in use puts disc 1's files aside.
        if (disc == 1)
            ResumeDiscFiles(folder);
        else
            SuspendDiscFiles();
        return folder;
    }
    QTemporaryDir root;
};

/// Bitmaps from the bundles the build places beside the program.
class BundleKit : public qm::UiKitHost {
public:
    BundleKit()
    {
        library.loadProgramResources(QStringLiteral(QM_BUNDLE_DIR "/"));
        library.loadScreenBundle(1, QStringLiteral(QM_BUNDLE_DIR "/"), {});
        palettes.load(library);
        qm::setUiKitHost(this);
    }
    ~BundleKit() override { qm::setUiKitHost(nullptr); }
    QByteArray bitmapData(qm::ResourceModule, int id) override
    {
        return library.data(qm::ResourceKind::Bitmap, id);
    }
    QColor paletteColor(int index) override
    {
        return qm::ColorResolver(palettes.palette()).resolve(qm::paletteIndex(index));
    }
    void showMessage(const QString& text) override { messages << text; }
    int screenClass() override { return 1; }

    qm::ResourceLibrary library;
    qm::AppPalettes palettes;
    QStringList messages;
};

/// The application as the frame and the windows see it: the sample discs and the search
/// engine set over them, screen class 1.
struct RoadApp {
    RoadApp()
        : engines({&discs, *discs.LocateDataPath(DATADIR_DATA, 1, false),
                   [] { return std::make_unique<CSearchHitQuery>(); },
                   qm::VmStore::Config{discs.root.path()}})
    {
        qm::setReferenceServices({nullptr, &discs, {}});
        initialized = engines.Initialize();
        qm::setReferenceServices({&engines, &discs, {}});
        services.engines = &engines;
        services.folders = &discs;
        services.programDir = QStringLiteral(QM_BUNDLE_DIR "/");
        services.showMainWin = [this](int id) { return frame && frame->ShowMainWin(id); };
        services.currentMainWin = [this] { return frame ? frame->GetCurrentMainWin() : nullptr; };
    }
    ~RoadApp()
    {
        frame.reset();
        qm::setReferenceServices({});
    }
    CBaseWindow& MakeFrame()
    {
        frame = std::make_unique<CBaseWindow>(services, std::make_unique<qm::DefaultFrameParts>());
        services.frame = frame.get();
        return *frame;
    }

    RecordingSink sink;
    SampleDiscs discs;
    CSearchEngineSet engines;
    bool initialized = false;
    qmtest::SearchApp services;
    std::unique_ptr<CBaseWindow> frame;
};

/// What the start menu needs: the bundles' pictures and the frame.
class MenuHost : public qm::StartMenuHost {
public:
    MenuHost(const qm::ResourceLibrary& library, QWidget* frame)
        : library_(library)
        , frame_(frame)
    {
        qm::setMainMenuFadeInterval(0);
        qm::resetMainMenuRun();
        qm::setStartMenuHost(this);
        EndMainMenuSplash(false); // start-up is over
    }
    ~MenuHost() override
    {
        ShowMainMenu(0, 1, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qm::setStartMenuHost(nullptr);
    }
    int ScreenClass() override { return 1; }
    QImage Bitmap(int id) override
    {
        return QImage::fromData(library_.data(qm::ResourceKind::Bitmap, id));
    }
    std::optional<QString> FirstDiscDataFolder() override { return std::nullopt; }
    QString ProfileString(QStringView, QStringView, const QString& def) override { return def; }
    QWidget* Frame() override { return frame_; }
    bool IsDialerOffline() override { return true; }
    void LaunchSuiteMenu() override {}
    void ShowMessage(const QString&, bool) override {}
    qint64 Now() override { return 0; }

private:
    const qm::ResourceLibrary& library_;
    QWidget* frame_;
};

std::vector<std::string> rows(const CQMListWindow& list)
{
    return qmtest::resultRows(list);
}

/// The frame over the sample discs, created, sized and on show.
CBaseWindow& showFrame(RoadApp& app)
{
    CBaseWindow& frame = app.MakeFrame();
    EXPECT_TRUE(frame.Create());
    frame.resize(800, 600);
    frame.show();
    drain();
    return frame;
}

/// Saves a picture of `frame` as `name` in the folder QM_SCREENSHOT_DIR names, when it names one.
void saveShot(CBaseWindow& frame, const QString& name)
{
    const QString shots = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    EXPECT_TRUE(frame.grab().save(QDir(shots).filePath(name)));
}

/// The result under the first heading whose text is `text`; 0 when none.
HTREEITEM resultNamed(CQMRefListWindow& results, const char* text)
{
    const HTREEITEM heading = results.GetRootItem();
    for (HTREEITEM c = results.GetChildItem(heading); c != 0; c = results.GetNextSiblingItem(c)) {
        if (results.GetItemText(c) == text)
            return c;
    }
    return 0;
}

} // namespace

TEST(SearchRoad, SearchTopicsToAnArticleWithItsHitsAndOnToAnother)
{
    BundleKit kit;
    RoadApp app;
    ASSERT_TRUE(app.initialized) << app.sink.messages.join("; ").toStdString();
    CBaseWindow& frame = showFrame(app);

    // The start menu, opened over the frame, and its "Search Topics" button.
    MenuHost menuHost(kit.library, &frame);
    ShowMainMenu(5, 1, 1);
    ASSERT_NE(qm::startMenu(), nullptr);
    QTimer::singleShot(0, [] { qm::startMenu()->GetHiddenButton(103)->click(); });
    int extra = 0;
    EXPECT_EQ(WaitForMainMenuChoice(extra), qm::kFeatureSearchTab);
    drain();
    EXPECT_FALSE(IsMainMenuUp());
    auto* article = qobject_cast<CArticleMainWin*>(frame.GetArticleMainWin());
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(frame.GetCurrentMainWin(), article);
    auto* tab = qobject_cast<CSearchTabWin*>(frame.GetSearchTabWin());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(tab->parentWidget(), article);
    EXPECT_FALSE(tab->IsWordMode());

    // A word typed and searched: the topic with its articles.
    QTest::keyClicks(tab->topicBox()->lineEdit(), QStringLiteral("mars"));
    QTest::keyClick(tab->topicBox()->lineEdit(), Qt::Key_Return);
    drain();
    const std::vector<std::string> listed = rows(*tab->results());
    ASSERT_GE(listed.size(), 5u);
    EXPECT_EQ(listed[0], "Mars");
    EXPECT_EQ(listed[1], "  Mars");
    EXPECT_EQ(listed[2], "  The solar system");

    // The first article is open with its hits, and its state is on the back list after the
    // fallback article's, which the window started on.
    EXPECT_EQ(article->GetCurrentRin(), 101u);
    ASSERT_NE(article->GetDocument(), nullptr);
    const CHitList* hits = article->GetDocument()->GetHitList();
    ASSERT_NE(hits, nullptr);
    EXPECT_GE(hits->GetCount(), 1);
    EXPECT_EQ(frame.GetBackList().GetCount(), 2);

    saveShot(frame, QStringLiteral("search-road.png"));

    // A double-click on another result opens it the same way.
    CQMRefListWindow* results = tab->results();
    const HTREEITEM jupiter = resultNamed(*results, "Jupiter");
    ASSERT_NE(jupiter, 0);
    const QRect row = results->rowRect(results->GetRowOfItem(jupiter));
    QTest::mouseClick(tab->results()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(tab->results()->viewport(), Qt::LeftButton, {}, row.center());
    drain();
    EXPECT_EQ(article->GetCurrentRin(), results->ReferenceOf(jupiter)->GetRin());
    ASSERT_NE(article->GetDocument()->GetHitList(), nullptr);
    EXPECT_EQ(frame.GetBackList().GetCount(), 3);

    // A word search from elsewhere (the automation object's road): the words' hits are marked.
    tab->DoSearch(QStringLiteral("planet"), true);
    drain();
    EXPECT_TRUE(tab->IsWordMode());
    EXPECT_EQ(rows(*tab->results()).front(), "Neptune"); // names the planet most often
    EXPECT_EQ(article->GetCurrentRin(), 138u);
    ASSERT_NE(article->GetDocument()->GetHitList(), nullptr);
    EXPECT_EQ(article->GetDocument()->GetHitList()->GetCount(), 10);
    saveShot(frame, QStringLiteral("search-road-word.png"));
    EXPECT_TRUE(app.sink.messages.isEmpty()) << app.sink.messages.join("; ").toStdString();
}

// A result whose first hit lies in a table opens the table window: the search pane goes with
// the article, off the table, and comes back when the article does.
TEST(SearchRoad, AResultFirstFoundInATableOpensTheTableWithoutThePaneOverIt)
{
    BundleKit kit;
    RoadApp app;
    ASSERT_TRUE(app.initialized) << app.sink.messages.join("; ").toStdString();
    CBaseWindow& frame = showFrame(app);
    qm::sendMessage(&frame, qm::QMM_OPENFEATURE, qm::kFeatureSearchTab, 0);
    drain();
    auto* tab = qobject_cast<CSearchTabWin*>(frame.GetSearchTabWin());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isVisible());

    tab->DoSearch(QStringLiteral("bearings"), true); // only in a table of Skateboarding
    drain();
    CQMMainWin* shown = frame.GetCurrentMainWin();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetFeatureId(), qm::kFeatureTable);
    EXPECT_FALSE(tab->isVisible());
    EXPECT_NE(tab->parentWidget(), shown);

    frame.ShowMainWin(qm::kFeatureArticle);
    drain();
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(tab->parentWidget(), frame.GetArticleMainWin());

    // The pane opened over the table and searched from there: the table found shows whole, and
    // the pane is with the article again.
    frame.ShowMainWin(qm::kFeatureTable);
    drain();
    ASSERT_FALSE(tab->isVisible());
    frame.ShowSearchTab();
    drain();
    ASSERT_TRUE(tab->isVisible());
    ASSERT_EQ(tab->parentWidget(), frame.GetCurrentMainWin());
    tab->DoSearch(QStringLiteral("bearings"), true);
    drain();
    EXPECT_EQ(frame.GetCurrentMainWin()->GetFeatureId(), qm::kFeatureTable);
    EXPECT_FALSE(tab->isVisible());
    frame.ShowMainWin(qm::kFeatureArticle);
    drain();
    EXPECT_TRUE(tab->isVisible());

    // The pane closed over the table, as its close box does: it stays closed with the article.
    frame.ShowMainWin(qm::kFeatureTable);
    frame.ShowSearchTab();
    drain();
    ASSERT_TRUE(tab->isVisible());
    qm::sendMessage(&frame, qm::QMM_TOOLBARRELEASE, 0, 3);
    tab->close();
    frame.ShowMainWin(qm::kFeatureArticle);
    drain();
    EXPECT_FALSE(tab->isVisible());
    EXPECT_TRUE(app.sink.messages.isEmpty()) << app.sink.messages.join("; ").toStdString();
}

TEST(SearchRoad, TheStartMenusMediaChoiceShowsTheMediaWindow)
{
    BundleKit kit;
    RoadApp app;
    ASSERT_TRUE(app.initialized) << app.sink.messages.join("; ").toStdString();
    CBaseWindow& frame = showFrame(app);

    qm::sendMessage(&frame, qm::QMM_OPENFEATURE, qm::kFeatureMedia, 0);
    drain();
    CQMMainWin* media = frame.GetMediaResourceWin();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(frame.GetCurrentMainWin(), media);
    EXPECT_TRUE(media->isVisible());
    EXPECT_EQ(media->geometry(), frame.GetMainAreaRect());
}

TEST(SearchRoad, ASearchAfterDiscTwoWasInUseTakesDiscOneUpAgain)
{
    BundleKit kit;
    RoadApp app;
    ASSERT_TRUE(app.initialized) << app.sink.messages.join("; ").toStdString();
    CBaseWindow& frame = showFrame(app);
    auto* tab = qobject_cast<CSearchTabWin*>(frame.GetSearchTabWin());
    ASSERT_NE(tab, nullptr);

    tab->DoSearch(QStringLiteral("mars"), false); // the tab is on show from here on
    drain();
    ASSERT_TRUE(tab->isVisible());

    // A picture of disc 2 was looked up: disc 1's index files are put aside.
    app.discs.LocateDataPath(DATADIR_CONTENT, 2, false);
    ASSERT_TRUE(DiscFilesSuspended());
    tab->DoSearch(QStringLiteral("jupiter"), false);
    drain();
    EXPECT_FALSE(DiscFilesSuspended());
    EXPECT_TRUE(app.sink.messages.isEmpty()) << app.sink.messages.join("; ").toStdString();
    const std::vector<std::string> listed = rows(*tab->results());
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0], "Jupiter");
}

// A "tf:" link reaches Time Frame through the frame: the window reads the era list from
// disc 1's index folder and shows the decade's items found in the keyword index.
TEST(SearchRoad, ATimeFrameLinkShowsItsDecadeFromTheSampleDiscs)
{
    BundleKit kit;
    RoadApp app;
    ASSERT_TRUE(app.initialized) << app.sink.messages.join("; ").toStdString();
    CBaseWindow& frame = showFrame(app);

    qm::postMessage<QString>(&frame, qm::QMM_TIMEFRAMEGOTO, qm::kFeatureTimeFrame,
                             std::make_unique<QString>(QStringLiteral("tf://A196#D")));
    drain();
    auto* timeFrame = dynamic_cast<CTimeFrameMainWin*>(frame.GetCurrentMainWin());
    ASSERT_NE(timeFrame, nullptr);
    EXPECT_TRUE(kit.messages.isEmpty()) << kit.messages.join("; ").toStdString();
    EXPECT_EQ(timeFrame->GetPanel()->GetEraTable().GetSectionCount(), 4);
    EXPECT_EQ(timeFrame->GetStrip()->GetLabel(1)->GetText(), "1960's");
    const auto& articles = timeFrame->GetGrid()->ArticleSlots();
    EXPECT_TRUE(std::any_of(articles.begin(), articles.end(), [](const auto& slot) {
        return slot.reference->GetTitle() == "Apollo 11";
    }));
    EXPECT_FALSE(timeFrame->GetGrid()->MediaSlots().empty());
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        frame.grab().save(folder + QStringLiteral("/timeframe-sample-decade.png"));
    }
}
