#pragma once

// Lays a table's text pieces out into positioned, wrapped lines, for the screen or a printer.
// Every piece gets a left edge, a first line and its line starts; rows follow each other with
// one empty line between them, footnote rows have a line space of their own.

#include "article/table/TableFonts.h"
#include "article/table/TableRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

inline constexpr int kMaxPieceLines = 29;

/// Whether the marks after `piece` follow a power: the piece stands raised, or its text ends in
/// a superscript figure. Such marks stand powerMarkGap further right, so that "g/cm³" with
/// mark 1 does not read "g/cm³¹".
bool marksFollowPower(const TableRecord& record, int piece);
/// The room between a power and the marks after it: a space of the small face.
int powerMarkGap(const TableFontSet& fonts);

struct PieceLayout {
    int left = 0;       ///< left edge of the first line (column edge plus indent)
    int columnEdge = 0; ///< where continuation lines start
    int firstLine = 0;  ///< in the table, or in the footnote line space
    int linkFlag = 0;   ///< 2: the piece belongs to a link
    int lineCount = 0;  ///< 0: not drawn (covered cell)
    std::array<std::uint16_t, 30> lineStarts{}; ///< offset of each line in the piece
    int pinnedRow = 0;    ///< 0 scrolls; 1 heading row; 2 title rows and all above a heading row
    int pinnedColumn = 0; ///< 0 scrolls; 1 row-label column or centred title; 2 above a heading
    int firstHotSpot = -1;
};

struct TableLayoutOptions {
    const TableFontSet* fonts = nullptr;
    /// Printer: centring without the mark adjustments and without pinning, no write-back.
    bool printer = false;
    int scalePercent = 100;
    /// When positive, the text width and pitch of one-cell rows.
    int oneCellWidth = 0;
    /// Text offset of the first search hit, whose line and left edge are noted.
    std::optional<std::uint32_t> firstHit;
};

struct TableLayoutResult {
    std::vector<PieceLayout> pieces;
    int lines = 0; ///< where the next row would start: the body's line count
    int width = 0; ///< largest total width over the rows
    int pitch = 0; ///< pitch of the last row
    int footnoteLines = 0;
    int headingLines = 0;
    int pinnedEdge = 0;
    int footnotePieces = 0; ///< pieces counted in footnote rows
    int firstHitLine = 0;
    int firstHitLeft = 0;
};

/// Lays `table` out. A screen layout rewrites the row-end separators of the table's text to
/// carriage returns (the text then serves copying directly) and stores the footnote piece count
/// in its descriptor; laying out the same table again gives the same result.
TableLayoutResult layOutTable(TableRecord& table, const TableLayoutOptions& options);

} // namespace qm
