// The movie and sound module is loaded at the first movie or sound, and not before: a reader
// who plays nothing never holds Qt Multimedia and the audio libraries behind it. This program
// links everything the reader links; each case starts as the reader does (the sound table and
// the movie player readied) in a child process of its own, since a loaded module stays.

#include "media/MediaModule.h"

#include "media/MoviePlayer.h"
#include "media/SoundTable.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <QStringList>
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

// A module of the same name that another build made (here: the same sources with another
// stamp) is refused from its metadata, before its code is loaded, with one line in the log; the
// module of this build, found next, is taken.
TEST(MediaModule, AModuleOfAnotherBuildIsRefusedUnloadedWithOneLogLine)
{
    static QStringList logged;
    const QString other = QStringLiteral(QM_MEDIA_MODULE_OTHER_BUILD);
    const QString own = QStringLiteral(QM_MEDIA_MODULE_BUILD_PATH);
    const std::string result = qmtest::runInChild({}, [&] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            logged << message;
        });
        std::string seen = loadMediaModule({other}) ? "taken" : "refused";
        seen += mapped(other) ? ", its code loaded" : ", its code not loaded";
        if (logged.size() != 1 || !logged[0].contains(other) ||
            !logged[0].contains(QStringLiteral("another build")))
            seen += ", logged: " + logged.join(u'|').toStdString();
        logged.clear();
        seen += loadMediaModule({other, own}) && logged.isEmpty() ? ", then its own taken"
                                                                  : ", then its own not taken";
        return seen;
    });
    EXPECT_EQ(result, "refused, its code not loaded, then its own taken");
}
