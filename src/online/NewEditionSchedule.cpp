#include "online/NewEditionSchedule.h"

#include "platform/SettingsKeys.h"

#include <QStringView>

namespace qm {

namespace {

constexpr int kDaysToFirstReminder = 120;
constexpr int kDaysBetweenReminders = 30;
const QDate kEditionExpected(2003, 5, 1);
const QDate kFirstReminderBeforeThen(2003, 9, 1);

/// Reads spaces, a sign and one to `maxDigits` digits at `at`, moving past them; nothing when
/// no digit is there.
std::optional<int> readNumber(QStringView text, qsizetype& at, int maxDigits)
{
    const auto isSpace = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (at < text.size() && isSpace(text[at]))
        ++at;
    int sign = 1;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        sign = text[at++] == u'-' ? -1 : 1;
    int value = 0;
    int digits = 0;
    for (; digits < maxDigits && at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++digits)
        value = value * 10 + (text[at++].unicode() - u'0');
    if (digits == 0)
        return std::nullopt;
    return sign * value;
}

/// Reads "%4d/%2d/%2d" as the stored dates are written (each number after spaces, with a
/// sign, of at most four, two and two digits; anything may follow); nothing when fewer than
/// three numbers are there or they make no date. Read by hand: start-up reads it, and a
/// regular expression would bring its library in for it.
std::optional<QDate> parseNextPrompt(QStringView value)
{
    qsizetype at = 0;
    const std::optional<int> year = readNumber(value, at, 4);
    if (!year || at >= value.size() || value[at++] != u'/')
        return std::nullopt;
    const std::optional<int> month = readNumber(value, at, 2);
    if (!month || at >= value.size() || value[at++] != u'/')
        return std::nullopt;
    const std::optional<int> day = readNumber(value, at, 2);
    if (!day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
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
