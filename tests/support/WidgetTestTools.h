#pragma once

// Small helpers of the window tests: delivering what was posted, and writing a window's
// picture to QM_SCREENSHOT_DIR for a person to look at (nothing without it).

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

namespace qmtest {

/// Delivers posted events and what they post in turn, a few rounds deep.
inline void drainEvents(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// Saves `w` as QM_SCREENSHOT_DIR/`name` when that variable is set.
inline void saveScreenshot(QWidget& w, const char* name)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w.grab().save(folder + u'/' + QLatin1String(name));
}

} // namespace qmtest
