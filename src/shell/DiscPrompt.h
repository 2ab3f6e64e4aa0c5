#pragma once

// What the disc search needs of the user interface: OK/Cancel questions, warnings, the wait
// cursor and a clock to wait on. The program answers with message boxes (MessageBoxDiscPrompt)
// and an event-loop wait; tests answer from a script with a clock they move themselves.

#include <QElapsedTimer>
#include <QString>

namespace qm {

class DiscPrompt {
public:
    virtual ~DiscPrompt() = default;
    /// An OK/Cancel box with `text`; true for OK.
    virtual bool askOkCancel(const QString& text) = 0;
    /// A box with a warning icon and an OK button.
    virtual void warn(const QString& text) = 0;
    /// A plain error box with an OK button.
    virtual void reportError(const QString& text) = 0;
    /// Shows or removes the wait cursor.
    virtual void setBusy(bool busy) = 0;
};

class DiscWaitClock {
public:
    virtual ~DiscWaitClock() = default;
    /// Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;
    /// Lets `ms` milliseconds pass without spinning.
    virtual void pause(int ms) = 0;
};

/// The program's clock: waits in a local event loop that keeps windows painted and timers
/// running but holds back keyboard and mouse input, so the reader cannot start anything while
/// the disc search waits.
class EventLoopWaitClock final : public DiscWaitClock {
public:
    EventLoopWaitClock();
    qint64 nowMs() const override;
    void pause(int ms) override;

private:
    QElapsedTimer timer_;
};

} // namespace qm
