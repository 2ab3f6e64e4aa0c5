// The connection manager's requests against our loopback site: the update check, file and
// item downloads, Stop, retry and the browser launch.
#include "ScriptedCloudUi.h"
#include "data/disc/TextFile.h"
#include "data/reference/OnlineReference.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/SiteServer.h"
#include "online/TrueIpCodes.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qm;
using namespace qm::trueip;
using qm::test::ScriptedStopWindow;
using qm::test::ScriptedUi;

/// The real library, counting the requests and cancels that reach it. With `deferCancel` a
/// cancel takes effect only on a later pass of the message loop, as a slow network would.
class CountingLibrary : public ConnectionLibrary {
public:
    // Held through a shared_ptr, so the fixture can still read the totals after the manager has
    // destroyed its library. Every library made in one test adds to the same object.
    struct Counts {
        int requests = 0;
        int cancels = 0;
        QStringList launched;
    };

    // The first initialiser moves the parameter away, so the lambda copies the member counts_
    // instead. That works because counts_ is declared, and therefore initialised, before inner_.
    CountingLibrary(std::shared_ptr<Counts> counts, bool deferCancel)
        : counts_(std::move(counts))
        , deferCancel_(deferCancel)
        , inner_([counts = counts_](const QString& url) {
            // Stands in for starting a browser: the address is noted and success reported, so no
            // test opens a real one.
            counts->launched.push_back(url);
            return true;
        })
    {
    }
    long SetAuthorizationInfo(const CAuthorizationInfo& info) override
    {
        return inner_.SetAuthorizationInfo(info);
    }
    long Initialize() override { return inner_.Initialize(); }
    long Configure() override { return inner_.Configure(); }
    long Connect() override { return inner_.Connect(); }
    long Disconnect() override { return inner_.Disconnect(); }
    long IsConnected() override { return inner_.IsConnected(); }
    long RequestUrl(CRequestUrl* request) override
    {
        // Counted before forwarding, so a request that the inner library turns down counts as
        // well.
        ++counts_->requests;
        return inner_.RequestUrl(request);
    }
    long Cancel(CRequestUrl* request) override
    {
        ++counts_->cancels;
        if (!deferCancel_)
            return inner_.Cancel(request);
        // With inner_ as the timer's context object, Qt drops the call if the library is destroyed
        // within the 5 ms. The request is captured as a bare pointer, so whoever cancels must keep
        // it alive until the timer has fired. The success returned below only says that the cancel
        // was accepted; the request is still running then.
        QTimer::singleShot(5, &inner_, [this, request] { inner_.Cancel(request); });
        return kSuccess;
    }
    long LaunchBrowser(const QString& url) override { return inner_.LaunchBrowser(url); }
    int GetTrueIPVersion() const override { return inner_.GetTrueIPVersion(); }

private:
    // Must stay declared ahead of inner_, whose initialiser reads it.
    std::shared_ptr<Counts> counts_;
    bool deferCancel_;
    CTrueIp inner_;
};

