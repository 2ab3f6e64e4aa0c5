#include "online/ui/OnlineExtrasPrinting.h"

#include "ui/PrintedList.h"

#include <QPrinter>

namespace qm {

namespace {

constexpr unsigned kBulletBitmap = 214;

QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    return QFont(QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal),
                 device);
}

} // namespace

std::vector<int> printOutline(QPrinter& printer, const std::vector<OutlinePrintEntry>& entries,
                              const QString& title, int pageLimit)
{
    const PrintGrid grid(printer);
    const QFont entryFont = printerFont(11, false, &printer);
    const QFont heading = printerFont(12, true, &printer);
    const int step = grid.x(160);
    const int width = printer.width();
    std::vector<PrintedListEntry> printed;
    printed.reserve(entries.size());
    for (const OutlinePrintEntry& e : entries) {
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
    return printListPages(printer, printed, title, pageLimit, kBulletBitmap);
}

} // namespace qm
