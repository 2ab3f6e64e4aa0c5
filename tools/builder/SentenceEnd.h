#pragma once

// Where a sentence ends: the rule the keyword index counts sentences by and the first lines of
// the thumbnails are cut by.

#include <cstddef>
#include <string_view>

namespace qm::builder {

/// Whether the full stop at `pos` of `text` ends a sentence. It does not after an initial
/// ("John F. Kennedy"), a common abbreviation ("St. Louis") or a word with full stops inside
/// ("e.g.", "U.S."), nor when the text goes on in lower case ("etc. and"). `word` is the word
/// the stop directly follows, empty when none does.
bool endsSentence(std::string_view text, std::size_t pos, std::string_view word);

/// The word the character at `pos` directly follows: the letters, digits, full stops and
/// apostrophes before it, empty when there are none.
std::string_view wordBefore(std::string_view text, std::size_t pos);

} // namespace qm::builder
