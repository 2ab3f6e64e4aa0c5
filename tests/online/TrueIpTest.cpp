// The connection library over Qt Network, against our loopback site.
#include "online/CTrueIp.h"
#include "online/SiteServer.h"
#include "online/TrueIpCodes.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace qm;
using namespace qm::trueip;

// A copy of one notification's values. The notification only points at its status, while the tests
// read the reports after the request has ended.
struct Report {
    long major;
    long minor;
    long total;
    QString minorText;
};

/// A server of this test's own: it answers every request with a 200 header promising
/// `promised` bytes, then sends `chunks` pieces of ten bytes, one every `everyMs`, and then
/// holds the connection open without a word more.
class DripServer : public QObject {
public:
    DripServer(int promised, int chunks, int everyMs)
        : promised_(promised)
        , chunks_(chunks)
        , everyMs_(everyMs)
    {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this,
                                 [this, socket] { answer(socket); });
        });
    }
    // No port is given, so the system picks a free one; url() is therefore meaningful only after
    // this call.
    bool listen() { return server_.listen(QHostAddress::LocalHost); }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/nph-get_object/obj.bin")
            .arg(server_.serverPort());
    }

private:
    // Runs each time bytes arrive. A request may come in several pieces, so the property on the
    // socket makes sure that the header and the timer are set up once per connection.
    void answer(QTcpSocket* socket)
    {
        socket->readAll();
        if (socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(promised_) +
                      "\r\n\r\n");
        // The socket owns the timer, so the dripping ends when the connection is deleted.
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket,
                         [this, socket, timer, sent = 0]() mutable {
                             // The count is compared before it is raised: with two chunks, ticks
                             // one and two send ten bytes each and the third stops the timer. The
                             // connection is left open on purpose, so the client sees silence
                             // rather than an end.
                             if (sent++ == chunks_) {
                                 timer->stop();
                                 return;
                             }
                             socket->write(QByteArray(10, 'd'));
                         });
        timer->start(everyMs_);
    }

    QTcpServer server_;
    int promised_;
    int chunks_;
    int everyMs_;
};

/// A listening socket whose queue of connections is full: the system drops every further
/// attempt, so a connection to it is never made.
class FullListener {
public:
    // The port is left at zero for the system to choose and is read back with getsockname. If any
    // step fails, port_ stays 0 and ready() tells the test.
    FullListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (int& filler : fillers_) {
            // Non-blocking, because a connection attempt that finds the queue full would otherwise
            // hold up the constructor.
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
        }
        QThread::msleep(100); // the first filler's handshake completes and fills the queue
    }
    // After a failed setup the fillers are still -1, for which close only returns an error.
    ~FullListener()
    {
        for (const int filler : fillers_)
            ::close(filler);
        ::close(listener_);
    }
    bool ready() const { return port_ != 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/nph-identify").arg(port_); }

private:
    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    quint16 port_ = 0;
};

// Any code other than the three progress codes counts as the end, so failures and cancellation end
// the wait just as success does.
bool isFinal(long major)
{
    return major != kTransferPending && major != kTransferBegun && major != kTransferInProgress;
}

class TrueIpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site_.isValid() && downloads_.isValid());
        ASSERT_TRUE(server_.listen());
    }

    void writeSiteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(site_.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Starts a request for `url` into the download folder's `name`, through `library` or the
    /// test's own.
    long start(const QString& url, const QString& name = QStringLiteral("out.bin"),
               ConnectionLibrary* library = nullptr)
    {
        // The request is a member because the library works with its address until the last
        // report; a local variable would be gone by then.
        request_.url = url;
        request_.outputPath = QDir(downloads_.path()).filePath(name);
        // Each report is checked for the right request and for arriving before the end, then
        // copied. A test that starts a second request has to clear reports_ and finished_ first,
        // or the new reports count as late ones.
        request_.callback = [this](const RequestNotification& n) {
            EXPECT_EQ(n.request, &request_);
            EXPECT_FALSE(finished_) << "report after the last one";
            reports_.push_back(
                {n.status->majorCode, n.status->minorCode, n.totalBytes, n.status->minorText});
            if (isFinal(n.status->majorCode)) {
                finished_ = true;
                // Has no effect when the loop is not running yet, which is why waitForEnd looks at
                // finished_ before entering it.
                loop_.quit();
            }
        };
        // The returned code only says whether the request was accepted; how it went comes through
        // the callback.
        return (library ? library : &library_)->RequestUrl(&request_);
    }

    /// Runs the event loop until the request's last report (or a generous safety limit).
    void waitForEnd()
    {
        if (finished_)
            return;
        QTimer::singleShot(20000, &loop_, &QEventLoop::quit);
        loop_.exec();
        // Tells a real end from the 20-second safety timer, since both leave the loop.
        ASSERT_TRUE(finished_) << "the request never ended";
    }

    const Report& last() const { return reports_.back(); }
    // Hidden files are listed too, so a partial download left under a dotted name would not go
    // unnoticed.
    QStringList downloadedFiles() const
    {
        return QDir(downloads_.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir site_;
    QTemporaryDir downloads_;
    SiteServer server_{site_.path()};
    std::vector<QString> launched_;
    // The launcher only records the address, so no browser opens during the tests.
    CTrueIp library_{[this](const QString& url) {
        launched_.push_back(url);
        return true;
    }};
    CRequestUrl request_;
    std::vector<Report> reports_;
    bool finished_ = false;
    QEventLoop loop_;
};

TEST_F(TrueIpTest, NothingToDialOnTheSystemNetwork)
{
    EXPECT_EQ(library_.Initialize(), kSuccess);
    EXPECT_EQ(library_.Configure(), kConfigCancelled);
    EXPECT_EQ(library_.IsConnected(), kAlwaysConnected);
    EXPECT_EQ(library_.Connect(), kSuccess);
    EXPECT_EQ(library_.Disconnect(), kSuccess);
    EXPECT_FALSE(CTrueIp::GetDialerDll().isEmpty());
}

// The refused addresses must not reach the launcher at all, which the single recorded entry
// proves.
TEST_F(TrueIpTest, BrowserGetsOnlyWebAddresses)
{
    EXPECT_EQ(library_.LaunchBrowser(QStringLiteral("https://www.quillmark.example/a")), kSuccess);
    EXPECT_EQ(library_.LaunchBrowser(QStringLiteral("file:///etc/passwd")), kUnknownError);
    EXPECT_EQ(library_.LaunchBrowser(QStringLiteral("javascript:alert(1)")), kUnknownError);
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0], QStringLiteral("https://www.quillmark.example/a"));
}

TEST_F(TrueIpTest, ReportsAWholeTransferInOrder)
{
    QByteArray body(300000, '\0');
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zeros and
    // line ends included, so any treatment of the body as text would show.
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    writeSiteFile(QStringLiteral("big.bin"), body);
    // The first value holds a space, an ampersand and an equals sign, which must arrive as %20,
    // %26 and %3D or they would split the query. QMap keeps its keys sorted, which fixes the order
    // of the expected string.
    request_.parameters =
        QMap<QString, QString>{{QStringLiteral("ISP_USED"), QStringLiteral("a b&c=d")},
                               {QStringLiteral("VERSION"), QStringLiteral("3.0.1.508")}};
    ASSERT_EQ(start(server_.baseUrl() + "nph-get_object/big.bin"), kSuccess);
    waitForEnd();

    // At least pending, begun, one progress report and the end.
    ASSERT_GE(reports_.size(), 4u);
    EXPECT_EQ(reports_.front().major, kTransferPending);
    EXPECT_EQ(reports_[1].major, kTransferBegun);
    EXPECT_EQ(reports_[1].total, body.size());
    long received = 0;
    // Starts after the first two reports and leaves out the last. The minor code of a progress
    // report is the running total of bytes, so it must grow each time and finish at the size of
    // the body.
    for (size_t i = 2; i + 1 < reports_.size(); ++i) {
        EXPECT_EQ(reports_[i].major, kTransferInProgress);
        EXPECT_GT(reports_[i].minor, received);
        received = reports_[i].minor;
    }
    EXPECT_EQ(received, body.size());
    EXPECT_EQ(last().major, kTransferEnded);

    QFile out(request_.outputPath);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), body);
    EXPECT_EQ(downloadedFiles(), QStringList{QStringLiteral("out.bin")});
    ASSERT_EQ(server_.received().size(), 1u);
    EXPECT_EQ(server_.received()[0].query,
              QStringLiteral("ISP_USED=a%20b%26c%3Dd&VERSION=3.0.1.508"));
}

