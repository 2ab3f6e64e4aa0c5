#pragma once

// The lavender behind selected text in the reader's text panes.

#include <QColor>

namespace qm {

inline constexpr QColor kSelectionColor(218, 200, 230);

} // namespace qm
