// The subject index: MASTER.NDX, SSUBJECT.NDX and a query (three parts). The query runs and
// every topic it finds is filled with its entries.
#include "data/reference/ReferenceList.h"
#include "search/subject/SubjectIndex.h"
#include "search/subject/TPReference.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 3);
    qmfuzz::writeScratch(QStringLiteral("MASTER.NDX"), parts[0]);
    qmfuzz::writeScratch(QStringLiteral("SSUBJECT.NDX"), parts[1]);
    const QString folder = qmfuzz::scratchFolder();
    qm::SubjectIndex index;
    if (!index.open({folder, folder}))
        return 0;
    index.query(parts[2].substr(0, 300));
    for (int i = 0; i < index.count() && i < 20; ++i) {
        CTPReference topic;
        index.fillTopic(i, topic);
        CReferenceList entries;
        index.fillEntries(topic, entries);
    }
    return 0;
}
