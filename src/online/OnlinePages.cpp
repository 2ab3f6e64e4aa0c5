/*
 * Supplies the online pages with their rows, search expressions and layout. The list functions set
 * a filter on a CFlagSet and hand it to readRows, which turns each row into a RIN, a title and a
 * description. For a web site search, the words the user typed become one expression in
 * WebSitesExpression, which FindWebSites runs. A single row found by FindFlagRow can be made into
 * an article reference by OnlineArticleReference.
 */
#include "online/OnlinePages.h"

#include "data/db/FlagSet.h"
#include "data/db/TableSets.h"
#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "platform/PathResolver.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace qm {

namespace {

// These characters count as part of a search word while it is typed, and StripSearchWord then
// takes them out, so "O'Neil" is searched as "ONeil". Both functions use this one test and so stay
// in step.
bool isDroppedPunctuation(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QLatin1Char('.');
}

const std::array<QChar, 3> kOperators = {QLatin1Char('&'), QLatin1Char('|'), QLatin1Char('!')};

QChar operatorOf(int join)
{
    // A choice outside 0 to 2 falls back to "&".
    return kOperators[static_cast<std::size_t>(join >= 0 && join < 3 ? join : 0)];
}

/// The RIN of a [Flag File] RIT with the online mark, or none when it is no item code.
std::optional<std::uint32_t> onlineRin(const QString& rit)
{
    try {
        return CRin(rit.toStdString(), true).GetRin();
    } catch (const CRinException&) {
        return std::nullopt;
    }
}

// The caller sets filter and parameters before the call, because the set is opened here. With
// `yearTitles` the year in brackets replaces the title, and a row without one is dropped before
// its RIT is looked at, so it is not reported in `badRits`.
OnlineArticleRows readRows(CFlagSet& set, bool yearTitles)
{
    OnlineArticleRows result;
    set.OpenSet(QString(), true);
    for (; !set.IsEOF(); set.MoveNext()) {
        QString title = set.m_Title;
        if (yearTitles) {
            const std::optional<QString> year = BackInTimeYear(title);
            if (!year)
                continue;
            title = *year;
        }
        const std::optional<std::uint32_t> rin = onlineRin(set.m_RIT);
        if (!rin) {
            result.badRits << set.m_RIT;
            continue;
        }
        result.rows.push_back({*rin, title, set.m_Description});
    }
    return result;
}

} // namespace

QRect PanelBelowDescription(const QRect& description, QSize page, int minWidth, int rightGap,
                            int minHeight, int bottomGap)
{
    const int left = description.left();
    // QRect::bottom() is the last row inside the rectangle, hence the 1; the 10 is the gap. A
    // description with top 20 and height 30 has its bottom at 49, so the panel starts at 60.
    const int top = description.bottom() + 1 + 10;
    // The panel reaches to the page edge less the gap but keeps its minimum size, so on a small
    // page it runs past the edge instead of shrinking further.
    const int right = std::max(left + minWidth, page.width() - rightGap);
    const int bottom = std::max(top + minHeight, page.height() - bottomGap);
    return QRect(left, top, right - left, bottom - top);
}

bool IsSearchWordChar(QChar c)
{
    return c.isLetterOrNumber() || isDroppedPunctuation(c);
}

QString StripSearchWord(const QString& word)
{
    QString result;
    for (QChar c : word)
        if (!isDroppedPunctuation(c))
            result += c;
    return result;
}

// An operator belongs to the word after it and is used only when something already stands before
// that word. The words "cats", "" and "dogs" with `join3` 0 give "cats & dogs", and `join2` plays
// no part. If all three are empty, so is the expression.
QString WebSitesExpression(const std::array<QString, 3>& words, int join2, int join3)
{
    QString expression = words[0];
    const std::array<std::pair<const QString*, int>, 2> rest = {
        {{&words[1], join2}, {&words[2], join3}}};
    for (const auto& [word, join] : rest) {
        if (word->isEmpty())
            continue;
        if (expression.isEmpty())
            expression = *word;
        else
            expression += QLatin1Char(' ') + operatorOf(join) + QLatin1Char(' ') + *word;
    }
    return expression;
}

