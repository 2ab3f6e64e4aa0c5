#pragma once

// Table records laid out byte by byte from the record layout, for the table model's tests.
// The fields go in record order; a piece may name the text offset it shares with another.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabletest {

struct Piece {
    std::string text;
    char separator = '\t';
    int style = 0;
    std::uint8_t marks[3] = {0, 0, 0};   ///< bytes 7-9 as stored
    std::optional<std::uint32_t> offset; ///< shares this offset; adds no text
};

struct Cell {
    int span = 0;
    bool covered = false;
    int alignment = 0;
    std::vector<Piece> pieces;
};

struct Row {
    int kind = 1;
    bool heading = false;
    std::vector<Cell> cells;
};

struct Link {
    std::uint16_t firstPiece = 0;
    std::uint16_t pieceCount = 0;
    std::uint32_t article = 0;
    std::uint16_t anchor = 0;
};

struct Table {
    int kind = 0;
    int columns = 0; ///< 0: the widest row
    std::uint16_t firstNote = 0;
    std::uint16_t noteCount = 0;
    bool hasNotes = false;
    std::vector<Row> rows;
    std::vector<Link> links;
    std::string extraText; ///< appended to the text block (after every piece's text)
};

/// The record bytes of `t`.
std::vector<std::uint8_t> tableBytes(const Table& t);
/// Several records one after another: a table area.
std::vector<std::uint8_t> tableArea(const std::vector<Table>& tables);

/// A piece of plain text; the convenience for most cells.
Piece text(std::string s, char separator = '\t');
/// A cell of one plain piece.
Cell cell(std::string s, char separator = '\t');
/// A row of one-piece cells; the last one ends with a carriage return.
Row row(const std::vector<std::string>& cells, int kind = 1);

} // namespace tabletest
