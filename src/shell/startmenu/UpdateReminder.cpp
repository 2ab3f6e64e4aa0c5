/*
 * Leaves the month count to COnlineUpdater and puts a given count into words for the reminder.
 */
#include "shell/startmenu/UpdateReminder.h"

#include "online/OnlineUpdater.h"

namespace qm {

int monthsSinceUpdate(const QString& lastUpdate, qint64 now)
{
    return COnlineUpdater::GetMonthsSinceUpdate(lastUpdate, now);
}

QString updateReminderText(int months)
{
    // Each arg() fills the lowest-numbered place left, so the number goes in first and its unit
    // second.
    const QString period =
        months >= 12 ? QStringLiteral("over a year")
                     : QStringLiteral("%1 %2").arg(months).arg(
                           months == 1 ? QStringLiteral("month") : QStringLiteral("months"));
    return QStringLiteral("You haven't updated in\n%1. Click here to").arg(period);
}

} // namespace qm
