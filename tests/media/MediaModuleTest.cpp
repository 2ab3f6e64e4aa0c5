// The movie and sound module is loaded at the first movie or sound, and not before: a reader
// who plays nothing never holds Qt Multimedia and the audio libraries behind it. This program
// links everything the reader links; each case starts as the reader does (the sound table and
// the movie player readied) in a child process of its own, since a loaded module stays.

#include "media/MediaModule.h"

#include "media/MoviePlayer.h"
#include "media/SoundTable.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace qm;

namespace {

/// Whether a mapped file's path holds `name`.
bool mapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

const QString kQtMultimedia = QStringLiteral("libQt6Multimedia.so");
const QString kModule = QStringLiteral(QM_MEDIA_MODULE_FILE);

} // namespace

TEST(MediaModule, QtMultimediaIsLoadedAtTheFirstMovieOrSoundOnly)
{
    ASSERT_FALSE(mapped(kQtMultimedia)) << "the program's libraries bring Qt Multimedia";
    const struct {
        const char* name;
        std::function<void(CSoundTable&)> firstUse;
    } cases[] = {
        {"the first movie window asks for the player", [](CSoundTable&) { IsMoviePlayerReady(); }},
        {"the first interface sound", [](CSoundTable& sounds) { sounds.Play(9026, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string result = qmtest::runInChild({}, [&] {
            InitMoviePlayer();
            CSoundTable sounds([](unsigned) { return QStringLiteral(":/missing.wav"); },
                               CreateSoundEffectSink());
            std::string seen = mapped(kQtMultimedia) ? "loaded at start-up" : "not at start-up";
            c.firstUse(sounds);
            seen += mapped(kQtMultimedia) && mapped(kModule) ? ", then loaded" : ", nor then";
            return seen;
        });
        EXPECT_EQ(result, "not at start-up, then loaded");
    }
}
