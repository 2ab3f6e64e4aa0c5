#pragma once

// The printout of a list pane (related articles, the online extras' outline): on a grid of
// 4887 by 6391 units of the page, "Printed from Quillmark" and the article's title above, the
// entries from 500 units down, the publisher's notice below the last entry (at the foot of a
// full page). An entry's first line is cut at its last spaces until it fits its room; the
// rest is wrapped below it from the continuation edge. A page always takes at least one
// entry, clipped when it is taller than the page, so every page moves the printout on.

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace qm {

/// The page grid of a printer (or any page-sized device): device pixels of `units` across
/// and down.
struct PrintGrid {
    double xs = 1, ys = 1;
    explicit PrintGrid(const QPaintDevice& page);
    int x(int units) const { return int(units * xs); }
    int y(int units) const { return int(units * ys); }
};

struct PrintedListEntry {
    QString text;
    QFont font;
    int left = 0;         ///< where the first line starts, in device pixels
    int continuation = 0; ///< where the wrapped rest starts
    int room = 0;         ///< the width the first line may take
    int band = 0;         ///< the first line's height; 0: the font's line height
    QRect bullet;         ///< a picture left of the entry, relative to the band's top; empty: none
};

/// Prints the entries from `first` on one page (the painter is active on `page`, a printer or
/// an image), the bullets with bitmap `bulletId`; returns the index of the first entry left for
/// the next page.
int printListPage(QPainter& painter, QPaintDevice& page,
                  const std::vector<PrintedListEntry>& entries, int first, const QString& title,
                  unsigned bulletId = 0);

/// Prints every entry, page after page, up to `pageLimit` pages (0: no limit); returns where
/// each page printed ends: the index of the entry after its last.
std::vector<int> printListPages(QPrinter& printer, const std::vector<PrintedListEntry>& entries,
                                const QString& title, int pageLimit, unsigned bulletId = 0);

} // namespace qm
