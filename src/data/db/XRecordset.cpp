/*
 * Moves a cursor over a table or a query and copies the current row into the member variables that
 * subclasses bind. A table is read as a list of rowids and each row is fetched when the cursor
 * reaches it; a query is read into memory whole and cannot be written. OpenSet and Requery both go
 * through run, and the moves through moveTo, which loads the fields. Writing takes AddNew or Edit,
 * then assignments to the fields, then Update.
 */
#include "data/db/XRecordset.h"

#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace {

// "[Rin Code]" becomes "Rin Code". Bound names are kept bare so that they can be compared with the
// column names of a query and quoted anew for SQL.
QString stripBrackets(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// A double quote inside the name is doubled, which is how SQL escapes it in a quoted identifier.
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

/// The table a table-name SQL names, empty when the SQL is a query.
QString tableOf(const QString& sql)
{
    // One bracketed name or one bare word counts as a table: "[Voze Duvizad Data]" gives "Voze
    // Duvizad Data", while "SELECT a FROM b" gives nothing and is run as a query. This choice
    // decides whether the set can be updated.
    static const QRegularExpression tableName(
        QStringLiteral(R"(^\s*(\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*$)"));
    const auto match = tableName.match(sql);
    if (!match.hasMatch() ||
        match.captured(1).compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    return stripBrackets(match.captured(1));
}

// Filter and sort go in as SQL text, so values belong in named parameters and not in the filter
// itself.
QString withFilterAndSort(QString sql, const QString& filter, const QString& sort)
{
    if (!filter.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(filter);
    if (!sort.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY %1").arg(sort);
    return sql;
}

} // namespace

CXRecordset::CXRecordset(CXDatabase* database)
    : database_(database)
{
}

CXRecordset::~CXRecordset() = default;

// Every path to the connection asks here again, so a database closed after the set was opened
// gives a DatabaseError and not a call on a null handle.
sqlite3* CXRecordset::handle() const
{
    if (!database_ || !database_->IsOpen())
        throw qm::DatabaseError(QStringLiteral("The database is not open."));
    return database_->Handle();
}

void CXRecordset::BindText(const char* column, QString* field)
{
    fields_.push_back({stripBrackets(QString::fromLatin1(column)), field});
}

void CXRecordset::BindLong(const char* column, std::int32_t* field)
{
    fields_.push_back({stripBrackets(QString::fromLatin1(column)), field});
}

void CXRecordset::BindShort(const char* column, std::int16_t* field)
{
    fields_.push_back({stripBrackets(QString::fromLatin1(column)), field});
}

void CXRecordset::BindDouble(const char* column, double* field)
{
    fields_.push_back({stripBrackets(QString::fromLatin1(column)), field});
}

void CXRecordset::SetParam(const QString& name, const QVariant& value)
{
    // Names are stored in lower case and looked up the same way, so ":KeyParam" in a filter finds
    // a value set as "keyparam". A new value has no effect on an open set until Requery.
    params_[name.toLower()] = value;
}

QVariant CXRecordset::GetParam(const QString& name) const
{
    const auto it = params_.find(name.toLower());
    return it == params_.end() ? QVariant() : it->second;
}

void CXRecordset::ReportError(const QString& message) const
{
    if (database_)
        database_->Report(qm::ReportIcon::Plain, message);
}

bool CXRecordset::OpenSet(const QString& sql, bool readOnly)
{
    try {
        Close();
        // Only a null string asks for the default SQL. The table name is worked out from the
        // result before run, which chooses its mode by it.
        sql_ = sql.isNull() ? GetDefaultSQL() : sql;
        table_ = tableOf(sql_);
        readOnly_ = readOnly;
        run();
        open_ = true;
    } catch (const qm::DatabaseError& e) {
        // Closing drops the keys or rows of a half-finished run, so the caller that catches the
        // error finds a closed set and not a partial one.
        Close();
        ReportError(e.message());
        throw;
    }
    return true;
}

void CXRecordset::Close()
{
    open_ = false;
    keys_.clear();
    rows_.clear();
    fetch_ = qm::SqlStatement();
    pos_ = -1;
    deleted_ = afterDelete_ = false;
    edit_ = EditMode::None;
}

void CXRecordset::Requery()
{
    if (!open_)
        throw qm::DatabaseError(QStringLiteral("The recordset is not open."));
    edit_ = EditMode::None;
    run();
}

// Goes through the parameters the statement contains, not through those that were set. Values left
// over from an earlier filter are therefore ignored, but a named parameter without a value, or a
// bare "?", throws.
void CXRecordset::bindParams(qm::SqlStatement& statement) const
{
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        // The name comes with its prefix character, which mid(1) removes before the look-up.
        const QString name = statement.parameterName(i);
        const auto it = name.size() > 1 ? params_.find(name.mid(1).toLower()) : params_.end();
        if (it == params_.end())
            throw qm::DatabaseError(
                QStringLiteral("No value for the parameter \"%1\" of \"%2\".")
                    .arg(name.isEmpty() ? QStringLiteral("?") : name, statement.sql()));
        statement.bind(i, it->second);
    }
}

void CXRecordset::run()
{
    sqlite3* db = handle();
    keys_.clear();
    rows_.clear();
    fetch_ = qm::SqlStatement();
    edit_ = EditMode::None;
    if (!table_.isEmpty()) {
        // Filter and sort are applied only here. The set of rows and their order stay fixed until
        // the next run, even if an edited row no longer meets the filter.
        qm::SqlStatement keys(
            db, withFilterAndSort(QStringLiteral("SELECT rowid FROM %1").arg(quoted(table_)),
                                  filter_, sort_));
        bindParams(keys);
        while (keys.step())
            keys_.push_back(keys.int64(0));
        QStringList columns;
        for (const Field& f : fields_)
            columns << quoted(f.column);
        // With no bound fields the SELECT still needs a column, and loadCurrent still has to learn
        // whether the row exists.
        if (columns.isEmpty())
            columns << QStringLiteral("rowid");
        fetch_ = qm::SqlStatement(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                          .arg(columns.join(QLatin1String(", ")), quoted(table_)));
    } else {
        // Without filter and sort the query runs untouched. Otherwise it becomes a subquery, so
        // that the added WHERE applies to its result and cannot clash with clauses of its own.
        const bool plain = filter_.trimmed().isEmpty() && sort_.trimmed().isEmpty();
        qm::SqlStatement query(
            db, plain ? sql_
                      : withFilterAndSort(QStringLiteral("SELECT * FROM (%1)").arg(sql_), filter_,
                                          sort_));
        bindParams(query);
        std::vector<int> columnOf;
        // Bound fields are matched to result columns by name, so the query may return them in any
        // order, with others between. When a name occurs twice the first one counts.
        for (const Field& f : fields_) {
            int found = -1;
            for (int c = 0; c < query.columnCount() && found < 0; ++c)
                if (query.columnName(c).compare(f.column, Qt::CaseInsensitive) == 0)
                    found = c;
            if (found < 0)
                throw qm::DatabaseError(
                    QStringLiteral("The query has no column \"%1\".").arg(f.column));
            columnOf.push_back(found);
        }
        while (query.step()) {
            std::vector<QVariant> row;
            row.reserve(columnOf.size());
            for (int c : columnOf)
                row.push_back(query.value(c));
            rows_.push_back(std::move(row));
        }
    }
    // With no rows the cursor stays on 0 and the count is 0, so IsBOF and IsEOF are both true;
    // callers test for an empty set that way.
    moveTo(0);
}

long CXRecordset::GetRecordCount() const
{
    return long(table_.isEmpty() ? rows_.size() : keys_.size());
}

bool CXRecordset::IsBOF() const
{
    return pos_ < 0 || GetRecordCount() == 0;
}

bool CXRecordset::IsEOF() const
{
    return pos_ >= GetRecordCount() || GetRecordCount() == 0;
}

long CXRecordset::GetAbsolutePosition() const
{
    return (pos_ >= 0 && pos_ < GetRecordCount()) ? pos_ : -1;
}

void CXRecordset::moveTo(long position)
{
    // Moving throws away a pending AddNew or Edit without saving it; Update has to come before the
    // move.
    if (edit_ != EditMode::None)
        CancelUpdate();
    afterDelete_ = false;
    // Position -1 is before the first row and the count is behind the last. With 5 rows, Move(10)
    // from position 2 asks for 12 and ends on 5, at EOF.
    pos_ = std::clamp(position, -1L, GetRecordCount());
    loadCurrent();
}

void CXRecordset::MoveFirst()
{
    moveTo(0);
}

void CXRecordset::MoveLast()
{
    moveTo(GetRecordCount() - 1);
}

// With rows a, b, c and b deleted at position 1, c now stands at 1, so the first MoveNext stays
// there and loads it; the one after it goes on to 2.
void CXRecordset::MoveNext()
{
    // After a delete the following row has slid into the deleted row's place.
    moveTo(afterDelete_ ? pos_ : pos_ + 1);
}

void CXRecordset::MovePrev()
{
    moveTo(pos_ - 1);
}

void CXRecordset::Move(long rows)
{
    moveTo(pos_ + rows);
}

void CXRecordset::SetAbsolutePosition(long position)
{
    moveTo(position);
}

void CXRecordset::clearFields()
{
    for (const Field& f : fields_)
        setField(f, QVariant());
}

// A database NULL and a cleared field look alike afterwards: an empty string or 0. Integers are
// cut to the width of the bound field.
void CXRecordset::setField(const Field& field, const QVariant& value)
{
    std::visit(
        [&value](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, QString>)
                *p = value.isNull() ? QString() : value.toString();
            else if constexpr (std::is_same_v<T, double>)
                *p = value.toDouble();
            else
                *p = T(value.toLongLong());
        },
        field.ptr);
}

QVariant CXRecordset::fieldValue(const Field& field) const
{
    return std::visit(
        [](auto* p) -> QVariant {
            using T = std::remove_pointer_t<decltype(p)>;
            // Both integer widths are given as int, so the value cached by Edit and the one
            // compared in Update have the same type.
            if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, double>)
                return QVariant(*p);
            else
                return QVariant(int(*p));
        },
        field.ptr);
}

