#pragma once

// A desktop session ends its programs with SIGTERM (log-out, shutdown) and a terminal with
// SIGINT. Both are turned into a normal quit of the Qt event loop, so the program shuts down
// in order and saves what it must, instead of dying on the spot.

namespace qm {

/// Call once, after the QCoreApplication exists.
void quitOnTerminationSignals();

} // namespace qm
