// "hilite.dat": read, and what was read written and read back to the same records.
#include "article/HiliteStore.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qm::HiliteParse parsed =
        qm::parseHiliteFile(qmfuzz::bytesOf({reinterpret_cast<const char*>(data), size}));
    const qm::HiliteParse again = qm::parseHiliteFile(qm::writeHiliteFile(parsed.records));
    if (again.damaged || again.records != parsed.records)
        std::abort();
    return 0;
}
