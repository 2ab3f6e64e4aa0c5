// The update importer: each record kind, delete, comments, trailers, and stop and failures
// leaving the database as it was.

#include "DbFixture.h"
#include "builder/VozeDuvizadFiles.h"
#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"
#include "data/import/VozeDuvizadImporter.h"
#include "support/FileSizeLimit.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>

namespace {

// dump() reads the tables in this order, so two dumps of the same contents are equal strings.
const QStringList kTables = {QStringLiteral("Flag File"),     QStringLiteral("Flag File Keyword"),
                             QStringLiteral("Flag File MTL"), QStringLiteral("Voze Duvizad Data"),
                             QStringLiteral("System Table"),  QStringLiteral("Table Data")};

// Stands in for the progress window: it records what the importer tells it and can ask for a stop.
// With the default stopAfter of 1 << 30 no test comes near the limit, so the import runs through.
class FakeWindow : public qm::ImportProgress {
public:
    void SetProgress(int percent) override { progress.push_back(percent); }
    // The count goes up before the comparison, so stopAfter = 2 lets the first call pass (1 >= 2
    // is false) and asks for the stop at the second.
    bool PumpMessages() override { return ++pumps >= stopAfter; }
    void SetComplete(bool complete) override { completions.push_back(complete); }

    std::vector<int> progress;
    std::vector<bool> completions;
    int pumps = 0;
    int stopAfter = 1 << 30;
};

} // namespace

// Gives each test a small content database with one or more rows in every table the importer
// changes, and keeps the reports and their icons. Tests call import() with the text of an update
// and then look at the tables through one(), countRows() or dump().
class ImporterTest : public DbTest {
protected:
    void SetUp() override
    {
        build([](qm::ContentDatabaseWriter& w) {
            // The stored counts of 100, 10 and 20 don't fit the single item added below. An import
            // that adds or deletes items counts afresh, so the old numbers show at once if that
            // step is left out.
            w.Add(qm::VozeDuvizadStatsRow{QStringLiteral("All"), 100, {10, 20, 0, 0, 0, 0, 0, 0}});
            qm::FlagFileRow site;
            site.rit = QStringLiteral("ws000012");
            site.type = QStringLiteral("WS");
            w.Add(site);
            // The apostrophe would end an SQL string early if the delete pasted the RIT into its
            // statement unquoted.
            site.rit = QStringLiteral("it's0001");
            w.Add(site);
            w.Add(qm::FlagKeywordRow{QStringLiteral("ws000012"), QStringLiteral("maps")});
            w.Add(qm::FlagMtlRow{QStringLiteral("7"), QStringLiteral("ws000012")});
            // Shares MTL number 7 with ws000012 but belongs to another item, so a delete by number
            // instead of by RIT would wrongly take this row too.
            w.Add(qm::FlagMtlRow{QStringLiteral("7"), QStringLiteral("ws000013")});
            qm::VozeDuvizadDataRow row;
            row.title = QStringLiteral("Old");
            // This is the code that the RIT yb000099 maps to, which lets the delete tests reach
            // the row by its RIT.
            row.rinCode = QStringLiteral("15000099");
            w.Add(row);
            w.Add(qm::SystemRow{QStringLiteral("flg00011.inc")});
            // A cached count. The import has to drop it, because it may be out of date once items
            // are added.
            w.Add(qm::TableDataRow{QStringLiteral("Voze Duvizad Records-00"), QString(), 5});
        });
        // Text and icon are stored in step, so reports[i] and icons[i] belong to the same report.
        // Tests that import more than once clear them in between.
        db.SetReporter([this](qm::ReportIcon icon, const QString& text) {
            reports << text;
            icons.push_back(icon);
        });
    }

