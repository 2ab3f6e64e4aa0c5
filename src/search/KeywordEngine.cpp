#include "search/KeywordEngine.h"

#include "platform/PathResolver.h"
#include "search/KeywordEngineParts.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace qm {

namespace {

// Reads exactly `bytes` at `offset`; false on an error or a short file.
bool readFully(int fd, std::uint8_t* p, std::size_t bytes, std::int64_t offset)
{
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, p, bytes, off_t(offset));
        if (got <= 0)
            return false;
        p += got;
        bytes -= std::size_t(got);
        offset += got;
    }
    return true;
}

bool before(const KwOccurrence& a, const KwOccurrence& b)
{
    return a.article < b.article || (a.article == b.article && a.position < b.position);
}

// Distance rule of a scope: units are the position word shifted right; a negative window is
// unlimited (same article).
struct Scope {
    int shift = 0;
    std::int64_t window = -1;

    std::int64_t unit(const KwOccurrence& o) const { return std::int64_t(o.position >> shift); }
    bool near(const KwOccurrence& a, const KwOccurrence& b) const
    {
        if (a.article != b.article)
            return false;
        if (window < 0)
            return true;
        const std::int64_t d = unit(a) - unit(b);
        return d > -window && d < window;
    }
};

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
    // The lists are read whole at the first look-up, not while the program starts.
    holdPending_ = true;
    return true;
}

void KeywordEngine::holdLists()
{
    holdPending_ = false;
    heldList_.clear();
    heldReverseList_.clear();
    if (std::size_t(list_.size() + reverseList_.size()) > store_.heapLimit() / 2)
        return;
    for (auto [file, held] : {std::pair{&list_, &heldList_}, {&reverseList_, &heldReverseList_}}) {
        const std::size_t size = std::size_t(file->size());
        // Whole pages, so that a short last page reads as filler.
        held->assign((size + kKwPageSize - 1) / kKwPageSize * kKwPageSize, '\0');
        if (!readFully(file->handle(), reinterpret_cast<std::uint8_t*>(held->data()), size, 0)) {
            heldList_.clear();
            heldReverseList_.clear();
            return; // the pages are read as they are needed, and an error is reported then
        }
    }
}

void KeywordEngine::close()
{
    cursor1_.release();
    cursor2_.release();
    for (KwResult& r : cache_)
        releaseSet(r);
    stopWords_ = KwStopWords{};
    holdPending_ = false;
    heldList_.clear();
    heldReverseList_.clear();
    list_.close();
    reverseList_.close();
    occurrences_.close();
}

void KeywordEngine::clearCache()
{
    cursor1_.release();
    cursor2_.release();
    for (KwResult& r : cache_)
        releaseSet(r);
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
    const std::int32_t inUse = set.inUse; // a Hold on the entry outlives its contents
    set = KwResult{};
    set.inUse = inUse;
}

KwResult* KeywordEngine::newResult(const std::string& key)
{
    KwResult* entry = nullptr;
    for (KwResult& r : cache_) {
        if (r.state == KwResult::Free) {
            entry = &r;
            break;
        }
    }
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
    return entry;
}

