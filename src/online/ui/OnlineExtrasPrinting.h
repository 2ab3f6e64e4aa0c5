#pragma once

// The printout of the online extras' outline: "Printed from Quillmark" and the article's title
// above, the entries on a grid of 4887 by 6391 units of the page below: headings in bold
// 12 point, entries in 11 point, an entry with a picture behind bullet 214. A title wider than
// its line is cut at its last spaces and the rest wrapped below it; the publisher's notice
// closes each page.

#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace qm {

struct OutlinePrintEntry {
    QString text;
    int kind = 0; ///< 1 a heading, 0 an entry without a picture, else the entry's picture id
};

/// Prints the entries from `first` on one page (the painter is active on `printer`); returns
/// the index of the first entry left for the next page. A page always takes at least one entry.
int printOutlinePage(QPainter& painter, QPrinter& printer,
                     const std::vector<OutlinePrintEntry>& entries, int first,
                     const QString& title);

/// Prints every entry, page after page, up to `pageLimit` pages (0: no limit); returns the
/// first entry of each page printed.
std::vector<int> printOutline(QPrinter& printer, const std::vector<OutlinePrintEntry>& entries,
                              const QString& title, int pageLimit);

} // namespace qm
