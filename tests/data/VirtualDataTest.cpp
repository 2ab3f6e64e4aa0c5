// List data over an indexed text file: the index, pages of 100 records, type-ahead.

#include "data/db/QMRecordset.h"
#include "data/listdata/QMVirtualData.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// Records of the form "<value>\t<text>", one per line.
class TabListData : public CQMVirtualData {
public:
    TabListData()
        : CQMVirtualData(false)
    {
    }

protected:
    qint64 ReadNextRecord(VirtualRecord& record) override
    {
        const qint64 at = DataPosition();
        QByteArray line = ReadDataLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || !ParseLine(line, record))
            return -1;
        return at;
    }
    bool ParseLine(const QByteArray& line, VirtualRecord& record) override
    {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            return false;
        record.value = line.left(tab).toUInt();
        record.text = QString::fromLatin1(line.mid(tab + 1));
        return true;
    }
    qint64 SeekTo(qint64 position) override
    {
        if (position == 0)
            return SeekData(0) ? 0 : -1;
        if (!SeekData(position) || ReadDataLine().isEmpty())
            return -1;
        return DataPosition();
    }
};

struct Fixture {
    QTemporaryDir dir;
    QStringList titles;
    std::vector<qint64> positions;

    /// Apple 000..079, Banana 000..099, Cherry 000..069: 250 records.
    explicit Fixture(const char* lineEnd = "\n")
    {
        QByteArray data;
        const std::vector<std::pair<const char*, int>> groups = {
            {"Apple", 80}, {"Banana", 100}, {"Cherry", 70}};
        for (const auto& [word, n] : groups)
            for (int i = 0; i < n; ++i)
                titles << QStringLiteral("%1 %2")
                              .arg(QLatin1String(word))
                              .arg(i, 3, 10, QLatin1Char('0'));
        for (int i = 0; i < titles.size(); ++i) {
            positions.push_back(data.size());
            data += QByteArray::number(1000 + i) + '\t' + titles[i].toLatin1() + lineEnd;
        }
        qmtest::writeFile(dataPath(), data);
    }
    QString dataPath() const { return dir.filePath(QStringLiteral("list.dat")); }
    QString indexPath() const { return dir.filePath(QStringLiteral("list.ndx")); }

