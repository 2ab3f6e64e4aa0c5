/*
 * Builds the small content values that drafts are put together from: textParagraph wraps a
 * finished body, tableCell builds on plainText, and strings and cells passed by value are moved
 * into the result.
 */
#include "builder/generated/TierDrafts.h"

namespace qm::generated {

using namespace content;

RichText plainText(std::string text)
{
    return RichText{std::move(text), {}, {}};
}

RichText boldLead(std::string_view lead, std::string_view rest)
{
    RichText r{std::string(lead) + std::string(rest), {}, {}};
    r.runs.push_back({Style::Bold, 0, lead.size()});
    return r;
}

Paragraph textParagraph(RichText body)
{
    Paragraph p;
    p.body = std::move(body);
    return p;
}

TableCell tableCell(std::string text, std::uint32_t article)
{
    TableCell cell;
    cell.body = plainText(std::move(text));
    // Article 0 stands for no link; otherwise one link covers the cell's whole text.
    if (article != 0)
        cell.body.links.push_back(
            {{LinkTarget::Kind::Article, article, {}, 0}, 0, cell.body.text.size()});
    return cell;
}

TableRow tableRow(TableRow::Kind kind, std::vector<TableCell> cells)
{
    return TableRow{kind, std::move(cells)};
}

} // namespace qm::generated
