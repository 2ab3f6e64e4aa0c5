/*
 * Counts milliseconds from the clock's construction and waits in a nested event loop that a
 * single-shot timer quits.
 */
#include "shell/DiscPrompt.h"

#include <QEventLoop>
#include <QTimer>

namespace qm {

EventLoopWaitClock::EventLoopWaitClock() { timer_.start(); }

qint64 EventLoopWaitClock::nowMs() const { return timer_.elapsed(); }

void EventLoopWaitClock::pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qm
