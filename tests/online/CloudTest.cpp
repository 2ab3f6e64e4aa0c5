// The connection manager with a scripted connection library and scripted message boxes.
#include "ScriptedCloudUi.h"
#include "online/CCloud.h"
#include "online/CloudUi.h"
#include "online/TrueIpCodes.h"
#include "platform/Message.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

using namespace qm;
using namespace qm::trueip;
using qm::test::ScriptedUi;

/// Answers each call from its script; the last answer of a script repeats.
class ScriptedLibrary : public ConnectionLibrary {
public:
    // The defaults describe a configured provider with no connection yet, on which each step
    // succeeds. A test replaces only the scripts it cares about.
    std::deque<long> initialize{kSuccess}, configure{kConfigChanged}, connect{kSuccess},
        disconnect{kSuccess}, isConnected{kNotConnected};
    long authorization = kSuccess;
    /// Outlives the library, which the manager deletes.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    CAuthorizationInfo info;

    long SetAuthorizationInfo(const CAuthorizationInfo& i) override
    {
        info = i;
        return authorization;
    }
    long Initialize() override { return next("Initialize", initialize); }
    long Configure() override { return next("Configure", configure); }
    // A successful connect replaces the isConnected script, so that later queries agree with it.
    // On a failure the script stays as the test set it.
    long Connect() override
    {
        const long code = next("Connect", connect);
        if (code == kSuccess)
            isConnected = {kConnected};
        return code;
    }
    // The reverse of Connect(): only a success makes later queries answer that there is no
    // connection.
    long Disconnect() override
    {
        const long code = next("Disconnect", disconnect);
        if (code == kSuccess)
            isConnected = {kNotConnected};
        return code;
    }
    long IsConnected() override { return next("IsConnected", isConnected); }
    // Transfers and the browser play no part in these tests, so these calls are refused and are
    // not entered in the call list.
    long RequestUrl(CRequestUrl*) override { return kNotSupported; }
    long Cancel(CRequestUrl*) override { return kNotSupported; }
    long LaunchBrowser(const QString&) override { return kNotSupported; }
    int GetTrueIPVersion() const override { return 1; }

private:
    // Notes the call and takes the next answer. With {kNotConfigured, kSuccess} the first call
    // gets kNotConfigured and every later one kSuccess, because the last entry is not removed. A
    // script must hold at least one entry, since front() on an empty deque is undefined.
    long next(const char* name, std::deque<long>& script)
    {
        calls->push_back(name);
        const long code = script.front();
        if (script.size() > 1)
            script.pop_front();
        return code;
    }
};

/// Records the state broadcasts it receives.
class StateWindow : public QObject {
public:
    std::vector<qintptr> states;
    // Keeps the new state of each state broadcast. Other private messages are consumed without
    // being recorded.
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            auto* message = static_cast<MessageEvent*>(e);
            if (message->id() == CCloud::StateChangeMessage())
                states.push_back(message->wParam());
            return true;
        }
        return QObject::event(e);
    }
};

class CloudTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    /// A manager whose library is `library_` (handed over at Initialize).
    std::unique_ptr<CCloud> makeCloud()
    {
        // The library is moved out, so the factory has one to give only once. A test that makes
        // several managers must fill owned_ again before each.
        return std::make_unique<CCloud>(settings_, ui_, [this] {
            made_ = true;
            return std::move(owned_);
        });
    }

    QTemporaryDir dir_;
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    ScriptedUi ui_;
    std::unique_ptr<ScriptedLibrary> owned_ = std::make_unique<ScriptedLibrary>();
    // Refers to the first library, and still does after the manager has taken it over. It is valid
    // only while that manager lives, and a test that refills owned_ has to set its scripts through
    // owned_ instead.
    ScriptedLibrary& library_ = *owned_;
    // A second owner of the call list, so calls made during the manager's destruction can still be
    // read afterwards.
    std::shared_ptr<std::vector<std::string>> calls_ = owned_->calls;
    bool made_ = false;
};

TEST_F(CloudTest, DisabledMeansNoLibraryAndNoMessage)
{
    settings_.writeString(u"Online", u"Disable", QStringLiteral("1"));
    auto cloud = makeCloud();
    EXPECT_EQ(cloud->Initialize(), 2);
    // The setting is honoured before the factory is called, so a disabled service does not even
    // create the library.
    EXPECT_FALSE(made_);
    EXPECT_FALSE(cloud->IsAvailable());
    EXPECT_TRUE(ui_.shown.isEmpty());
    EXPECT_EQ(cloud->GetState(), CCloud::kOffline);
    EXPECT_TRUE(cloud->IsIspOffline());
    EXPECT_FALSE(cloud->Connect());
}

