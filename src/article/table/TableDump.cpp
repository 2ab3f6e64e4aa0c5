/*
 * Turns a laid-out table into readable text: two summary lines, then the rows in order with their
 * cells, pieces and wrapped lines. It only reads the screen layout the table already holds, so the
 * listing shows the result of the latest LayoutScreen call. Numbers go through a small printf
 * wrapper, while the title and the table's text are appended as strings.
 */
#include "article/table/TableDump.h"

#include "article/table/ArticleTable.h"
#include "platform/Cp1252.h"

#include <cstdio>

namespace qm {
namespace {

// The values become printf arguments, so each must match its conversion, such as %zu for a size.
// Output beyond 255 characters is cut off, so text of unknown length has to be joined on outside
// this function.
std::string format(const char* pattern, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

/// The line's text, quoted, with control characters shown as escapes.
std::string quoted(std::string_view bytes)
{
    std::string out = "\"";
    // The loop sees UTF-8 bytes. Those of a multi-byte character are 0x80 or above, so they match
    // no case and the character passes through whole.
    for (const char c : fromCp1252(bytes).toStdString()) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::string flags(const PieceLayout& p, const TableCell& cell)
{
    std::string out;
    if (p.pinnedRow || p.pinnedColumn)
        out += format(" pinned %d/%d", p.pinnedRow, p.pinnedColumn);
    // makeHotSpots sets the value 2 together with firstHotSpot, so the number printed here belongs
    // to a spot that exists.
    if (p.linkFlag == 2)
        out += format(" link (hot spot %d)", p.firstHotSpot);
    if (cell.covered)
        out += " covered";
    return out;
}

void describePiece(std::string& out, const CArticleTable& table, int cellIndex, int column,
                   int piece)
{
    const TableRecord& record = table.GetRecord();
    // The layout's pieces and the record's pieces share one index, so the same number finds both
    // the measures and the text.
    const PieceLayout& p = table.GetScreenLayout()[static_cast<std::size_t>(piece)];
    const TableCell& cell = record.cells()[static_cast<std::size_t>(cellIndex)];
    out += format("  piece %d column %d: style %d, %d lines from line %d", piece, column,
                  record.pieces()[static_cast<std::size_t>(piece)].style, p.lineCount, p.firstLine);
    out += flags(p, cell) + "\n";
    const std::string_view text = record.pieceText(piece);
    for (int line = 0; line < p.lineCount; ++line) {
        const std::size_t start = p.lineStarts[static_cast<std::size_t>(line)];
        // A line ends where the next one starts, and the last ends with the piece: starts 0 and 6
        // in a text of 10 bytes give bytes 0-5 and 6-9.
        const std::size_t end =
            line + 1 < p.lineCount ? p.lineStarts[static_cast<std::size_t>(line + 1)] : text.size();
        // Only the first line begins at the piece's own left position; wrapped lines begin at the
        // column edge.
        const int x = line == 0 ? p.left : p.columnEdge;
        // substr throws when the start lies past the text, so the start is held to its length. A
        // line whose end is not beyond its start is listed as empty quotes.
        out += format("    %4d %5d ", p.firstLine + line, x) +
               quoted(text.substr(std::min(start, text.size()), end > start ? end - start : 0)) +
               "\n";
    }
}

} // namespace

std::string describeTableLayout(const CArticleTable& table, std::string_view title)
{
    const TableRecord& r = table.GetRecord();
    std::string out = format("table %d ", table.GetIndex()) + quoted(title) +
                      format(": kind %d, %d columns, %zu rows, %zu cells, %zu pieces, %zu links\n",
                             r.kind(), r.columnCount(), r.rows().size(), r.cells().size(),
                             r.pieces().size(), r.links().size());
    out += format("screen: %d lines, width %d, pitch %d, heading lines %d, footnote lines %d, "
                  "footnote pieces %d, pinned edge %d, %zu hot spots\n",
                  table.GetScreenLineCount(), table.GetScreenWidth(), table.GetPitch(),
                  table.GetHeadingLineCount(), table.GetFootnoteLineCount(), r.footnotePieceCount(),
                  table.GetPinnedEdge(), table.GetHotSpots().size());
    for (std::size_t i = 0; i < r.rows().size(); ++i) {
        const TableRow& row = r.rows()[i];
        out += format("row %zu: kind %d%s, %d cells%s\n", i, row.kind,
                      row.heading ? " (headings)" : "", row.cellCount(),
                      row.kind == kRowFootnote ? ", footnote lines" : "");
        for (int c = row.firstCell; c < row.endCell; ++c) {
            const TableCell& cell = r.cells()[static_cast<std::size_t>(c)];
            // A covered cell refers to the spanning cell's pieces, so those are listed again under
            // each covered column, marked as covered.
            for (int piece = cell.firstPiece; piece < cell.endPiece; ++piece)
                describePiece(out, table, c, c - row.firstCell, piece);
        }
    }
    return out;
}

} // namespace qm
