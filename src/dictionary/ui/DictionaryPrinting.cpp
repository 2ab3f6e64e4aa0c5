#include "dictionary/ui/DictionaryPrinting.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/ui/FontMeasurer.h"
#include "platform/Cp1252.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/PrintPage.h"
#include "ui/PrintedFile.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

namespace qm::dict {

namespace {

constexpr int kHeaderTop = 100;
constexpr int kFooterLift = 200;
constexpr int kFrameInset = 10;

PrintDialogRunner& dialogRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (const PrintDialogRunner& runner = dialogRunner())
        return runner(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

/// A font `points` high on the 600-units-per-inch page.
QFont pageFont(int points, int weight, bool italic = false)
{
    QFont font = dictionaryFont(points, weight, italic);
    font.setPixelSize(points * kPrintDpi / 72);
    return font;
}

/// One print job: the page in 1/600 inch, the header and footer, and a pen position.
class PageWriter {
public:
    PageWriter(QPrinter& printer, const char* documentName, int inset)
        : printer_(printer)
        , small_(pageFont(7, 400))
    {
        printer_.setDocName(QString::fromLatin1(documentName));
        printer_.setFullPage(true);
        const QRectF paper = printer_.paperRect(QPrinter::Inch);
        width_ = int(paper.width() * kPrintDpi);
        height_ = int(paper.height() * kPrintDpi);
        text_ = QRect(QPoint(inset, inset + 100), QPoint(width_ - inset, height_ - inset - 100));
        left_ = inset;
    }

    bool Begin()
    {
        file_.emplace(printer_);
        if (!painter_.begin(&printer_))
            return false;
        painter_.setWindow(0, 0, width_, height_);
        pages_ = 1;
        DrawHeader();
        return true;
    }
    void NextPage()
    {
        DrawFooter();
        printer_.newPage();
        ++pages_;
        DrawHeader();
    }
    void End()
    {
        DrawFooter();
        painter_.end();
        file_.reset(); // the document, printed to a file, takes the file's place
    }

    QPainter& painter() { return painter_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pages() const { return pages_; }
    int left() const { return left_; }

    int x = 0;
    int y = 0;
    int rows = 0;
    QRect text_;
    int left_;

private:
    void DrawHeader()
    {
        painter_.setFont(small_);
        painter_.setPen(Qt::black);
        const int h = QFontMetrics(small_).height();
        painter_.drawText(QRect(kFrameInset, kHeaderTop, width_ - 2 * kFrameInset, h),
                          Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(kPrintHeader));
        x = text_.left();
        y = text_.top();
        rows = 0;
    }
    void DrawFooter()
    {
        painter_.setFont(small_);
        const int h = QFontMetrics(small_).height();
        painter_.drawText(QRect(kFrameInset, height_ - kFooterLift, width_ - 2 * kFrameInset, h),
                          Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(kPrintFooter));
    }

    QPrinter& printer_;
    std::optional<qm::PrintedFile> file_;
    QPainter painter_;
    QFont small_;
    int width_ = 0;
    int height_ = 0;
    int pages_ = 0;
};

/// Prints one pane line from the writer's position, wrapping with the indent.
void printLine(PageWriter& page, const FontMeasurer& fonts, Face& face, std::string_view line,
               int right)
{
    QPainter& painter = page.painter();
    bool printed = false;
    int lastHeight = QFontMetrics(fonts.font(face)).height();
    std::string word;
    const auto draw = [&](std::string_view text) {
        const QFont& font = fonts.font(face);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        painter.drawText(QPoint(page.x, page.y + metrics.ascent()), fromCp1252(text));
        page.x += fonts.width(text, face);
        lastHeight = metrics.height();
        printed = true;
    };
    const auto place = [&](bool followedBySpace) {
        if (word.empty())
            return;
        const int w = fonts.width(word, face);
        const bool fits = followedBySpace ? page.x + w <= right : page.x + w < right;
        if (!fits && page.x > page.left()) {
            page.x = page.left();
            page.y += QFontMetrics(fonts.font(face)).height();
            ++page.rows;
            draw(kIndent);
        }
        draw(word);
        word.clear();
    };
    for (const char c : line) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (isMarkup(byte)) {
            place(false);
            if (byte <= kLastFaceByte)
                face = faceOfMarkup(byte);
        } else if (byte == ' ' || byte == 0xFF) {
            word += ' ';
            place(true);
        } else if (byte == kTab) {
            word += kIndent;
        } else if (byte != kLineEnd && byte != kCarriageReturn) {
            word += c;
        }
    }
    place(false);
    if (printed) {
        page.x = page.left();
        page.y += lastHeight;
        ++page.rows;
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
    const int rowsPerPage = (page.height() - 600) / 100;
    const int right = page.width() - 300;
    Face face = Face::Regular;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (page.rows >= rowsPerPage) {
            if (limit.on && page.pages() >= limit.pages)
                break;
            page.NextPage();
        }
        // A page starts in the regular face, not in the header's small one.
        if (page.rows == 0)
            face = Face::Regular;
        printLine(page, fonts, face, lines[n], right);
    }
    const int pages = page.pages();
    page.End();
    return pages;
}

int printWordListRows(QPrinter& printer, const std::vector<std::string>& rows)
{
    PageWriter page(printer, kWordListDocName, 1200);
    page.text_ = QRect(QPoint(1200, 1200), QPoint(page.width() - 1200, page.height() - 1200));
    page.left_ = 1200;
    if (!page.Begin())
        return 0;
    const QFont bold = pageFont(11, 700);
    QPainter& painter = page.painter();
    painter.setFont(bold);
    const QFontMetrics metrics(bold);
    int printed = 0;
    for (const std::string& row : rows) {
        std::string text;
        for (const char c : row) {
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

void printDefinitions(QWidget* parent, const std::vector<std::string>& lines)
{
    const PageLimit limit = readPageLimit();
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrintDialog(printer, parent))
        return;
    printDefinitionLines(printer, lines, limit);
}

void printWordList(QWidget* parent, const std::vector<std::string>& rows)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrintDialog(printer, parent))
        return;
    printWordListRows(printer, rows);
}

} // namespace qm::dict
