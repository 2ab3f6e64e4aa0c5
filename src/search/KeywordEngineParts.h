#pragma once

// Helpers shared by the keyword engine's source files.

#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"

namespace qm {

inline constexpr std::size_t kChunkBytes = KeywordEngine::kChunkRecords * kKwOccurrenceSize;
inline const QString kOutOfMemory = QStringLiteral(">>> Out of memory in Keyword Search");

// Appends records to a set under construction, one pinned chunk at a time. A set that is not
// finished (the evaluation failed) is released again, so the cache never keeps half a set.
class KeywordEngine::Appender {
public:
    Appender(KeywordEngine& engine, KwResult& set)
        : engine_(engine)
        , set_(set)
    {
    }
    ~Appender()
    {
        if (!finished_)
            engine_.releaseSet(set_);
    }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    void append(const KwOccurrence& o)
    {
        if (set_.count >= kMaxRecords) {
            set_.truncated = true;
            return;
        }
        if (outOfMemory_)
            return;
        const std::uint32_t inChunk = set_.count % kChunkRecords;
        if (inChunk == 0) {
            unpin();
            const int c = int(set_.count / kChunkRecords);
            const VmHandle h = engine_.store_.alloc(kChunkBytes, false);
            std::uint8_t* p = h ? engine_.store_.addr(h, true, true) : nullptr;
            if (!p) {
                engine_.store_.free(h);
                searchMessage(kOutOfMemory);
                outOfMemory_ = true;
                return;
            }
            set_.chunks[std::size_t(c)] = h;
            pinned_ = h;
            base_ = p;
        }
        encodeOccurrence(base_ + inChunk * kKwOccurrenceSize, o);
        ++set_.count;
    }

    void finish()
    {
        const std::uint32_t inChunk = set_.count % kChunkRecords;
        if (pinned_ && inChunk != 0) {
            // A zero record ends the list; the last chunk shrinks to what it holds.
            encodeOccurrence(base_ + inChunk * kKwOccurrenceSize, KwOccurrence{});
            const int c = int((set_.count - 1) / kChunkRecords);
            const VmHandle smaller =
                engine_.store_.realloc(pinned_, (inChunk + 1) * kKwOccurrenceSize);
            if (smaller)
                set_.chunks[std::size_t(c)] = smaller;
            else
                searchMessage(kOutOfMemory);
            if (!smaller)
                unpin();
            pinned_ = 0;
        }
        unpin();
        set_.state = set_.count == 0 ? KwResult::Empty : KwResult::Built;
        finished_ = true;
    }

private:
    void unpin()
    {
        if (pinned_)
            engine_.store_.addr(pinned_, false, false);
        pinned_ = 0;
        base_ = nullptr;
    }

    KeywordEngine& engine_;
    KwResult& set_;
    VmHandle pinned_ = 0;
    std::uint8_t* base_ = nullptr;
    bool outOfMemory_ = false;
    bool finished_ = false;
};

// A set made from others lacks records when one of them does.
inline KwResult* inheritTruncation(KwResult* out, std::initializer_list<const KwResult*> from)
{
    if (out && out->state != KwResult::Everything) {
        for (const KwResult* set : from)
            out->truncated = out->truncated || (set && set->truncated);
    }
    return out;
}

// Keeps a set from being evicted while an evaluation works on it.
class KeywordEngine::Hold {
public:
    explicit Hold(KwResult* set)
        : set_(set)
    {
        if (set_)
            ++set_->inUse;
    }
    ~Hold()
    {
        if (set_)
            --set_->inUse;
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    KwResult* set_;
};

} // namespace qm
