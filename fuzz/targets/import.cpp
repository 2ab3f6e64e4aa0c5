// An update file of flag increments, imported into a small content database. A failed import
// must leave the database as it was.
//
// The database is made and opened once per process; after an import that committed, its
// pristine content is copied back over it (SQLite's backup, from an image kept in memory), so
// every execution starts from the same database without building or reopening it.
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/import/VozeDuvizadImporter.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <sqlite3.h>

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

/// Every table's row count, read by one statement.
QString rowCounts(CXDatabase& db)
{
    QStringList counts;
    for (const char* table : {"Flag File", "Flag File Keyword", "Flag File MTL",
                              "Voze Duvizad Data", "System Table", "Table Data"})
        counts << QStringLiteral("(SELECT count(*) FROM [%1])").arg(QLatin1String(table));
    qm::SqlStatement count(db.Handle(), QStringLiteral("SELECT ") + counts.join(QLatin1Char(',')));
    count.step();
    QString all;
    for (int column = 0; column < int(counts.size()); ++column)
        all += QString::number(count.int64(column)) + QLatin1Char(' ');
    return all;
}

/// Replaces the whole content of `to` with that of `from`.
void copyDatabase(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE ||
        sqlite3_backup_finish(backup) != SQLITE_OK)
        std::abort();
}

struct Fixture {
    sqlite3* pristine = nullptr;
    CQMDatabase db;
    QString counts;
};

Fixture& fixture()
{
    static Fixture* const made = [] {
        auto* f = new Fixture;
        const QString master = masterDatabase();
        if (sqlite3_open_v2(":memory:", &f->pristine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3* source = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(master).constData(), &source, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            std::abort();
        copyDatabase(source, f->pristine);
        sqlite3_close_v2(source);

        const QString folder = qmfuzz::scratchFolder() + QStringLiteral("/db");
        QDir().mkpath(folder);
        if (!QFile::copy(master, folder + QLatin1Char('/') + QLatin1String(qm::kDatabaseFileName)))
            std::abort();
        f->db.SetReporter([](qm::ReportIcon, const QString&) {});
        if (!f->db.OpenDatabase(folder))
            std::abort();
        f->counts = rowCounts(f->db);
        return f;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    Fixture& f = fixture();
    const QString path = qmfuzz::writeScratch(QStringLiteral("flg00012.inc"),
                                              {reinterpret_cast<const char*>(data), size});
    bool imported = false;
    {
        CVozeDuvizadImporter importer(&f.db);
        importer.SetRandomSeed(1);
        imported = importer.Import(path);
    }
    if (imported)
        copyDatabase(f.pristine, f.db.Handle());
    else if (rowCounts(f.db) != f.counts)
        std::abort();
    return 0;
}
