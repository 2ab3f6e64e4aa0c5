// qmtool websites and qmtool backintime: what What's Online's Web Sites and Back in Time pages
// list for the given words or topic, read from the reader's content database.

#include "Commands.h"
#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "online/OnlinePages.h"

#include <cstdio>

namespace qmtool {

namespace {

QString databasePath(const QStringList& args, int index)
{
    return args.value(index, QStringLiteral("build/src/shell/") +
                                 QString::fromLatin1(qm::kDatabaseFileName));
}

/// Opens the database and runs `list` on it; database errors go to standard error.
template <class List> int withDatabase(const QString& path, List list)
{
    CQMDatabase db;
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        db.Open(path);
        list(&db);
    } catch (const qm::DatabaseError&) {
        return 1; // reported
    }
    return 0;
}

} // namespace

int runWebSites(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: qmtool %s\n", kWebSitesUsage);
        return 2;
    }
    // The words go in the three boxes in order, each joined by "and".
    std::array<QString, 3> words;
    const QStringList typed = args[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < 3 && i < typed.size(); ++i)
        words[static_cast<std::size_t>(i)] = qm::StripSearchWord(typed[i]);
    const QString expression = qm::WebSitesExpression(words, 0, 0);
    return withDatabase(databasePath(args, 1), [&](CXDatabase* db) {
        const std::vector<qm::WebSiteRow> rows = qm::FindWebSites(db, expression);
        std::printf("expression \"%s\"\n", qPrintable(expression));
        if (rows.empty())
            std::printf("No websites found that match search criteria\n");
        for (const qm::WebSiteRow& row : rows)
            std::printf("%9u  %s  -  %s\n", row.rin, qPrintable(row.title),
                        qPrintable(row.description));
    });
}

int runBackInTime(const QStringList& args)
{
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: qmtool %s\n", kBackInTimeUsage);
        return 2;
    }
    return withDatabase(databasePath(args, 1), [&](CXDatabase* db) {
        if (args.isEmpty() || args[0].isEmpty()) {
            for (const QString& topic : qm::BackInTimeTopics(db))
                std::printf("%s\n", qPrintable(topic));
            return;
        }
        const qm::OnlineArticleRows found = qm::ListBackInTime(db, args[0]);
        for (const QString& rit : found.badRits)
            std::printf("bad RIT code '%s' skipped\n", qPrintable(rit));
        for (const qm::OnlineArticleRow& row : found.rows)
            std::printf("%9u  %s  %s\n", row.rin, qPrintable(row.title),
                        qPrintable(row.description));
    });
}

} // namespace qmtool
