/*
 * Owns the SQLite connection that the recordsets borrow through Handle. OpenDatabaseFile checks
 * the file first and turns failures into reports, while Open does the real work and throws. The
 * transaction calls run through one helper that gives only success or failure, and
 * LastWriteFailureCause then reads the reason from the connection.
 */
#include "data/db/XDatabase.h"

#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>
#include <sqlite3.h>

CXDatabase::CXDatabase() = default;

CXDatabase::~CXDatabase()
{
    Close();
}

bool CXDatabase::OpenDatabaseFile(const QString& programDir)
{
    const QString name = QString::fromLatin1(qm::kDatabaseFileName);
    const QString path = QDir(programDir).filePath(name);
    const QFileInfo info(path);
    if (!info.exists()) {
        Report(qm::ReportIcon::Warning,
               QStringLiteral("The Quillmark database file \"%1\" could not be found.").arg(name));
        return false;
    }
    // The owner's write bit stands for the read-only attribute (it also holds for root).
    if (!(info.permissions() & QFileDevice::WriteOwner)) {
        Report(qm::ReportIcon::Warning,
               QStringLiteral(
                   "The Quillmark database file \"%1\" is read-only and cannot be opened properly.")
                   .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    try {
        Open(path);
    } catch (const qm::DatabaseError& e) {
        Report(qm::ReportIcon::Plain, e.message());
        return false;
    }
    return true;
}

void CXDatabase::Open(const QString& path)
{
    // The old connection goes first, so a failed Open leaves the object closed and not on the
    // previous file.
    Close();
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error; with it SQLite would create an empty
    // database there.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when the open fails, and the message has to
        // be read before that connection is closed. It is null only when memory ran out, hence the
        // text from the code alone.
        const QString detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw qm::DatabaseError(QStringLiteral("%1: %2").arg(path, detail));
    }
    // SQLite reads the header lazily; touch the schema so that a file that is no database
    // fails here and not at the first recordset.
    try {
        qm::SqlStatement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        probe.step();
    } catch (const qm::DatabaseError& e) {
        sqlite3_close_v2(db);
        throw qm::DatabaseError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
    // The members are set only after the probe has passed, so IsOpen is never true for a file that
    // SQLite could not read.
    db_ = db;
    path_ = path;
}

void CXDatabase::Close()
{
    if (db_) {
        // close_v2 waits for statements that recordsets still hold and closes after them.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
    }
}

bool CXDatabase::execQuietly(const char* sql)
{
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CXDatabase::BeginTrans()
{
    // A plain BEGIN takes no lock yet, so a write inside the transaction can still fail on a busy
    // file after this gave true.
    return execQuietly("BEGIN");
}

bool CXDatabase::Rollback()
{
    return execQuietly("ROLLBACK");
}

bool CXDatabase::CommitTrans()
{
    // When another connection keeps the file busy, a failed COMMIT leaves the transaction open, so
    // the caller has to retry or roll back.
    return execQuietly("COMMIT");
}

QString CXDatabase::LastWriteFailureCause() const
{
    // The codes describe the latest call on the connection, so ask right after the failure, before
    // a Rollback or another statement.
    return db_ ? qm::WriteFailureCause(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_))
               : QString();
}

void CXDatabase::Report(qm::ReportIcon icon, const QString& text) const
{
    if (reporter_)
        reporter_(icon, text);
    else
        qWarning().noquote() << "Database:" << text;
}

bool CQMDatabase::OpenDatabase(const QString& programDir)
{
    return OpenDatabaseFile(programDir);
}
