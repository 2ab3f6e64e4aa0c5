#pragma once

// A window-kit host whose bitmaps are drawn by the art generator rather than read from the
// bundles, for the tests that write pictures for a person to look at.

#include "artgen/ArtKitHost.h"

namespace qmtest {
using ArtKitHost = qm::art::ArtKitHost;
} // namespace qmtest
