/*
 * Builds a SQLite database under a temporary name and swaps it in for the target once complete.
 * The constructor creates the tables, opens one transaction and prepares an insert per table; each
 * Add overload passes its row's fields to insertRow, which binds and runs them; Finish commits,
 * closes and renames. A non-null db_ means the temporary file is still the writer's to discard.
 * The prepared statements belong to the connection, so they are released before it is closed.
 */
#include "builder/database/ContentDatabaseWriter.h"

#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"

#include <QFile>
#include <sqlite3.h>

namespace qm {

// The column order is a contract: the inserts name no columns, so the counts in Statements and the
// argument order in each Add must change along with a table. An index takes its column's NOCASE
// collation, so it can serve lookups that ignore case, though NOCASE folds ASCII letters only.
QString contentDatabaseSchema()
{
    return QStringLiteral(R"sql(
CREATE TABLE [Flag File] (
    [RIT] TEXT COLLATE NOCASE, [Type] TEXT COLLATE NOCASE, [URL] TEXT COLLATE NOCASE,
    [Article TimeStamp] TEXT COLLATE NOCASE, [Title] TEXT COLLATE NOCASE,
    [Category] TEXT COLLATE NOCASE, [Description] TEXT COLLATE NOCASE,
    [Graphics List] TEXT COLLATE NOCASE, [Year] REAL);
CREATE INDEX [Flag File RIT] ON [Flag File] ([RIT]);
CREATE TABLE [Flag File Keyword] ([RIT] TEXT COLLATE NOCASE, [Keyword] TEXT COLLATE NOCASE);
CREATE INDEX [Flag File Keyword RIT] ON [Flag File Keyword] ([RIT]);
CREATE INDEX [Flag File Keyword Keyword] ON [Flag File Keyword] ([Keyword]);
CREATE TABLE [Flag File MTL] ([MTL Number] TEXT COLLATE NOCASE, [RIT] TEXT COLLATE NOCASE);
CREATE INDEX [Flag File MTL RIT] ON [Flag File MTL] ([RIT]);
CREATE INDEX [Flag File MTL Number] ON [Flag File MTL] ([MTL Number]);
CREATE TABLE [First Line] ([Rin Code] TEXT COLLATE NOCASE, [First Line] TEXT COLLATE NOCASE);
CREATE INDEX [First Line Rin Code] ON [First Line] ([Rin Code]);
CREATE TABLE [Voze Duvizad Data] (
    [Title] TEXT COLLATE NOCASE, [Rin Code] TEXT COLLATE NOCASE, [Category] TEXT COLLATE NOCASE,
    [Content] TEXT COLLATE NOCASE, [Which CD] TEXT COLLATE NOCASE,
    [Show In VozeDuvizad] TEXT COLLATE NOCASE, [Random] INTEGER, [RandomCategory] INTEGER,
    [RandomContent] INTEGER, [RandomCategoryContent] INTEGER, [RandomMedia] INTEGER,
    [RandomCategoryMedia] INTEGER);
CREATE INDEX [Voze Duvizad Data Title] ON [Voze Duvizad Data] ([Title]);
CREATE INDEX [Voze Duvizad Data Rin Code] ON [Voze Duvizad Data] ([Rin Code]);
CREATE TABLE [Voze Duvizad Stats] (
    [Content] TEXT COLLATE NOCASE, [ALL] INTEGER, [GEO] INTEGER, [HIS] INTEGER, [HUM] INTEGER,
    [IND] INTEGER, [LIF] INTEGER, [PHY] INTEGER, [REC] INTEGER, [SOC] INTEGER);
CREATE TABLE [Duv Erazuzi List] ([Item] TEXT COLLATE NOCASE);
CREATE TABLE [System Table] ([Last Flag Increment] TEXT COLLATE NOCASE);
CREATE TABLE [Timelines] (
    [RIN] INTEGER, [Title] TEXT COLLATE NOCASE, [Article RIN] INTEGER,
    [Article Title] TEXT COLLATE NOCASE);
CREATE TABLE [Table Data] (
    [Key Value] TEXT COLLATE NOCASE, [String Key] TEXT COLLATE NOCASE, [Number Key] INTEGER);
CREATE INDEX [Table Data Key Value] ON [Table Data] ([Key Value]);
)sql");
}

namespace {

// SQLite cannot bind a table name, so it goes into the SQL itself, in brackets because of its
// spaces: ("First Line", 2) gives INSERT INTO [First Line] VALUES (?, ?). `columns` must equal the
// table's column count, or SQLite refuses to prepare the statement.
SqlStatement insertInto(sqlite3* db, const char* table, int columns)
{
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    return SqlStatement(db, QStringLiteral("INSERT INTO [%1] VALUES (%2)")
                                .arg(QLatin1String(table), marks.join(QLatin1String(", "))));
}

/// Binds the values in column order and runs the insert.
template <class... Values> void insertRow(SqlStatement& statement, const Values&... values)
{
    // SQLite numbers parameters from 1, hence the increment before use; the comma fold runs left
    // to right, so values keep their order.
    int position = 0;
    (statement.bind(++position, QVariant(values)), ...);
    statement.run();
}

} // namespace

// The tables must exist before this is constructed, as preparing an insert looks its table up.
struct ContentDatabaseWriter::Statements {
    explicit Statements(sqlite3* db)
        : flagFile(insertInto(db, "Flag File", 9))
        , flagKeyword(insertInto(db, "Flag File Keyword", 2))
        , flagMtl(insertInto(db, "Flag File MTL", 2))
        , firstLine(insertInto(db, "First Line", 2))
        , vozeDuvizadData(insertInto(db, "Voze Duvizad Data", 12))
        , vozeDuvizadStats(insertInto(db, "Voze Duvizad Stats", 10))
        , duvErazuzi(insertInto(db, "Duv Erazuzi List", 1))
        , system(insertInto(db, "System Table", 1))
        , timelines(insertInto(db, "Timelines", 4))
        , tableData(insertInto(db, "Table Data", 3))
    {
    }
    SqlStatement flagFile, flagKeyword, flagMtl, firstLine, vozeDuvizadData, vozeDuvizadStats,
        duvErazuzi, system, timelines, tableData;
};

ContentDatabaseWriter::ContentDatabaseWriter(const QString& path)
    : path_(path)
    , tempPath_(path + QStringLiteral(".new"))
{
    // A file left by a broken-off build could already hold the tables, and CREATE TABLE would then
    // fail.
    QFile::remove(tempPath_);
    if (sqlite3_open_v2(QFile::encodeName(tempPath_).constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails; the message is read
        // from it first, and it still has to be closed.
        const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(QStringLiteral("%1: %2").arg(tempPath_, detail));
    }
    try {
        // A build that breaks off leaves only the temporary file, so it need not sync.
        execSql(db_, QStringLiteral("PRAGMA synchronous = OFF"));
        execSql(db_, contentDatabaseSchema());
        execSql(db_, QStringLiteral("BEGIN"));
        statements_ = std::make_unique<Statements>(db_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection and the file are
        // cleaned up here.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        QFile::remove(tempPath_);
        throw;
    }
}

ContentDatabaseWriter::~ContentDatabaseWriter()
{
    // Members outlive the destructor's body, so without this the statements would go after their
    // connection.
    statements_.reset();
    if (db_) {
        sqlite3_close_v2(db_);
        QFile::remove(tempPath_);
    }
}

void ContentDatabaseWriter::Add(const FlagFileRow& r)
{
    insertRow(statements_->flagFile, r.rit, r.type, r.url, r.articleTimeStamp, r.title, r.category,
              r.description, r.graphicsList, r.year);
}

void ContentDatabaseWriter::Add(const FlagKeywordRow& r)
{
    insertRow(statements_->flagKeyword, r.rit, r.keyword);
}

void ContentDatabaseWriter::Add(const FlagMtlRow& r)
{
    // The number comes before the rit, as in the table; both are text, so a swap would raise no
    // error.
    insertRow(statements_->flagMtl, r.mtlNumber, r.rit);
}

void ContentDatabaseWriter::Add(const FirstLineRow& r)
{
    insertRow(statements_->firstLine, r.rinCode, r.firstLine);
}

void ContentDatabaseWriter::Add(const VozeDuvizadDataRow& r)
{
    insertRow(statements_->vozeDuvizadData, r.title, r.rinCode, r.category, r.content, r.whichCd,
              r.showInVozeDuvizad, int(r.random), int(r.randomCategory), int(r.randomContent),
              int(r.randomCategoryContent), int(r.randomMedia), int(r.randomCategoryMedia));
}

void ContentDatabaseWriter::Add(const VozeDuvizadStatsRow& r)
{
    // The array follows the table's columns GEO, HIS, HUM, IND, LIF, PHY, REC, SOC: c[0] is GEO,
    // c[7] is SOC.
    const auto& c = r.categories;
    insertRow(statements_->vozeDuvizadStats, r.content, int(r.all), int(c[0]), int(c[1]), int(c[2]),
              int(c[3]), int(c[4]), int(c[5]), int(c[6]), int(c[7]));
}

void ContentDatabaseWriter::Add(const DuvErazuziRow& r)
{
    insertRow(statements_->duvErazuzi, r.item);
}

void ContentDatabaseWriter::Add(const SystemRow& r)
{
    insertRow(statements_->system, r.lastFlagIncrement);
}

void ContentDatabaseWriter::Add(const TimelineRow& r)
{
    insertRow(statements_->timelines, int(r.rin), r.title, int(r.articleRin), r.articleTitle);
}

void ContentDatabaseWriter::Add(const TableDataRow& r)
{
    insertRow(statements_->tableData, r.keyValue, r.stringKey, int(r.numberKey));
}

void ContentDatabaseWriter::Finish()
{
    if (!db_)
        throw DatabaseError(QStringLiteral("%1: the database was already finished.").arg(path_));
    statements_.reset();
    execSql(db_, QStringLiteral("COMMIT"));
    // Unlike sqlite3_close_v2, this refuses while a statement is open instead of putting the close
    // off, so success means the file is released before the rename. On failure db_ stays set and
    // the destructor discards the file.
    if (sqlite3_close(db_) != SQLITE_OK)
        throw DatabaseError(
            QStringLiteral("%1: %2").arg(tempPath_, QString::fromUtf8(sqlite3_errmsg(db_))));
    // From here the destructor leaves the file alone, so a failed rename has to remove it below.
    db_ = nullptr;
    // QFile::rename does not overwrite, so an earlier database at path_ has to go first.
    QFile::remove(path_);
    if (!QFile::rename(tempPath_, path_)) {
        QFile::remove(tempPath_);
        throw DatabaseError(
            QStringLiteral("%1: the database could not be given its name.").arg(path_));
    }
}

} // namespace qm
