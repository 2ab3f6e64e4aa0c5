/*
 * Reads generated articles back from freshly written records and lists each former state they name
 * as present. For every such article the title's qualifier and then the paragraphs go through
 * presentMentions, and each mention becomes one line that quotes its surroundings. The title
 * without its qualifier counts as the article's own name and is not reported.
 */
#include "builder/generated/FormerStatesCheck.h"

#include "article/ArticleControlRecord.h"
#include "article/ArticleSection.h"
#include "builder/ArticleRecords.h"
#include "builder/generated/FormerStates.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace qm::generated {
namespace {

// The clause of a mention: from the semicolon before it to the one after it.
std::string_view clauseAround(std::string_view text, const FormerMention& m)
{
    // The quoted piece can be longer than the clause that presentMentions judged, since only
    // semicolons bound it and full stops do not.
    const std::size_t semicolon = text.rfind(';', m.from);
    std::size_t from = semicolon == std::string_view::npos ? 0 : semicolon + 1;
    while (from < m.from && text[from] == ' ')
        ++from;
    const std::size_t end = std::min(text.find(';', m.to), text.size());
    return text.substr(from, end - from);
}

void addFindings(std::string_view text, std::string_view ownName, const QString& where,
                 QStringList& findings)
{
    for (const FormerMention& m : presentMentions(text, ownName)) {
        findings << QStringLiteral("%1 names %2 as if it stood today: \"%3\"")
                        .arg(where, fromCp1252(m.name), fromCp1252(clauseAround(text, m)));
    }
}

// The findings of one article, read back from its record.
void checkArticle(std::uint32_t number, const content::Article& article,
                  const content::Encyclopedia& book, QStringList& findings)
{
    const ArticleControlRecord record(
        builder::writeArticleRecord(builder::articleDraft(article, book, {})));
    const std::string_view title = record.title();
    // A title such as "Kampuchea (country)" gives the own name "Kampuchea"; without " (" the
    // search yields npos and substr keeps the whole title.
    const std::size_t qualifier = title.find(" (");
    const std::string_view ownName = title.substr(0, qualifier);
    const QString where =
        QStringLiteral("article %1 \"%2\"")
            .arg(QString::fromStdString(content::articleCode(number)), fromCp1252(title));
    // The qualifier is checked separately because it can name a state as well, as in "(city,
    // Burma)".
    if (qualifier != std::string_view::npos)
        addFindings(title.substr(qualifier + 2), ownName, where + QStringLiteral(" (its title)"),
                    findings);
    for (int s = 0; s < record.sectionCount(); ++s) {
        const CArticleSection section(record, s);
        for (int p = 0; p < section.GetParagraphCount(); ++p) {
            const std::string_view text = section.GetParagraph(p)->GetText();
            // The very first paragraph decides for the whole text. The title's qualifier has been
            // checked by then, so it is reported even for a thing of the past.
            if (s == 0 && p == 0 && tellsOfAFormerThing(text))
                return;
            addFindings(text, ownName, where, findings);
        }
    }
}

} // namespace

FormerStatesCheck checkFormerStates(const content::Encyclopedia& book)
{
    FormerStatesCheck check;
    for (const auto& [number, article] : book.articles) {
        if (!article.generated)
            continue;
        // Counts the article before its lead is judged, so articles about the past are included.
        ++check.articles;
        checkArticle(number, article, book, check.findings);
    }
    return check;
}

} // namespace qm::generated
