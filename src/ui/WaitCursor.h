#pragma once

// Shows the wait cursor while it lives, or until end(); only where there is a screen to show
// it on.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace qm {

class WaitCursor {
public:
    WaitCursor()
        : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    /// Restores the cursor now.
    void end()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_;
};

} // namespace qm
