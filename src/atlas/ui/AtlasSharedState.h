#pragma once

// The atlas-wide state, one for the whole program: the overlays of the map on show. The title
// of the overlay on show and whether the reader chose it are the program-wide values of
// ui/AtlasOverlayState.h, which the media viewers' reference tab writes too.
//
// The overlay list is shared: the pad's list window keeps the list it shows, so a list the
// atlas replaces is freed once nothing shows it any more.

#include <QString>
#include <memory>

class CReferenceList;

namespace qm::atlas {

struct AtlasSharedState {
    std::shared_ptr<CReferenceList> overlayList;
};

/// The program's one atlas state.
AtlasSharedState& atlasState();

} // namespace qm::atlas
