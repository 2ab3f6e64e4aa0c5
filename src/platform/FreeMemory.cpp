#include "platform/FreeMemory.h"

#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qm {
namespace {

/// The trim of every pool that has taken a slab: one a block size the program pools.
std::vector<void (*)()>& poolTrims()
{
    static std::vector<void (*)()> trims;
    return trims;
}

} // namespace

void registerPoolTrim(void (*trim)())
{
    poolTrims().push_back(trim);
}

void releaseFreeMemory()
{
    for (void (*trim)() : poolTrims())
        trim();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace qm
