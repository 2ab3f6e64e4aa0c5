#pragma once

// The rows of [Voze Duvizad Data] that the FIND list shows, ordered by title. Its owner sets the
// filter; every open finds its row count once per category and content pair and keeps it in
// [Table Data], so that later opens of the same pair cost one keyed look-up.

#include "data/db/QMRecordset.h"

class CVozeDuvizadRecSet : public CQMRecordset {
public:
    explicit CVozeDuvizadRecSet(CXDatabase* database);

    /// Opens through the base (a database error is reported and thrown on) and sets the cached
    /// count: 0 for an empty set, otherwise CountRecords.
    bool OpenSet(const QString& sql = QString(), bool readOnly = false) override;

    QString GetKeyText() const override { return m_Title; }
    /// Copies title, RIN code, category and content from another CVozeDuvizadRecSet.
    bool CopyRowFrom(const CQMRecordset& other) override;
    /// The row's [Rin Code] as a decimal number, 0 when it is not one.
    int GetRowValue() const override;
    QString GetContentText() const override { return m_Content; }
    int GetCachedCount() const override { return cachedCount_; }

    /// The [Table Data] key of the current category and content: "Voze Duvizad Records-"
    /// followed by both values in upper-case hexadecimal ("8C" for category 8, content 12).
    QString CountKey() const;
    /// The count kept under CountKey, or the set's record count, which is then kept there.
    /// A database error is reported; the count found so far (0 when none) is returned.
    int CountRecords();

    QString m_Title;
    QString m_RinCode;
    QString m_Category;
    QString m_Content;
    QString m_WhichCD;
    QString m_Show;

    int m_CategoryValue = 0; ///< 0 to 8, set by the view before it opens
    int m_ContentValue = 0;  ///< 0 to 12
    char m_DiscSelector = 0; ///< 0: no disc condition
    char m_ShowSelector = 'Y';
    char m_ArticlesExcluded = 0;

private:
    int cachedCount_ = 0;
};
