#pragma once

// The keyword (full-text) engine. A query is parsed into the internal form (QueryParser),
// every word is looked up in the keyword index, its occurrences are loaded into the
// virtual-memory store, and the sets are merged per operator and scope into one result set:
// the sorted occurrences that satisfy the query. Sets are cached by the text they answer (45
// of them), so a refined query re-evaluates only what changed. An AND chain in article scope
// reads its plain words' occurrences from the file as it merges them, without sets of their
// own: copying them into the store first would touch as much new memory as they hold.
//
// Sets live in chunks of 2,048 records (20,480 bytes) in the store, as many chunks as a set
// needs: a set holds every record its query matches. Failures are reported through the search
// messages; a failed query leaves through one error exit and returns null. Single-threaded.

#include "search/KeywordFiles.h"
#include "search/KeywordListPages.h"
#include "search/PageArena.h"
#include "search/QueryParser.h"
#include "search/VmStore.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/uio.h>
#include <vector>

namespace qm {

/// A result set: one entry of the engine's cache.
struct KwResult {
    enum State : int {
        Free = 0,   ///< unused cache entry
        Loaded = 1, ///< a single word's occurrences
        Built = 2,
        Empty = 3,      ///< no records
        Everything = 4, ///< stop words or only wildcard characters: matches everything
        ChoiceMade = 5, ///< a word choice waiting to be built
    };

    std::int32_t first = -1; ///< a single word's first record in OCCURENC.LST
    std::uint32_t count = 0;
    std::uint32_t hitCount = 0;  ///< filled in by the keyword references
    std::uint32_t listCount = 0; ///< filled in by the keyword references
    std::uint32_t bestArticle = 0;
    std::int32_t inUse = 0; ///< raised while an evaluation works on the set
    std::uint32_t stamp = 0;
    std::string key;
    std::vector<VmHandle> chunks; ///< chunk n holds records n x 2,048 on
    std::uint32_t wordCount = 0;
    std::int32_t wordTableSize = 0;
    VmHandle wordTable = 0;
    int state = Free;
};

/// Where the engine finds its files (data folders on disc 1).
struct KwPaths {
    QString indexFolder; ///< KWMST.NDX, REVKWMST.NDX
    QString listFolder;  ///< KEYWORD.LST, KEYWORD.REV, OCCURENC.LST
    QString dataRoot;    ///< dropword.lst
};

class KeywordEngine {
public:
    static constexpr int kCacheSize = 45;
    static constexpr std::uint32_t kChunkRecords = 2048;
    static constexpr int kMaxPages = 61;
    /// An AND chain in article scope of at least twice this many kept records is merged in
    /// two lanes.
    static constexpr std::size_t kRecordsPerMergeLane = 2048;

    /// The engine's working arrays: their growth leaves the new elements uninitialised (memory
    /// is touched only where it is written), and those of a page or more come from the
    /// store's page arena.
    template <typename T> using WorkArray = std::vector<T, PageArenaAllocator<T>>;

    /// A record copied out of the store for a merge: its key (article << 32 | position) and
    /// its first eight stored bytes (article, hit and the low half of the position), from
    /// which it is stored again with two writes.
    struct KeptEntry {
        std::uint64_t key;
        std::uint64_t head;
    };
    /// The records of one set in the articles that every set of an AND reaches, copied out
    /// of the store: `count` entries followed by one whose key is kKeptEnd. The array only
    /// grows.
    struct KeptList {
        explicit KeptList(PageArena* arena)
            : entries(PageArenaAllocator<KeptEntry>(arena))
        {
        }
        WorkArray<KeptEntry> entries;
        std::size_t count = 0;
    };

    /// `store` holds every set of the engine and must outlive it.
    explicit KeywordEngine(VmStore& store);
    ~KeywordEngine();
    KeywordEngine(const KeywordEngine&) = delete;
    KeywordEngine& operator=(const KeywordEngine&) = delete;

    /// Opens the index files; false (reported) when the engine cannot work.
    bool open(const KwPaths& paths);
    void close();

    /// Runs `query` (Windows-1252 text). The set stays owned by the cache and is valid until
    /// the next search. Null after a parse error, a reported failure, or when nothing matches.
    KwResult* search(std::string_view query);

    /// Default scope of the plain operators: 1 word, 2 sentence, 3 paragraph, 4 heading,
    /// 5 article.
    void setScope(int scope) { parser_.setScope(scope); }

    /// The record at `index` of `set`; past the end, the zero record (article 0). Two cursors,
    /// each holding at most one chunk of the store pinned.
    KwOccurrence hit(const KwResult* set, std::uint32_t index) { return cursor1_.get(set, index); }
    KwOccurrence hit2(const KwResult* set, std::uint32_t index) { return cursor2_.get(set, index); }
    void releaseCursor() { cursor1_.release(); }
    /// Calls f(record) with the stored bytes of every record of `set` in order, a chunk at a
    /// time (through the first cursor, which is released at the end).
    template <typename F> void forEachRecord(const KwResult* set, F&& f)
    {
        forEachRecord(cursor1_, set, f);
        cursor1_.release();
    }

