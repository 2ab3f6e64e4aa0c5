// Update Now in the program's host against our loopback site: the requests in order, the
// flag-increment import into a content database, the Back in Time list, the Article Updates
// page filled and the broadcast heard by the frame's windows.
#include "ScriptedCloudUi.h"
#include "WhatsOnlineServices.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/disc/TextFile.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/SiteServer.h"
#include "online/UpdateRun.h"
#include "online/ui/ArticleUpdatesWnd.h"
#include "online/ui/COnlineArticleListbox.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/OnlineArticlePages.h"
#include "online/ui/OnlineArticlePanel.h"
#include "online/ui/UpdateNowHost.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qm;

using Services = qmtest::WhatsOnlineServices;

/// A window of the frame that counts the registered broadcasts it hears.
class Listener : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<int> heard;
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        heard.push_back(static_cast<MessageEvent*>(e)->id());
        return true;
    }
};

/// The program's main window as the search pages see it: it keeps the references opened.
class OpenSink : public QObject {
public:
    std::vector<std::unique_ptr<CReference>> opened;
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QObject::event(e);
        auto* message = static_cast<MessageEvent*>(e);
        if (message->id() == QMM_OPENREFERENCE)
            opened.push_back(message->take<CReference>());
        return true;
    }
};

void put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

/// The loopback site's update list and the files it names: an article update, a mini-article
/// with its picture and a flag increment of three Back in Time articles.
void writeSiteFiles(const QString& site)
{
    put(site + "online.upd", "; loopback\r\nUP:up200301.002\r\nUPSZ:90\r\nMB:mb200301.001\r\n"
                             "MBSZ:20\r\nMBGIF:pic0301.gif\r\nMBGIFSZ:3\r\nFL:flg00001.inc\r\n"
                             "FLSZ:200\r\nChecksum: 0\r\n");
    put(site + "up200301.002",
        WithChecksumTrailer("Mars|000101|up000001\r\n\r\nup000001|Frost returns|text\r\n"));
    put(site + "mb200301.001", WithChecksumTrailer("05|Frost\r\n"));
    put(site + "pic0301.gif", "GIF");
    put(site + "flg00001.inc",
        WithChecksumTrailer("+|yb001903|Flight (1903)|1903|20030101|OC|HIS|First flight| |101\r\n"
                            "+|yb001927|Flight (1927)|1927|20030101|OC|HIS|Atlantic| |101\r\n"
                            "+|yb001920|Radio (1920)|1920|20030101|OC|SCI|Broadcasts| |102\r\n"));
}

/// A content database with the system row and the random-order counts the importer numbers
/// new items within.
void writeContentDatabase(const QString& databasePath)
{
    ContentDatabaseWriter writer(databasePath);
    writer.Add(SystemRow{});
    for (const char* content : {"All", "Artcl"})
        writer.Add(VozeDuvizadStatsRow{
            QString::fromLatin1(content), 100, {10, 20, 10, 10, 10, 10, 10, 10}});
    writer.Finish();
}

/// This month's feature article, under the name the article window looks for.
QString monthsFeature()
{
    const QDate today = QDate::currentDate();
    return QString::fromStdString(monthlyFeatureCode(today.year(), today.month())) + ".rcv";
}

/// The program's services over a folder of the test's own, with the site's and the download
/// folder inside it; the reader has this month's feature.
class UpdateNowLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.frame = &frame;
        setAppServices(&services);
        ASSERT_TRUE(home.mkpath(QStringLiteral("site")) && home.mkpath(QStringLiteral("download")));
        put(downloads + monthsFeature(), "feature");
    }
    void TearDown() override { setAppServices(nullptr); }

    Services services;
    QWidget frame;
    const QDir home{services.dir.path()};
    const QString site = home.filePath(QStringLiteral("site/"));
    const QString downloads = home.filePath(QStringLiteral("download/"));
};

