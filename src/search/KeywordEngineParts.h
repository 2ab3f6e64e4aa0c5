#pragma once

// Helpers shared by the keyword engine's source files.

#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qm {

inline constexpr std::size_t kChunkBytes = KeywordEngine::kChunkRecords * kKwOccurrenceSize;
/// Chunks filled by one read of the occurrence list at most.
inline constexpr std::size_t kMaxReadChunks = 256;
inline const QString kOutOfMemory = QStringLiteral(">>> Out of memory in Keyword Search");
/// Ends each list of kept records: above every (article << 32 | position) key.
inline constexpr std::uint64_t kKeptEnd = ~std::uint64_t{0};

/// The record's article and hit in a kept entry's head (its first six stored bytes), shifted
/// to the top: what tells two records apart for the merges' leaving out of repeats.
inline std::uint64_t keptArticleHit(std::uint64_t head)
{
    return std::endian::native == std::endian::little ? head << 16 : head >> 16 << 16;
}

/// The kept entry of the stored record at `p`.
inline KeywordEngine::KeptEntry keptEntry(const std::uint8_t* p)
{
    KeywordEngine::KeptEntry e;
    e.key = std::uint64_t(kwRecordArticle(p)) << 32 | kwRecordPosition(p);
    std::memcpy(&e.head, p, sizeof e.head);
    return e;
}

/// The entry that ends a list of kept entries.
inline constexpr KeywordEngine::KeptEntry kKeptEndEntry{kKeptEnd, 0};

/// The record a kept entry stands for.
inline KwOccurrence keptRecord(const KeywordEngine::KeptEntry& e)
{
    std::uint8_t head[sizeof e.head];
    std::memcpy(head, &e.head, sizeof head);
    return {std::uint16_t(e.key >> 32), kwRecordHit(head), std::uint32_t(e.key)};
}

/// Stores the record of a kept entry's key and head at `p` as the store holds it.
inline void storeKept(std::uint8_t* p, std::uint64_t key, std::uint64_t head)
{
    std::memcpy(p, &head, sizeof head);
    // The high half of the position.
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint16_t high = std::uint16_t(key >> 16);
        std::memcpy(p + sizeof head, &high, sizeof high);
    } else {
        p[8] = std::uint8_t(key >> 16);
        p[9] = std::uint8_t(key >> 24);
    }
}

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
        if (left_ == 0 && !newChunk())
            return;
        encodeOccurrence(at_, o);
        at_ += kKwOccurrenceSize;
        --left_;
        ++set_.count;
    }
    /// Appends a record as it is stored.
    void appendRaw(const std::uint8_t* record)
    {
        if (left_ == 0 && !newChunk())
            return;
        std::memcpy(at_, record, kKwOccurrenceSize);
        at_ += kKwOccurrenceSize;
        --left_;
        ++set_.count;
    }

    /// Appends `count` records as they are stored, one after the other at `records`.
    void appendRaw(const std::uint8_t* records, std::size_t count)
    {
        while (count > 0) {
            if (left_ == 0 && !newChunk())
                return;
            const std::uint32_t n = std::uint32_t(std::min<std::size_t>(count, left_));
            std::memcpy(at_, records, n * kKwOccurrenceSize);
            at_ += n * kKwOccurrenceSize;
            left_ -= n;
            set_.count += n;
            records += n * kKwOccurrenceSize;
            count -= n;
        }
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
    bool newChunk()
    {
        if (outOfMemory_)
            return false;
        unpin();
        const VmHandle h = engine_.store_.alloc(kChunkBytes, false);
        std::uint8_t* p = h ? engine_.store_.addr(h, true, true) : nullptr;
        if (!p) {
            engine_.store_.free(h);
            searchMessage(kOutOfMemory);
            outOfMemory_ = true;
            return false;
        }
        set_.chunks.push_back(h);
        pinned_ = h;
        base_ = at_ = p;
        left_ = kChunkRecords;
        return true;
    }

    void unpin()
    {
        if (pinned_)
            engine_.store_.addr(pinned_, false, false);
        pinned_ = 0;
        base_ = at_ = nullptr;
        left_ = 0;
    }

    KeywordEngine& engine_;
    KwResult& set_;
    VmHandle pinned_ = 0;
    std::uint8_t* base_ = nullptr; ///< the pinned chunk
    std::uint8_t* at_ = nullptr;   ///< its next free record
    std::uint32_t left_ = 0;       ///< free records left in it
    bool outOfMemory_ = false;
    bool finished_ = false;
};

