#pragma once

// The printed form of an article's text: the chosen paragraphs laid out again in the print
// fonts at the printer's width into print line records (the TextLine form of the screen
// layout), then cut into pages. No widgets: the printer's fonts come through a TextMeasurer
// and the pictures' sizes through a LayoutHost, so tests run it with fakes.
//
// Printed lines start one inch (the printer's pixels per inch, P) from the left edge and end
// at W = page width - P. A page holds N = page height / line height - 10 lines below a header,
// a title and a page label, above the footer. The line records have no fixed limit: a long
// section is printed whole, page after page.

#include "article/ArticleLayout.h"
#include "article/HiliteStore.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CArticleDoc;
class CArticleSection;
class CParagraphInfo;

namespace qm {

/// What the article window asks the text to print (the choice bits of its print dialog).
enum ArticlePrintChoice : int {
    kPrintWholeArticle = 0x200,
    kPrintCurrentSection = 0x100,
    kPrintScreenPage = 0x80,
    kPrintSelection = 0x40,
};

/// The print fonts: 0-9 as the screen font slots (plain, bold, italic, fixed, small, small
/// lowered, symbol, mathematics, small italic, small italic lowered), 10-12 fonts 0-2
/// underlined, 13 the title font.
inline constexpr int kPrintFontCount = 13;
inline constexpr int kPrintTitleFont = 13;
inline constexpr int kPrintUnderlinedPlain = 10;

/// The print font of a style run; `underline` (a stored highlight) picks the underlined form
/// of fonts 0-2. Other styles have no underlined form.
int GetPrintFont(const StyleRun& run, bool underline);
/// The printer's page in device pixels and the print line height.
struct PrintPageMetrics {
    int pageWidth = 0;  ///< H
    int pageHeight = 0; ///< V
    int dpiX = 0;       ///< P: the left margin, and the right one
    int lineHeight = 1; ///< L: print font 0's height plus its external leading

    int printableWidth() const { return pageWidth - dpiX; }
    /// Lines a page holds; at least one, so a tiny page still advances.
    int linesPerPage() const;
    int headerY() const { return lineHeight; }
    int titleY() const { return 4 * lineHeight; }
    int bodyY() const { return 7 * lineHeight; }
    int footerY() const { return pageHeight - lineHeight; }
};

/// The paragraphs to print: sections firstSection..lastSection, from paragraph firstParagraph
/// of the first through lastParagraph of the last.
struct ArticlePrintRange {
    int choice = kPrintWholeArticle;
    int firstSection = 0;
    int lastSection = -1;
    int firstParagraph = 0;
    int lastParagraph = INT_MAX;
    bool isEmpty() const { return lastSection < firstSection; }
};

ArticlePrintRange wholeArticleRange(const CArticleDoc& doc);
ArticlePrintRange sectionRange(const CArticleDoc& doc, int section);
/// The paragraphs holding text from (startSection, startOffset) to (endSection, endOffset),
/// the end exclusive, in either order; paragraphs are printed whole. Empty when the two
/// positions are equal (an empty selection prints nothing).
ArticlePrintRange textRange(const CArticleDoc& doc, int choice, int startSection, int startOffset,
                            int endSection, int endOffset);
/// The paragraphs of laid-out lines `first` through `last` (the lines on screen).
ArticlePrintRange lineRange(int choice, const TextLine& first, const TextLine& last);

struct ArticlePrintSettings {
    bool noPictures = false;      ///< "DGP"
    std::optional<int> pageLimit; ///< "LPL" on: "MP" pages, one page for 0 or less
    /// Whether the lead picture of this RIN may be printed; none asked: it may.
    std::function<bool(std::uint32_t rin)> leadPictureCanPrint;
};

struct PrintedPage {
    int number = 1;
    std::string label; ///< "Page %d", or empty
    std::vector<TextLine> lines;
};

class ArticlePrintLayout {
public:
    /// `screenLineHeight` sizes the pictures' blocks, as on screen.
    ArticlePrintLayout(const CArticleDoc& doc, const PrintPageMetrics& metrics,
                       int screenLineHeight, TextMeasurer& measurer, LayoutHost* pictures);

    /// Lays the range out and cuts it into pages; at most the page limit's pages. A picture
    /// block that would run over the foot of a page starts the next page whole.
    std::vector<PrintedPage> paginate(const ArticlePrintRange& range,
                                      const ArticlePrintSettings& settings);

    /// The records laid out by the last paginate().
    const std::vector<TextLine>& records() const { return records_; }
    /// The lead picture's RIN when the last paginate() met it, else 0.
    std::uint32_t leadPictureRin() const { return leadPictureRin_; }

    /// The title font for a page: the title font on a page without a label, else font 1;
    /// font 1 when the title is wider than the printable width, font 0 when still wider.
    static int titleFont(bool labelled, int printableWidth,
                         const std::function<int(int font)>& titleWidth);

private:
    int LayOutPrintParagraph(const CArticleSection& section, const CParagraphInfo& paragraph, int s,
                             int p);
    int layOutPicture(const CParagraphInfo& paragraph, int s, int p, int sectionParagraphs);
    int layOutText(const CArticleSection& section, const CParagraphInfo& paragraph, int kind, int s,
                   int p);
    std::vector<PrintedPage> cutPages(int choice, std::optional<int> pageLimit) const;

    const CArticleDoc& doc_;
    PrintPageMetrics metrics_;
    int screenLineHeight_;
    TextMeasurer& measurer_;
    LayoutHost* pictureHost_;
    std::vector<TextLine> records_;
    PictureScan pictures_;
    int nextGif_ = 0;
    bool printPictures_ = true;
    std::function<bool(std::uint32_t)> leadPictureCanPrint_;
    std::uint32_t leadPictureRin_ = 0;
    int font_ = kFontPlain;
};

/// A piece of a printed line in one print font.
struct PrintPiece {
    int offset = 0; ///< in the section text
    int length = 0;
    int font = 0;
};
/// The pieces of text line `line` of `section`: cut at style runs and at the borders of the
/// stored highlights of that section (`marks`), a highlighted piece in its underlined font.
std::vector<PrintPiece> printPieces(const CArticleSection& section, int sectionIndex,
                                    const TextLine& line, std::span<const CStoredHilite> marks);

} // namespace qm