    /// Writes the lines, joined by CR LF, as the increment file and imports it.
    bool import(const QByteArray& text, qm::ImportProgress* window = nullptr)
    {
        // The name matters beyond the path: it is what the importer stores as the last increment
        // and what its messages quote.
        const QString path = dir.filePath(QStringLiteral("flg00012.inc"));
        // The text must bring its own line ends, since nothing is added here; the tests use both
        // LF and CR LF.
        qmtest::writeFile(path, text);
        CVozeDuvizadImporter importer(&db);
        // A fixed seed gives the same random order on each run, so a failure can be repeated.
        importer.SetRandomSeed(1);
        const bool ok = importer.Import(path, window);
        // A stop and a failure both make Import return false. The flag that tells them apart is
        // copied here because the importer is gone once this method returns.
        stopped = importer.WasStopped();
        return ok;
    }

    /// Every row of the tables the importer writes, as text.
    QString dump()
    {
        QString all;
        for (const QString& table : kTables) {
            // The rowid order makes the text independent of the order in which SQLite would
            // otherwise hand out the rows. The brackets are needed because the table names contain
            // spaces.
            qm::SqlStatement rows(db.Handle(),
                                  QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
            all += table + QLatin1Char('\n');
            while (rows.step()) {
                for (int c = 0; c < rows.columnCount(); ++c)
                    all += rows.value(c).toString() + QLatin1Char('|');
                all += QLatin1Char('\n');
            }
        }
        return all;
    }

    QString one(const QString& sql)
    {
        qm::SqlStatement q(db.Handle(), sql);
        return q.step() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    bool stopped = false;
    std::vector<qm::ReportIcon> icons;
};

TEST_F(ImporterTest, WebSiteRecordAddsKeywordsAndMtlNumbers)
{
    // After the sign come RIT, title, URL, time stamp, type, category, description, keywords and
    // MTL numbers, the last two as lists split at ";". The first line is a comment although its
    // text would fail as a record, and the checksum line ends the data.
    ASSERT_TRUE(import("; update of March\r\n"
                       "+|ws000020|Volcano sites|http://example.com/v?a=1&b=2|20030301|WS|GEO|"
                       "Lava & ash|cats;dogs|101;102\r\n"
                       "checksum:1234abcd\r\n"))
        << reports.join(QLatin1Char('\n')).toStdString();
    // The "&" and "=" must arrive as they were written, without any escaping left in the text.
    EXPECT_EQ(one(QStringLiteral("SELECT URL FROM [Flag File] WHERE RIT = 'ws000020'")),
              QStringLiteral("http://example.com/v?a=1&b=2"));
    EXPECT_EQ(one(QStringLiteral("SELECT Description FROM [Flag File] WHERE RIT = 'ws000020'")),
              QStringLiteral("Lava & ash"));
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(Keyword) FROM [Flag File Keyword] "
                                 "WHERE RIT = 'ws000020'")),
              QStringLiteral("cats,dogs"));
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat([MTL Number]) FROM [Flag File MTL] "
                                 "WHERE RIT = 'ws000020'")),
              QStringLiteral("101,102"));
    // A web site goes into the flag tables alone, so the fixture's one item is still the only one
    // here.
    EXPECT_EQ(countRows(QStringLiteral("Voze Duvizad Data")), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT [Last Flag Increment] FROM [System Table]")),
              QStringLiteral("flg00012.inc"));
    // The name of the last increment replaces the old one; a second row would leave it open which
    // of the two counts.
    EXPECT_EQ(countRows(QStringLiteral("System Table")), 1);
    EXPECT_EQ(countRows(QStringLiteral("Table Data")), 0); // cached counts dropped
}

