#pragma once

// The program's icon for the desktop: icon 31234 of the program's bundle drawn at the sizes of
// the desktop's icon theme, as "hicolor/NxN/apps/org.quillmark.Reader.png", which the desktop
// entry names.

#include <QString>

namespace qm::art {

/// Writes the icons below `folder`; false when one cannot be written.
bool writeDesktopIcons(const QString& folder);

} // namespace qm::art
