#pragma once

// Printing an article's text: the print fonts made for the printer, the measurer and picture
// sizes the print layout (article/ArticlePrintLayout.h) works with, and the pages drawn with
// a QPainter: "Printed from Quillmark" at the top, the title in capitals, the page label, the
// lines with their styles, stored highlights underlined, the pictures scaled to their
// block, and the publisher's notice at the foot.
//
// Liberation Serif stands in for the face the articles were printed in; symbol and
// mathematics runs are mapped to Unicode as on screen.

#include "article/ArticlePrintLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

class CArticleDoc;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace qm {

inline constexpr const char* kArticlePrintDocName = "Quillmark Multimedia Encyclopedia Article";

/// The 13 print fonts and the title font, sized for one device.
class PrintFonts {
public:
    explicit PrintFonts(QPaintDevice* device);

    const QFont& font(int index) const { return fonts_[static_cast<std::size_t>(index)]; }
    const QFontMetrics& metrics(int index) const
    {
        return *metrics_[static_cast<std::size_t>(index)];
    }
    /// The characters `bytes` show in print font `index`.
    static QString decode(int index, std::string_view bytes);
    int width(int index, std::string_view bytes) const;
    /// Height plus external leading of font 0: the print line height.
    int lineHeight() const;

private:
    std::array<QFont, kPrintFontCount + 1> fonts_;
    std::array<std::optional<QFontMetrics>, kPrintFontCount + 1> metrics_;
};

/// What one article print needs.
struct ArticlePrintJob {
    const CArticleDoc* doc = nullptr;
    ArticlePrintRange range;
    ArticlePrintSettings settings;
    std::vector<CStoredHilite> marks; ///< the article's stored highlights
    int screenLineHeight = kMinLineHeight;
};

/// The settings of the reader's options: "DGP", "LPL" and "MP".
ArticlePrintSettings articlePrintSettings();

/// The page metrics of `device` with `fonts`.
PrintPageMetrics printPageMetrics(const QPaintDevice& device, const PrintFonts& fonts);

/// The job laid out and cut into pages for `device`.
std::vector<PrintedPage> layOutArticlePrint(QPaintDevice& device, const ArticlePrintJob& job);

/// Draws one page on `painter` (whose device the fonts were made for).
void PrintPage(QPainter& painter, const PrintFonts& fonts, const PrintPageMetrics& metrics,
               const ArticlePrintJob& job, const PrintedPage& page);

/// Prints the job on `printer`, chosen already; returns the pages printed. Nothing to print
/// starts no document and returns 0.
int printArticle(QPrinter& printer, const ArticlePrintJob& job);

/// The pages as images of `widthInches` x `heightInches` at `dpi` (to look at them).
std::vector<QImage> renderArticlePages(const ArticlePrintJob& job, double widthInches,
                                       double heightInches, int dpi);

} // namespace qm
