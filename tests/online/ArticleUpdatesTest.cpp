// The article updates of the "up" files, read from temporary folders.
#include "online/ArticleUpdates.h"

#include "data/disc/TextFile.h"
#include "data/rin/Rin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qm;

constexpr std::uint32_t kOnline = CRin::kOnlineMark;
// An update's number is this base plus the digits of its key plus the online mark, so up000002
// becomes 101000002 plus the mark.
constexpr std::uint32_t kUpdateBase = 101'000'000;

// Each test writes its own update files into a temporary folder, and every read() goes through
// that folder afresh.
class ArticleUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // With validChecksum false the content stays well formed and just the trailer is wrong, so a
    // rejected file can be blamed on its checksum alone.
    void write(const QString& name, const QByteArray& content, bool validChecksum = true)
    {
        QFile file(QDir(dir_.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(validChecksum ? WithChecksumTrailer(content) : content + "checksum:0\r\n");
    }
    bool exists(const QString& name) const { return QDir(dir_.path()).exists(name); }
    ArticleUpdates read() const { return ReadArticleUpdates(dir_.path()); }

    QTemporaryDir dir_;
};

// A file name holds year, month and version, as in up200301.002. Its first block lists articles
// with a code and update keys; after the blank line come the titles and texts of the keys.
TEST_F(ArticleUpdatesTest, NewestVersionOfEachMonthMergedByCodeAndOrderedByTitle)
{
    write("up200212.005", "Mars|000101|up000001\r\n"
                          "\r\n"
                          "up000001|Dust storm seen|<b>A storm</b>\r\n");
    // Loses to version 002 of the same month, so neither code 109 nor up000009 may appear in the
    // result.
    write("up200301.001", "Zebra|000109|up000009\r\n\r\nup000009|Old version|x\r\n");
    // Adds to December under code 101 although the title is in capitals here. The comment line and
    // the line without a code are skipped without an error, and up000004 gets no row because no
    // article lists it.
    write("up200301.002", "; January\r\n"
                          "Zebra|000110|up000010\r\n"
                          "MARS|000101|up000002|up000003\r\n"
                          "no code\r\n"
                          "\r\n"
                          "up000002|Second look|y\r\n"
                          "up000001|Dust storm over|z\r\n"
                          "up000004\r\n");
    write("up200313.001", "Never|000111|up000011\r\n\r\n"); // no such month

    const ArticleUpdates updates = read();
    EXPECT_TRUE(updates.error.isEmpty());
    // Mars keeps its December spelling and has the keys of both months, 1 from December and 2 and
    // 3 from January. For up000001 the later title, "Dust storm over", replaces "Dust storm seen".
    // The tab marks an update that belongs to the article above it.
    const std::vector<std::pair<QString, std::uint32_t>> expected = {
        {"Mars", 101},
        {"\tDust storm over", kUpdateBase + 1 + kOnline},
        {"\tSecond look", kUpdateBase + 2 + kOnline},
        {"", kUpdateBase + 3 + kOnline}, // a key with no text
        {"Zebra", 110},
        {"", kUpdateBase + 10 + kOnline},
    };
    // Must stop the test on a mismatch, since the loop indexes rows by the expected length.
    ASSERT_EQ(updates.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(updates.rows[i].text, expected[i].first) << i;
        EXPECT_EQ(updates.rows[i].rin, expected[i].second) << i;
    }
    EXPECT_TRUE(exists("up200301.001")); // a valid older version stays
}

// Reading has a side effect here: a file whose checksum does not match is removed from the folder,
// and its month, taken from the name, goes into the message. Two damaged files give two lines in
// order of month.
TEST_F(ArticleUpdatesTest, FilesFailingTheirChecksumAreDeletedAndNamed)
{
    write("up200301.001", "Mars|000101|up000001\r\n", false);
    write("up200302.001", "Jupiter|000102\r\n", false);
    const ArticleUpdates updates = read();
    EXPECT_TRUE(updates.rows.empty());
    EXPECT_FALSE(exists("up200301.001"));
    EXPECT_FALSE(exists("up200302.001"));
    // The reader hears which updates went, and that the next Update Now fetches them again.
    EXPECT_EQ(updates.error,
              QStringLiteral("The January 2003 Update could not be read: its downloaded file was "
                             "damaged and has been removed.  Update Now will download it again.\n"
                             "The February 2003 Update could not be read: its downloaded file "
                             "was damaged and has been removed.  Update Now will download it "
                             "again."));
    EXPECT_TRUE(read().error.isEmpty()); // told once: the files are gone
    // A folder that does not exist counts as having no updates.
    EXPECT_TRUE(ReadArticleUpdates(dir_.path() + "/missing").rows.empty());
}

TEST_F(ArticleUpdatesTest, UnknownCodeStopsWithTheMessageAndKeepsTheRowsSoFar)
{
    // The checksum is right, so the error comes from the code "nonsense". This differs from a line
    // with no code field at all, which the merging test expects to be skipped.
    write("up200301.001", "Alpha|000101\r\nBeta|nonsense\r\n");
    const ArticleUpdates updates = read();
    EXPECT_EQ(updates.error,
              QStringLiteral("Unable to load article updates data: an unexpected error occurred."));
    ASSERT_EQ(updates.rows.size(), 1u);
    EXPECT_EQ(updates.rows[0].text, QStringLiteral("Alpha"));
}

// An update row does not hold its article's number; it is found by going up the list to the
// nearest row without a tab.
TEST_F(ArticleUpdatesTest, DoubleClickOpensTheArticleWithTheChosenUpdate)
{
    const std::vector<ArticleUpdateRow> rows = {
        {"Mars", 101},
        {"\tFirst", kUpdateBase + 1 + kOnline},
        {"\tSecond", kUpdateBase + 2 + kOnline},
        {"Zebra", 110},
    };
    struct Case {
        int row;
        std::uint32_t article;
        // Row 2 passes over "First" and reaches Mars, giving article 101 with the second update.
        // Rows 0 and 3 are articles themselves, so their update is 0.
        std::uint32_t update;
    } const cases[] = {{0, 101, 0}, {2, 101, kUpdateBase + 2 + kOnline}, {3, 110, 0}};
    for (const Case& c : cases) {
        const auto target = TargetOfRow(rows, c.row);
        ASSERT_TRUE(target) << c.row;
        EXPECT_EQ(target->articleRin, c.article) << c.row;
        EXPECT_EQ(target->updateRin, c.update) << c.row;
    }
    // The four rows have indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(TargetOfRow(rows, 4));
    EXPECT_FALSE(TargetOfRow(rows, -1));
    // The row is in range, but no article stands above it, so there is nothing to open.
    EXPECT_FALSE(TargetOfRow({{"\tOrphan", kUpdateBase + kOnline}}, 0));
}

} // namespace
