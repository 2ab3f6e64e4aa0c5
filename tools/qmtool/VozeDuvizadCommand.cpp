// qmtool vd: the FIND list of one category and content choice, as the database view gives it:
// the row count and the first rows. qmtool vd-random: the random list that Random would show
// for a choice, a number of slots and a seed: the band and the picks in slot order.
#include "Commands.h"
#include "browse/VozeDuvizadRandomPick.h"
#include "data/db/DatabaseError.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadVirtualData.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace qmtool {

namespace {

constexpr int kRowsShown = 10;

int vdUsage()
{
    std::fprintf(stderr, "usage: qmtool %s\n", kVozeDuvizadUsage);
    return 2;
}

int vdRandomUsage()
{
    std::fprintf(stderr, "usage: qmtool %s\n", kVozeDuvizadRandomUsage);
    return 2;
}

/// Opens the database file, or the database in a folder; throws qm::DatabaseError.
void openDatabase(CQMDatabase& db, QString path)
{
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(QString::fromLatin1(qm::kDatabaseFileName));
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    db.Open(path);
}

/// A whole number from 0 to `last`, or -1.
int choice(const QString& text, int last)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value <= last ? value : -1;
}

} // namespace

int runVozeDuvizad(const QStringList& args)
{
    if (args.size() != 3)
        return vdUsage();
    const int category = choice(args[1], 8);
    const int content = choice(args[2], 12);
    if (category < 0 || content < 0)
        return vdUsage();
    CQMDatabase db;
    try {
        openDatabase(db, args[0]);
        CVozeDuvizadVirtualData view(&db);
        view.OpenEmpty();
        const int count = view.SetFilter(category, content);
        std::printf("%s\n%d titles\n", qPrintable(view.GetFilterText()), count);
        for (int row = 1; row <= std::min(count, kRowsShown); ++row) {
            ListItemInfo item;
            item.row = row;
            if (!view.GetItemInfo(item))
                break;
            std::printf("%4d  %9u  %s\n", row, item.value, qPrintable(item.text));
        }
    } catch (const qm::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

int runVozeDuvizadRandom(const QStringList& args)
{
    if (args.size() != 5)
        return vdRandomUsage();
    const int category = choice(args[1], 8);
    const int content = choice(args[2], 12);
    const int slotCount = choice(args[3], 20);
    bool seedOk = false;
    const std::uint32_t seed = args[4].toUInt(&seedOk);
    if (category < 0 || content < 0 || slotCount < 1 || !seedOk)
        return vdRandomUsage();
    CQMDatabase db;
    try {
        openDatabase(db, args[0]);
        CVozeDuvizadStatsSet stats(&db);
        stats.SetContent(content);
        CVozeDuvizadRandomSet randomSet(&db);
        randomSet.SetCategory(category);
        randomSet.SetContent(content);
        const auto random = qm::vd::MakeSeededRandomSource(seed);
        const auto list = qm::vd::PickRandomList(stats, randomSet, category, slotCount, *random);
        if (!list) {
            std::printf("no rows for category %d and content %d\n", category, content);
            return 0;
        }
        std::printf("band %d..%d, %d rows\n", list->band.bottom, list->band.top, list->band.count);
        for (std::size_t slot = 0; slot < list->results.size(); ++slot) {
            const CVozeDuvizadResult& result = list->results[slot];
            std::printf("%4zu  %9u  %-3s  %s\n", slot, result.rin, qPrintable(result.category),
                        qPrintable(result.title));
        }
    } catch (const qm::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace qmtool
