// The builder's random-order numbers against the random pick that reads them: for every choice
// of category and content, the band 0 to count - 1 of the stats finds exactly count rows.

#include "builder/database/VozeDuvizadOrder.h"

#include "DbFixture.h"
#include "data/db/VozeDuvizadSets.h"

#include <set>

TEST_F(DbTest, RandomOrderFitsTheStatsForEveryChoice)
{
    build([](qm::ContentDatabaseWriter& w) {
        const char* contents[] = {"Artcl", "Pict", "Map", "Video", "Centry", "TimeLine"};
        const char* categories[] = {"GEO", "HIS", "SOC", "", "xyz"};
        std::vector<qm::VozeDuvizadDataRow> rows;
        for (int i = 0; i < 300; ++i) {
            qm::VozeDuvizadDataRow row;
            row.title = QStringLiteral("Item %1").arg(i);
            row.content = QString::fromLatin1(contents[(i * 7) % 6]);
            row.category = QString::fromLatin1(categories[(i * 3) % 5]);
            rows.push_back(row);
        }
        for (const auto& stats : qm::AssignVozeDuvizadOrder(rows, 42))
            w.Add(stats);
        for (const auto& row : rows)
            w.Add(row);
    });
    CVozeDuvizadStatsSet stats(&db);
    CVozeDuvizadRandomSet pick(&db);
    for (const int content : {0, 1, 4, 8, 10, 11, 12}) {
        stats.SetContent(content);
        stats.OpenSet(QString(), true);
        for (const int category : {0, 1, 2, 8, 5}) {
            SCOPED_TRACE(testing::Message() << "content " << content << " category " << category);
            const int count = stats.GetCategoryCount(category);
            pick.SetCategory(category);
            pick.SetContent(content);
            pick.SetRange(0, count - 1);
            pick.OpenSet(QString(), true);
            EXPECT_EQ(pick.GetRecordCount(), count);
            std::set<QString> titles;
            for (; !pick.IsEOF(); pick.MoveNext())
                titles.insert(pick.m_Title);
            EXPECT_EQ(titles.size(), std::size_t(count));
        }
    }
    stats.SetContent(0);
    stats.Requery();
    EXPECT_EQ(stats.GetCategoryCount(0), 300);
    EXPECT_EQ(stats.GetCategoryCount(5), 0); // no LIF rows
}
