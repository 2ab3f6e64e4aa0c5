// The Voze Duvizad FIND list data: the filter of a category and content, the row counts kept in
// [Table Data], and the title file "Jlshow.dat" with its index.

#include "DbFixture.h"
#include "data/db/TableSets.h"
#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "data/listdata/VozeDuvizadVirtualData.h"
#include "support/TestData.h"

#include <QFile>

namespace {

struct FilterCase {
    int category;
    int content;
    const char* text;
};

} // namespace

TEST(VozeDuvizadFilter, TextOfEachChoice)
{
    const FilterCase cases[] = {
        {0, 0, " [Show In VozeDuvizad] = 'Y'"},
        {0, 11,
         "[Content] IN ('Animt','Map','PicSnd','Pict','Simul','Video','VirRel') AND  "
         "[Show In VozeDuvizad] = 'Y'"},
        {2, 4, "[Category] = 'HIS' AND [Content] = 'Pict' AND  [Show In VozeDuvizad] = 'Y'"},
        {8, 0, "[Category] = 'SOC' AND  [Show In VozeDuvizad] = 'Y'"},
        {0, 12, "[Content] = 'TimeLine' AND  [Show In VozeDuvizad] = 'Y'"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(CVozeDuvizadVirtualData::FilterText(c.category, c.content),
                  QString::fromLatin1(c.text))
            << c.category << "/" << c.content;
}

class VozeDuvizadDataTest : public DbTest {
protected:
    void SetUp() override
    {
        build([](qm::ContentDatabaseWriter& w) {
            auto add = [&w](const char* title, int rin, const char* category, const char* content,
                            const char* show = "Y") {
                qm::VozeDuvizadDataRow row;
                row.title = QString::fromLatin1(title);
                row.rinCode = QString::number(rin);
                row.category = QString::fromLatin1(category);
                row.content = QString::fromLatin1(content);
                row.showInVozeDuvizad = QString::fromLatin1(show);
                w.Add(row);
            };
            add("Zebra", 11, "LIF", "Pict");
            add("Aztec", 12, "HIS", "Pict");
            add("Rome", 13, "HIS", "Artcl");
            add("Hidden", 14, "HIS", "Pict", "N");
            add("Moon map", 15, "PHY", "Map");
            add("O'Brien's flight", 16, "SOC", "Video");
            add("Timeline", 17, "SOC", "TimeLine");
        });
    }

    std::vector<std::pair<QString, int>> rows(CVozeDuvizadVirtualData& view)
    {
        std::vector<std::pair<QString, int>> out;
        for (int row = 1; row <= view.GetCount(); ++row) {
            ListItemInfo item;
            item.row = row;
            EXPECT_TRUE(view.GetItemInfo(item));
            out.emplace_back(item.text, int(item.value));
        }
        return out;
    }

    int cachedCount(const QString& key)
    {
        CQMAppRecords records(&db);
        records.SetFilter(QStringLiteral("[Key Value] = :Key"));
        records.SetParam(QStringLiteral("Key"), key);
        records.OpenSet();
        return records.IsEOF() ? -1 : records.m_NumberKey;
    }
};

TEST_F(VozeDuvizadDataTest, EmptyUntilFilteredThenTitlesInOrder)
{
    CVozeDuvizadVirtualData view(&db);
    ASSERT_TRUE(view.OpenEmpty());
    EXPECT_EQ(view.GetCount(), 0);

    EXPECT_EQ(view.SetFilter(2, 4), 1); // HIS pictures that are shown
    EXPECT_EQ(rows(view), (std::vector<std::pair<QString, int>>{{"Aztec", 12}}));

    EXPECT_EQ(view.SetFilter(0, 0), 6);
    EXPECT_EQ(rows(view).front().first, QStringLiteral("Aztec"));
    EXPECT_EQ(rows(view).back().first, QStringLiteral("Zebra"));

    EXPECT_EQ(view.SetFilter(0, 11), 4); // Pict, Map and Video
    EXPECT_EQ(view.SetFilter(8, 12), 1);
    EXPECT_EQ(view.FindByText(QStringLiteral("tim")), 1);
}

TEST_F(VozeDuvizadDataTest, CountIsKeptOncePerChoice)
{
    CVozeDuvizadVirtualData view(&db);
    view.OpenEmpty();
    const int before = countRows(QStringLiteral("Table Data"));
    EXPECT_EQ(view.SetFilter(8, 12), 1);
    EXPECT_EQ(countRows(QStringLiteral("Table Data")), before + 1);
    EXPECT_EQ(cachedCount(QStringLiteral("Voze Duvizad Records-8C")), 1);

    // The same choice again keeps the open set; another view opens it anew and reads the
    // kept count.
    EXPECT_EQ(view.SetFilter(8, 12), 1);
    CVozeDuvizadVirtualData other(&db);
    EXPECT_EQ(other.SetFilter(8, 12), 1);
    EXPECT_EQ(countRows(QStringLiteral("Table Data")), before + 1);

    // The kept count is what a later open reports, without counting.
    qm::SqlStatement(db.Handle(), QStringLiteral("UPDATE [Table Data] SET [Number Key] = 5 WHERE "
                                                 "[Key Value] = 'Voze Duvizad Records-8C'"))
        .step();
    CVozeDuvizadVirtualData third(&db);
    EXPECT_EQ(third.SetFilter(8, 12), 5);

    // An empty choice keeps nothing.
    EXPECT_EQ(view.SetFilter(5, 8), 0);
    EXPECT_EQ(cachedCount(QStringLiteral("Voze Duvizad Records-58")), -1);
    EXPECT_EQ(view.SetFilter(3, 11), 0);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}

TEST(VozeDuvizadFilter, NoDatabaseLeavesTheViewEmpty)
{
    CVozeDuvizadVirtualData view(nullptr);
    EXPECT_FALSE(view.HasDatabase());
    EXPECT_FALSE(view.OpenEmpty());
    EXPECT_EQ(view.SetFilter(1, 1), 0);
    EXPECT_EQ(view.GetCount(), 0);
}

namespace {

struct ParseCase {
    QByteArray line;
    bool accepted;
    const char* firstCode;
    std::uint32_t value;
    const char* secondCode;
    QString title;
};

QString titleOf(int i)
{
    return QStringLiteral("Title %1").arg(i, 4, 10, QLatin1Char('0'));
}

} // namespace

TEST(VozeDuvizadTitleFile, ParseLine)
{
    QTemporaryDir dir;
    CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
    const ParseCase cases[] = {
        {"ART\t1000012\tGEO\tAfrica", true, "ART", 1000012, "GEO", QStringLiteral("Africa")},
        {"\t7\t\tPlain", true, "", 7, "", QStringLiteral("Plain")},
        {"ABCDE\t00000001234567\tXYZW\t" + QByteArray(120, 'x'), true, "ABC", 1234, "XYZ",
         QString(99, QLatin1Char('x'))},
        {"Caf\xe9\t5\tA\tCaf\xe9", true, "Caf", 5, "A", QStringLiteral("Caf\u00e9")},
        {"ART\t1000012\tGEO", false, "", 0, "", {}},
        {"ART\t1000012", false, "", 0, "", {}},
        {"", false, "", 0, "", {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line.constData());
        VirtualRecord record;
        record.numbers = {4, 5, 6};
        ASSERT_EQ(list.ParseLine(c.line, record), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(list.m_FirstCode, QString::fromLatin1(c.firstCode));
        EXPECT_EQ(list.m_ItemValue, c.value);
        EXPECT_EQ(list.m_SecondCode, QString::fromLatin1(c.secondCode));
        EXPECT_EQ(record.text, c.title);
        EXPECT_EQ(record.value, c.value);
        EXPECT_EQ(record.numbers, (std::array<int, 3>{0, 0, 0}));
    }
}

TEST(VozeDuvizadTitleFile, ListsEveryTitleAndSeeksToLineStarts)
{
    QTemporaryDir dir;
    QByteArray data;
    for (int i = 0; i < 250; ++i)
        data += "ART\t" + QByteArray::number(2000 + i) + "\tGEO\t" + titleOf(i).toLatin1() + "\r\n";
    qmtest::writeFile(dir.filePath(QStringLiteral("Jlshow.dat")), data);

    CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
    EXPECT_TRUE(list.IndexOpened());
    EXPECT_EQ(list.GetCount(), 250);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Jlshow.ndx"))));
    ListItemInfo item;
    item.row = 201;
    ASSERT_TRUE(list.GetItemInfo(item));
    EXPECT_EQ(item.text, titleOf(200));
    EXPECT_EQ(item.value, 2200u);
    EXPECT_EQ(list.FindByText(QStringLiteral("title 012")), 121);

    const qint64 lineLength = data.indexOf('\n') + 1;
    EXPECT_EQ(list.SeekTo(0), 0);
    EXPECT_EQ(list.SeekTo(5), lineLength); // mid-line: the next line
    EXPECT_EQ(list.SeekTo(lineLength - 1), lineLength);
    EXPECT_EQ(list.SeekTo(data.size() - 1), data.size());
    EXPECT_EQ(list.SeekTo(data.size()), -1); // nothing left to read
}

TEST(VozeDuvizadTitleFile, ARefusedLineIsSkippedAndTheLinesAfterItKept)
{
    QTemporaryDir dir;
    QByteArray data;
    QStringList expected;
    for (int i = 0; i < 250; ++i) {
        const QByteArray title = titleOf(i).toLatin1();
        switch (i) {
        case 2:
            data += "ART\t2002\t" + title; // three fields
            break;
        case 150: // a blank line
            break;
        case 249:
            data += "ART\t" + title; // two fields, the last line
            break;
        default:
            data += "ART\t" + QByteArray::number(2000 + i) + "\tGEO\t" + title;
            expected << titleOf(i);
        }
        data += "\r\n";
    }
    qmtest::writeFile(dir.filePath(QStringLiteral("Jlshow.dat")), data);

    for (int pass = 0; pass < 2; ++pass) { // the index built, then the index read
        SCOPED_TRACE(pass);
        CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
        ASSERT_TRUE(list.IndexOpened());
        ASSERT_EQ(list.GetCount(), expected.size());
        QStringList listed;
        for (int row = 1; row <= list.GetCount(); ++row) {
            ListItemInfo item;
            item.row = row;
            ASSERT_TRUE(list.GetItemInfo(item));
            listed << item.text;
        }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(list.FindByText(QStringLiteral("title 0151")),
                  expected.indexOf(titleOf(151)) + 1);
    }
}

TEST(VozeDuvizadTitleFile, IndexFoundWhateverTheCaseOfItsName)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.filePath(QStringLiteral("Jlshow.dat")), "A\t1\tB\tOne\nA\t2\tB\tTwo\n");
    // A valid index under an upper-case name with a count the data file agrees with.
    qmtest::writeFile(dir.filePath(QStringLiteral("JLSHOW.NDX")), "2\n0 On  \n");
    CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
    EXPECT_TRUE(list.IndexOpened());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Jlshow.ndx"))));
}

TEST(VozeDuvizadTitleFile, ReadOnlyFolderStillListsFromTheBuiltIndex)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.filePath(QStringLiteral("Jlshow.dat")), "A\t1\tB\tOne\nA\t2\tB\tTwo\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (list.IndexOpened())
        GTEST_SKIP() << "the folder stayed writable (run as root)";
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemData(2), 2u);
}

TEST(VozeDuvizadTitleFile, MissingFileLeavesTheListEmpty)
{
    QTemporaryDir dir;
    CVozeDuvizadFileVirtualList list(dir.path(), QStringLiteral("Jlshow.dat"));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IndexOpened());
}
