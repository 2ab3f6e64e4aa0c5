#include "article/table/TableLayout.h"

#include "article/table/TableGeometry.h"

#include <algorithm>
#include <string_view>

namespace qm {
namespace {

constexpr std::string_view kBreakCharacters = " .;:-!?\n";
constexpr int kMarkGap = 10;
constexpr int kPrinterMinIndent = 10;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPunctuation(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u < 0x7F && !isDigit(c) && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
}

/// A digit, or a punctuation character followed by a digit ("-5", "$3").
bool beginsLikeNumber(std::string_view text)
{
    if (text.empty())
        return false;
    return isDigit(text[0]) || (text.size() > 1 && isPunctuation(text[0]) && isDigit(text[1]));
}

bool hasMarksAfter(const TablePiece& p)
{
    return p.markCount() > 0 && p.marksAfter();
}

bool isSuperscriptFigure(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == 0xB9 || u == 0xB2 || u == 0xB3; // Windows-1252 superscript one, two, three
}

} // namespace

bool marksFollowPower(const TableRecord& record, int piece)
{
    const TablePiece& p = record.pieces().at(static_cast<std::size_t>(piece));
    if (!hasMarksAfter(p))
        return false;
    const std::string_view text = record.pieceText(piece);
    return isRaisedTableStyle(p.style) || (!text.empty() && isSuperscriptFigure(text.back()));
}

int powerMarkGap(const TableFontSet& fonts)
{
    return fonts.textWidth(TableFont::Small, " ");
}

namespace {

class Layouter {
public:
    Layouter(TableRecord& table, const TableLayoutOptions& options)
        : t_(table)
        , o_(options)
    {
    }

    TableLayoutResult run()
    {
        r_.pieces.assign(t_.pieces().size(), PieceLayout{});
        markWidth_ = width(TableFont::Bold, "0 ");
        numberWidth_ = width(TableFont::Plain, "5,555,555,555");
        for (const TableRow& row : t_.rows()) {
            const bool footnote = row.kind == kRowFootnote;
            if (footnote && !inFootnotes_)
                enterFootnotes();
            else if (!footnote && inFootnotes_)
                leaveFootnotes();
            if (row.cellCount() == 0)
                continue;
            layOutRow(row);
            rowLine_ = highest_ + 2;
            if (!o_.printer)
                rewriteRowEnd(row);
        }
        // Footnote rows closing the table leave the body's line count as it was.
        if (inFootnotes_)
            leaveFootnotes();
        r_.lines = rowLine_;
        if (!o_.printer)
            t_.setFootnotePieceCount(r_.footnotePieces);
        return std::move(r_);
    }

private:
    const TablePiece& piece(int i) const { return t_.pieces()[static_cast<std::size_t>(i)]; }

    int width(TableFont font, std::string_view text) const
    {
        return o_.fonts->textWidth(font, text);
    }

    void enterFootnotes()
    {
        savedRowLine_ = rowLine_;
        savedHighest_ = highest_;
        rowLine_ = 0;
        highest_ = 0;
        inFootnotes_ = true;
    }

    void leaveFootnotes()
    {
        r_.footnoteLines = rowLine_ - 1;
        rowLine_ = savedRowLine_;
        highest_ = savedHighest_;
        inFootnotes_ = false;
    }

    RowGeometry geometry(int cells) const
    {
        RowGeometry g = rowGeometry(cells);
        if (o_.scalePercent != 100)
            g = scaledGeometry(g, o_.scalePercent);
        if (cells == 1 && o_.oneCellWidth > 0)
            g.textWidth = g.pitch = o_.oneCellWidth;
        return g;
    }

    void layOutRow(const TableRow& row)
    {
        const RowGeometry g = geometry(row.cellCount());
        r_.width = std::max(r_.width, g.totalWidth);
        r_.pitch = g.pitch;
        for (int k = 0; k < row.cellCount(); ++k)
            layOutCell(row, k, g);
    }

    void layOutCell(const TableRow& row, int column, const RowGeometry& g)
    {
        const TableCell& cell = t_.cells()[static_cast<std::size_t>(row.firstCell + column)];
        if (row.kind == kRowColumnHeadings)
            alignment_[static_cast<std::size_t>(column)] = cell.alignment;
        CellState state{rowLine_, 0};
        for (int i = cell.firstPiece; i < cell.endPiece; ++i)
            layOutPiece(row, cell, column, g, i, state);
    }

    struct CellState {
        int line;     ///< the line the cell's text has reached
        int position; ///< where the next piece continues, from the column edge
    };

