#pragma once

// The base of every recordset class: a dynaset over one table or a query of the content
// database, with bound member fields, a filter and sort order that its owner sets, named
// parameters, positions, and adding, editing and deleting rows.
//
// SQL: the recordset's SQL is either a table name ("[Flag File]") or a complete SELECT
// statement. Over a table the set is a dynaset: opening it keeps the row ids of the rows that
// qualify, and every move reads the current row afresh, so edits made through other
// recordsets show and rows deleted meanwhile read as deleted. Over a SELECT the rows are read
// once when it opens, and the set cannot be edited.
//
// Filter and sort are SQL written by the program. Values never go into them: a filter names a
// parameter (":ContentParam") and the value is given with SetParam and bound when the set
// opens or requeries.
//
// Positions are 0-based; the record count is exact as soon as the set is open. All failures
// throw qm::DatabaseError.

#include "data/db/SqlStatement.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

class CXDatabase;

class CXRecordset {
public:
    explicit CXRecordset(CXDatabase* database);
    virtual ~CXRecordset();
    CXRecordset(const CXRecordset&) = delete;
    CXRecordset& operator=(const CXRecordset&) = delete;

    /// The SQL the set opens when no other is given: a table name or a SELECT statement.
    virtual QString GetDefaultSQL() const = 0;

    /// Opens `sql`, or the default SQL when `sql` is null, and stands on the first row.
    /// With `readOnly` every edit is refused. A database error is reported with its own message
    /// through the database's reporter and then thrown on. Returns true.
    virtual bool OpenSet(const QString& sql = QString(), bool readOnly = false);
    void Close();
    bool IsOpen() const { return open_; }
    /// Runs the set's query again with the current filter, sort and parameters.
    void Requery();

    /// A WHERE condition, empty for none; parameters are named ":Name".
    void SetFilter(const QString& filter) { filter_ = filter; }
    const QString& GetFilter() const { return filter_; }
    /// An ORDER BY list, empty for the natural order.
    void SetSort(const QString& sort) { sort_ = sort; }
    /// The value of parameter `name` (without the colon) for the next open or requery.
    void SetParam(const QString& name, const QVariant& value);
    QVariant GetParam(const QString& name) const;
    void ClearParams() { params_.clear(); }

    bool IsBOF() const;
    bool IsEOF() const;
    long GetRecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    /// Moves `rows` rows from the current one; beyond either end the set stands at BOF or EOF.
    void Move(long rows);
    /// The 0-based position of the current row, -1 when there is none.
    long GetAbsolutePosition() const;
    void SetAbsolutePosition(long position);
    long GetPosition() const { return GetAbsolutePosition(); }
    /// The current row was deleted (through this set or since it was opened).
    bool IsDeleted() const { return deleted_; }

    bool CanUpdate() const;
    /// Starts a new row: every bound field is reset (empty text, 0). Update writes every
    /// bound column and adds the row at the end of the set; the current row stays current.
    void AddNew();
    /// Starts editing the current row; Update writes the fields that changed.
    void Edit();
    void Update();
    void CancelUpdate();
    /// Deletes the current row. MoveNext then goes to the row that followed it.
    void Delete();

    /// The bound columns, for generic display.
    int GetFieldCount() const { return int(fields_.size()); }
    QString GetFieldName(int index) const;
    QVariant GetFieldValue(int index) const;

    CXDatabase* GetDatabase() const { return database_; }

protected:
    /// Binds a column, by its name in the table or query, to a member field. Called by the
    /// constructors of the subclasses, in column order.
    void BindText(const char* column, QString* field);
    void BindLong(const char* column, std::int32_t* field);
    void BindShort(const char* column, std::int16_t* field);
    void BindDouble(const char* column, double* field);

    /// Turns a database error into the report the user sees; used before throwing it on.
    void ReportError(const QString& message) const;

private:
    using FieldPtr = std::variant<QString*, std::int32_t*, std::int16_t*, double*>;
    struct Field {
        QString column; ///< without brackets
        FieldPtr ptr;
    };
    enum class EditMode { None, AddNew, Edit };

    void run();
    void moveTo(long position);
    void loadCurrent();
    void clearFields();
    void setField(const Field& field, const QVariant& value);
    QVariant fieldValue(const Field& field) const;
    void bindParams(qm::SqlStatement& statement) const;
    void requireWritable(const char* what) const;
    sqlite3* handle() const;

    CXDatabase* database_;
    std::vector<Field> fields_;
    QString filter_;
    QString sort_;
    std::map<QString, QVariant> params_; // keyed by lower-case name

    bool open_ = false;
    bool readOnly_ = false;
    QString sql_;
    QString table_; ///< set when the SQL is a table name (the set is a dynaset)

    std::vector<std::int64_t> keys_;          ///< row ids of a dynaset
    std::vector<std::vector<QVariant>> rows_; ///< rows of a query
    long pos_ = -1;
    bool deleted_ = false;
    bool afterDelete_ = false;
    qm::SqlStatement fetch_;

    EditMode edit_ = EditMode::None;
    std::vector<QVariant> cache_; ///< field values when the edit began
};
