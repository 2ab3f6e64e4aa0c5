/*
 * Keeps interface sounds in a fixed array filled from the front and plays them one at a time
 * through a single sink. Play() stops the previous sound, then lets entryFor() find or load the
 * id; playing_ remembers the entry last started.
 */
#include "media/SoundTable.h"

namespace qm {

bool CWaveSound::Load(unsigned id, const SoundLocator& locate)
{
    id_ = id;
    source_ = locate ? locate(id) : QString();
    return HasResource();
}

bool CWaveSound::Play(SoundSink& sink, bool loop)
{
    if (!HasResource())
        return false;
    playing_ = sink.play(source_, loop);
    return playing_;
}

bool CWaveSound::Stop(SoundSink& sink)
{
    playing_ = false;
    return sink.stop();
}

CSoundTable::CSoundTable(SoundLocator locate, std::unique_ptr<SoundSink> sink)
    : locate_(std::move(locate))
    , sink_(std::move(sink))
{
    int entry = 0;
    for (unsigned id = kFirstPreloaded; id <= kLastPreloaded; ++id) {
        // The index moves on only after a successful load, so a missing sound leaves no gap:
        // without 9027, sound 9028 takes entry 1.
        if (entries_[entry].Load(id, locate_))
            ++entry;
    }
}

CSoundTable::~CSoundTable()
{
    if (playing_)
        playing_->Stop(*sink_);
}

CWaveSound* CSoundTable::entryFor(unsigned id)
{
    for (CWaveSound& entry : entries_) {
        // The first empty entry marks the end of the used ones. A failed load leaves it empty,
        // free for the next id.
        if (!entry.HasResource())
            return entry.Load(id, locate_) ? &entry : nullptr;
        if (entry.Id() == id)
            return &entry;
    }
    return nullptr;
}

bool CSoundTable::Play(unsigned id, bool loop)
{
    if (playing_) {
        playing_->Stop(*sink_);
        playing_ = nullptr;
    }
    CWaveSound* entry = entryFor(id);
    if (!entry || !entry->Play(*sink_, loop))
        return false;
    playing_ = entry;
    return true;
}

bool CSoundTable::Stop(unsigned)
{
    if (!playing_)
        return false;
    CWaveSound* entry = playing_;
    playing_ = nullptr;
    return entry->Stop(*sink_);
}

int CSoundTable::EntryOf(unsigned id) const
{
    for (int i = 0; i < kEntryCount; ++i) {
        if (entries_[i].HasResource() && entries_[i].Id() == id)
            return i;
    }
    return -1;
}

} // namespace qm
