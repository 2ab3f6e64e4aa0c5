#pragma once

// Another X client may destroy one of the program's top-level windows outright (an
// XDestroyWindow, as `xdotool windowclose` does), not ask it to close as the window manager's
// close box does. Qt tells the widget nothing of it: the program would run on with nothing on
// the screen. The watch hears the window system's notice of the destruction and runs the
// window's handler, so that the program can do what its own close does.

#include <QWidget>
#include <functional>

namespace qm {

/// Runs `gone` from the event loop when the native window that `window` has then is destroyed by
/// another program, once no dialog is up (one that was up stays on show until it is closed: its
/// code may use the windows `gone` ends). A window the program destroys itself (its widget
/// deleted, its native window made anew) runs nothing. The watch ends with the widget.
/// User-interface thread only; on a window system other than X it never runs.
void whenDestroyedByOthers(QWidget* window, std::function<void()> gone);

} // namespace qm