// Breaks greedily at blanks. `lineStart` is where the current line begins and `candidate` is the
// start of the word after the last one that fitted, or -1 when none has. With one unit a character
// and a width of 8, "one two three" gives "one two" and "three". A line that measures exactly
// `width` counts as too wide.
QStringList WrapToWidth(const QString& text, int width, const TextWidth& measure)
{
    QStringList lines;
    qsizetype lineStart = 0;
    qsizetype candidate = -1;
    qsizetype i = 0;
    const auto breakAt = [&](qsizetype at) {
        lines << text.mid(lineStart, at - lineStart).trimmed();
        lineStart = at;
        candidate = -1;
    };
    while (i < text.size()) {
        if (text[i] != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        const int measured = measure(text.mid(lineStart, i - lineStart));
        // A run of blanks is one break point, so the next line starts at a word.
        qsizetype next = i;
        while (next < text.size() && text[next] == QLatin1Char(' '))
            ++next;
        if (measured < width) {
            candidate = next;
        } else if (candidate > lineStart) {
            breakAt(candidate);
            // `i` stays on the same blank. The break has reset `candidate`, so the next pass takes
            // another branch and the loop moves on.
            continue; // measure the current word again on its new line
        } else {
            breakAt(next); // a word wider than the line stands alone
        }
        i = next;
    }
    // The last word has no blank after it, so the loop never measured it; this moves it to its own
    // line when it does not fit.
    if (lineStart < text.size() && candidate > lineStart && measure(text.mid(lineStart)) >= width)
        breakAt(candidate);
    if (lineStart < text.size())
        lines << text.mid(lineStart);
    return lines;
}

std::vector<WebSiteRow> FindWebSites(CXDatabase* database, const QString& expression)
{
    CFlagSet set(database);
    set.BuildKeywordQuery(expression);
    set.OpenSet(QString(), true);
    std::vector<WebSiteRow> rows;
    for (; !set.IsEOF(); set.MoveNext()) {
        const std::optional<std::uint32_t> rin = onlineRin(set.m_RIT);
        // Rows whose RIT is no item code are passed over without a report, unlike in readRows.
        if (rin)
            rows.push_back({*rin, set.m_Title, set.m_Description});
    }
    return rows;
}

std::optional<FlagRow> FindFlagRow(CXDatabase* database, const QString& rit)
{
    CFlagSet set(database);
    set.SetFilter(QStringLiteral("[RIT] = :Rit"));
    // The RIT is bound as a value, so quotes in it cannot alter the filter. If several rows match,
    // the first is the answer.
    set.SetParam(QStringLiteral("Rit"), rit);
    set.OpenSet(QString(), true);
    if (set.IsEOF())
        return std::nullopt;
    return FlagRow{set.m_RIT, set.m_Title, set.m_URL, set.m_Category, set.m_Description};
}

std::optional<QString> BackInTimeYear(const QString& title)
{
    const qsizetype open = title.indexOf(QLatin1Char('('));
    const qsizetype close = title.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0)
        return std::nullopt;
    // For "Space (1957)" the brackets are at 6 and 11, so four characters from 7 are taken:
    // "1957". They are not checked to be digits.
    return title.mid(open + 1, close - open - 1);
}

QStringList BackInTimeTopics(CXDatabase* database)
{
    COurCenturyListSet set(database);
    set.OpenSet(QString(), true);
    QStringList topics;
    for (; !set.IsEOF(); set.MoveNext())
        topics << set.m_Item;
    return topics;
}

OnlineArticleRows ListBackInTime(CXDatabase* database, const QString& topic)
{
    CFlagSet set(database);
    // A prefix compared as a value: quotes, '%' and '_' in the topic match only themselves.
    set.SetFilter(QStringLiteral("[Type] = 'OC' AND substr([Title], 1, length(:Prefix)) = "
                                 ":Prefix"));
    // The blank and bracket end the topic, so "Space" does not also bring in "Space Travel
    // (1960)".
    set.SetParam(QStringLiteral("Prefix"), topic + QStringLiteral(" ("));
    return readRows(set, true);
}

// ListSpecialReports takes an index into this list, so the order is part of the contract between
// the two. The null code of the first entry stands for no category filter.
const std::array<ReportCategory, 9>& ReportCategories()
{
    static const std::array<ReportCategory, 9> categories = {{
        {"All Categories", nullptr},
        {"Geography", "GEO"},
        {"History", "HIS"},
        {"Humanities", "HUM"},
        {"Industry and Technology", "IND"},
        {"Life Science", "LIF"},
        {"Physical Science and Math", "PHY"},
        {"Recreation", "REC"},
        {"Social Science", "SOC"},
    }};
    return categories;
}

OnlineArticleRows ListSpecialReports(CXDatabase* database, int index)
{
    CFlagSet set(database);
    const auto& categories = ReportCategories();
    // Index 0 and any index outside the list leave the code null, which lists the reports of all
    // categories.
    const char* code = index > 0 && index < int(categories.size())
                           ? categories[static_cast<std::size_t>(index)].code
                           : nullptr;
    if (code) {
        set.SetFilter(QStringLiteral("[Type] = 'OL' AND [Category] = :Category"));
        set.SetParam(QStringLiteral("Category"), QString::fromLatin1(code));
    } else {
        set.SetFilter(QStringLiteral("[Type] = 'OL'"));
    }
    return readRows(set, false);
}

std::unique_ptr<COnlineReference> OnlineArticleReference(std::uint32_t rin, const FlagRow& row)
{
    const QString fileName = row.rit + QStringLiteral(".rcv");
    // The RIT comes from the database and becomes part of a file name, so one with a path in it is
    // refused. The caller has to expect a null result.
    if (!qm::IsBareFileName(fileName))
        return nullptr;
    auto reference = std::make_unique<COnlineReference>(CRin(rin), fileName);
    reference->SetMediaType(MEDIA_ARTICLE);
    reference->SetTitle(toCp1252(row.title));
    reference->SetCategory(CategoryBitOf(row.category));
    return reference;
}

} // namespace qm
