/*
 * Reduces a word to upper-case ASCII letters and digits, and takes one English ending off such a
 * word. stripSuffix compares with upper-case endings only, so a word has to be normalised first.
 */
#include "dictionary/DictionaryWords.h"

namespace qm::dict {

std::string normaliseWord(std::string_view word)
{
    std::string result;
    result.reserve(word.size());
    for (char c : word) {
        if (c >= 'a' && c <= 'z')
            result += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            result += c;
    }
    return result;
}

// The order of the tests matters: IES also ends in ES, and ES in S. MAKES gives MAKE, BOXES gives
// BOX, CATS gives CAT. No minimum length is kept, so a lone S becomes empty.
SuffixKind stripSuffix(std::string& word)
{
    const auto endsWith = [&word](std::string_view ending) {
        return word.size() >= ending.size() &&
               std::string_view(word).substr(word.size() - ending.size()) == ending;
    };
    const auto drop = [&word](std::size_t count) { word.resize(word.size() - count); };

    if (endsWith("IES")) {
        drop(1);
        return SuffixKind::Ies;
    }
    if (endsWith("ES")) {
        // The view points into word, so it must be used before drop shortens the string.
        const std::string_view stem = std::string_view(word).substr(0, word.size() - 2);
        const bool sibilant =
            (!stem.empty() && (stem.back() == 'S' || stem.back() == 'X' || stem.back() == 'Z')) ||
            stem.ends_with("CH") || stem.ends_with("SH");
        drop(sibilant ? 2 : 1);
        return SuffixKind::Other;
    }
    if (endsWith("S")) {
        drop(1);
        return SuffixKind::S;
    }
    for (std::string_view ending : {"ED", "ING", "ER", "EST"}) {
        if (endsWith(ending)) {
            drop(ending.size());
            return SuffixKind::Other;
        }
    }
    return SuffixKind::None;
}

} // namespace qm::dict