TEST_F(CloudTest, EmptyRealmOrHostIsACorruptConfiguration)
{
    for (const char16_t* key : {u"Realm", u"Host"}) {
        // Clears what the previous round wrote, so that Host is tested on its own and not together
        // with an empty Realm.
        QFile::remove(settings_.path());
        settings_.writeString(u"Online", QStringView(key), QString());
        ui_.shown.clear();
        auto cloud = makeCloud();
        EXPECT_EQ(cloud->Initialize(), 2);
        EXPECT_FALSE(cloud->IsAvailable());
        EXPECT_EQ(ui_.shown, QStringList{QStringLiteral("Online configuration has been "
                                                        "corrupted.  Online services will not "
                                                        "be available.")});
    }
}

// A provider that is not set up is no failure: Initialize() still gives 1 and the service counts
// as available, because Connect() can offer the set-up later.
TEST_F(CloudTest, StartUpWithTheIspNotConfigured)
{
    library_.initialize = {kNotConfigured};
    auto cloud = makeCloud();
    EXPECT_EQ(cloud->Initialize(), 1);
    EXPECT_TRUE(cloud->IsAvailable());
    EXPECT_FALSE(cloud->IsIspConfigured());
    EXPECT_EQ(cloud->GetState(), CCloud::kOffline);
    EXPECT_TRUE(cloud->IsIspOffline()); // the Connect item is greyed
    EXPECT_TRUE(ui_.shown.isEmpty());
    // The identifier, made once and kept, goes to the library with the realm and host.
    const QString id = settings_.getString(u"Online", u"InstallationId");
    EXPECT_FALSE(id.isEmpty());
    // One identifier fills both identification fields.
    EXPECT_EQ(library_.info.identification1, id);
    EXPECT_EQ(library_.info.identification2, id);
    // The test writes no realm to the settings, so this is the manager's own default.
    EXPECT_EQ(library_.info.realm, QStringLiteral("Quillmark 2003"));
}

TEST_F(CloudTest, InitializeFailuresShowTheirMessage)
{
    struct Case {
        long authorization;
        long initialize;
        const char* message;
    };
    const Case cases[] = {
        {kSuccess, kUnknownError,
         "A problem has occurred initializing your Internet service provider.  Online services "
         "will be disabled until Windows is restarted."},
        {kSuccess, kMemoryError,
         "Online initialization failure (16389): A memory error has "
         "occurred."},
        {kNotInitialized, kSuccess,
         "Online initialization failure (16386): TrueIP is not "
         "initialized"},
    };
    // Each row fails in a different place. In the last the authorisation is refused, and the
    // message must report that even though Initialize would have succeeded.
    for (const auto& c : cases) {
        // The previous round's manager took its library away, so each round needs a new one.
        owned_ = std::make_unique<ScriptedLibrary>();
        owned_->authorization = c.authorization;
        owned_->initialize = {c.initialize};
        ui_.shown.clear();
        auto cloud = makeCloud();
        EXPECT_EQ(cloud->Initialize(), 2) << c.message;
        EXPECT_FALSE(cloud->IsAvailable());
        EXPECT_EQ(ui_.shown, QStringList{QString::fromLatin1(c.message)});
    }
}

TEST_F(CloudTest, BroadcastOnlyOnChangeAndSkipsDestroyedWindows)
{
    auto cloud = makeCloud();
    StateWindow first;
    auto second = std::make_unique<StateWindow>();
    EXPECT_EQ(cloud->Initialize(), 1);
    // Registering returns the current state, so a new window knows where it stands without waiting
    // for a broadcast.
    EXPECT_EQ(cloud->RegisterWindow(&first), CCloud::kOffline);
    cloud->RegisterWindow(second.get());
    // Two computations with the same result post nothing.
    cloud->RefreshState();
    cloud->RefreshState();
    // Broadcasts are posted; unless the queue is run, an empty list would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.states.empty());

    // Destroyed without being unregistered. The broadcast that follows must leave it out and still
    // reach the first window.
    second.reset();
    library_.isConnected = {kConnected};
    EXPECT_EQ(cloud->RefreshState(), CCloud::kOnlineIdle);
    cloud->RefreshState();
    QCoreApplication::processEvents();
    // RefreshState() ran twice with the connection up, but only the first run changed the state,
    // so there is one entry.
    EXPECT_EQ(first.states, std::vector<qintptr>{CCloud::kOnlineIdle});
}

