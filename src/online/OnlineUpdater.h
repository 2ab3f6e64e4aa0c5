#pragma once

// How long ago the reader last updated through the online site. The time of the last update
// is kept as [Quillmark 2003 (Select)] "Last Update", decimal seconds since 1970; empty or 0
// means never. Counts are taken in the local calendar, against a clock the caller gives.

#include <QString>

class COnlineUpdater {
public:
    /// Whole months from `lastUpdate` to `now`: a month counts once today reaches the day of
    /// the month of the last update. -1 when no update is recorded.
    static int GetMonthsSinceUpdate(const QString& lastUpdate, qint64 now);
    /// Whole 24-hour periods from `lastUpdate` to `now`; -1 when no update is recorded.
    static int GetDaysSinceUpdate(const QString& lastUpdate, qint64 now);
    /// "You must update to receive this month's information." or "You have not updated in
    /// 3 months." (days within the first month, "over a year" from twelve months on; "You
    /// updated today." within the first day).
    static QString GetReminderText(const QString& lastUpdate, qint64 now);

    /// "Update Notice Sleep" for a notice suppressed at `now`: local midnight at the start of
    /// the day 30 days later, whatever daylight-saving change lies between.
    static qint64 UpdateNoticeSleepUntil(qint64 now);
};
