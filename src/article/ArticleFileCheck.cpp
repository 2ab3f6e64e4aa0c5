#include "article/ArticleFileCheck.h"

#include "article/ArticleControlRecord.h"
#include "data/article/ArticleRecordLoader.h"

namespace qm {

bool OpensAsArticle(const QString& path)
{
    try {
        ArticleRecordLoader loader;
        ArticleControlRecord record(loader.LoadArticleData(path, 0, kDefaultRecordFileBlocks),
                                    path.toStdString());
        return true;
    } catch (const std::exception&) {
        return false; // unreadable, or not laid out as an article record
    }
}

} // namespace qm
