#pragma once

// How the dictionary panes lay out the bytes of "DICTDEFS.ROM": the face each markup byte
// switches to, the wrapping of a source line into display lines (continuations indented by
// seven spaces), and the whole-word selection over display lines. Widths come from a
// TextMeasurer, so the rules are tested with a fixed-width one and drawn with real fonts.
// Text stays Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::dict {

enum class Face { Regular = 0, Bold = 1, Italic = 2 };

/// The face a byte of 0xB3-0xBC switches to (bold 0xB3, 0xB5, 0xBB; italic 0xB6-0xB8;
/// regular the others).
Face faceOfMarkup(std::uint8_t byte);
/// True for the bytes a display line keeps as markup: 0xB3-0xBC and the entry start 0xBD.
bool isKeptMarkup(std::uint8_t byte);

/// Widths of plain text (no markup) in a face, in the units of the pane.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int width(std::string_view text, Face face) const = 0;
};

/// The indent of continuation lines.
inline constexpr std::string_view kIndent = "       ";

/// The width of `bytes` from `face` on: markup bytes switch `face` and take no width.
int measureRun(const TextMeasurer& measurer, std::string_view bytes, Face& face);

/// Wraps source lines into display lines, `limit` wide, starting each line at x = `left`.
/// A word ends after a space (0xFF is stored as a space; a tab inside a word becomes seven
/// spaces). A word followed by a space stays on the line when x + its width <= limit, the
/// last word of the line when x + its width < limit; otherwise it opens a new display line
/// after the seven-space indent. A word that does not fit on a line that holds no text
/// yet stays there (no empty rows). 0xBE-0xDA are dropped; the face carries across lines.
class LineWrapper {
public:
    LineWrapper(const TextMeasurer& measurer, int left, int limit)
        : measurer_(measurer)
        , left_(left)
        , limit_(limit)
    {
    }
    /// The display lines of one source line (up to CR, LF or its end).
    std::vector<std::string> Wrap(std::string_view source);
    Face face() const { return face_; }

private:
    const TextMeasurer& measurer_;
    int left_;
    int limit_;
    Face face_ = Face::Regular;
};

/// A place in the display lines: line index and byte index.
struct TextPos {
    int line = -1;
    int ch = -1;
    bool operator==(const TextPos&) const = default;
};

/// The first and last byte of the word around `ch` of `line`; a word stops at a space or a
/// markup byte.
std::pair<int, int> wordBounds(std::string_view line, int ch);

/// Whole-word selection over display lines.
class WordSelection {
public:
    bool IsEmpty() const { return anchor_.line < 0 || current_.line < 0; }
    void Clear() { anchor_ = current_ = {}; }
    /// Starts at `pos` (anchor and current), on the word around it.
    void Start(const std::vector<std::string>& lines, TextPos pos);
    /// Moves the current end to `pos`, on the word around it.
    void Extend(const std::vector<std::string>& lines, TextPos pos);
    /// The first line and byte of the earlier word, the last line and byte of the later.
    TextPos Begin() const;
    TextPos End() const;
    /// True when the word starting at `ch` of `line` is drawn selected.
    bool IsWordSelected(int line, int ch) const;
    /// True when byte `ch` of `line` lies in the selection.
    bool Contains(TextPos pos) const;
    /// The selected text: markup and the indent of continuation lines left out, lines
    /// joined without separators, cut at `limit` bytes (-1: all). Nullopt when empty.
    std::optional<std::string> Text(const std::vector<std::string>& lines, int limit = -1) const;

private:
    TextPos anchor_;
    std::pair<int, int> anchorWord_{-1, -1};
    TextPos current_;
    std::pair<int, int> currentWord_{-1, -1};
};

} // namespace qm::dict
