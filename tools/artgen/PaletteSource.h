#pragma once

// Palette sources (res/palettes/<id>.txt) and the binary palette resources made from them.
//
// A source has one entry per line, in order: "system N" takes entry N of the system palette,
// "R G B" is a colour (0-255 each). Blank lines and lines starting with '#' are skipped.
// The resource is the entry count (u16le) followed by three signed 16-bit words per entry
// (red or the negated system index, green, blue).

#include <QByteArray>
#include <QString>

namespace qm::art {

/// The resource bytes of a palette source; empty with `error` set when a line is wrong.
QByteArray compilePalette(const QString& source, QString* error);

} // namespace qm::art
