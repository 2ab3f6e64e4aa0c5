#pragma once

// The hot spots of the places on a map (an article's place, a captioned city): each takes the
// clicks at its own centre, so a click at the centre of the frame the map search draws round
// a place opens that place, however the places crowd together.

#include "builder/Content.h"

#include <vector>

namespace qm::atlasdata {

/// Of the spots that name a place (`HotSpot::place`; links and captions): a spot naming the
/// place a spot before it names, within a box's half-width of it, is the same place and is
/// dropped; each of the others in turn centres on the pixel nearest its place's own that lies
/// 5 pixels clear of those before it (a crowd's cells sit round their dots), with at least
/// 5 x 5 pixels round that centre; and wherever two boxes overlap they are cut between their
/// centres along the axis on which the centres lie further apart. No two place spots then
/// share a pixel, and each keeps its centre. Other spots are kept as they are, in order.
void separatePlaceSpots(std::vector<content::HotSpot>& spots);

} // namespace qm::atlasdata
