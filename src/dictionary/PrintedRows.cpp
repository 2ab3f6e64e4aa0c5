/*
 * Wraps lines to the page width and gives each row with text a page, a top and a starting face.
 * Page, height and face carry over from one line to the next, so the lines must come in print
 * order.
 */
#include "dictionary/PrintedRows.h"

#include "dictionary/DictionaryFormat.h"

#include <algorithm>

namespace qm::dict {

namespace {

bool hasText(std::string_view row)
{
    return std::any_of(row.begin(), row.end(),
                       [](char c) { return !isMarkup(static_cast<std::uint8_t>(c)); });
}

Face faceAfter(std::string_view row, Face face)
{
    for (const char c : row) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (isMarkup(byte) && byte <= kLastFaceByte)
            face = faceOfMarkup(byte);
    }
    return face;
}

} // namespace

std::vector<PrintedRow> planPrintedRows(const std::vector<std::string>& lines,
                                        const TextMeasurer& measurer, const PageBody& body)
{
    std::vector<PrintedRow> rows;
    LineWrapper wrapper(measurer, body.left, body.right);
    Face face = Face::Regular;
    int page = 0;
    int y = body.top;
    for (const std::string& line : lines) {
        for (std::string& text : wrapper.Wrap(line)) {
            // The row keeps the face in force before its own markup; the updated face goes to the
            // next row. This comes before the text test so that a row of markup alone still
            // switches it.
            const Face start = face;
            face = faceAfter(text, face);
            if (!hasText(text))
                continue;
            // A row that would reach below the body begins the next page; the first row of a
            // page stays on it whatever its height.
            if (y + body.rowHeight > body.bottom && y > body.top) {
                // With top 0, bottom 100 and row height 30, rows stand at 0, 30 and 60; a fourth
                // would reach 120 and opens the next page.
                if (body.maxPages > 0 && page + 1 >= body.maxPages)
                    return rows;
                ++page;
                y = body.top;
            }
            rows.push_back({page, y, std::move(text), start});
            y += body.rowHeight;
        }
    }
    return rows;
}

} // namespace qm::dict
