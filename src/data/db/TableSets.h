#pragma once

// The recordsets of the smaller tables: first lines, the Duv Erazuzi list and topics, the
// system row, timelines and the program's named values.

#include "data/db/XRecordset.h"

#include <cstdint>

/// [First Line]: the first line of an item's text, by RIN code.
class FirstLineSet : public CXRecordset {
public:
    explicit FirstLineSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[First Line]"); }

    QString m_RinCode;
    QString m_FirstLine;
};

/// The first line of item `rin` ([Rin Code] is the RIN in seven digits); empty when the table
/// has none. Database errors pass to the caller as qm::DatabaseError.
QString FirstLineOf(CXDatabase* database, std::uint32_t rin);

/// [Duv Erazuzi List]: the items of the Duv Erazuzi list.
class COurCenturyListSet : public CXRecordset {
public:
    explicit COurCenturyListSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Duv Erazuzi List]"); }

    QString m_Item;
};

/// The titles of the Duv Erazuzi items of [Flag File] (type "OC").
class COurCenturyTopicSet : public CXRecordset {
public:
    explicit COurCenturyTopicSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Flag File]"); }

    QString m_Title;
};

/// [System Table]: one row; the name of the last flag-increment file imported.
class CSystemSet : public CXRecordset {
public:
    explicit CSystemSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[System Table]"); }

    QString m_LastFlagIncrement;
};

/// [Timelines]: timeline items with their article.
class CTimelinesSet : public CXRecordset {
public:
    explicit CTimelinesSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Timelines]"); }

    std::int32_t m_RIN = 0;
    QString m_Title;
    std::int32_t m_ArticleRIN = 0;
    QString m_ArticleTitle;
};

/// [Table Data]: named values of the program (key, text value, number value).
class CQMAppRecords : public CXRecordset {
public:
    explicit CQMAppRecords(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Table Data]"); }

    QString m_KeyValue;
    QString m_StringKey;
    std::int32_t m_NumberKey = 0;
};
