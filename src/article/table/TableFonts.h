#pragma once

// The font slots a table is measured with. A piece's style picks a slot; the table window owns
// one set of fonts for the screen and makes one for each printer, both with these slots. The
// layout only asks a set how wide a run of text is.

#include <array>
#include <string_view>

namespace qm {

enum class TableFont {
    Plain,
    Bold,
    Italic,
    Small,       ///< small plain: raised text, as a power (the marks have a face of their own)
    BoldPlus3,   ///< bold, 3 points larger
    BoldPlus1,   ///< bold, 1 point larger
    BoldPlus1b,  ///< bold, 1 point larger (second slot)
    ItalicPlus1, ///< italic, 1 point larger
    Underlined,  ///< plain underlined
};
inline constexpr int kTableFontCount = 9;

/// The slot of a piece style; values outside 0-16 use the plain font.
TableFont tableFontOfStyle(int style);
/// Whether a piece of `style` stands raised: the small face, as a power ("g/cm" then "3").
bool isRaisedTableStyle(int style);
/// The baseline of a piece's line whose top is `top`: a raised piece stands raisedRunLift
/// above the line's baseline (the body font's ascent below the top), as a power in the article
/// text does; any other piece sits its own ascent below the top.
int tablePieceBaseline(int style, int top, int pieceAscent, int bodyAscent);

/// Measures table text (Windows-1252 bytes) in layout units.
class TableFontSet {
public:
    virtual ~TableFontSet() = default;
    virtual int textWidth(TableFont font, std::string_view text) const = 0;
};

/// Every character of a slot is equally wide: what tests and the text dump measure with.
class FixedPitchTableFonts : public TableFontSet {
public:
    /// Advance per character of each slot, in TableFont order.
    explicit FixedPitchTableFonts(std::array<int, kTableFontCount> advances);
    /// Plain 7, bold 8, italic 7, small 6, larger fonts 9 or 8, underlined 7.
    FixedPitchTableFonts();

    int textWidth(TableFont font, std::string_view text) const override;

private:
    std::array<int, kTableFontCount> advances_;
};

} // namespace qm
