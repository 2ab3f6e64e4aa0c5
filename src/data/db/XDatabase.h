#pragma once

// The content database: one SQLite file beside the program, opened once at start-up and read
// through the recordset classes. It keeps the original name of the database file although the
// file is an SQLite database.
//
// The database layer shows nothing itself: messages for the user go to a reporter that the
// application installs (a message box there, a list in tests). Without one they go to the log.

#include <QString>
#include <functional>

struct sqlite3;

namespace qm {

/// The database file's name in the program's folder.
inline constexpr char kDatabaseFileName[] = "qm03d2.mdb";

/// How a report is shown: with the warning icon, as a plain OK box, or as a failed save (data
/// that was to be stored was not: the error icon every failed save has).
enum class ReportIcon { Warning, Plain, FailedSave };
using DatabaseReporter = std::function<void(ReportIcon icon, const QString& text)>;

} // namespace qm

class CXDatabase {
public:
    CXDatabase();
    virtual ~CXDatabase();
    CXDatabase(const CXDatabase&) = delete;
    CXDatabase& operator=(const CXDatabase&) = delete;

    /// Opens kDatabaseFileName in `programDir`. A missing or read-only file, or one SQLite cannot
    /// open, is reported and gives false; nothing is thrown.
    bool OpenDatabaseFile(const QString& programDir);
    /// Opens the database file at `path` for reading and writing; throws qm::DatabaseError.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    /// The open database's file path (empty when closed).
    QString GetDatabaseName() const { return path_; }

    /// Transactions of the connection. They never throw: a failure (a commit without a
    /// transaction, a nested begin) is only the false result.
    bool BeginTrans();
    bool Rollback();
    bool CommitTrans();
    /// Why the connection's last statement could not write the file, in the system's words;
    /// empty when it did not fail that way (see qm::WriteFailureCause).
    QString LastWriteFailureCause() const;

    void SetReporter(qm::DatabaseReporter reporter) { reporter_ = std::move(reporter); }
    void Report(qm::ReportIcon icon, const QString& text) const;

    sqlite3* Handle() const { return db_; }

private:
    bool execQuietly(const char* sql);

    sqlite3* db_ = nullptr;
    QString path_;
    qm::DatabaseReporter reporter_;
};

/// The application's database object.
class CQMDatabase : public CXDatabase {
public:
    /// Opens the database file in `programDir`, reporting any failure with its own message.
    virtual bool OpenDatabase(const QString& programDir);
};
