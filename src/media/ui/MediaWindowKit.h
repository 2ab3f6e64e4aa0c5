#pragma once

// Small helpers the media windows share: the frame that receives their private messages and
// the cursors of the resource bundles.

#include <QCursor>

class QWidget;

namespace qm {

/// The frame window, or null when the application has none.
QWidget* mediaFrameWindow();

/// Cursor `id` from whichever resource bundle holds it (the program's, then the screen class's,
/// as the shell registers them), pointing at `hotSpot`; `fallback` when no bundle has it.
QCursor mediaCursor(int id, QPoint hotSpot, Qt::CursorShape fallback);

/// The cursor shown while a sound clip plays: the loudspeaker (261), pointing at its middle.
inline constexpr int kClipPlayingCursor = 261;
QCursor clipPlayingCursor();

} // namespace qm