/// Update Now run once against the loopback site of writeSiteFiles, into a content database,
/// with the feature window's Article Updates page open.
class UpdateNowRun : public UpdateNowLoopback {
protected:
    void SetUp() override
    {
        UpdateNowLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(writeSiteFiles(site));
        const QString databasePath = home.filePath(QString::fromLatin1(kDatabaseFileName));
        writeContentDatabase(databasePath);
        database.SetReporter([this](ReportIcon, const QString& text) { reports << text; });
        database.Open(databasePath);

        ASSERT_TRUE(server.listen());
        services.profile.writeString(settings::kSectionOnline, settings::kKeySite,
                                     server.baseUrl());
        services.profile.writeString(settings::kSectionOnline, settings::kKeyDownload, downloads);
        ui.mainWindow = &frame;
        cloud.SetProgramDir(home.path() + u'/');
        ASSERT_EQ(cloud.Initialize(), 1);

        CQMPlusMainWin::Options options;
        options.downloadFolder = [this] { return downloads; };
        options.ispConfigured = [] { return true; };
        window.SetOptions(std::move(options));
        ASSERT_TRUE(window.CreateFeatureWindow(QRect(0, 0, 640, 430), &frame));
        listener = new Listener(&frame);
        window.OnCommand(2); // the Article Updates page, empty before the run
        QCoreApplication::processEvents();
        updates = static_cast<ArticleUpdatesWnd*>(window.page(ArticleUpdatesWnd::kPageId));
        ASSERT_TRUE(updates);
        EXPECT_EQ(updates->list()->count(), 0);

        UpdateNowHost::Parts parts;
        parts.cloud = &cloud;
        parts.database = &database;
        parts.frame = &frame;
        parts.window = &window;
        parts.makeStopWindow = [] { return std::make_unique<test::ScriptedStopWindow>(); };
        UpdateNowHost host(std::move(parts));
        result = UpdateRun(host, cloud.GetDownloadDir()).Run(false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(result.completed) << ui.shown.join(u'\n').toStdString();
    }

    bool heard(int message) const
    {
        return std::find(listener->heard.begin(), listener->heard.end(), message) !=
               listener->heard.end();
    }

    CQMDatabase database;
    QStringList reports;
    SiteServer server{site};
    test::ScriptedUi ui;
    CCloud cloud{services.profile, ui, [] { return std::make_unique<CTrueIp>(nullptr); }};
    CQMPlusMainWin window;
    Listener* listener = nullptr;
    ArticleUpdatesWnd* updates = nullptr;
    UpdateRunResult result;
};

TEST_F(UpdateNowRun, FetchesImportsAndFillsThePages)
{
    QStringList paths;
    for (const auto& request : server.received())
        paths << request.path.section(u'/', -1);
    EXPECT_EQ(paths, (QStringList{"nph-identify", "up200301.002", "pic0301.gif", "mb200301.001",
                                  "flg00001.inc"}));
    qm::SqlStatement topics(database.Handle(),
                            QStringLiteral("SELECT group_concat(Item, ',') FROM "
                                           "(SELECT Item FROM [Duv Erazuzi List] ORDER BY Item)"));
    ASSERT_TRUE(topics.step());
    EXPECT_EQ(topics.text(0), QStringLiteral("Flight,Radio"));
    qm::SqlStatement last(database.Handle(),
                          QStringLiteral("SELECT [Last Flag Increment] FROM [System Table]"));
    ASSERT_TRUE(last.step());
    EXPECT_EQ(last.text(0), QStringLiteral("flg00001.inc"));
    EXPECT_EQ(updates->list()->count(), 2); // "Mars" and its update, after the page reloaded
    EXPECT_TRUE(heard(CQMPlusMainWin::UpdateFlagFileMessage()));
    EXPECT_TRUE(heard(CQMPlusMainWin::UpdateMiniArticlesMessage()));
    EXPECT_FALSE(QFile::exists(downloads + "flg00001.inc")); // imported, then cleaned up
    EXPECT_FALSE(
        services.profile.getString(settings::kSectionProduct, settings::kKeyLastUpdate).isEmpty());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

// A Back in Time article of the update opens from its page, fetched from the site on first
// use; the download takes its row's marker away.
TEST_F(UpdateNowRun, ABackInTimeArticleOfTheUpdateIsFetchedOnFirstUse)
{
    put(site + "yb001903.rcv", "article record");
    ReferenceServices references;
    references.downloadFolder = [&] { return downloads; };
    setReferenceServices(std::move(references));
    const std::unique_ptr<int, void (*)(int*)> forget(nullptr,
                                                      [](int*) { setReferenceServices({}); });
    OpenSink sink;
    OnlinePageServices pageServices;
    pageServices.database = [&]() -> CXDatabase* { return &database; };
    pageServices.showMessage = [&](const QString& text) { ui.shown << text; };
    pageServices.mainWindow = [&]() -> QObject* { return &sink; };
    OurCenturyWnd* backInTime = OurCenturyWnd::CreatePage(pageServices, &frame);
    ASSERT_TRUE(backInTime);
    QCoreApplication::processEvents();
    OnlineArticlePanel* panel = backInTime->panel();
    panel->Choose(panel->combo()->findText(QStringLiteral("Flight")));
    ASSERT_EQ(panel->list()->count(), 2);
    const std::uint32_t rin = CRin("yb001903", true).GetRin();
    EXPECT_EQ(panel->list()->RinAt(0), rin);
    EXPECT_FALSE(panel->list()->IsDownloaded(rin));
    panel->list()->setCurrentRow(0);
    panel->OpenSelected();
    QCoreApplication::processEvents();
    ASSERT_EQ(sink.opened.size(), 1u);
    EXPECT_EQ(sink.opened[0]->GetTitle(), "Flight (1903)");
    EXPECT_EQ(sink.opened[0]->GetCategory(), 2u);
    EXPECT_TRUE(cloud.DownloadOnlineItem(*sink.opened[0])) << ui.shown.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(downloads + "yb001903.rcv"));
    EXPECT_TRUE(sink.opened[0]->IsAvailable());
    EXPECT_TRUE(panel->list()->IsDownloaded(rin));
}

/// The program's host with the reader's answers scripted: go on after a failed file.
class ScriptedAnswersHost : public UpdateNowHost {
public:
    using UpdateNowHost::UpdateNowHost;
    bool AskContinue() override
    {
        said << QStringLiteral("continue?");
        return true;
    }
    void ShowMessage(const QString& text) override { said << text; }
    void SetFrameStatus(const QString& text) override { said << QStringLiteral("status ") + text; }
    QStringList said;
};

TEST_F(UpdateNowLoopback, ADamagedUpdateIsNamedNotCalledCompleteAndFetchedNextTime)
{
    const QByteArray update =
        WithChecksumTrailer("Mars|000101|up000001\r\n\r\nup000001|Frost returns|text\r\n");
    put(site + "online.upd", "UP:up200301.002\r\nUPSZ:90\r\n");
    put(site + "up200301.002", update.left(update.size() / 2)); // the site's copy is cut

    SiteServer server(site);
    ASSERT_TRUE(server.listen());
    services.profile.writeString(settings::kSectionOnline, settings::kKeySite, server.baseUrl());
    services.profile.writeString(settings::kSectionOnline, settings::kKeyDownload, downloads);
    test::ScriptedUi ui; // "no" to trying the damaged file again
    ui.mainWindow = &frame;
    CCloud cloud(services.profile, ui, [] { return std::make_unique<CTrueIp>(nullptr); });
    cloud.SetProgramDir(home.path() + u'/');
    ASSERT_EQ(cloud.Initialize(), 1);
    const auto makeHost = [&] {
        UpdateNowHost::Parts parts;
        parts.cloud = &cloud;
        parts.frame = &frame;
        parts.makeStopWindow = [] { return std::make_unique<test::ScriptedStopWindow>(); };
        return std::make_unique<ScriptedAnswersHost>(std::move(parts));
    };

    auto host = makeHost();
    UpdateRunResult result = UpdateRun(*host, cloud.GetDownloadDir()).Run(false);
    EXPECT_EQ(ui.shown, QStringList{QStringLiteral("The download of \"January 2003 Update\" "
                                                   "was damaged.  Would you like to try again?")});
    EXPECT_EQ(host->said, QStringList{QStringLiteral("continue?")}); // no "Download complete."
    EXPECT_EQ(result.failed, QStringList{QStringLiteral("up200301.002")});
    EXPECT_FALSE(QFile::exists(downloads + "up200301.002"));

    // The site mended, the next run fetches it and calls the download complete.
    put(site + "up200301.002", update);
    ui.shown.clear();
    host = makeHost();
    result = UpdateRun(*host, cloud.GetDownloadDir()).Run(false);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
    EXPECT_EQ(result.downloaded, QStringList{QStringLiteral("up200301.002")});
    EXPECT_EQ(host->said, QStringList{QStringLiteral("status Download complete.")});
    EXPECT_TRUE(VerifyFileChecksum(downloads + "up200301.002"));
}

// "Delete all downloaded articles" takes the month's feature with the other articles; the next
// Update Now fetches it from the site again, so Monthly Spotlight does not fall back.
TEST_F(UpdateNowLoopback, TheMonthsFeatureDeletedWithTheDownloadsComesBack)
{
    put(site + "online.upd", "; nothing new\r\nChecksum: 0\r\n");
    put(site + monthsFeature(), "feature article");
    SiteServer server(site);
    ASSERT_TRUE(server.listen());
    services.profile.writeString(settings::kSectionOnline, settings::kKeySite, server.baseUrl());
    services.profile.writeString(settings::kSectionOnline, settings::kKeyDownload, downloads);
    test::ScriptedUi ui;
    ui.mainWindow = &frame;
    ui.deleteChoice = 2;
    CCloud cloud(services.profile, ui, [] { return std::make_unique<CTrueIp>(nullptr); });
    cloud.SetProgramDir(home.path() + u'/');
    ASSERT_EQ(cloud.Initialize(), 1);
    cloud.DeleteDownloadedFiles();
    ASSERT_FALSE(QFile::exists(downloads + monthsFeature()));

    UpdateNowHost::Parts parts;
    parts.cloud = &cloud;
    parts.frame = &frame;
    parts.makeStopWindow = [] { return std::make_unique<test::ScriptedStopWindow>(); };
    UpdateNowHost host(std::move(parts));
    const UpdateRunResult result = UpdateRun(host, cloud.GetDownloadDir()).Run(false);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.downloaded, QStringList{monthsFeature()});
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
    QFile feature(downloads + monthsFeature());
    ASSERT_TRUE(feature.open(QIODevice::ReadOnly));
    EXPECT_EQ(feature.readAll(), QByteArray("feature article"));
}

} // namespace
