// qmtool table: prints the screen layout of an article's tables, measured at a fixed pitch
// (plain 7 units a character, bold 8), as the table model lays them out.
#include "ArticleLoading.h"
#include "Commands.h"
#include "article/ArticleDoc.h"
#include "article/table/ArticleTable.h"
#include "article/table/TableDump.h"

#include <cstdio>

namespace qmtool {

int runTable(const QStringList& given)
{
    // A copy is needed because the option is cut out of the list before the operands are read.
    QStringList args = given;
    std::optional<int> only;
    const int at = args.indexOf(QStringLiteral("--table"));
    if (at >= 0 && at + 1 == args.size()) {
        std::fprintf(stderr, "usage: qmtool %s\n", kTableUsage);
        return 2;
    }
    // The option may stand anywhere among the operands. Both it and its number are removed, so
    // loadArticleArgs sees the operands alone.
    if (at >= 0) {
        bool ok = false;
        only = args[at + 1].toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "qmtool: not a table index: %s\n", qPrintable(args[at + 1]));
            return 2;
        }
        args.remove(at, 2);
    }
    CArticleDoc doc;
    if (const int failed = loadArticleArgs(args, kTableUsage, doc))
        return failed;
    const int count = doc.GetTableCount();
    // The range can be checked only now, since the table count comes from the loaded article.
    if (only && (*only < 0 || *only >= count)) {
        std::fprintf(stderr, "qmtool: the article has %d tables\n", count);
        return 1;
    }
    const qm::FixedPitchTableFonts fonts;
    int failures = 0;
    // With "--table 2" the loop runs for t = 2 alone; without the option it runs from 0 to count -
    // 1, and an article without tables prints nothing and succeeds.
    for (int t = only.value_or(0); t < (only ? *only + 1 : count); ++t) {
        // A table with a format error is reported and counted, and the remaining tables are still
        // printed; the exit status is then 1.
        try {
            const CArticleTable table(doc, static_cast<std::int16_t>(t), fonts);
            std::fputs(qm::describeTableLayout(table, doc.GetTableTitle(t).value_or("")).c_str(),
                       stdout);
        } catch (const qm::FormatError& e) {
            std::fprintf(stderr, "qmtool: %s\n", e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

} // namespace qmtool
