#include "search/KeywordEngine.h"

#include "platform/PathResolver.h"
#include "search/KeywordEngineParts.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

namespace qm {

namespace {

// Whether `c` begins an operator code of the internal form.
constexpr bool isOperatorCode(char c)
{
    return c == '&' || c == '!' || c == '|' || c == '\xED';
}

// Reads exactly the bytes `parts` take at `offset`; false on an error or a short file.
bool readFully(int fd, std::vector<iovec>& parts, std::int64_t offset)
{
    return kwReadParts(fd, parts, offset) >= 0 && parts.empty();
}

// readFully through `buffer`, read into again and again and its bytes copied on.
bool readThrough(int fd, std::vector<iovec>& parts, std::int64_t offset,
                 std::span<std::uint8_t> buffer)
{
    std::size_t left = 0;
    for (const iovec& part : parts)
        left += part.iov_len;
    std::size_t next = 0;
    std::size_t into = 0; // bytes of parts[next] filled
    while (left > 0) {
        const ssize_t got =
            ::pread(fd, buffer.data(), std::min(buffer.size(), left), off_t(offset));
        if (got <= 0)
            return false;
        offset += got;
        left -= std::size_t(got);
        for (std::size_t from = 0; from < std::size_t(got);) {
            const std::size_t n = std::min(std::size_t(got) - from, parts[next].iov_len - into);
            std::memcpy(static_cast<std::uint8_t*>(parts[next].iov_base) + into,
                        buffer.data() + from, n);
            from += n;
            into += n;
            if (into == parts[next].iov_len) {
                ++next;
                into = 0;
            }
        }
    }
    return true;
}

} // namespace

void KeywordEngine::Cursor::pin(VmHandle h)
{
    release();
    base_ = engine_.store_.addr(h, false, true);
    if (!base_)
        engine_.failSilently(); // the store has reported its fault
    held_ = h;
}

void KeywordEngine::Cursor::release()
{
    if (held_)
        engine_.store_.addr(held_, false, false);
    held_ = 0;
    base_ = nullptr;
}

KeywordEngine::KeywordEngine(VmStore& store)
    : store_(store)
    , readBuffer_(PageArenaAllocator<std::uint8_t>(&store.pageArena()))
    , mergedRecords_(PageArenaAllocator<std::uint8_t>(&store.pageArena()))
{
    everything_.state = KwResult::Everything;
}

KeywordEngine::~KeywordEngine()
{
    close();
}

void KeywordEngine::fail(const QString& message)
{
    searchMessage(message);
    throw Failure{};
}

void KeywordEngine::failSilently()
{
    throw Failure{};
}

bool KeywordEngine::open(const KwPaths& paths)
{
    close();
    const int init = store_.init();
    if (init == 2)
        searchMessage(QStringLiteral(">>> Cannot create Full Text Search swap file"));
    else if (init != 0)
        searchMessage(QStringLiteral(">>> Error initializing Full Text Search memory system"));
    store_.preallocate(true);

    auto path = [](const QString& folder, const char* name) {
        return resolvePathNoCase(folder, QString::fromLatin1(name))
            .value_or(folder + u'/' + QString::fromLatin1(name));
    };
    auto readIndex = [&](const char* name, const char* openError, const char* memoryError,
                         KwPageIndex& index) {
        QFile file(path(paths.indexFolder, name));
        if (!file.open(QIODevice::ReadOnly)) {
            searchMessage(QString::fromLatin1(openError));
            return false;
        }
        // The index lives in one block of the store; it must fit one.
        const qint64 size = file.size();
        const VmHandle h =
            size <= qint64(VmStore::kMaxBlock) ? store_.alloc(std::size_t(size), false) : 0;
        if (h == 0) {
            searchMessage(QString::fromLatin1(memoryError));
            return false;
        }
        store_.free(h);
        const QByteArray bytes = file.readAll();
        if (bytes.size() != size) {
            searchMessage(QStringLiteral(">>> Error reading keyword master index file"));
            return false;
        }
        index = KwPageIndex(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        return true;
    };
    if (!readIndex(kKwIndexFile, ">>> Error opening keyword master index file",
                   ">>> Insufficient memory for keyword master index", forward_) ||
        !readIndex(kKwReverseIndexFile, ">>> Error opening reverse keyword master index file",
                   ">>> Insufficient memory for reverse keyword master index", reverse_))
        return false;
    if (!stopWords_.load(path(paths.dataRoot, kKwStopWordFile)))
        return false;
    struct ListFile {
        QFile& file;
        const char* name;
        const char* error;
    };
    for (const ListFile& f :
         {ListFile{list_, kKwListFile, ">>> Error opening keyword list file"},
          ListFile{reverseList_, kKwReverseListFile, ">>> Error opening reverse keyword list file"},
          ListFile{occurrences_, kKwOccurrenceFile, ">>> Error opening keyword occurrence file"}}) {
        f.file.setFileName(path(paths.listFolder, f.name));
        if (!f.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            searchMessage(QString::fromLatin1(f.error));
            return false;
        }
    }
    // The lists' pages are read as look-ups need them, and kept when the store's heap has
    // room for both lists (half of it): later look-ups of the same pages then read no file.
    keepPages_ = std::size_t(list_.size() + reverseList_.size()) <= store_.heapLimit() / 2;
    if (keepPages_) {
        listPages_.reset(list_.handle(), std::size_t(list_.size()));
        reverseListPages_.reset(reverseList_.handle(), std::size_t(reverseList_.size()));
    }
    return true;
}

void KeywordEngine::close()
{
    cursor1_.release();
    cursor2_.release();
    for (KwResult& r : cache_)
        releaseSet(r);
    stopWords_ = KwStopWords{};
    keepPages_ = false;
    listPages_.clear();
    reverseListPages_.clear();
    list_.close();
    reverseList_.close();
    occurrences_.close();
}

void KeywordEngine::clearCache()
{
    cursor1_.release();
    cursor2_.release();
    for (std::size_t i = 0; i < kCacheSize; ++i) {
        if (keyHashes_[i] != 0)
            releaseSet(cache_[i]);
    }
}

void KeywordEngine::releaseSetsContaining(std::string_view text)
{
    for (KwResult& r : cache_) {
        if (r.state != KwResult::Free && r.inUse == 0 && r.key.find(text) != std::string::npos) {
            cursor1_.release();
            cursor2_.release();
            releaseSet(r);
        }
    }
}

void KeywordEngine::releaseSet(KwResult& set)
{
    if (&set == &everything_ || set.state == KwResult::Free)
        return;
    for (VmHandle h : set.chunks) {
        if (!h)
            continue;
        for (Cursor* c : {&cursor1_, &cursor2_}) {
            if (c->held_ == h) {
                c->held_ = 0;
                c->base_ = nullptr;
            }
        }
        store_.free(h);
    }
    store_.free(set.wordTable);
    if (&set >= cache_.data() && &set < cache_.data() + kCacheSize)
        keyHashes_[std::size_t(&set - cache_.data())] = 0;
    // The entry starts over; its key and chunk list keep their memory for the next set.
    const std::int32_t inUse = set.inUse; // a Hold on the entry outlives its contents
    std::string key = std::move(set.key);
    std::vector<VmHandle> chunks = std::move(set.chunks);
    key.clear();
    chunks.clear();
    set = KwResult{};
    set.key = std::move(key);
    set.chunks = std::move(chunks);
    set.inUse = inUse;
}

KwResult* KeywordEngine::newResult(const std::string& key)
{
    const auto free = std::find(keyHashes_.begin(), keyHashes_.end(), 0u);
    KwResult* entry =
        free != keyHashes_.end() ? &cache_[std::size_t(free - keyHashes_.begin())] : nullptr;
    if (!entry) {
        // The least recently used set that no evaluation is working on.
        for (KwResult& r : cache_) {
            if (r.inUse == 0 && (!entry || r.stamp < entry->stamp))
                entry = &r;
        }
    }
    if (!entry)
        fail(kOutOfMemory);
    releaseSet(*entry);
    entry->state = KwResult::Built;
    entry->stamp = useCounter_++;
    entry->key = key;
    keyHashes_[std::size_t(entry - cache_.data())] = keyHash(key);
    return entry;
}

std::uint32_t KeywordEngine::keyHash(std::string_view key)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : key)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h | 1u; // never 0, which marks a free entry
}

