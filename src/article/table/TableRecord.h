#pragma once

// One table record of an article's table area, decoded into the model's own copy.
//
// A record (little-endian):
//    0  2  not read                 23  1  has footnotes (non-zero)
//    2  2  text length              25  1  link count
//    4  1  table kind (3, 5: row labels)   29  1  -1: centre a narrow table
//   18  2  first footnote piece     32  2  row count
//   20  2  footnote piece count     34  2  cell count
//   22  1  column count             36  2  piece count
//                                   38  2  kept, not interpreted
//   40     links x 10, rows x 4, cells x 6, pieces x 10, the text block
//
// Link: first piece u16, piece count u16, target article u32, anchor u16.
// Row: kind u8, heading flag u8, first cell u16.
// Cell: span i8, covered u8, alignment u8 (1 numeric), unused u8, first piece u16.
// Piece: text offset u32, separator index u16, style i8, marks u8 (bits 0-2 count, bit 3
// after the text, bits 4-7 first code), u8 (second, third code), u8 (fourth, fifth code).
//
// Every count, index, offset and length is checked against the record when it is read; a
// record that fails a check is refused with qm::FormatError and nothing past it is read.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int kMaxTableRowCells = 20;

struct TableLink {
    int firstPiece = 0;
    int pieceCount = 0;
    std::uint32_t article = 0;
    int anchor = 0;
};

struct TableRow {
    int kind = 0;
    bool heading = false;
    int firstCell = 0;
    int endCell = 0; ///< one past the row's last cell
    int cellCount() const { return endCell - firstCell; }
};

struct TableCell {
    int span = 0;
    bool covered = false;
    int alignment = 0;
    int firstPiece = 0;
    int endPiece = 0; ///< one past the cell's last piece
};

struct TablePiece {
    std::uint32_t offset = 0; ///< of the text in the text block
    int separator = 0;        ///< index in the piece of its closing tab or carriage return
    int style = 0;
    std::uint8_t marks[3] = {0, 0, 0};
    int markCount() const { return marks[0] & 0x07; }
    bool marksAfter() const { return (marks[0] & 0x08) != 0; }
};

/// Row kinds with a meaning.
inline constexpr int kRowTitle = 0;
inline constexpr int kRowColumnHeadings = 2;
inline constexpr int kRowCentred = 3;
inline constexpr int kRowFootnote = 6;
inline constexpr int kRowCentredToo = 7;

class TableRecord {
public:
    /// Table `index` of the table area `area` (the records one after another), `tableCount`
    /// records in all. Throws qm::FormatError when the area does not hold such a table or the
    /// table's records do not fit together.
    TableRecord(std::span<const std::uint8_t> area, int tableCount, int index);

    int kind() const { return bytes_[4]; }
    int columnCount() const { return bytes_[22]; }
    bool hasFootnotes() const { return bytes_[23] != 0; }
    bool centred() const { return static_cast<std::int8_t>(bytes_[29]) == -1; }
    int firstFootnotePiece() const { return u16(18); }
    int footnotePieceCount() const { return u16(20); }
    void setFootnotePieceCount(int count);
    /// Whether `piece` is one of the footnotes, which the footnotes pane shows.
    bool isFootnotePiece(int piece) const
    {
        return hasFootnotes() && piece >= firstFootnotePiece() &&
               piece < firstFootnotePiece() + footnotePieceCount();
    }

    const std::vector<TableLink>& links() const { return links_; }
    const std::vector<TableRow>& rows() const { return rows_; }
    const std::vector<TableCell>& cells() const { return cells_; }
    const std::vector<TablePiece>& pieces() const { return pieces_; }

    /// The text block (the model's copy; the layout rewrites separators in it).
    std::string& text() { return text_; }
    const std::string& text() const { return text_; }
    /// A piece's visible text, and with `withSeparator` its closing separator too.
    std::string_view pieceText(int piece, bool withSeparator = false) const;

private:
    int u16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }

    std::vector<std::uint8_t> bytes_; ///< the 40-byte descriptor
    std::vector<TableLink> links_;
    std::vector<TableRow> rows_;
    std::vector<TableCell> cells_;
    std::vector<TablePiece> pieces_;
    std::string text_;
};

} // namespace qm
