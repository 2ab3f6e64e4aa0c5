#pragma once

// The span search shared by the indexes whose keys name blocks of words (the keyword index's
// pages, the dictionary's blocks): bisect the ascending keys for the word, then take the run
// from the lowest key not below the word through the first key above it.

#include <functional>
#include <utility>

namespace qm {

/// `compare(i)` compares the word with key i (0 to `highest`, at least 0): negative when the
/// word is below the key, positive when above, 0 when it matches. Returns (first, last): the
/// lowest key not below the word through the first key above it, or through `highest` when no
/// key lies above the word.
template <typename Compare> std::pair<int, int> findKeySpanBy(int highest, Compare&& compare)
{
    int lo = 0;
    int hi = highest;
    int m = 0;
    while (lo <= hi) {
        m = (lo + hi) / 2;
        const int c = compare(m);
        if (c < 0)
            hi = m - 1;
        else if (c > 0)
            lo = m + 1;
        else
            break;
    }
    int last = m;
    while (last <= highest && compare(last) >= 0)
        ++last;
    if (last > highest) {
        // No key lies above the word: the span runs from the lowest key that still matches
        // it through the last key, so a prefix matching the final blocks finds all of them.
        int first = highest;
        while (first > 0 && compare(first - 1) <= 0)
            --first;
        return {first, highest};
    }
    int first = last;
    while (first >= 0 && compare(first) <= 0)
        --first;
    return {first + 1, last};
}

/// findKeySpanBy through a function object.
std::pair<int, int> findKeySpan(int highest, const std::function<int(int)>& compare);

} // namespace qm
