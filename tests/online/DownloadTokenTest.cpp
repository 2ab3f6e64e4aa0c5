// Download requests: building them from the settings, recording the library's reports, and
// one round trip through the connection library to our loopback site.
#include "online/DownloadToken.h"

#include "online/CTrueIp.h"
#include "online/SiteServer.h"
#include "online/TrueIpCodes.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace qm;
using namespace qm::trueip;

/// A library that only tells its version; requests never reach it.
class NamedLibrary : public ConnectionLibrary {
public:
    // The tests that use this stand-alone library build requests and feed reports by hand, so the
    // fixed answers only have to satisfy the interface. The fetch test creates a CTrueIp of its
    // own for the real transfer.
    long SetAuthorizationInfo(const CAuthorizationInfo&) override { return kSuccess; }
    long Initialize() override { return kSuccess; }
    long Configure() override { return kConfigCancelled; }
    long Connect() override { return kSuccess; }
    long Disconnect() override { return kSuccess; }
    long IsConnected() override { return kAlwaysConnected; }
    long RequestUrl(CRequestUrl*) override { return kNotSupported; }
    long Cancel(CRequestUrl*) override { return kNotSupported; }
    long LaunchBrowser(const QString&) override { return kNotSupported; }
    int GetTrueIPVersion() const override { return 7; }
};

class DownloadTokenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. An invalid temporary
        // directory has an empty path, so file names built on it would land in the working
        // directory.
        ASSERT_TRUE(dir_.isValid());
        // The context holds plain pointers to sibling members, so it is usable as long as the
        // fixture lives. googletest builds a new fixture for each test, so a test may clear a
        // field without affecting the next one.
        context_.settings = &settings_;
        context_.downloadDir = dir_.path();
        context_.library = &library_;
        context_.dialerDll = CTrueIp::GetDialerDll();
        context_.showMessage = [this](const QString& text) { messages_.push_back(text); };
    }

    // ASSERT_TRUE returns from this helper and not from the calling test. A failed write is
    // reported, but the test body goes on.
    void setOnline(QStringView key, const QString& value)
    {
        ASSERT_TRUE(settings_.writeString(u"Online", key, value));
    }

    // Plays the library's part by handing the token one status report. The status is a local, so
    // the token has to take over what it needs during the call. A total of -1 means that the
    // report carries no size.
    static void feed(CDownloadToken& token, long major, long minor, long total = -1)
    {
        CStatus status;
        status.majorCode = major;
        status.minorCode = minor;
        status.majorText = QStringLiteral("major");
        status.minorText = QStringLiteral("minor");
        token.OnRequestStatus({token.request(), &status, total});
    }

    // Declared before settings_, whose initializer reads its path; members are built in
    // declaration order. Destruction runs the other way, so the directory goes after the settings
    // object.
    QTemporaryDir dir_;
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    NamedLibrary library_;
    DownloadContext context_;
    QStringList messages_;
};

