#pragma once

// The printout of the online extras' outline (the shared list printout of ui/PrintedList.h):
// headings in bold 12 point from 500 units in, entries in 11 point from 600 units, an entry
// with a picture from 780 units behind bullet 214, all on lines of 160 units.

#include "ui/PrintedList.h"

#include <QString>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace qm {

struct OutlinePrintEntry {
    QString text;
    int kind = 0; ///< 1 a heading, 0 an entry without a picture, else the entry's picture id
};

/// The entries as the shared list printout places them on `page` (a printer or an image).
std::vector<PrintedListEntry> LayOutOutline(QPaintDevice& page,
                                            const std::vector<OutlinePrintEntry>& entries);

/// The outline's bullet picture.
inline constexpr unsigned kOutlineBullet = 214;

/// Prints every entry, page after page, up to `pageLimit` pages (0: no limit); returns where
/// each page printed ends (the index of the entry after its last).
std::vector<int> printOutline(QPrinter& printer, const std::vector<OutlinePrintEntry>& entries,
                              const QString& title, int pageLimit);

} // namespace qm
