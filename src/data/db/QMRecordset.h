#pragma once

// A recordset ordered by a key text, for lists of many thousands of rows: a settable SQL text
// and a fast search for the first row whose key starts with a typed prefix.

#include "data/db/XRecordset.h"

namespace qm {

/// The character with ASCII letters in upper case; every other character unchanged.
inline char16_t toUpperAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
}

/// Compares texts the way the database's NOCASE collation orders them: ASCII letters without
/// regard to case, every other character by its code. Key-ordered sets and sorted list files
/// must be sorted by this rule for the prefix searches to find their rows.
int compareNoCase(QStringView a, QStringView b);

/// Compares `prefix` with the first prefix.size() characters of `key` by compareNoCase:
/// negative when the prefix sorts before the key, 0 when the key starts with it.
int comparePrefix(QStringView prefix, QStringView key);

} // namespace qm

class CQMRecordset : public CXRecordset {
public:
    explicit CQMRecordset(CXDatabase* database);

    /// Sets what GetDefaultSQL returns ("NULL" until it is set). Returns true.
    bool SetSQL(const QString& sql);
    QString GetDefaultSQL() const override { return sql_; }

    /// Also keeps the record count as the cached count.
    bool OpenSet(const QString& sql = QString(), bool readOnly = false) override;

    /// The sort key text of the current row (the column the set is ordered by).
    virtual QString GetKeyText() const = 0;
    /// Copies the current row's values from another set of the same class; false for another.
    virtual bool CopyRowFrom(const CQMRecordset& other) = 0;
    /// The numeric value of the current row that lists keep as item data.
    virtual int GetRowValue() const = 0;
    /// The record count kept by the last open or prefix search.
    virtual int GetCachedCount() const { return cachedCount_; }
    /// The content code of the current row ("Artcl", "Pict", ...), empty when the set has none.
    virtual QString GetContentText() const { return {}; }

    /// The 1-based position of the first row whose key text starts with `prefix` (compared
    /// without regard to case), or, when no row does, the position where the search stopped.
    /// The set must be ordered by its key text; it is left on the row found. 0 for an empty set.
    int FindPrefix(const QString& prefix);

private:
    int compareAt(const QString& prefix, long row);
    void SeekFirstMatch(const QString& prefix);

    QString sql_ = QStringLiteral("NULL");
    int cachedCount_ = 0;
};