TEST_F(ImporterTest, WebSiteFieldsAreCut)
{
    const QByteArray longTitle(120, 't');
    // The values are longer than their columns take: the title has 120 characters, the RIT 18, the
    // time stamp 16 and the category 4.
    ASSERT_TRUE(
        import("+|ws0000200000000000|" + longTitle + "|http://x|2003030112345678|WS|GEOG|d| |1\n"));
    // The columns are joined into one string, so a single comparison covers them: a title length
    // of 100, a RIT of 14 characters, "WS", "GEO" and a time stamp of 14 characters. The WHERE
    // clause leaves out the two fixture sites.
    EXPECT_EQ(one(QStringLiteral("SELECT length(Title) || RIT || Type || Category || "
                                 "[Article TimeStamp] FROM [Flag File] WHERE Type = 'WS'"
                                 " AND RIT <> 'ws000012' AND RIT <> 'it''s0001'")),
              QStringLiteral("100ws000020000000WSGEO20030301123456"));
    EXPECT_EQ(countRows(QStringLiteral("Flag File Keyword")), 1); // the blank keyword adds none
}

TEST_F(ImporterTest, DuvErazuziAndOnlineItemsJoinVozeDuvizad)
{
    // For these types the fourth field holds the year where a web site has its URL. The first
    // record has a known category and a RIT that maps to a number; the second has neither, and
    // both must still be taken in.
    ASSERT_TRUE(import("+|yb000123|Moon landing|1969|20030301|OC|HIS|First steps| |55\n"
                       "+|pc000777|A picture|2001|20030301|OL|XYZ|Online| |56\n"));
    EXPECT_EQ(one(QStringLiteral("SELECT Year FROM [Flag File] WHERE RIT = 'yb000123'")),
              QStringLiteral("1969"));
    // Ordering by rowid returns the items in the order of the update's lines, the yb item first.
    qm::SqlStatement rows(db.Handle(),
                          QStringLiteral("SELECT [Rin Code], Content, [Which CD], "
                                         "[Show In VozeDuvizad], Random, RandomCategory, "
                                         "RandomContent, RandomMedia FROM [Voze Duvizad Data] "
                                         "WHERE Title <> 'Old' ORDER BY rowid"));
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), QStringLiteral("15000123"));
    EXPECT_EQ(rows.text(1), QStringLiteral("Centry"));
    EXPECT_EQ(rows.text(2), QStringLiteral("0"));
    EXPECT_EQ(rows.text(3), QStringLiteral("Y"));
    // Numbered afresh with the table's three rows: the only HIS item, the only Back in Time one.
    EXPECT_GE(rows.int64(4), 0);
    EXPECT_LT(rows.int64(4), 3);
    // The numbers of a group start at 0, so a group with one member can only give 0. The same
    // holds for the content group on the next line.
    EXPECT_EQ(rows.int64(5), 0);
    EXPECT_EQ(rows.int64(6), 0);
    // -1 marks a row that has no place in a numbering. "Centry" is not one of the media contents,
    // so the item gets no media number.
    EXPECT_EQ(rows.int64(7), -1);
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), QStringLiteral("pc000777"));
    EXPECT_EQ(rows.text(1), QStringLiteral("OnLine"));
    EXPECT_EQ(rows.int64(5), -1); // no such category
    // Besides their row in Voze Duvizad Data the items also get their MTL numbers, one row each.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM [Flag File MTL] WHERE [MTL Number] IN "
                                 "('55', '56')")),
              QStringLiteral("2"));
}

