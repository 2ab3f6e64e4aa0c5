// A request waiting on a server that takes it and never answers, under the program's stop
// window: the wait sleeps between events, ends by the stall limit with the time-out text, and
// Escape in the frame stops it at once without a word.
#include "ScriptedCloudUi.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/SiteServer.h"
#include "online/ui/ModalStopWindow.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace qm;

/// Scripted answers, with the program's stop window over a frame of the test's own.
class FrameUi : public test::ScriptedUi {
public:
    explicit FrameUi(QWidget& frame)
        : frame_(frame)
    {
    }
    std::unique_ptr<StopWindow> CreateStopWindow() override
    {
        ++stopWindowsMade;
        return std::make_unique<ModalStopWindow>(&frame_, nullptr, nullptr, nullptr);
    }

private:
    QWidget& frame_;
};

class StalledWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("site")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("download")));
        QFile article(QDir(dir_.path()).filePath(QStringLiteral("site/a.rcv")));
        ASSERT_TRUE(article.open(QIODevice::WriteOnly));
        article.write("never sent");
        article.close();
        server_.setBehaviour(QStringLiteral("/nph-get_object/a.rcv"), SiteServer::Behaviour::Hold);
        ASSERT_TRUE(server_.listen());
        settings_.writeString(settings::kSectionOnline, settings::kKeySite, server_.baseUrl());
        settings_.writeString(settings::kSectionOnline, settings::kKeyDownload, downloads());
        frame_.resize(640, 480);
        frame_.show();
        cloud_.SetProgramDir(dir_.path() + u'/');
        ASSERT_EQ(cloud_.Initialize(), 1);
    }

    QString downloads() const { return QDir(dir_.path()).filePath(QStringLiteral("download/")); }
    bool download()
    {
        return cloud_.DownloadFile(nullptr, QStringLiteral("a.rcv"), QStringLiteral("Alpha"),
                                   nullptr, false);
    }

    QTemporaryDir dir_;
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    SiteServer server_{QDir(dir_.path()).filePath(QStringLiteral("site"))};
    QWidget frame_;
    FrameUi ui_{frame_};
    CCloud cloud_{settings_, ui_, [] {
                      return std::make_unique<CTrueIp>(nullptr, RequestTimeLimits{10'000, 2'000});
                  }};
};

TEST_F(StalledWaitTest, AStalledRequestEndsByItsLimitWithoutUsingTheProcessor)
{
    const std::clock_t before = std::clock();
    EXPECT_FALSE(download());
    const double processorSeconds = double(std::clock() - before) / CLOCKS_PER_SEC;

    ASSERT_EQ(ui_.shown.size(), 1);
    EXPECT_EQ(ui_.shown[0],
              QStringLiteral("The Alpha file download failed. The connection is not "
                             "established: The server did not answer within 2 seconds (16425:4).  "
                             "Would you like to try again?"));
    // Two seconds of waiting cost next to nothing: the wait sleeps until something happens. A
    // spinning wait takes the whole two seconds; the bound leaves room for a sanitizer build.
    EXPECT_LT(processorSeconds, 0.5);
    EXPECT_EQ(server_.received().size(), 1u);
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(cloud_.GetState(), CCloud::kOnlineIdle);
}

TEST_F(StalledWaitTest, EscapeInTheFrameStopsTheWaitAtOnceAndSaysNothing)
{
    QObject::connect(&server_, &SiteServer::requestReceived, &frame_, [this] {
        QTimer::singleShot(0, &frame_, [this] { QTest::keyClick(&frame_, Qt::Key_Escape); });
    });
    EXPECT_FALSE(download());
    EXPECT_TRUE(ui_.shown.isEmpty()) << ui_.shown.join(u'|').toStdString();
    EXPECT_EQ(server_.received().size(), 1u);
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(cloud_.GetState(), CCloud::kOnlineIdle);
    EXPECT_EQ(cloud_.m_BusyCount, 0);
}

} // namespace