TEST_F(DownloadTokenTest, IdentifyRequestFromTheSettings)
{
    setOnline(u"Site", QStringLiteral("http://127.0.0.1:1/tokens"));
    auto token = CIdentifyToken::Create(context_);
    ASSERT_TRUE(token);
    // A site without a final slash is joined to the path unchanged.
    EXPECT_EQ(token->request()->url, QStringLiteral("http://127.0.0.1:1/tokensnph-identify"));
    EXPECT_EQ(token->request()->outputPath, QDir(dir_.path()).filePath("online.tmp"));
    ASSERT_TRUE(token->request()->parameters);
    EXPECT_EQ(token->request()->parameters->value("ISP_USED"), QStringLiteral("qtnetwork"));
    EXPECT_EQ(token->request()->parameters->value("VERSION"), QStringLiteral("3.0.7.508"));
    // Before the first report both the major code and the total read -1, which keeps "nothing
    // heard yet" apart from a real value.
    EXPECT_EQ(token->GetMajorCode(), -1);
    EXPECT_EQ(token->GetTotalBytes(), -1);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(DownloadTokenTest, RequestsRefusedWithTheirMessage)
{
    // The identify flag picks the factory: true builds an identify request, false a get-object
    // request.
    struct Case {
        const char* key;
        const char* value;
        bool identify;
        const char* message;
    };
    const Case cases[] = {
        {"Site", "", true, "Online features not properly configured: [Online] Site entry missing."},
        {"Identify", "", true,
         "Online features not properly configured: [Online] Identify entry missing."},
        {"Site", "", false,
         "Online features not properly configured: [Online] Site entry missing."},
        {"Get_Object", "", false,
         "Online features not properly configured: [Online] Get_Object entry missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each row starts without a settings file, so the empty entry it writes is the only one.
        // The Identify row sets no Site and still expects the Identify message, so an absent entry
        // is accepted where an empty one is refused.
        QFile::remove(settings_.path());
        setOnline(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        messages_.clear();
        const bool made = c.identify ? bool(CIdentifyToken::Create(context_))
                                     : bool(CGetObjectToken::Create(context_, "a.rcv"));
        EXPECT_FALSE(made);
        // Comparing whole lists checks the exact wording and also that a refusal speaks once.
        EXPECT_EQ(messages_, QStringList{QString::fromLatin1(c.message)});
    }
}

TEST_F(DownloadTokenTest, IdentifyNeedsADialerAndKnowsTheVersionWithoutALibrary)
{
    context_.library = nullptr;
    auto token = CIdentifyToken::Create(context_);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->request()->parameters->value("VERSION"), QStringLiteral("3.0.0.508"));

    // The first Create succeeded silently, so the single message expected below belongs to this
    // second call.
    context_.dialerDll.clear();
    EXPECT_FALSE(CIdentifyToken::Create(context_));
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Unable to register online: No support dll.")});
}

TEST_F(DownloadTokenTest, GetObjectAcceptsOnlyBareFileNames)
{
    setOnline(u"Site", QStringLiteral("http://127.0.0.1:1/"));
    auto token = CGetObjectToken::Create(context_, QStringLiteral("up_2003-01.rcv"));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->request()->url,
              QStringLiteral("http://127.0.0.1:1/nph-get_object/up_2003-01.rcv"));
    // The object arrives under a partial name; the connection manager gives it its own.
    EXPECT_EQ(token->request()->outputPath, QDir(dir_.path()).filePath("up_2003-01.rcv.part"));
    EXPECT_FALSE(token->request()->parameters);

    // The names cover the empty string, leading and double dots, both path separators, a drive
    // colon, a space, the URL characters %, ? and #, and letters outside ASCII. The last one is
    // written as UTF-8 bytes, hence fromUtf8 below.
    for (const char* bad : {"", ".hidden", "..", "a..b", "../x", "a/b", "a\\b", "C:x", "a b",
                            "a%2fb", "a?b", "a#b", "\xc3\xa9t\xc3\xa9"}) {
        // Cleared for each name, so that a size of 1 means one message for this name.
        messages_.clear();
        EXPECT_FALSE(CGetObjectToken::Create(context_, QString::fromUtf8(bad))) << bad;
        EXPECT_EQ(messages_.size(), 1) << bad;
    }
}

TEST_F(DownloadTokenTest, RecordsReports)
{
    setOnline(u"Site", QStringLiteral("http://127.0.0.1:1/"));
    auto token = CGetObjectToken::Create(context_, QStringLiteral("a.rcv"));
    ASSERT_TRUE(token);
    feed(*token, kTransferPending, 0);
    EXPECT_TRUE(token->IsActive());
    // This report alone carries the size; the later ones pass -1.
    feed(*token, kTransferBegun, 0, 1000);
    EXPECT_TRUE(token->IsStarted());
    EXPECT_EQ(token->GetTotalBytes(), 1000);
    feed(*token, kTransferInProgress, 400);
    EXPECT_EQ(token->GetBytesReceived(), 400);
    // A failure after the transfer began keeps "started" and ends "active".
    feed(*token, kRemoteError, kMinorTransferInterrupted);
    EXPECT_TRUE(token->IsStarted());
    EXPECT_FALSE(token->IsActive());
    EXPECT_TRUE(token->IsFailed());
    EXPECT_EQ(token->GetMajorCode(), kRemoteError);
    EXPECT_EQ(token->GetMinorCode(), kMinorTransferInterrupted);
    EXPECT_EQ(token->GetMajorText(), QStringLiteral("major"));
    EXPECT_EQ(token->GetMinorText(), QStringLiteral("minor"));

    // Attachment reports count as failures for an object download. A new token is used for each,
    // because a token keeps the state of earlier reports.
    for (const long major : {kTransferAttachmentRequested, kTransferAttachmentReceived}) {
        auto other = CGetObjectToken::Create(context_, QStringLiteral("b.rcv"));
        feed(*other, major, 0);
        EXPECT_TRUE(other->IsFailed()) << major;
    }
}

TEST_F(DownloadTokenTest, PercentTable)
{
    struct Case {
        bool begun;
        long total;
        long received;
        int percent;
    };
    // The percentage is rounded down, so 999 of 1000 gives 99 and 199999 of 200000 also gives 99;
    // 100 appears when everything has arrived. 1 of 1000 would round to 0 but shows 1, so that a
    // started transfer is visible. A total of 0 or -1 gives 0 and must not be divided by.
    const Case cases[] = {
        {false, 1000, 0, 0},   {true, 1000, 500, 50},   {true, 1000, 1, 1},
        {true, 1000, 999, 99}, {true, 1000, 1000, 100}, {true, 0, 10, 0},
        {true, -1, 10, 0},     {true, 1000, 0, 0},      {true, 200000, 199999, 99},
    };
    setOnline(u"Site", QStringLiteral("http://127.0.0.1:1/"));
    for (const auto& c : cases) {
        auto token = CGetObjectToken::Create(context_, QStringLiteral("a.rcv"));
        // Without the begun report the token has not been told a total, and the row expects 0.
        if (c.begun)
            feed(*token, kTransferBegun, 0, c.total);
        // The total is -1 here, yet 500 received after a begun report of 1000 must give 50, so a
        // report without a size must leave the known total in place.
        feed(*token, kTransferInProgress, c.received);
        EXPECT_EQ(token->GetPercent(), c.percent) << c.total << " " << c.received;
    }
}

TEST_F(DownloadTokenTest, FetchesAnObjectFromTheLoopbackSite)
{
    // The site has its own directory, apart from the download directory, so the file read at the
    // end can only have come through the transfer.
    QTemporaryDir siteDir;
    QFile object(QDir(siteDir.path()).filePath("a.rcv"));
    ASSERT_TRUE(object.open(QIODevice::WriteOnly));
    object.write("article");
    // Closing flushes the buffered bytes, so the server finds the whole object on disk.
    object.close();
    SiteServer server(siteDir.path());
    ASSERT_TRUE(server.listen());
    setOnline(u"Site", server.baseUrl());
    CTrueIp library({});

    // A bad name makes no request at all.
    EXPECT_FALSE(CGetObjectToken::Create(context_, QStringLiteral("../a.rcv")));

    auto token = CGetObjectToken::Create(context_, QStringLiteral("a.rcv"));
    ASSERT_TRUE(token);
    ASSERT_EQ(library.RequestUrl(token->request()), kSuccess);
    // The poll below takes an inactive token for a finished one, so the token is marked active
    // before the loop runs.
    token->SetActive(true);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!token->IsActive())
            loop.quit();
    });
    poll.start(5);
    // Caps the wait at 20 seconds. A stalled transfer then fails the checks below instead of
    // hanging the test run.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(token->IsEnded());
    EXPECT_EQ(token->GetPercent(), 100);
    QFile out(QDir(dir_.path()).filePath("a.rcv.part"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "article");
    // One request in total also proves that the refused "../a.rcv" did not reach the server.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].path, QStringLiteral("/nph-get_object/a.rcv"));
}

} // namespace
