#pragma once

// The frame the program's dialogs ask of the desktop's window manager: a title with the window
// menu and a close button, without minimise and maximise buttons.

#include <Qt>

namespace qm {

inline constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

} // namespace qm
