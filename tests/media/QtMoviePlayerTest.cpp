// The Qt Multimedia player on the real backend, with no sound device: it decodes a movie's
// first frame, learns a clip's duration and reports a file it cannot decode. Skipped when Qt
// Multimedia has no backend on this machine.

#include "media/QtMoviePlayer.h"

#include "media/MoviePlayer.h"
#include "media/WaveFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qm;

namespace {

constexpr int kWaitMs = 10000;

// Two frames of uncompressed 4:2:0 video, the first one mid grey.
QByteArray greyVideo(int width, int height)
{
    QByteArray data = QStringLiteral("YUV4MPEG2 W%1 H%2 F10:1 Ip A1:1 C420jpeg\n")
                          .arg(width)
                          .arg(height)
                          .toLatin1();
    for (int frame = 0; frame < 2; ++frame) {
        data += "FRAME\n";
        data += QByteArray(width * height, char(128));
        data += QByteArray(width * height / 2, char(128));
    }
    return data;
}

class RealBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        QtMoviePlayer::chooseBackend();
        if (!QtMoviePlayer::backendAvailable())
            GTEST_SKIP() << "Qt Multimedia has no backend here";
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RealBackend, DecodesTheFirstFrameOfAMovie)
{
    QtMoviePlayer player;
    ASSERT_TRUE(player.open(write(QStringLiteral("VD000001.y4m"), greyVideo(64, 48))));
    player.setRate(1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.currentFrame().isNull(); }, kWaitMs));
    const QImage frame = player.currentFrame();
    EXPECT_EQ(frame.size(), QSize(64, 48));
    EXPECT_EQ(player.naturalSize(), QSize(64, 48));
    EXPECT_NEAR(qGray(frame.pixel(32, 24)), 128, 8);
}

TEST_F(RealBackend, LearnsAClipsDurationAndHearsItEnd)
{
    QtMoviePlayer player;
    QSignalSpy ended(&player, &MoviePlayer::ended);
    ASSERT_TRUE(player.open(
        write(QStringLiteral("SD000001.wav"), waveFile(sineTone(440, 300, 8000, 8000), 8000))));
    player.setRate(1.0); // at once, as a clip window does
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.duration() > 0; }, kWaitMs));
    EXPECT_NEAR(player.duration(), 300, 30);
    EXPECT_FALSE(player.hasVideo());
    EXPECT_TRUE(ended.wait(kWaitMs));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(RealBackend, AFileItCannotDecodeFailsLate)
{
    QtMoviePlayer player;
    QSignalSpy failed(&player, &MoviePlayer::openFailed);
    EXPECT_FALSE(player.open(dir.filePath(QStringLiteral("missing.mov"))));
    // The backend may notice at once (open answers false) or later (openFailed).
    if (player.open(write(QStringLiteral("VD000002.mov"), QByteArray(4096, 'x')))) {
        EXPECT_TRUE(failed.count() == 1 || failed.wait(kWaitMs));
    }
    EXPECT_LE(failed.count(), 1);
    EXPECT_FALSE(player.isPlaying());
}
