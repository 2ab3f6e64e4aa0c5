/*
 * Prepares table text for drawing, selecting and copying, with positions given as offsets into the
 * record's text block. A run is split by selection and search hits, and positions are widened to
 * whole words. The copy merges the selected characters with bracketed footnote marks and with tabs
 * for covered columns. It takes marks only from pieces the screen layout has given lines, so that
 * layout has to exist first.
 */
#include "article/table/TableText.h"

#include "article/table/ArticleTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace qm {
namespace {

// Codes are clamped to 0 to 18 before they index either character table.
constexpr int kLastMarkCode = 18;

/// What the copy writes for the marks of the pieces shown: before the character at an offset,
/// and after it.
struct CopiedMarks {
    std::map<std::uint32_t, std::string> before;
    std::map<std::uint32_t, std::string> after;
};

// Collects the marks in piece order, appending where pieces share an offset. The loop stops at the
// shorter of the two lists, so an empty layout yields no marks.
CopiedMarks copiedMarks(const CArticleTable& table)
{
    CopiedMarks marks;
    const TableRecord& record = table.GetRecord();
    const auto& pieces = record.pieces();
    const auto& layout = table.GetScreenLayout();
    for (int p = 0; p < static_cast<int>(pieces.size()) && p < static_cast<int>(layout.size());
         ++p) {
        const TablePiece& piece = pieces[static_cast<std::size_t>(p)];
        // A covered cell's pieces are not shown: they share the spanning cell's text.
        if (piece.markCount() == 0 || layout[static_cast<std::size_t>(p)].lineCount == 0)
            continue;
        const bool note = record.isFootnotePiece(p);
        std::string text;
        // A footnote shows a single mark however many it carries, while a body piece with two
        // marks gets two bracketed characters in a row.
        for (int k = 0; k < (note ? 1 : piece.markCount()); ++k)
            text += std::string("[") + tableMarkCharacter(table, p, k) + "]";
        // Marks after a piece are keyed to its last visible character: offset 40 with separator 5
        // gives 44. An empty piece has no such character, and the subtraction would land before
        // it, so its marks go in front, without the space.
        if (note || !piece.marksAfter() || piece.separator == 0)
            marks.before[piece.offset] += note || !piece.marksAfter() ? text + " " : text;
        else
            marks.after[piece.offset + static_cast<std::uint32_t>(piece.separator) - 1] += text;
    }
    return marks;
}

} // namespace

// For a footnote k is ignored and the first code is used.
char tableMarkCharacter(const CArticleTable& table, int piece, int k)
{
    const bool note = table.GetRecord().isFootnotePiece(piece);
    const int code = std::clamp(table.GetMarkCode(piece, note ? 0 : k), 0, kLastMarkCode);
    return (note ? kNoteMarkCharacters : kCellMarkCharacters)[static_cast<std::size_t>(code)];
}

// Cuts the longest stretch of one kind off the front until the run is used up. Selection 105 to
// 109 in a run of 20 from 100, without hits, gives 5 plain, 5 selected and 10 plain. hitCursor
// carries over between calls and only moves forward, so hits and runs must come in ascending
// order.
std::vector<RunPiece> splitTableRun(std::uint32_t start, int length,
                                    const std::optional<TextSelection>& selection,
                                    std::span<const CHitLocation> hits, int& hitCursor)
{
    std::vector<RunPiece> pieces;
    const int hitCount = static_cast<int>(hits.size());
    while (length > 0) {
        RunPiece piece{start, length, RunPieceKind::Plain};
        // The selection goes first; hits are consulted only once the rest of the run no longer
        // overlaps it.
        if (selection && selection->Overlaps(start, length)) {
            const std::uint32_t runLast = start + static_cast<std::uint32_t>(length) - 1;
            if (selection->first > start) {
                piece.length = static_cast<int>(selection->first - start);
            } else if (selection->last < runLast) {
                piece.length = static_cast<int>(selection->last - start + 1);
                piece.kind = RunPieceKind::Selected;
            } else {
                piece.kind = RunPieceKind::Selected;
            }
        } else if (hitCount > 0) {
            const auto endOf = [&](int i) {
                const CHitLocation& h = hits[static_cast<std::size_t>(i)];
                return h.GetStart() + h.GetLength();
            };
            // A hit is dropped only when it ends at or before start, so one reaching into the next
            // run stays current. This also makes the hit piece below at least one character long.
            while (hitCursor < hitCount && endOf(hitCursor) <= start)
                ++hitCursor;
            if (hitCursor < hitCount) {
                const CHitLocation& hit = hits[static_cast<std::size_t>(hitCursor)];
                if (start < hit.GetStart()) {
                    piece.length = std::min(length, static_cast<int>(hit.GetStart() - start));
                } else {
                    piece.length = std::min(length, static_cast<int>(endOf(hitCursor) - start));
                    piece.kind = RunPieceKind::Hit;
                }
            }
        }
        pieces.push_back(piece);
        start += static_cast<std::uint32_t>(piece.length);
        length -= piece.length;
    }
    return pieces;
}

