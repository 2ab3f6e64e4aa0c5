/*
 * Turns a Time Frame period into the term it is looked up by and the title it is shown under, and
 * reads a term back into a period. On the way out, SignificantDigit picks the last digit kept for
 * the span, NormaliseYearText uses it to make a four-digit year, and BuildDateQuery makes term and
 * title from that year. On the way back, TermOfLink cuts the term from a link and ParseDateTerm
 * checks and decodes it. The functions share no changing state; the name tables are constant.
 */
#include "browse/timeframe/DateTerms.h"

#include <array>

namespace qm::timeframe {

namespace {

// Indexed by the Span values, so the order here has to follow the enum.
const std::array<const char*, 5> kSpanNames = {"Year", "Decade", "Century", "Millennium", "Era"};

const std::array<const char*, kCategoryCount> kCategoryNames = {"All Categories",
                                                                "Geography",
                                                                "History",
                                                                "Humanities",
                                                                "Industry / Technology",
                                                                "Life Science",
                                                                "Physical Science / Math",
                                                                "Recreation",
                                                                "Social Science"};

const std::array<const char*, kCategoryCount> kShortCategoryNames = {
    "All categories", "Geography",      "History",    "Humanities",    "Industry/Tech.",
    "Life Science",   "Phys. Sci/Math", "Recreation", "Social Science"};

// Accepts ASCII digits alone. QChar::isDigit would also take the decimal digits of other scripts,
// and the subtraction of '0' in ParseDateTerm would then give wrong numbers.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString SpanName(int spanButton)
{
    if (spanButton < 0 || spanButton >= int(kSpanNames.size()))
        return {};
    return QString::fromLatin1(kSpanNames[std::size_t(spanButton)]);
}

int SignificantDigit(int span)
{
    switch (span) {
    case kMillennium:
        return 0;
    case kCentury:
        return 1;
    case kDecade:
        return 2;
    default:
        return 3;
    }
}

QString NormaliseYearText(const QString& text, int significantDigit)
{
    QString year = text;
    // Short text that is not a number reads as 0 here and becomes 0000.
    if (year.size() < 4)
        year = QStringLiteral("%1").arg(year.toUInt(), 4, 10, QLatin1Char('0'));
    // With digit 2 kept, 1995 becomes 1990; with digit 1, 1900. For digit 3 the loop does not run.
    for (int i = significantDigit + 1; i < 4 && i < year.size(); ++i)
        year[i] = u'0';
    return year;
}

DateQuery BuildDateQuery(const QString& yearText, int significantDigit, bool ad)
{
    QString digits = yearText;
    // The digit after the last one kept becomes "#": 1990 with digit 2 gives 199#, 1900 with digit
    // 1 gives 19#0.
    if (significantDigit < 3 && significantDigit + 1 < digits.size())
        digits[significantDigit + 1] = u'#';
    // At most three zeros go, so 0044 becomes 44 and the year 0000 still leaves one 0.
    for (int removed = 0; removed < 3 && digits.startsWith(u'0'); ++removed)
        digits.remove(0, 1);
    DateQuery q;
    q.term = (ad ? u'A' : u'B') + digits + (ad ? u'D' : u'C');
    const bool coarse = significantDigit < 3;
    q.title = yearText + (coarse ? (ad ? QStringLiteral("'s") : QStringLiteral("'s B.C."))
                                 : (ad ? QString() : QStringLiteral(" B.C.")));
    return q;
}

std::optional<TermPeriod> ParseDateTerm(QStringView term)
{
    const qsizetype n = term.size();
    if (n < 3 || n > 6)
        return std::nullopt;
    const QChar first = term.front();
    const QChar last = term.back();
    if ((first != u'A' && first != u'B') || (last != u'D' && last != u'C'))
        return std::nullopt;
    qsizetype hash = -1;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        if (term[i] == u'#') {
            if (hash >= 0)
                return std::nullopt;
            hash = i;
        } else if (!isDigit(term[i])) {
            return std::nullopt;
        }
    }
    // "#" stands for the units, tens or hundreds digit: at most two digits follow it.
    const qsizetype fromEnd = hash < 0 ? 0 : n - 1 - hash;
    if (fromEnd > 3)
        return std::nullopt;
    // Reading stops at "#", and the digits after it do not count: A19#0D gives 19, fromEnd 2 and
    // so the century from 1900.
    int number = 0;
    for (qsizetype i = 1; i + 1 < n && isDigit(term[i]); ++i)
        number = number * 10 + (term[i].unicode() - u'0');
    TermPeriod period;
    period.ad = first == u'A';
    switch (fromEnd) {
    case 1:
        period.span = kDecade;
        period.year = number * 10;
        break;
    case 2:
        period.span = kCentury;
        period.year = number * 100;
        break;
    case 3:
        period.span = kMillennium;
        period.year = number * 1000;
        break;
    default:
        period.span = kYear;
        period.year = number;
        break;
    }
    if (period.year > 9999)
        return std::nullopt;
    return period;
}

QString TermOfLink(const QString& linkText)
{
    return linkText.size() >= 6 ? linkText.mid(5) : QString();
}

QString CategoryName(int category)
{
    if (category < 0 || category >= kCategoryCount)
        return {};
    return QString::fromLatin1(kCategoryNames[std::size_t(category)]);
}

QString ShortCategoryName(int category)
{
    if (category < 0 || category >= kCategoryCount)
        return {};
    return QString::fromLatin1(kShortCategoryNames[std::size_t(category)]);
}

} // namespace qm::timeframe
