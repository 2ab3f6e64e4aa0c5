// qmtool wordsearch: runs a word search through the search engine set over a disc and prints
// the ranked references with their titles.

#include "Commands.h"
#include "SearchCommandSupport.h"
#include "builder/OneFolderLocator.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "search/SearchEngineSet.h"
#include "search/SearchMessages.h"

#include <QDir>
#include <cstdio>

namespace qmtool {

// Returns 2 for a usage error, 1 for a missing folder or a failed engine start, and 0 otherwise,
// even when nothing is found.
int runWordSearch(const QStringList& args)
{
    // Works on a copy, so the option and its value can be cut out wherever they stand, leaving
    // DISC and QUERY at positions 0 and 1.
    QStringList rest = args;
    QString titles;
    const int titlesAt = rest.indexOf(QStringLiteral("--titles"));
    if (titlesAt >= 0) {
        // value() gives an empty string past the end, so a trailing --titles is caught by the
        // usage test below. In that case only one item is left to remove: with 3 arguments and the
        // option at index 2, the minimum of 2 and 1 is 1.
        titles = rest.value(titlesAt + 1);
        rest.remove(titlesAt, std::min<qsizetype>(2, rest.size() - titlesAt));
    }
    if (rest.size() != 2 || (titlesAt >= 0 && titles.isEmpty())) {
        std::fprintf(stderr, "usage: qmtool %s\n", kWordSearchUsage);
        return 2;
    }
    const QString disc = rest[0];
    const QString data = discDataFolder(disc);
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "qmtool: no folder \"%s\"\n", qPrintable(disc));
        return 1;
    }

    StderrSearchMessages sink;
    qm::setSearchMessageSink(&sink);
    qm::builder::OneFolderLocator folder(data + u'/');
    // Titles come from the disc's data folder unless --titles names another one.
    CSearchEngineSet set({&folder,
                          titles.isEmpty() ? data : titles,
                          {},
                          qm::VmStore::Config{QDir::tempPath(), qm::VmStore::kProgramHeapLimit}});
    int status = 0;
    if (!set.Initialize()) {
        std::fprintf(stderr, "Search Engine Initialization Failure.\n");
        status = 1;
    } else {
        // These pointers refer to locals and are cleared again before set and folder are
        // destroyed.
        qm::setReferenceServices({&set, &folder, {}});
        CReferenceList results;
        set.Search(rest[1], results, false);
        // Pictures are indented under the article that shows them.
        std::printf("rank  hits      RIN      kind  disc  title\n");
        for (int k = 0; k < results.GetCount(); ++k) {
            const CReference* r = results.GetAt(k);
            // A reference may have no hit list; it is then printed with 0 hits. The rank is simply
            // the place in the list, so indented rows are counted too.
            const CHitList* hits = r->GetHitList();
            std::printf("%4d  %4d  %7u  0x%06x  %4d  %s%s\n", k + 1, hits ? hits->GetCount() : 0,
                        r->GetRin(), r->GetMediaType(), r->GetDisc(),
                        r->GetMediaType() == MEDIA_ARTICLE ? "" : "  ",
                        qPrintable(qm::fromCp1252(r->GetTitle())));
        }
        std::printf("%d references\n", results.GetCount());
        qm::setReferenceServices({});
    }
    qm::setSearchMessageSink(nullptr);
    return status;
}

} // namespace qmtool
