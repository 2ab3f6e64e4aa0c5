/*
 * Derives a sorted list of distinct topics from article titles and replaces the stored list with
 * it. The topics are first gathered in memory, and only then does a transaction delete the old
 * rows and insert the new ones. An error while reading thus leaves the table untouched, and one
 * while writing is rolled back.
 */
#include "data/db/BackInTimeList.h"

#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"

#include <QDir>
#include <set>

namespace qm {

QString BackInTimeTopic(const QString& title)
{
    // "Harbour Lights (1931)" is cut at index 14 and gives "Harbour Lights". A title that begins
    // with " (" gives an empty topic.
    const qsizetype cut = title.indexOf(QLatin1String(" ("));
    return cut < 0 ? title : title.left(cut);
}

BackInTimeRebuild RebuildOurCenturyList(CXDatabase* database)
{
    // A null or closed database fails without a report, unlike the write failures below.
    if (!database || !database->IsOpen())
        return BackInTimeRebuild::Failed;
    // The set merges titles that differ only after the " (", and it also fixes the order of
    // insertion. Its comparison is case-sensitive, so "Radio" and "radio" remain two topics.
    std::set<QString> topics;
    try {
        COurCenturyTopicSet titles(database);
        titles.OpenSet(QString(), true); // reports its own failure
        for (; !titles.IsEOF(); titles.MoveNext())
            topics.insert(BackInTimeTopic(titles.m_Title));
    } catch (const DatabaseError&) {
        return BackInTimeRebuild::Failed;
    }
    // The old list stays until the new one is complete.
    if (!database->BeginTrans()) {
        database->Report(ReportIcon::FailedSave,
                         QStringLiteral("The 'Back in Time' list could not be rebuilt."));
        return BackInTimeRebuild::Failed;
    }
    try {
        execSql(database->Handle(), QStringLiteral("DELETE FROM [Duv Erazuzi List];"));
        SqlStatement insert(database->Handle(),
                            QStringLiteral("INSERT INTO [Duv Erazuzi List] ([Item]) VALUES (?);"));
        for (const QString& topic : topics) {
            // SQLite refuses to bind to a statement that has been stepped and not reset, so each
            // turn starts with the reset. Parameter numbers begin at 1.
            insert.reset();
            insert.bindText(1, topic);
            insert.run();
        }
        // A refused commit is thrown so that it takes the same rollback and report path as a
        // failed statement.
        if (!database->CommitTrans())
            throw DatabaseError(QStringLiteral("The 'Back in Time' list could not be saved."));
    } catch (const DatabaseError& e) {
        QString cause = WriteFailureCause(e);
        if (cause.isEmpty())
            cause = database->LastWriteFailureCause(); // a commit that could not be written
        database->Rollback();
        database->Report(
            ReportIcon::FailedSave,
            cause.isEmpty()
                ? e.message()
                : QStringLiteral("The 'Back in Time' list could not be saved in the "
                                 "content database \"%1\": %2.")
                      .arg(QDir::toNativeSeparators(database->GetDatabaseName()), cause));
        return BackInTimeRebuild::Failed;
    }
    // Tested after the commit, so the old topics are already gone when the reader is told that
    // there are none.
    if (topics.empty()) {
        database->Report(ReportIcon::Plain,
                         QStringLiteral("No 'Back In Time' articles available."));
        return BackInTimeRebuild::NoArticles;
    }
    return BackInTimeRebuild::Rebuilt;
}

} // namespace qm
