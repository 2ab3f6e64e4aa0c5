/*
 * Holds one table as decoded records plus the layouts made from them. Construction decodes the
 * record, turns the reference's hits into text offsets and lays out for the screen, in that order,
 * because the layout takes the first hit's offset. Hot spots are built from the screen pieces, so
 * each screen layout replaces them. The printer layout is made on request, with fonts from its
 * host, and leaves the screen layout and hot spots as they are. The copying helpers answer from
 * the records alone.
 */
#include "article/table/ArticleTable.h"

#include "article/ArticleDoc.h"

#include <algorithm>

namespace {

// A hit's start counts only the characters this test rejects, so changing the set would shift the
// offsets that collectHits stores.
bool isBlank(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

CArticleTable::CArticleTable(const CArticleDoc& doc, std::int16_t index,
                             const qm::TableFontSet& screenFonts)
    : CArticleTable(doc.GetFirstTableBlock(), doc.GetTableCount(), index, doc.GetHitList(),
                    screenFonts)
{
}

// Members are initialised in the order of their declaration, so record_ is complete when its text
// is copied into originalText_.
CArticleTable::CArticleTable(std::span<const std::uint8_t> tableArea, int tableCount,
                             std::int16_t index, const CHitList* hits,
                             const qm::TableFontSet& screenFonts)
    : index_(index)
    , record_(tableArea, tableCount, index)
    , originalText_(record_.text())
    , screenFonts_(&screenFonts)
{
    collectHits(hits);
    LayoutScreen();
}

void CArticleTable::collectHits(const CHitList* hits)
{
    if (!hits)
        return;
    // Tables take paragraph numbers from kTableHitField on: hits in table 3 carry 203.
    const auto field = static_cast<std::uint32_t>(kTableHitField + index_);
    for (int i = 0; i < hits->GetCount() && static_cast<int>(hits_.size()) < kMaxHits; ++i) {
        const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(i));
        if (hit->GetParagraph() != field)
            continue;
        // The start arrives as a count of non-blank characters and is stored as a byte offset. The
        // length is passed on unchanged.
        const std::uint32_t start = OffsetOfNonBlank(static_cast<int>(hit->GetStart()));
        hits_.emplace_back(static_cast<int>(field), static_cast<int>(start),
                           static_cast<int>(hit->GetLength()));
    }
}

int CArticleTable::LayoutScreen()
{
    // Each layout starts from the text as read, so laying out again gives the same result.
    record_.text() = originalText_;
    qm::TableLayoutOptions options;
    options.fonts = screenFonts_;
    // Hits keep the order of the hit list, so this is the first one listed, which need not be the
    // one with the lowest offset.
    if (!hits_.empty())
        options.firstHit = hits_.front().GetStart();
    screen_ = qm::layOutTable(record_, options);
    makeHotSpots();
    return screen_.lines;
}

void CArticleTable::makeHotSpots()
{
    hotSpots_.clear();
    const int firstNote = record_.firstFootnotePiece();
    const int endNote = firstNote + record_.footnotePieceCount();
    const auto& links = record_.links();
    for (std::size_t l = 0; l < links.size(); ++l) {
        for (int p = links[l].firstPiece; p < links[l].firstPiece + links[l].pieceCount; ++p) {
            qm::PieceLayout& piece = screen_.pieces[static_cast<std::size_t>(p)];
            // A piece gets spots for all its lines or for none. One that would pass the limit is
            // skipped, but a shorter one after it may still fit.
            if (piece.lineCount == 0 ||
                static_cast<int>(hotSpots_.size()) + piece.lineCount > kMaxHotSpots)
                continue;
            piece.linkFlag = 2;
            // Line n of the piece owns spot firstHotSpot + n: a three-line piece that starts at 7
            // owns 7, 8 and 9.
            piece.firstHotSpot = static_cast<int>(hotSpots_.size());
            for (int line = 0; line < piece.lineCount; ++line) {
                HotSpot spot;
                spot.link = static_cast<int>(l);
                spot.footnote = p >= firstNote && p < endNote;
                hotSpots_.push_back(spot);
            }
        }
    }
}

int CArticleTable::LayoutPrint(int pageWidth, int pageHeight, qm::TablePrintHost& host)
{
    const bool wide = record_.columnCount() > 8;
    // Cancelling returns before print_ is touched, so an earlier printer layout stays in place.
    if (wide && pageWidth <= pageHeight && !host.AdviseLandscape(qm::kLandscapeAdvice))
        return 0;
    qm::TableLayoutOptions options;
    options.printer = true;
    options.fonts = &host.CreatePrintFonts(record_.columnCount() < 8 ? 90 : 80);
    // A table without rows has no width to scale by: print it at full size.
    if (screen_.width > 0) {
        // A wide table is fitted to the longer side of the page, whichever way the page is turned.
        // A side of 2400 and a screen width of 1200 give 200 percent. The product is formed in 64
        // bits so that large device sizes do not overflow.
        const long long side = wide ? std::max(pageWidth, pageHeight) : pageWidth;
        options.scalePercent = static_cast<int>(side * 100 / screen_.width);
    }
    if (wide)
        options.oneCellWidth = pageWidth;
    print_ = qm::layOutTable(record_, options);
    printLines_ = print_.lines;
    return print_.lines;
}

int CArticleTable::GetMarkCode(int piece, int k) const
{
    // at() throws for a piece number out of range. Bytes 1 and 2 hold two 4-bit codes each: 0x52
    // in marks[1] gives 2 for k = 1 and 5 for k = 2.
    const auto& marks = record_.pieces().at(static_cast<std::size_t>(piece)).marks;
    switch (k) {
    case 1:
        return marks[1] & 0x0F;
    case 2:
        return marks[1] >> 4;
    case 3:
        return marks[2] & 0x0F;
    case 4:
        return marks[2] >> 4;
    default:
        return marks[0] >> 4;
    }
}

// Uses the first row in which some cells, but not all, are covered and begin with the piece at
// textOffset. In a row of cells 4 to 8 with 5 and 6 covered the answer is 2. With 7 and 8 covered,
// 7 + 2 reaches the row's end at 9 and the answer is 0.
int CArticleTable::CountCoveredColumns(std::uint32_t textOffset) const
{
    const auto& cells = record_.cells();
    const auto& pieces = record_.pieces();
    for (const qm::TableRow& row : record_.rows()) {
        int count = 0;
        int first = -1;
        for (int c = row.firstCell; c < row.endCell; ++c) {
            const qm::TableCell& cell = cells[static_cast<std::size_t>(c)];
            if (!cell.covered || cell.firstPiece >= cell.endPiece ||
                pieces[static_cast<std::size_t>(cell.firstPiece)].offset != textOffset)
                continue;
            if (first < 0)
                first = c;
            ++count;
        }
        if (count == 0 || count == row.cellCount())
            continue;
        // Covered cells that run to the row's end add no columns to copy.
        return first + count >= row.endCell ? 0 : count;
    }
    return 0;
}

std::vector<std::uint32_t> CArticleTable::CellInnerSeparators() const
{
    const auto& pieces = record_.pieces();
    std::vector<std::uint32_t> separators;
    for (const qm::TableCell& cell : record_.cells()) {
        if (cell.covered)
            continue; // its pieces are the spanning cell's text
        // Stopping one short leaves out the separator after the cell's last piece: three pieces
        // give two offsets, and a single piece gives none.
        for (int p = cell.firstPiece; p + 1 < cell.endPiece; ++p) {
            const qm::TablePiece& piece = pieces[static_cast<std::size_t>(p)];
            separators.push_back(piece.offset + static_cast<std::uint32_t>(piece.separator));
        }
    }
    std::sort(separators.begin(), separators.end());
    return separators;
}

std::uint32_t CArticleTable::OffsetOfNonBlank(int count) const
{
    const std::string& text = record_.text();
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isBlank(text[i]))
            continue;
        // With "ab", a tab, "cd" and a count of 2, the tab is passed over and offset 3 is
        // returned. A count of 0 or less gives the first non-blank character.
        if (seen == std::max(count, 0))
            return static_cast<std::uint32_t>(i);
        ++seen;
    }
    return static_cast<std::uint32_t>(text.size());
}
