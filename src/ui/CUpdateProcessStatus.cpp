/*
 * Works out download progress from three figures: bytes of completed files, bytes of the current
 * file passed in by the caller, and seconds since construction. The two byte counts are added and
 * compared with the total, giving a percentage, and divided by the elapsed time, giving an average
 * rate and from it the time left. The status line leaves the time out until an estimate is
 * possible.
 */
#include "ui/CUpdateProcessStatus.h"

#include <QDateTime>
#include <algorithm>

// The members are initialised in declaration order, so clock_ is ready when start_ calls it.
CUpdateProcessStatus::CUpdateProcessStatus(int files, qint64 totalBytes, Clock clock)
    : files_(files)
    , total_(totalBytes)
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); }))
    , start_(clock_())
{
}

qint64 CUpdateProcessStatus::elapsed() const
{
    return clock_() - start_;
}

bool CUpdateProcessStatus::CanEstimate(qint64 currentBytes) const
{
    return currentBytes + finished_ > 0 && elapsed() >= 1;
}

qint64 CUpdateProcessStatus::GetTimeRemaining(qint64 currentBytes) const
{
    const qint64 done = currentBytes + finished_;
    const qint64 seconds = elapsed();
    // Without any bytes or time there is no rate to divide by.
    if (done >= total_ || done <= 0 || seconds <= 0)
        return 0;
    const double rate = static_cast<double>(done) / static_cast<double>(seconds);
    // With 300 of 1200 bytes done in 10 seconds the rate is 30, so 900 / 30 gives 30 seconds.
    return static_cast<qint64>(static_cast<double>(total_ - done) / rate);
}

// Names just the largest whole unit and drops the rest: 7199 seconds reads "1 hour remaining",
// 7200 "2 hours remaining".
QString CUpdateProcessStatus::remainingText(qint64 s)
{
    if (s / 86400 >= 2)
        return QStringLiteral("%1 days remaining").arg(s / 86400);
    if (s / 86400 == 1)
        return QStringLiteral("1 day remaining");
    if (s / 3600 >= 2)
        return QStringLiteral("%1 hours remaining").arg(s / 3600);
    if (s / 3600 == 1)
        return QStringLiteral("1 hour remaining");
    if (s / 60 >= 2)
        return QStringLiteral("%1 minutes remaining").arg(s / 60);
    if (s / 60 == 1)
        return QStringLiteral("1 minute remaining");
    return QStringLiteral("%1 seconds remaining").arg(s);
}

QString CUpdateProcessStatus::GetTimeRemainingText(qint64 currentBytes) const
{
    if (!CanEstimate(currentBytes))
        return {};
    return remainingText(GetTimeRemaining(currentBytes));
}

QString CUpdateProcessStatus::GetStatusText(qint64 currentBytes) const
{
    QString text = QStringLiteral("Downloading file %1 of %2").arg(current_ + 1).arg(files_);
    if (CanEstimate(currentBytes))
        text += QStringLiteral(" -- ") + GetTimeRemainingText(currentBytes);
    return text;
}

int CUpdateProcessStatus::GetPercent(qint64 currentBytes) const
{
    const qint64 done = currentBytes + finished_;
    if (done <= 0)
        return 0;
    // Also keeps the division below from a zero total.
    if (total_ <= 0)
        return 100;
    int p = static_cast<int>(
        std::min(100.0, static_cast<double>(done) / static_cast<double>(total_) * 100.0));
    // The cast truncates, so 1 byte of 1000 would read 0; a started download shows at least 1.
    if (p == 0)
        p = 1;
    if (done < total_ && p >= 100)
        p = 99;
    return std::min(p, 100);
}
