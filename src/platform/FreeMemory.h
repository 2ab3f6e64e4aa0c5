#pragma once

// Memory the program holds but no longer uses, given back to the system: after a search
// replaces a huge result, and while the start menu waits.

namespace qm {

/// Gives back the pools' slabs whose blocks are all free (platform/BlockPool.h), then the
/// allocator's free pages (malloc_trim where there is one).
void releaseFreeMemory();

/// Adds a pool's trim to those releaseFreeMemory() runs; the pools call it themselves.
void registerPoolTrim(void (*trim)());

} // namespace qm
