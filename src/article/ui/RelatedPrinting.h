#pragma once

// The printout of an article's related entries: "Printed from Quillmark" and the article's
// title above, the entries in a grid of 4887 by 6391 units of the page (top-level entries in
// bold 12 point, nested ones in 11 point and further in), the publisher's notice below. A
// title wider than its line is cut at its last spaces and the rest wrapped below, 50 units
// further in. An entry taller than a whole page is printed, clipped, on a page of its own, so
// that every page moves the printout on.

#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace qm {

struct RelatedEntry {
    QString title;
    int level = 0; ///< 0 top level, 1 nested
};

/// Prints the entries from `first` on one page (the painter is active on `printer`); returns
/// the index of the last entry printed.
int printRelatedPage(QPainter& painter, QPrinter& printer, const std::vector<RelatedEntry>& entries,
                     int first, const QString& title);

/// Prints every entry, page after page, up to `pageLimit` pages (0: no limit); returns the last
/// entry of each page printed.
std::vector<int> printRelatedEntries(QPrinter& printer, const std::vector<RelatedEntry>& entries,
                                     const QString& title, int pageLimit);

} // namespace qm
