/*
 * Builds the atlas state on the first call and keeps it.
 */
#include "atlas/ui/AtlasSharedState.h"

#include "data/reference/ReferenceList.h"

namespace qm::atlas {

AtlasSharedState& atlasState()
{
    static AtlasSharedState state;
    return state;
}

} // namespace qm::atlas
