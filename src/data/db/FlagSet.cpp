/*
 * Ties table columns to member fields for four recordsets and builds the SQL that two of them
 * need. Each constructor binds its columns, so callers read the current row from the members. For
 * a keyword search the input is split into terms, the terms become query parameters, and the
 * finished text waits in sql_ until GetDefaultSQL hands it out. BuildKeywordQuery and SelectMtl
 * therefore have to run before the open they are meant to affect.
 */
#include "data/db/FlagSet.h"

#include "data/db/DatabaseError.h"

#include <array>

namespace {

const QString kFlagTable = QStringLiteral("[Flag File]");

struct Term {
    QChar op; ///< '\0' for the first term, else '&', '|' or '!'
    QString text;
};

bool isOperator(QChar c)
{
    return c == QLatin1Char('&') || c == QLatin1Char('|') || c == QLatin1Char('!');
}

// Cuts the input at each operator and gives every term the operator before it. Spaces do not
// separate terms: "world war & asia" gives "world war" and then "asia" with '&'.
std::vector<Term> splitTerms(const QString& words)
{
    std::vector<Term> terms;
    const QString input = words.trimmed();
    qsizetype i = 0;
    QChar op;
    while (i < input.size()) {
        while (i < input.size() && input[i].isSpace())
            ++i;
        qsizetype end = i;
        while (end < input.size() && !isOperator(input[end]))
            ++end;
        const QString text = input.mid(i, end - i).trimmed();
        if (!text.isEmpty())
            terms.push_back({op, text});
        // Kept even when the text before it was empty, so the last of several operators wins: in
        // "a & ! b" the term b gets '!'. A leading operator likewise goes to the first term.
        if (end < input.size())
            op = input[end];
        i = end + 1;
    }
    return terms;
}

} // namespace

std::uint32_t CategoryBitOf(const QString& code)
{
    // The position in this table is the bit number, so the order must not change: IND at index 3
    // gives 1 << 3 = 0x8.
    static const std::array<const char*, 8> kCodes = {"GEO", "HIS", "HUM", "IND",
                                                      "LIF", "PHY", "REC", "SOC"};
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (code.compare(QLatin1String(kCodes[i]), Qt::CaseInsensitive) == 0)
            return 1u << i;
    return 0;
}

CFlagSet::CFlagSet(CXDatabase* database)
    : CXRecordset(database)
    , sql_(kFlagTable)
{
    BindText("[RIT]", &m_RIT);
    BindText("[Type]", &m_Type);
    BindText("[URL]", &m_URL);
    BindText("[Article TimeStamp]", &m_ArticleTimeStamp);
    BindText("[Title]", &m_Title);
    BindText("[Category]", &m_Category);
    BindText("[Description]", &m_Description);
    BindText("[Graphics List]", &m_GraphicsList);
    BindDouble("[Year]", &m_Year);
}

std::uint32_t CFlagSet::GetCategoryBit() const
{
    return CategoryBitOf(m_Category);
}

void CFlagSet::BuildKeywordQuery(const QString& words)
{
    // Without this, WordN values of an earlier, longer query would remain set beside the new ones.
    ClearParams();
    const std::vector<Term> terms = splitTerms(words);
    if (terms.empty()) {
        sql_ = kFlagTable;
        return;
    }
    // F is the alias of the outer query, so the subquery tests the keywords of one item at a time.
    // Only parameter names are put into the text; the reader's words go through SetParam.
    const QString has = QStringLiteral("EXISTS (SELECT 1 FROM [Flag File Keyword] AS K WHERE "
                                       "K.[RIT] = F.[RIT] AND K.[Keyword] %1)");
    QStringList alternatives;
    QStringList conditions;
    int n = 0;
    // Operators have no precedence: all alternatives form one IN list, which is joined by AND with
    // the other conditions. "cat & pet | dog ! toy" therefore means (cat or dog) and pet and not
    // toy, with IN (:Word1, :Word3) as the first condition.
    for (const Term& term : terms) {
        const QString param = QStringLiteral("Word%1").arg(++n);
        SetParam(param, term.text);
        const QString mark = QLatin1Char(':') + param;
        if (term.op == QLatin1Char('&'))
            conditions << has.arg(QStringLiteral("= ") + mark);
        else if (term.op == QLatin1Char('!'))
            conditions << QStringLiteral("NOT ") + has.arg(QStringLiteral("= ") + mark);
        else
            alternatives << mark;
    }
    if (!alternatives.isEmpty())
        conditions.prepend(
            has.arg(QStringLiteral("IN (%1)").arg(alternatives.join(QLatin1String(", ")))));
    // Each term adds an alternative or a condition, and an input without terms has already
    // returned, so WHERE is always followed by something.
    sql_ = QStringLiteral("SELECT F.* FROM [Flag File] AS F WHERE ") +
           conditions.join(QLatin1String(" AND "));
}

CFlagExtrasSet::CFlagExtrasSet(CXDatabase* database)
    : CXRecordset(database)
{
    // These names are the column aliases chosen in GetDefaultSQL, not the table's bracketed names;
    // the two have to be changed together.
    BindText("RIT", &m_RIT);
    BindText("TYPE", &m_Type);
    BindText("TITLE", &m_Title);
    BindText("DESCRIPTION", &m_Description);
    BindText("MTL", &m_Mtl);
}

QString CFlagExtrasSet::GetDefaultSQL() const
{
    // DISTINCT folds repeated pairs of item and number into one row, but an item with two MTL
    // numbers still gives two. The inner join drops numbers whose item is not in [Flag File].
    return QStringLiteral(
        "SELECT DISTINCT F.[RIT] AS RIT, F.[Type] AS TYPE, F.[Title] AS TITLE, "
        "F.[Description] AS DESCRIPTION, M.[MTL Number] AS MTL "
        "FROM [Flag File MTL] AS M INNER JOIN [Flag File] AS F ON M.[RIT] = F.[RIT]");
}

void CFlagExtrasSet::SelectMtl(const QString& mtl)
{
    SetFilter(QStringLiteral("MTL = :MtlParam"));
    SetParam(QStringLiteral("MtlParam"), mtl);
}

bool CFlagExtrasSet::OpenForMtl(const QString& mtl)
{
    SelectMtl(mtl);
    try {
        return OpenSet(QString(), true);
    } catch (const qm::DatabaseError&) {
        return false; // OpenSet has reported it
    }
}

CKeywordSet::CKeywordSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[RIT]", &m_RIT);
    BindText("[Keyword]", &m_Keyword);
}

CMtlSet::CMtlSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[MTL Number]", &m_MtlNumber);
    BindText("[RIT]", &m_RIT);
}
