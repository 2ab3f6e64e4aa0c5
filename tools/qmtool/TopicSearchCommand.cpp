// qmtool topicsearch: runs a topic query over a disc's subject index and prints the ranked
// headings, each with its entries.

#include "Commands.h"
#include "SearchCommandSupport.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "search/SearchMessages.h"
#include "search/subject/SearchHitQuery.h"
#include "search/subject/TPReference.h"

#include <QDir>
#include <cstdio>

namespace qmtool {

namespace {

// The QString returned is a temporary. Passing it through qPrintable inside a printf call works
// because it lives until the whole call has ended; the pointer must not be kept.
QString text(const std::string& cp1252)
{
    return qm::fromCp1252(cp1252);
}

} // namespace

// Returns 2 for a usage error, 1 when the folder is missing or the index does not open, and 0
// otherwise, even when no topic is found.
int runTopicSearch(const QStringList& args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qmtool topicsearch DISC QUERY\n");
        return 2;
    }
    const QString disc = args[0];
    const QString data = discDataFolder(disc);
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "qmtool: no folder \"%s\"\n", qPrintable(disc));
        return 1;
    }
    StderrSearchMessages sink;
    qm::setSearchMessageSink(&sink);
    int status = 0;
    {
        // The inner block destroys the query object while the message sink is still registered.
        CSearchHitQuery topics;
        if (!topics.Open(qm::SiPaths{data, data})) {
            status = 1;
        } else {
            CReferenceList list;
            // The query is converted to code page 1252 here, and the index's texts are converted
            // back by text() for printing.
            topics.Query(qm::toCp1252(args[1]), list);
            const qm::SubjectIndex& index = topics.index();
            std::printf("query: %s", qPrintable(text(index.normalised().text)));
            if (index.inverted())
                std::printf("  inverted: %s", qPrintable(text(*index.inverted())));
            if (!index.qualifier().empty())
                std::printf("  qualifier: %s", qPrintable(text(index.qualifier())));
            std::printf("\n%d topics\n", list.GetCount());
            for (int i = 0; i < list.GetCount(); ++i) {
                // The cast is unchecked and relies on Query putting only CTPReference objects in
                // the list.
                const auto* topic = static_cast<const CTPReference*>(list.GetAt(i));
                // Results and list items are matched by position, so the list must stay in the
                // order Query left it.
                const qm::SubjectIndex::Result& r = index.result(i);
                std::printf("%3d. [class %d, plural %d, score %d] %s\n", i + 1, r.cls, r.plural,
                            r.score, qPrintable(text(topic->GetTitle())));
                const CReferenceList* entries = topic->GetChildList();
                // The raw entries are read again for their RIN keys and matched with the child
                // references by position. If there are fewer raw entries than children, the
                // remaining children print key 0.
                const auto raw =
                    qm::siReadEntries(*r.record, r.fields.entriesOffset, r.fields.count);
                // A topic may have no child list, in which case the loop does not run.
                for (int k = 0; entries && k < entries->GetCount(); ++k) {
                    const CReference* e = entries->GetAt(k);
                    // Only the first hit of an entry is printed; an entry without a hit list gets
                    // no position.
                    const CHitLocation* hit = e->GetHitList() ? e->GetHitList()->GetAt(0) : nullptr;
                    std::printf("       %s%s%s  (RIN key %d", e->GetReserved() == 2 ? "* " : "",
                                qPrintable(text(e->GetTitle())),
                                qPrintable(text(e->GetExtraText())),
                                k < int(raw.size()) ? raw[std::size_t(k)].rinKey : 0);
                    if (hit)
                        std::printf(", field %u start %u length %u", hit->GetParagraph(),
                                    hit->GetStart(), hit->GetLength());
                    std::printf(")\n");
                }
            }
        }
    }
    qm::setSearchMessageSink(nullptr);
    return status;
}

} // namespace qmtool