    void pinEverythingAbove(int piece)
    {
        for (; pinnedUpTo_ < piece; ++pinnedUpTo_) {
            PieceLayout& earlier = r_.pieces[static_cast<std::size_t>(pinnedUpTo_)];
            if (earlier.pinnedRow == 0) {
                earlier.pinnedRow = 2;
                earlier.pinnedColumn = 2;
            }
        }
    }

    void layOutPiece(const TableRow& row, const TableCell& cell, int column, const RowGeometry& g,
                     int i, CellState& state)
    {
        PieceLayout& L = r_.pieces[static_cast<std::size_t>(i)];
        L = PieceLayout{};
        if (inFootnotes_)
            ++r_.footnotePieces;
        pin(L, row, column, g, i, state.line);
        const MarkGaps gaps = markGaps(i);
        const int edge = g.left[static_cast<std::size_t>(column)];
        L.firstLine = state.line;
        L.columnEdge = edge;
        int position = startPosition(i, i == cell.firstPiece, gaps, state);
        L.left = edge + position;
        if (cell.covered)
            return;

        L.lineCount = 1;
        // A cell's pieces are one text: each is measured without its separator, so the next
        // piece goes on right where this one's characters end.
        const TableFont font = tableFontOfStyle(piece(i).style);
        const std::string_view measured = t_.pieceText(i, false);
        const int w = width(font, measured);
        if (centred(row, cell)) {
            position = centredPosition(w, g.textWidth, gaps);
            if (!o_.printer)
                L.pinnedColumn = 1;
        } else if (alignsAsNumber(row, cell, column, g, i, w)) {
            // Numbers end where the sample "5,555,555,555" would end.
            position = std::max(0, numberWidth_ - w);
        }
        L.left = edge + position;
        state.position = position + w;
        if (state.position > g.textWidth && row.kind != kRowTitle)
            state.position = wrap(L, font, measured, position, g.textWidth);

        state.line = L.firstLine + L.lineCount - 1;
        highest_ = std::max(highest_, state.line);
        if (L.pinnedRow == 1)
            r_.headingLines = std::max(r_.headingLines, highest_ + 1);
        noteFirstHit(L, i, measured.size());
    }

    /// Pins what stays in view while the table scrolls: heading rows (and everything above
    /// them), the label column of a table with row labels, and the title.
    void pin(PieceLayout& L, const TableRow& row, int column, const RowGeometry& g, int i, int line)
    {
        if (row.heading) {
            L.pinnedRow = 1;
            r_.headingLines = std::max(r_.headingLines, line + 1);
            pinEverythingAbove(i);
        }
        if ((t_.kind() == 3 || t_.kind() == 5) && row.cellCount() >= 3 && column == 0) {
            L.pinnedColumn = 1;
            r_.pinnedEdge =
                std::max(r_.pinnedEdge, g.left[static_cast<std::size_t>(column)] + g.pitch - 1);
        }
        if (row.kind == kRowTitle) {
            L.pinnedRow = 2;
            L.pinnedColumn = 2;
        }
    }

    /// Footnote marks before the piece, and after the piece before it.
    struct MarkGaps {
        bool before;
        bool afterPrevious;
    };

    MarkGaps markGaps(int i) const
    {
        const TablePiece& p = piece(i);
        return {p.markCount() > 0 && !p.marksAfter(), i > 0 && hasMarksAfter(piece(i - 1))};
    }

    /// Where the piece begins, from the column edge: after the piece before it in the cell,
    /// with room for footnote marks.
    int startPosition(int i, bool firstOfCell, MarkGaps gaps, const CellState& state) const
    {
        int position = firstOfCell ? 0 : state.position;
        if (!inFootnotes_) {
            if (gaps.before)
                position += kMarkGap;
            if (position > 0 && gaps.afterPrevious)
                position += kMarkGap + (marksFollowPower(t_, i - 1) ? powerMarkGap(*o_.fonts) : 0);
        } else if (piece(i).markCount() > 0 && state.line == rowLine_) {
            position += markWidth_;
        }
        return position;
    }

    static bool centred(const TableRow& row, const TableCell& cell)
    {
        return row.kind == kRowTitle || ((row.kind == kRowCentred || row.kind == kRowCentredToo) &&
                                         cell.span >= row.cellCount() - 1);
    }

    int centredPosition(int w, int textWidth, MarkGaps gaps) const
    {
        if (o_.printer)
            return std::max(kPrinterMinIndent, (textWidth - w) / 2);
        return std::max(0, (textWidth - w) / 2) + (gaps.before ? kMarkGap : 0) +
               (gaps.afterPrevious ? kMarkGap : 0);
    }