    std::unique_ptr<TabListData> open()
    {
        auto list = std::make_unique<TabListData>();
        EXPECT_TRUE(list->OpenDataFile(dataPath()));
        EXPECT_TRUE(list->OpenIndexFile(indexPath()));
        return list;
    }
    QByteArray index() const
    {
        QFile file(indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(VirtualData, IndexHasTheCountAndEveryHundredthRecord)
{
    Fixture f;
    auto list = f.open();
    EXPECT_EQ(list->GetCount(), 250);
    const QByteArray expected = "250\n0 Appl\n" + QByteArray::number(f.positions[100]) + " Bana\n" +
                                QByteArray::number(f.positions[200]) + " Cher\n";
    EXPECT_EQ(f.index(), expected);

    // The next list uses the index as it is.
    auto again = f.open();
    EXPECT_EQ(again->GetCount(), 250);
    EXPECT_EQ(again->FindByText(QStringLiteral("cherry 02")), 201);
}

TEST(VirtualData, IndexThatDoesNotFitIsRebuilt)
{
    for (const QByteArray& bad :
         {QByteArray("250\n0 Appl\n"), QByteArray("x\n"), QByteArray("2\n0 Appl\n999999 Appl\n"),
          QByteArray("150\n0 Appl\n5 Appl\n"),
          // record 1's start, not the file's, as record 0's
          QByteArray("1\n15 Appl\n")}) {
        Fixture f;
        qmtest::writeFile(f.indexPath(), bad);
        auto list = f.open();
        EXPECT_EQ(list->GetCount(), 250) << bad.constData();
        EXPECT_TRUE(f.index().startsWith("250\n0 Appl\n")) << bad.constData();
    }
}

TEST(VirtualData, ShortTextsMakeShortKeys)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.filePath(QStringLiteral("s.dat")), "1\tOx\r\n");
    TabListData list;
    ASSERT_TRUE(list.OpenDataFile(dir.filePath(QStringLiteral("s.dat"))));
    ASSERT_TRUE(list.OpenIndexFile(dir.filePath(QStringLiteral("s.ndx"))));
    QFile index(dir.filePath(QStringLiteral("s.ndx")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // The key drops only a line ending, never the text's real last letter.
    EXPECT_EQ(index.readAll(), QByteArray("1\n0 Ox  \n"));
}

TEST(VirtualData, PagesAndRows)
{
    Fixture f("\r\n");
    auto list = f.open();
    EXPECT_EQ(list->EnsureRowLoaded(-1), 0);
    EXPECT_EQ(list->EnsureRowLoaded(250), 0);
    EXPECT_EQ(list->EnsureRowLoaded(150), 151);
    EXPECT_EQ(list->GetPageFirstRow(), 101); // the page starting with record 100
    EXPECT_EQ(list->GetPageRecordCount(), 100);
    EXPECT_EQ(list->EnsureRowLoaded(249), 250);
    EXPECT_EQ(list->GetPageFirstRow(), 201);
    EXPECT_EQ(list->GetPageRecordCount(), 50); // the last page

    ListItemInfo item;
    for (const int row : {1, 100, 101, 250}) {
        item.row = row;
        ASSERT_TRUE(list->GetItemInfo(item)) << row;
        EXPECT_EQ(item.text, f.titles[row - 1]);
        EXPECT_EQ(item.value, std::uint32_t(999 + row));
    }
    item.row = 0;
    EXPECT_FALSE(list->GetItemInfo(item));
    item.row = 251;
    EXPECT_FALSE(list->GetItemInfo(item));
    EXPECT_EQ(list->GetItemData(251), 0u);

    VirtualRecord record;
    record.value = 7;
    EXPECT_EQ(list->GetRowRecord(0, record), 0u);
    EXPECT_EQ(record.value, 7u); // untouched
    EXPECT_EQ(list->GetRowRecord(120, record), 1119u);
    EXPECT_EQ(record.row, 120);
    EXPECT_EQ(record.position, f.positions[119]);
}

TEST(VirtualData, FindByText)
{
    Fixture f;
    auto list = f.open();
    const auto firstMatch = [&f](const QString& prefix) {
        for (int i = 0; i < f.titles.size(); ++i)
            if (qm::comparePrefix(prefix, f.titles[i]) == 0)
                return i + 1;
        return 0;
    };
    const QStringList prefixes = {QStringLiteral("apple"),      QStringLiteral("Apple 07"),
                                  QStringLiteral("banana"),     QStringLiteral("BANANA 0"),
                                  QStringLiteral("Banana 05"),  QStringLiteral("banana 099"),
                                  QStringLiteral("cherry"),     QStringLiteral("cherry 06"),
                                  QStringLiteral("Cherry 069"), QStringLiteral("b")};
    for (const int start : {0, 150, 249}) {
        for (const QString& prefix : prefixes) {
            list->EnsureRowLoaded(start);
            EXPECT_EQ(list->FindByText(prefix + QStringLiteral("  ")), firstMatch(prefix))
                << prefix.toStdString() << " from " << start;
        }
        list->EnsureRowLoaded(start);
        EXPECT_EQ(list->FindByText(QStringLiteral("   ")), 1);
        EXPECT_EQ(list->GetPageFirstRow(), 1);
        list->EnsureRowLoaded(start);
        EXPECT_EQ(list->FindByText(QStringLiteral("Zebra")), 250);
        list->EnsureRowLoaded(start);
        EXPECT_EQ(list->FindByText(QStringLiteral("Cherry 2")), 250); // after every record
        list->EnsureRowLoaded(start);
        EXPECT_EQ(list->FindByText(QStringLiteral("0")), 1);
    }
}

TEST(VirtualData, FilesCloseAndReopenAtTheSamePlace)
{
    Fixture f;
    auto list = f.open();
    list->EnsureRowLoaded(120);
    list->CloseFiles();
    EXPECT_FALSE(list->FilesOpen());
    ASSERT_TRUE(list->ReopenFiles());
    EXPECT_EQ(list->EnsureRowLoaded(230), 231);
    ListItemInfo item;
    item.row = 231;
    ASSERT_TRUE(list->GetItemInfo(item));
    EXPECT_EQ(item.text, f.titles[230]);
}
