#pragma once

// Time Frame's periods as text: the date term a period is looked up by in the keyword index,
// the title it is shown under, and the way back from a term to a period.
//
// A date term is "A" (A.D.) or "B" (B.C.), the year without leading zeros in which "#" stands
// for the one digit that varies over the period (the units of a decade, the tens of a century,
// the hundreds of a millennium), then "D" or "C": the 1990s A.D. are A199#D, the year 44 B.C.
// is B44C. The title is made from the four-digit year: 1990's, 0044 B.C.

#include <QString>
#include <QStringView>
#include <optional>

namespace qm::timeframe {

/// The span buttons, in the order of the span names ("Year", "Decade", "Century",
/// "Millennium", "" for Era).
enum Span { kYear = 0, kDecade = 1, kCentury = 2, kMillennium = 3, kEra = 4 };

/// The span's name in the status strip.
QString SpanName(int spanButton);
/// The index (0-3, thousands first) of the last year digit a date span keeps.
int SignificantDigit(int span);

/// A four-digit year text for `span`: a shorter text is first written as four digits, then the
/// digits after the significant one are set to 0 (a Year span changes nothing more).
QString NormaliseYearText(const QString& text, int significantDigit);

struct DateQuery {
    QString term;
    QString title;
};
/// The term and title of the four-digit year `yearText` for the span whose significant digit
/// is `significantDigit` (0-3).
DateQuery BuildDateQuery(const QString& yearText, int significantDigit, bool ad);

/// The period a date term names.
struct TermPeriod {
    int span = kYear; ///< kYear to kMillennium
    int year = 0;     ///< the first year of the period (0 to 9999)
    bool ad = true;
};
/// Reads a date term: "A" or "B", one to four digits of which at most one is "#" with at most
/// two digits after it, then "D" or "C". Empty for any other text, which runs nothing.
std::optional<TermPeriod> ParseDateTerm(QStringView term);

/// The date term a "tf:" link carries: its text from the sixth character on. Empty when the
/// text is shorter than six characters.
QString TermOfLink(const QString& linkText);

/// The category names, index 0 to 8: the long ones of the panel's list and the short ones of
/// the category tile and the status strip.
QString CategoryName(int category);
QString ShortCategoryName(int category);
inline constexpr int kCategoryCount = 9;
/// The category bits a category value (1-8) selects; 0 for all categories.
inline unsigned CategoryMask(int category)
{
    return category >= 1 && category <= 8 ? 1u << (category - 1) : 0u;
}

} // namespace qm::timeframe