// The counts and random-order numbers describe the table after an import that adds and removes
// items, so Back in Time and Special Reports give random lists like every other choice.
TEST_F(ImporterTest, ImportedItemsJoinTheCountsAndTheRandomOrder)
{
    // The fixture's item plus three new ones, less the deleted yb000099, leaves three. Of these
    // the Nile dam is GEO and the other two are HIS, which gives "3 1 2" in place of the stored
    // 100, 10 and 20.
    ASSERT_TRUE(import("+|yb000123|Moon landing|1969|20030301|OC|HIS|First steps| |55\n"
                       "+|yb000124|Nile dam|1970|20030301|OC|GEO|Aswan| |55\n"
                       "+|sy000001|The Red Planet|2003|20030301|OL|HIS|Mars| |55\n"
                       "-|yb000099\n"));
    const QString counts = QStringLiteral("SELECT [ALL] || ' ' || [GEO] || ' ' || [HIS] "
                                          "FROM [Voze Duvizad Stats] WHERE Content = '%1'");
    // Split by content, the two OC records count under "Centry" with one GEO and one HIS item, and
    // the OL record under "OnLine" with its one HIS item.
    EXPECT_EQ(one(counts.arg(QLatin1String("All"))), QStringLiteral("3 1 2"));
    EXPECT_EQ(one(counts.arg(QLatin1String("Centry"))), QStringLiteral("2 1 1"));
    EXPECT_EQ(one(counts.arg(QLatin1String("OnLine"))), QStringLiteral("1 0 1"));
    // The title file of the FIND list beside the database lists every shown item.
    QStringList problems, summary;
    // Runs the builder's own check on the database and the folder, so the importer's results are
    // held to the same rules as a freshly built database. It adds what it finds wrong to the first
    // list.
    qm::builder::checkVozeDuvizad(dbPath(), dir.path(), problems, summary);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    const QByteArray titles = qmtest::readFile(dir.filePath(QStringLiteral("Jlshow.dat")));
    // The title file uses the mapped code, 17000001 for sy000001, and not the RIT from the update.
    EXPECT_TRUE(titles.contains("\t17000001\t0\tThe Red Planet\n")) << titles.toStdString();
    EXPECT_FALSE(titles.contains("15000099")); // deleted
}

// A title file that cannot be written is reported; the import stands and the old file stays.
TEST_F(ImporterTest, TitleFileThatCannotBeWrittenLeavesTheImport)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Jlshow.dat"))); // no file can go there
    ASSERT_TRUE(import("+|yb001947|Flight (1947)|1947|20030301|OC|HIS|Faster| |55\n"));
    // The fixture's item and the new one: the failed title file has not undone the import.
    EXPECT_EQ(countRows(QStringLiteral("Voze Duvizad Data")), 2);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QLatin1String("could not be brought up to date")))
        << reports[0].toStdString();
    // A warning and not FailedSave, because the database did take the update. The failure tests
    // below expect the other icon.
    EXPECT_EQ(icons, std::vector{qm::ReportIcon::Warning});

    // Web sites alone leave Voze Duvizad and its title file alone.
    reports.clear();
    // The folder is still in the way, so any attempt to write the title file would be reported
    // again. An empty list therefore shows that no attempt was made.
    ASSERT_TRUE(import("+|ws000090|T|u|1|WS|GEO|d|k|1\n"));
    EXPECT_TRUE(reports.isEmpty());
}

// A stored count of 0 stops no import: the row joins its empty group with the number the
// renumbering after the import gives it.
TEST_F(ImporterTest, ItemsJoinEmptyGroups)
{
    struct Case {
        const char* name;
        const char* prepare; ///< SQL run on the fixture first, empty for none
        QByteArray line;
        int category;       ///< the row's category number afterwards
        const char* counts; ///< [ALL], [HIS] and [HUM] of the "All" stats row afterwards
    };
    // In the first case only the HUM count is 0 beforehand, and the new item makes it 1. In the
    // second the stored counts are set to 0 while the "Old" item stays in the table, so the count
    // afterwards is 2: the rows are counted, and the stored 0 is not simply raised by one.
    const std::vector<Case> cases = {
        {"an empty category", "", "+|yb000001|Poetry|1999|x|OC|HUM|d| |1\n", 0, "2 0 1"},
        {"an empty table", "UPDATE [Voze Duvizad Stats] SET [ALL] = 0, [GEO] = 0, [HIS] = 0",
         "+|yb000002|Sailing|1999|x|OC|HIS|d| |1\n", 0, "2 1 0"},
    };
    const QString counts = QStringLiteral("SELECT [ALL] || ' ' || [HIS] || ' ' || [HUM] "
                                          "FROM [Voze Duvizad Stats] WHERE Content = 'All'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, so each further case has to start over by hand.
        // The database is closed before its file is removed, and SetUp then builds it anew;
        // otherwise the second case would also see the first case's item.
        db.Close();
        ASSERT_TRUE(QFile::remove(dbPath()));
        SetUp();
        // An empty string begins with its closing zero, which reads as false here and skips the
        // SQL.
        if (*c.prepare)
            qm::execSql(db.Handle(), QString::fromLatin1(c.prepare));
        reports.clear();
        ASSERT_TRUE(import(c.line)) << reports.join(u'\n').toStdString();
        EXPECT_TRUE(reports.isEmpty());
        qm::SqlStatement row(db.Handle(),
                             QStringLiteral("SELECT Random, RandomCategory FROM "
                                            "[Voze Duvizad Data] WHERE Title <> 'Old'"));
        ASSERT_TRUE(row.step());
        // The table now holds two items, so the number is 0 or 1. Which of them the new item gets
        // is left to the shuffle.
        EXPECT_GE(row.int64(0), 0);
        EXPECT_LT(row.int64(0), 2);
        EXPECT_EQ(row.int64(1), c.category);
        EXPECT_EQ(one(counts), QString::fromLatin1(c.counts));
    }
}

