#pragma once

// Whole-word ranges of the text pane: the bounds of a selection or a highlighter drag, and
// the white space that ends a word.

#include "article/ui/CArticleTextWin.h"

#include <algorithm>
#include <string_view>

namespace qm {

/// The normalised bounds of a pair of text positions; the end offset is the last character.
struct TextRange {
    int startSection = 0;
    int startOffset = 0;
    int endSection = 0;
    int endOffset = 0;
};

/// The start is the word start of the end that comes first, the end the word end of the end
/// that comes last.
inline TextRange normalise(const TextPos& anchor, const TextPos& focus)
{
    TextRange r;
    r.startSection = std::min(anchor.section, focus.section);
    r.endSection = std::max(anchor.section, focus.section);
    const bool focusFirst = anchor.section > focus.section || (anchor.section == focus.section &&
                                                               anchor.wordStart >= focus.wordStart);
    r.startOffset = focusFirst ? focus.wordStart : anchor.wordStart;
    const bool focusLast = focus.section > anchor.section ||
                           (focus.section == anchor.section && focus.wordEnd >= anchor.wordEnd);
    r.endOffset = focusLast ? focus.wordEnd : anchor.wordEnd;
    return r;
}

inline bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

/// The position `offset` of `section` with the bounds of the word around it: back to
/// `textStart` (the start of the paragraph: paragraphs follow each other in the section text
/// without a break) at most, forward to the last character before `lineEnd` at most.
inline TextPos wordAt(std::string_view text, int section, int offset, int lineEnd,
                      int textStart = 0)
{
    TextPos p{section, offset, offset, offset};
    while (p.wordStart > textStart && static_cast<std::size_t>(p.wordStart) <= text.size() &&
           !isWhite(text[static_cast<std::size_t>(p.wordStart - 1)]))
        --p.wordStart;
    while (p.wordEnd + 1 < lineEnd && static_cast<std::size_t>(p.wordEnd + 1) < text.size() &&
           !isWhite(text[static_cast<std::size_t>(p.wordEnd + 1)]))
        ++p.wordEnd;
    return p;
}

} // namespace qm