    /// A number alone in a cell of a numeric column, narrower than the column.
    bool alignsAsNumber(const TableRow& row, const TableCell& cell, int column,
                        const RowGeometry& g, int i, int w) const
    {
        return alignment_[static_cast<std::size_t>(column)] == 1 &&
               cell.endPiece - cell.firstPiece == 1 && w < g.textWidth &&
               beginsLikeNumber(t_.pieceText(i)) && row.kind != kRowColumnHeadings;
    }

    /// Remembers where the first search hit lies, when it lies in this piece.
    void noteFirstHit(const PieceLayout& L, int i, std::size_t length)
    {
        const std::size_t offset = piece(i).offset;
        if (o_.firstHit && !firstHitFound_ && *o_.firstHit >= offset &&
            *o_.firstHit - offset <= length) {
            firstHitFound_ = true;
            r_.firstHitLine = L.firstLine;
            r_.firstHitLeft = L.left;
        }
    }

    /// The length of the longest start of `text` narrower than `room`: what shortening the
    /// text a character at a time finds, by halving (widths grow with the length).
    std::size_t longestFit(TableFont font, std::string_view text, int room) const
    {
        std::size_t fits = 0;
        std::size_t tooWide = text.size() + 1;
        while (tooWide - fits > 1) {
            const std::size_t mid = fits + (tooWide - fits) / 2;
            if (width(font, text.substr(0, mid)) < room)
                fits = mid;
            else
                tooWide = mid;
        }
        return fits;
    }

    /// Breaks the piece into lines after break characters; returns where the last line ends.
    int wrap(PieceLayout& L, TableFont font, std::string_view text, int start, int textWidth)
    {
        std::size_t lineStart = 0;
        int lineX = start;
        bool movedDown = false;
        while (L.lineCount < kMaxPieceLines) {
            const std::string_view rest = text.substr(lineStart);
            if (lineX + width(font, rest) <= textWidth)
                break;
            const int room = textWidth - lineX;
            const std::size_t fit = longestFit(font, rest, room);
            const std::size_t cut = rest.substr(0, fit).find_last_of(kBreakCharacters);
            std::size_t next = 0;
            if (cut != std::string_view::npos) {
                next = lineStart + cut + 1;
            } else if (L.lineCount == 1 && !movedDown) {
                // No break on the piece's first line: the whole piece starts a line lower.
                movedDown = true;
                ++L.firstLine;
                L.left = L.columnEdge;
                lineX = 0;
                continue;
            } else {
                // A word wider than the column stays whole on a line of its own.
                const std::size_t after = rest.find_first_of(kBreakCharacters);
                if (after == std::string_view::npos)
                    break;
                next = lineStart + after + 1;
            }
            if (next >= text.size())
                break;
            L.lineStarts[static_cast<std::size_t>(L.lineCount++)] =
                static_cast<std::uint16_t>(next);
            lineStart = next;
            lineX = 0;
        }
        return lineX + width(font, text.substr(lineStart));
    }

    /// The row's last separator becomes a carriage return, so the text copies as rows.
    void rewriteRowEnd(const TableRow& row)
    {
        const auto& cells = t_.cells();
        const int first = cells[static_cast<std::size_t>(row.firstCell)].firstPiece;
        const int end = cells[static_cast<std::size_t>(row.endCell - 1)].endPiece;
        if (end <= first)
            return;
        const TablePiece& p = t_.pieces()[static_cast<std::size_t>(end - 1)];
        std::string& text = t_.text();
        const std::size_t separator = p.offset + static_cast<std::size_t>(p.separator);
        if (text[separator] == '\t') {
            text[separator] = '\r';
        } else if (p.offset > 4 && end < static_cast<int>(t_.pieces().size())) {
            for (std::size_t j = separator - 3; j < separator; ++j)
                if (text[j] == '\t')
                    text[j] = '\r';
        }
    }

    TableRecord& t_;
    const TableLayoutOptions& o_;
    TableLayoutResult r_;
    std::array<int, kMaxTableRowCells> alignment_{};
    int markWidth_ = 0;
    int numberWidth_ = 0;
    int rowLine_ = 0;
    int highest_ = 0;
    bool inFootnotes_ = false;
    int savedRowLine_ = 0;
    int savedHighest_ = 0;
    int pinnedUpTo_ = 0;
    bool firstHitFound_ = false;
};

} // namespace

TableLayoutResult layOutTable(TableRecord& table, const TableLayoutOptions& options)
{
    return Layouter(table, options).run();
}

} // namespace qm
