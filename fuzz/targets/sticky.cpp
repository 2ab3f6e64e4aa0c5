// "sticky.nte": read, and what was read written and read back to the same notes.
#include "data/notes/StickyNotes.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qm::StickyParse parsed =
        qm::parseStickyFile(qmfuzz::bytesOf({reinterpret_cast<const char*>(data), size}));
    std::vector<const CStickyNote*> notes;
    for (const CStickyNote& note : parsed.notes)
        notes.push_back(&note);
    const qm::StickyParse again = qm::parseStickyFile(qm::writeStickyFile(notes));
    if (again.damaged || again.notes != parsed.notes)
        std::abort();
    return 0;
}
