#pragma once

// The start menu's update reminder: whole months since the last update, and the text that
// tells the reader about them.

#include <QString>

namespace qm {

/// Whole months from the time in `lastUpdate` (decimal seconds since 1970, local calendar) to
/// `now`: a month counts once the day of the month of the last update is reached. -1 when
/// `lastUpdate` is empty or 0 (never updated).
int monthsSinceUpdate(const QString& lastUpdate, qint64 now);

/// "You haven't updated in\n%s. Click here to" with the period: "1 month", "N months" up to
/// 11, "over a year" from 12.
QString updateReminderText(int months);

} // namespace qm