TEST_F(ImporterTest, RinCodeMapping)
{
    // A known two-letter prefix turns into a number and the rest stays: yb becomes 15, sy 17 and
    // ma 18. Blanks around the RIT are dropped first. An unknown prefix, a text too short to have
    // one and a prefix in capitals come back unchanged, so the comparison is case-sensitive.
    const std::vector<std::pair<const char*, const char*>> cases = {{"yb000123", "15000123"},
                                                                    {"sy000001", "17000001"},
                                                                    {" ma000002 ", "18000002"},
                                                                    {"pc000777", "pc000777"},
                                                                    {"y", "y"},
                                                                    {"YB000123", "YB000123"}};
    for (const auto& [rit, code] : cases)
        EXPECT_EQ(CVozeDuvizadImporter::MapRinCode(QString::fromLatin1(rit)),
                  QString::fromLatin1(code))
            << rit;
}

TEST_F(ImporterTest, DeleteRemovesTheItemEverywhere)
{
    // The second RIT has an apostrophe, and the third matches nothing, which is no error: the
    // import still succeeds.
    ASSERT_TRUE(import("-|ws000012\n-|it's0001\n-|sy000099\n"));
    EXPECT_EQ(countRows(QStringLiteral("Flag File")), 0);
    EXPECT_EQ(countRows(QStringLiteral("Flag File Keyword")), 0);
    // Only the rows of ws000012 go; the other item with MTL number 7 keeps its own.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(RIT) FROM [Flag File MTL]")),
              QStringLiteral("ws000013"));
    EXPECT_EQ(countRows(QStringLiteral("Voze Duvizad Data")), 1); // 15000099 is not 17000099
    // yb000099 maps to 15000099, the code of the "Old" item, so this time the row is found.
    ASSERT_TRUE(import("-|yb000099\n"));
    EXPECT_EQ(countRows(QStringLiteral("Voze Duvizad Data")), 0);
}

TEST_F(ImporterTest, TrailerAndEndOfData)
{
    // The trailer is known in capitals as well, and reading ends there: the record after it is not
    // imported. The update still counts as done, so its name is stored.
    ASSERT_TRUE(import("CHECKSUM:ABCDEF01\n+|ws000030|T|u|1|WS|GEO|d|k|1\n"));
    EXPECT_EQ(countRows(QStringLiteral("Flag File")), 2); // nothing imported
    EXPECT_EQ(one(QStringLiteral("SELECT [Last Flag Increment] FROM [System Table]")),
              QStringLiteral("flg00012.inc"));

    // Trailing blank lines end the data; a short comment is skipped like a long one.
    ASSERT_TRUE(import(";c\r\n+|ws000031|T|u|1|WS|GEO|d|k|1\r\n\r\n\n  \r\n"));
    // The two fixture sites and ws000031. The lines after it, one of them with blanks in it, are
    // taken as the end and not as faulty records.
    EXPECT_EQ(countRows(QStringLiteral("Flag File")), 3);
    // An empty file is an update without records, not a failure.
    ASSERT_TRUE(import(""));
}

