// The keyword index: KEYWORD.LST, KWMST.NDX, OCCURENC.LST, KEYWORD.REV, REVKWMST.NDX,
// dropword.lst and a query (seven parts). The query runs, with a wildcard and a reversed
// wildcard form of its first word, and every hit of the result is read.
#include "search/KeywordEngine.h"
#include "support/FuzzSupport.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 7);
    const char* names[] = {"KEYWORD.LST", "KWMST.NDX",    "OCCURENC.LST",
                           "KEYWORD.REV", "REVKWMST.NDX", "dropword.lst"};
    for (int i = 0; i < 6; ++i)
        qmfuzz::writeScratch(QString::fromLatin1(names[i]), parts[std::size_t(i)]);
    const QString folder = qmfuzz::scratchFolder();
    qm::VmStore store(qm::VmStore::Config{folder, qm::VmStore::kDefaultHeapLimit});
    qm::KeywordEngine engine(store);
    if (!engine.open({folder, folder, folder}))
        return 0;
    const std::string query(parts[6].substr(0, 300));
    for (const std::string& text : {query, query + "*", "*" + query}) {
        qm::KwResult* result = engine.search(text);
        if (!result)
            continue;
        for (std::uint32_t i = 0; i <= result->count && i < 5000; ++i)
            (void)engine.hit(result, i);
        engine.releaseCursor();
    }
    return 0;
}
