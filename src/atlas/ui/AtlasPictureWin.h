#pragma once

// The one place that names the window the atlas shows its maps in.

#include "atlas/ui/AtlasMapView.h"

namespace qm::atlas {

using AtlasPictureWin = AtlasMapView;

} // namespace qm::atlas
