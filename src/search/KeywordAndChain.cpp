// An AND chain in article scope ("a anda b anda c"), merged all at once: the records of every
// operand in the articles that all of them reach, in (article, position) order, as the
// operands ANDed two at a time give them.

#include "search/KeptMerge.h"
#include "search/KeywordEngineParts.h"

#include <algorithm>

namespace qm {

namespace {

/// Articles are numbered in 16 bits: a table of one bit an article has this many words.
constexpr std::size_t kArticleWords = (std::size_t{1} << 16) / 64;
/// The records of the operand with the most records that one block of articles takes, about.
/// A block's kept and merged records stay in memory touched by the blocks before it.
constexpr std::uint32_t kBlockRecords = 4096;

// Appends to `list` the records of a set from index `at` on whose article is below `end` and
// set in `table`, marking each record's article in `marks` when given, and moves `at` past
// them. `recordAt(i)` is the address of record i, which runs on to the end of its chunk.
// Copied without a branch per record kept: whether an article is common cannot be foreseen.
template <typename RecordAt>
void keepBelow(RecordAt&& recordAt, std::uint32_t count, std::uint32_t& at, std::uint32_t end,
               const std::uint64_t* table, KeywordEngine::KeptList& list, ArticleBits* marks)
{
    std::size_t kept = list.count;
    bool more = true;
    while (more && at < count) {
        const std::uint8_t* p = recordAt(at);
        const std::uint32_t n =
            std::min(KeywordEngine::kChunkRecords - at % KeywordEngine::kChunkRecords, count - at);
        if (list.keys.size() < kept + n + 1) {
            list.keys.resize(kept + n + 1);
            list.hits.resize(kept + n + 1);
        }
        std::uint64_t* keys = list.keys.data();
        std::uint32_t* hits = list.hits.data();
        std::uint32_t i = 0;
        for (; i < n; ++i, p += kKwOccurrenceSize) {
            const std::uint16_t a = kwRecordArticle(p);
            if (a >= end)
                break;
            if (marks)
                marks->add(a);
            keys[kept] = std::uint64_t(a) << 32 | kwRecordPosition(p);
            hits[kept] = kwRecordHit(p);
            kept += (table[a >> 6] >> (a & 63)) & 1;
        }
        at += i;
        more = i == n;
    }
    if (list.keys.size() < kept + 1) {
        list.keys.resize(kept + 1);
        list.hits.resize(kept + 1);
    }
    list.keys[kept] = kKeptEnd;
    list.hits[kept] = 0;
    list.count = kept;
}

template <std::size_t N>
std::array<MergedPart, 2> mergeKept(const std::vector<KeywordEngine::KeptList>& kept,
                                    std::uint8_t* out, bool twoLanes)
{
    return KeptMerge<N>(kept).run(out, twoLanes);
}

} // namespace

std::optional<KwResult*> KeywordEngine::articleAndChain(const std::string& text,
                                                        const QpSplit& last)
{
    std::vector<std::string> operands{last.right};
    std::string rest = last.left;
    for (std::optional<QpSplit> sp; (sp = parser_.split(rest)) && sp->type == QpAndArticle;) {
        operands.push_back(std::move(sp->right));
        rest = std::move(sp->left);
    }
    operands.push_back(std::move(rest));
    // The chain's walk and the result each keep a chunk of the store pinned, and the operands
    // are read from the store block by block; a store too small to hold a chunk of each
    // operand at once merges them two at a time.
    if ((operands.size() + 1) * kChunkBytes > store_.heapLimit() / 2)
        return std::nullopt;
    std::reverse(operands.begin(), operands.end());

    std::vector<KwResult*> sets;
    std::vector<std::unique_ptr<Hold>> holds;
    for (const std::string& operand : operands) {
        KwResult* set = evaluate(operand);
        holds.push_back(std::make_unique<Hold>(set));
        sets.push_back(set);
    }
    // As two at a time: an operand without records leaves none; stop words and words made
    // only of wildcards stand for every article, so they drop out.
    if (std::any_of(sets.begin(), sets.end(), isNullOrEmpty))
        return nullptr;
    std::erase_if(sets, [](const KwResult* s) { return s->state == KwResult::Everything; });
    if (sets.empty())
        return everything();
    if (sets.size() == 1)
        return sets.front();
    if (sets.size() > kMaxKeptOperands)
        return std::nullopt; // merged two at a time (the operands are cached by now)
    return mergeArticleAnd(sets, text);
}

// The articles every operand but the one with the most records reaches are found first, as a
// table of one bit an article. Then the articles are taken in blocks of about kBlockRecords
// records of that largest operand: its records in the table's articles are kept as its own
// articles are marked, the other operands' records in the articles both reach are kept, and
// the block's kept records are merged and stored. Equal positions take the later operand
// first, and a record of the same article and hit as the one before it is left out, as the
// merges two at a time do.
KwResult* KeywordEngine::mergeArticleAnd(const std::vector<KwResult*>& sets, const std::string& key)
{
    const std::size_t n = sets.size();
    const std::size_t largest = std::size_t(
        std::max_element(sets.begin(), sets.end(),
                         [](const KwResult* a, const KwResult* b) { return a->count < b->count; }) -
        sets.begin());
    std::vector<std::uint64_t> common(kArticleWords, ~std::uint64_t{0});
    std::vector<std::uint64_t> reached(kArticleWords);
    Cursor cursor(*this);
    for (std::size_t k = 0; k < n; ++k) {
        if (k == largest)
            continue;
        std::fill(reached.begin(), reached.end(), 0);
        ArticleBits bits(reached.data());
        forEachRecord(cursor, sets[k],
                      [&](const std::uint8_t* p) { bits.add(kwRecordArticle(p)); });
        bits.flush();
        for (std::size_t w = 0; w < kArticleWords; ++w)
            common[w] &= reached[w];
    }
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    kept_.resize(std::max(kept_.size(), n));
    // Room for a block at once, so that the arrays are not copied as they grow: their memory
    // is touched only where records are written.
    for (std::size_t k = 0; k < n; ++k) {
        kept_[k].keys.reserve(kBlockRecords + kChunkRecords + 1);
        kept_[k].hits.reserve(kBlockRecords + kChunkRecords + 1);
    }
    mergedRecords_.reserve(n * (kBlockRecords + kChunkRecords) * kKwOccurrenceSize);
    std::vector<std::uint32_t> at(n, 0);
    std::vector<std::uint64_t>& both = reached; // common and reached by the largest operand
    std::fill(both.begin(), both.end(), 0);
    const KwResult* big = sets[largest];
    auto articleOf = [&](const KwResult* set, std::uint32_t i) {
        return std::uint32_t(kwRecordArticle(cursor.raw(set, i)));
    };
    while (at[largest] < big->count) {
        const std::uint32_t first = articleOf(big, at[largest]);
        const std::uint32_t next = std::min(at[largest] + kBlockRecords, big->count);
        const std::uint32_t end =
            std::max(next < big->count ? articleOf(big, next) : 0x10000u, first + 1);
        for (std::size_t k = 0; k < n; ++k)
            kept_[k].count = 0;
        ArticleBits marks(both.data());
        keepBelow([&](std::uint32_t i) { return cursor.raw(big, i); }, big->count, at[largest], end,
                  common.data(), kept_[largest], &marks);
        marks.flush();
        for (std::size_t w = first >> 6; w <= (end - 1) >> 6; ++w)
            both[w] &= common[w];
        for (std::size_t k = 0; k < n; ++k) {
            if (k != largest)
                keepBelow([&](std::uint32_t i) { return cursor.raw(sets[k], i); }, sets[k]->count,
                          at[k], end, both.data(), kept_[k], nullptr);
        }
        // The next block's first word starts again from the articles it marks itself.
        for (std::size_t w = first >> 6; w <= (end - 1) >> 6; ++w)
            both[w] = 0;
        appendKeptMerge(n, app);
    }
    app.finish();
    return out;
}

void KeywordEngine::appendKeptMerge(std::size_t operands, Appender& app)
{
    std::size_t total = 0;
    for (std::size_t k = 0; k < operands; ++k)
        total += kept_[k].count;
    if (total == 0)
        return;
    if (mergedRecords_.size() < total * kKwOccurrenceSize)
        mergedRecords_.resize(total * kKwOccurrenceSize);
    std::uint8_t* merged = mergedRecords_.data();
    const bool twoLanes = total >= 2 * kRecordsPerMergeLane;
    // The merge for each number of operands, from two.
    using Merge = std::array<MergedPart, 2> (*)(const std::vector<KeptList>&, std::uint8_t*, bool);
    static constexpr Merge kMerges[] = {mergeKept<2>, mergeKept<3>, mergeKept<4>, mergeKept<5>,
                                        mergeKept<6>, mergeKept<7>, mergeKept<8>};
    static_assert(std::size(kMerges) == kMaxKeptOperands - 1);
    for (const MergedPart& part : kMerges[operands - 2](kept_, merged, twoLanes))
        app.appendRaw(merged + part.begin * kKwOccurrenceSize, part.count);
}

} // namespace qm
