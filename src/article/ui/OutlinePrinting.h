#pragma once

// Printing the article outline: pages laid out on a 4887 x 6391 grid scaled to the printer,
// "Printed from Quillmark" and the article's title at the top, the entries indented by level
// (level-2 entries with their printed icon), a word-wrapped continuation for an entry too wide
// for one line, and the publisher's notice at the foot.
//
// An entry that is taller than a page's body on its own is printed clipped on a page of its
// own, so every page advances by at least one entry.

#include "article/ArticleOutline.h"

#include <QImage>
#include <functional>
#include <vector>

class QPrinter;

namespace qm {

inline constexpr const char* kOutlineDocName = "Quillmark Multimedia Encyclopedia Article Outline";
inline constexpr const char* kOutlinePrintFooter =
    "Quillmark Multimedia Encyclopedia. Text and pictures are protected by copyright.";
inline constexpr int kOutlineGridWidth = 4887;
inline constexpr int kOutlineGridHeight = 6391;

/// The picture of a print icon; null when there is none.
using PrintIconSource = std::function<QImage(int icon)>;
/// The program's bitmaps (through the kit).
QImage programPrintIcon(int icon);

/// Prints `entries` to `printer` (already set up), at most `pageLimit` pages when that is
/// above 0. Returns the pages printed (0 for an empty outline).
int printOutline(QPrinter& printer, const std::vector<OutlineItem>& entries, int pageLimit,
                 const PrintIconSource& icons = programPrintIcon);

} // namespace qm
