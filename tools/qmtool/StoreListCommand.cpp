/*
 * Prints the index of a store as a table: the number of records, a heading, then one row for each
 * entry. The figures come from the index entries alone; no record is looked up.
 */
#include "Commands.h"
#include "StoreCommandSupport.h"

#include <cstdio>

namespace qmtool {

int runStoreList(const QStringList& arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: qmtool store-list STORE\n");
        return 2;
    }
    const auto store = openStore(arguments.at(0));
    if (!store)
        return 1;
    std::printf("%zu records\n%10s %10s %12s %10s\n", store->Entries().size(), "key", "offset",
                "uncompressed", "compressed");
    for (const CCompressedStore::IndexEntry& e : store->Entries()) {
        std::printf("%10u %10u %12u %10u\n", static_cast<unsigned>(e.key), e.offset,
                    e.uncompressedSize, e.compressedSize);
    }
    return 0;
}

} // namespace qmtool
