// qmtool article: prints an article record as the article document sees it, or the text file
// its "save as text" writes.
#include "ArticleLoading.h"
#include "Commands.h"
#include "article/ArticleDoc.h"
#include "article/ArticleDump.h"
#include "data/article/ArticleRecordLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace qmtool {

namespace {

int printSavedText(const CArticleDoc& doc)
{
    QTemporaryDir temp;
    const QString path = temp.path() + QStringLiteral("/article.txt");
    QFile file(path);
    if (!temp.isValid() || doc.SaveAsText(path) || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qmtool: the article could not be saved as text\n");
        return 1;
    }
    const QByteArray text = file.readAll();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
}

} // namespace

int runArticle(const QStringList& given)
{
    QStringList args = given;
    const bool asText = args.removeAll(QStringLiteral("--text")) > 0;
    CArticleDoc doc;
    if (const int failed =
            loadArticleArgs(args, "article FOLDER RIN [--text] | FILE.rcv [--text]", doc))
        return failed;
    if (asText)
        return printSavedText(doc);
    std::fputs(qm::describeArticle(doc).c_str(), stdout);
    return 0;
}

} // namespace qmtool
