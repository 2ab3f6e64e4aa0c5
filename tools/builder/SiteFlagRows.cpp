#include "builder/SiteFlagRows.h"

#include "builder/ContentRows.h"
#include "data/db/FlagSet.h"
#include "data/db/VozeDuvizadOrder.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"

namespace qm::builder {

namespace {

/// Online articles carry the online mark on their article number.
constexpr std::uint32_t kOnlineMark = CRin::kOnlineMark;
constexpr qsizetype kMaxDescription = 255;

/// The Voze Duvizad "Special Reports" item of an online article, as Update Now adds one for a
/// Special Report that a flag-increment file announces: on no disc, shown in the lists.
void addVozeDuvizadItem(CJlrcSet& items, const CFlagSet& flags, std::uint32_t rin)
{
    items.AddNew();
    items.m_Title = flags.m_Title;
    items.m_RinCode = rinCode(rin);
    items.m_Category = flags.m_Category;
    items.m_Content = QStringLiteral("OnLine");
    items.m_WhichCD = QStringLiteral("0");
    items.m_ShowInVozeDuvizad = QStringLiteral("Y");
    items.Update();
}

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
    CJlrcSet items(&db);
    items.SetFilter(QStringLiteral("0")); // only adds rows
    items.OpenSet();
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
        addVozeDuvizadItem(items, flags, kOnlineMark + number);
        ++added;
        // The disc articles that list this one among their online extras.
        for (const std::uint32_t lister : article.extraOf) {
            mtl.AddNew();
            mtl.m_MtlNumber = QString::fromStdString(CRin(lister).GetFileCode());
            mtl.m_RIT = flags.m_RIT;
            mtl.Update();
        }
    }
    // The new items take their places in the random orders and the counts.
    if (added > 0)
        qm::RenumberVozeDuvizadTable(db, kVozeDuvizadOrderSeed);
    db.CommitTrans();
    return added;
}

} // namespace qm::builder
