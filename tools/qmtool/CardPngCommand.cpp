// qmtool card: draws the text card of an article (its thumbnail: the title in bold capitals and
// its first line from the content database) into a PNG, as the reader shows it.

#include "ArticleLoading.h"
#include "Commands.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "media/ui/CTextThumb.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

namespace qmtool {

namespace {

// The article's first line from [First Line] of the database in `folder`; empty when it has
// none there.
std::string firstLineOf(const QString& folder, std::uint32_t rin)
{
    CQMDatabase db;
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        db.Open(QDir(folder).filePath(QString::fromLatin1(qm::kDatabaseFileName)));
        return qm::toCp1252(FirstLineOf(&db, rin));
    } catch (const qm::DatabaseError& e) {
        std::fprintf(stderr, "qmtool: %s\n", qPrintable(e.message()));
    }
    return {};
}

} // namespace

int runCardPng(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    bool ok = args.size() == 3;
    const std::uint32_t rin = ok ? args[1].toUInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: qmtool %s\n", kCardPngUsage);
        return 2;
    }
    CArticleDoc doc;
    if (!loadArticle(args[0], rin, doc))
        return 1;
    const CReference item(rin, std::string(doc.GetTitle()));
    const std::string caption = firstLineOf(args[0], rin);
    const QImage card = renderTextCard(item, caption, std::string());
    if (!card.save(args[2])) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("%s: %dx%d, \"%s\" / \"%s\"\n", qPrintable(args[2]), card.width(), card.height(),
                qm::fromCp1252(doc.GetTitle()).toUtf8().constData(),
                qm::fromCp1252(caption).toUtf8().constData());
    return 0;
}

} // namespace qmtool
