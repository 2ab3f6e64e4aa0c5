#pragma once

// What an online request asks of the stop window it runs under: one pass of the message pump
// at a time, a status line and a progress bar. The program's is the window kit's modal stop
// window; qmtool's writes to the console; tests press Stop after a number of passes.

#include <QString>

namespace qm {

class StopWindow {
public:
    virtual ~StopWindow() = default;
    /// Handles the waiting messages once; true once Stop was pressed (and from then on).
    virtual bool PumpMessages() = 0;
    /// The same, for a loop that only waits for events: a pass may sleep until an event comes,
    /// for at most `maxWaitMs`.
    virtual bool WaitMessages(int maxWaitMs)
    {
        (void)maxWaitMs;
        return PumpMessages();
    }
    /// Whether Stop was pressed, without pumping.
    virtual bool IsStopped() const = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetProgress(int percent) = 0;
};

/// The texts and the bar of a download of several files, from the bytes of the current file
/// received so far.
class DownloadProgressSource {
public:
    virtual ~DownloadProgressSource() = default;
    virtual QString GetStatusText(qint64 currentBytes) const = 0;
    virtual int GetPercent(qint64 currentBytes) const = 0;
};

} // namespace qm