void CXRecordset::loadCurrent()
{
    deleted_ = false;
    // Off the rows the fields keep their last values, so callers have to test IsEOF or IsBOF
    // before they use them.
    if (GetAbsolutePosition() < 0)
        return;
    if (table_.isEmpty()) {
        const auto& row = rows_[std::size_t(pos_)];
        for (std::size_t i = 0; i < fields_.size(); ++i)
            setField(fields_[i], row[i]);
        return;
    }
    fetch_.reset();
    // The statement's one parameter is the rowid, and its columns were listed in the order of
    // fields_, so index i serves both.
    fetch_.bindInt(1, keys_[std::size_t(pos_)]);
    if (fetch_.step()) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            setField(fields_[i], fetch_.value(int(i)));
    } else {
        // The rowid was listed by run but the row has gone since. The position still counts as
        // valid, and deleted_ makes Edit and Delete refuse it.
        deleted_ = true;
        clearFields();
    }
    // Ends the read at once; a SELECT left in mid-step would keep its lock on the file and could
    // block writers.
    fetch_.reset();
}

bool CXRecordset::CanUpdate() const
{
    // Rows of a query carry no rowid to write back to, so only a set opened on a table name can be
    // updated.
    return open_ && !readOnly_ && !table_.isEmpty();
}

void CXRecordset::requireWritable(const char* what) const
{
    if (!open_)
        throw qm::DatabaseError(QStringLiteral("The recordset is not open."));
    if (!CanUpdate())
        throw qm::DatabaseError(QStringLiteral("%1: the recordset \"%2\" cannot be updated.")
                                    .arg(QLatin1String(what), sql_));
}

