/*
 * Maps piece styles to font slots and works out where a piece's baseline falls. Several styles
 * share a slot, and the raised test uses the same mapping, so moving a style into or out of Small
 * also changes its height on the line.
 */
#include "article/table/TableFonts.h"

#include "article/ArticleLayout.h"

namespace qm {

TableFont tableFontOfStyle(int style)
{
    switch (style) {
    case 1:
    case 13:
    case 14:
    case 15:
        return TableFont::Bold;
    case 2:
        return TableFont::Italic;
    case 3:
    case 4:
        return TableFont::Small;
    case 6:
        return TableFont::BoldPlus3;
    case 7:
    case 8:
    case 9:
        return TableFont::BoldPlus1;
    case 10:
    case 11:
        return TableFont::BoldPlus1b;
    case 12:
        return TableFont::ItalicPlus1;
    case 16:
        return TableFont::Underlined;
    default:
        return TableFont::Plain;
    }
}

bool isRaisedTableStyle(int style)
{
    return tableFontOfStyle(style) == TableFont::Small;
}

int tablePieceBaseline(int style, int top, int pieceAscent, int bodyAscent)
{
    // A raised piece ignores its own ascent: with top 100 and body ascent 12 it sits at 112 less
    // the lift.
    return isRaisedTableStyle(style) ? top + bodyAscent - raisedRunLift(bodyAscent)
                                     : top + pieceAscent;
}

FixedPitchTableFonts::FixedPitchTableFonts(std::array<int, kTableFontCount> advances)
    : advances_(advances)
{
}

FixedPitchTableFonts::FixedPitchTableFonts()
    : advances_{7, 8, 7, 6, 9, 8, 8, 8, 7}
{
}

int FixedPitchTableFonts::textWidth(TableFont font, std::string_view text) const
{
    // A Windows-1252 character is one byte, so the size is the character count: three bold
    // characters at the default 8 measure 24.
    return advances_[static_cast<int>(font)] * static_cast<int>(text.size());
}

} // namespace qm