    /// True when `word` is in the keyword list; its entry is copied to `entry` when given.
    bool lookup(std::string_view word, KwEntry* entry = nullptr);
    bool isStopword(std::string_view word) const { return stopWords_.contains(word); }
    /// The cached set answering `key`, or null.
    KwResult* findResult(std::string_view key);

    /// Empties the cache (for measurements that must not see earlier results).
    void clearCache();
    /// Releases the cached sets whose text holds `text` (a word whose choices change), unless
    /// an evaluation works on them.
    void releaseSetsContaining(std::string_view text);

    VmStore& store() { return store_; }
    QueryParser& parser() { return parser_; }
    int occurrenceReads() const { return occurrenceReads_; }

    // Word choices (WordChoices.cpp).
    /// The entries of the words that match a wildcard pattern (upper case), at most 255, in
    /// word order; empty when none match or no literal text begins or ends the pattern;
    /// nothing after a reported read error.
    std::optional<std::vector<KwEntry>> wildcardWords(const std::string& pattern);
    /// Caches under `key` the union of the occurrences of `words` (an empty set when there
    /// are none), so that the word `key` of a query stands for them; null after a reported
    /// failure. With a `follower` (upper case), each word stands for the phrase of the word and
    /// the follower ("530 BC"): its occurrences right before one of the follower's, with those.
    KwResult* chooseWords(const std::string& key, const std::vector<KwEntry>& words,
                          std::string_view follower = {});
    /// The words of `words` that stand right before `follower` (upper case) somewhere in the
    /// text; nothing after a reported failure.
    std::optional<std::vector<KwEntry>> wordsBefore(const std::vector<KwEntry>& words,
                                                    std::string_view follower);

private:
    /// The paragraphs of each article that hold every word (WordChoices.cpp).
    KwResult* paragraphGroup(const std::vector<KwResult*>& words, const std::string& key);
    /// For each of `words`, the records of its phrase with `follower`, in order: each of its
    /// occurrences right before one of the follower's, followed by that one (WordChoices.cpp).
    std::vector<std::vector<KwOccurrence>> phraseRecords(const std::vector<KwEntry>& words,
                                                         std::string_view follower);
    /// The words matching a pattern; null when none do.
    std::unique_ptr<std::vector<KwEntry>> wildcardEntries(const std::string& pattern);

private:
    // Reads records of a set, keeping the chunk it reads pinned.
    class Cursor {
    public:
        explicit Cursor(KeywordEngine& engine)
            : engine_(engine)
        {
        }
        ~Cursor() { release(); }
        KwOccurrence get(const KwResult* set, std::uint32_t index)
        {
            if (!set || index >= set->count) {
                release();
                return {};
            }
            return decodeOccurrence(raw(set, index));
        }
        /// The bytes of the record at `index`, which must be below the set's count.
        const std::uint8_t* raw(const KwResult* set, std::uint32_t index)
        {
            const VmHandle h = set->chunks[index / kChunkRecords];
            if (h != held_)
                pin(h);
            return base_ + (index % kChunkRecords) * kKwOccurrenceSize;
        }
        void release();

    private:
        friend class KeywordEngine;
        void pin(VmHandle h);
        KeywordEngine& engine_;
        VmHandle held_ = 0;
        const std::uint8_t* base_ = nullptr;
    };
    class Appender;
    class Hold;
    template <typename F> static void forEachRecord(Cursor& cursor, const KwResult* set, F&& f)
    {
        for (std::uint32_t i = 0; set && i < set->count;) {
            const std::uint8_t* p = cursor.raw(set, i);
            const std::uint32_t n = std::min(kChunkRecords - i % kChunkRecords, set->count - i);
            for (const std::uint8_t* end = p + n * kKwOccurrenceSize; p < end;
                 p += kKwOccurrenceSize)
                f(p);
            i += n;
        }
    }
    class RecordWalk;
    class Walks;
    class LoadedWords;
    struct AndSide;
    struct Failure {};

    [[noreturn]] void fail(const QString& message);
    [[noreturn]] void failSilently();

