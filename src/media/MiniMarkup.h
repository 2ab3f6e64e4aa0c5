#pragma once

// The mini-article markup: short texts (mini-articles, update notices, picture captions, the
// credits) in a small HTML-like language, parsed into runs of Windows-1252 text, each with the
// style changes made by the tags right before it.
//
// Tokens are the text cards' (nextCardToken): a word with its break character, a tag or an
// entity. "|" has no meaning in the markup: it is shown as written, like any other text.
//
// Tags (compared in capitals): B, STRONG, TITLE, HEAD bold; I, EM italic; U underlined; RED
// red text; each closing tag goes back to the plain font or the default colour. P and /P end
// a paragraph (a P before any text is ignored); HTML and BODY are ignored; any other tag stays
// in the text, brackets included. Entities: "&#n;" is character n (dropped when n is not below
// 256 or a control code), "&reg..." 174, "&copy..." 169, any other entity is dropped.
//
// A run's style word holds the bits of the tags right before it; a run without tags takes the
// word of the last run that had some. Drawing applies a word in a fixed order (applyMiniStyle),
// so a bold tag followed by an italic tag gives italic alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Style bits of a run's style word and of its switched-on and switched-off changes.
enum MiniStyle : std::uint32_t {
    kMiniUnderlineOff = 0x0100, ///< "/U" (recorded among the switched-on changes)
    kMiniBold = 0x0200,
    kMiniBoldOff = 0x0400,
    kMiniItalic = 0x0800,
    kMiniItalicOff = 0x1000,
    kMiniRed = 0x2000,
    kMiniRedOff = 0x4000,
    kMiniUnderline = 0x8000,
};

/// What ends after a run.
enum MiniBreak : std::uint8_t {
    kMiniNoBreak = 0,
    kMiniLineEnd = 1,
    kMiniParagraphEnd = 2,
};

struct MiniRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MiniRect&) const = default;
};

/// One run of text. The rectangle is in text coordinates (y from the top of the whole text).
struct MiniRun {
    std::string text;
    MiniRect rect;
    std::uint8_t brk = kMiniNoBreak;
    int mark = 0; ///< highlighted when equal to the view's current mark value
    std::uint32_t style = 0;
    std::uint32_t switchedOn = 0;
    std::uint32_t switchedOff = 0;
    bool hasChanges() const { return (switchedOn | switchedOff) != 0; }
};

/// The runs of `markup` (Windows-1252). An empty markup gives none.
std::vector<MiniRun> parseMiniMarkup(std::string_view markup);

/// The font (a qm::CardFont) and colour a run is drawn with.
struct MiniPen {
    int font = 0;
    bool red = false;
};
/// Applies a style word to the pen in the drawing order: bold, plain, red, default colour,
/// italic, plain, underlined, plain (a later step overrides an earlier one). Bits that are
/// not in the word leave the pen as it was.
void applyMiniStyle(std::uint32_t style, MiniPen& pen);
/// Whether a run of this style word is drawn red.
inline bool isMiniRed(std::uint32_t style)
{
    return (style & kMiniRed) != 0;
}

/// The look-up text of a selection: the whole text when it has at most 40 characters,
/// otherwise its first 40 cut back to the last word break among them (space, '.', ';', ':',
/// '!', '?', line feed), that character kept; the 40 characters when there is no break.
std::string miniLookUpText(std::string_view selected);
inline constexpr std::size_t kMiniLookUpMax = 40;

} // namespace qm
