#pragma once

// The synthetic articles of the scale corpus, as many as asked for or, when the search files
// cannot name them all (title numbers, RIN link records), as many as they can: the corpus
// always fits whole.

#include "builder/Content.h"
#include "builder/ScaleCorpus.h"

namespace qm::builder {

/// `content` with the synthetic articles added; `made` receives how many there are. Throws
/// std::runtime_error when the search files have no room for any.
content::Encyclopedia withFittingScaleCorpus(content::Encyclopedia content, ScaleOptions scale,
                                             int& made);

} // namespace qm::builder
