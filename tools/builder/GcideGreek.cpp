#include "builder/GcideGreek.h"

namespace qm::builder {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || isUpper(c);
}

bool isAccent(char c)
{
    return c == '`' || c == '^' || c == '~';
}

bool isBreathing(char c)
{
    return c == '\'' || c == '"';
}

/// The letters of the code ("c" only in "ch").
bool isCodeLetter(char c)
{
    return std::string_view("abgdezhqiklmnxoprstyfcw").find(lower(c)) != std::string_view::npos;
}

bool isVowel(char c)
{
    return std::string_view("aehiowy").find(lower(c)) != std::string_view::npos;
}

/// What may stand right before or after a word: a blank, punctuation, a hyphen; never a
/// letter, an escape's bracket on the wrong side, or a syllable mark.
bool boundaryBefore(std::string_view line, std::size_t at)
{
    return at == 0 || std::string_view(" \t([-/").find(line[at - 1]) != std::string_view::npos;
}

bool boundaryAfter(std::string_view line, std::size_t end)
{
    return end == line.size() ||
           std::string_view(" \t,;.:)]-?!/").find(line[end]) != std::string_view::npos;
}

/// Whether `word` (letters and marks) is Greek in the source's code: letters of the code
/// only, breathings only before its first consonant, and at least one accent, each after a
/// vowel.
bool isGreekWord(std::string_view word)
{
    std::size_t firstConsonant = word.size();
    bool anyLetter = false;
    bool accented = false;
    char lastLetter = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (isAsciiLetter(c)) {
            if (!isCodeLetter(c))
                return false;
            if (lower(c) == 'c' && (i + 1 == word.size() || lower(word[i + 1]) != 'h'))
                return false;
            if (!isVowel(c) && firstConsonant == word.size())
                firstConsonant = i;
            anyLetter = true;
            lastLetter = c;
        } else if (isAccent(c)) {
            if (!isVowel(lastLetter))
                return false;
            accented = true;
        } else if (i > firstConsonant) {
            return false; // a breathing inside the word: an English spelling's stress mark
        }
    }
    return anyLetter && accented;
}

/// The Latin letters of code letter `c` (lower case), `previous` and `next` its neighbours.
std::string_view latinOf(char c, char previous, char next)
{
    switch (c) {
    case 'c': // "ch", chi
        return "ch";
    case 'g': // gamma before a velar is nasal
        return next == 'g' || next == 'k' || next == 'x' || next == 'c' ? "n" : "g";
    case 'h':
        return "e";
    case 'q':
        return "th";
    case 'w':
        return "o";
    case 'f':
        return "ph";
    case 'y': // upsilon closing a diphthong
        return previous == 'a' || previous == 'e' || previous == 'h' || previous == 'o' ? "u" : "y";
    default:
        return {};
    }
}

/// The Latin spelling of the Greek word `word` (isGreekWord).
std::string romanise(std::string_view word)
{
    std::string letters; // the code's letters alone
    bool rough = false;
    for (char c : word) {
        if (isAsciiLetter(c))
            letters += c;
        else if (c == '"')
            rough = true;
    }
    // The rough breathing sounds as "h" before the first vowel, after an initial "r".
    rough = rough && !letters.empty() && (isVowel(letters[0]) || lower(letters[0]) == 'r');
    std::string out;
    if (rough && lower(letters[0]) != 'r')
        out += isUpper(letters[0]) ? 'H' : 'h';
    char previous = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char c = letters[i];
        const char next = i + 1 < letters.size() ? lower(letters[i + 1]) : 0;
        const std::size_t start = out.size();
        const std::string_view latin = latinOf(lower(c), previous, next);
        if (latin.empty())
            out += lower(c);
        else
            out += latin;
        if (lower(c) == 'c')
            ++i; // the "h" of "ch"
        // A capital stays a capital unless the breathing's "H" took its place.
        if (isUpper(c) && !(i == 0 && rough && lower(c) != 'r'))
            out[start] = static_cast<char>(out[start] - 'a' + 'A');
        if (i == 0 && rough && lower(c) == 'r')
            out += 'h';
        previous = lower(c);
    }
    return out;
}

} // namespace

std::optional<GcideGreekMatch> matchGcideGreek(std::string_view line, std::size_t at)
{
    if (at >= line.size() || !boundaryBefore(line, at))
        return std::nullopt;
    std::size_t end = at;
    while (end < line.size() &&
           (isAsciiLetter(line[end]) || isAccent(line[end]) || isBreathing(line[end])))
        ++end;
    const std::string_view word = line.substr(at, end - at);
    if (word.empty() || !boundaryAfter(line, end) || !isGreekWord(word))
        return std::nullopt;
    return GcideGreekMatch{romanise(word), word.size()};
}

} // namespace qm::builder
