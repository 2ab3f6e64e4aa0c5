#pragma once

// Where a word may be broken at the end of a line: at its syllable points, as a hyphenation
// dictionary gives them. The program's dictionary is the English (US) hyphenation patterns
// Debian ships (package hyphen-en-us), read with libhyphen; without them no word has a
// syllable point and words move to the next line whole.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qm {

class Hyphenator {
public:
    virtual ~Hyphenator() = default;
    /// The places where `word` (Windows-1252) may break with a hyphen, ascending: each the
    /// number of characters before the break. Letters are hyphenated; characters before the
    /// first letter and after the last one are left alone.
    virtual std::vector<std::size_t> breakPoints(std::string_view word) const = 0;
};

/// The English patterns, loaded on first use; a hyphenator that finds no points when the
/// patterns are not installed.
const Hyphenator& systemHyphenator();

/// Where the patterns are looked for, in order.
inline constexpr const char* kHyphenationPatternFiles[] = {
    "/usr/share/hyphen/hyph_en_US.dic",
    "/usr/share/hyphen/hyph_en.dic",
};

} // namespace qm
