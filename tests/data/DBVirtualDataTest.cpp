// List data over a recordset: pages of 100 rows, the last page, values, icons, type-ahead.

#include "DbFixture.h"
#include "data/listdata/QMDBVirtualData.h"

namespace {

const char* const kContents[] = {"Artcl", "Pict",   "Map",   "PicSnd", "Animt",
                                 "Video", "VirRel", "Simul", "OnLine"};

// The base part is built before the member `set`, so the recordset can be handed over only in the
// constructor body, after it has been opened.
class TitleListData : public CQMDBVirtualData {
public:
    explicit TitleListData(CXDatabase* db)
        : set(db)
    {
        // A null SQL string opens the default table of TitleSet, ordered by title, and true makes
        // it read-only.
        set.OpenSet(QString(), true);
        SetRecordset(&set);
    }
    TitleSet set;
};

} // namespace

class DBVirtualDataTest : public DbTest {
protected:
    void SetUp() override
    {
        build([](qm::ContentDatabaseWriter& w) {
            // Rows are written from 249 down to 0, so the ascending list must come from the set's
            // sort. Padding to three digits makes text order equal number order: "Title 009" comes
            // before "Title 010".
            for (int i = 249; i >= 0; --i) {
                qm::VozeDuvizadDataRow row;
                row.title = QStringLiteral("Title %1").arg(i, 3, 10, QLatin1Char('0'));
                row.rinCode = QString::number(1000 + i);
                row.content = QString::fromLatin1(kContents[i % 9]);
                w.Add(row);
            }
        });
        data = std::make_unique<TitleListData>(&db);
    }
    std::unique_ptr<TitleListData> data;
};

TEST_F(DBVirtualDataTest, PagesOfAHundredRows)
{
    // Rows count from 1, so 251 is the first one past the end; a row out of range gives 0.
    EXPECT_EQ(data->GetCount(), 250);
    EXPECT_EQ(data->EnsureRowLoaded(-1), 0);
    EXPECT_EQ(data->EnsureRowLoaded(251), 0);

    EXPECT_EQ(data->EnsureRowLoaded(1), 1);
    EXPECT_EQ(data->GetPageRowCount(), 100);
    EXPECT_EQ(data->EnsureRowLoaded(100), 100); // inside the page
    EXPECT_EQ(data->GetPageFirstRow(), 1);

    EXPECT_EQ(data->EnsureRowLoaded(120), 120); // a new page starts at the row
    EXPECT_EQ(data->GetPageFirstRow(), 120);
    EXPECT_EQ(data->LoadEarlierRow(122), 120);
}

TEST_F(DBVirtualDataTest, RowsOfTheLastHundredLoadThePageThatEndsTheList)
{
    // The last full page starts at 250 - 100 + 1 = 151. Going back to page 1 first makes each row
    // miss the loaded page, and the result is then the first row of the new page, not the row
    // asked for.
    for (const int row : {151, 200, 250}) {
        data->LoadPage(1);
        EXPECT_EQ(data->EnsureRowLoaded(row), 151) << row;
        EXPECT_EQ(data->GetPageFirstRow(), 151);
        EXPECT_EQ(data->GetPageRowCount(), 100);
    }
    // LoadPage starts exactly where it is told, so 240 to 250 gives 11 rows.
    EXPECT_EQ(data->LoadPage(240), 11); // a page cut by the end
}

TEST_F(DBVirtualDataTest, ItemInfoGivesTextValueAndIcon)
{
    ListItemInfo item;
    // Row 250 holds item 249, whose code is 1000 + 249 = 1249.
    item.row = 250;
    ASSERT_TRUE(data->GetItemInfo(item));
    EXPECT_EQ(item.text, QStringLiteral("Title 249"));
    EXPECT_EQ(item.textLength, 9);
    EXPECT_EQ(item.value, 1249u);
    EXPECT_EQ(item.children, 0);
    EXPECT_EQ(data->GetItemData(1), 1000u);
    EXPECT_EQ(data->GetItemData(251), 0u);

    // Row r holds item r - 1, whose content is kContents[(r - 1) % 9].
    const std::vector<std::pair<int, int>> icons = {
        {1, 0}, {2, 4032}, {3, 143}, {4, 187}, {5, 4030}, {6, 4031}, {7, 4035}, {8, 4033}, {9, 0}};
    for (const auto& [row, icon] : icons) {
        item.row = row;
        ASSERT_TRUE(data->GetItemInfo(item));
        EXPECT_EQ(item.image, icon) << kContents[row - 1];
    }
    item.row = 0;
    EXPECT_FALSE(data->GetItemInfo(item));
    EXPECT_EQ(CQMDBVirtualData::KindToIconId(0x8000), 4035);
    EXPECT_EQ(CQMDBVirtualData::ContentToKind(QStringLiteral("Centry")), 0u);
}

TEST_F(DBVirtualDataTest, FindByText)
{
    // Starting from a page at 120 shows that the blank search really moves the page back to row 1.
    data->LoadPage(120);
    EXPECT_EQ(data->FindByText(QStringLiteral("   ")), 1);
    EXPECT_EQ(data->GetPageFirstRow(), 1);
    // Case and trailing spaces are ignored. The first title beginning with "title 12" is "Title
    // 120", item 120, which is row 121; "Title 012" does not match.
    EXPECT_EQ(data->FindByText(QStringLiteral("title 12  ")), 121);
    // A text that sorts after every title gives the last row.
    EXPECT_EQ(data->FindByText(QStringLiteral("Zebra")), 250);
}