KwResult* KeywordEngine::findResult(std::string_view key)
{
    for (KwResult& r : cache_) {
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
    const std::optional<QpSplit> sp = parser_.split(text);
    if (!sp)
        return term(text);
    KwResult* left = evaluate(sp->left);
    Hold holdLeft(left);
    if (sp->type == QpSwitch) {
        const char c = sp->right.empty() ? ' ' : sp->right.front();
        if (c == 'T')
            return inheritTruncation(tablesOnly(left, text), {left});
        if (c == 'D') {
            std::string r = sp->right;
            r.front() = '#';
            KwResult* right = evaluate(r);
            Hold holdRight(right);
            return inheritTruncation(domain(left, right, text), {left, right});
        }
        const auto b = static_cast<unsigned char>(c);
        const QChar shown = (b >= 0x20 && b < 0x7F) ? QChar(QLatin1Char(c)).toLower() : QChar(u' ');
        fail(QStringLiteral("Illegal switch \"/%1\".  Use \"/t\"\nfor tables only searching, "
                            "or\n\"/d{search number}\" for domain\nsearching.")
                 .arg(shown));
    }
    KwResult* right = evaluate(sp->right);
    Hold holdRight(right);
    return inheritTruncation(merge(sp->type, sp->distance, left, right, text), {left, right});
}

KwResult* KeywordEngine::merge(int type, int distance, KwResult* left, KwResult* right,
                               const std::string& key)
{
    const std::int64_t a = distance == 0 ? 1 : distance;
    switch (type) {
    case QpAndSentence:
    case QpAnd:
        return mergeAnd(left, right, 8, a, key);
    case QpAndParagraph:
        return mergeAnd(left, right, 14, a, key);
    case QpAndWord:
        return mergeAnd(left, right, 0, a + 1, key);
    case QpAndHeading:
        return mergeAnd(left, right, 24, a, key);
    case QpAndArticle:
        return mergeAnd(left, right, 0, -1, key);
    case QpNotSentence:
    case QpNot:
        return mergeNot(left, right, 8, a, key);
    case QpNotParagraph:
        return mergeNot(left, right, 14, a, key);
    case QpNotWord:
        return mergeNot(left, right, 0, a + 1, key);
    case QpNotHeading:
        return mergeNot(left, right, 24, a, key);
    case QpNotArticle:
        return mergeNot(left, right, 0, -1, key);
    default:
        return mergeOr(left, right, key);
    }
}

KwResult* KeywordEngine::mergeAnd(KwResult* left, KwResult* right, int shift, std::int64_t window,
                                  const std::string& key)
{
    if (isNullOrEmpty(left) || isNullOrEmpty(right))
        return nullptr;
    if (left->state == KwResult::Everything)
        return right;
    if (right->state == KwResult::Everything)
        return left;
    const Scope scope{shift, window};
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    Cursor cl(*this);
    Cursor cr(*this);

    // For each list: its current record, whether it is matched, and the article and unit of
    // its last emitted record (article -1 when its last record was not emitted).
    struct Side {
        std::uint32_t index = 0;
        std::uint32_t count = 0;
        KwOccurrence current;
        bool matched = false;
        int lastArticle = -1;
        std::int64_t lastUnit = 0;
        bool has() const { return index < count; }
    };
    Side l{0, left->count, cl.get(left, 0)};
    Side r{0, right->count, cr.get(right, 0)};
    KwOccurrence lastAppended;
    bool appended = false;

    auto closeToLast = [&](const KwOccurrence& o, const Side& other) {
        return other.lastArticle == o.article &&
               (window < 0 || scope.unit(o) - other.lastUnit < window);
    };
    auto advance = [&](Side& s, Cursor& c, const KwResult* set) {
        if (s.matched) {
            if (!appended || lastAppended.article != s.current.article ||
                lastAppended.hit != s.current.hit) {
                app.append(s.current);
                lastAppended = s.current;
                appended = true;
            }
            s.lastArticle = s.current.article;
            s.lastUnit = scope.unit(s.current);
        } else {
            s.lastArticle = -1;
        }
        s.matched = false;
        s.current = c.get(set, ++s.index);
    };
    // Records of an article the other list does not reach cannot be matched: they are passed
    // over by a galloping search instead of one by one (the result is the same).
    auto skipTo = [&](Side& s, Cursor& c, const KwResult* set, std::uint16_t article) {
        std::uint32_t lo = s.index;
        std::uint32_t step = 1;
        while (lo + step < s.count && c.get(set, lo + step).article < article) {
            lo += step;
            step *= 2;
        }
        std::uint32_t hi = std::min(lo + step, s.count);
        while (lo + 1 < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            if (c.get(set, mid).article < article)
                lo = mid;
            else
                hi = mid;
        }
        s.index = hi;
        s.current = c.get(set, hi);
        s.lastArticle = -1;
    };
    while (l.has() || r.has()) {
        if (l.has() && r.has() && !l.matched && l.current.article < r.current.article &&
            l.current.article != r.lastArticle) {
            skipTo(l, cl, left, r.current.article);
            continue;
        }
        if (l.has() && r.has() && !r.matched && r.current.article < l.current.article &&
            r.current.article != l.lastArticle) {
            skipTo(r, cr, right, l.current.article);
            continue;
        }
        if (l.has() && r.has() && scope.near(l.current, r.current)) {
            l.matched = r.matched = true;
        } else {
            if (l.has() && closeToLast(l.current, r))
                l.matched = true;
            if (r.has() && closeToLast(r.current, l))
                r.matched = true;
        }
        const bool rightFirst =
            !l.has() || (r.has() && (r.current.article < l.current.article ||
                                     (r.current.article == l.current.article &&
                                      r.current.position <= l.current.position)));
        if (rightFirst)
            advance(r, cr, right);
        else
            advance(l, cl, left);
    }
    app.finish();
    return out;
}

KwResult* KeywordEngine::mergeNot(KwResult* left, KwResult* right, int shift, std::int64_t window,
                                  const std::string& key)
{
    if (isNullOrEmpty(left))
        return nullptr;
    if (isNullOrEmpty(right) || right->count == 0)
        return left;
    const Scope scope{shift, window};
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    Cursor cl(*this);
    Cursor cr(*this);
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    KwOccurrence l = cl.get(left, 0);
    KwOccurrence r = cr.get(right, 0);
    while (i < left->count) {
        if (j >= right->count || l.article < r.article) {
            app.append(l);
            l = cl.get(left, ++i);
        } else if (r.article < l.article) {
            r = cr.get(right, ++j);
        } else if (scope.near(l, r)) {
            l = cl.get(left, ++i);
        } else if (scope.unit(l) < scope.unit(r)) {
            app.append(l);
            l = cl.get(left, ++i);
        } else {
            r = cr.get(right, ++j);
        }
    }
    app.finish();
    return out;
}

KwResult* KeywordEngine::mergeOr(KwResult* left, KwResult* right, const std::string& key)
{
    if (isNullOrEmpty(left) && isNullOrEmpty(right))
        return nullptr;
    if (!left || left->state == KwResult::Everything)
        return right;
    if (!right || right->state == KwResult::Everything)
        return left;
    KwResult* out = newResult(key);
    Hold holdOut(out);
    mergeOrInto(left, right, *out);
    return out;
}

void KeywordEngine::mergeOrInto(const KwResult* left, const KwResult* right, KwResult& out)
{
    Appender app(*this, out);
    Cursor cl(*this);
    Cursor cr(*this);
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    KwOccurrence l = cl.get(left, 0);
    KwOccurrence r = cr.get(right, 0);
    while (i < left->count || j < right->count) {
        if (j >= right->count || (i < left->count && before(l, r))) {
            app.append(l);
            l = cl.get(left, ++i);
        } else if (i >= left->count || before(r, l)) {
            app.append(r);
            r = cr.get(right, ++j);
        } else {
            // The same article and position: one record, the left one.
            app.append(l);
            l = cl.get(left, ++i);
            r = cr.get(right, ++j);
        }
    }
    app.finish();
}

KwResult* KeywordEngine::domain(KwResult* left, KwResult* right, const std::string& key)
{
    auto unusable = [](const KwResult* r) {
        return isNullOrEmpty(r) || r->state == KwResult::Everything;
    };
    if (unusable(left) || unusable(right))
        return nullptr;
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    Cursor cl(*this);
    Cursor cr(*this);
    std::uint32_t j = 0;
    KwOccurrence r = cr.get(right, 0);
    KwOccurrence last;
    bool appended = false;
    for (std::uint32_t i = 0; i < left->count; ++i) {
        const KwOccurrence l = cl.get(left, i);
        while (j < right->count && r.article < l.article)
            r = cr.get(right, ++j);
        if (j >= right->count)
            break;
        if (r.article == l.article &&
            !(appended && last.article == l.article && last.hit == l.hit)) {
            app.append(l);
            last = l;
            appended = true;
        }
    }
    app.finish();
    return out;
}

KwResult* KeywordEngine::tablesOnly(KwResult* set, const std::string& key)
{
    if (isNullOrEmpty(set) || set->state == KwResult::Everything)
        return set;
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    Cursor c(*this);
    for (std::uint32_t i = 0; i < set->count; ++i) {
        const KwOccurrence o = c.get(set, i);
        if (int(o.position >> 24) >= kKwTableSection)
            app.append(o);
    }
    app.finish();
    return out;
}

void KeywordEngine::loadOccurrences(KwResult& set)
{
    // A word with more records than a set holds is cut at the limit.
    const std::uint32_t count = std::min(set.count, kMaxRecords);
    set.truncated = set.count > kMaxRecords;
    set.count = 0;
    if (count == 0)
        return;
    const int fd = occurrences_.handle();
    std::int64_t offset = std::int64_t(set.first) * std::int64_t(kKwOccurrenceSize);
    if (fd < 0 || offset < 0)
        fail(QStringLiteral(">>> Lseek on occurrence list file failed"));
    ++occurrenceReads_;
    for (std::uint32_t loaded = 0; loaded < count;) {
        const std::uint32_t n = std::min(kChunkRecords, count - loaded);
        // Room for the zero record that ends the list when the chunk is not full.
        const std::uint32_t room = n < kChunkRecords ? n + 1 : n;
        const VmHandle h = store_.alloc(room * kKwOccurrenceSize, false);
        std::uint8_t* p = h ? store_.addr(h, true, true) : nullptr;
        if (!p) {
            store_.free(h);
            searchMessage(kOutOfMemory);
            break;
        }
        set.chunks[loaded / kChunkRecords] = h;
        // Exactly the word's records are read: a short read is an error, not a shorter list.
        const std::size_t bytes = std::size_t(n) * kKwOccurrenceSize;
        if (!readFully(fd, p, bytes, offset)) {
            store_.addr(h, false, false);
            fail(QStringLiteral(">>> Error reading occurrence list file"));
        }
        offset += std::int64_t(bytes);
        if (room > n)
            encodeOccurrence(p + n * kKwOccurrenceSize, KwOccurrence{});
        store_.addr(h, false, false);
        loaded += n;
        set.count = loaded;
    }
}

std::optional<std::vector<KwEntry>> KeywordEngine::readEntries(bool reverse, int first, int last)
{
    std::vector<KwEntry> entries;
    const bool ok = withPages(reverse, first, last, [&](const std::uint8_t* p, std::size_t bytes) {
        forEachKwEntry(p, bytes, [&](KwEntry&& e) {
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
    if (holdPending_)
        holdLists();
    if (const std::string& held = reverse ? heldReverseList_ : heldList_; !held.empty()) {
        // Pages past the end of the list hold no entries.
        const std::size_t from = std::size_t(first) * kKwPageSize;
        const std::size_t to = std::min(held.size(), std::size_t(last + 1) * kKwPageSize);
        if (from < to)
            f(reinterpret_cast<const std::uint8_t*>(held.data()) + from, to - from);
        return true;
    }
    QFile& file = reverse ? reverseList_ : list_;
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
    f(p, bytes);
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
    const bool ok = withPages(
        false, pages->first, pages->second, [&](const std::uint8_t* p, std::size_t bytes) {
            // Entries are compared in place: length first, then the word's bytes.
            for (std::size_t page = 0; page < bytes && !found; page += kKwPageSize) {
                const std::uint8_t* q = p + page;
                for (std::size_t off = 0; off < kKwPageEntryEnd;) {
                    const std::size_t n = q[off + 6];
                    if (n == 0 || off + kKwEntryOverhead + n > kKwPageSize)
                        break;
                    if (n == clean.size() && std::memcmp(q + off + 7, clean.data(), n) == 0) {
                        forEachKwEntry(q, kKwPageSize, [&](KwEntry&& e) {
                            if (e.word != clean)
                                return true;
                            if (entry)
                                *entry = std::move(e);
                            return false;
                        });
                        found = true;
                        break;
                    }
                    off += kKwEntryOverhead + n;
                }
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
