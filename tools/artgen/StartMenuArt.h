#pragma once

// The start menu's splash picture, written as a ".bmp" file (it lies on disc 1, not in the
// bundles).

#include <QString>

namespace qm::art {

/// Draws the splash picture into `path`; false when it cannot be written.
bool writeSplash(const QString& path);

} // namespace qm::art
