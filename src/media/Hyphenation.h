#pragma once

// Where a word may be broken at the end of a line: at its syllable points, as a hyphenation
// dictionary gives them. The program's dictionary is the system's English (US) hyphenation
// patterns (Debian's package hyphen-en-us), read with libhyphen; the file is the one the build
// found, else the place Debian keeps it. Without them no word has a syllable point and words
// move to the next line whole.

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
/// Whether systemHyphenator() has its patterns.
bool systemHyphenatorLoaded();

/// The file the patterns are read from.
const char* hyphenationPatternFile();

} // namespace qm
