// Printing the table window's table: the printer layout, then page by page the header, the
// title, the page number, the repeated heading rows, the page's lines, the footnotes and the
// publisher's notice.

#include "article/table/TablePaging.h"
#include "article/table/ui/CArticleTableTextWin.h"
#include "article/table/ui/CTableFootnoteWin.h"
#include "article/table/ui/CTableMainWin.h"
#include "platform/Cp1252.h"
#include "ui/PrintDialog.h"
#include "ui/PrintPage.h"
#include "ui/PrintedFile.h"

#include <QPainter>
#include <QPrinter>

namespace {

// At 300 dots an inch the left margin of 90 dots is 0.3 inch and the inset of the page number two
// thirds of an inch.
constexpr int kPrintResolution = 300;
constexpr int kPrintLeftMargin = 90;
constexpr int kPageNumberInset = 200;
// Counted from 1, so the number's top lies two line heights down the page.
constexpr int kPageNumberLine = 3;

/// x that centres `text` on a page `pageWidth` wide, not left of 0.
int centred(const QFontMetrics& metrics, const QString& text, int pageWidth)
{
    // Text wider than the page starts at 0 and runs off the right edge only.
    return std::max(0, (pageWidth - metrics.horizontalAdvance(text)) / 2);
}

// `drawText` wants a baseline, so the ascent is added to `top`; it is measured on the painter's
// own device, because a font sized in points has a different ascent in dots on a printer.
void drawTop(QPainter& painter, const QFont& font, int x, int top, const QString& text)
{
    painter.setFont(font);
    painter.drawText(QPoint(x, top + QFontMetrics(font, painter.device()).ascent()), text);
}

} // namespace

bool CTableMainWin::AdviseLandscape(std::string_view text)
{
    return ask(qm::fromCp1252(text));
}

// Needs `printer_`, which PrintTo sets just around LayoutPrint. Each call frees the set before it,
// so a reference from an earlier call is dead; PrintTo draws with the last set made.
const qm::TableFontSet& CTableMainWin::CreatePrintFonts(int sizeValue)
{
    printerFonts_ = qm::QtTableFonts::forPrinter(*printer_, sizeValue);
    return *printerFonts_;
}

void CTableMainWin::Print()
{
    if (!table_)
        return;
    const int pageLimit = qm::printPageLimit();
    QPrinter printer(QPrinter::HighResolution);
    // Set before PrintTo reads the page size, since the layout is worked out in these dots.
    printer.setResolution(kPrintResolution);
    const bool chosen =
        printDialog_ ? printDialog_(printer)
                     : qm::execPrintDialog(printer, this, qm::fromCp1252(source_.tableTitle));
    if (!chosen)
        return;
    if (!printer.isValid()) {
        tell(QString::fromLatin1(kNoPrinter));
        return;
    }
    PrintTo(printer, pageLimit);
}

// Lays the whole table out first, then plans the pages and draws them. The result is 0 when there
// is no table, no line or page to print, or the painter or the finished file fails.
int CTableMainWin::PrintTo(QPrinter& printer, int pageLimit)
{
    if (!table_)
        return 0;
    printer.setDocName(QString::fromLatin1(kPrintDocName));
    printer_ = &printer;
    const int pageWidth = printer.width();
    const int pageHeight = printer.height();
    const int printedLines = table_->LayoutPrint(pageWidth, pageHeight, *this);
    printer_ = nullptr;
    if (printedLines < 1 || !printerFonts_)
        return 0;
    table_->SetPrintLineCount(printedLines);

    const qm::QtTableFonts& fonts = *printerFonts_;
    const int lineHeight = std::max(1, fonts.body().lineHeight);
    const int printWidth = table_->GetPrintWidth();
    // A centred table 1800 dots wide on a page of 2400 gets a margin of 300; one that fills the
    // page, or is not centred, starts at 90.
    const int margin = printWidth < pageWidth && table_->GetRecord().centred()
                           ? (pageWidth - printWidth) / 2
                           : kPrintLeftMargin;
    const QString header = QString::fromLatin1(qm::kPrintHeader);
    // Windows-1252 has one byte to a character, so the cut cannot split one.
    printTitle_ = source_.printTitle.substr(0, kTitleLimit);
    const QString title = qm::fromCp1252(printTitle_);
    const QString footer = QString::fromLatin1(qm::kPrintFooter);
    const QFontMetrics small(fonts.smallFont(), &printer);
    const QFontMetrics plain(fonts.font(qm::TableFont::Plain), &printer);
    const qm::TablePagePlan plan =
        qm::planTablePages(pageHeight, lineHeight, printedLines, table_->GetPrintHeadingLineCount(),
                           hasFootnotes() ? table_->GetPrintFootnoteLineCount() : 0, pageLimit);
    if (plan.pages.empty())
        return 0;

    // Both ways out below put the saved colour back; a new early return must do so too.
    const QColor savedBackground = textBackground_;
    textBackground_ = Qt::white;
    qm::PrintedFile file(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        textBackground_ = savedBackground;
        return 0;
    }
    painter.setPen(Qt::black);
    int printed = 0;
    for (const qm::TablePage& page : plan.pages) {
        // The painter opens the first page itself, so a new page is asked for only between pages.
        if (printed > 0)
            printer.newPage();
        const int ascentGap = plain.height() - plain.descent();
        drawTop(painter, fonts.smallFont(), centred(small, header, pageWidth),
                small.height() - small.descent(), header);
        drawTop(painter, fonts.font(qm::TableFont::Plain), centred(plain, title, pageWidth),
                lineHeight + ascentGap, title);
        const QString number = QStringLiteral("Page %1").arg(page.number);
        drawTop(painter, fonts.font(qm::TableFont::Plain),
                pageWidth - plain.horizontalAdvance(number) - kPageNumberInset,
                (kPageNumberLine - 1) * lineHeight, number);
        textPane_->PrintPage(painter, fonts, lineHeight, pageWidth, margin, kPrintTopMarginLines,
                             page.firstLine, page.lastLine);
        if (hasFootnotes())
            footnotePane_->PrintFootnotes(painter, fonts, lineHeight, plan.footnoteOffset);
        // The last line of the page as the plan counts them.
        drawTop(painter, fonts.smallFont(), centred(small, footer, pageWidth),
                (plan.linesPerPage - 1) * lineHeight, footer);
        ++printed;
    }
    // The painter ends before `finish()`, as the printer completes its output when painting ends.
    painter.end();
    textBackground_ = savedBackground;
    return file.finish() ? printed : 0;
}
