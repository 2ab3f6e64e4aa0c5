#include "online/NewEditionSchedule.h"

#include "platform/SettingsKeys.h"

#include <QRegularExpression>

namespace qm {

namespace {

constexpr int kDaysToFirstReminder = 120;
constexpr int kDaysBetweenReminders = 30;
const QDate kEditionExpected(2003, 5, 1);
const QDate kFirstReminderBeforeThen(2003, 9, 1);

/// Reads "%4d/%2d/%2d" as the stored dates are written; nothing when fewer than three
/// numbers are there or they make no date.
std::optional<QDate> parseNextPrompt(const QString& value)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([+-]?\d{1,4})/\s*([+-]?\d{1,2})/\s*([+-]?\d{1,2}))"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

QString FormatNextPrompt(const QDate& date)
{
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

NewEditionDecision DecideNewEditionReminder(const QString& nextPrompt, const QDate& today)
{
    using Kind = NewEditionDecision::Kind;
    if (nextPrompt.isEmpty()) {
        const QDate first = today < kEditionExpected ? kFirstReminderBeforeThen
                                                     : today.addDays(kDaysToFirstReminder);
        return {Kind::Scheduled, FormatNextPrompt(first)};
    }
    if (nextPrompt.compare(settings::kNextPromptOff, Qt::CaseInsensitive) == 0)
        return {Kind::Off, std::nullopt};
    const std::optional<QDate> due = parseNextPrompt(nextPrompt);
    if (!due)
        return {Kind::Off, std::nullopt};
    return {today < *due ? Kind::NotDue : Kind::Due, std::nullopt};
}

QString NextPromptAfterReminder(bool showAgain, const QDate& today)
{
    return showAgain ? FormatNextPrompt(today.addDays(kDaysBetweenReminders))
                     : settings::kNextPromptOff.toString();
}

} // namespace qm
