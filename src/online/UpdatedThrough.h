#pragma once

// The month the reader's updates reach: the newest month-in-brief file ("mb" + four-digit
// year + two-digit month + "." + version) in the download folder.

#include <QString>
#include <optional>

namespace qm {

struct YearMonth {
    int year = 0;
    int month = 0; ///< 1 to 12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

/// The greatest (year, month) of the folder's "mb" files, year first; the version plays no
/// part. A name whose six characters after "mb" are not all digits, or whose month is not 1
/// to 12, does not count.
std::optional<YearMonth> NewestMonthInBrief(const QString& folder);

/// "- You are now updated through January 2003".
QString UpdatedThroughText(const YearMonth& month);

} // namespace qm
