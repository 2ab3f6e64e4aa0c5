#pragma once

// The merge of an AND chain's kept records (CommonArticles.h) in article scope
// (KeywordAndChain.cpp).

#include "search/KeywordEngineParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

/// The most operands KeptMerge takes; a longer chain is merged two operands at a time.
inline constexpr std::size_t kMaxKeptOperands = 8;

/// Where a run of merged records lies in the output.
struct MergedPart {
    std::size_t begin;
    std::size_t count;
};

/// Makes `key` and `entry` the best when `key` is below `bestKey`, without a branch: which
/// operand comes next cannot be foreseen, and the compiler would branch on the condition.
inline void takeIfLower(std::uint64_t key, const KeywordEngine::KeptEntry* entry,
                        std::uint64_t& bestKey, const KeywordEngine::KeptEntry*& best)
{
#if defined(__x86_64__) && defined(__GNUC__)
    asm("cmp %[bestKey], %[key]\n\t"
        "cmovb %[key], %[bestKey]\n\t"
        "cmovb %[entry], %[best]"
        : [bestKey] "+r"(bestKey), [best] "+r"(best)
        : [key] "r"(key), [entry] "r"(entry)
        : "cc");
#else
    const std::uint64_t lower = 0 - std::uint64_t(key < bestKey);
    best = reinterpret_cast<const KeywordEngine::KeptEntry*>(
        std::uintptr_t(best) ^ ((std::uintptr_t(best) ^ std::uintptr_t(entry)) & lower));
    bestKey ^= (bestKey ^ key) & lower;
#endif
}

/// Merges N operands' kept records (KeywordEngine::KeptList) in (article, position)
/// order, equal keys taking the later operand first, and leaves out a record of the same
/// article and hit as the one before it. The records go out as stored. The work runs in two
/// lanes, each a run of whole articles with its own part of the output, taken in turn: one
/// lane's next choice waits on the loads its last choice made, and the other lane fills that
/// wait.
template <std::size_t N> class KeptMerge {
public:
    using Entry = KeywordEngine::KeptEntry;

    explicit KeptMerge(const std::vector<KeywordEngine::KeptList>& kept)
    {
        for (std::size_t k = 0; k < N; ++k) {
            lists_[k] = kept[k].entries.data();
            counts_[k] = kept[k].count;
        }
    }

    /// Merges into `out`, room for every kept record: the records lie in the two parts
    /// returned, the first part's before the second's.
    std::array<MergedPart, 2> run(std::uint8_t* out, bool twoLanes) const
    {
        Lane first{lists_, kKeptEnd, out};
        Lane second{lists_, 0, out}; // no records unless the articles are split
        std::size_t secondBegins = 0;
        if (twoLanes) {
            // Split at the article of the longest operand's middle record.
            std::size_t longest = 0;
            for (std::size_t k = 1; k < N; ++k)
                longest = counts_[k] > counts_[longest] ? k : longest;
            const std::uint64_t split = lists_[longest][counts_[longest] / 2].key & kArticleBits;
            first.end = split;
            second.end = kKeptEnd;
            for (std::size_t k = 0; k < N; ++k) {
                second.at[k] =
                    std::lower_bound(lists_[k], lists_[k] + counts_[k], split,
                                     [](const Entry& e, std::uint64_t key) { return e.key < key; });
                secondBegins += std::size_t(second.at[k] - lists_[k]);
            }
            // The first lane writes no more records than all operands hold before the split.
            second.out = out + secondBegins * kKwOccurrenceSize;
        }
        while (step(first) && step(second)) {
        }
        while (step(first)) {
        }
        while (step(second)) {
        }
        return {MergedPart{0, std::size_t(first.out - out) / kKwOccurrenceSize},
                MergedPart{secondBegins,
                           std::size_t(second.out - out) / kKwOccurrenceSize - secondBegins}};
    }

private:
    static constexpr std::uint64_t kArticleBits = ~std::uint64_t{0xFFFFFFFF};

    // A lane: its place in each operand's entries, the key at which it ends, where its next
    // record goes and the article and hit of the one it wrote last.
    struct Lane {
        std::array<const Entry*, N> at;
        std::uint64_t end;
        std::uint8_t* out;
        std::uint64_t last = kKeptEnd; // keptArticleHit(head), never all ones
    };

    // Moves `lane` on by one record; false when it has none left. Branches only at its end:
    // which operand comes next cannot be foreseen.
    bool step(Lane& lane) const
    {
        const Entry* best = lane.at[N - 1];
        std::uint64_t bestKey = best->key;
        // Unrolled, so that each lane's places stay in registers.
#pragma GCC unroll 8
        for (std::size_t i = 1; i < N; ++i) {
            const std::size_t k = N - 1 - i;
            takeIfLower(lane.at[k]->key, lane.at[k], bestKey, best);
        }
        if (bestKey >= lane.end)
            return false;
        const std::uint64_t head = best->head;
        storeKept(lane.out, bestKey, head);
        const std::uint64_t articleHit = keptArticleHit(head);
        lane.out += kKwOccurrenceSize * std::size_t(articleHit != lane.last);
        lane.last = articleHit;
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k)
            lane.at[k] = lane.at[k] == best ? lane.at[k] + 1 : lane.at[k];
        return true;
    }

    std::array<const Entry*, N> lists_;
    std::array<std::size_t, N> counts_;
};

} // namespace qm
