/*
 * Finds one table in an area of variable-length records and decodes it into copies that do not
 * refer back to the area. The start is the sum of the sizes that the earlier records' counts give.
 * One reader then takes links, rows, cells, pieces and text strictly in that order, checking index
 * ranges as it goes.
 */
#include "article/table/TableRecord.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace qm {
namespace {

constexpr std::size_t kDescriptorSize = 40;
constexpr std::size_t kLinkSize = 10;
constexpr std::size_t kRowSize = 4;
constexpr std::size_t kCellSize = 6;
constexpr std::size_t kPieceSize = 10;

// One link, 2 rows, 4 cells, 4 pieces and 50 bytes of text make 40 + 10 + 8 + 24 + 40 + 50 = 172
// bytes.
struct Counts {
    std::size_t links, rows, cells, pieces, text;
    std::size_t size() const
    {
        return kDescriptorSize + links * kLinkSize + rows * kRowSize + cells * kCellSize +
               pieces * kPieceSize + text;
    }
};

Counts readCounts(ByteReader& r, std::size_t start)
{
    // The subtraction cannot wrap: start begins at 0 and grows only by sizes that the check below
    // has already fitted into the area.
    r.require(r.size() - start >= kDescriptorSize, "table descriptor runs past the table area");
    ByteReader d = r.sub(start, kDescriptorSize);
    Counts c{};
    d.seek(2);
    c.text = d.u16le();
    d.seek(25);
    c.links = d.u8();
    d.seek(32);
    c.rows = d.u16le();
    c.cells = d.u16le();
    c.pieces = d.u16le();
    // The constructor's reads consume exactly size() bytes from start, so this one check bounds
    // them all.
    r.require(c.size() <= r.size() - start,
              "table record of " + std::to_string(c.size()) + " bytes runs past the table area");
    return c;
}

} // namespace

TableRecord::TableRecord(std::span<const std::uint8_t> area, int tableCount, int index)
{
    ByteReader r(area, "table " + std::to_string(index));
    r.require(index >= 0 && index < tableCount,
              "the article has " + std::to_string(tableCount) + " tables");
    std::size_t start = 0;
    // A bad count in an earlier record refuses this table too, since its start depends on it.
    for (int t = 0; t < index; ++t)
        start += readCounts(r, start).size();
    const Counts c = readCounts(r, start);

    r.seek(start);
    const auto descriptor = r.bytes(kDescriptorSize);
    bytes_.assign(descriptor.begin(), descriptor.end());

    for (std::size_t i = 0; i < c.links; ++i) {
        TableLink l;
        l.firstPiece = r.u16le();
        l.pieceCount = r.u16le();
        l.article = r.u32le();
        l.anchor = r.u16le();
        r.require(static_cast<std::size_t>(l.firstPiece + l.pieceCount) <= c.pieces,
                  "link " + std::to_string(i) + " names pieces past the piece count");
        links_.push_back(l);
    }
    for (std::size_t i = 0; i < c.rows; ++i) {
        TableRow row;
        row.kind = r.u8();
        row.heading = r.u8() == 1;
        row.firstCell = r.u16le();
        // Equal first cells are allowed and make the earlier row empty; a decrease would give a
        // negative cell count.
        r.require(static_cast<std::size_t>(row.firstCell) <= c.cells &&
                      (rows_.empty() || row.firstCell >= rows_.back().firstCell),
                  "row " + std::to_string(i) + " starts at a cell out of order");
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // First cells 0, 3, 3 among 5 cells give cells 0 to 2, none, and 3 to 4.
        rows_[i].endCell =
            i + 1 < rows_.size() ? rows_[i + 1].firstCell : static_cast<int>(c.cells);
        // The layouter indexes a fixed array of this length by column.
        r.require(rows_[i].cellCount() <= kMaxTableRowCells,
                  "row " + std::to_string(i) + " has " + std::to_string(rows_[i].cellCount()) +
                      " cells, more than 20");
    }
    for (std::size_t i = 0; i < c.cells; ++i) {
        TableCell cell;
        cell.span = r.i8();
        cell.covered = r.u8() != 0;
        cell.alignment = r.u8();
        r.skip(1);
        cell.firstPiece = r.u16le();
        r.require(static_cast<std::size_t>(cell.firstPiece) <= c.pieces &&
                      (cells_.empty() || cell.firstPiece >= cells_.back().firstPiece),
                  "cell " + std::to_string(i) + " starts at a piece out of order");
        cells_.push_back(cell);
    }
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i].endPiece =
            i + 1 < cells_.size() ? cells_[i + 1].firstPiece : static_cast<int>(c.pieces);
    for (std::size_t i = 0; i < c.pieces; ++i) {
        TablePiece p;
        p.offset = r.u32le();
        p.separator = r.u16le();
        p.style = r.i8();
        const auto marks = r.bytes(3);
        std::copy(marks.begin(), marks.end(), p.marks);
        // The offset is tested first so that the subtraction cannot wrap. With 10 bytes of text
        // and offset 6 the separator may be at most 3, so its own byte lies in the text as well.
        r.require(p.offset < c.text && p.separator < static_cast<int>(c.text - p.offset),
                  "piece " + std::to_string(i) + " runs past the table text");
        pieces_.push_back(p);
    }
    const auto text = r.bytes(c.text);
    text_.assign(text.begin(), text.end());
    // A zero byte inside the text (not the last byte) reads as a tab.
    if (text_.size() > 1)
        std::replace(text_.begin(), text_.end() - 1, '\0', '\t');
}

// Stores the low byte first, as u16() reads it back, and keeps only 16 bits. The range
// isFootnotePiece() tests changes at once.
void TableRecord::setFootnotePieceCount(int count)
{
    bytes_[20] = static_cast<std::uint8_t>(count & 0xFF);
    bytes_[21] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
}

// The separator's index is also the visible length: "km" and a tab have separator 2. The view
// points into text_, so it shows later separator rewrites and must not outlive a change of that
// string's length.
std::string_view TableRecord::pieceText(int piece, bool withSeparator) const
{
    const TablePiece& p = pieces_[static_cast<std::size_t>(piece)];
    return std::string_view(text_).substr(p.offset, static_cast<std::size_t>(p.separator) +
                                                        (withSeparator ? 1 : 0));
}

} // namespace qm
