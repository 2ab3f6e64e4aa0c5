#pragma once

// A temporary folder with a content database built by the writer, opened as the application
// opens it, and the messages the database reported.

#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/QMRecordset.h"
#include "data/db/XDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

/// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class DbTest : public ::testing::Test {
protected:
    /// Builds the database in the folder with `fill` and opens it.
    void build(const std::function<void(qm::ContentDatabaseWriter&)>& fill);
    QString dbPath() const;
    /// The number of rows of `table`, read directly.
    int countRows(const QString& table);

    QTemporaryDir dir;
    CQMDatabase db;
    QStringList reports;
};

/// [Voze Duvizad Data] ordered by title, the form the browsing lists read.
class TitleSet : public CQMRecordset {
public:
    explicit TitleSet(CXDatabase* database);
    QString GetKeyText() const override { return m_Title; }
    bool CopyRowFrom(const CQMRecordset& other) override;
    int GetRowValue() const override { return m_RinCode.toInt(); }
    QString GetContentText() const override { return m_Content; }

    QString m_Title;
    QString m_RinCode;
    QString m_Content;
};
