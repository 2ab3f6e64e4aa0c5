// Saves cut off at any moment: a child process saving the settings, the highlights, the
// sticky notes or an import is killed at moments spread over the whole save, again and again.
// Afterwards each file holds either its old or its new content whole, and the database is sound and
// holds the import either whole or not at all.

#include "SaveStates.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "platform/ProfileFile.h"
#include "support/TestData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kKillPoints = 16;

class KilledSaves : public ::testing::Test {
protected:
    /// Runs the child to its end; the time it took, in microseconds.
    qint64 runWhole(const QStringList& args)
    {
        QProcess child;
        QElapsedTimer clock;
        child.start(QStringLiteral(QM_SAVE_CHILD), args);
        EXPECT_TRUE(child.waitForReadyRead(30000));
        clock.start();
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return clock.nsecsElapsed() / 1000;
    }

    /// Starts the child and kills it (SIGKILL) `micros` after it said it was ready. The
    /// pause is no wait for an event: it is the moment of the kill.
    void runKilled(const QStringList& args, qint64 micros)
    {
        QProcess child;
        child.start(QStringLiteral(QM_SAVE_CHILD), args);
        ASSERT_TRUE(child.waitForReadyRead(30000));
        QThread::usleep(static_cast<unsigned long>(micros));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
    }

    /// Kill moments spread evenly over a save that takes `whole` microseconds.
    static std::vector<qint64> killMoments(qint64 whole)
    {
        std::vector<qint64> moments;
        for (int i = 0; i < kKillPoints; ++i)
            moments.push_back(whole * i / kKillPoints);
        return moments;
    }

    QTemporaryDir dir;
};

TEST_F(KilledSaves, SettingsFileIsOldOrNewWhole)
{
    const QString path = dir.filePath(QStringLiteral("quillmark.ini"));
    qm::ProfileFile setup(path);
    ASSERT_TRUE(setup.writeString(u"Options", u"SNL", QStringLiteral("/keep")));
    ASSERT_TRUE(setup.writeString(u"Big", u"Value", qmtest::saves::settingsValue(0)));
    const QStringList args{QStringLiteral("settings"), path, QStringLiteral("2")};
    const qint64 whole = runWhole(args);

    for (const qint64 at : killMoments(whole)) {
        runKilled(args, at);
        const qm::ProfileFile file(path);
        const QString value = file.getString(u"Big", u"Value");
        const bool old = value == qmtest::saves::settingsValue(0);
        ASSERT_TRUE(old || value == qmtest::saves::settingsValue(1))
            << "killed at " << at << " us: a value of " << value.size() << " characters";
        ASSERT_EQ(file.getString(u"Options", u"SNL"), QStringLiteral("/keep"));
    }
}

TEST_F(KilledSaves, HighlightsFileIsOldOrNewWhole)
{
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    qmtest::writeFile(path, qm::writeHiliteFile(qmtest::saves::hiliteRecords(0)));
    const QStringList args{QStringLiteral("hilite"), path, QStringLiteral("2")};
    const qint64 whole = runWhole(args);

    for (const qint64 at : killMoments(whole)) {
        runKilled(args, at);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "killed at " << at << " us";
        const qm::HiliteParse parsed = qm::parseHiliteFile(file.readAll());
        ASSERT_FALSE(parsed.damaged) << "killed at " << at << " us";
        ASSERT_TRUE(parsed.records == qmtest::saves::hiliteRecords(0) ||
                    parsed.records == qmtest::saves::hiliteRecords(1))
            << "killed at " << at << " us: " << parsed.records.size() << " records";
    }
    // Nothing was ever taken for a damaged file and kept aside.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
}

TEST_F(KilledSaves, StickyNotesFileIsOldOrNewWhole)
{
    const QString path = dir.filePath(QLatin1String(CStickyRecordSet::kFileName));
    const std::vector<CStickyNote> before = qmtest::saves::stickyNotes(0);
    const std::vector<CStickyNote> after = qmtest::saves::stickyNotes(1);
    {
        CStickyRecordSet setup(path);
        ASSERT_TRUE(setup.Load().isEmpty());
        for (const CStickyNote& note : before)
            setup.Add(std::make_unique<CStickyNote>(note));
        ASSERT_TRUE(setup.Save().isEmpty());
    }
    const QStringList args{QStringLiteral("sticky"), path, QStringLiteral("2")};
    const qint64 whole = runWhole(args);

    for (const qint64 at : killMoments(whole)) {
        runKilled(args, at);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "killed at " << at << " us";
        const qm::StickyParse parsed = qm::parseStickyFile(file.readAll());
        ASSERT_FALSE(parsed.damaged) << "killed at " << at << " us";
        ASSERT_TRUE(parsed.notes == before || parsed.notes == after)
            << "killed at " << at << " us: " << parsed.notes.size() << " notes";
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
}

class KilledImport : public KilledSaves {
protected:
    static constexpr int kLines = 1000;

    void SetUp() override
    {
        master = dir.filePath(QStringLiteral("master.mdb"));
        qm::ContentDatabaseWriter writer(master);
        writer.Add(qm::VozeDuvizadStatsRow{QStringLiteral("All"), 100, {10, 20, 0, 0, 0, 0, 0, 0}});
        qm::FlagFileRow site;
        site.rit = QStringLiteral("ws000012");
        site.type = QStringLiteral("WS");
        writer.Add(site);
        writer.Add(qm::SystemRow{QStringLiteral("flg00011.inc")});
        writer.Finish();
        update = dir.filePath(QStringLiteral("flg00012.inc"));
        qmtest::writeFile(update, qmtest::saves::importLines(kLines));
    }

    /// A fresh copy of the database in its own folder.
    QString freshFolder(int round)
    {
        const QString folder = dir.filePath(QStringLiteral("round%1").arg(round));
        QDir().mkpath(folder);
        const QString file = folder + QLatin1Char('/') + QLatin1String(qm::kDatabaseFileName);
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(master, file));
        return folder;
    }

    static qint64 count(CXDatabase& db, const char* sql)
    {
        qm::SqlStatement query(db.Handle(), QString::fromLatin1(sql));
        EXPECT_TRUE(query.step()) << sql;
        return query.int64(0);
    }

    QString master;
    QString update;
};

TEST_F(KilledImport, DatabaseHoldsTheImportWholeOrNotAtAll)
{
    const qint64 whole = runWhole({QStringLiteral("import"), freshFolder(-1), update});
    int imported = 0;
    int round = 0;
    for (const qint64 at : killMoments(whole)) {
        const QString folder = freshFolder(round++);
        runKilled({QStringLiteral("import"), folder, update}, at);
        CQMDatabase db;
        ASSERT_TRUE(db.OpenDatabase(folder)) << "killed at " << at << " us";
        qm::SqlStatement check(db.Handle(), QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check.step());
        ASSERT_EQ(check.value(0).toString(), QStringLiteral("ok")) << "killed at " << at;
        const qint64 flags = count(db, "SELECT count(*) FROM [Flag File]");
        const qint64 recorded =
            count(db, "SELECT count(*) FROM [System Table] WHERE [Last Flag Increment] = "
                      "'flg00012.inc'");
        ASSERT_TRUE(flags == 1 || flags == 1 + kLines) << "killed at " << at << ": " << flags;
        // The file is recorded as imported exactly when its rows are there.
        ASSERT_EQ(recorded == 1, flags == 1 + kLines) << "killed at " << at;
        imported += flags == 1 + kLines;
    }
    // Most kills cut the import off; the database was rolled back each time.
    EXPECT_LT(imported, kKillPoints);
}

} // namespace