/// A window that records the private messages it receives.
class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Message id and wParam, in the order of arrival.
    std::vector<std::pair<int, qintptr>> messages;
    // Private messages are recorded and end here; everything else gets the usual widget handling.
    // The event type is checked before the cast because MessageEvent is the only type for which
    // the cast holds.
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            auto* m = static_cast<MessageEvent*>(e);
            messages.emplace_back(m->id(), m->wParam());
            return true;
        }
        return QWidget::event(e);
    }
    bool received(int id) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [id](const auto& m) { return m.first == id; });
    }
};

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison can tell
// an absent file from an empty one and the failure output shows which it was.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The return type has to be void because ASSERT_TRUE leaves the function with a plain return. A
// failure here ends this helper and marks the test as failed, but the caller goes on. The data is
// flushed when the QFile goes out of scope, so the caller can rely on it being on disk.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class CloudRequestsTest : public ::testing::Test {
protected:
    // Lays out two trees in the temporary folder: "site", which the server reads from, and
    // "program/download", where the manager puts what it fetches. The manager is not made here, so
    // a test can still change the settings, the site files or the server's behaviour before it
    // calls makeCloud().
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("site")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("program/download")));
        writeFile(site(QStringLiteral("online.upd")), "new list\n");
        writeFile(site(QStringLiteral("a.rcv")), QByteArray(3000, 'a'));
        // Listening comes before baseUrl() is written to the settings, so the address stored is
        // that of a running server.
        ASSERT_TRUE(server_.listen());
        settings_.writeString(settings::kSectionOnline, settings::kKeySite, server_.baseUrl());
        settings_.writeString(settings::kSectionOnline, settings::kKeyDownload, download(""));
        ui_.mainWindow = &main_;
    }

    QString site(const QString& name) const { return QDir(dir_.path()).filePath("site/" + name); }
    // The name is appended after filePath() so that download("") keeps its closing slash. The
    // folder setting is stored and compared in exactly that form.
    QString download(const QString& name) const
    {
        return QDir(dir_.path()).filePath("program/download/") + name;
    }

    /// An initialised manager over the counting library.
    std::unique_ptr<CCloud> makeCloud(bool deferCancel = false)
    {
        // The manager gets a factory, not a library, and owns what the factory makes. The lambda
        // refers to the fixture, so the manager must not outlive it; the tests keep it in a local
        // variable.
        auto cloud = std::make_unique<CCloud>(settings_, ui_, [this, deferCancel] {
            return std::make_unique<CountingLibrary>(counts_, deferCancel);
        });
        cloud->SetProgramDir(QDir(dir_.path()).filePath(QStringLiteral("program/")));
        // EXPECT and not ASSERT, since a function that returns a value cannot use the fatal form.
        // Initialize() gives 1 when the service is usable.
        EXPECT_EQ(cloud->Initialize(), 1);
        // The window joins when the state is already idle. The broadcasts it collects therefore
        // begin with the change to busy made by the first request.
        EXPECT_EQ(cloud->RegisterWindow(&main_), CCloud::kOnlineIdle);
        return cloud;
    }

    // Paths in the order in which the server recorded them, so a test can check the sequence of
    // requests as well as their number.
    QStringList receivedPaths() const
    {
        QStringList paths;
        for (const auto& r : server_.received())
            paths.push_back(r.path);
        return paths;
    }

    // Broadcasts are posted, so the queue is run first; without that the last change of state
    // could still be waiting. Other private messages are left out, and the state itself is the
    // wParam.
    std::vector<qintptr> stateBroadcasts() const
    {
        QCoreApplication::processEvents();
        std::vector<qintptr> states;
        for (const auto& [id, w] : main_.messages) {
            if (id == CCloud::StateChangeMessage())
                states.push_back(w);
        }
        return states;
    }

    // Declared first because the settings file and the server take their paths from it while they
    // are being constructed. It is also destroyed last, after everything that uses the folder.
    QTemporaryDir dir_;
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    ScriptedUi ui_;
    RecordingWidget main_;
    SiteServer server_{QDir(dir_.path()).filePath(QStringLiteral("site"))};
    // Created once for each test and handed to each library that makeCloud() builds.
    std::shared_ptr<CountingLibrary::Counts> counts_ = std::make_shared<CountingLibrary::Counts>();
};

