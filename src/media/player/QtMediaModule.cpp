// The movie and sound module as the program loads it: the players over Qt Multimedia.

#include "media/MediaModuleId.h"
#include "media/player/QtMoviePlayer.h"
#include "media/player/SoundEffectSink.h"

#include <QObject>

namespace qm {

class QtMediaModule : public QObject, public MediaModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QM_MEDIA_MODULE_IID)
    Q_INTERFACES(qm::MediaModule)
public:
    // Before the first player or sound effect, which start Qt Multimedia's backend.
    QtMediaModule() { QtMoviePlayer::chooseBackend(); }

    bool backendAvailable() override { return QtMoviePlayer::backendAvailable(); }
    std::unique_ptr<MoviePlayer> createMoviePlayer() override
    {
        return std::make_unique<QtMoviePlayer>();
    }
    std::unique_ptr<SoundSink> createSoundSink() override
    {
        return std::make_unique<SoundEffectSink>();
    }
};

} // namespace qm

#include "QtMediaModule.moc"
