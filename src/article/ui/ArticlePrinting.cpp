/*
 * Lays an article out for a paint device and draws the resulting pages, either on a printer or
 * into images. Both ways first call layOutArticlePrint, which measures with fonts made for the
 * device, and then PrintPage once for each page with a second set made for the same device. The
 * two sets have to agree, because lines broken with one are drawn with the other. The page records
 * hold offsets into the article's text and picture area, so the job's document must stay the same
 * from layout to drawing. Vertical positions handed to the drawing helpers are the bottoms of
 * lines, not baselines.
 */
#include "article/ui/ArticlePrinting.h"

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/ui/ArticleFonts.h"
#include "platform/Cp1252.h"
#include "ui/CDib.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace qm {

namespace {

QFont serif(int points, QPaintDevice* device)
{
    // Binding the font to the device makes the point size resolve at that device's resolution.
    // Without kerning no pair adjustments enter the widths, which helps pieces measured one by one
    // to line up.
    QFont font(QFont(QStringLiteral("Liberation Serif")), device);
    font.setPointSize(points);
    font.setKerning(false);
    return font;
}

// Gives the layout the same widths that PrintLine later advances by; the fonts are held by
// reference and must outlive it.
class PrintMeasurer : public TextMeasurer {
public:
    explicit PrintMeasurer(const PrintFonts& fonts)
        : fonts_(fonts)
    {
    }
    int fontLineHeight() override { return fonts_.lineHeight(); }
    int indentUnit() override { return fonts_.width(0, " "); }
    int textWidth(int font, std::string_view text) override { return fonts_.width(font, text); }

private:
    const PrintFonts& fonts_;
};

/// Picture sizes from the GIFs themselves.
class GifSizes : public LayoutHost {
public:
    std::optional<PixelSize> pictureSize(std::span<const std::uint8_t> gif) override
    {
        // The size comes from decoding the whole GIF; data that cannot be read gives no size.
        CDib dib;
        if (!dib.ReadGifMemory(gif.data(), gif.size()))
            return std::nullopt;
        return PixelSize{dib.GetWidth(), dib.GetHeight()};
    }
    std::optional<PixelSize> createThumbnail(int, std::uint32_t) override { return std::nullopt; }
};

/// Draws `text` centred on the page width with its bottom at `y`.
void drawCentred(QPainter& painter, const PrintFonts& fonts, int font, const QString& text,
                 int pageWidth, int y)
{
    const QFontMetrics& m = fonts.metrics(font);
    painter.setFont(fonts.font(font));
    // drawText wants a baseline, hence the descent is taken off. Text 200 wide on a page of 800
    // starts at 300; text wider than the page starts left of it and loses both ends equally.
    painter.drawText((pageWidth - m.horizontalAdvance(text)) / 2, y - m.descent(), text);
}

void drawPicture(QPainter& painter, const PrintPageMetrics& metrics, const CArticleDoc& doc,
                 const TextLine& rec, int y)
{
    const auto area = doc.GetInlinePictureArea();
    // The first test keeps the subtraction from going below zero, and subtracting avoids a sum
    // that could overflow. With an area of 1000 bytes, offset 900 and length 200 fail, as only 100
    // bytes remain.
    if (rec.offset >= area.size() || rec.length > area.size() - rec.offset)
        return;
    CDib dib;
    if (!dib.ReadGifMemory(area.data() + rec.offset, rec.length) || dib.GetWidth() <= 0 ||
        dib.GetHeight() <= 0)
        return; // a picture that cannot be decoded is left blank
    // Whole percentages keep the proportions, and the smaller one fits both ways. For a 400 x 300
    // picture, page width 800, line height 20 and 16 block lines, across is 200 and down is 20 *
    // 15 * 100 / 300 = 100, so it is drawn at 400 x 300 from x 200. One line of the block stays
    // free.
    const int across = metrics.pageWidth * 100 / dib.GetWidth();
    const int down = metrics.lineHeight * (rec.blockLines - 1) * 100 / dib.GetHeight();
    const int percent = std::min(across, down);
    const int w = dib.GetWidth() * percent / 100;
    const int h = dib.GetHeight() * percent / 100;
    dib.DrawStretched(painter, (metrics.pageWidth - w) / 2, y - metrics.lineHeight, w, h);
}

void PrintLine(QPainter& painter, const PrintFonts& fonts, const CArticleSection& section,
               const TextLine& rec, int y, const std::vector<CStoredHilite>& marks)
{
    int x = rec.x;
    const std::string_view text = section.GetText();
    const QFontMetrics& plain = fonts.metrics(kFontPlain);
    const int lineBaseline = y - plain.descent();
    for (const PrintPiece& piece : printPieces(section, rec.section, rec, marks)) {
        const std::string_view bytes = text.substr(static_cast<std::size_t>(piece.offset),
                                                   static_cast<std::size_t>(piece.length));
        // Raised pieces are lifted from the plain font's baseline, while the others rest their own
        // descent on the line's bottom. With y 100, a plain descent of 4 and a small one of 3,
        // plain text sits at 96 and small unraised text at 97, slightly lower.
        const int baseline = isRaisedFont(piece.font) ? lineBaseline - raisedRunLift(plain.ascent())
                                                      : y - fonts.metrics(piece.font).descent();
        painter.setFont(fonts.font(piece.font));
        painter.drawText(x, baseline, PrintFonts::decode(piece.font, bytes));
        x += fonts.width(piece.font, bytes);
    }
}

} // namespace

