/*
 * Prints dictionary text on pages measured from the paper's corner. Both panes' jobs go through
 * printJob, which takes the running print command's printer or sets up one behind a dialog, then
 * calls the function that draws. Drawing goes through a PageWriter: Begin() must succeed before
 * anything is drawn, and End() puts the last footer and closes the painter. Definitions are split
 * into rows and pages by planPrintedRows, while the word list is drawn row by row on a single
 * page.
 */
#include "dictionary/ui/DictionaryPrinting.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/PrintedRows.h"
#include "dictionary/ui/FontMeasurer.h"
#include "platform/Cp1252.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/PrintDialog.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <optional>

namespace qm::dict {

namespace {

constexpr int kHeaderTop = 100;
constexpr int kFooterLift = 200;
constexpr int kFrameInset = 10;

PrintDialogRunner& dialogRunner()
{
    // One object shared by the setter and runPrintDialog; while it is empty the standard dialog is
    // shown.
    static PrintDialogRunner runner;
    return runner;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent, const QString& title)
{
    if (const PrintDialogRunner& runner = dialogRunner())
        return runner(printer, parent);
    return execPrintDialog(printer, parent, title);
}

/// Prints with `print` on the printer of the print command running (one dialog, one document
/// for all its parts), else on a printer of its own after the dialog.
void printJob(QWidget* parent, const QString& title, const std::function<void(QPrinter&)>& print)
{
    if (sharedPrintJobRunning()) {
        // With no printer chosen this part prints nothing, and no dialog of its own follows.
        if (QPrinter* shared = choosePrinter(parent))
            print(*shared);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (runPrintDialog(printer, parent, title))
        print(printer);
}

/// A font `points` high on the 600-units-per-inch page.
QFont pageFont(int points, int weight, bool italic = false)
{
    QFont font = dictionaryFont(points, weight, italic);
    // A pixel here is one unit of the page, so the size doesn't depend on the printer's
    // resolution: 11 points give 11 * 600 / 72 = 91 units, 7 points give 58.
    font.setPixelSize(points * kPrintDpi / 72);
    return font;
}

/// One printed part: the page in 1/600 inch from the paper's corner, the header and footer,
/// and a pen position. Its pages join the print command's document when one runs.
class PageWriter {
public:
    PageWriter(QPrinter& printer, const char* documentName, int inset)
        : printer_(printer)
        , small_(pageFont(7, 400))
    {
        setPrintDocName(printer_, QString::fromLatin1(documentName));
        const QRectF paper = printer_.paperRect(QPrinter::Inch);
        width_ = int(paper.width() * kPrintDpi);
        height_ = int(paper.height() * kPrintDpi);
        // On paper of 8.5 by 11 inches the page is 5100 by 6600 units; an inset of 300 puts the
        // text between (300, 400) and (4800, 6200).
        text_ = QRect(QPoint(inset, inset + 100), QPoint(width_ - inset, height_ - inset - 100));
        left_ = inset;
    }

    bool Begin()
    {
        painter_.emplace(printer_);
        // The printer may refuse to start a document. The callers then return 0 without calling
        // End(), which needs an active painter.
        if (!painter_->isActive())
            return false;
        // The painter draws on the printable area; the page is laid out on the whole paper.
        const QRectF paper = printer_.paperRect(QPrinter::Inch);
        const QRectF page = printer_.pageRect(QPrinter::Inch);
        // Moves the origin to the paper's corner. If the printable area starts 0.25 inch inside
        // the left edge, the window starts at 150, so x = 150 falls on the first printable column.
        painter().setWindow(int((page.left() - paper.left()) * kPrintDpi),
                            int((page.top() - paper.top()) * kPrintDpi),
                            int(page.width() * kPrintDpi), int(page.height() * kPrintDpi));
        pages_ = 1;
        DrawHeader();
        return true;
    }
    void NextPage()
    {
        // The footer has to go on before newPage(), after which drawing lands on the next sheet.
        DrawFooter();
        printer_.newPage();
        ++pages_;
        DrawHeader();
    }
    void End()
    {
        DrawFooter();
        painter_.reset(); // a document of its own ends; printed to a file, it takes its place
    }

    QPainter& painter() { return **painter_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pages() const { return pages_; }
    int left() const { return left_; }

    int y = 0;
    QRect text_;
    int left_;

private:
    void DrawHeader()
    {
        painter().setFont(small_);
        painter().setPen(Qt::black);
        const int h = QFontMetrics(small_).height();
        painter().drawText(QRect(kFrameInset, kHeaderTop, width_ - 2 * kFrameInset, h),
                           Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(kPrintHeader));
        // Every page starts its pen at the top of text_, so a caller that changes text_ must do so
        // before Begin().
        y = text_.top();
    }
    void DrawFooter()
    {
        painter().setFont(small_);
        const int h = QFontMetrics(small_).height();
        painter().drawText(QRect(kFrameInset, height_ - kFooterLift, width_ - 2 * kFrameInset, h),
                           Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(kPrintFooter));
    }

    QPrinter& printer_;
    std::optional<PrintPainter> painter_;
    QFont small_;
    int width_ = 0;
    int height_ = 0;
    int pages_ = 0;
};

/// Draws one row from `left`: markup bytes switch the face and take no width.
void drawRow(QPainter& painter, const FontMeasurer& fonts, const PrintedRow& row, int left)
{
    // A wrapped row starts in the face the planning gave it, as the markup that set it may stand
    // in an earlier row.
    Face face = row.face;
    int x = left;
    std::size_t start = 0;
    const std::string_view text = row.text;
    // Runs one step past the last byte so that the final run is drawn too; the byte is then a
    // dummy that `end` keeps from being read as markup.
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        const bool end = pos == text.size();
        const auto byte = end ? std::uint8_t(0) : static_cast<std::uint8_t>(text[pos]);
        if (!end && !isMarkup(byte))
            continue;
        if (pos > start) {
            const std::string_view run = text.substr(start, pos - start);
            const QFont& font = fonts.font(face);
            painter.setFont(font);
            painter.drawText(QPoint(x, row.y + QFontMetrics(font).ascent()), fromCp1252(run));
            x += fonts.width(run, face);
        }
        if (!end && byte <= kLastFaceByte)
            face = faceOfMarkup(byte);
        start = pos + 1;
    }
}

} // namespace

void setPrintDialogRunner(PrintDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

PageLimit readPageLimit()
{
    const AppServices* app = appServices();
    // Without the application's services the default limit applies, which is off.
    if (!app)
        return {};
    PageLimit limit;
    limit.on = app->GetProfileValue(settings::kSectionProduct, settings::kKeyLimitPrintout)
                   .compare(u"y", Qt::CaseInsensitive) == 0;
    limit.pages = app->GetProfileInt(settings::kSectionProduct, settings::kKeyMaxPages, 0);
    return limit;
}

int printDefinitionLines(QPrinter& printer, const std::vector<std::string>& lines, PageLimit limit)
{
    if (lines.empty())
        return 0; // a document without pages
    PageWriter page(printer, kDefinitionsDocName, 300);
    const FontMeasurer fonts({pageFont(11, 400), pageFont(11, 700), pageFont(11, 400, true)});
    if (!page.Begin())
        return 0;
    PageBody body;
    body.left = page.left();
    body.right = page.width() - 300;
    body.top = page.text_.top();
    body.bottom = page.height() - 400;
    // The tallest of the three faces sets the row height, so rows don't overlap whichever faces
    // they mix.
    for (const Face face : {Face::Regular, Face::Bold, Face::Italic})
        body.rowHeight = std::max(body.rowHeight, QFontMetrics(fonts.font(face)).height());
    // Zero stands for no limit here, so a limit that is on with 0 pages is raised to 1 rather than
    // turned off.
    body.maxPages = limit.on ? std::max(1, limit.pages) : 0;
    for (const PrintedRow& row : planPrintedRows(lines, fonts, body)) {
        // Rows count pages from 0, the writer from 1: a row on page 1 while pages() is 1 starts
        // the second page. The loop also covers a row that lies several pages on.
        while (page.pages() <= row.page)
            page.NextPage();
        drawRow(page.painter(), fonts, row, body.left);
    }
    const int pages = page.pages();
    page.End();
    return pages;
}

int printWordListRows(QPrinter& printer, const std::vector<std::string>& rows)
{
    PageWriter page(printer, kWordListDocName, 1200);
    // Replaces the constructor's area, whose top would be 1300, before Begin() takes the pen
    // position from it.
    page.text_ = QRect(QPoint(1200, 1200), QPoint(page.width() - 1200, page.height() - 1200));
    page.left_ = 1200;
    if (!page.Begin())
        return 0;
    const QFont bold = pageFont(11, 700);
    QPainter& painter = page.painter();
    // Set after Begin(), because drawing the header leaves its small font in the painter.
    painter.setFont(bold);
    const QFontMetrics metrics(bold);
    int printed = 0;
    for (const std::string& row : rows) {
        std::string text;
        for (const char c : row) {
            // The list is printed in bold throughout, so markup is dropped instead of switching
            // faces.
            if (!isMarkup(static_cast<std::uint8_t>(c)))
                text += c;
        }
        painter.drawText(QPoint(page.left(), page.y + metrics.ascent()), fromCp1252(text));
        page.y += metrics.height();
        ++printed;
    }
    page.End();
    return printed;
}

void printDefinitions(QWidget* parent, const std::vector<std::string>& lines, const QString& title)
{
    const PageLimit limit = readPageLimit();
    // Capturing by reference works because printJob calls the function before it returns.
    printJob(parent, title,
             [&](QPrinter& printer) { printDefinitionLines(printer, lines, limit); });
}

void printWordList(QWidget* parent, const std::vector<std::string>& rows, const QString& title)
{
    printJob(parent, title, [&](QPrinter& printer) { printWordListRows(printer, rows); });
}

} // namespace qm::dict