KwResult* KeywordEngine::findResult(std::string_view key)
{
    const std::uint32_t h = keyHash(key);
    const auto end = keyHashes_.end();
    for (auto it = std::find(keyHashes_.begin(), end, h); it != end;
         it = std::find(it + 1, end, h)) {
        KwResult& r = cache_[std::size_t(it - keyHashes_.begin())];
        if (r.state != KwResult::Free && r.key == key) {
            r.stamp = useCounter_++;
            return &r;
        }
    }
    return nullptr;
}

KwResult* KeywordEngine::search(std::string_view query)
{
    failed_ = false;
    try {
        const std::optional<std::string> internal = parser_.parse(query);
        if (!internal)
            return nullptr;
        return evaluate(*internal);
    } catch (const Failure&) {
        failed_ = true;
        return nullptr;
    }
}

KwResult* KeywordEngine::evaluate(const std::string& text)
{
    if (KwResult* cached = findResult(text))
        return cached;
    // Without an operator code the text is a term (the parser has checked its parentheses).
    if (std::none_of(text.begin(), text.end(), isOperatorCode))
        return term(text);
    const std::optional<QpSplit> sp = parser_.split(text);
    if (!sp)
        return term(text);
    if (sp->type == QpAndArticle) {
        if (const std::optional<KwResult*> chain = articleAndChain(text, *sp))
            return *chain;
    }
    KwResult* left = evaluate(sp->left);
    Hold holdLeft(left);
    if (sp->type == QpSwitch) {
        const char c = sp->right.empty() ? ' ' : sp->right.front();
        if (c == 'T')
            return tablesOnly(left, text);
        if (c == 'D') {
            std::string r = sp->right;
            r.front() = '#';
            KwResult* right = evaluate(r);
            Hold holdRight(right);
            return domain(left, right, text);
        }
        const auto b = static_cast<unsigned char>(c);
        const QChar shown = (b >= 0x20 && b < 0x7F) ? QChar(QLatin1Char(c)).toLower() : QChar(u' ');
        fail(QStringLiteral("Illegal switch \"/%1\".  Use \"/t\"\nfor tables only searching, "
                            "or\n\"/d{search number}\" for domain\nsearching.")
                 .arg(shown));
    }
    KwResult* right = evaluate(sp->right);
    Hold holdRight(right);
    return merge(sp->type, sp->distance, left, right, text);
}

