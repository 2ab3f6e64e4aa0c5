// The merges of the keyword engine: each operator combines two sorted record lists in one
// pass; an AND chain in article scope combines all its operands at once.

#include "search/CommonArticles.h"
#include "search/KeywordEngineParts.h"

#include <algorithm>

namespace qm {

namespace {

// Distance rule of a scope: units are the position word shifted right; a negative window is
// unlimited (same article).
struct Scope {
    int shift = 0;
    std::int64_t window = -1;

    // With shift 8, positions 0x1203 and 0x12F0 are both unit 0x12. The signed 64-bit result lets
    // near() subtract in either order.
    std::int64_t unit(const KwOccurrence& o) const { return std::int64_t(o.position >> shift); }
    bool near(const KwOccurrence& a, const KwOccurrence& b) const
    {
        if (a.article != b.article)
            return false;
        if (window < 0)
            return true;
        // The window is exclusive on both sides: window 1 accepts only the same unit, window 3
        // accepts units at most 2 apart.
        const std::int64_t d = unit(a) - unit(b);
        return d > -window && d < window;
    }
};

} // namespace

// A type outside the AND and NOT ranges is merged as OR. The result can be null or one of the
// operands itself, not always a new list.
KwResult* KeywordEngine::merge(int type, int distance, KwResult* left, KwResult* right,
                               const std::string& key)
{
    if (type != QpAnd && type != QpNot && (type < QpAndSentence || type > QpNotArticle))
        return mergeOr(left, right, key);
    // The scopes of types 0-4 and 5-9 in order: sentence, paragraph, word, heading, article;
    // the plain "&" and "!" measure in sentences. A word-scope window is one wider.
    struct Rule {
        int shift;
        int widen;
        bool article;
    };
    static constexpr Rule kRules[] = {
        {8, 0, false}, {14, 0, false}, {0, 1, false}, {24, 0, false}, {0, 0, true}};
    const Rule rule = (type == QpAnd || type == QpNot) ? kRules[0] : kRules[type % 5];
    // A distance of 0 counts as 1. In sentences that gives window 1, the same sentence; in words
    // it gives 1 + 1 = 2, the same or a neighbouring position.
    const std::int64_t a = distance == 0 ? 1 : distance;
    const std::int64_t window = rule.article ? -1 : a + rule.widen;
    const bool negation = type == QpNot || (type >= QpNotSentence && type <= QpNotArticle);
    return negation ? mergeNot(left, right, rule.shift, window, key)
                    : mergeAnd(left, right, rule.shift, window, key);
}

// One list of a two-list AND: its records read through a cursor, the current one, whether it
// is matched, and the article and unit of its last emitted record (article -1 when its last
// record was not emitted).
struct KeywordEngine::AndSide {
    AndSide(KeywordEngine& engine, const KwResult* list)
        : cursor(engine)
        , set(list)
        , count(list->count)
        , current(cursor.get(list, 0))
    {
    }

    bool has() const { return index < count; }
    void next() { current = cursor.get(set, ++index); }

    // Whether `o` lies within the window of this side's last emitted record.
    bool lastReaches(const KwOccurrence& o, const Scope& scope) const
    {
        // The difference needs no lower bound: the two sides are emitted in position order, so the
        // last emitted record never lies behind `o`.
        return lastArticle == o.article &&
               (scope.window < 0 || scope.unit(o) - lastUnit < scope.window);
    }

    // Records of an article the other list does not reach cannot be matched: they are passed
    // over by a galloping search instead of one by one (the result is the same).
    void skipTo(std::uint16_t article)
    {
        // Requires the current record to lie below `article`, and record `lo` stays below it
        // throughout. From index 10 the probes go to 11, 13, 17 and 25, until a record reaches the
        // article or the list ends.
        std::uint32_t lo = index;
        std::uint32_t step = 1;
        while (lo + step < count && cursor.get(set, lo + step).article < article) {
            lo += step;
            step *= 2;
        }
        // Halving the gap ends with `hi` on the first record at or past `article`, or on `count`
        // when there is none.
        std::uint32_t hi = std::min(lo + step, count);
        while (lo + 1 < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            if (cursor.get(set, mid).article < article)
                lo = mid;
            else
                hi = mid;
        }
        index = hi;
        current = cursor.get(set, hi);
        // The records passed over were not emitted, so a reach kept from before them must not
        // match later records.
        lastArticle = -1;
    }