PrintFonts::PrintFonts(QPaintDevice* device)
{
    const auto make = [device](int points, bool bold = false, bool italic = false) {
        QFont font = serif(points, device);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    };
    fonts_[kFontPlain] = make(13);
    fonts_[kFontBold] = make(13, true);
    fonts_[kFontItalic] = make(13, false, true);
    fonts_[kFontFixed] = make(13);
    fonts_[kFontSmall] = make(9);
    fonts_[kFontSmallLowered] = make(9);
    fonts_[kFontSymbol] = make(13);
    fonts_[kFontMath] = make(13, false, true);
    fonts_[kFontSmallItalic] = make(9, false, true);
    fonts_[kFontSmallItalicLowered] = make(9, false, true);
    // These are copies, so the first three fonts must be complete before this loop.
    for (int i = 0; i < 3; ++i) {
        QFont underlined = fonts_[static_cast<std::size_t>(i)];
        underlined.setUnderline(true);
        fonts_[static_cast<std::size_t>(kPrintUnderlinedPlain + i)] = underlined;
    }
    fonts_[kPrintTitleFont] = make(16, true);
    // Comes last because metrics are taken from the finished fonts; metrics() dereferences its
    // entry unchecked, so each font needs one.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        metrics_[i].emplace(fonts_[i], device);
}

QString PrintFonts::decode(int index, std::string_view bytes)
{
    // The underlined fonts show what fonts 0-2 show; the title is Windows-1252 text.
    int slot = index;
    // The title index is tested first so that it cannot fall into the range test below and be
    // taken for an underlined font.
    if (index == kPrintTitleFont)
        slot = kFontPlain;
    else if (index >= kPrintUnderlinedPlain)
        slot = index - kPrintUnderlinedPlain;
    return ArticleFonts::decode(slot, bytes);
}

int PrintFonts::width(int index, std::string_view bytes) const
{
    // Measures the decoded characters, the same string PrintLine draws, and not the raw bytes.
    return metrics(index).horizontalAdvance(decode(index, bytes));
}

int PrintFonts::lineHeight() const
{
    const QFontMetrics& m = metrics(kFontPlain);
    // A negative leading is ignored: height 20 with leading -1 gives 20, with leading 3 it gives
    // 23.
    return m.height() + std::max(0, m.leading());
}

ArticlePrintSettings articlePrintSettings()
{
    ArticlePrintSettings settings;
    settings.noPictures = printPicturesDisabled();
    settings.pageLimit = printPageLimitSetting();
    return settings;
}

PrintPageMetrics printPageMetrics(const QPaintDevice& device, const PrintFonts& fonts)
{
    PrintPageMetrics metrics;
    metrics.pageWidth = device.width();
    metrics.pageHeight = device.height();
    metrics.dpiX = device.logicalDpiX();
    // At least 1, so the page arithmetic never meets a line height of zero.
    metrics.lineHeight = std::max(fonts.lineHeight(), 1);
    return metrics;
}

std::vector<PrintedPage> layOutArticlePrint(QPaintDevice& device, const ArticlePrintJob& job)
{
    // An empty result tells printArticle that there is nothing to print.
    if (!job.doc || !job.doc->IsLoaded() || job.range.isEmpty())
        return {};
    const PrintFonts fonts(&device);
    PrintMeasurer measurer(fonts);
    GifSizes pictures;
    ArticlePrintLayout layout(*job.doc, printPageMetrics(device, fonts), job.screenLineHeight,
                              measurer, &pictures);
    return layout.paginate(job.range, job.settings);
}

