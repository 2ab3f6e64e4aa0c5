#pragma once

// Two program-wide values of the atlas that other windows set before they open a map: the
// title of the overlay on screen and whether that title was chosen (then the atlas keeps it
// when it loads the map instead of deriving it from the map's title). User-interface thread
// only.

#include <QString>

namespace qm {

/// The title of the overlay on screen; "Political" at start.
QString& AtlasOverlayTitle();
/// When true, the atlas's next map load keeps AtlasOverlayTitle; false at start.
bool& AtlasOverlayChosen();

} // namespace qm
