#include "builder/SiteFlagRows.h"

#include "builder/ContentRows.h"
#include "data/db/FlagSet.h"
#include "data/db/XDatabase.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"

namespace qm::builder {

namespace {

/// Online articles carry the online mark on their article number.
constexpr std::uint32_t kOnlineMark = CRin::kOnlineMark;
constexpr qsizetype kMaxDescription = 255;

} // namespace

int addSiteFlagRows(const content::Encyclopedia& site, const QString& path)
{
    CXDatabase db;
    db.Open(path);
    db.BeginTrans();
    CFlagSet flags(&db);
    flags.OpenSet();
    CMtlSet mtl(&db);
    mtl.OpenSet();
    int added = 0;
    for (const auto& [number, article] : site.articles) {
        // The Back in Time and Special Report articles of their own kinds are announced by the
        // site's flag-increment files, which Update Now imports.
        if (number >= content::kFirstOtherArticleKind)
            continue;
        flags.AddNew();
        flags.m_RIT = QString::fromStdString(CRin(kOnlineMark + number).GetFileCode());
        flags.m_Type = QStringLiteral("OL");
        flags.m_Title = fromCp1252(article.title);
        flags.m_Category = QString::fromStdString(article.category);
        flags.m_Description = fromCp1252(firstLine(article)).left(kMaxDescription);
        flags.Update();
        ++added;
        // The disc articles that list this one among their online extras.
        for (const std::uint32_t lister : article.extraOf) {
            mtl.AddNew();
            mtl.m_MtlNumber = QString::fromStdString(CRin(lister).GetFileCode());
            mtl.m_RIT = flags.m_RIT;
            mtl.Update();
        }
    }
    db.CommitTrans();
    return added;
}

} // namespace qm::builder