    Cursor cursor;
    const KwResult* set;
    std::uint32_t index = 0;
    std::uint32_t count;
    KwOccurrence current;
    bool matched = false;
    int lastArticle = -1;
    std::int64_t lastUnit = 0;
};

// Walks both lists as one sequence by article and position. A record is matched either by the
// other side's current record or by the other side's last emitted one, so neither list has to be
// walked back.
KwResult* KeywordEngine::mergeAnd(KwResult* left, KwResult* right, int shift, std::int64_t window,
                                  const std::string& key)
{
    if (isNullOrEmpty(left) || isNullOrEmpty(right))
        return nullptr;
    // An Everything operand puts no limit on the other, which is returned as it is, not copied.
    if (left->state == KwResult::Everything)
        return right;
    if (right->state == KwResult::Everything)
        return left;
    const Scope scope{shift, window};
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    AndSide l(*this, left);
    AndSide r(*this, right);
    KwOccurrence lastAppended;
    bool appended = false;

    // Emits a side's matched record (once, though both sides match the same place) and steps on.
    auto advance = [&](AndSide& s) {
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
        s.next();
    };
    // The loop goes on after one list ends, since the rest of the other may still be within reach
    // of its last emitted record. With no distance limit, left 10 and right 3, 20, 30 in one
    // article emit 3, 10, 20, 30; the 30 is matched after the left list has ended.
    while (l.has() || r.has()) {
        const bool both = l.has() && r.has();
        // Skipping is allowed only when nothing can match the current record: it is not matched
        // yet, the other list has moved on to a later article, and that list's last emitted record
        // is in a different article.
        if (both && !l.matched && l.current.article < r.current.article &&
            l.current.article != r.lastArticle) {
            l.skipTo(r.current.article);
            continue;
        }
        if (both && !r.matched && r.current.article < l.current.article &&
            r.current.article != l.lastArticle) {
            r.skipTo(l.current.article);
            continue;
        }
        if (both && scope.near(l.current, r.current)) {
            // The mark stays with a record until its side steps on, so the one that waits keeps
            // its match even when the partner has gone.
            l.matched = r.matched = true;
        } else {
            if (l.has() && r.lastReaches(l.current, scope))
                l.matched = true;
            if (r.has() && l.lastReaches(r.current, scope))
                r.matched = true;
        }
        // At equal places the right record goes first, so when both carry the same hit the right
        // one is written and the left one dropped.
        const bool rightFirst =
            !l.has() || (r.has() && (r.current.article < l.current.article ||
                                     (r.current.article == l.current.article &&
                                      r.current.position <= l.current.position)));
        advance(rightFirst ? r : l);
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
            // The right record stays, because it may rule out the next left record as well.
            l = cl.get(left, ++i);
        } else if (scope.unit(l) < scope.unit(r)) {
            // Right records further on are only further away, so this one is kept. With window 2,
            // left 4 and 7 and right 5 and 10: 4 is dropped for 5, then 5 is passed over for being
            // 2 behind 7, and 10 is 3 ahead, so 7 is kept.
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
    Appender app(*this, *out);
    // The same article and position in both gives one record, the left one.
    mergeUnion({left, right}, app);
    app.finish();
    return out;
}

// Writes one record for each article and position, however many sets hold it. The caller must call
// finish() on the appender afterwards.
void KeywordEngine::mergeUnion(const std::vector<const KwResult*>& sets, Appender& app)
{
    // A heap of the walks' current records, ordered by (article, position) and then by the
    // order of the sets.
    struct Head {
        std::uint64_t key;
        std::uint32_t set;
    };
    auto keyOf = [](const std::uint8_t* r) {
        // With the article above the position, one integer comparison follows the list order:
        // article 3, position 0x100 becomes 0x300000100.
        return std::uint64_t(kwRecordArticle(r)) << 32 | kwRecordPosition(r);
    };
    auto before = [](const Head& a, const Head& b) {
        return a.key < b.key || (a.key == b.key && a.set < b.set);
    };
    Walks walks(*this, sets);
    std::vector<Head> heap;
    for (std::size_t k = 0; k < walks.size(); ++k) {
        if (!walks[k].done())
            heap.push_back({keyOf(walks[k].record()), std::uint32_t(k)});
    }
    auto siftDown = [&](std::size_t i) {
        const Head h = heap[i];
        for (;;) {
            std::size_t c = 2 * i + 1;
            if (c >= heap.size())
                break;
            if (c + 1 < heap.size() && before(heap[c + 1], heap[c]))
                ++c;
            if (!before(heap[c], h))
                break;
            heap[i] = heap[c];
            i = c;
        }
        heap[i] = h;
    };
    for (std::size_t i = heap.size() / 2; i-- > 0;)
        siftDown(i);
    bool any = false;
    std::uint64_t last = 0;
    while (!heap.empty()) {
        Head& top = heap.front();
        RecordWalk& walk = walks[top.set];
        // Equal keys reach the front one after the other, the earliest set first, so comparing
        // with the last key is enough to drop repeats. `any` lets the first record through even if
        // its key is 0.
        if (!any || top.key != last)
            app.appendRaw(walk.record());
        any = true;
        last = top.key;
        walk.next();
        if (walk.done()) {
            top = heap.back();
            heap.pop_back();
        } else {
            top.key = keyOf(walk.record());
        }
        if (!heap.empty())
            siftDown(0);
    }
}

// Keeps the left records whose article also occurs in the right list; positions on the right play
// no part. Null when either operand is missing, empty or Everything.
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
        // The right cursor stops at the first record of this article or a later one and stays
        // there, so all left records of one article are judged by the same right record.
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
        // The top byte of the position, the same one the heading scope compares, decides whether a
        // record is kept.
        if (int(o.position >> 24) >= kKwTableSection)
            app.append(o);
    }
    app.finish();
    return out;
}

