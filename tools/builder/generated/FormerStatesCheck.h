#pragma once

// The disc build's check that no generated article names a state of the last century as if it
// stood today (FormerStates.h). It reads each article back from the record the discs will
// hold, title and text as the reader shows them, not from the drafts that were rewritten.

#include "builder/Content.h"

#include <QStringList>

namespace qm::generated {

struct FormerStatesCheck {
    int articles = 0;     ///< generated articles read back
    QStringList findings; ///< one line a mention: the article, the name and its clause
};

/// Checks every generated article of `book`.
FormerStatesCheck checkFormerStates(const content::Encyclopedia& book);

} // namespace qm::generated