void KeywordEngine::loadOccurrences(std::span<KwResult* const> sets)
{
    const int fd = occurrences_.handle();
    if (fd < 0)
        fail(QStringLiteral(">>> Lseek on occurrence list file failed"));
    // Chunks are filled together, by one read for each stretch of the file, with as many of
    // them pinned at once as a quarter of the heap holds.
    const std::size_t batch =
        std::clamp<std::size_t>(store_.heapLimit() / 4 / kChunkBytes, 1, kMaxReadChunks);
    std::vector<iovec>& parts = readParts_;
    std::vector<VmHandle>& pinned = readPinned_;
    parts.clear();
    pinned.clear();
    std::int64_t readAt = 0;
    std::int64_t readEnd = 0;
    // New memory is read into through a buffer the engine keeps: read straight into, each of
    // its pages would be touched first by the system's copy and then again by the merges,
    // and on a virtual machine whose page tables are shadowed both cost a fault of the host.
    // A few new pages are read into straight: the buffer's own first use would cost more.
    std::size_t freshBefore = store_.freshBytes();
    auto flush = [&] {
        const bool fresh = store_.freshBytes() - freshBefore >= kReadThroughFrom;
        freshBefore = store_.freshBytes();
        if (fresh && readBuffer_.empty())
            readBuffer_.resize(kReadBufferBytes);
        const bool read = parts.empty() || (fresh ? readThrough(fd, parts, readAt, readBuffer_)
                                                  : readFully(fd, parts, readAt));
        for (const VmHandle h : pinned)
            store_.addr(h, false, false);
        parts.clear();
        pinned.clear();
        // Exactly the words' records are read: a short read is an error, not a shorter list.
        if (!read)
            fail(QStringLiteral(">>> Error reading occurrence list file"));
    };
    for (KwResult* set : sets) {
        const std::uint32_t count = set->count;
        set->count = 0;
        if (count == 0)
            continue;
        std::int64_t at = std::int64_t(set->first) * std::int64_t(kKwOccurrenceSize);
        if (at < 0)
            fail(QStringLiteral(">>> Lseek on occurrence list file failed"));
        ++occurrenceReads_;
        for (std::uint32_t loaded = 0; loaded < count;) {
            if (parts.size() == batch || (!parts.empty() && at != readEnd))
                flush();
            if (parts.empty())
                readAt = readEnd = at;
            const std::uint32_t n = std::min(kChunkRecords, count - loaded);
            // Room for the zero record that ends the list when the chunk is not full.
            const std::uint32_t room = n < kChunkRecords ? n + 1 : n;
            const VmHandle h = store_.alloc(room * kKwOccurrenceSize, false);
            std::uint8_t* p = h ? store_.addr(h, true, true) : nullptr;
            if (!p) {
                // The set keeps the records read so far.
                store_.free(h);
                searchMessage(kOutOfMemory);
                break;
            }
            set->chunks.push_back(h);
            pinned.push_back(h);
            if (room > n)
                encodeOccurrence(p + n * kKwOccurrenceSize, KwOccurrence{});
            const std::size_t bytes = std::size_t(n) * kKwOccurrenceSize;
            parts.push_back({p, bytes});
            at += std::int64_t(bytes);
            readEnd = at;
            loaded += n;
            set->count = loaded;
        }
    }
    flush();
}

