#pragma once

// The interface-sound channel over one QSoundEffect: a new source replaces the sound that
// played.

#include "media/SoundTable.h"

#include <memory>

class QSoundEffect;

namespace qm {

class SoundEffectSink : public SoundSink {
public:
    SoundEffectSink();
    ~SoundEffectSink() override;

    bool play(const QString& source, bool loop) override;
    bool stop() override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace qm
