// The sample encyclopedia's movies and sound clips, made as the disc builder makes them, on the
// real player backend with no sound device: every movie shows its first frame at its size and
// colours, every file reports its length. Skipped when Qt Multimedia has no backend here.

#include "builder/ClipMaker.h"
#include "builder/ContentReader.h"
#include "builder/PictureDrawer.h"
#include "builder/QuickTimeWriter.h"
#include "media/MediaModule.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qm;
using namespace qm::builder;
using qm::content::Clip;

namespace {

constexpr int kWaitMs = 10000;

qint64 expectedMs(const content::Picture& clip)
{
    if (clip.clip.kind != Clip::Kind::Sound)
        return qint64(clip.clip.seconds) * 1000;
    qint64 beats = 0;
    for (const content::Note& n : clip.clip.notes)
        beats += n.beats;
    return beats * clip.clip.beatMs;
}

} // namespace

TEST(SampleClips, EveryMovieAndSoundClipDecodes)
{
    ASSERT_NE(mediaModule(), nullptr) << "the movie and sound module did not load";
    if (!mediaModule()->backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no backend here";
    const auto book = content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    const PictureDrawer drawer(book);
    QTemporaryDir dir;
    int movies = 0, sounds = 0;
    for (const auto& [code, clip] : book.pictures) {
        if (clip.clip.kind == Clip::Kind::None || clip.clip.kind == Clip::Kind::Simulation)
            continue;
        SCOPED_TRACE(code);
        const bool sound = clip.clip.kind == Clip::Kind::Sound;
        const QImage backdrop = sound ? QImage() : drawer.draw(clip);
        const QString path = dir.filePath(clipPlace(clip).fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeClip(clip, backdrop));
        file.close();

        const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
        MoviePlayer& player = *made;
        ASSERT_TRUE(player.open(path));
        player.setRate(1.0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.duration() > 0; }, kWaitMs));
        EXPECT_NEAR(player.duration(), expectedMs(clip), 120);
        if (sound) {
            EXPECT_FALSE(player.hasVideo());
            ++sounds;
            continue;
        }
        ++movies;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.currentFrame().isNull(); }, kWaitMs));
        const QImage frame = player.currentFrame().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(frame.size(), backdrop.size());
        EXPECT_EQ(player.naturalSize(), backdrop.size());
        // A corner the scenes leave alone shows the picture's own colour.
        const QRgb want = backdrop.pixel(1, 1), got = frame.pixel(1, 1);
        EXPECT_NEAR(qRed(got), qRed(want), 6);
        EXPECT_NEAR(qGreen(got), qGreen(want), 6);
        EXPECT_NEAR(qBlue(got), qBlue(want), 6);
    }
    EXPECT_GE(movies, 2);
    EXPECT_GE(sounds, 2);
}

TEST(SampleClips, TheWriterRefusesWhatItCannotStore)
{
    const QImage a(8, 8, QImage::Format_RGB32), b(8, 6, QImage::Format_RGB32);
    const struct {
        const char* name;
        QuickTimeClip clip;
    } cases[] = {
        {"nothing", {}},
        {"sizes differ", {{a, b}, 10, {}, 22050}},
        {"frame rate", {{a}, 7, {}, 22050}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(writeQuickTime(c.clip), std::invalid_argument);
    }
}

TEST(SampleClips, AMoviesSoundLastsAsLongAsItsPicture)
{
    const QVector<qint16> tone(30, 1000);
    QVector<qint16> shorter = tone;
    fitSoundToPicture(shorter, 2, 20); // 40 samples: ten of silence added
    ASSERT_EQ(shorter.size(), 40);
    EXPECT_EQ(shorter[29], 1000);
    EXPECT_EQ(shorter[30], 0);
    EXPECT_EQ(shorter[39], 0);

    QVector<qint16> longer(3000, 1000);
    fitSoundToPicture(longer, 1, 1000); // cut to 1000 samples, the last ten fading out
    ASSERT_EQ(longer.size(), 1000);
    EXPECT_EQ(longer[989], 1000);
    EXPECT_LT(longer[995], 1000);
    EXPECT_EQ(longer[999], 0);
}

TEST(SampleClips, AMovieWithAShorterSoundTrackPlaysWithoutASoundDevice)
{
    ASSERT_NE(mediaModule(), nullptr) << "the movie and sound module did not load";
    if (!mediaModule()->backendAvailable())
        GTEST_SKIP() << "Qt Multimedia has no backend here";
    // Three seconds of picture, one and a half of sound, written as a disc from elsewhere
    // might hold them.
    QuickTimeClip clip;
    for (int i = 0; i < 30; ++i) {
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(QColor(8 * i, 80, 120));
        clip.frames.push_back(frame);
    }
    clip.samples = QVector<qint16>(kClipSampleRate * 3 / 2, 0);
    clip.sampleRate = kClipSampleRate;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VD000001.mov"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeQuickTime(clip));
    file.close();

    // Opened at rate 0 and started later, as the movie window does.
    const std::unique_ptr<MoviePlayer> made = mediaModule()->createMoviePlayer();
    MoviePlayer& player = *made;
    QSignalSpy ended(&player, &MoviePlayer::ended);
    ASSERT_TRUE(player.open(path));
    player.setRate(0);
    QTest::qWait(200);
    player.setRate(1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() >= 1000; }, kWaitMs))
        << "position " << player.position();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(ended.wait(kWaitMs)) << "it plays to its end";
    EXPECT_GE(player.position(), 2500);
}
