/*
 * Rebuilds the keys of a page index in memory, uses them to narrow a word search to a range of
 * list pages, and keeps the stop-word table. The index is decoded once, in the constructor; both
 * page searches then go through pageSpan and differ only in the comparison they hand it. Stop
 * words are split out of raw bytes, and lookups rely on the order in which those bytes listed
 * them.
 */
#include "search/KeywordFiles.h"

#include "platform/KeySpan.h"
#include "search/SearchMessages.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace qm {

KwPageIndex::KwPageIndex(std::string_view bytes)
{
    // The division drops a trailing partial entry.
    const std::size_t count = bytes.size() / kKwIndexEntrySize;
    keys_.reserve(count);
    std::string previous;
    for (std::size_t i = 0; i < count; ++i) {
        const char* e = bytes.data() + i * kKwIndexEntrySize;
        const std::size_t shared = static_cast<unsigned char>(e[0]);
        // Each key builds on the one before, so entries must be decoded in order: after "ABCDE",
        // an entry with shared length 3 and stored "XY" gives "ABCXY".
        std::string key = previous.substr(0, std::min(shared, previous.size()));
        for (std::size_t k = 1; k <= kKwIndexStored && e[k] != '\0'; ++k)
            key += e[k];
        // The compare length counts all five stored places even when fewer are used. "ABCXY" above
        // gets 8, so "ABCXYZ" sorts after it, while a key that fills its places matches every word
        // it begins.
        keys_.push_back({key, int(shared + kKwIndexStored)});
        previous = std::move(key);
    }
}

int KwPageIndex::compareKey(std::string_view word, int page, int n) const
{
    // A plain comparison over `limit` characters, the shorter text padded with zero bytes.
    const Key& k = keys_[std::size_t(page)];
    const std::string& key = k.text;
    const std::size_t limit = std::size_t(n >= 0 ? std::min(n, k.compareLength) : k.compareLength);
    const std::size_t common = std::min({limit, word.size(), key.size()});
    if (const int c = std::memcmp(word.data(), key.data(), common); c != 0)
        return c;
    if (common == limit)
        return 0;
    // The shorter text ran out before the limit. The casts keep the unsigned byte order memcmp
    // used above.
    const int a = common < word.size() ? static_cast<unsigned char>(word[common]) : 0;
    const int b = common < key.size() ? static_cast<unsigned char>(key[common]) : 0;
    return a - b;
}

namespace {

// The pages whose keys span the word `compare` looks for, cut to `maxPages`; nothing for an
// empty index.
template <typename Compare>
std::optional<std::pair<int, int>> pageSpan(int highest, Compare&& compare, int maxPages)
{
    if (highest < 0)
        return std::nullopt;
    // Both ends are inclusive, and a cut keeps the lower pages: 10 to 99 with a maximum of 61
    // becomes 10 to 70.
    auto [first, last] = findKeySpanBy(highest, compare);
    if (last - first + 1 > maxPages)
        last = first + maxPages - 1;
    return std::make_pair(first, last);
}

} // namespace

std::optional<std::pair<int, int>> KwPageIndex::findPages(std::string_view word, int n,
                                                          int maxPages) const
{
    return pageSpan(
        highest(), [&](int page) { return compareKey(word, page, n); }, maxPages);
}

std::optional<std::pair<int, int>> KwPageIndex::findPagesBy(const std::function<int(int)>& compare,
                                                            int maxPages) const
{
    return pageSpan(highest(), compare, maxPages);
}

bool KwStopWords::load(const QString& path)
{
    // Cleared before the file is opened, so after a failed load contains() finds nothing.
    words_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        searchMessage(QStringLiteral(">>> Error opening stop word file."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        searchMessage(QStringLiteral("Error reading dropword file"));
        return false;
    }
    return loadBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool KwStopWords::loadBytes(std::string_view bytes)
{
    words_.clear();
    lengths_.fill(false);
    // A word is a run of printable bytes (the space included); other bytes separate words.
    auto printable = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7F;
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (!printable(bytes[i])) {
            ++i;
            continue;
        }
        // Checked before a word is added: 200 words pass, and one more empties the whole table.
        if (words_.size() == kKwMaxStopWords) {
            searchMessage(QStringLiteral("Too many dropwords!"));
            words_.clear();
            return false;
        }
        const std::size_t start = i;
        while (i < bytes.size() && printable(bytes[i]))
            ++i;
        words_.emplace_back(bytes.substr(start, i - start));
    }
    // Words of 255 bytes or more share the last slot.
    for (const std::string& w : words_)
        lengths_[std::min<std::size_t>(w.size(), 255)] = true;
    return true;
}

bool KwStopWords::contains(std::string_view word) const
{
    if (!lengths_[std::min<std::size_t>(word.size(), 255)])
        return false;
    // Binary search over the file's order (ascending bytes), as the list is written.
    std::size_t lo = 0;
    std::size_t hi = words_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const int c = std::string_view(words_[mid]).compare(word);
        if (c == 0)
            return true;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return false;
}

} // namespace qm
