// The builder's random-order numbers against the random pick that reads them: for every choice
// of category and content, the band 0 to count - 1 of the stats finds exactly count rows; and
// the disc check of those numbers and of the title file.

#include "data/db/VozeDuvizadOrder.h"

#include "DbFixture.h"
#include "builder/VozeDuvizadFiles.h"
#include "data/db/SqlStatement.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/listdata/VozeDuvizadFileVirtualList.h"

#include <set>

// Rows with known and unknown categories are numbered and stored, then each pairing of content and
// category is read back over its full band. A gap in the numbers would make the pick return too
// few rows, and a number from another group would make it return too many.
TEST_F(DbTest, RandomOrderFitsTheStatsForEveryChoice)
{
    build([](qm::ContentDatabaseWriter& w) {
        const char* contents[] = {"Artcl", "Pict", "Map", "Video", "Centry", "TimeLine"};
        const char* categories[] = {"GEO", "HIS", "SOC", "", "xyz"};
        std::vector<qm::VozeDuvizadDataRow> rows;
        for (int i = 0; i < 300; ++i) {
            qm::VozeDuvizadDataRow row;
            // Titles are unique, so the set of titles below can count distinct rows.
            row.title = QStringLiteral("Item %1").arg(i);
            // The two cycles have lengths 6 and 5, which share no factor, so each pairing comes up
            // once in 30 rows and ten times in 300.
            row.content = QString::fromLatin1(contents[(i * 7) % 6]);
            row.category = QString::fromLatin1(categories[(i * 3) % 5]);
            rows.push_back(row);
        }
        // Runs before the rows are added, because they must be stored with the numbers assigned
        // here.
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
            // An empty group gives the band 0 to -1, which must find no row.
            pick.SetRange(0, count - 1);
            pick.OpenSet(QString(), true);
            EXPECT_EQ(pick.GetRecordCount(), count);
            std::set<QString> titles;
            for (; !pick.IsEOF(); pick.MoveNext())
                titles.insert(pick.m_Title);
            // Equal sizes show that no row came back twice, which the record count alone would
            // miss.
            EXPECT_EQ(titles.size(), std::size_t(count));
        }
    }
    stats.SetContent(0);
    stats.Requery();
    EXPECT_EQ(stats.GetCategoryCount(0), 300);
    EXPECT_EQ(stats.GetCategoryCount(5), 0); // no LIF rows
}

// One check runs on three states: a sound database without its title file, both sound, then two
// damaged values.
TEST_F(DbTest, CheckFindsGroupsThatDoNotFitTheStats)
{
    build([](qm::ContentDatabaseWriter& w) {
        std::vector<qm::VozeDuvizadDataRow> rows;
        const char* contents[] = {"Artcl", "Pict", "Map"};
        for (int i = 0; i < 40; ++i) {
            qm::VozeDuvizadDataRow row;
            row.title = QStringLiteral("Item\t%1").arg(i); // a tab never splits a title line
            row.rinCode = QString::number(1000 + i);
            row.content = QString::fromLatin1(contents[i % 3]);
            // Every fourth row is HIS: i = 0, 4, ... 36, ten rows in all.
            row.category = QString::fromLatin1(i % 4 ? "GEO" : "HIS");
            rows.push_back(row);
        }
        for (const auto& stats : qm::AssignVozeDuvizadOrder(rows, 7))
            w.Add(stats);
        for (const auto& row : rows)
            w.Add(row);
    });
    auto check = [this] {
        QStringList problems, summary;
        qm::builder::checkVozeDuvizad(dbPath(), dir.path(), problems, summary);
        return problems;
    };
    EXPECT_EQ(check(), QStringList{QStringLiteral("Jlshow.ndx is missing")});

    qm::builder::writeVozeDuvizadTitleFile(dbPath(), dir.path());
    EXPECT_EQ(check(), QStringList());
    CVozeDuvizadFileVirtualList titles(dir.path(), QStringLiteral("Jlshow.dat"));
    EXPECT_EQ(titles.GetCount(), 40);
    EXPECT_EQ(titles.GetItemData(1), 1000u);
    // Text order puts 10 to 19 before 2, so item 9 comes last, at position 40 counted from 1. The
    // search ignores case and matches the title's tab with a space.
    EXPECT_EQ(titles.FindByText(QStringLiteral("item 9")), 40);

    auto run = [this](const char* sql) {
        qm::SqlStatement(db.Handle(), QString::fromLatin1(sql)).step();
    };
    // Code 1000 belongs to i = 0, an Artcl row, so exactly one row changes.
    run("UPDATE [Voze Duvizad Data] SET [RandomMedia] = 3 WHERE [Content] = 'Artcl' AND "
        "[Rin Code] = '1000'");
    run("UPDATE [Voze Duvizad Stats] SET [HIS] = 1 WHERE [Content] = 'All'");
    const QStringList problems = check();
    // Stops here on any other size, since both elements are indexed below.
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("[RandomMedia] is 3 outside its group")));
    EXPECT_EQ(problems[1], QStringLiteral("Voze Duvizad group All/HIS: 10 rows, the stats say 1"));
}