void CXRecordset::AddNew()
{
    requireWritable("AddNew");
    // Fields the caller does not assign before Update are stored as empty text or 0, not as the
    // defaults of the table.
    clearFields();
    edit_ = EditMode::AddNew;
}

void CXRecordset::Edit()
{
    requireWritable("Edit");
    if (GetAbsolutePosition() < 0 || deleted_)
        throw qm::DatabaseError(QStringLiteral("Edit: there is no current row."));
    // Keeps the values in the order of fields_; Update compares by index to find what changed.
    cache_.clear();
    for (const Field& f : fields_)
        cache_.push_back(fieldValue(f));
    edit_ = EditMode::Edit;
}

void CXRecordset::CancelUpdate()
{
    const bool wasEditing = edit_ != EditMode::None;
    edit_ = EditMode::None;
    // Brings back the stored row over the edited or cleared fields. With nothing pending the
    // fields are left alone.
    if (wasEditing)
        loadCurrent();
}

void CXRecordset::Update()
{
    requireWritable("Update");
    sqlite3* db = handle();
    if (edit_ == EditMode::AddNew) {
        QStringList columns;
        QStringList marks;
        for (const Field& f : fields_) {
            columns << quoted(f.column);
            marks << QStringLiteral("?");
        }
        const QString sql =
            columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(table_), columns.join(QLatin1String(", ")),
                                         marks.join(QLatin1String(", ")));
        qm::SqlStatement insert(db, sql);
        for (std::size_t i = 0; i < fields_.size(); ++i)
            insert.bind(int(i) + 1, fieldValue(fields_[i]));
        insert.run();
        // The new key goes to the end whatever the sort or filter says, until the next run. A
        // cursor at EOF is moved along to stay there: in an empty set it goes from 0 to 1, where
        // it would otherwise land on the new row.
        const bool atEnd = pos_ >= GetRecordCount();
        keys_.push_back(sqlite3_last_insert_rowid(db));
        if (atEnd)
            pos_ = GetRecordCount();
    } else if (edit_ == EditMode::Edit) {
        QStringList sets;
        std::vector<QVariant> values;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const QVariant v = fieldValue(fields_[i]);
            // Only changed columns are written, so a change made elsewhere to another column of
            // the row survives. If nothing changed, no statement runs.
            if (v != cache_[i]) {
                sets << quoted(fields_[i].column) + QStringLiteral(" = ?");
                values.push_back(v);
            }
        }
        if (!sets.isEmpty()) {
            qm::SqlStatement update(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                            .arg(quoted(table_), sets.join(QLatin1String(", "))));
            int i = 1;
            for (const QVariant& v : values)
                update.bind(i++, v);
            update.bindInt(i, keys_[std::size_t(pos_)]);
            update.run();
        }
    } else {
        throw qm::DatabaseError(QStringLiteral("Update without AddNew or Edit."));
    }
    edit_ = EditMode::None;
    afterDelete_ = false;
    // After AddNew the fields show the former current row again, not the new one. At EOF there is
    // nothing to load, so they keep the values just inserted.
    loadCurrent();
}

void CXRecordset::Delete()
{
    requireWritable("Delete");
    if (GetAbsolutePosition() < 0 || deleted_)
        throw qm::DatabaseError(QStringLiteral("Delete: there is no current row."));
    qm::SqlStatement remove(handle(),
                            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)));
    remove.bindInt(1, keys_[std::size_t(pos_)]);
    remove.run();
    // pos_ stays as it is and now points at the following row, which is why deleted_ has to block
    // Edit and Delete until the next move.
    keys_.erase(keys_.begin() + pos_);
    edit_ = EditMode::None;
    clearFields();
    deleted_ = true;
    afterDelete_ = true;
}

QString CXRecordset::GetFieldName(int index) const
{
    // An index outside the bound fields, negative ones included, makes at() throw
    // std::out_of_range, which handlers for DatabaseError do not catch.
    return fields_.at(std::size_t(index)).column;
}

QVariant CXRecordset::GetFieldValue(int index) const
{
    // Reads the bound variable and not the database, so during an edit it gives the value not yet
    // saved.
    return fieldValue(fields_.at(std::size_t(index)));
}
