// qmtool vd: the FIND list of one category and content choice, as the database view gives it:
// the row count and the first rows.
#include "Commands.h"
#include "data/db/DatabaseError.h"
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
    QString path = args[0];
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(QString::fromLatin1(qm::kDatabaseFileName));

    CQMDatabase db;
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        db.Open(path);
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

} // namespace qmtool
