// An update file of flag increments, imported into a copy of a small content database. A
// failed import must leave the database as it was.
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/import/VozeDuvizadImporter.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

const QString& masterDatabase()
{
    static const QString path = [] {
        const QString folder = qmfuzz::scratchFolder() + QStringLiteral("/master");
        QDir().mkpath(folder);
        const QString file = folder + QLatin1Char('/') + QLatin1String(qm::kDatabaseFileName);
        qm::ContentDatabaseWriter writer(file);
        writer.Add(qm::VozeDuvizadStatsRow{QStringLiteral("All"), 100, {10, 20, 0, 0, 0, 0, 0, 0}});
        qm::FlagFileRow site;
        site.rit = QStringLiteral("ws000012");
        site.type = QStringLiteral("WS");
        writer.Add(site);
        writer.Add(qm::FlagKeywordRow{QStringLiteral("ws000012"), QStringLiteral("maps")});
        writer.Add(qm::FlagMtlRow{QStringLiteral("7"), QStringLiteral("ws000012")});
        qm::VozeDuvizadDataRow row;
        row.title = QStringLiteral("Old");
        row.rinCode = QStringLiteral("15000099");
        writer.Add(row);
        writer.Add(qm::SystemRow{QStringLiteral("flg00011.inc")});
        writer.Add(qm::TableDataRow{QStringLiteral("Voze Duvizad Records-00"), QString(), 5});
        writer.Finish();
        return file;
    }();
    return path;
}

QString rowCounts(CXDatabase& db)
{
    QString all;
    for (const char* table : {"Flag File", "Flag File Keyword", "Flag File MTL",
                              "Voze Duvizad Data", "System Table", "Table Data"}) {
        qm::SqlStatement count(db.Handle(), QStringLiteral("SELECT count(*) FROM [%1]").arg(table));
        count.step();
        all += QString::number(count.int64(0)) + QLatin1Char(' ');
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const QString master = masterDatabase();
    const QString folder = qmfuzz::scratchFolder() + QStringLiteral("/db");
    QDir().mkpath(folder);
    const QString copy = folder + QLatin1Char('/') + QLatin1String(qm::kDatabaseFileName);
    QFile::remove(copy);
    if (!QFile::copy(master, copy))
        std::abort();
    const QString path = qmfuzz::writeScratch(QStringLiteral("flg00012.inc"),
                                              {reinterpret_cast<const char*>(data), size});
    CQMDatabase db;
    db.SetReporter([](qm::ReportIcon, const QString&) {});
    if (!db.OpenDatabase(folder))
        std::abort();
    const QString before = rowCounts(db);
    bool imported = false;
    {
        CVozeDuvizadImporter importer(&db);
        importer.SetRandomSeed(1);
        imported = importer.Import(path);
    }
    if (!imported && rowCounts(db) != before)
        std::abort();
    return 0;
}
