// qmtool updates: the Article Updates list of a download folder, as the What's Online page
// shows it (articles by title, each followed by its updates, indented).
#include "Commands.h"
#include "online/ArticleUpdates.h"

#include <QFileInfo>
#include <cstdio>

namespace qmtool {

int runUpdates(const QStringList& args)
{
    if (args.size() != 1 || !QFileInfo(args[0]).isDir()) {
        std::fprintf(stderr, "usage: qmtool %s\n", kUpdatesUsage);
        return 2;
    }
    const qm::ArticleUpdates updates = qm::ReadArticleUpdates(args[0]);
    for (const qm::ArticleUpdateRow& row : updates.rows) {
        const bool update = row.text.startsWith(u'\t') || row.text.isEmpty();
        std::printf("%s%-40s %u\n", update ? "    " : "",
                    qPrintable(update ? row.text.mid(1) : row.text), row.rin);
    }
    if (!updates.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(updates.error));
        return 1;
    }
    return 0;
}

} // namespace qmtool
