#pragma once

// The movie and sound module: the players over Qt Multimedia live in a shared module of their
// own (media/player/), loaded at the first movie or sound, so that a reader who plays none never
// loads Qt Multimedia and the audio libraries behind it. The program finds the module in its own
// folder (where it is installed beside the program), else where the build put it. A module of
// the same name made by another build is refused before its code is loaded
// (media/MediaModuleId.h).

#include "media/MoviePlayer.h"
#include "media/SoundTable.h"

#include <QStringList>
#include <memory>

namespace qm {

class MediaModule {
public:
    virtual ~MediaModule() = default;

    /// Whether Qt Multimedia has a backend that can play; the module chose it when it loaded.
    virtual bool backendAvailable() = 0;
    virtual std::unique_ptr<MoviePlayer> createMoviePlayer() = 0;
    /// One QSoundEffect as the interface-sound channel.
    virtual std::unique_ptr<SoundSink> createSoundSink() = 0;
};

/// The module, loaded on the first call and kept until the program ends; null when it cannot
/// be loaded (the reason goes to the log once). User-interface thread only.
MediaModule* mediaModule();
/// The first of the module files `candidates` that loads and was made with this program's
/// stamp; null when none (the reason goes to the log, in one line). mediaModule() loads this way
/// from the program's folder, then from where the build made the module.
MediaModule* loadMediaModule(const QStringList& candidates);

} // namespace qm
