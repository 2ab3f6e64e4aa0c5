#pragma once

// The atlas-wide state, one for the whole program: the title of the overlay on show, whether
// the reader chose it (so the next map load keeps it), and the overlays of the map on show.
// Written by the atlas window, its overlay list and the media viewers' reference tab.
//
// The overlay list is shared: the pad's list window keeps the list it shows, so a list the
// atlas replaces is freed once nothing shows it any more.

#include <QString>
#include <memory>

class CReferenceList;

namespace qm::atlas {

struct AtlasSharedState {
    QString overlayTitle = QStringLiteral("Political");
    bool overlayChosen = false;
    std::shared_ptr<CReferenceList> overlayList;
};

/// The program's one atlas state.
AtlasSharedState& atlasState();

} // namespace qm::atlas