// The explicit list does not depend on the locale, so bytes from 0x80 up are never white space
// here.
bool isTableWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Looks at the character before position: in "red fox" position 6 moves to 4. It stops at
// pieceStart, and a position past the text comes back unchanged.
std::uint32_t snapToWordStart(std::string_view text, std::uint32_t position,
                              std::uint32_t pieceStart)
{
    while (position > pieceStart && position <= text.size() &&
           !isTableWhiteSpace(text[position - 1]))
        --position;
    return position;
}

// Both position and pieceLast are inclusive, so the test looks one character ahead: in "red fox"
// position 0 moves to 2.
std::uint32_t snapToWordEnd(std::string_view text, std::uint32_t position, std::uint32_t pieceLast)
{
    while (position < pieceLast && position + 1 < text.size() &&
           !isTableWhiteSpace(text[position + 1]))
        ++position;
    return position;
}

// Article numbers are padded to six digits: article 123 with anchor 7 ends in 000123(7). Anchors
// from 200 up all give (T), and the longest result fits the buffer.
std::string tableLinkText(std::uint32_t article, int anchor)
{
    char buffer[32];
    if (anchor == 0)
        std::snprintf(buffer, sizeof buffer, "qm://%.6u", article);
    else if (anchor >= 200)
        std::snprintf(buffer, sizeof buffer, "qm://%.6u(T)", article);
    else
        std::snprintf(buffer, sizeof buffer, "qm://%.6u(%d)", article, anchor);
    return buffer;
}

// `from` must be the text offset of the first selected character, since marks, joins and covered
// columns are looked up by offset. The result ends in a line break even when nothing is selected.
std::string tableCopyText(const CArticleTable& table, std::string_view selected, std::uint32_t from)
{
    // The binary search below needs these offsets in ascending order.
    const std::vector<std::uint32_t> joins = table.CellInnerSeparators();
    const CopiedMarks marks = copiedMarks(table);
    const auto marksAt = [](const std::map<std::uint32_t, std::string>& where,
                            std::uint32_t offset) {
        const auto found = where.find(offset);
        return found == where.end() ? std::string_view() : std::string_view(found->second);
    };
    std::string out;
    out.reserve(selected.size() + 16);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const std::uint32_t offset = from + static_cast<std::uint32_t>(i);
        const int covered = table.CountCoveredColumns(offset);
        // The clamp matters because a negative count would turn into a huge size.
        out.append(static_cast<std::size_t>(std::max(0, covered)), '\t');
        out += marksAt(marks.before, offset);
        // Skipping a join also skips the marks after it, which loses nothing: those are keyed to
        // visible characters, never to a separator.
        if (covered > 0)
            out += selected[i];
        else if (selected[i] == '\t' && std::binary_search(joins.begin(), joins.end(), offset))
            continue; // the cell reads on in its next piece
        else if (selected[i] == '\r')
            out += "\r\n";
        else
            out += selected[i];
        out += marksAt(marks.after, offset);
    }
    out += "\r\n";
    return out;
}

// Trims only the ends, so "(don't)," becomes "don't", and text without word characters becomes
// empty. Bytes from 0xC0 up count as letters, which keeps Windows-1252 accented letters at a
// word's edge; a superscript three (0xB3) is trimmed.
std::string bareWord(std::string_view text)
{
    const auto isWordCharacter = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || u >= 0xC0;
    };
    while (!text.empty() && !isWordCharacter(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && !isWordCharacter(text.front()))
        text.remove_prefix(1);
    return std::string(text);
}

} // namespace qm