    KwResult* evaluate(const std::string& text);
    KwResult* merge(int type, int distance, KwResult* left, KwResult* right,
                    const std::string& key);
    KwResult* mergeAnd(KwResult* left, KwResult* right, int shift, std::int64_t window,
                       const std::string& key);
    KwResult* mergeNot(KwResult* left, KwResult* right, int shift, std::int64_t window,
                       const std::string& key);
    KwResult* mergeOr(KwResult* left, KwResult* right, const std::string& key);
    /// Copies the records of `sets` in the articles every one of them reaches into kept_, a
    /// list a set; false, with nothing copied, when they and the merge's output would take
    /// more than half of the store's heap.
    bool keepCommonRecords(const std::vector<const KwResult*>& sets);
    struct ChainOperand;
    enum class WordOperand { NotPlain, Missing, Everything, Found };
    /// Whether an operand of an AND chain is one plain word that is not cached, and then its
    /// entry in `op` (Found), or that it is a stop word or not in the list.
    WordOperand plainWord(const std::string& text, ChainOperand& op);
    /// The address of record i of a chain's operand, which runs on to the end of its chunk.
    const std::uint8_t* chainRecord(Cursor& cursor, ChainOperand& op, std::uint32_t i);
    void prepareChain(std::vector<ChainOperand>& ops);
    /// An AND chain in article scope, its operands (two or more, each with records, at most
    /// kMaxKeptOperands) in the order of the query: a block of articles at a time, the
    /// operands' records in the articles all of them reach are kept and merged.
    KwResult* mergeArticleAnd(std::vector<ChainOperand>& ops, const std::string& key);
    /// Makes kept_ hold at least `lists` lists.
    void keepLists(std::size_t lists);
    /// Merges the kept records of the first `operands` of kept_ and appends them to `app`.
    void appendKeptMerge(std::size_t operands, Appender& app);
    /// Evaluates an AND chain in article scope whose last operator `last` split `text`; null
    /// when the chain has more operands than the store can read at once.
    std::optional<KwResult*> articleAndChain(const std::string& text, const QpSplit& last);
    /// Appends the records of every set in (article, position) order; of records at the same
    /// article and position only the first, taking the sets in their order.
    void mergeUnion(const std::vector<const KwResult*>& sets, Appender& app);
    KwResult* domain(KwResult* left, KwResult* right, const std::string& key);
    KwResult* tablesOnly(KwResult* set, const std::string& key);

    KwResult* newResult(const std::string& key);
    void releaseSet(KwResult& set);
    /// Reads each set's occurrences (its first record and count set) into chunks of its own;
    /// sets whose records follow each other in the file are read together.
    void loadOccurrences(std::span<KwResult* const> sets);
    std::optional<std::vector<KwEntry>> readEntries(bool reverse, int first, int last);
    /// Reads pages first..last of a list and calls f(address) for each page in order;
    /// false after a reported read error.
    template <typename F> bool withPages(bool reverse, int first, int last, F&& f);
    /// Whether the word is in the list; nothing after a reported read error.
    std::optional<bool> findEntry(std::string_view word, KwEntry* entry);
    KwOccurrence readRecord(const KwResult* set, std::uint32_t index);

    // Terms (KeywordTerms.cpp).
    KwResult* term(const std::string& text);
    KwResult* word(const std::string& token);
    KwResult* wildcard(const std::string& pattern);
    KwResult* unionOf(const std::vector<KwEntry>& entries, const std::string& key);
    KwResult* together(const std::vector<KwResult*>& sets,
                       const std::vector<std::uint32_t>& offsets, std::uint32_t tokenCount,
                       bool phrase, const std::string& key);
    KwResult* subQuery(const std::string& token);

    static std::uint32_t keyHash(std::string_view key);
    static bool isNullOrEmpty(const KwResult* r) { return !r || r->state == KwResult::Empty; }
    KwResult* everything() { return &everything_; }

    VmStore& store_;
    QueryParser parser_;
    KwPageIndex forward_;
    KwPageIndex reverse_;
    KwStopWords stopWords_;
    QFile list_;
    QFile reverseList_;
    // The pages of the two keyword lists read so far, kept when the store's heap leaves room
    // for both lists (half of it); otherwise each look-up reads its pages into the store.
    KwListPages listPages_;
    KwListPages reverseListPages_;
    bool keepPages_ = false;
    QFile occurrences_;
    std::array<KwResult, kCacheSize> cache_;
    // A hash of each cache entry's key, 0 for a free entry: a look-up in the cache reads these
    // few bytes and only the entry whose hash matches.
    std::array<std::uint32_t, kCacheSize> keyHashes_{};
    KwResult everything_;
    std::uint32_t useCounter_ = 0;
    // The reads of loadOccurrences and the chunks they fill, kept from one load to the next.
    std::vector<struct iovec> readParts_;
    std::vector<VmHandle> readPinned_;
    // What loadOccurrences reads new memory through, from this many bytes of it on (made at
    // its first use; its pages are touched as reads fill them).
    static constexpr std::size_t kReadBufferBytes = 32768;
    static constexpr std::size_t kReadThroughFrom = 16384;
    WorkArray<std::uint8_t> readBuffer_;
    // Records kept by keepCommonRecords, the memory kept from one merge to the next.
    std::vector<KeptList> kept_;
    // The pieces of the words an AND chain reads from the file, two for each operand, each of
    // kChainPieceRecords records: a read of the occurrence file a piece, as few system calls as
    // a few pieces of memory allow.
    static constexpr std::size_t kChainPieces = 2;
    static constexpr std::uint32_t kChainPieceRecords = 4 * kChunkRecords;
    std::vector<WorkArray<std::uint8_t>> chainPieces_;
    // The merged records of a block of mergeArticleAnd before they are stored, kept likewise.
    WorkArray<std::uint8_t> mergedRecords_;
    Cursor cursor1_{*this};
    Cursor cursor2_{*this};
    bool failed_ = false;
    int occurrenceReads_ = 0;
};

} // namespace qm
