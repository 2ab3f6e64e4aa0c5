#pragma once

// The keyword index files, all little-endian, words upper case and compared byte by byte.
//
// KEYWORD.LST (and KEYWORD.REV, the same with every word spelt backwards and sorted so):
// pages of exactly 1,024 bytes, page i at i x 1,024. Entries are packed from offset 0 in
// ascending order of their words; an entry never crosses a page boundary, and a page's entries
// end at a length byte of 0 or where the next entry would begin at offset 1,016 or later.
//   offset  size  field
//   0       4     first occurrence: record number in OCCURENC.LST
//   4       2     occurrence count: consecutive records of the word
//   6       1     word length n (1-255)
//   7       n     the word
//   7+n     1     0
//
// KWMST.NDX (and REVKWMST.NDX for KEYWORD.REV): one 6-byte entry per page, no header. The key
// of page i is (a prefix of) the page's last word: the first s characters of key i-1 followed
// by the stored characters up to the first 0.
//   0       1     shared length s
//   1       5     up to 5 further characters, unused bytes 0
//
// OCCURENC.LST: 10-byte records, record k at 10 x k; a word's records are consecutive, sorted
// by article, then position word.
//   0       2     article number (1 or more; 0 ends a list in memory)
//   2       4     packed hit: bits 0-7 field (section), 8-24 start, 25-31 length
//   6       4     position word: bits 24-31 section, 14-23 paragraph, 8-13 sentence, 0-7 word
//
// dropword.lst: at most 200 stop words, one a line, upper case, in ascending byte order.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

inline constexpr std::size_t kKwPageSize = 1024;
inline constexpr std::size_t kKwPageEntryEnd = 1016; ///< no entry begins at or after this
inline constexpr std::size_t kKwEntryOverhead = 8;   ///< bytes of an entry besides its word
inline constexpr std::size_t kKwMaxWord = 255;
inline constexpr std::size_t kKwIndexEntrySize = 6;
inline constexpr std::size_t kKwIndexStored = 5;       ///< characters stored per index entry
inline constexpr std::size_t kKwMaxIndexBytes = 63000; ///< a page index fits one store block
inline constexpr std::size_t kKwOccurrenceSize = 10;
inline constexpr std::size_t kKwMaxStopWords = 200;
inline constexpr int kKwTableSection = 220; ///< sections from here on are tables

inline constexpr const char* kKwListFile = "KEYWORD.LST";
inline constexpr const char* kKwReverseListFile = "KEYWORD.REV";
inline constexpr const char* kKwIndexFile = "KWMST.NDX";
inline constexpr const char* kKwReverseIndexFile = "REVKWMST.NDX";
inline constexpr const char* kKwOccurrenceFile = "OCCURENC.LST";
inline constexpr const char* kKwStopWordFile = "dropword.lst";

/// One occurrence record.
struct KwOccurrence {
    std::uint16_t article = 0;
    std::uint32_t hit = 0;
    std::uint32_t position = 0;

    friend bool operator==(const KwOccurrence&, const KwOccurrence&) = default;
};

/// The fields of a stored record, read in place.
inline std::uint16_t kwRecordArticle(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}
inline std::uint32_t kwRecordHit(const std::uint8_t* p)
{
    return std::uint32_t(p[2]) | std::uint32_t(p[3]) << 8 | std::uint32_t(p[4]) << 16 |
           std::uint32_t(p[5]) << 24;
}
inline std::uint32_t kwRecordPosition(const std::uint8_t* p)
{
    return std::uint32_t(p[6]) | std::uint32_t(p[7]) << 8 | std::uint32_t(p[8]) << 16 |
           std::uint32_t(p[9]) << 24;
}

inline KwOccurrence decodeOccurrence(const std::uint8_t* p)
{
    return {kwRecordArticle(p), kwRecordHit(p), kwRecordPosition(p)};
}

// Written byte by byte with constant shifts, which the compiler joins into three stores.
inline void encodeOccurrence(std::uint8_t* p, const KwOccurrence& o)
{
    p[0] = std::uint8_t(o.article);
    p[1] = std::uint8_t(o.article >> 8);
    p[2] = std::uint8_t(o.hit);
    p[3] = std::uint8_t(o.hit >> 8);
    p[4] = std::uint8_t(o.hit >> 16);
    p[5] = std::uint8_t(o.hit >> 24);
    p[6] = std::uint8_t(o.position);
    p[7] = std::uint8_t(o.position >> 8);
    p[8] = std::uint8_t(o.position >> 16);
    p[9] = std::uint8_t(o.position >> 24);
}

/// A keyword-list entry.
struct KwEntry {
    std::uint32_t first = 0;
    std::uint16_t count = 0;
    std::string word;
};

/// The entry that begins at `p` (its length byte checked by the caller).
inline KwEntry kwEntryAt(const std::uint8_t* p)
{
    KwEntry e;
    e.first = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
              std::uint32_t(p[3]) << 24;
    e.count = std::uint16_t(p[4] | p[5] << 8);
    e.word.assign(reinterpret_cast<const char*>(p + 7), p[6]);
    return e;
}

/// Calls `f(entry)` for each entry of the pages in `data` (whole pages) until it returns false.
template <typename F> void forEachKwEntry(const std::uint8_t* data, std::size_t bytes, F&& f)
{
    for (std::size_t page = 0; page + kKwPageSize <= bytes; page += kKwPageSize) {
        const std::uint8_t* p = data + page;
        for (std::size_t off = 0; off < kKwPageEntryEnd;) {
            const std::size_t n = p[off + 6];
            if (n == 0 || off + kKwEntryOverhead + n > kKwPageSize)
                break;
            if (!f(kwEntryAt(p + off)))
                return;
            off += kKwEntryOverhead + n;
        }
    }
}

/// The page index of a keyword list (KWMST.NDX or REVKWMST.NDX), with every key rebuilt.
class KwPageIndex {
public:
    KwPageIndex() = default;
    explicit KwPageIndex(std::string_view bytes);

    /// Highest entry (page) number; -1 for an empty index.
    int highest() const { return int(keys_.size()) - 1; }
    const std::string& key(int page) const { return keys_[std::size_t(page)].text; }

    /// Compares `word` with the key of `page` over the key's length (shared length + 5), or
    /// over min(n, that) when n >= 0, as a plain string comparison would.
    int compareKey(std::string_view word, int page, int n = -1) const;

    /// The pages that may hold `word` (comparisons limited to n characters when n >= 0), at
    /// most `maxPages` of them; nothing for an empty index.
    std::optional<std::pair<int, int>> findPages(std::string_view word, int n = -1,
                                                 int maxPages = 61) const;

    /// The same search with `compare(page)` in place of compareKey: a value below 0 when the
    /// sought text sorts before the page's key, above 0 after it, 0 when it matches.
    std::optional<std::pair<int, int>> findPagesBy(const std::function<int(int)>& compare,
                                                   int maxPages) const;

private:
    struct Key {
        std::string text;
        int compareLength = 0;
    };
    std::vector<Key> keys_;
};

/// The stop-word table of dropword.lst.
class KwStopWords {
public:
    /// Loads the list; on failure reports through the search messages and returns false.
    bool load(const QString& path);
    /// Builds the table from the file's bytes; false (reported) with more than 200 words.
    bool loadBytes(std::string_view bytes);
    bool contains(std::string_view word) const;
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
    std::array<bool, 256> lengths_{}; ///< the lengths of the words, for a quick miss
};

} // namespace qm
