/*
 * Turns the outline's entries into positioned lines and hands them to the shared list printout.
 * The layout works on any paint device, and printOutline() runs it on the printer itself.
 */
#include "online/ui/OnlineExtrasPrinting.h"

#include "ui/PrintedList.h"

#include <QPrinter>

namespace qm {

namespace {

// Binding the font to the device makes its point size resolve against that device's resolution.
QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    return QFont(QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal),
                 device);
}

} // namespace

// Gives one line per entry in the same order, so indexes into the result are also indexes into
// `entries`.
std::vector<PrintedListEntry> LayOutOutline(QPaintDevice& page,
                                            const std::vector<OutlinePrintEntry>& entries)
{
    const PrintGrid grid(page);
    const QFont entryFont = printerFont(11, false, &page);
    const QFont heading = printerFont(12, true, &page);
    const int step = grid.x(160);
    const int width = page.width();
    std::vector<PrintedListEntry> printed;
    printed.reserve(entries.size());
    for (const OutlinePrintEntry& e : entries) {
        // In each case the left offset plus the width leaves 500 units at the right, as in 780 +
        // (width - 1280). The picture spans 600 to 760, 20 units short of its text.
        if (e.kind == 1)
            printed.push_back(
                {e.text, heading, grid.x(500), grid.x(550), width - grid.x(1000), step, {}});
        else if (e.kind == 0)
            printed.push_back(
                {e.text, entryFont, grid.x(600), grid.x(650), width - grid.x(1100), step, {}});
        else
            printed.push_back({e.text, entryFont, grid.x(780), grid.x(780), width - grid.x(1280),
                               step, QRect(grid.x(600), grid.y(50), step, step)});
    }
    return printed;
}

std::vector<int> printOutline(QPrinter& printer, const std::vector<OutlinePrintEntry>& entries,
                              const QString& title, int pageLimit)
{
    return printListPages(printer, LayOutOutline(printer, entries), title, pageLimit,
                          kOutlineBullet);
}

} // namespace qm
