// qmtool links and qmtool outline: an article's link table (each location with its target)
// and its outline (the entries the outline pane lists and prints).
#include "ArticleLoading.h"
#include "Commands.h"
#include "article/ArticleDoc.h"
#include "article/ArticleOutline.h"
#include "article/LinkTable.h"

#include <cstdio>

namespace qmtool {

int runLinks(const QStringList& args)
{
    CArticleDoc doc;
    if (const int failed = loadArticleArgs(args, kLinksUsage, doc))
        return failed;
    const auto targets = doc.GetLinkTargets();
    const auto links = qm::buildLinkTable(doc);
    std::printf("%zu link locations\n", links.size());
    for (const LinkRecord& link : links) {
        const bool known =
            targets && link.link >= 0 && static_cast<std::size_t>(link.link) < targets->size();
        const std::string target = known ? (*targets)[static_cast<std::size_t>(link.link)] : "?";
        std::printf("section %3d  start %5d  length %3d  link %3d  %s  \"%s\"\n", link.section,
                    link.start, link.length, link.link,
                    link.isTimeFrame ? "time frame" : ("rin " + std::to_string(link.rin)).c_str(),
                    target.c_str());
    }
    return 0;
}

int runOutline(const QStringList& args)
{
    CArticleDoc doc;
    if (const int failed = loadArticleArgs(args, kOutlineUsage, doc))
        return failed;
    std::fputs(qm::describeOutline(qm::buildOutline(doc)).c_str(), stdout);
    return 0;
}

} // namespace qmtool
