#pragma once

// The one exception of the database layer: a statement that SQLite refused, a database that
// cannot be opened, or an operation the recordset does not allow (an edit of a read-only set).

#include <QString>
#include <stdexcept>

namespace qm {

class DatabaseError : public std::runtime_error {
public:
    /// `code` is SQLite's result code of the failure and `systemError` the errno behind it;
    /// both are 0 for a failure SQLite did not report.
    explicit DatabaseError(const QString& message, int code = 0, int systemError = 0)
        : std::runtime_error(message.toStdString())
        , message_(message)
        , code_(code)
        , systemError_(systemError)
    {
    }
    /// The message with SQLite's words and the statement, for a report of a fault.
    const QString& message() const { return message_; }
    int code() const { return code_; }
    int systemError() const { return systemError_; }

private:
    QString message_;
    int code_ = 0;
    int systemError_ = 0;
};

/// Why the database file could not be written, in the system's words ("No space left on
/// device", "File too large", a read-only file); empty when `code` is no failure to write.
QString WriteFailureCause(int code, int systemError);

inline QString WriteFailureCause(const DatabaseError& error)
{
    return WriteFailureCause(error.code(), error.systemError());
}

} // namespace qm
