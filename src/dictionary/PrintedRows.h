#pragma once

// The rows of a printout of the definition pane: each line wrapped to the page as the pane
// wraps it (LineWrapper: lines break at blanks only, continuations after the seven-space
// indent), placed down the body of the page, a new page begun where the next row would pass
// the body's bottom, so that no row reaches the footer below it. Units are the page's; text
// stays Windows-1252 bytes with its markup.

#include "dictionary/DefinitionLayout.h"

#include <string>
#include <vector>

namespace qm::dict {

/// Where rows go on every page.
struct PageBody {
    int left = 0;
    int right = 0;  ///< lines wrap before it
    int top = 0;    ///< the first row's top
    int bottom = 0; ///< no row reaches below it
    int rowHeight = 0;
    int maxPages = 0; ///< 0: as many pages as the lines need
};

struct PrintedRow {
    int page = 0; ///< from 0
    int y = 0;    ///< the row's top
    std::string text;
    Face face = Face::Regular; ///< the face at the row's start
    bool operator==(const PrintedRow&) const = default;
};

/// The rows of `lines`, page by page. Rows without text (an empty line, markup alone) take no
/// room; their markup still switches the face. Rows beyond `maxPages` pages are left out.
std::vector<PrintedRow> planPrintedRows(const std::vector<std::string>& lines,
                                        const TextMeasurer& measurer, const PageBody& body);

} // namespace qm::dict
