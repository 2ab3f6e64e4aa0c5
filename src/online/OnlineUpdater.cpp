/*
 * Turns the stored time of the last update into counts of elapsed months and days, and those
 * counts into a reminder sentence. Both counters read the setting through one parsing helper and
 * report its empty result as -1. The reminder asks for months first and needs days only when the
 * month count is 0.
 */
#include "online/OnlineUpdater.h"

#include <QDateTime>
#include <optional>

namespace {

std::optional<qint64> lastUpdateTime(const QString& lastUpdate)
{
    bool ok = false;
    const qint64 seconds = lastUpdate.trimmed().toLongLong(&ok);
    // A stored 0 counts as no update, the same as text that is no whole number; callers see a
    // single "none" case.
    if (!ok || seconds == 0)
        return std::nullopt;
    return seconds;
}

QString notUpdatedIn(const QString& period)
{
    return QStringLiteral("You have not updated in %1.").arg(period);
}

QString countOf(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

int COnlineUpdater::GetMonthsSinceUpdate(const QString& lastUpdate, qint64 now)
{
    const std::optional<qint64> last = lastUpdateTime(lastUpdate);
    if (!last)
        return -1;
    const QDateTime updated = QDateTime::fromSecsSinceEpoch(*last);
    const QDate day = updated.date();
    // Move now back by the whole days the update lay into its month.
    const int days = day.day() - 1;
    // An update on 15 March moves now back 14 days: 14 April becomes 31 March and counts 0 months,
    // 15 April becomes 1 April and counts 1.
    const QDate moved = QDateTime::fromSecsSinceEpoch(now).addDays(-days).date();
    return (moved.year() - day.year()) * 12 + (moved.month() - day.month());
}

int COnlineUpdater::GetDaysSinceUpdate(const QString& lastUpdate, qint64 now)
{
    const std::optional<qint64> last = lastUpdateTime(lastUpdate);
    if (!last)
        return -1;
    return static_cast<int>((now - *last) / 86400);
}

QString COnlineUpdater::GetReminderText(const QString& lastUpdate, qint64 now)
{
    const QString never = QStringLiteral("You must update to receive this month's information.");
    const int months = GetMonthsSinceUpdate(lastUpdate, now);
    // A recorded time later than now can also end here: 20 March seen from 18 March moves back to
    // February and gives -1.
    if (months < 0)
        return never;
    if (months >= 12)
        return notUpdatedIn(QStringLiteral("over a year"));
    if (months >= 1)
        return notUpdatedIn(countOf(months, "month", "months"));
    const int days = GetDaysSinceUpdate(lastUpdate, now);
    if (days < 0)
        return never;
    // Not a whole day yet: "not updated in 0 days" would say the opposite of what happened.
    return days == 0 ? QStringLiteral("You updated today.")
                     : notUpdatedIn(countOf(days, "day", "days"));
}

qint64 COnlineUpdater::UpdateNoticeSleepUntil(qint64 now)
{
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    return QDateTime(today.addDays(30), QTime(0, 0)).toSecsSinceEpoch();
}