void PrintPage(QPainter& painter, const PrintFonts& fonts, const PrintPageMetrics& metrics,
               const ArticlePrintJob& job, const PrintedPage& page)
{
    const CArticleDoc& doc = *job.doc;
    painter.save();
    painter.setPen(Qt::black);
    drawCentred(painter, fonts, kFontSmall, QString::fromLatin1(kPrintHeader), metrics.pageWidth,
                metrics.headerY());

    // Decoded before the capitals are made, so that accented letters are raised too.
    const QString title = fromCp1252(doc.GetTitle()).toUpper();
    const int titleFont =
        ArticlePrintLayout::titleFont(!page.label.empty(), metrics.printableWidth(), [&](int font) {
            return fonts.metrics(font).horizontalAdvance(title);
        });
    drawCentred(painter, fonts, titleFont, title, metrics.pageWidth, metrics.titleY());
    const int labelY = metrics.titleY() + fonts.metrics(titleFont).height();
    if (!page.label.empty())
        drawCentred(painter, fonts, kFontPlain, QString::fromStdString(page.label),
                    metrics.pageWidth, labelY);

    // Nothing runs into the footer: a picture taller than a page is cut at its foot.
    const int rows = metrics.linesPerPage();
    // bodyY is the bottom of the first line, so the clip begins one line higher. With bodyY 100,
    // line height 20 and 30 rows it spans 80 to 680, and the last row's bottom is 100 + 29 * 20 =
    // 680.
    painter.setClipRect(0, metrics.bodyY() - metrics.lineHeight, metrics.pageWidth,
                        rows * metrics.lineHeight);
    std::unique_ptr<CArticleSection> section;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const TextLine& rec = page.lines[i];
        const int y = metrics.bodyY() + static_cast<int>(i) * metrics.lineHeight;
        if (rec.kind == kLinePicture) {
            if (rec.lineInBlock == 0)
                drawPicture(painter, metrics, doc, rec, y);
            continue; // the block's other records are the picture's room
        }
        if (rec.length == 0)
            continue;
        // The section is kept while consecutive lines share it and fetched again only when the
        // index changes.
        if (!section || section->GetIndex() != rec.section)
            section = doc.GetSection(rec.section);
        if (section)
            PrintLine(painter, fonts, *section, rec, y, job.marks);
    }
    // The footer has to be drawn without the body's clip.
    painter.setClipping(false);
    drawCentred(painter, fonts, kFontSmallLowered, QString::fromLatin1(kPrintFooter),
                metrics.pageWidth, metrics.footerY());
    painter.restore();
}

int printArticle(QPrinter& printer, const ArticlePrintJob& job)
{
    // The name must be set before the painter opens the print job.
    setPrintDocName(printer, QString::fromLatin1(kArticlePrintDocName));
    const std::vector<PrintedPage> pages = layOutArticlePrint(printer, job);
    if (pages.empty())
        return 0;
    PrintPainter painter(printer);
    if (!painter.isActive())
        return 0;
    const PrintFonts fonts(&printer);
    const PrintPageMetrics metrics = printPageMetrics(printer, fonts);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The printer's first page is open once painting begins, so three pages need only two
        // calls; one more would leave a blank sheet.
        if (i > 0)
            printer.newPage();
        PrintPage(*painter, fonts, metrics, job, pages[i]);
    }
    painter.end();
    return static_cast<int>(pages.size());
}

std::vector<QImage> renderArticlePages(const ArticlePrintJob& job, double widthInches,
                                       double heightInches, int dpi)
{
    QImage sheet(static_cast<int>(std::lround(widthInches * dpi)),
                 static_cast<int>(std::lround(heightInches * dpi)), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 100 dpi becomes 3937 dots per metre. This has to be set before the
    // layout, since the fonts take their pixel size from the image's resolution.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    std::vector<QImage> images;
    const std::vector<PrintedPage> pages = layOutArticlePrint(sheet, job);
    const PrintFonts fonts(&sheet);
    const PrintPageMetrics metrics = printPageMetrics(sheet, fonts);
    for (const PrintedPage& page : pages) {
        // The copy keeps the sheet's size and resolution, so the fonts made for the sheet fit it.
        QImage image = sheet;
        image.fill(Qt::white);
        QPainter painter(&image);
        PrintPage(painter, fonts, metrics, job, page);
        // Painting must end before the image is moved away from under the painter.
        painter.end();
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace qm
