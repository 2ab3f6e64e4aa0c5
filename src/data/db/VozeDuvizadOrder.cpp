/*
 * Gives rows their shuffled numbers and counts the groups those numbers run over.
 * AssignVozeDuvizadOrder works purely in memory: it first sorts pointers to the number fields into
 * groups, then shuffles each group, and builds the stats rows from counts made in the same pass.
 * RenumberVozeDuvizadTable wraps it with the database work, reading the whole table, writing the
 * numbers back by rowid and replacing the stats. All shuffles draw from one generator, so their
 * order is part of what a seed determines.
 */
#include "data/db/VozeDuvizadOrder.h"

#include "data/db/SqlStatement.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"

#include <algorithm>
#include <map>
#include <random>

namespace qm {

namespace {

/// Gives the members of one group the numbers 0 to size - 1 in a shuffled order.
template <class T> void number(std::vector<T*>& members, std::mt19937& random)
{
    // Shuffles a list of 0 to size - 1 and hands it out by position, so no number repeats or is
    // left out: three members may get 2, 0, 1.
    std::vector<int> order(members.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < members.size(); ++i)
        *members[i] = T(order[i]);
}

// Categories count from 1 and the array from 0, so category 3 is counted in categories[2].
// Category 0 raises only `all`, which can therefore exceed the sum of the eight.
struct Counts {
    std::int32_t all = 0;
    std::array<std::int16_t, 8> categories{};
    void add(int category)
    {
        ++all;
        if (category > 0)
            ++categories[std::size_t(category - 1)];
    }
};

} // namespace

std::vector<VozeDuvizadStatsRow> AssignVozeDuvizadOrder(std::vector<VozeDuvizadDataRow>& rows,
                                                        std::uint32_t seed)
{
    std::mt19937 random(seed);
    // The groups hold addresses of fields inside `rows`, so the vector must not grow or be
    // reordered until the numbering is done.
    std::vector<std::int32_t*> all;
    std::map<int, std::vector<std::int16_t*>> byCategory;
    std::map<QString, std::vector<std::int32_t*>> byContent;
    std::map<std::pair<int, QString>, std::vector<std::int16_t*>> byCategoryContent;
    std::vector<std::int16_t*> media;
    std::map<int, std::vector<std::int16_t*>> mediaByCategory;
    Counts allCounts;
    Counts mediaCounts;
    std::map<QString, Counts> contentCounts;

    for (VozeDuvizadDataRow& row : rows) {
        // Every number starts at -1, and only the groups a row joins below overwrite it.
        row.random = row.randomContent = -1;
        row.randomCategory = row.randomCategoryContent = row.randomMedia = row.randomCategoryMedia =
            -1;
        const int category = VozeDuvizadCategoryIndex(row.category);
        const QString content = row.content;
        all.push_back(&row.random);
        byContent[content].push_back(&row.randomContent);
        allCounts.add(category);
        contentCounts[content].add(category);
        if (category > 0) {
            byCategory[category].push_back(&row.randomCategory);
            byCategoryContent[{category, content}].push_back(&row.randomCategoryContent);
        }
        if (IsVozeDuvizadMedia(content)) {
            media.push_back(&row.randomMedia);
            mediaCounts.add(category);
            if (category > 0)
                mediaByCategory[category].push_back(&row.randomCategoryMedia);
        }
    }
    // Changing the order of these calls would give other numbers for the same seed. The maps are
    // walked in key order, which keeps the sequence repeatable.
    number(all, random);
    number(media, random);
    for (auto* groups : {&byCategory, &mediaByCategory})
        for (auto& [key, members] : *groups)
            number(members, random);
    for (auto& [key, members] : byContent)
        number(members, random);
    for (auto& [key, members] : byCategoryContent)
        number(members, random);

    // Take three rows: Pict in category 2, Pict in category 0 and Artcl in category 2. "All" gets
    // 3 with 2 in categories[1], "Artcl" 1 with 1, "Pict" 2 with 1, and "Media" 2 with 1. With no
    // rows, "All" and "Media" are still returned, holding zeros.
    std::vector<VozeDuvizadStatsRow> stats;
    stats.push_back({QStringLiteral("All"), allCounts.all, allCounts.categories});
    for (const auto& [content, counts] : contentCounts)
        stats.push_back({content, counts.all, counts.categories});
    stats.push_back({QStringLiteral("Media"), mediaCounts.all, mediaCounts.categories});
    return stats;
}

void RenumberVozeDuvizadTable(CXDatabase& db, std::uint32_t seed)
{
    std::vector<VozeDuvizadDataRow> rows;
    std::vector<std::int64_t> rowIds;
    // The fixed row order matters, since the shuffled numbers are handed out by position.
    // rowIds[i] stays the key of rows[i].
    SqlStatement read(db.Handle(), QStringLiteral("SELECT rowid, [Category], [Content] FROM "
                                                  "[Voze Duvizad Data] ORDER BY rowid"));
    while (read.step()) {
        rowIds.push_back(read.int64(0));
        VozeDuvizadDataRow row;
        row.category = read.text(1);
        row.content = read.text(2);
        rows.push_back(std::move(row));
    }
    const std::vector<VozeDuvizadStatsRow> stats = AssignVozeDuvizadOrder(rows, seed);

    SqlStatement write(db.Handle(),
                       QStringLiteral("UPDATE [Voze Duvizad Data] SET [Random] = ?, "
                                      "[RandomCategory] = ?, [RandomContent] = ?, "
                                      "[RandomCategoryContent] = ?, [RandomMedia] = ?, "
                                      "[RandomCategoryMedia] = ? WHERE rowid = ?"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VozeDuvizadDataRow& r = rows[i];
        int position = 0;
        // The values stand in the order of the placeholders in the UPDATE, with the rowid last, at
        // position 7.
        for (const std::int64_t value :
             {std::int64_t(r.random), std::int64_t(r.randomCategory), std::int64_t(r.randomContent),
              std::int64_t(r.randomCategoryContent), std::int64_t(r.randomMedia),
              std::int64_t(r.randomCategoryMedia), rowIds[i]})
            write.bindInt(++position, value);
        write.run();
    }

    // The old counts go first, so content codes that no longer occur leave no row behind.
    execSql(db.Handle(), QStringLiteral("DELETE FROM [Voze Duvizad Stats]"));
    SqlStatement add(db.Handle(), QStringLiteral("INSERT INTO [Voze Duvizad Stats] VALUES "
                                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const VozeDuvizadStatsRow& row : stats) {
        add.bindText(1, row.content);
        add.bindInt(2, row.all);
        // Positions 1 and 2 hold the content and the total, so the eight categories fill 3 to 10.
        // The INSERT names no columns and relies on the table having them in this order.
        for (std::size_t c = 0; c < row.categories.size(); ++c)
            add.bindInt(int(c) + 3, row.categories[c]);
        add.run();
    }
}

} // namespace qm
