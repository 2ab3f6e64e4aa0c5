/*
 * Finds the newest month for which a folder holds a month-in-brief file, going by file names
 * alone, and words that month for the reader.
 */
#include "online/UpdatedThrough.h"

#include "online/MonthInBrief.h"

#include <QDir>
#include <algorithm>

namespace qm {

std::optional<YearMonth> NewestMonthInBrief(const QString& folder)
{
    std::optional<YearMonth> newest;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("mb*.*")}, QDir::Files)) {
        const QString digits = name.mid(2, 6);
        if (digits.size() != 6 ||
            !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const YearMonth found{digits.left(4).toInt(), digits.right(2).toInt()};
        if (found.month < 1 || found.month > 12)
            continue;
        // std::pair compares the year before the month, so January 2003 beats December 2002; on a
        // tie the first one found stays.
        if (!newest || std::pair(found.year, found.month) > std::pair(newest->year, newest->month))
            newest = found;
    }
    return newest;
}

QString UpdatedThroughText(const YearMonth& month)
{
    return QStringLiteral("- You are now updated through %1 %2")
        .arg(MonthName(month.month))
        .arg(month.year);
}

} // namespace qm
