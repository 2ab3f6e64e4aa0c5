#include "platform/KeySpan.h"

namespace qm {

std::pair<int, int> findKeySpan(int highest, const std::function<int(int)>& compare)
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

} // namespace qm
