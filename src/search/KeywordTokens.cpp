/*
 * Cuts Windows-1252 text into tokens by looking at single characters, with no state between calls.
 * A caller alternates the two steps: kwSkipSeparators finds where a token may start, then
 * kwNextToken measures it from there. A length of 0 means no token starts at that place, so the
 * caller must move on itself or it would loop forever.
 */
#include "search/KeywordTokens.h"

namespace qm {

namespace {

bool isIn(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

bool digitAt(std::string_view text, std::size_t pos)
{
    return pos < text.size() && isKwDigit(text[pos]);
}

} // namespace

bool isKwLetter(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and fail the range tests.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return true;
    switch (b) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
        return true;
    default:
        // 0xD7 and 0xF7 are the multiplication and division signs, which stand among the accented
        // letters.
        return b >= 0xC0 && b != 0xD7 && b != 0xF7;
    }
}

std::size_t kwNextToken(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const char c = text[pos];
    std::size_t j = pos + 1;
    if (c == '(') {
        int depth = 1;
        // Nested pairs are counted, so "(a (b)) c" gives 7; without a matching ")" the token runs
        // to the text's end.
        while (j < text.size() && depth > 0) {
            if (text[j] == '(')
                ++depth;
            else if (text[j] == ')')
                --depth;
            ++j;
        }
        return j - pos;
    }
    if (isKwLetter(c) || isIn(c, "?*#")) {
        while (j < text.size() &&
               (isKwLetter(text[j]) || isKwDigit(text[j]) || isIn(text[j], "?*#&.'")))
            ++j;
        return j - pos;
    }
    const bool number = isKwDigit(c) || ((c == '$' || c == '+') && digitAt(text, pos + 1)) ||
                        (c == '-' && (pos == 0 || text[pos - 1] == ' ') && digitAt(text, pos + 1));
    if (!number)
        return 0;
    // A comma or point stays only before a digit: "1,000, " gives 5.
    while (j < text.size()) {
        const char d = text[j];
        if (isKwLetter(d) || isKwDigit(d) || isIn(d, "#*?%'"))
            ++j;
        else if (isIn(d, ",.:/'") && digitAt(text, j + 1))
            ++j;
        else
            break;
    }
    return j - pos;
}

std::size_t kwSkipSeparators(std::string_view text, std::size_t pos, bool first, bool phrase)
{
    while (pos < text.size()) {
        const char c = text[pos];
        if (isIn(c, " ,:;!\"'[]{}/@%^<=>_`") || (phrase && (c == '(' || c == ')'))) {
            ++pos;
        } else if (text.find_first_not_of(". ", pos) == std::string_view::npos) {
            return text.size();
        } else if (isIn(c, "-+$")) {
            // A sign before a digit starts a number: before the first token always, after it
            // only when a space precedes the sign.
            if (digitAt(text, pos + 1) && (first || (pos > 0 && text[pos - 1] == ' ')))
                return pos;
            ++pos;
        } else {
            return pos;
        }
    }
    return pos;
}

} // namespace qm
