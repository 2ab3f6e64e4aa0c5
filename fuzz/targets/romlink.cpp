// "ROM_LINK.DAT", the RIN link table.
#include "search/RomLinkFile.h"
#include "support/FuzzSupport.h"

// Parses the bytes directly from memory; RomLinkOverflow is an accepted outcome, while other
// exceptions escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)qm::parseRomLinks({reinterpret_cast<const char*>(data), size});
    } catch (const qm::RomLinkOverflow&) {
    }
    return 0;
}
