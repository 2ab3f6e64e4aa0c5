#pragma once

// Writes the content database: the schema of every table and their rows. The sample-disc
// builder and the tests build their databases with it.
//
// The file is written under a temporary name and takes its final name only when Finish()
// succeeds; a writer destroyed without Finish() leaves no file behind. Every text column
// compares without regard to case (COLLATE NOCASE); every value is a bound parameter.
//
//     qm::ContentDatabaseWriter writer(dir.filePath(qm::kDatabaseFileName));
//     qm::FlagFileRow flag;
//     flag.rit = "ws000012";
//     flag.type = "WS";
//     writer.Add(flag);
//     writer.Add(qm::VozeDuvizadStatsRow{"All", 120, {20, 10, 10, 20, 20, 10, 10, 20}});
//     writer.Finish();

#include "data/db/VozeDuvizadRows.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

struct sqlite3;

namespace qm {

/// [Flag File]
struct FlagFileRow {
    QString rit;
    QString type;
    QString url;
    QString articleTimeStamp;
    QString title;
    QString category;
    QString description;
    QString graphicsList;
    double year = 0;
};

/// [Flag File Keyword]
struct FlagKeywordRow {
    QString rit;
    QString keyword;
};

/// [Flag File MTL]
struct FlagMtlRow {
    QString mtlNumber;
    QString rit;
};

/// [First Line]
struct FirstLineRow {
    QString rinCode;
    QString firstLine;
};

/// [Duv Erazuzi List]
struct DuvErazuziRow {
    QString item;
};

/// [System Table]
struct SystemRow {
    QString lastFlagIncrement;
};

/// [Timelines]
struct TimelineRow {
    std::int32_t rin = 0;
    QString title;
    std::int32_t articleRin = 0;
    QString articleTitle;
};

/// [Table Data]
struct TableDataRow {
    QString keyValue;
    QString stringKey;
    std::int32_t numberKey = 0;
};

/// The statements that create every table and its indexes, for an empty SQLite database.
QString contentDatabaseSchema();

class ContentDatabaseWriter {
public:
    /// Starts a new database that will replace `path`. Throws qm::DatabaseError.
    explicit ContentDatabaseWriter(const QString& path);
    ~ContentDatabaseWriter();
    ContentDatabaseWriter(const ContentDatabaseWriter&) = delete;
    ContentDatabaseWriter& operator=(const ContentDatabaseWriter&) = delete;

    void Add(const FlagFileRow& row);
    void Add(const FlagKeywordRow& row);
    void Add(const FlagMtlRow& row);
    void Add(const FirstLineRow& row);
    void Add(const VozeDuvizadDataRow& row);
    void Add(const VozeDuvizadStatsRow& row);
    void Add(const DuvErazuziRow& row);
    void Add(const SystemRow& row);
    void Add(const TimelineRow& row);
    void Add(const TableDataRow& row);

    /// Commits the rows and gives the file its final name. Throws qm::DatabaseError.
    void Finish();

private:
    struct Statements;

    sqlite3* db_ = nullptr;
    QString path_;
    QString tempPath_;
    std::unique_ptr<Statements> statements_;
};

} // namespace qm