TEST_F(ImporterTest, FailuresAndStopLeaveTheDatabaseAsItWas)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* message; // part of the report, empty for a stop
        int stopAfter = 1 << 30;
    };
    // A correct record stands before each fault, so something has already been written when the
    // import breaks off. The comparison of the dumps fails if that row isn't rolled back.
    const QByteArray good = "+|ws000040|T|u|1|WS|GEO|d|k|1\n";
    // A blank line is an error only when a record follows it. The second text ends after the
    // description and so lacks the keywords and the MTL numbers, 8 fields instead of 10. In the
    // last case the window asks for the stop at its second call, with three records in the file.
    const std::vector<Case> cases = {
        {"blank line in the middle", good + "\n" + good, "Line 2 of \"flg00012.inc\": a blank"},
        {"too few fields", good + "+|yb000001|Title|1999|x|OC|GEO|d\n",
         "Line 2 of \"flg00012.inc\": the line has 8 fields where 10 are needed."},
        {"short delete line", good + "-|x\n", "shorter than 8 characters"},
        {"stop", good + good + good, "", 2},
    };
    // Taken once for all cases: since none may change the database, each starts from the same
    // contents.
    const QString before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        icons.clear();
        FakeWindow window;
        window.stopAfter = c.stopAfter;
        EXPECT_FALSE(import(c.text, &window));
        EXPECT_EQ(dump(), before);
        // The window hears false at the start and true at the end even if the import fails or is
        // stopped, so it isn't left waiting.
        EXPECT_EQ(window.completions, (std::vector<bool>{false, true}));
        if (*c.message) {
            ASSERT_EQ(reports.size(), 1);
            EXPECT_TRUE(reports[0].contains(QLatin1String(c.message))) << reports[0].toStdString();
            // A failed import stored nothing: it looks as every failed save does.
            EXPECT_EQ(icons, std::vector{qm::ReportIcon::FailedSave});
            EXPECT_FALSE(stopped);
        } else {
            // A stop is the user's own wish and brings no message; only WasStopped tells it from a
            // failure.
            EXPECT_TRUE(reports.isEmpty());
            EXPECT_TRUE(stopped);
        }
    }
}

