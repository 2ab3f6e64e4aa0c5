#include "shell/startmenu/UpdateReminder.h"

#include <QDateTime>

namespace qm {

int monthsSinceUpdate(const QString& lastUpdate, qint64 now)
{
    bool ok = false;
    const qint64 last = lastUpdate.trimmed().toLongLong(&ok);
    if (!ok || last == 0)
        return -1;
    const QDateTime updated = QDateTime::fromSecsSinceEpoch(last);
    const QDate day = updated.date();
    const QDateTime monthStart(QDate(day.year(), day.month(), 1), QTime(0, 0));
    // Move the current time back by the whole days the update lay into its month.
    const qint64 days = monthStart.secsTo(updated) / 86400;
    const QDate moved = QDateTime::fromSecsSinceEpoch(now - days * 86400).date();
    return (moved.year() - day.year()) * 12 + (moved.month() - day.month());
}

QString updateReminderText(int months)
{
    const QString period =
        months >= 12 ? QStringLiteral("over a year")
                     : QStringLiteral("%1 %2").arg(months).arg(
                           months == 1 ? QStringLiteral("month") : QStringLiteral("months"));
    return QStringLiteral("You haven't updated in\n%1.Click here to").arg(period);
}

} // namespace qm
