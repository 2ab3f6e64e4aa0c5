#pragma once

// Where the start menu stands: centred on the frame (or the screen), drawn smaller when its
// picture is larger than the screen, and kept inside the screen so that its top and every
// button can be reached.

#include <QRect>
#include <QSize>

namespace qm {

struct StartMenuPlacement {
    /// The window's rectangle on the screen.
    QRect geometry;
    /// The window's size over the picture's: 1, or less when the picture does not fit.
    double scale = 1.0;
};

/// The place of a menu whose picture is `picture` big, centred on `around` and kept inside
/// `screen` (the screen's available area).
StartMenuPlacement placeStartMenu(QSize picture, const QRect& around, const QRect& screen);

} // namespace qm
