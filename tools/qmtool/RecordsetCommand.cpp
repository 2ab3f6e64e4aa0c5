// qmtool recordset: opens one recordset class of the content database with its parameters and
// prints its rows.
#include "Commands.h"
#include "data/db/DatabaseError.h"
#include "data/db/RecordsetRegistry.h"
#include "data/db/XDatabase.h"
#include "data/db/XRecordset.h"

#include <cstdio>

namespace qmtool {

namespace {

int recordsetUsage()
{
    std::fprintf(stderr,
                 "usage: qmtool recordset DATABASE CLASS [SETTING...]\n"
                 "  SETTING: filter=WHERE  sort=ORDER-BY  (any class)\n"
                 "           keywords=WORDS  (CFlagSet: words joined by & | !)\n"
                 "           mtl=NUMBER  (CFlagExtrasSet)\n"
                 "           category=0..8 content=0..12 then bottom=N top=N  "
                 "(CVozeDuvizadRandomSet)\n"
                 "           content=0..12  (CVozeDuvizadStatsSet)\n"
                 "  CLASS: %s\n",
                 qPrintable(qm::recordsetClassNames().join(QLatin1String(", "))));
    return 2;
}

} // namespace

int runRecordset(const QStringList& args)
{
    // DATABASE and CLASS are required; whatever follows them is handled as a setting further down.
    if (args.size() < 2)
        return recordsetUsage();
    CQMDatabase db;
    // The reporter is set before the database opens, so messages from any later step reach
    // standard error. The handler around OpenSet relies on this and prints nothing itself.
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        db.Open(args[0]);
    } catch (const qm::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    // An unknown class name gives null, and the usage text then lists the names that the registry
    // knows.
    auto set = qm::CreateRecordset(args[1], &db);
    if (!set) {
        std::fprintf(stderr, "qmtool: no recordset class \"%s\"\n", qPrintable(args[1]));
        return recordsetUsage();
    }
    // Settings are applied in the order given and before the set is opened. The first one that is
    // refused ends the command with status 2, before OpenSet runs.
    for (const QString& setting : args.mid(2)) {
        const QString error = qm::applyRecordsetSetting(*set, setting);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "qmtool: %s\n", qPrintable(error));
            return 2;
        }
    }
    try {
        set->OpenSet(QString(), true);
    } catch (const qm::DatabaseError&) {
        return 1; // reported by the recordset
    }
    // Field names are read from the opened set and head the tab-separated columns; the value loop
    // below runs over the same field indexes, so names and values line up.
    QStringList header;
    for (int i = 0; i < set->GetFieldCount(); ++i)
        header << set->GetFieldName(i);
    // Rows are written as UTF-8 whatever the locale, unlike the messages, which go through
    // qPrintable.
    std::printf("%s\n", header.join(QLatin1Char('\t')).toUtf8().constData());
    for (; !set->IsEOF(); set->MoveNext()) {
        QStringList values;
        for (int i = 0; i < set->GetFieldCount(); ++i)
            values << set->GetFieldValue(i).toString();
        std::printf("%s\n", values.join(QLatin1Char('\t')).toUtf8().constData());
    }
    std::printf("%ld rows\n", set->GetRecordCount());
    return 0;
}

} // namespace qmtool
