#include "article/table/TablePaging.h"

#include <algorithm>

namespace qm {

namespace {
/// Header, title, page number, a spacing line, the line before the footnotes, the footer and
/// one more: the lines of a page that hold no table text.
constexpr int kPageFrameLines = 7;
} // namespace

int footnoteScrollMax(int lineCount, int paneHeight, int lineHeight)
{
    if (lineHeight <= 0)
        return 0;
    const int visible = paneHeight / lineHeight;
    return lineCount > visible ? (lineCount - visible + 1) * lineHeight : 0;
}

int bodyScrollMax(int bodyLines, int visibleLines, int lineHeight, int extra)
{
    return bodyLines > visibleLines ? lineHeight * (bodyLines - visibleLines + extra) : 0;
}

int sidewaysRange(int tableWidth, int clientWidth, int step)
{
    if (clientWidth >= tableWidth)
        return 0;
    const int range = tableWidth - clientWidth;
    return step > 0 ? range + step - range % step : range;
}

int firstHitTopLine(int firstHitLine, int headingLines)
{
    return std::max(0, firstHitLine - headingLines - 3);
}

TablePagePlan planTablePages(int pageHeight, int lineHeight, int printedLines, int headingLines,
                             int footnoteLines, int pageLimit)
{
    TablePagePlan plan;
    plan.linesPerPage = lineHeight > 0 ? pageHeight / lineHeight : 0;
    // However long the headings and footnotes, a page carries at least one table line.
    plan.tableLinesPerPage =
        std::max(1, plan.linesPerPage - headingLines - footnoteLines - kPageFrameLines);
    plan.footnoteOffset = plan.linesPerPage - (footnoteLines + 1);
    const int toPrint = printedLines - headingLines;
    if (toPrint <= 0)
        return plan;
    plan.pageCount = (toPrint + plan.tableLinesPerPage - 1) / plan.tableLinesPerPage;
    for (int page = 1; page <= plan.pageCount; ++page) {
        const int first = headingLines + (page - 1) * plan.tableLinesPerPage;
        plan.pages.push_back(
            {page, first, std::min(first + plan.tableLinesPerPage, printedLines) - 1});
        if (pageLimit > 0 && page == pageLimit)
            break;
    }
    return plan;
}

} // namespace qm