// Walks the records from..to of a set: in place, one chunk after another, through a cursor
// that keeps the chunk it is in pinned; or, without a cursor, each record copied out of the
// store (which then pins nothing). The record read stays valid until the walk moves.
class KeywordEngine::RecordWalk {
public:
    RecordWalk() = default;
    RecordWalk(const RecordWalk&) = delete; // record() may point into the walk itself
    RecordWalk& operator=(const RecordWalk&) = delete;

    void start(KeywordEngine& engine, Cursor* cursor, const KwResult* set, std::uint32_t from,
               std::uint32_t to)
    {
        engine_ = &engine;
        cursor_ = cursor;
        set_ = set;
        index_ = from;
        end_ = to;
        place();
    }
    bool done() const { return index_ >= end_; }
    std::uint32_t index() const { return index_; }
    const std::uint8_t* record() const { return record_; }
    void next()
    {
        ++index_;
        if (cursor_ && --leftInChunk_ != 0)
            record_ += kKwOccurrenceSize;
        else
            place();
    }
    /// Moves on to the first record whose article is `article` or later: a few steps one by
    /// one (it is often near), then galloping.
    void seekArticle(std::uint32_t article)
    {
        for (int step = 0; step < 4; ++step) {
            if (done() || kwRecordArticle(record_) >= article)
                return;
            next();
        }
        if (done() || kwRecordArticle(record_) >= article)
            return;
        std::uint32_t lo = index_;
        std::uint32_t step = 1;
        while (lo + step < end_ && kwRecordArticle(at(lo + step)) < article) {
            lo += step;
            step *= 2;
        }
        std::uint32_t hi = std::min(lo + step, end_);
        while (lo + 1 < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            (kwRecordArticle(at(mid)) < article ? lo : hi) = mid;
        }
        index_ = hi;
        place();
    }

private:
    const std::uint8_t* at(std::uint32_t i)
    {
        if (cursor_)
            return cursor_->raw(set_, i);
        encodeOccurrence(copy_, engine_->readRecord(set_, i));
        return copy_;
    }
    void place()
    {
        if (done())
            return;
        record_ = at(index_);
        leftInChunk_ = kChunkRecords - index_ % kChunkRecords;
    }

    KeywordEngine* engine_ = nullptr;
    Cursor* cursor_ = nullptr;
    const KwResult* set_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t end_ = 0;
    const std::uint8_t* record_ = nullptr;
    std::uint32_t leftInChunk_ = 0;
    std::uint8_t copy_[kKwOccurrenceSize] = {};
};

// Walks over several whole sets at once, each from its first record. Each walk keeps its
// chunk pinned when half of the store's heap holds a chunk for every set and one for the
// result; otherwise the records are copied out one by one.
class KeywordEngine::Walks {
public:
    Walks(KeywordEngine& engine, const std::vector<const KwResult*>& sets)
        : walks_(sets.size())
    {
        const bool pin = (sets.size() + 1) * kChunkBytes <= engine.store_.heapLimit() / 2;
        for (std::size_t k = 0; k < sets.size(); ++k) {
            if (pin)
                cursors_.push_back(std::make_unique<Cursor>(engine));
            walks_[k].start(engine, pin ? cursors_.back().get() : nullptr, sets[k], 0,
                            sets[k]->count);
        }
    }
    RecordWalk& operator[](std::size_t k) { return walks_[k]; }
    std::size_t size() const { return walks_.size(); }

private:
    std::vector<std::unique_ptr<Cursor>> cursors_;
    std::vector<RecordWalk> walks_;
};

// The occurrences of some words of the list, each word's in a set of its own outside the
// cache, released with it. Words next to each other in the list lie next to each other in the
// occurrence file, so they are read together.
class KeywordEngine::LoadedWords {
public:
    LoadedWords(KeywordEngine& engine, const std::vector<KwEntry>& entries)
        : engine_(engine)
        , sets_(entries.size())
    {
        std::vector<KwResult*> toLoad;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            sets_[k].state = KwResult::Loaded;
            sets_[k].first = std::int32_t(entries[k].first);
            sets_[k].count = entries[k].count;
            toLoad.push_back(&sets_[k]);
        }
        try {
            engine_.loadOccurrences(toLoad);
        } catch (...) {
            release();
            throw;
        }
    }
    ~LoadedWords() { release(); }
    LoadedWords(const LoadedWords&) = delete;
    LoadedWords& operator=(const LoadedWords&) = delete;

    std::size_t size() const { return sets_.size(); }
    const KwResult* operator[](std::size_t k) const { return &sets_[k]; }
    std::vector<const KwResult*> sets() const
    {
        std::vector<const KwResult*> out;
        for (const KwResult& s : sets_)
            out.push_back(&s);
        return out;
    }

private:
    void release()
    {
        for (KwResult& s : sets_)
            engine_.releaseSet(s);
    }
    KeywordEngine& engine_;
    std::vector<KwResult> sets_;
};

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
