#pragma once

// The records of several operands in the articles that all of them reach, copied out of the
// store for a merge (an AND chain in article scope, words that stand together). The articles
// are found in tables of a byte an article; every record's article is looked up there, so a
// record is kept or passed over without a branch: whether an article is common cannot be
// foreseen.

#include "search/KeywordEngineParts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

/// Articles are numbered in 16 bits.
inline constexpr std::size_t kArticles = std::size_t{1} << 16;

/// How many of the `n` records at `p` (in article order) lie in articles below `end`.
inline std::uint32_t recordsBelow(const std::uint8_t* p, std::uint32_t n, std::uint32_t end)
{
    if (n == 0 || kwRecordArticle(p + (n - 1) * kKwOccurrenceSize) < end)
        return n;
    std::uint32_t lo = 0;     // the records before lo are below end
    std::uint32_t hi = n - 1; // record hi is not
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (kwRecordArticle(p + mid * kKwOccurrenceSize) < end)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The operands of keepCommonBelow: `Operands` gives their number (`size()`), `count(k)` records
// of operand k, record i at `record(k, i)` (which runs on to the end of its chunk), and the
// place `at(k)` from which the next records are taken.

// Calls f(p, n) for each run of operand k's records from its place on whose article is below
// `end`, `n` records at `p` in one chunk, and moves the place past them when `move`.
template <typename Operands, typename F>
void forRecordsBelow(Operands& ops, std::size_t k, std::uint32_t end, bool move, F&& f)
{
    std::uint32_t at = ops.at(k);
    const std::uint32_t count = ops.count(k);
    while (at < count) {
        const std::uint8_t* p = ops.record(k, at);
        const std::uint32_t n =
            std::min(KeywordEngine::kChunkRecords - at % KeywordEngine::kChunkRecords, count - at);
        const std::uint32_t below = recordsBelow(p, n, end);
        f(p, below);
        at += below;
        if (below < n)
            break;
    }
    if (move)
        ops.at(k) = at;
}

// The tables of keepCommonBelow mark articles in a byte each when the operands are dense (a
// mark is a store, a look-up a load) and in a bit each when they are sparse (the table is an
// eighth as large to fill and to narrow, which costs more than the marks for a few records).
struct ByteMarks {
    static constexpr std::uint8_t kAll = 1;
    static std::size_t byteOf(std::uint32_t article) { return article; }
    static void set(std::uint8_t* table, std::uint16_t a) { table[a] = 1; }
    static std::uint32_t get(const std::uint8_t* table, std::uint16_t a) { return table[a]; }
};
struct BitMarks {
    static constexpr std::uint8_t kAll = 0xFF;
    static std::size_t byteOf(std::uint32_t article) { return article >> 3; }
    static void set(std::uint8_t* table, std::uint16_t a)
    {
        table[a >> 3] |= std::uint8_t(1u << (a & 7));
    }
    static std::uint32_t get(const std::uint8_t* table, std::uint16_t a)
    {
        return (table[a >> 3] >> (a & 7)) & 1u;
    }
};

// Appends to `list` operand k's records below article `end` whose article is set in `table`,
// setting every record's article in `marks` when given, and moves its place past them.
template <typename Marks, typename Operands>
void keepBelow(Operands& ops, std::size_t k, std::uint32_t end, const std::uint8_t* table,
               KeywordEngine::KeptList& list, std::uint8_t* marks)
{
    std::size_t kept = list.count;
    forRecordsBelow(ops, k, end, true, [&](const std::uint8_t* p, std::uint32_t n) {
        if (list.entries.size() < kept + n + 1)
            list.entries.resize(kept + n + 1);
        KeywordEngine::KeptEntry* entries = list.entries.data();
        auto keep = [&](auto mark) {
            for (const std::uint8_t* last = p + n * kKwOccurrenceSize; p < last;
                 p += kKwOccurrenceSize) {
                const std::uint16_t a = kwRecordArticle(p);
                if constexpr (decltype(mark)::value)
                    Marks::set(marks, a);
                entries[kept] = keptEntry(p);
                kept += Marks::get(table, a);
            }
        };
        if (marks)
            keep(std::true_type{});
        else
            keep(std::false_type{});
    });
    if (list.entries.size() < kept + 1)
        list.entries.resize(kept + 1);
    list.entries[kept] = kKeptEndEntry;
    list.count = kept;
}

/// Clears the bytes of `table` whose byte in `reached` is clear, eight at a time.
inline void narrowTable(std::uint8_t* table, const std::uint8_t* reached, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t t;
        std::uint64_t r;
        std::memcpy(&t, table + i, sizeof t);
        std::memcpy(&r, reached + i, sizeof r);
        t &= r;
        std::memcpy(table + i, &t, sizeof t);
    }
    for (; i < count; ++i)
        table[i] &= reached[i];
}

