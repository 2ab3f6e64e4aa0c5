/*
 * Turns a table described as rows, cells and pieces into little-endian record bytes, so a test
 * need not count offsets by hand. tableBytes walks the rows once, filling separate row, cell,
 * piece and text blocks, then joins them in that order behind a 40-byte header and the links.
 * tableArea sets such records end to end. The builders nest: row calls cell, which calls text.
 */
#include "TableBytes.h"

#include <algorithm>

namespace tabletest {
namespace {

// Overwrites in place, low byte first (0x1234 becomes 0x34, 0x12), so b must already hold at + 2
// bytes.
void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void add16(std::vector<std::uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void add32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    add16(b, v & 0xFFFF);
    add16(b, v >> 16);
}

} // namespace

std::vector<std::uint8_t> tableBytes(const Table& t)
{
    std::vector<std::uint8_t> rows, cells, pieces;
    std::string text;
    unsigned cellCount = 0, pieceCount = 0;
    std::size_t widest = 0;
    for (const Row& r : t.rows) {
        rows.push_back(static_cast<std::uint8_t>(r.kind));
        rows.push_back(r.heading ? 1 : 0);
        // Taken before this row's cells are counted, so it is the index of the row's first cell:
        // after a first row of four cells, the second gets 4.
        add16(rows, cellCount);
        widest = std::max(widest, r.cells.size());
        for (const Cell& c : r.cells) {
            cells.push_back(static_cast<std::uint8_t>(c.span));
            cells.push_back(c.covered ? 1 : 0);
            cells.push_back(static_cast<std::uint8_t>(c.alignment));
            cells.push_back(0);
            add16(cells, pieceCount);
            ++cellCount;
            for (const Piece& p : c.pieces) {
                // A piece with its own offset points at text placed elsewhere and adds none;
                // otherwise it starts at the current end of the text.
                std::uint32_t offset = p.offset.value_or(static_cast<std::uint32_t>(text.size()));
                if (!p.offset)
                    text += p.text + p.separator;
                add32(pieces, offset);
                // The length leaves out the separator: "Alpha" is stored as 5 but takes 6 bytes of
                // the text block.
                add16(pieces, static_cast<unsigned>(p.text.size()));
                pieces.push_back(static_cast<std::uint8_t>(p.style));
                pieces.insert(pieces.end(), p.marks, p.marks + 3);
                ++pieceCount;
            }
        }
    }
    text += t.extraText;
    std::vector<std::uint8_t> b(40, 0);
    put16(b, 2, static_cast<unsigned>(text.size()));
    b[4] = static_cast<std::uint8_t>(t.kind);
    put16(b, 18, t.firstNote);
    put16(b, 20, t.noteCount);
    b[22] = static_cast<std::uint8_t>(t.columns ? t.columns : static_cast<int>(widest));
    b[23] = t.hasNotes ? 1 : 0;
    b[25] = static_cast<std::uint8_t>(t.links.size());
    put16(b, 32, static_cast<unsigned>(t.rows.size()));
    put16(b, 34, cellCount);
    put16(b, 36, pieceCount);
    for (const Link& l : t.links) {
        add16(b, l.firstPiece);
        add16(b, l.pieceCount);
        add32(b, l.article);
        add16(b, l.anchor);
    }
    b.insert(b.end(), rows.begin(), rows.end());
    b.insert(b.end(), cells.begin(), cells.end());
    b.insert(b.end(), pieces.begin(), pieces.end());
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

std::vector<std::uint8_t> tableArea(const std::vector<Table>& tables)
{
    std::vector<std::uint8_t> area;
    for (const Table& t : tables) {
        const auto b = tableBytes(t);
        area.insert(area.end(), b.begin(), b.end());
    }
    return area;
}

Piece text(std::string s, char separator)
{
    Piece p;
    p.text = std::move(s);
    p.separator = separator;
    return p;
}

Cell cell(std::string s, char separator)
{
    Cell c;
    c.pieces.push_back(text(std::move(s), separator));
    return c;
}

Row row(const std::vector<std::string>& cells, int kind)
{
    Row r;
    r.kind = kind;
    for (std::size_t i = 0; i < cells.size(); ++i)
        r.cells.push_back(cell(cells[i], i + 1 == cells.size() ? '\r' : '\t'));
    return r;
}

} // namespace tabletest
