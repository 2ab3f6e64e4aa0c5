#pragma once

// Progress figures of a download of several files: which file of how many is being fetched,
// the percentage done and, once it can be estimated, the time remaining.

#include <QString>
#include <functional>

class CUpdateProcessStatus {
public:
    /// Whole seconds since some fixed point.
    using Clock = std::function<qint64()>;

    /// Starts now (by `clock`, the system clock when none is given).
    CUpdateProcessStatus(int files, qint64 totalBytes, Clock clock = {});

    /// The owner advances these as each file completes.
    void setCurrentFile(int index) { current_ = index; }
    void addFinishedBytes(qint64 bytes) { finished_ += bytes; }
    int currentFile() const { return current_; }

    /// Each takes the bytes of the current file received so far.
    QString GetStatusText(qint64 currentBytes) const;
    int GetPercent(qint64 currentBytes) const;
    bool CanEstimate(qint64 currentBytes) const;
    qint64 GetTimeRemaining(qint64 currentBytes) const;
    QString GetTimeRemainingText(qint64 currentBytes) const;

    /// The text for `seconds` remaining.
    static QString remainingText(qint64 seconds);

private:
    qint64 elapsed() const;

    int files_;
    qint64 total_;
    int current_ = 0;
    qint64 finished_ = 0;
    Clock clock_;
    qint64 start_;
};
