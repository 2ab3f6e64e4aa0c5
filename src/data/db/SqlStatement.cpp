/*
 * Prepares SQL text, binds values to it, steps through the rows and reads their columns, with one
 * object owning one sqlite3_stmt. The usual path is construct, bind, then step() until it returns
 * false, or run() when rows do not matter; reset() makes the statement ready for new values. Error
 * codes from preparing, binding and stepping become a DatabaseError that carries SQLite's message,
 * its extended code and the system error number.
 */
#include "data/db/SqlStatement.h"

#include "data/db/DatabaseError.h"

#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace qm {

// Compiles only the first statement in the text, since no tail pointer is taken. When preparing
// fails the constructor throws, so the destructor does not run; SQLite has left no statement to
// finalize.
SqlStatement::SqlStatement(sqlite3* db, const QString& sql)
    : db_(db)
    , sql_(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
        stmt_ = nullptr;
        fail("prepare");
    }
}

SqlStatement::~SqlStatement()
{
    // Finalizing null does nothing, which covers default-constructed and moved-from objects. The
    // statement has to go before its connection is closed.
    sqlite3_finalize(stmt_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , stmt_(std::exchange(other.stmt_, nullptr))
    , sql_(std::move(other.sql_))
{
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    // Without this test a self-move would finalize the statement and then keep the dead pointer.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

namespace {

/// The failure `db` reported last, with its codes.
DatabaseError errorOf(sqlite3* db, const QString& message)
{
    return DatabaseError(message, db ? sqlite3_extended_errcode(db) : 0,
                         db ? sqlite3_system_errno(db) : 0);
}

} // namespace

// The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff
// is 10, SQLITE_IOERR. Failures that do not come from storage or file access give an empty text.
// The system's own message is preferred, and SQLite's general one is used when no system error was
// recorded.
QString WriteFailureCause(int code, int systemError)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError))
                                : QString::fromUtf8(sqlite3_errstr(code));
    default:
        return {};
    }
}

void SqlStatement::fail(const char* what) const
{
    const QString detail =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no database");
    // All three texts go into one arg() call, so a "%1" inside the message or the SQL is not taken
    // for a placeholder.
    throw errorOf(db_, QStringLiteral("%1 (%2 of \"%3\")").arg(detail, QLatin1String(what), sql_));
}

void SqlStatement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        default:
            // bindText reports its own failure, so this path returns without reaching the check of
            // rc.
            bindText(position, value.toString());
            return;
        }
    }
    if (rc != SQLITE_OK)
        fail("bind");
}

void SqlStatement::bindText(int position, const QString& value)
{
    // The UTF-8 buffer dies when this method returns; SQLITE_TRANSIENT makes SQLite take its own
    // copy first.
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail("bind");
}

void SqlStatement::bindInt(int position, std::int64_t value)
{
    if (sqlite3_bind_int64(stmt_, position, value) != SQLITE_OK)
        fail("bind");
}

int SqlStatement::parameterIndex(const QString& name) const
{
    return sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
}

int SqlStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

QString SqlStatement::parameterName(int position) const
{
    const char* name = sqlite3_bind_parameter_name(stmt_, position);
    return name ? QString::fromUtf8(name) : QString();
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message belongs to the failed step; read it before reset() replaces it.
    const DatabaseError error = errorOf(
        db_,
        QStringLiteral("%1 (step of \"%2\")").arg(QString::fromUtf8(sqlite3_errmsg(db_)), sql_));
    // Resetting after a failed step lets the statement be bound and run again by a caller that
    // catches the error.
    sqlite3_reset(stmt_);
    throw error;
}

void SqlStatement::run()
{
    while (step()) {
    }
    // SQLite refuses new bindings on a statement in mid-run, so this reset is what lets a loop
    // bind and run the same statement repeatedly.
    reset();
}

void SqlStatement::reset()
{
    sqlite3_reset(stmt_);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QString SqlStatement::text(int column) const
{
    // The text is fetched before its byte count, because fetching may convert the value to UTF-8
    // and change its length. SQL NULL gives a null QString, an empty text an empty one.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column)) : QString();
}

std::int64_t SqlStatement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqlStatement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QVariant SqlStatement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(int64(column)));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_NULL:
        return QVariant();
    // Text arrives here, and so do blobs, which are read as UTF-8.
    default:
        return QVariant(text(column));
    }
}

void execSql(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied into a QString and freed
        // before the throw.
        const QString detail = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw errorOf(db, QStringLiteral("%1 (\"%2\")").arg(detail, sql));
    }
}

} // namespace qm
