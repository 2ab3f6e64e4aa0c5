// qmtool eras and qmtool timeframe: Time Frame's era table, and a date query as the Time Frame
// window runs it (the hits, the category, the split into media and articles and the cap).

#include "Commands.h"
#include "SearchCommandSupport.h"
#include "browse/timeframe/DateTerms.h"
#include "browse/timeframe/EraTable.h"
#include "browse/timeframe/ThumbGrid.h"
#include "builder/OneFolderLocator.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "platform/Cp1252.h"
#include "search/SearchEngineSet.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace qmtool {

namespace {

// Stands in when the disc argument is left out: the first argument of eras, the third of
// timeframe.
const QString kDefaultDisc = QStringLiteral("discs/disc1");

} // namespace

// Returns 2 for a usage error, 1 when the era file cannot be opened or parsed, and 0 once the
// table is printed.
int runEras(const QStringList& args)
{
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: qmtool %s\n", kErasUsage);
        return 2;
    }
    const QString data = discDataFolder(args.value(0, kDefaultDisc));
    const auto path = qm::resolvePathNoCase(data, QStringLiteral("ERASORT.dat"));
    // When the lookup finds no file, the plain path is used only to give the error message a name;
    // the test of path comes first, so that path is not opened.
    QFile file(path.value_or(data + QStringLiteral("/ERASORT.dat")));
    if (!path || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qmtool: cannot open %s\n", qPrintable(file.fileName()));
        return 1;
    }
    try {
        // Asking for one byte more than the limit makes an oversized file show up as longer than
        // kMaxFileBytes without reading all of it.
        const qm::CEraTable table =
            qm::CEraTable::Parse(file.read(qint64(qm::CEraTable::kMaxFileBytes) + 1).toStdString());
        // Sections are numbered from 1, and both ends of a slot range belong to the section.
        for (int n = 1; n <= table.GetSectionCount(); ++n) {
            const qm::CEraSection* s = table.GetSection(n);
            std::printf("%d. %s  (slots %d to %d)\n", n, qPrintable(s->title), s->first, s->last);
            for (int slot = s->first; slot <= s->last; ++slot) {
                // A slot may have no entry. It is still printed, with RIN 0 and no name, so the
                // slot numbers run on without gaps.
                const qm::CEraEntry* e = table.GetEntry(slot);
                std::printf("   %4d  %9d  %s\n", slot, e ? e->rin : 0,
                            e ? qPrintable(e->name) : "");
            }
        }
        std::printf("%d eras\n", table.GetSectionCount());
    } catch (const qm::EraFileError& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return 1;
    }
    return 0;
}

// The arguments go by position, so a disc can be given only after a category. Bad arguments return
// 2; a missing folder or a failed engine start returns 1.
int runTimeFrame(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 3) {
        std::fprintf(stderr, "usage: qmtool %s\n", kTimeFrameUsage);
        return 2;
    }
    const QString term = args[0];
    // Only the form is checked here and the parsed value is dropped; KeywordQuery later gets the
    // term as typed.
    if (!qm::timeframe::ParseDateTerm(term)) {
        std::fprintf(stderr,
                     "qmtool: \"%s\" is no date term (A or B, one to four digits with "
                     "at most one #, D or C)\n",
                     qPrintable(term));
        return 2;
    }
    // Starts true because toInt does not run when no category is given. Text such as "x" converts
    // to 0, which would mean all categories, so ok has to be tested too.
    bool ok = true;
    const int category = args.size() >= 2 ? args[1].toInt(&ok) : 0;
    if (!ok || category < 0 || category >= qm::timeframe::kCategoryCount) {
        std::fprintf(stderr, "qmtool: CATEGORY is 0 (all) to 8\n");
        return 2;
    }
    const QString data = discDataFolder(args.value(2, kDefaultDisc));
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "qmtool: no folder \"%s\"\n", qPrintable(data));
        return 1;
    }
    // The sink is a local object. From here on failures go into status instead of returning early,
    // so that the sink is always unregistered at the end.
    StderrSearchMessages sink;
    qm::setSearchMessageSink(&sink);
    qm::builder::OneFolderLocator folder(data + u'/');
    // The set is given the locator's address, so the locator is declared first and is destroyed
    // last.
    CSearchEngineSet set(
        {&folder, data, {}, qm::VmStore::Config{QDir::tempPath(), qm::VmStore::kProgramHeapLimit}});
    int status = 0;
    if (!set.Initialize()) {
        std::fprintf(stderr, "Search Engine Initialization Failure.\n");
        status = 1;
    } else {
        qm::setReferenceServices({&set, &folder, {}});
        CReferenceList hits;
        set.KeywordQuery(term, hits);
        CReferenceList chosen;
        // Category 0 stands for all and has no mask of its own, so the hits are copied unfiltered.
        if (category == 0)
            hits.CopyAll(&chosen);
        else
            hits.CopyByCategory(&chosen, qm::timeframe::CategoryMask(category));
        std::printf("term %s, %s: %d hits, %d in the category\n", qPrintable(term),
                    qPrintable(qm::timeframe::CategoryName(category)), hits.GetCount(),
                    chosen.GetCount());
        CReferenceList media;
        CReferenceList articles;
        // What neither mask picks is counted by subtraction: 10 chosen with 3 media and 5 articles
        // leaves 2 of other kinds. This adds up only while no reference matches both masks.
        chosen.CopyByType(&media, qm::timeframe::kMediaMask);
        chosen.CopyByType(&articles, qm::timeframe::kArticleMask);
        // The cap affects only the printed counts. The loop below lists every chosen reference,
        // beyond the cap and of other kinds too.
        const qm::timeframe::SlotCounts shown =
            qm::timeframe::CapSlots(media.GetCount(), articles.GetCount());
        std::printf("media %d, articles %d, other kinds %d; shown %d media and %d articles\n",
                    media.GetCount(), articles.GetCount(),
                    chosen.GetCount() - media.GetCount() - articles.GetCount(), shown.media,
                    shown.articles);
        for (int i = 0; i < chosen.GetCount(); ++i) {
            const CReference* r = chosen.GetAt(i);
            std::printf("%8u  0x%06x  cat 0x%02x  %s\n", r->GetRin(), r->GetMediaType(),
                        r->GetCategory(), qPrintable(qm::fromCp1252(r->GetTitle())));
        }
        // The services point at set and folder, which are locals, so they are cleared before those
        // two go out of scope.
        qm::setReferenceServices({});
    }
    qm::setSearchMessageSink(nullptr);
    return status;
}

} // namespace qmtool
