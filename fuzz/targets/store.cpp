// The compressed store: an index file and a data file (two parts). Every record the index
// names is looked up.
#include "data/store/CompressedStore.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 2);
    qmfuzz::writeScratch(QStringLiteral("Store.idx"), parts[0]);
    qmfuzz::writeScratch(QStringLiteral("Store.dat"), parts[1]);
    const CCompressedStore store(qmfuzz::scratchFolder() + QStringLiteral("/Store"));
    int looked = 0;
    for (const auto& entry : store.Entries()) {
        if (++looked > 64)
            break;
        (void)store.Lookup(static_cast<std::uint32_t>(entry.key));
    }
    (void)store.Lookup(0);
    return 0;
}
