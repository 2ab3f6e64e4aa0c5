/*
 * Prints a list of entries over as many pages as it needs. printListPages starts the job and
 * loops, passing the index that printListPage returns back in as the next page's first entry and
 * recording that same index as the page's end. Within a page a running top moves down by the
 * height of each entry, measured before it is drawn, so that the page break is decided first.
 * Margins, heading and notice are placed in grid units, while an entry's own left, continuation,
 * room and band are used as device pixels.
 */
#include "ui/PrintedList.h"

#include "ui/CDib.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace qm {

namespace {

// Divisors for the page's pixel size: on a page 9774 pixels wide, xs is 2 and x(500) gives pixel
// 1000.
constexpr double kUnitsWide = 4887.0;
constexpr double kUnitsHigh = 6391.0;

void drawBullets(QPainter& painter, const std::vector<QRect>& places, unsigned bulletId)
{
    if (places.empty() || bulletId == 0)
        return;
    CDib bullet;
    try {
        bullet.LoadFromResource(bulletId);
    } catch (const std::exception&) {
        return; // without the picture the entries print alone
    }
    for (const QRect& r : places)
        bullet.DrawStretched(painter, r.x(), r.y(), r.width(), r.height());
}

} // namespace

PrintGrid::PrintGrid(const QPaintDevice& page)
    : xs(page.width() / kUnitsWide)
    , ys(page.height() / kUnitsHigh)
{
}

// With `first` at or past the end of the list no entry is drawn, only the heading and the notice,
// and `first` comes back unchanged.
int printListPage(QPainter& painter, QPaintDevice& page,
                  const std::vector<PrintedListEntry>& entries, int first, const QString& title,
                  unsigned bulletId)
{
    const PrintGrid grid(page);
    const int width = page.width();
    const int height = page.height();
    const QFont small(QFont(QStringLiteral("Liberation Sans"), 7), &page);
    painter.setPen(Qt::black);
    painter.setFont(small);
    const int smallLine = QFontMetrics(small, &page).height();
    painter.drawText(QRect(0, grid.y(100), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintHeader));
    painter.drawText(QRect(0, grid.y(200), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     title.toUpper());

    const int right = width - grid.x(500);
    const int bottom = height - grid.y(500);
    int top = grid.y(500);
    int next = first;
    bool full = false;
    std::vector<QRect> bullets;
    for (; next < int(entries.size()); ++next) {
        const PrintedListEntry& e = entries[std::size_t(next)];
        painter.setFont(e.font);
        const QFontMetrics metrics(e.font, &page);
        const auto [line, rest] = splitTitleToFit(e.text.trimmed(), metrics, e.room);
        const int band = e.band > 0 ? e.band : metrics.height();
        // The height of 1 << 20 is room enough for the wrapped text to be measured in full rather
        // than against the page. The width stays at least 1 even when the continuation edge lies
        // beyond the right margin.
        const QRect restBox(e.continuation, top + band, std::max(1, right - e.continuation),
                            1 << 20);
        const int restHeight =
            rest.isEmpty()
                ? 0
                : painter.boundingRect(restBox, Qt::TextWordWrap | Qt::AlignLeft, rest).height();
        // An entry that would pass the bottom waits for the next page, unless it is the first.
        if (top + band + restHeight > bottom && next > first) {
            full = true;
            break;
        }
        // The clip ends at the bottom margin, so an entry taller than the page cannot run into the
        // notice; restore() lifts it again before the next entry.
        painter.save();
        painter.setClipRect(QRect(0, 0, width, bottom));
        painter.drawText(QRect(e.left, top, std::max(1, right - e.left), band),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, line);
        if (!rest.isEmpty())
            painter.drawText(restBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rest);
        painter.restore();
        // Only the places are gathered here, moved from band to page coordinates, so that the
        // picture is loaded once for the whole page.
        if (!e.bullet.isEmpty())
            bullets.push_back(e.bullet.translated(0, top));
        top += band + restHeight;
        // Only an oversized first entry gets past the bottom here, as later ones leave through the
        // break above. If it is also the last entry there is no break, and this still sends the
        // notice to the foot.
        if (top > bottom)
            full = true;
    }

    painter.setFont(small);
    // With ys at 1, a height of 6391 and a line of 20, a full page has its notice at 6271; a list
    // that ends at 3000 has it at 3100. The cap keeps the notice on the page when the list ends
    // close to the foot.
    const int footerTop =
        full ? height - grid.y(100) - smallLine : std::min(top + grid.y(100), height - smallLine);
    painter.drawText(QRect(0, footerTop, width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintFooter));
    drawBullets(painter, bullets, bulletId);
    return next;
}

std::vector<int> printListPages(QPrinter& printer, const std::vector<PrintedListEntry>& entries,
                                const QString& title, int pageLimit, unsigned bulletId)
{
    std::vector<int> pages;
    // An empty list returns before a painter is made on the printer.
    if (entries.empty())
        return pages;
    PrintPainter painter(printer);
    if (!painter.isActive())
        return pages;
    int next = 0;
    const int n = int(entries.size());
    while (next < n && (pageLimit == 0 || int(pages.size()) < pageLimit)) {
        // The painter begins on the first page, so a new one is asked for only between pages and
        // no blank page trails the job.
        if (!pages.empty())
            printer.newPage();
        next = printListPage(*painter, printer, entries, next, title, bulletId);
        // Fifty entries at twenty a page give 20, 40, 50.
        pages.push_back(next);
    }
    painter.end();
    return pages;
}

} // namespace qm
