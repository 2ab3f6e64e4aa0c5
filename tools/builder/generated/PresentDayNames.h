#pragma once

// The generated articles as a present-day encyclopedia words them where they name a state of
// the last century as if it stood today (FormerStates.h): "the capital and largest city of
// Kampuchea" reads "... of Cambodia", "located in northwestern Swaziland" "... Eswatini". A
// state that split gives way to the one the article's own place lies in, by the time-zone
// tables (Belgrade, "capital of Serbia and Montenegro": "capital of Serbia"); without such a
// place the words stand, for a rewritten gloss to settle (PresentDayGlosses.h), and the disc
// build's check names them (FormerStatesCheck.h).

#include "builder/generated/TierDrafts.h"
#include "builder/generated/ZoneTable.h"

namespace qm::generated {

/// Names today's states in the text, the other names that describe ("capital of Swaziland")
/// and the topics of every draft but those that tell of a former thing ("a former republic").
void presentDayNames(Drafts& drafts, const ZoneTable& zones);

} // namespace qm::generated