/// The two tables of a byte (or a bit) an article that keepCommonBelow works in, from the page
/// arena.
struct ArticleTables {
    explicit ArticleTables(PageArena* arena)
        : common(PageArenaAllocator<std::uint8_t>(arena))
        , reached(PageArenaAllocator<std::uint8_t>(arena))
    {
        common.resize(kArticles);
        reached.resize(kArticles);
    }
    KeywordEngine::WorkArray<std::uint8_t> common;  ///< reached by every operand walked so far
    KeywordEngine::WorkArray<std::uint8_t> reached; ///< reached by the one walked now
};

/// Whether operands of `records` records in all over `articles` articles are marked a byte an
/// article (ByteMarks) rather than a bit (BitMarks): a byte table's filling and narrowing cost
/// about what a quarter of a record's marking and look-up saves.
inline bool denseMarks(std::size_t records, std::size_t articles)
{
    return records * 4 >= articles;
}

/// Keeps in kept[k] the records of each operand k below article `end`, from its place on (which
/// moves past them), in the articles from `first` on that every operand reaches; the operands'
/// records below `first` have been taken. The operands but the largest (`largest`, the one with
/// the most records) mark the articles they reach, the largest keeps its records in those as it
/// marks its own, and the others keep theirs in the articles all of them reach: the largest is
/// read once, the others twice.
template <typename Marks, typename Operands>
void keepCommonBelow(Operands& ops, std::size_t largest, std::uint32_t first, std::uint32_t end,
                     ArticleTables& tables, std::vector<KeywordEngine::KeptList>& kept)
{
    for (std::size_t k = 0; k < ops.size(); ++k)
        kept[k].count = 0;
    if (end <= first) {
        for (std::size_t k = 0; k < ops.size(); ++k) {
            KeywordEngine::KeptList& list = kept[k];
            if (list.entries.empty())
                list.entries.resize(1);
            list.entries[0] = kKeptEndEntry;
        }
        return;
    }
    std::uint8_t* common = tables.common.data();
    std::uint8_t* reached = tables.reached.data();
    // Whole bytes: the articles of the first and the last one outside the block are taken by
    // the blocks before and after it.
    const std::size_t from = Marks::byteOf(first);
    const std::size_t to = Marks::byteOf(end - 1) + 1;
    std::fill(common + from, common + to, Marks::kAll);
    // Marks in `reached` the articles below `end` that operand k reaches (keeping its records in
    // the common articles when `keep`), and narrows `common` to them.
    auto narrow = [&](std::size_t k, bool keep) {
        std::fill(reached + from, reached + to, std::uint8_t{0});
        if (keep) {
            keepBelow<Marks>(ops, k, end, common, kept[k], reached);
        } else {
            forRecordsBelow(ops, k, end, false, [&](const std::uint8_t* p, std::uint32_t n) {
                for (const std::uint8_t* last = p + n * kKwOccurrenceSize; p < last;
                     p += kKwOccurrenceSize)
                    Marks::set(reached, kwRecordArticle(p));
            });
        }
        narrowTable(common + from, reached + from, to - from);
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (k != largest)
            narrow(k, false);
    }
    narrow(largest, true);
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (k != largest)
            keepBelow<Marks>(ops, k, end, common, kept[k], nullptr);
    }
}

} // namespace qm
