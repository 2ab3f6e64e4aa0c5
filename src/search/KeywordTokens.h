#pragma once

// How keyword text is cut into tokens: the same rules serve the queries' terms and the
// writer of the index, so that a word is indexed the way it is searched. Windows-1252 text.

#include <cstddef>
#include <string_view>

namespace qm {

/// A letter of Windows-1252 (ASCII letters and the accented and ligature letters).
bool isKwLetter(char c);
inline bool isKwDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Length of the token that starts at `pos`, 0 when none does. "(" takes everything up to its
/// matching ")"; a letter or "?", "*", "#" begins a word; a digit, or a sign before a digit,
/// begins a number.
std::size_t kwNextToken(std::string_view text, std::size_t pos);

/// Skips the separators before a token from `pos` and returns where the token may start (or
/// the text's end). `first`: no token was taken yet; `phrase`: parentheses separate too.
std::size_t kwSkipSeparators(std::string_view text, std::size_t pos, bool first, bool phrase);

} // namespace qm
