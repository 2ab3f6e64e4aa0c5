#pragma once

// The article outline: in reading order, the article's section headings, its tables, its
// media items and its time-frame items, as the outline pane lists and prints them. Built from
// the document by walking the outline positions; plain C++ so that tools can print it.

#include <cstdint>
#include <string>
#include <vector>

class CArticleDoc;

namespace qm {

/// The kind of an outline entry: the high 16 bits of its value.
enum OutlineKind : std::uint32_t {
    OUTLINE_TABLE = 1,
    OUTLINE_MEDIA = 2,
    OUTLINE_HEADING = 3,
    OUTLINE_TIMEFRAME = 4,
};

inline constexpr std::uint32_t outlineValue(OutlineKind kind, int index)
{
    return (static_cast<std::uint32_t>(kind) << 16) | (static_cast<std::uint32_t>(index) & 0xFFFF);
}
inline constexpr std::uint32_t outlineKind(std::uint32_t value)
{
    return value >> 16;
}
inline constexpr int outlineIndex(std::uint32_t value)
{
    return static_cast<int>(value & 0xFFFF);
}

/// One entry of the outline. Texts are Windows-1252 bytes.
struct OutlineItem {
    std::uint32_t value = 0; ///< kind and index
    std::string treeText;    ///< as the tree shows it: leading blanks indent
    int image = 0;           ///< the tree's 16 x 16 icon, 0 for none
    bool bold = false;
    std::string text;  ///< as printed
    int printIcon = 0; ///< the printed icon, 0 for none
    int level = 0;     ///< print level 0, 1 or 2
};

/// The tree image and print icon of a media item by its type letter; {0, 0} for others.
struct OutlineMediaIcons {
    int image = 0;
    int printIcon = 0;
};
OutlineMediaIcons outlineMediaIcons(char typeLetter);

/// The outline of the loaded document. Data before 1998 lists half the stored media entries
/// and no time-frame items; a heading past the last section title is not listed.
std::vector<OutlineItem> buildOutline(const CArticleDoc& doc);

/// The outline as text, one entry a line (qmtool).
std::string describeOutline(const std::vector<OutlineItem>& items);

} // namespace qm
