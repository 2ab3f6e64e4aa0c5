// qmtool recordset: runs a recordset class with its settings on a database the test builds.

#include "DbFixture.h"

#include <QProcess>

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the program whose path the build passes in QMTOOL_PATH and waits up to 60 seconds for its
// end. Both outputs are read as UTF-8, so tests can compare them as QString.
ToolRun qmtool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(QMTOOL_PATH), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST_F(DbTest, QmtoolRunsARecordsetWithItsSettings)
{
    // ws1 has both keywords and ws2 only "cat", so a search for both must leave ws1 alone.
    build([](qm::ContentDatabaseWriter& w) {
        for (const char* rit : {"ws1", "ws2"}) {
            qm::FlagFileRow row;
            row.rit = QString::fromLatin1(rit);
            row.title = QStringLiteral("Site %1").arg(QLatin1String(rit));
            w.Add(row);
        }
        w.Add(qm::FlagKeywordRow{QStringLiteral("ws1"), QStringLiteral("cat")});
        w.Add(qm::FlagKeywordRow{QStringLiteral("ws1"), QStringLiteral("fish")});
        w.Add(qm::FlagKeywordRow{QStringLiteral("ws2"), QStringLiteral("cat")});
        w.Add(qm::VozeDuvizadStatsRow{QStringLiteral("Media"), 300, {1, 2, 3, 4, 5, 6, 7, 8}});
    });
    // After the command come the database, the class and its settings as name=value.
    ToolRun run = qmtool({QStringLiteral("recordset"), dbPath(), QStringLiteral("CFlagSet"),
                          QStringLiteral("keywords=cat & fish")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The output starts with the tab-separated column names, then gives one line per row and ends
    // with the number of rows.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("RIT\tType\tURL\t"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nws1\t"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("ws2")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("1 rows\n")));

    // Content number 11 selects the "Media" row of the statistics.
    run = qmtool({QStringLiteral("recordset"), dbPath(), QStringLiteral("CVozeDuvizadStatsSet"),
                  QStringLiteral("content=11")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("Media\t300\t1\t2\t3\t4\t5\t6\t7\t8\n")))
        << run.out.toStdString();

    run = qmtool({QStringLiteral("recordset"), dbPath(), QStringLiteral("CNoSuchSet")});
    // An unknown class ends with exit code 2, an error from the database, as in the next run, with
    // 1.
    EXPECT_EQ(run.exitCode, 2);
    // The setting's value has an "=" of its own. Only the first one separates name and value, so
    // the filter is "NoSuchColumn = 1", and the database's own message reaches the error output.
    run = qmtool({QStringLiteral("recordset"), dbPath(), QStringLiteral("CFlagSet"),
                  QStringLiteral("filter=NoSuchColumn = 1")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no such column"))) << run.err.toStdString();
}
