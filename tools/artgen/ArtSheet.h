#pragma once

// A contact sheet of the generated pictures of one screen class, for a person to look at.

#include <QImage>

namespace qm::art {

/// Every registered picture drawn for `screenClass` (program pictures at their one size), each
/// with its id and description, in rows of at most `width` pixels.
QImage renderSheet(int screenClass, int width = 1280);

} // namespace qm::art
