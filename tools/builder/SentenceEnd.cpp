/*
 * Judges a full stop by its surroundings: endsSentence looks first at the text after it, then at
 * the word before it, which wordBefore finds by walking backwards.
 */
#include "builder/SentenceEnd.h"

#include "search/KeywordTokens.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace qm::builder {

namespace {

// Abbreviations whose full stop does not end a sentence (lower case, without the stop).
constexpr std::string_view kAbbreviations[] = {
    "approx", "ca",  "capt", "cf",  "col", "dr", "fig", "ft",  "gen",
    "gov",    "jr",  "lt",   "mr",  "mrs", "ms", "mt",  "no",  "pres",
    "prof",   "rep", "rev",  "sen", "sgt", "sr", "st",  "vol", "vs",
};

} // namespace

bool endsSentence(std::string_view text, std::size_t pos, std::string_view word)
{
    std::size_t next = pos + 1;
    // Skipping further stops lets an ellipsis be judged by what follows it: in "wait... and" the
    // first stop already sees the "a".
    while (next < text.size() && (text[next] == ' ' || text[next] == '.'))
        ++next;
    if (next < text.size() && text[next] >= 'a' && text[next] <= 'z')
        return false;
    if (word.empty())
        return true;
    if (word.size() == 1 && isKwLetter(word[0]))
        return false;
    // The word comes without its final stop, so "U.S." arrives as "U.S" and only the inner stop is
    // found here.
    if (word.find('.') != std::string_view::npos)
        return false;
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return std::find(std::begin(kAbbreviations), std::end(kAbbreviations), lower) ==
           std::end(kAbbreviations);
}

std::string_view wordBefore(std::string_view text, std::size_t pos)
{
    // Clamped so that a position past the end reads from the last character instead of outside the
    // text.
    std::size_t start = std::min(pos, text.size());
    while (start > 0 && (isKwLetter(text[start - 1]) || isKwDigit(text[start - 1]) ||
                         text[start - 1] == '.' || text[start - 1] == '\''))
        --start;
    return text.substr(start, std::min(pos, text.size()) - start);
}

} // namespace qm::builder