// Initialize() uses up the first initialize answer, kNotConfigured. Connect() is then told the
// same, the user says yes, Configure reports a change, the second Initialize succeeds and the
// second Connect goes through.
TEST_F(CloudTest, ConnectRunsTheSetUpLoop)
{
    library_.connect = {kNotConfigured, kSuccess};
    library_.configure = {kConfigChanged};
    library_.initialize = {kNotConfigured, kSuccess};
    auto cloud = makeCloud();
    ASSERT_EQ(cloud->Initialize(), 1);
    StateWindow window;
    cloud->RegisterWindow(&window);
    // Drops the calls made at start-up, so the sequence compared below belongs to Connect() alone.
    calls_->clear();
    // Set by hand so that its reset can be seen: after the provider has been configured anew, the
    // update list no longer counts as fetched.
    cloud->m_Updated = true;
    ui_.answers = {true};

    EXPECT_TRUE(cloud->Connect());
    EXPECT_EQ(ui_.shown, QStringList{QStringLiteral("Your Internet Service Provider is not "
                                                    "configured.  Do you want to configure it "
                                                    "now?")});
    EXPECT_TRUE(cloud->IsIspConfigured());
    EXPECT_FALSE(cloud->m_Updated);
    EXPECT_EQ(cloud->GetState(), CCloud::kOnlineIdle);
    const std::vector<std::string> expected{"Connect", "Configure", "Initialize", "Connect"};
    EXPECT_EQ(*calls_, expected);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.states, std::vector<qintptr>{CCloud::kOnlineIdle});
}

TEST_F(CloudTest, ConnectSetUpCancelled)
{
    library_.initialize = {kNotConfigured};
    library_.connect = {kNotConfigured};
    library_.configure = {kConfigCancelled};
    auto cloud = makeCloud();
    ASSERT_EQ(cloud->Initialize(), 1);
    // The user agrees to the set-up and then cancels it in the configuration step, so the second
    // message reports the cancellation and Connect() gives up.
    ui_.answers = {true};
    EXPECT_FALSE(cloud->Connect());
    ASSERT_EQ(ui_.shown.size(), 2);
    EXPECT_EQ(ui_.shown[1], QStringLiteral("Online system configuration cancelled.  Online "
                                           "services will not be available."));
}

TEST_F(CloudTest, ConnectionHeldByTheIspDialler)
{
    // The provider's own dialler holds the line. That counts as online, but the connection is not
    // the manager's to open or close, so both attempts end in a message.
    library_.isConnected = {kIspDiallerConnected};
    {
        auto cloud = makeCloud();
        ASSERT_EQ(cloud->Initialize(), 1);
        EXPECT_TRUE(cloud->IsOnline());
        EXPECT_TRUE(cloud->IsConnectedOutside());
        cloud->Connect();
        cloud->Disconnect();
        ASSERT_EQ(ui_.shown.size(), 2);
        EXPECT_TRUE(ui_.shown[0].startsWith(u"Your Internet Service Provider is not connected."));
        EXPECT_TRUE(ui_.shown[1].startsWith(u"The Internet Service Provider that you are "
                                            u"configured for cannot be disconnected"));
    }
    EXPECT_EQ(ui_.shown.size(), 2); // exit asks nothing
    // The library's Disconnect must not be called, neither on request nor at exit. The manager and
    // its library are gone by now, and the shared list still holds the calls.
    EXPECT_EQ(std::count(calls_->begin(), calls_->end(), "Disconnect"), 0);
}

TEST_F(CloudTest, ExitOffersToDisconnectOurConnection)
{
    library_.isConnected = {kNotConnected};
    {
        auto cloud = makeCloud();
        ASSERT_EQ(cloud->Initialize(), 1);
        ASSERT_TRUE(cloud->Connect());
        // Set just before the block ends, because the question is asked by the manager's
        // destructor. The connection was made through Connect(), so this time the manager does
        // offer to close it.
        ui_.answers = {true};
    }
    EXPECT_EQ(ui_.shown, QStringList{QStringLiteral("You are currently connected online.  Do "
                                                    "you want to disconnect now?")});
    // Disconnect has to be the last call the library gets, with nothing asked of it afterwards.
    EXPECT_EQ(calls_->back(), "Disconnect");
}

TEST_F(CloudTest, EnableAndDisableAreNotSupported)
{
    auto cloud = makeCloud();
    // Both functions exist but refuse by throwing, so a caller has to expect the exception.
    EXPECT_THROW(cloud->EnableOnline(), CNotSupportedException);
    EXPECT_THROW(cloud->DisableOnline(), CNotSupportedException);
}

TEST_F(CloudTest, DefaultDownloadFolder)
{
    auto cloud = makeCloud();
    EXPECT_TRUE(cloud->CreateDefaultDownloadDir(dir_.path()));
    const QString folder = settings_.getString(u"Online", u"Download");
    // The folder is created and also stored in the settings, with a closing slash so that a file
    // name can be appended directly.
    EXPECT_EQ(folder, dir_.path() + "/download/");
    EXPECT_TRUE(CCloud::DirectoryExists(folder));
    EXPECT_FALSE(CCloud::DirectoryExists(dir_.path() + "/none/"));
    // An empty path counts as no folder, so an unset value is not taken for the current directory.
    EXPECT_FALSE(CCloud::DirectoryExists(QString()));
}

} // namespace
