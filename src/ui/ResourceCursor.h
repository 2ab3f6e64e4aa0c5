#pragma once

#include <QCursor>

namespace qm {

/// Cursor `id` from whichever resource bundle holds it (the program's, then the screen class's,
/// as the shell registers them), pointing at `hotSpot`; `fallback` when no bundle has it.
QCursor resourceCursor(int id, QPoint hotSpot, Qt::CursorShape fallback);

} // namespace qm
