#pragma once

// Where the article text is scrolled to, in terms that survive a new layout of the article.

#include <cstdint>

/// The top line is the first line holding `section` at `offset` or after it, then
/// `linesBelow` lines further (within a picture's or an icon's lines, which hold no text
/// offset of their own).
struct TextTop {
    int section = 0;
    std::uint32_t offset = 0;
    int linesBelow = 0;
    bool operator==(const TextTop&) const = default;
};
