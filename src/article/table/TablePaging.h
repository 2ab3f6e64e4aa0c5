#pragma once

// The arithmetic of the table panes and of the printed table: scroll ranges by whole lines,
// the sideways range in steps, and the split of a printed table into pages.

#include <vector>

namespace qm {

/// The footnote pane's scroll maximum in pixels: one line more than the lines that do not fit,
/// 0 when all fit.
int footnoteScrollMax(int lineCount, int paneHeight, int lineHeight);

/// The table body's scroll maximum: (body lines − visible lines + `extra`) lines, 0 when the
/// body fits.
int bodyScrollMax(int bodyLines, int visibleLines, int lineHeight, int extra);

/// The sideways range of a table `tableWidth` wide in a client `clientWidth` wide: 0 when it
/// fits, else rounded up to the next multiple of `step` (a full step more when already one).
int sidewaysRange(int tableWidth, int clientWidth, int step);

/// The top line that shows the first hit three lines below the heading area.
int firstHitTopLine(int firstHitLine, int headingLines);

/// One printed page: its number and the table body lines it holds (inclusive).
struct TablePage {
    int number = 0;
    int firstLine = 0;
    int lastLine = 0;
};

struct TablePagePlan {
    int linesPerPage = 0;
    int tableLinesPerPage = 0;    ///< at least 1
    int pageCount = 0;            ///< before the page limit
    int footnoteOffset = 0;       ///< line of the page where the footnotes start
    std::vector<TablePage> pages; ///< what is printed, the page limit applied
};

/// The pages of a table with `printedLines` lines (the heading lines first) and footnotes of
/// `footnoteLines` lines, on pages `pageHeight` high with lines `lineHeight` high. A page limit
/// above 0 stops after that page.
TablePagePlan planTablePages(int pageHeight, int lineHeight, int printedLines, int headingLines,
                             int footnoteLines, int pageLimit);

} // namespace qm
