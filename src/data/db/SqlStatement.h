#pragma once

// A thin owner of one prepared SQLite statement. Values reach SQL only through the bind
// operations; the statement text is always the program's own. Every failure throws
// qm::DatabaseError with SQLite's message and the statement.

#include <QString>
#include <QVariant>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, const QString& sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    const QString& sql() const { return sql_; }

    /// Positions are 1-based, as in SQLite.
    void bind(int position, const QVariant& value);
    void bindText(int position, const QString& value);
    void bindInt(int position, std::int64_t value);
    /// The position of a named parameter (":Name"), 0 when the statement has none by that name.
    int parameterIndex(const QString& name) const;
    int parameterCount() const;
    QString parameterName(int position) const;

    /// Runs one step: true when a row is ready, false when the statement is done.
    bool step();
    /// Runs the statement to its end, ignoring any rows.
    void run();
    /// Ends the current run and keeps the bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QVariant value(int column) const;

private:
    [[noreturn]] void fail(const char* what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

/// Runs statements without parameters (schema, transactions).
void execSql(sqlite3* db, const QString& sql);

} // namespace qm
