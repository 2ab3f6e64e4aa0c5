#pragma once

// The movie and sound module: the players over Qt Multimedia live in a shared module of their
// own (media/player/), loaded at the first movie or sound, so that a reader who plays none never
// loads Qt Multimedia and the audio libraries behind it. The program finds the module in its own
// folder (where it is installed beside the program), else where the build put it.

#include "media/MoviePlayer.h"
#include "media/SoundTable.h"

#include <QtPlugin>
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

} // namespace qm

#define QM_MEDIA_MODULE_IID "org.quillmark.reader.MediaModule/1"
Q_DECLARE_INTERFACE(qm::MediaModule, QM_MEDIA_MODULE_IID)
