#pragma once

// One opened article table: the table's records decoded from the article's table area into the
// model's own copy, its search hits, and its screen and printer layouts with the link hot spots.
// The table window paints, hit-tests, copies and prints from what it holds; no widgets here.
//
// A table whose records do not fit together is refused by the constructor with qm::FormatError.

#include "article/table/TableFonts.h"
#include "article/table/TableLayout.h"
#include "article/table/TableRecord.h"
#include "data/reference/HitList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArticleDoc;

namespace qm {

/// What the printer layout asks of the table window.
class TablePrintHost {
public:
    virtual ~TablePrintHost() = default;
    /// Shows the landscape advice with OK and Cancel; true for OK.
    virtual bool AdviseLandscape(std::string_view text) = 0;
    /// Makes the printer fonts (size value 90 or 80) and returns them.
    virtual const TableFontSet& CreatePrintFonts(int sizeValue) = 0;
};

inline constexpr std::string_view kLandscapeAdvice =
    "To print wide tables in Quillmark, you must first change your print orientation to "
    "Landscape.  To change your print orientation to Landscape, read these directions and then "
    "select Cancel.  Select Print Setup from the File menu, select Landscape orientation, select "
    "OK.\n\nTo continue printing without changing your print orientation, select OK.";

} // namespace qm

class CArticleTable {
public:
    struct HotSpot {
        int left = 0, top = 0, right = 0, bottom = 0; ///< filled by the painter
        int link = 0;
        bool footnote = false; ///< the piece lies in the footnote range
    };
    static constexpr int kMaxHits = 199;
    static constexpr int kMaxHotSpots = 498;
    static constexpr int kTableHitField = 200;

    /// Table `index` of the document's article (below its table count), laid out for the
    /// screen with `screenFonts`, which must outlive the table.
    CArticleTable(const CArticleDoc& doc, std::int16_t index, const qm::TableFontSet& screenFonts);
    /// The same from a table area of `tableCount` records and the reference's hits (or null).
    CArticleTable(std::span<const std::uint8_t> tableArea, int tableCount, std::int16_t index,
                  const CHitList* hits, const qm::TableFontSet& screenFonts);

    /// The screen layout; returns the number of lines of the table body.
    int LayoutScreen();
    /// The printer layout for a page of the given size in device units; returns the number of
    /// printed lines, 0 when the landscape advice is cancelled.
    int LayoutPrint(int pageWidth, int pageHeight, qm::TablePrintHost& host);

    /// The code of mark k of a piece: k = 1 second, 2 third, 3 fourth, 4 fifth, else the first.
    int GetMarkCode(int piece, int k) const;
    /// For copying: the number of further columns a spanning cell at `textOffset` covers.
    int CountCoveredColumns(std::uint32_t textOffset) const;
    /// For copying: the text offsets, in order, of the separators between two pieces of one
    /// cell (a run of another style goes on where the last ended, so no tab lies between).
    std::vector<std::uint32_t> CellInnerSeparators() const;
    /// Byte offset in the text of the character preceded by `count` non-blank characters (the
    /// text's length when it has fewer).
    std::uint32_t OffsetOfNonBlank(int count) const;

    std::int16_t GetIndex() const { return index_; }
    const qm::TableRecord& GetRecord() const { return record_; }
    const std::string& GetText() const { return record_.text(); }
    int GetColumnCount() const { return record_.columnCount(); }

    const std::vector<CHitLocation>& GetHits() const { return hits_; }
    const std::vector<HotSpot>& GetHotSpots() const { return hotSpots_; }
    std::vector<HotSpot>& GetHotSpots() { return hotSpots_; }

    const std::vector<qm::PieceLayout>& GetScreenLayout() const { return screen_.pieces; }
    const std::vector<qm::PieceLayout>& GetPrintLayout() const { return print_.pieces; }
    int GetScreenLineCount() const { return screen_.lines; }
    int GetScreenWidth() const { return screen_.width; }
    int GetPitch() const { return screen_.pitch; }
    int GetFootnoteLineCount() const { return screen_.footnoteLines; }
    int GetHeadingLineCount() const { return screen_.headingLines; }
    int GetPinnedEdge() const { return screen_.pinnedEdge; }
    int GetFirstHitLine() const { return screen_.firstHitLine; }
    int GetFirstHitLeft() const { return screen_.firstHitLeft; }

    void SetPrintLineCount(int lines) { printLines_ = lines; }
    int GetPrintWidth() const { return print_.width; }
    int GetPrintPitch() const { return print_.pitch; }
    int GetPrintFootnoteLineCount() const { return print_.footnoteLines; }
    int GetPrintHeadingLineCount() const { return print_.headingLines; }

private:
    void collectHits(const CHitList* hits);
    void makeHotSpots();

    std::int16_t index_ = 0;
    qm::TableRecord record_;
    std::string originalText_; ///< the text before any separator rewrite
    const qm::TableFontSet* screenFonts_ = nullptr;
    std::vector<CHitLocation> hits_;
    std::vector<HotSpot> hotSpots_;
    qm::TableLayoutResult screen_;
    qm::TableLayoutResult print_;
    int printLines_ = 0;
};
