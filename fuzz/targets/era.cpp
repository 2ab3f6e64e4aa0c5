// "ERASORT.dat": parsed, and every section's title and entries looked up.
#include "browse/timeframe/EraTable.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

// Parses the bytes straight from memory and walks the table section by section; an EraFileError,
// whether from parsing or from a lookup, ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const qm::CEraTable table =
            qm::CEraTable::Parse({reinterpret_cast<const char*>(data), size});
        // Sections are numbered from 1: with three, 1 to 3 must exist, while 0 and 4 probe just
        // outside.
        for (int n = 1; n <= table.GetSectionCount(); ++n) {
            const qm::CEraSection* section = table.GetSection(n);
            if (!section)
                std::abort();
            (void)qm::FormatEraCaption(section->title);
            for (int slot = section->first; slot <= section->last; ++slot)
                (void)table.GetEntry(slot);
        }
        (void)table.GetSection(0);
        (void)table.GetSection(table.GetSectionCount() + 1);
        (void)table.GetEntry(-1);
    } catch (const qm::EraFileError&) {
    }
    return 0;
}
