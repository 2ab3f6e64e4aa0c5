#include "platform/KeySpan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Keys name the last word of each block; a prefix search compares only the prefix's length.
std::pair<int, int> spanFor(const std::vector<std::string>& keys, std::string_view prefix)
{
    return qm::findKeySpan(int(keys.size()) - 1, [&](int i) {
        const std::string_view key = std::string_view(keys[std::size_t(i)]).substr(0, prefix.size());
        return prefix.compare(key);
    });
}

} // namespace

TEST(KeySpan, SpansEveryBlockThatCanHoldTheWord)
{
    const std::vector<std::string> keys = {"apple", "melon", "w10", "w30", "w49", "w70", "w99"};
    struct Case {
        std::string_view word;
        std::pair<int, int> span;
    };
    const Case cases[] = {
        {"a", {0, 1}},       // below the first key: the first block and the one above
        {"m", {1, 2}},       // one matching key, then the first key above it
        {"w", {2, 6}},       // a prefix of the final blocks takes all of them, not the last alone
        {"w4", {4, 5}},
        {"w9", {6, 6}},      // matches the last key only
        {"zebra", {6, 6}},   // above every key: the last block
    };
    for (const Case& c : cases)
        EXPECT_EQ(spanFor(keys, c.word), c.span) << c.word;
}