// Runs the same request with and without a list already in the download folder; the outcome must
// not depend on it.
TEST_F(CloudRequestsTest, UpdateListArrivesAndReplacesTheOldOne)
{
    for (const bool oldList : {true, false}) {
        SCOPED_TRACE(oldList ? "over an old list" : "no old list");
        QFile::remove(download(QStringLiteral("online.upd")));
        if (oldList)
            writeFile(download(QStringLiteral("online.upd")), "old list\n");
        // The window outlives the manager of each round. If its messages stayed, the second round
        // would see four states, busy and idle twice, where two are expected.
        main_.messages.clear();
        auto cloud = makeCloud();

        EXPECT_TRUE(cloud->RequestUpdatesFile(nullptr));
        EXPECT_EQ(readAll(download(QStringLiteral("online.upd"))), "new list\n");
        // The list arrives under a temporary name, and nothing may be left under that name once
        // the list has its final one.
        EXPECT_FALSE(QFile::exists(download(QStringLiteral("online.tmp"))));
        EXPECT_TRUE(cloud->m_Updated);
        EXPECT_TRUE(cloud->m_Identified);
        EXPECT_TRUE(ui_.shown.isEmpty()) << ui_.shown.join(u'|').toStdString();
        // This call also runs the message queue, so the check for the rename message below sees
        // whatever had been posted by then.
        EXPECT_EQ(stateBroadcasts(),
                  (std::vector<qintptr>{CCloud::kOnlineBusy, CCloud::kOnlineIdle}));
        EXPECT_TRUE(main_.received(QMM_DOWNLOADRENAMED));
        EXPECT_EQ(ui_.statusTexts.value(0), QStringLiteral("Preparing to update."));
        EXPECT_EQ(ui_.statusTexts.value(1),
                  QStringLiteral(
                      "Requesting updates from Quillmark Internet server.  Please stand by..."));
    }
}

// The failure comes at the identify step. Neither flag may then be set, and the list from an
// earlier run must survive untouched.
TEST_F(CloudRequestsTest, FailedRequestAsksAndYesRunsANewRequest)
{
    server_.setBehaviour(QStringLiteral("/nph-identify"), SiteServer::Behaviour::NotFound);
    writeFile(download(QStringLiteral("online.upd")), "old list\n");
    auto cloud = makeCloud();
    // Yes to the first question starts a second request, which fails in the same way; no to the
    // second question ends the loop. That makes two requests and two questions.
    ui_.answers = {true, false};

    EXPECT_FALSE(cloud->RequestUpdatesFile(nullptr));
    EXPECT_EQ(counts_->requests, 2);
    ASSERT_EQ(ui_.shown.size(), 2);
    // The 404 at the end is the HTTP status that the server was told to answer with.
    EXPECT_EQ(ui_.shown[0], QStringLiteral("The Updates file download failed. A server error "
                                           "has occurred: Not Found (16390:404).  Would you "
                                           "like to try again?"))
        << ui_.shown[0].toStdString();
    EXPECT_FALSE(cloud->m_Identified);
    EXPECT_FALSE(cloud->m_Updated);
    EXPECT_EQ(readAll(download(QStringLiteral("online.upd"))), "old list\n");
    EXPECT_EQ(cloud->GetState(), CCloud::kOnlineIdle);
}

// Here the transfer itself succeeds and only the content is bad, so the manager has to look into
// the list before it replaces the old one.
TEST_F(CloudRequestsTest, ADamagedUpdateListIsNotTakenAndYesAsksAgain)
{
    // The hex escapes end where they should: each is followed by a backslash or, for the last one,
    // by "g", which is not a hex digit. A letter from a to f there would be read as part of the
    // number.
    static constexpr char kRandomBytes[] = "UP:\x01\x9c\x00\xf3garbage";
    writeFile(site(QStringLiteral("online.upd")),
              QByteArray(kRandomBytes, sizeof kRandomBytes - 1)); // every byte, the 0 inside too
    writeFile(download(QStringLiteral("online.upd")), "old list\n");
    auto cloud = makeCloud();
    // The site keeps serving the same bytes, so the repeat asked for by the yes fails too, and the
    // same question appears twice.
    ui_.answers = {true, false};

    EXPECT_FALSE(cloud->RequestUpdatesFile(nullptr));
    EXPECT_EQ(counts_->requests, 2);
    EXPECT_EQ(ui_.shown, QStringList(2, QStringLiteral("The Updates file download failed. The "
                                                       "update list that arrived was damaged.  "
                                                       "Would you like to try again?")));
    EXPECT_FALSE(cloud->m_Updated);
    EXPECT_EQ(readAll(download(QStringLiteral("online.upd"))), "old list\n");
    // A rejected list must not stay behind under its temporary name either.
    EXPECT_FALSE(QFile::exists(download(QStringLiteral("online.tmp"))));
}

