#pragma once

// The program's interface sounds: short WAVE resources (ids 9026 to 9032) played from the
// resources without a movie window. The application owns one table; windows reach it through
// AppServices::PlaySound and AppServices::StopSound. Only one interface sound plays at a time.

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace qm {

/// Where interface sounds are played: the system's one interface-sound channel. Starting a
/// sound ends the one before.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    /// Starts the sound at `source` (a resource path); false when it cannot start.
    virtual bool play(const QString& source, bool loop) = 0;
    /// Stops whatever plays; false when stopping failed.
    virtual bool stop() = 0;
};

/// Finds the resource of an interface sound by id: its path, empty when there is none.
using SoundLocator = std::function<QString(unsigned id)>;

/// One interface sound of the table.
class CWaveSound {
public:
    /// Finds the resource; false when there is none (the id is stored either way).
    bool Load(unsigned id, const SoundLocator& locate);
    bool Play(SoundSink& sink, bool loop);
    bool Stop(SoundSink& sink);

    bool HasResource() const { return !source_.isEmpty(); }
    unsigned Id() const { return id_; }
    bool IsPlaying() const { return playing_; }

private:
    unsigned id_ = 0;
    QString source_;
    bool playing_ = false;
};

class CSoundTable {
public:
    static constexpr int kEntryCount = 100;
    static constexpr unsigned kFirstPreloaded = 9026;
    static constexpr unsigned kLastPreloaded = 9030;

    /// Preloads sounds 9026 to 9030.
    CSoundTable(SoundLocator locate, std::unique_ptr<SoundSink> sink);
    ~CSoundTable();
    CSoundTable(const CSoundTable&) = delete;
    CSoundTable& operator=(const CSoundTable&) = delete;

    /// Stops the sound that plays, then plays `id` from its entry (loading it into the first
    /// free entry on first use). True when it started.
    bool Play(unsigned id, bool loop);
    /// Stops the playing sound; false when nothing plays. The id is not used.
    bool Stop(unsigned unused = 0);

    bool IsPlaying() const { return playing_ != nullptr; }
    /// The entry that holds `id`, -1 when none does (tests and diagnostics).
    int EntryOf(unsigned id) const;

private:
    CWaveSound* entryFor(unsigned id);

    SoundLocator locate_;
    std::unique_ptr<SoundSink> sink_;
    std::array<CWaveSound, kEntryCount> entries_;
    CWaveSound* playing_ = nullptr;
};

/// The interface-sound channel over QSoundEffect, in the movie and sound module
/// (media/MediaModule.h), which the first sound loads.
std::unique_ptr<SoundSink> CreateSoundEffectSink();

} // namespace qm
