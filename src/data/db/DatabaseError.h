#pragma once

// The one exception of the database layer: a statement that SQLite refused, a database that
// cannot be opened, or an operation the recordset does not allow (an edit of a read-only set).

#include <QString>
#include <stdexcept>

namespace qm {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    /// The message as the user sees it.
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace qm