// Leaves its result in `kept_` instead of returning a list. False means the sets were too large
// for half the heap limit; `kept_` is then untouched and the caller has to combine the sets
// another way.
bool KeywordEngine::keepCommonRecords(const std::vector<const KwResult*>& sets)
{
    std::size_t records = 0;
    for (const KwResult* set : sets)
        records += set->count;
    // The kept records, and room for the merge's output.
    if (records * (sizeof(KeptEntry) + kKwOccurrenceSize) > store_.heapLimit() / 2)
        return false;
    Cursor cursor(*this);
    struct Operands {
        Cursor& cursor;
        const std::vector<const KwResult*>& sets;
        std::vector<std::uint32_t> places = std::vector<std::uint32_t>(sets.size(), 0);
        std::size_t size() const { return sets.size(); }
        std::uint32_t count(std::size_t k) const { return sets[k]->count; }
        std::uint32_t& at(std::size_t k) { return places[k]; }
        const std::uint8_t* record(std::size_t k, std::uint32_t i)
        {
            return cursor.raw(sets[k], i);
        }
    } operands{cursor, sets};
    // Every common article lies before the end of each set.
    std::uint32_t end = std::uint32_t(kArticles);
    std::size_t largest = 0;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const std::uint8_t* last =
            sets[k]->count ? cursor.raw(sets[k], sets[k]->count - 1) : nullptr;
        // With last articles 900, 340 and 512 the end is 341. An empty set makes it 0, since no
        // article can then be common to all.
        end = std::min(end, last ? kwRecordArticle(last) + 1u : 0u);
        largest = sets[k]->count > sets[largest]->count ? k : largest;
    }
    keepLists(sets.size());
    ArticleTables tables(&store_.pageArena());
    if (denseMarks(records, end))
        keepCommonBelow<ByteMarks>(operands, largest, 0, end, tables, kept_);
    else
        keepCommonBelow<BitMarks>(operands, largest, 0, end, tables, kept_);
    return true;
}

} // namespace qm