// For an HTTP error the minor code is the HTTP status itself; a body cut short has a code of its
// own. Either way the earlier file must keep its content, and no partial file may stay beside it.
TEST_F(TrueIpTest, FailuresLeaveNoFile)
{
    struct Case {
        const char* name;
        SiteServer::Behaviour behaviour;
        long major;
        long minor;
    };
    const Case cases[] = {
        {"not found", SiteServer::Behaviour::NotFound, kServerError, 404},
        {"body cut short", SiteServer::Behaviour::DropBody, kRemoteError,
         kMinorTransferInterrupted},
    };
    writeSiteFile(QStringLiteral("obj.bin"), QByteArray(50000, 'x'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An older copy of the object stays as it was when the new one fails.
        QFile old(QDir(downloads_.path()).filePath(QStringLiteral("out.bin")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        server_.setBehaviour(QStringLiteral("/nph-get_object/obj.bin"), c.behaviour);
        // Both cases share the fixture, so the reports of the previous one have to be cleared.
        reports_.clear();
        finished_ = false;
        ASSERT_EQ(start(server_.baseUrl() + "nph-get_object/obj.bin"), kSuccess);
        waitForEnd();
        EXPECT_EQ(last().major, c.major);
        EXPECT_EQ(last().minor, c.minor);
        EXPECT_EQ(downloadedFiles(), QStringList{QStringLiteral("out.bin")});
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        old.close();
    }
}

TEST_F(TrueIpTest, CancelEndsAHeldTransfer)
{
    writeSiteFile(QStringLiteral("obj.bin"), "data");
    server_.setBehaviour(QStringLiteral("/nph-get_object/obj.bin"), SiteServer::Behaviour::Hold);
    ASSERT_EQ(start(server_.baseUrl() + "nph-get_object/obj.bin"), kSuccess);
    // A loop of its own, since loop_ is only left on a last report and a held request sends none.
    // Waiting for the server to have the request makes sure that Cancel meets a running transfer.
    QEventLoop untilReceived;
    QObject::connect(&server_, &SiteServer::requestReceived, &untilReceived, &QEventLoop::quit);
    QTimer::singleShot(20000, &untilReceived, &QEventLoop::quit);
    untilReceived.exec();
    ASSERT_EQ(server_.received().size(), 1u);

    EXPECT_EQ(library_.Cancel(&request_), kSuccess);
    // No events are processed after Cancel, so the last report must come from within that call.
    ASSERT_TRUE(finished_);
    EXPECT_EQ(last().major, kTransferCancelled);
    EXPECT_EQ(library_.Cancel(&request_), kNotSupported); // nothing runs any more
    // The held answer is let go only now: arriving after the cancellation, it must not create a
    // file.
    server_.releaseHeld();
    server_.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

// These fail in RequestUrl itself: the caller gets the code as the return value, no report follows
// and the server sees nothing. The third address is fine, but its output folder does not exist.
TEST_F(TrueIpTest, RefusedRequestsAreNotAccepted)
{
    EXPECT_EQ(start(QStringLiteral("file:///etc/passwd")), kUnsupportedService);
    EXPECT_EQ(start(QStringLiteral("http://[bad")), kUrlParseError);
    EXPECT_EQ(start(server_.baseUrl() + "nph-identify", QStringLiteral("no/such/dir/x")),
              kDestinationFileError);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(TrueIpTest, ClosedPortFailsWithAConnectionCode)
{
    // Listening first and then stopping gives a real port number on which nothing answers any
    // more.
    SiteServer closed(site_.path());
    ASSERT_TRUE(closed.listen());
    const QString url = closed.baseUrl() + "nph-identify";
    closed.stop();
    // The start still succeeds; the refusal is known only later and comes as a report.
    ASSERT_EQ(start(url), kSuccess);
    waitForEnd();
    // A refused connection is told as the nearest status, with Qt's own words after it.
    EXPECT_EQ(last().major, kRemoteGeneralFailure);
    EXPECT_EQ(last().minor, QNetworkReply::ConnectionRefusedError);
    EXPECT_TRUE(last().minorText.contains(QLatin1String("refused"), Qt::CaseInsensitive))
        << last().minorText.toStdString();
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(TrueIpTest, StalledServersEndByTheTimeLimits)
{
    // Both limits are 300 ms, which the expected texts give as "1 second".
    CTrueIp quick(nullptr, RequestTimeLimits{300, 300});
    writeSiteFile(QStringLiteral("obj.bin"), "data");
    server_.setBehaviour(QStringLiteral("/nph-get_object/obj.bin"), SiteServer::Behaviour::Hold);
    // Sends 20 of the 100 promised bytes and then falls silent, so the stall limit ends it.
    DripServer partial(100, 2, 10);
    // Sends all 100 bytes in about a second, over three times the limit, but with gaps of only 100
    // ms. It can succeed only if the limit starts again whenever data arrives.
    DripServer slow(100, 10, 100);
    FullListener full;
    ASSERT_TRUE(partial.listen() && slow.listen() && full.ready());
    struct Case {
        const char* name;
        QString url;
        long major;
        long minor;
        QString text;
    };
    const Case cases[] = {
        {"never takes the connection", full.url(), kNotConnected, QNetworkReply::TimeoutError,
         QStringLiteral("No connection to the server within 1 second")},
        {"takes the request and never answers", server_.baseUrl() + "nph-get_object/obj.bin",
         kNotConnected, QNetworkReply::TimeoutError,
         QStringLiteral("The server did not answer within 1 second")},
        {"sends part of the body, then nothing: interrupted", partial.url(), kRemoteError,
         kMinorTransferInterrupted, QStringLiteral("Nothing arrived from the server for 1 second")},
        {"keeps sending slowly: never cut off, however long the whole takes", slow.url(),
         kTransferEnded, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports_.clear();
        finished_ = false;
        ASSERT_EQ(start(c.url, QStringLiteral("out.bin"), &quick), kSuccess);
        waitForEnd();
        EXPECT_EQ(last().major, c.major);
        EXPECT_EQ(last().minor, c.minor);
        EXPECT_EQ(last().minorText, c.text);
        // Only the completed transfer leaves a file. That case has to stay last, because its file
        // remains in the folder and would fail this check for any case after it.
        EXPECT_EQ(downloadedFiles().isEmpty(), c.major != kTransferEnded);
    }
}

TEST_F(TrueIpTest, TimeLimitsComeFromTheSettings)
{
    ProfileFile settings(QDir(downloads_.path()).filePath(QStringLiteral("quillmark.ini")));
    // Nothing is stored yet, so these are the defaults. The settings hold seconds and the limits
    // milliseconds: a stored "5" becomes 5000.
    RequestTimeLimits limits = ReadRequestTimeLimits(settings);
    EXPECT_EQ(limits.connectMs, 30'000);
    EXPECT_EQ(limits.stallMs, 60'000);
    settings.writeString(settings::kSectionOnline, settings::kKeyConnectTimeout,
                         QStringLiteral("5"));
    settings.writeString(settings::kSectionOnline, settings::kKeyStallTimeout,
                         QStringLiteral("0")); // no limit is no sound choice: the default
    limits = ReadRequestTimeLimits(settings);
    EXPECT_EQ(limits.connectMs, 5'000);
    EXPECT_EQ(limits.stallMs, 60'000);
}

TEST_F(TrueIpTest, IdentificationGoesOnlyToTheHostsRealm)
{
    writeSiteFile(QStringLiteral("online.upd"), "list");
    library_.SetAuthorizationInfo({QStringLiteral("install-id"), QStringLiteral("install-id"),
                                   QStringLiteral("Quillmark 2003"), QStringLiteral("127.0.0.1")});

    // The configured host's challenge for its realm is answered.
    server_.requireAuthorization(QStringLiteral("Quillmark 2003"));
    ASSERT_EQ(start(server_.baseUrl() + "nph-identify"), kSuccess);
    waitForEnd();
    EXPECT_EQ(last().major, kTransferEnded);
    // The first request goes out without identification and is challenged; the second repeats it
    // with the answer.
    ASSERT_EQ(server_.received().size(), 2u);
    EXPECT_EQ(server_.received()[1].authorization,
              "Basic " + QByteArray("install-id:install-id").toBase64());

    // A challenge for another realm is not.
    SiteServer other(site_.path());
    ASSERT_TRUE(other.listen());
    other.requireAuthorization(QStringLiteral("Somebody else"));
    reports_.clear();
    finished_ = false;
    // This server has the same address and the same library asks, so the identification just used
    // is at hand. It must still be withheld, because the realm differs, and the request ends with
    // 401.
    ASSERT_EQ(start(other.baseUrl() + "nph-identify"), kSuccess);
    waitForEnd();
    EXPECT_EQ(last().major, kServerError);
    EXPECT_EQ(last().minor, 401);
    for (const auto& received : other.received())
        EXPECT_TRUE(received.authorization.isEmpty());
}

TEST_F(TrueIpTest, RedirectToAnotherPortIsNotFollowed)
{
    SiteServer elsewhere(site_.path());
    ASSERT_TRUE(elsewhere.listen());
    // The second server asks for the very realm the identification is meant for, on the same
    // address. If the redirect were followed, the identification could be sent there, so the test
    // demands that no request arrives at all.
    elsewhere.requireAuthorization(QStringLiteral("Quillmark 2003"));
    library_.SetAuthorizationInfo({QStringLiteral("install-id"), QStringLiteral("install-id"),
                                   QStringLiteral("Quillmark 2003"), QStringLiteral("127.0.0.1")});
    server_.setBehaviour(QStringLiteral("/nph-identify"), SiteServer::Behaviour::Redirect,
                         elsewhere.baseUrl() + "nph-identify");
    ASSERT_EQ(start(server_.baseUrl() + "nph-identify"), kSuccess);
    waitForEnd();
    EXPECT_EQ(last().major, kAbortedLocally);
    EXPECT_TRUE(elsewhere.received().empty());
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(TrueIpTest, RedirectWithinTheSiteIsFollowed)
{
    writeSiteFile(QStringLiteral("online.upd"), "list");
    server_.setBehaviour(QStringLiteral("/old-identify"), SiteServer::Behaviour::Redirect,
                         QStringLiteral("/nph-identify"));
    ASSERT_EQ(start(server_.baseUrl() + "old-identify"), kSuccess);
    waitForEnd();
    EXPECT_EQ(last().major, kTransferEnded);
    // One request for the old path and one for the new.
    EXPECT_EQ(server_.received().size(), 2u);
}

TEST_F(TrueIpTest, GuardFailsAConnectionBeyondTheLoopback)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
            ASSERT_EQ(start(QStringLiteral("http://192.0.2.1/nph-identify")), kSuccess);
            waitForEnd();
        },
        "beyond 127.0.0.1");
    EXPECT_NE(last().major, kTransferEnded);
}

} // namespace
