#pragma once

// The subject category of a named WordNet entry, from what it is an instance of.

#include "builder/generated/WordNet.h"

#include <string>

namespace qm::generated {

/// GEO, HIS, HUM, IND, LIF, PHY, REC or SOC: the category of the nearest hypernym the
/// category table names, else one by the entry's lexicographer file.
std::string categoryOf(const Synset& entry, const WordNetNouns& nouns);

} // namespace qm::generated
