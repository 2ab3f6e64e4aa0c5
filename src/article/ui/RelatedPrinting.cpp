/*
 * Turns related entries into positioned list entries and leaves pagination and drawing to the
 * shared list printer. Both public functions lay out the whole list first, then convert the list
 * printer's exclusive end index into the index of the last entry printed.
 */
#include "article/ui/RelatedPrinting.h"

#include "ui/PrintedList.h"

#include <QPainter>
#include <QPrinter>

namespace qm {

namespace {

QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    QFont font(QStringLiteral("Liberation Sans"), points, bold ? QFont::Bold : QFont::Normal);
    // Binds the font to the printer's resolution, so that its point size holds on paper.
    return QFont(font, device);
}

/// Top-level entries in bold 12 point from 500 units in, nested ones in 11 point from 600.
std::vector<PrintedListEntry> layOut(QPrinter& printer, const std::vector<RelatedEntry>& entries)
{
    const PrintGrid grid(printer);
    const QFont entry = printerFont(11, false, &printer);
    const QFont heading = printerFont(12, true, &printer);
    std::vector<PrintedListEntry> printed;
    printed.reserve(entries.size());
    for (const RelatedEntry& e : entries) {
        const bool topLevel = e.level == 0;
        // Both levels stop 500 units short of the right edge: 500 + 500 = 1000 and 600 + 500 =
        // 1100.
        printed.push_back({e.title,
                           topLevel ? heading : entry,
                           grid.x(topLevel ? 500 : 600),
                           grid.x(topLevel ? 550 : 650),
                           printer.width() - grid.x(topLevel ? 1000 : 1100),
                           0,
                           {}});
    }
    return printed;
}

} // namespace

int printRelatedPage(QPainter& painter, QPrinter& printer, const std::vector<RelatedEntry>& entries,
                     int first, const QString& title)
{
    return printListPage(painter, printer, layOut(printer, entries), first, title) - 1;
}

std::vector<int> printRelatedEntries(QPrinter& printer, const std::vector<RelatedEntry>& entries,
                                     const QString& title, int pageLimit)
{
    // Each page by its last entry.
    std::vector<int> pages = printListPages(printer, layOut(printer, entries), title, pageLimit);
    // Ends of 30 and 45 become 29 and 44; the second page then starts at entry 30.
    for (int& end : pages)
        --end;
    return pages;
}

} // namespace qm
