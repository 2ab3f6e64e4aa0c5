#pragma once

// The one place that names the window the atlas shows its maps in.

#include "media/ui/CGrfPictureWin.h"

namespace qm::atlas {

using AtlasPictureWin = CGrfPictureWin;

} // namespace qm::atlas
