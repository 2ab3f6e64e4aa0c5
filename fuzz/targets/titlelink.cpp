// "TITLELNK.DAT": title slots from its start, its end and beyond it.
#include "search/TitleLinkFile.h"
#include "support/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qm::TitleLinkFile file;
    if (!file.open(qmfuzz::writeScratch(QStringLiteral("TITLELNK.DAT"), bytes)))
        return 0;
    // The first titles and the last ones the file reaches: each title is decoded afresh, so
    // reading every slot of a long input would slow the search to a crawl.
    const std::size_t last = std::min<std::size_t>(size / 16 + 1, 0xFFFF);
    for (std::size_t t = 0; t <= last; t = t < 48 || t + 8 >= last ? t + 1 : last - 8) {
        (void)file.read(static_cast<std::uint16_t>(t));
        (void)file.readParent(static_cast<std::uint16_t>(t));
    }
    (void)file.read(0xFFFF);
    return 0;
}
