/*
 * Gathers an article's online extras from two sources, the database and the update files.
 * ReadFlagExtras sorts rows into three groups by type, collecting them in title lists before
 * filling the result. ReadUpdatesOfArticle goes from the article's RIN to its update codes and
 * from those to the update texts, one file at a time. Both turn codes into RINs through rinOfCode.
 */
#include "online/OnlineExtras.h"

#include "data/db/FlagSet.h"
#include "data/rin/Rin.h"
#include "online/ArticleUpdates.h"

#include <algorithm>
#include <map>
#include <optional>

namespace qm {

namespace {

constexpr int kGroupFileCodeLength = 6;

// The code is lower-cased before CRin reads it, so its case does not matter. A code CRin rejects
// gives no value, so one bad row cannot end a whole listing.
std::optional<std::uint32_t> rinOfCode(const QString& code, bool online)
{
    try {
        return CRin(code.toLower().toStdString(), online).GetRin();
    } catch (const CRinException&) {
        return std::nullopt;
    }
}

/// Titles kept in order without regard to case, and the RIN each title names last.
struct TitleList {
    std::vector<QString> titles;
    // Keyed by the exact title, so titles that differ only in case keep separate RINs.
    std::map<QString, std::uint32_t> rins;

    void add(const QString& title, std::uint32_t rin)
    {
        const auto at = std::lower_bound(titles.begin(), titles.end(), title,
                                         [](const QString& a, const QString& b) {
                                             return a.compare(b, Qt::CaseInsensitive) < 0;
                                         });
        titles.insert(at, title);
        // A later row overwrites the RIN: "Mars" with 10 and then 20 yields two entries, both with
        // 20.
        rins[title] = rin;
    }
};

} // namespace

std::array<OnlineExtraGroup, 3> ReadFlagExtras(CXDatabase* database, const QString& fileCode)
{
    std::array<OnlineExtraGroup, 3> groups{
        {{"Back in Time", "OC", {}}, {"Special Reports", "OL", {}}, {"Web Sites", "WS", {}}}};
    // The headings are already set, so an early return still gives three groups, just without
    // entries.
    if (!database || fileCode.size() != kGroupFileCodeLength)
        return groups;
    CFlagExtrasSet set(database);
    if (!set.OpenForMtl(fileCode))
        return groups;
    std::array<TitleList, 3> lists;
    for (; !set.IsEOF(); set.MoveNext()) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return set.m_Type.compare(QLatin1String(g.type), Qt::CaseInsensitive) == 0;
        });
        const auto rin = rinOfCode(set.m_RIT, true);
        if (group == groups.end() || !rin)
            continue;
        // `lists` and `groups` share their index, so the two orders must agree.
        lists[std::size_t(group - groups.begin())].add(set.m_Title, *rin);
    }
    set.Close();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const QString& title : lists[g].titles)
            groups[g].entries.push_back({title, lists[g].rins[title]});
    }
    return groups;
}

std::vector<OnlineExtraUpdate> ReadUpdatesOfArticle(const QString& folder, std::uint32_t articleRin,
                                                    QStringList* damaged)
{
    std::vector<OnlineExtraUpdate> updates;
    for (const QString& path : UpdateFilesToRead(folder, damaged)) {
        const UpdateFileSections sections = ReadUpdateFileSections(path);
        // Codes are collected afresh for each file, so an article line links only to updates of
        // its own file.
        QStringList codes;
        for (const QStringList& fields : sections.articles) {
            // The second field is the article's code and the fields after it are its update codes.
            // A code without a RIN never equals `articleRin`.
            if (fields.size() >= 2 && rinOfCode(fields[1], false) == articleRin)
                codes << fields.mid(2);
        }
        if (codes.isEmpty())
            continue;
        for (const QStringList& fields : sections.updates) {
            if (!codes.contains(fields[0], Qt::CaseInsensitive))
                continue;
            // The fields after the title are joined with bars again, so "a" and "b" give the text
            // "a|b".
            updates.push_back(
                {fields[1], fields.mid(2).join(u'|'), rinOfCode(fields[0], true).value_or(0)});
        }
    }
    return updates;
}

} // namespace qm
