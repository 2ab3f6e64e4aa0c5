#pragma once

// Recordsets of the flag file: the online items of the web-site lists, the Duv Erazuzi list and
// the online articles and pictures, with their keywords and MTL numbers.

#include "data/db/XRecordset.h"

#include <cstdint>

/// [Flag File]: one row per online item. Its SQL is the table until BuildKeywordQuery makes it
/// the keyword query.
class CFlagSet : public CXRecordset {
public:
    explicit CFlagSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return sql_; }

    /// The category bit of the current row's [Category] code (GEO 0x1 ... SOC 0x80), compared
    /// without regard to case; 0 for any other code.
    std::uint32_t GetCategoryBit() const;
    /// Makes the next open return the items whose keywords match `words`: terms joined by
    /// "&" (and), "|" (or) and "!" (and not); the first term and every "|" term are
    /// alternatives. Every term is a parameter of the query. An empty input selects every row.
    void BuildKeywordQuery(const QString& words);

    QString m_RIT;
    QString m_Type;
    QString m_URL;
    QString m_ArticleTimeStamp;
    QString m_Title;
    QString m_Category;
    QString m_Description;
    QString m_GraphicsList;
    double m_Year = 0;

private:
    QString sql_;
};

/// The bit of a subject category code, 0 when the code is none of the eight.
std::uint32_t CategoryBitOf(const QString& code);

/// [Flag File] rows with the MTL numbers of [Flag File MTL], read-only.
class CFlagExtrasSet : public CXRecordset {
public:
    explicit CFlagExtrasSet(CXDatabase* database);
    QString GetDefaultSQL() const override;

    /// Opens the distinct rows whose MTL number equals `mtl` (a parameter of the query). A
    /// database error is reported and gives false.
    bool OpenForMtl(const QString& mtl);
    /// Restricts the next open to the rows whose MTL number equals `mtl`.
    void SelectMtl(const QString& mtl);

    QString m_RIT;
    QString m_Type;
    QString m_Title;
    QString m_Description;
    QString m_Mtl;
};

/// [Flag File Keyword]: one row per (RIT, keyword).
class CKeywordSet : public CXRecordset {
public:
    explicit CKeywordSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Flag File Keyword]"); }

    QString m_RIT;
    QString m_Keyword;
};

/// [Flag File MTL]: one row per (MTL number, RIT).
class CMtlSet : public CXRecordset {
public:
    explicit CMtlSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Flag File MTL]"); }

    QString m_MtlNumber;
    QString m_RIT;
};
