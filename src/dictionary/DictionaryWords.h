#pragma once

// How the dictionary turns a word into the form its block index compares: the engine's
// queries and the builder's keys go through the same function.

#include <string>
#include <string_view>

namespace qm::dict {

/// Letters a-z upper-cased; every byte that is not an ASCII letter or digit removed.
/// "ice-cream" gives "ICECREAM", "o'clock" "OCLOCK", "--" nothing.
std::string normaliseWord(std::string_view word);

/// The kinds of English ending that StripSuffix tells apart for the following attempt.
enum class SuffixKind {
    None,  ///< no ending applied; the word is unchanged
    Ies,   ///< "IES" lost its "S": the next attempt tries "Y" for "IE"
    S,     ///< a plain "S" was dropped: the next attempt puts it back
    Other, ///< any other ending was dropped
};

/// Drops one English ending from an upper-case word, the first rule that matches:
/// IES -> IE; ES -> drop "ES" after S, X, Z, CH or SH, else drop "S"; S; ED; ING; ER; EST.
SuffixKind stripSuffix(std::string& word);

} // namespace qm::dict
