// The words of a text card: building the display text, cutting it into tokens and breaking a
// word that does not fit.
#include "data/reference/Reference.h"
#include "media/Hyphenation.h"
#include "media/TextCardLayout.h"
#include "platform/Cp1252.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace qm {
namespace {

// Letters, digits, apostrophes and hyphens carry a word on: "Swans", "Swan's" and "Swan-like"
// do not begin with the word "Swan".
bool continuesWord(char c)
{
    const char16_t unicode = cp1252ToUnicode(static_cast<unsigned char>(c));
    return QChar(unicode).isLetterOrNumber() || c == '\'' || c == '-' || unicode == u'\u2019';
}

// Whether `caption` begins with the whole word or words of `title`.
bool beginsWithTitle(std::string_view caption, std::string_view title)
{
    if (!caption.starts_with(title))
        return false;
    return caption.size() == title.size() || !continuesWord(caption[title.size()]);
}

} // namespace

bool isCardSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimmedCardText(std::string_view s)
{
    while (!s.empty() && isCardSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isCardSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string cleanCardText(const CReference* item, std::string_view caption,
                          std::string_view alternateTitle)
{
    if (!item)
        return {};
    const std::string_view title =
        trimmedCardText(item->IsAvailable() ? std::string_view(item->GetTitle()) : alternateTitle);
    if (title.empty())
        return {};
    std::string text(title);
    text += " </B>";
    if (beginsWithTitle(caption, title)) {
        text += caption.substr(title.size());
    } else {
        text += ' ';
        text += caption;
    }
    return text;
}

std::string nextCardToken(std::string& text)
{
    const std::size_t delimiter = text.find_first_of(" ;:!?\n)");
    std::size_t length = text.size();
    if (delimiter != std::string::npos) {
        // A closing parenthesis after the delimiter stays with it, and so does what follows
        // it ("?) " is one piece).
        const bool parenthesis = delimiter + 1 < text.size() && text[delimiter + 1] == ')';
        length = std::min(text.size(), delimiter + (parenthesis ? 3 : 1));
    }
    const std::string_view candidate = std::string_view(text).substr(0, length);
    const std::size_t bar = candidate.find('|');
    const std::size_t open = candidate.find_first_of("<&#");
    const std::size_t close = candidate.find_first_of(">;");

    std::string token;
    std::size_t consumed = 0;
    if (bar == 0) {
        token = "|";
        consumed = 1;
    } else if (bar != std::string_view::npos) {
        // The "|" begins the remaining text; the character before it stays in the token.
        token = candidate.substr(0, bar);
        consumed = bar;
    } else if (open != std::string_view::npos && open > 0 && close != std::string_view::npos &&
               open < close) {
        token = candidate.substr(0, open);
        consumed = open;
    } else if (open == 0 && close != std::string_view::npos) {
        token = candidate.substr(0, close + 1);
        consumed = close + 1;
    } else {
        token = candidate;
        consumed = candidate.size();
    }
    text.erase(0, consumed);
    return token;
}

void TextCardLayout::pushBack(std::string& rest, std::string_view tail)
{
    std::string joined(tail);
    joined += ' ';
    joined += rest;
    rest = std::move(joined);
}

std::string TextCardLayout::breakWord(std::string word, std::string& rest, int available, int font)
{
    if (word.empty())
        return {};
    while (!word.empty() && isCardSpace(word.back()))
        word.pop_back();
    if (std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return word; // numbers are never hyphenated
    newLineAfter_ = true;

    // A comma list or a sentence end inside the word: what follows goes back to the text.
    std::size_t p = word.find(", ");
    if (p == std::string::npos || p == 0)
        p = word.find(" ,");
    if (p != std::string::npos && p > 0) {
        pushBack(rest, std::string_view(word).substr(p));
        word.resize(p);
    } else {
        const std::size_t comma = word.find(',');
        if (comma != std::string::npos && comma > 0 && comma + 1 < word.size())
            return word;
    }
    p = word.find(". ");
    if (p != std::string::npos && p > 0) {
        pushBack(rest, std::string_view(word).substr(p));
        word.resize(p);
    }

    const auto split = [&](std::size_t headLength, std::size_t tailStart, bool hyphen) {
        pushBack(rest, std::string_view(word).substr(tailStart));
        std::string head = word.substr(0, headLength);
        if (hyphen)
            head += '-';
        return head;
    };

    // Separators: a backslash, the last hyphen, a slash.
    p = word.find('\\');
    if (p != std::string::npos && p > 0 && measure(font, word.substr(0, p)) < available)
        return split(p, p, false);
    p = word.rfind('-');
    if (p != std::string::npos && p > 0 && measure(font, word.substr(0, p)) < available)
        return split(p + 1, p + 1, false);
    p = word.find('/');
    if (p != std::string::npos && p > 0 && measure(font, word.substr(0, p) + '-') < available)
        return split(p, p, true);

    // A syllable point: the last one whose head and hyphen fit.
    const std::vector<std::size_t> points = hyphenator_.breakPoints(word);
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        if (measure(font, word.substr(0, *point) + '-') <= available)
            return split(*point, *point, true);
    }
    // None fits: the word starts the next line whole, unless it is wider than a whole line;
    // such a word is cut where it must.
    if (measure(font, word) <= limit() - kCardLineStartX)
        return split(0, 0, false);
    const std::size_t n = word.size();
    for (std::size_t k = n - 1; k >= 1; --k) {
        if (measure(font, word.substr(0, k) + '-') <= available)
            return split(k, k, true);
    }
    return split(0, 0, false);
}

} // namespace qm