// A database file that cannot grow (a full disc; here the file-size limit) is told in the
// system's words and never as SQL, wherever the write fails; nothing of the update stays.
TEST_F(ImporterTest, AFullDiscIsToldInPlainWords)
{
    struct Case {
        const char* name;
        const char* prepare;
    };
    // The cache size in pages decides where the write fails. With 2000 pages the changes fit in
    // memory and first reach the file at the commit. With 1 page SQLite has to write changed pages
    // out while the statements still run, so one of them fails.
    const Case cases[] = {
        {"at the commit", "PRAGMA cache_size = 2000"},
        {"in a statement, when the changes spill to the file", "PRAGMA cache_size = 1"},
    };
    QByteArray text;
    // The 300 descriptions alone make 60,000 bytes, so the update can't be stored without the
    // database file growing.
    for (int i = 0; i < 300; ++i)
        text += "+|yb" + QByteArray::number(100000 + i) + "|An item with a long title number " +
                QByteArray::number(i) + "|1999|x|OC|HIS|" + QByteArray(200, 'd') + "| |1\n";
    // The update is written here and not through import(), so that the limit set below covers the
    // import alone and not the writing of this file.
    const QString path = dir.filePath(QStringLiteral("flg00012.inc"));
    qmtest::writeFile(path, text);
    const QString before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm::execSql(db.Handle(), QString::fromLatin1(c.prepare));
        reports.clear();
        icons.clear();
        // Declared outside the block, so the result can be checked after the limit is lifted.
        bool imported = true;
        {
            CVozeDuvizadImporter importer(&db);
            // With the present size as the limit, existing pages can still be rewritten but the
            // file can't grow. As the last object in the block it is destroyed first, which ends
            // the limit before the importer goes.
            const qmtest::ScopedFileSizeLimit full(rlim_t(QFileInfo(dbPath()).size()));
            imported = importer.Import(path);
        }
        EXPECT_FALSE(imported);
        ASSERT_EQ(reports.size(), 1);
        // The system's words when SQLite kept them, else SQLite's own for the failed write.
        const QString told =
            QStringLiteral("The update \"flg00012.inc\" could not be saved in the content "
                           "database \"%1\": %2.  Nothing of it was imported; the next "
                           "Update Now tries again.")
                .arg(QDir::toNativeSeparators(dbPath()));
        // The path has already filled %1, so this argument takes the place of %2, the cause.
        EXPECT_TRUE(reports[0] == told.arg(QLatin1String("File too large")) ||
                    reports[0] == told.arg(QLatin1String("disk I/O error")))
            << reports[0].toStdString();
        // "Line " is barred with the SQL words because the fault lies with the disc and not with a
        // line of the update.
        for (const char* sql : {"INSERT", "UPDATE", "COMMIT", "step of", "Line "})
            EXPECT_FALSE(reports[0].contains(QLatin1String(sql))) << sql;
        EXPECT_EQ(icons, std::vector{qm::ReportIcon::FailedSave});
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(ImporterTest, MissingFileFails)
{
    CVozeDuvizadImporter importer(&db);
    EXPECT_FALSE(importer.Import(dir.filePath(QStringLiteral("flg99999.inc"))));
    EXPECT_EQ(reports.size(), 1);
    // The old name stays, so the failed update isn't taken for one already imported.
    EXPECT_EQ(one(QStringLiteral("SELECT [Last Flag Increment] FROM [System Table]")),
              QStringLiteral("flg00011.inc"));
}

TEST_F(ImporterTest, ProgressReachesTheEnd)
{
    FakeWindow window;
    ASSERT_TRUE(import("+|ws000050|T|u|1|WS|GEO|d|k|1\n+|ws000051|T|u|1|WS|GEO|d|k|1\n", &window));
    // The two lines are equally long, 30 bytes each, so the first brings 50 and the second 100.
    // The values may step back: 99 follows 100 before the final 100.
    EXPECT_EQ(window.progress, (std::vector<int>{0, 50, 100, 99, 100}));
    EXPECT_EQ(window.completions, (std::vector<bool>{false, true}));

    const QString path = dir.filePath(QStringLiteral("flg00013.inc"));
    const QByteArray line = "+|ws000052|T|u|1|WS|GEO|d|k|1\n";
    qmtest::writeFile(path, line);
    CVozeDuvizadImporter importer(&db);
    FakeWindow second;
    // The caller's function turns the bytes read into the value shown and replaces the
    // percentages. The one line of 30 bytes gives 1030, and the fixed steps 0, 99 and 100 of the
    // run above don't appear.
    ASSERT_TRUE(importer.Import(path, &second, [](qint64 bytes) { return int(bytes) + 1000; }));
    EXPECT_EQ(second.progress, (std::vector<int>{1000 + int(line.size())}));
}

// Uses the plain DbTest fixture, since the database must lack a table that ImporterTest's SetUp
// fills.
TEST_F(DbTest, ImporterNeedsTheStatisticsTable)
{
    build([](qm::ContentDatabaseWriter&) {});
    qm::execSql(db.Handle(), QStringLiteral("DROP TABLE [Voze Duvizad Stats]"));
    // The constructor itself throws, so no importer exists without its statistics; the user's
    // message is reported as well.
    EXPECT_THROW(CVozeDuvizadImporter importer(&db), qm::DatabaseError);
    EXPECT_TRUE(reports.contains(QStringLiteral("Unable to open Voze Duvizad Stats table.")));
}