// A stop by the user is not a failure, so no question follows it, and the manager must end up
// ready for the next request.
TEST_F(CloudRequestsTest, StopBeforeTheAnswerCancelsOnceAndSaysNothing)
{
    // The answer is held and the cancel takes a while, so Stop stays pressed for many passes.
    server_.setBehaviour(QStringLiteral("/nph-identify"), SiteServer::Behaviour::Hold);
    auto cloud = makeCloud(true);
    ui_.stopAfter = 3;

    EXPECT_FALSE(cloud->RequestUpdatesFile(nullptr));
    // The cancel needs 5 ms to take effect, and the manager goes on seeing the pressed Stop
    // meanwhile. It has to remember that it has already cancelled, or the count would grow with
    // each pass.
    EXPECT_EQ(counts_->cancels, 1);
    EXPECT_TRUE(ui_.shown.isEmpty()) << ui_.shown.join(u'|').toStdString();
    EXPECT_TRUE(ui_.statusTexts.contains(
        QStringLiteral("Update process cancelled.  One moment please...")));
    EXPECT_EQ(cloud->GetState(), CCloud::kOnlineIdle);
    // Going busy and becoming idle must balance on the cancelled path too.
    EXPECT_EQ(cloud->m_BusyCount, 0);
    EXPECT_EQ(stateBroadcasts(), (std::vector<qintptr>{CCloud::kOnlineBusy, CCloud::kOnlineIdle}));
    EXPECT_FALSE(QFile::exists(download(QStringLiteral("online.upd"))));
}

