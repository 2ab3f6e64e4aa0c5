#pragma once

// The escapes of Debian's GCIDE text: a character the plain-text conversion could not write
// stands as its name in square brackets: "[ae]" for æ, "[=a]" for ā, "[a^]" for ă, "[deg]"
// for °, "[alpha]" for α. The definitions file holds Windows-1252 text, so each becomes its
// character where Windows-1252 has it, else the closest form: the letter without its marks
// ("[=a]" a, "[ng]" n), or a spelled-out stand-in ("[alpha]" alpha, "[root]" root).
// Brackets that hold no escape name ("[Obs.]", "[R.]", an editor's "[is]") are text.

#include <optional>
#include <string>
#include <string_view>

namespace qm::builder {

/// The Windows-1252 text of the escape named `name` (the text between the brackets), not yet
/// made plain (plainDictionaryText); nullopt when `name` is no escape.
std::optional<std::string> gcideEscapeText(std::string_view name);

/// The escape that starts at `text[0]` (a '['): its Windows-1252 text and how many bytes
/// of `text` it takes; nullopt when no escape starts there.
struct GcideEscapeMatch {
    std::string text;
    std::size_t length = 0;
};
std::optional<GcideEscapeMatch> matchGcideEscape(std::string_view text);

} // namespace qm::builder
