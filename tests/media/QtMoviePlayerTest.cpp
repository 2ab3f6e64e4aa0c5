// The Qt Multimedia player on the real backend, with no sound device, made by the movie and
// sound module as the reader loads it: it decodes a movie's first frame, learns a clip's
// duration and reports a file it cannot decode. Skipped when Qt Multimedia has no backend on
// this machine.

#include "media/MediaModule.h"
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

// Uncompressed 4:2:0 video at 10 frames a second, one frame of each grey level.
QByteArray greyVideo(int width, int height, std::initializer_list<int> greys = {128, 128})
{
    QByteArray data = QStringLiteral("YUV4MPEG2 W%1 H%2 F10:1 Ip A1:1 C420jpeg\n")
                          .arg(width)
                          .arg(height)
                          .toLatin1();
    for (const int grey : greys) {
        data += "FRAME\n";
        data += QByteArray(width * height, char(grey));
        data += QByteArray(width * height / 2, char(128));
    }
    return data;
}

// The frame of a movie of `frames` frames, frame k of grey 20 + 25k, that is on show; -1 for
// none. The backend reads the grey levels as video range (16 to 235).
int shownFrame(const MoviePlayer& player, int frames)
{
    const QImage image = player.currentFrame();
    if (image.isNull())
        return -1;
    const int grey = qGray(image.pixel(image.width() / 2, image.height() / 2));
    int nearest = 0;
    for (int k = 1; k < frames; ++k) {
        const auto shown = [](int frame) { return (20 + 25 * frame - 16) * 255 / 219; };
        if (std::abs(shown(k) - grey) < std::abs(shown(nearest) - grey))
            nearest = k;
    }
    return nearest;
}

class RealBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mediaModule(), nullptr) << "the movie and sound module did not load";
        if (!mediaModule()->backendAvailable())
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
    const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
    MoviePlayer& player = *made;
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
    const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
    MoviePlayer& player = *made;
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
    const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
    MoviePlayer& player = *made;
    QSignalSpy failed(&player, &MoviePlayer::openFailed);
    EXPECT_FALSE(player.open(dir.filePath(QStringLiteral("missing.mov"))));
    // The backend may notice at once (open answers false) or later (openFailed).
    if (player.open(write(QStringLiteral("VD000002.mov"), QByteArray(4096, 'x')))) {
        EXPECT_TRUE(failed.count() == 1 || failed.wait(kWaitMs));
    }
    EXPECT_LE(failed.count(), 1);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(RealBackend, AfterTheEndASeekShowsThatFrameAndTheEndIsTheLastPosition)
{
    const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
    MoviePlayer& player = *made;
    QSignalSpy ended(&player, &MoviePlayer::ended);
    QSignalSpy positions(&player, &MoviePlayer::positionChanged);
    QSignalSpy playing(&player, &MoviePlayer::playingChanged);
    ASSERT_TRUE(player.open(write(QStringLiteral("VD000003.y4m"),
                                  greyVideo(64, 48, {20, 45, 70, 95, 120, 145, 170, 195}))));
    player.setRate(1.0);
    ASSERT_TRUE(ended.wait(kWaitMs));
    QTest::qWait(300); // the backend's last reports
    // The end is the movie's last position, and the last one reported: the knob reaches the
    // track's end.
    ASSERT_GT(player.duration(), 0);
    EXPECT_EQ(player.position(), player.duration());
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last().at(0).toLongLong(), player.duration());
    EXPECT_EQ(shownFrame(player, 8), 7);

    // A seek without playing shows the frame at that point, as a click on the track does.
    for (const auto& [ms, frame] : {std::pair{200, 2}, std::pair{0, 0}, std::pair{500, 5}}) {
        player.setPosition(ms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownFrame(player, 8) == frame; }, kWaitMs))
            << ms << " ms shows frame " << shownFrame(player, 8);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.position(), ms);
    }
    // Nothing played that the reader would hear of.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(playing.count(), 2);
}
