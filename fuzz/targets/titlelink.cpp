// "TITLELNK.DAT": every title slot the file reaches, and a few beyond it.
#include "search/TitleLinkFile.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qm::TitleLinkFile file;
    if (!file.open(qmfuzz::writeScratch(QStringLiteral("TITLELNK.DAT"), bytes)))
        return 0;
    const std::size_t slotCount = size / 16 + 2;
    for (std::size_t t = 0; t <= slotCount && t <= 0xFFFF; ++t) {
        (void)file.read(static_cast<std::uint16_t>(t));
        (void)file.readParent(static_cast<std::uint16_t>(t));
    }
    (void)file.read(0xFFFF);
    return 0;
}