std::optional<std::vector<KwEntry>> KeywordEngine::readEntries(bool reverse, int first, int last)
{
    std::vector<KwEntry> entries;
    const bool ok = withPages(reverse, first, last, [&](const std::uint8_t* page) {
        forEachKwEntry(page, kKwPageSize, [&](KwEntry&& e) {
            entries.push_back(std::move(e));
            return true;
        });
    });
    if (!ok)
        return std::nullopt;
    return entries;
}

template <typename F> bool KeywordEngine::withPages(bool reverse, int first, int last, F&& f)
{
    QFile& file = reverse ? reverseList_ : list_;
    if (keepPages_) {
        const std::vector<const std::uint8_t*>* pages =
            (reverse ? reverseListPages_ : listPages_).read(first, last);
        if (!pages) {
            searchMessage(QStringLiteral("Error on Seek/Read from %1").arg(file.fileName()));
            return false;
        }
        for (const std::uint8_t* page : *pages)
            f(page);
        return true;
    }
    const int pages = last - first + 1;
    const std::size_t bytes = std::size_t(pages) * kKwPageSize;
    const VmHandle h = store_.alloc(bytes, true);
    std::uint8_t* p = h ? store_.addr(h, true, true) : nullptr;
    if (!p) {
        store_.free(h);
        searchMessage(QStringLiteral(">>> kw_buffer cannot be allocated.  # of pages needed = %1")
                          .arg(pages));
        return true; // nothing found
    }
    // A list shorter than its index leaves the missing pages zero: they hold no entries.
    const ssize_t got = file.handle() < 0
                            ? -1
                            : ::pread(file.handle(), p, bytes, off_t(first) * off_t(kKwPageSize));
    if (got < 0) {
        store_.free(h);
        searchMessage(QStringLiteral("Error on Seek/Read from %1").arg(file.fileName()));
        return false;
    }
    for (std::size_t page = 0; page < bytes; page += kKwPageSize)
        f(p + page);
    store_.free(h);
    return true;
}

namespace {

// Drops every "." not preceded by a digit, then a final "'" or else a final "'s".
std::string cleanWord(std::string_view word)
{
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '.' && !(i > 0 && word[i - 1] >= '0' && word[i - 1] <= '9'))
            continue;
        out += word[i];
    }
    if (!out.empty() && out.back() == '\'')
        out.pop_back();
    else if (out.size() >= 2 && out[out.size() - 2] == '\'' &&
             (out.back() == 's' || out.back() == 'S'))
        out.resize(out.size() - 2);
    return out;
}

} // namespace

std::optional<bool> KeywordEngine::findEntry(std::string_view word, KwEntry* entry)
{
    const std::string clean = cleanWord(word);
    const auto pages = forward_.findPages(clean, -1, kMaxPages);
    if (!pages || clean.empty() || clean.size() > kKwMaxWord)
        return false;
    bool found = false;
    // Entries are compared in place: length first, then the last letter (the words of a page
    // share their first letters), then the rest of the word.
    const std::size_t size = clean.size();
    const auto last = std::uint8_t(clean.back());
    const bool ok = withPages(false, pages->first, pages->second, [&](const std::uint8_t* q) {
        for (std::size_t off = 0; off < kKwPageEntryEnd && !found;) {
            const std::size_t n = q[off + 6];
            if (n == 0 || off + kKwEntryOverhead + n > kKwPageSize)
                break;
            if (n == size && q[off + 6 + n] == last &&
                std::memcmp(q + off + 7, clean.data(), size - 1) == 0) {
                if (entry)
                    *entry = kwEntryAt(q + off);
                found = true;
            }
            off += kKwEntryOverhead + n;
        }
    });
    if (!ok)
        return std::nullopt;
    return found;
}

bool KeywordEngine::lookup(std::string_view word, KwEntry* entry)
{
    return findEntry(word, entry).value_or(false);
}

void KeywordEngine::keepLists(std::size_t lists)
{
    while (kept_.size() < lists)
        kept_.emplace_back(&store_.pageArena());
}

KwOccurrence KeywordEngine::readRecord(const KwResult* set, std::uint32_t index)
{
    if (!set || index >= set->count)
        return {};
    const std::uint8_t* p = store_.addr(set->chunks[index / kChunkRecords], false, false);
    if (!p)
        failSilently(); // the store has reported its fault
    return decodeOccurrence(p + (index % kChunkRecords) * kKwOccurrenceSize);
}

} // namespace qm
