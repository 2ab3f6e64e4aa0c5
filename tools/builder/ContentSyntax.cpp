/*
 * Small parsers for the pieces of a content line. Splitting functions return views into the
 * caller's text and copy nothing, so that text must outlive them. Number, code and link parsers
 * accept a piece only as a whole and throw std::invalid_argument with the rejected text in most
 * messages, while the yes-or-no tests just return false.
 */
#include "builder/ContentSyntax.h"

#include "data/rin/Rin.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace qm::content::syntax {

// Carriage returns are dropped too, so lines with Windows endings read the same as others.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Only blanks separate words; a tab stays inside its word. Runs of blanks yield no empty words.
std::vector<std::string_view> splitWords(std::string_view s)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i)
            words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// Subtracts the two data pointers to find the offset, so the word must point into the same buffer
// as the line; an equal word from elsewhere would give a meaningless offset.
std::string_view rest(std::string_view line, std::string_view word)
{
    return trim(line.substr(static_cast<std::size_t>(word.data() - line.data())));
}

std::vector<std::string_view> splitCells(std::string_view s)
{
    std::vector<std::string_view> cells;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Bars count only at depth 0: "a | [[001903|x]] | b" gives three cells. The extra step
        // past the second bracket keeps "[[[" from counting as two openings.
        if (s.substr(i, 2) == "[[") {
            ++depth;
            ++i;
        } else if (s.substr(i, 2) == "]]" && depth > 0) {
            --depth;
            ++i;
        } else if (s[i] == '|' && depth == 0) {
            cells.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last cell is added even when empty, so empty text gives one cell and "a|" gives two.
    cells.push_back(trim(s.substr(start)));
    return cells;
}

namespace {

template <typename T> T toNumber(std::string_view s, std::string_view what)
{
    T value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end test is what
    // rejects "12x"; an out-of-range number is caught by ec.
    if (ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("bad " + std::string(what) + " \"" + std::string(s) + "\"");
    return value;
}

} // namespace

int toInt(std::string_view s, std::string_view what)
{
    return toNumber<int>(s, what);
}
double toDouble(std::string_view s, std::string_view what)
{
    return toNumber<double>(s, what);
}

bool isMediaCode(std::string_view code)
{
    // The length test comes first, so substr(2) cannot go past the end. Bubble and clip prefixes
    // include two zeros, so "bu000012" can pass but "bu010012" cannot.
    return code.size() == 8 &&
           (startsWith(code, "pc") || startsWith(code, "mp") || isBubbleCode(code) ||
            clipKind(code) != Clip::Kind::None) &&
           articleNumber(code.substr(2)).has_value();
}

bool isBubbleCode(std::string_view code)
{
    return startsWith(code, "bu00");
}

// Looks at the prefix alone; a caller that needs a well-formed code must test it with isMediaCode.
Clip::Kind clipKind(std::string_view code)
{
    if (startsWith(code, "am00"))
        return Clip::Kind::Animation;
    if (startsWith(code, "vd00"))
        return Clip::Kind::Video;
    if (startsWith(code, "au00"))
        return Clip::Kind::Sound;
    if (startsWith(code, "si00"))
        return Clip::Kind::Simulation;
    return Clip::Kind::None;
}

std::string mediaCode(std::string_view code)
{
    if (!isMediaCode(code))
        throw std::invalid_argument("bad media code \"" + std::string(code) + "\"");
    return std::string(code);
}

std::uint32_t articleRef(std::string_view code)
{
    auto n = articleNumber(code);
    if (!n)
        throw std::invalid_argument("bad article number \"" + std::string(code) + "\"");
    return *n;
}

std::uint32_t articleBlockRef(std::string_view code)
{
    if (articleNumber(code))
        return articleRef(code);
    // A code that CRin rejects and one that is valid but no article both end in the same
    // std::invalid_argument below, so callers never see a CRinException.
    try {
        const CRin rin(code, false);
        if (rin.IsArticle())
            return rin.GetRin();
    } catch (const CRinException&) {
    }
    throw std::invalid_argument("bad article number \"" + std::string(code) + "\"");
}

// "001903#table:Kings" gives article 1903, kind Table and name "Kings"; without a '#' the kind
// keeps its default. "time:" is tested first because what follows it is a year, not an article
// number.
LinkTarget parseTarget(std::string_view s)
{
    LinkTarget t;
    if (startsWith(s, "time:")) {
        t.kind = LinkTarget::Kind::TimeFrame;
        t.year = toInt(s.substr(5), "year");
        return t;
    }
    const std::size_t hash = s.find('#');
    t.article = articleRef(s.substr(0, hash));
    if (hash == std::string_view::npos)
        return t;
    std::string_view anchor = s.substr(hash + 1);
    if (anchor == "tables") {
        t.kind = LinkTarget::Kind::Tables;
    } else if (startsWith(anchor, "table:")) {
        t.kind = LinkTarget::Kind::Table;
        t.name = anchor.substr(6);
    } else {
        t.kind = LinkTarget::Kind::Section;
        t.name = anchor;
    }
    // Rejects "001903#" and "001903#table:", whose names are empty; "#tables" needs none.
    if (t.kind != LinkTarget::Kind::Tables && t.name.empty())
        throw std::invalid_argument("link without a name after '#'");
    return t;
}

bool keyValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    // Only the first colon splits, so "see: time:1066" keeps "time:1066" as its value. A colon at
    // the start is refused here because all_of would accept an empty key.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    // The key is set before it is checked, so after a false result it may have changed; use it
    // only when the result is true.
    key = line.substr(0, colon);
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return false;
    value = trim(line.substr(colon + 1));
    return true;
}

} // namespace qm::content::syntax
