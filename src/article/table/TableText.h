#pragma once

// What the table panes do with the table's text besides laying it out: splitting a run of text
// into plain, selected and search-hit pieces, snapping selection ends to whole words, the link
// text of a table link, the tab-separated copy of a selection and the bare word a double-click
// looks up. Text is the table's Windows-1252 text block.

#include "data/reference/HitList.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArticleTable;

namespace qm {

class TableRecord;

/// The characters of footnote mark codes 0-18: in the table's cells, and in its footnotes pane,
/// where a note numbered 9 or more shows "*".
inline constexpr std::string_view kCellMarkCharacters = "0123456789ABCDEFGHI";
inline constexpr std::string_view kNoteMarkCharacters = "012345678**********";

/// The character of mark `k` of `piece`; a footnote piece shows mark 0 only, its own number.
char tableMarkCharacter(const CArticleTable& table, int piece, int k);

enum class RunPieceKind { Plain, Selected, Hit };

struct RunPiece {
    std::uint32_t start = 0;
    int length = 0;
    RunPieceKind kind = RunPieceKind::Plain;
    bool operator==(const RunPiece&) const = default;
};

/// A shown selection: the text offsets of its first and last character.
struct TextSelection {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    /// Whether the selection meets [position, position + length].
    bool Overlaps(std::uint32_t position, int length) const
    {
        return first <= position + static_cast<std::uint32_t>(length) && position <= last;
    }
};

/// Splits `length` characters from `start` into the pieces drawn one by one: the selection's
/// characters, then (where no selection meets the run) the search hits, the rest plain. Hits
/// are in text order; `hitCursor` is the index of the first hit not yet passed (reset to 0 by
/// the caller for each run) and is left at the last hit the run reached.
std::vector<RunPiece> splitTableRun(std::uint32_t start, int length,
                                    const std::optional<TextSelection>& selection,
                                    std::span<const CHitLocation> hits, int& hitCursor);

/// Space, tab, line feed, vertical tab, form feed, carriage return.
bool isTableWhiteSpace(char c);
/// Steps back from `position` to the first character of its word, not before `pieceStart`.
std::uint32_t snapToWordStart(std::string_view text, std::uint32_t position,
                              std::uint32_t pieceStart);
/// Steps on from `position` to the last character of its word, not past `pieceLast`.
std::uint32_t snapToWordEnd(std::string_view text, std::uint32_t position, std::uint32_t pieceLast);

/// "qm://%.6u" for anchor 0, "qm://%.6u(%d)" for anchors 1-199, "qm://%.6u(T)" from 200 on.
std::string tableLinkText(std::uint32_t article, int anchor);

/// The clipboard form of `selected`, which starts at text offset `from`: before each character
/// that a spanning cell's covered columns share, one tab per covered column; the pieces of one
/// cell joined as the cell reads, so tabs stand between cells only; the footnote marks of the
/// pieces shown, each in brackets, after the text that carries them ("g/cm3[1]") or before it,
/// and a note's own mark before its text ("[1] Water ..."); carriage returns become CR LF; a
/// closing CR LF.
std::string tableCopyText(const CArticleTable& table, std::string_view selected,
                          std::uint32_t from);

/// `text` without the characters other than letters and digits at its end and then its start.
std::string bareWord(std::string_view text);

} // namespace qm
