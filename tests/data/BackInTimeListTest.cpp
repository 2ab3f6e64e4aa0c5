// The Back in Time topic list rebuilt from the Duv Erazuzi items of [Flag File].
#include "data/db/BackInTimeList.h"

#include "DbFixture.h"
#include "data/db/TableSets.h"

namespace {

using namespace qm;

// Works on the database, build helper and message log inherited from DbTest.
class BackInTimeListTest : public DbTest {
protected:
    QStringList topics()
    {
        COurCenturyListSet list(&db);
        list.OpenSet(QString(), true);
        QStringList items;
        for (; !list.IsEOF(); list.MoveNext())
            items << list.m_Item;
        // Sorted so that the comparison does not hang on the order in which the rows come back.
        items.sort();
        return items;
    }
};

TEST_F(BackInTimeListTest, OneRowPerTopic)
{
    // The two Flight titles share one topic and so give one row, while Television has no year to
    // cut off.
    build([](ContentDatabaseWriter& w) {
        for (const char* title : {"Flight (1903)", "Flight (1927)", "Radio (1920)",
                                  "Women's suffrage (1920)", "Television"})
            w.Add(FlagFileRow{"oc1", "OC", "", "", QString::fromLatin1(title), "", "", "", 0});
        // Only items of type OC count, so Kites must not appear in the list.
        w.Add(FlagFileRow{"ws1", "WS", "", "", "Kites (1901)", "", "", "", 0});
        // A row left from an earlier list, which the rebuild must remove.
        w.Add(DuvErazuziRow{"Stale topic"});
    });
    EXPECT_EQ(RebuildOurCenturyList(&db), BackInTimeRebuild::Rebuilt);
    EXPECT_EQ(topics(), (QStringList{"Flight", "Radio", "Television", "Women's suffrage"}));
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(BackInTimeListTest, NoArticlesEmptiesTheListAndSaysSo)
{
    build([](ContentDatabaseWriter& w) { w.Add(DuvErazuziRow{"Stale topic"}); });
    // The old row goes even when there is nothing to put in its place.
    EXPECT_EQ(RebuildOurCenturyList(&db), BackInTimeRebuild::NoArticles);
    EXPECT_TRUE(topics().isEmpty());
    EXPECT_EQ(reports, QStringList{"No 'Back In Time' articles available."});
}

TEST(BackInTimeTopic, CutAtTheFirstParenthesis)
{
    EXPECT_EQ(BackInTimeTopic(QStringLiteral("Flight (1903) (again)")), QStringLiteral("Flight"));
    // A parenthesis without a space before it cuts nothing.
    EXPECT_EQ(BackInTimeTopic(QStringLiteral("Radio(1920)")), QStringLiteral("Radio(1920)"));
}

} // namespace