// The configured folder does not exist, and the default one is removed as well, so the manager has
// to create the default itself before it can store the list.
TEST_F(CloudRequestsTest, MissingConfiguredFolderBecomesTheDefaultOne)
{
    const QString missing = QDir(dir_.path()).filePath(QStringLiteral("gone/"));
    settings_.writeString(settings::kSectionOnline, settings::kKeyDownload, missing);
    QDir(download("")).removeRecursively();
    auto cloud = makeCloud();

    EXPECT_TRUE(cloud->RequestUpdatesFile(nullptr));
    // The setting is rewritten to the folder really used, so the missing one is not tried again.
    EXPECT_EQ(settings_.getString(settings::kSectionOnline, settings::kKeyDownload), download(""));
    EXPECT_EQ(readAll(download(QStringLiteral("online.upd"))), "new list\n");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Fetching an item in a fresh run takes two requests, first identify and then the object, while
// the user sees a single stop window for both.
TEST_F(CloudRequestsTest, UpdateFirstIdentifiesBeforeTheObjectInOneStopWindow)
{
    auto cloud = makeCloud();
    COnlineReference item(CRin(101 + CRin::kOnlineMark), QStringLiteral("a.rcv"));
    item.SetTitle("Alpha");

    EXPECT_TRUE(cloud->DownloadOnlineItem(item));
    EXPECT_EQ(receivedPaths(), (QStringList{QStringLiteral("/nph-identify"),
                                            QStringLiteral("/nph-get_object/a.rcv")}));
    EXPECT_EQ(ui_.stopWindowsMade, 1);
    EXPECT_LT(ui_.statusTexts.indexOf(QStringLiteral("Preparing to update.")),
              ui_.statusTexts.indexOf(QStringLiteral("Preparing to download Alpha.")));
    EXPECT_TRUE(ui_.statusTexts.contains(
        QStringLiteral("Requesting Alpha from Quillmark Internet server.  Please stand by...")));
    EXPECT_EQ(readAll(download(QStringLiteral("a.rcv"))), QByteArray(3000, 'a'));
    EXPECT_EQ(cloud->m_DownloadedFiles, QStringList{QStringLiteral("a.rcv")});

    // Once the list arrived in this run, a download asks for the object only.
    ScriptedStopWindow stop;
    EXPECT_TRUE(cloud->DownloadFile(&stop, QStringLiteral("a.rcv"), QStringLiteral("Alpha"),
                                    nullptr, true));
    // The first download made two requests, so one more gives three. Identifying again would have
    // made it four.
    EXPECT_EQ(receivedPaths().size(), 3);
    EXPECT_EQ(receivedPaths().back(), QStringLiteral("/nph-get_object/a.rcv"));
}

TEST_F(CloudRequestsTest, DownloadedItemIsAnnouncedToEveryWindowUnderTheMainWindow)
{
    // Qt's parent ownership deletes both widgets along with main_. Only main_ is registered with
    // the manager, so the other two can be reached only through the widget tree, and the
    // grandchild shows that the search goes deeper than one level.
    auto* child = new RecordingWidget(&main_);
    auto* grandChild = new RecordingWidget(child);
    auto cloud = makeCloud();
    const std::uint32_t rin = 101 + CRin::kOnlineMark;
    COnlineReference item{CRin(rin), QStringLiteral("a.rcv")};

    ASSERT_TRUE(cloud->DownloadOnlineItem(item));
    const int announced = CCloud::ArticleDownloadedMessage();
    // The queue is not run here, so the announcement must have reached all three windows by the
    // time the download returns. The ASSERT in the loop protects the iterator that is read after
    // it.
    for (const RecordingWidget* window : {&main_, child, grandChild}) {
        const auto it = std::find_if(window->messages.begin(), window->messages.end(),
                                     [&](const auto& m) { return m.first == announced; });
        ASSERT_NE(it, window->messages.end());
        // The wParam carries the whole number, with the online mark still added, not the bare 101.
        EXPECT_EQ(it->second, static_cast<qintptr>(rin));
    }

    // A failed download announces nothing and records nothing.
    grandChild->messages.clear();
    COnlineReference missing{CRin(102 + CRin::kOnlineMark), QStringLiteral("b.rcv")};
    EXPECT_FALSE(cloud->DownloadOnlineItem(missing));
    EXPECT_FALSE(grandChild->received(announced));
    EXPECT_EQ(cloud->m_DownloadedFiles.size(), 1);
}

// Each case goes wrong once and asks one question. In the first three the answer is no and no file
// may appear; in the last the site is mended while the question is open, and the yes brings the
// good file.
TEST_F(CloudRequestsTest, AFileTakesItsNameOnlyWholeAndReadable)
{
    const QByteArray article("ARTICLE record");
    const QString upName = QStringLiteral("up200301.001");
    struct Case {
        const char* name;
        QString object;
        QByteArray served; ///< what the site holds at first
        SiteServer::Behaviour behaviour;
        QString question; ///< the one question asked
        bool retry;       ///< the site is mended and the question answered yes
    };
    const QString damaged =
        QStringLiteral("The download of \"Alpha\" was damaged.  Would you like to try again?");
    // The first case has good content but a broken transfer, which gets the wording about an
    // interruption. In the others the body arrives whole and fails the check of its content, which
    // gets the wording about damage.
    const Case cases[] = {
        {"cut short", "a.rcv", article, SiteServer::Behaviour::DropBody,
         QStringLiteral("The file transfer process has been interrupted."), false},
        {"not an article", "a.rcv", "garbage", SiteServer::Behaviour::Serve, damaged, false},
        {"update failing its checksum", upName, "no trailer\r\n", SiteServer::Behaviour::Serve,
         damaged, false},
        {"not an article, then mended", "a.rcv", "garbage", SiteServer::Behaviour::Serve, damaged,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by an earlier round would make the existence check below meaningless.
        QFile::remove(download(c.object));
        writeFile(site(c.object), c.served);
        // The server remembers a behaviour for each path. The first case leaves a.rcv dropping its
        // body, so the second has to set it back to Serve.
        server_.setBehaviour("/nph-get_object/" + c.object, c.behaviour);
        main_.messages.clear();
        ui_.shown.clear();
        ui_.answers = {c.retry};
        ScriptedStopWindow stop;
        QStringList statusAtQuestions;
        // Runs while the question is being asked, before its answer takes effect. The site is
        // therefore already mended when the yes leads to a new request. The lambda refers to
        // variables of this round and is replaced in the next.
        ui_.onQuestion = [&](const QString&) {
            statusAtQuestions << stop.current;
            if (!c.retry)
                return;
            writeFile(site(c.object),
                      c.object == upName ? WithChecksumTrailer("mended\r\n") : article);
            server_.setBehaviour("/nph-get_object/" + c.object, SiteServer::Behaviour::Serve);
        };
        auto cloud = makeCloud();
        // A minimal test for a readable article: "ARTICLE record" passes and "garbage" does not.
        cloud->SetArticleCheck(
            [](const QString& path) { return readAll(path).startsWith("ARTICLE"); });

        EXPECT_EQ(cloud->DownloadFile(&stop, c.object, QStringLiteral("Alpha"), nullptr, false),
                  c.retry);
        // Fatal, because the next line reads the first entry; the exact count is checked after it,
        // so a surplus question still shows its text.
        ASSERT_GE(ui_.shown.size(), 1);
        EXPECT_TRUE(ui_.shown[0].startsWith(c.question)) << ui_.shown[0].toStdString();
        EXPECT_EQ(ui_.shown.size(), 1);
        EXPECT_EQ(statusAtQuestions, QStringList{QString()}) << "no waiting text behind it";
        // Nothing under the object's name unless it came whole and readable; no partial file.
        EXPECT_EQ(QFile::exists(download(c.object)), c.retry);
        if (c.retry) {
            EXPECT_EQ(readAll(download(c.object)), article);
        }
        EXPECT_FALSE(QFile::exists(download(c.object + ".part")));
        // An earlier "Download complete." does not outlive a later download.
        EXPECT_TRUE(main_.received(QMM_SETSTATUSTEXT));
    }
}

TEST_F(CloudRequestsTest, ARefusedConnectionIsToldInOneCleanSentence)
{
    SiteServer closed(QDir(dir_.path()).filePath(QStringLiteral("site")));
    ASSERT_TRUE(closed.listen());
    settings_.writeString(settings::kSectionOnline, settings::kKeySite, closed.baseUrl());
    // Stopped only after its address went into the settings. The address was valid a moment ago
    // and now has no listener, so the system refuses the connection at once and the test need not
    // wait for a timeout.
    closed.stop();
    auto cloud = makeCloud();
    // The name already may have its article or end with "File": neither comes twice.
    const std::pair<const char*, const char*> names[] = {
        {"Alpha", "The Alpha file"},
        {"The Comet of the Month", "The Comet of the Month file"},
        {"A Year Away", "A Year Away file"},
        {"Flag Increment File", "The Flag Increment File"},
        {"January 2003 Update", "The January 2003 Update file"},
    };
    for (const auto& [name, subject] : names) {
        SCOPED_TRACE(name);
        ui_.shown.clear();
        ScriptedStopWindow stop;
        // If no question is asked, this text remains and the comparison with an empty status
        // fails, so a missing question cannot pass for a cleared status line.
        QString statusAtQuestion = QStringLiteral("<no question>");
        ui_.onQuestion = [&](const QString&) { statusAtQuestion = stop.current; };

        EXPECT_FALSE(cloud->DownloadFile(&stop, QStringLiteral("a.rcv"), QString::fromUtf8(name),
                                         nullptr, false));
        ASSERT_EQ(ui_.shown.size(), 1);
        EXPECT_EQ(ui_.shown[0], QString::fromUtf8(subject) +
                                    QStringLiteral(" download failed. General failure occurred "
                                                   "with remote connection: Connection refused "
                                                   "(16493:1).  Would you like to try again?"));
        // The wait is over before the question: its "Please stand by" is gone.
        EXPECT_EQ(statusAtQuestion, QString());
    }
}

// The damaged file is put straight into the download folder, so removal is shown to depend on the
// item's file name and not on a download made earlier in the run.
TEST_F(CloudRequestsTest, ARemovedDamagedDownloadIsAnnouncedToEveryWindow)
{
    RecordingWidget* child = new RecordingWidget(&main_);
    auto cloud = makeCloud();
    const std::uint32_t rin = 101 + CRin::kOnlineMark;
    COnlineReference item{CRin(rin), QStringLiteral("a.rcv")};
    writeFile(download(QStringLiteral("a.rcv")), "damaged");

    EXPECT_TRUE(cloud->RemoveDamagedDownload(item));
    EXPECT_FALSE(QFile::exists(download(QStringLiteral("a.rcv"))));
    const int removed = CCloud::ArticleRemovedMessage();
    for (const RecordingWidget* window : {&main_, child}) {
        const auto it = std::find_if(window->messages.begin(), window->messages.end(),
                                     [&](const auto& m) { return m.first == removed; });
        ASSERT_NE(it, window->messages.end());
        EXPECT_EQ(it->second, static_cast<qintptr>(rin));
    }

    // Nothing to remove: nothing is announced.
    child->messages.clear();
    // The first call deleted the file, so the same item now gives false.
    EXPECT_FALSE(cloud->RemoveDamagedDownload(item));
    EXPECT_FALSE(child->received(removed));
}

TEST_F(CloudRequestsTest, NoSecondRequestWhileOneRuns)
{
    auto cloud = makeCloud();
    ScriptedStopWindow stop;
    int refused = 0;
    // Called from inside the wait of the outer request, so these calls re-enter the manager while
    // it is busy. The counter rises only if all three are turned down; if one were accepted, the
    // && chain would stop there.
    stop.onPump = [&] {
        if (!cloud->DownloadFile(nullptr, QStringLiteral("a.rcv"), QStringLiteral("Alpha"), nullptr,
                                 false) &&
            !cloud->RequestUpdatesFile(nullptr) && !cloud->LaunchBrowser("http://127.0.0.1/"))
            ++refused;
    };
    EXPECT_TRUE(cloud->RequestUpdatesFile(&stop));
    // Without this the test would also pass if the wait never called onPump at all.
    EXPECT_GT(refused, 0);
    // The single request is the outer one; no inner call got as far as the library.
    EXPECT_EQ(counts_->requests, 1);
    EXPECT_TRUE(counts_->launched.isEmpty());
}

TEST_F(CloudRequestsTest, OnlyWebAddressesReachTheBrowser)
{
    auto cloud = makeCloud();
    // Each address fails for its own reason: a file scheme, a script scheme, a space in the host,
    // no scheme, and no host.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "http://exa mple/",
                                "www.quillmark.example", "http://"}) {
        SCOPED_TRACE(refused);
        ui_.shown.clear();
        EXPECT_FALSE(cloud->LaunchBrowser(QString::fromLatin1(refused)));
        EXPECT_EQ(ui_.shown.size(), 1);
    }
    EXPECT_TRUE(counts_->launched.isEmpty());
    // The address is judged before the client identifies itself, so a refused one causes no
    // traffic.
    EXPECT_EQ(counts_->requests, 0);

    // A web address is launched once the client identified itself.
    const QString page = server_.baseUrl() + QStringLiteral("page.html");
    EXPECT_TRUE(cloud->LaunchBrowser(page));
    EXPECT_EQ(counts_->launched, QStringList{page});
    EXPECT_EQ(receivedPaths(), QStringList{QStringLiteral("/nph-identify")});
}

} // namespace
