#include "data/disc/DiscFile.h"

#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DiscFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ResumeDiscFiles(QString()); // a clean start whatever an earlier test left
        disc1 = temp.path() + QStringLiteral("/drive1/info_dat/");
        disc1Again = temp.path() + QStringLiteral("/drive2/INFO_DAT/");
        qmtest::writeFile(disc1 + "Index/words.ndx", "abcdefghij");
        qmtest::writeFile(disc1 + "credits.txt", "line one\r\nline two\r\n");
        qmtest::writeFile(disc1Again + "INDEX/WORDS.NDX", "ABCDEFGHIJ");
        qmtest::writeFile(disc1Again + "credits.txt", "line one\r\nline two\r\n");
    }
    void TearDown() override { ResumeDiscFiles(QString()); }

    QTemporaryDir temp;
    QString disc1, disc1Again;
};

TEST_F(DiscFileTest, ReopensUnderTheNewFolderAtTheSamePosition)
{
    CDiscFile words;
    CDiscFile credits;
    ASSERT_TRUE(words.Open(disc1 + "Index/words.ndx"));
    ASSERT_TRUE(credits.Open(disc1 + "credits.txt"));
    ASSERT_TRUE(words.Seek(3));
    std::string line;
    ASSERT_TRUE(credits.ReadString(line));
    EXPECT_EQ(line, "line one");

    SuspendDiscFiles();
    EXPECT_TRUE(DiscFilesSuspended());
    EXPECT_FALSE(words.IsStreamOpen());
    EXPECT_TRUE(words.IsOpenMarked());
    EXPECT_EQ(words.GetPosition(), 3);
    EXPECT_EQ(words.Read(1), QByteArray()); // nothing to read while the disc is out
    char at[4] = {};
    EXPECT_EQ(words.ReadAt(0, at, 4), -1);

    SuspendDiscFiles(); // a second suspend changes nothing
    EXPECT_EQ(words.GetPosition(), 3);

    // The rest of the path is found without regard to case under the new folder.
    ResumeDiscFiles(disc1Again);
    EXPECT_FALSE(DiscFilesSuspended());
    ASSERT_TRUE(words.IsStreamOpen());
    EXPECT_EQ(words.GetFilePath(), disc1Again + "INDEX/WORDS.NDX");
    // A read at a position leaves the position as it is; past the end it reads what is there.
    ASSERT_EQ(words.ReadAt(8, at, 4), 2);
    EXPECT_EQ(std::string(at, 2), "IJ");
    EXPECT_EQ(words.Read(2), "DE");
    ASSERT_TRUE(credits.ReadString(line));
    EXPECT_EQ(line, "line two");
    EXPECT_FALSE(credits.ReadString(line));
}

TEST_F(DiscFileTest, ResumeWithoutSuspendAndClosedFilesStayAsTheyAre)
{
    CDiscFile words;
    CDiscFile closed;
    ASSERT_TRUE(words.Open(disc1 + "Index/words.ndx"));
    ASSERT_TRUE(closed.Open(disc1 + "credits.txt"));
    words.Seek(5);

    ResumeDiscFiles(disc1Again); // not suspended: nothing moves
    EXPECT_EQ(words.GetFilePath(), disc1 + "Index/words.ndx");
    EXPECT_EQ(words.GetPosition(), 5);

    SuspendDiscFiles();
    closed.Close(); // closed while the disc is out: not reopened
    ResumeDiscFiles(disc1Again);
    EXPECT_FALSE(closed.IsStreamOpen());
    EXPECT_FALSE(closed.IsOpenMarked());
    EXPECT_TRUE(words.IsStreamOpen());
}

TEST_F(DiscFileTest, FailedReopenLeavesThatFileClosedAndResumesTheOthers)
{
    CDiscFile missing;
    CDiscFile outside;
    CDiscFile words;
    qmtest::writeFile(disc1 + "only-on-first.dat", "x");
    const QString elsewhere = temp.path() + QStringLiteral("/notes.dat");
    qmtest::writeFile(elsewhere, "0123");
    ASSERT_TRUE(missing.Open(disc1 + "only-on-first.dat"));
    ASSERT_TRUE(outside.Open(elsewhere));
    ASSERT_TRUE(words.Open(disc1 + "Index/words.ndx"));
    outside.Seek(2);

    SuspendDiscFiles();
    ResumeDiscFiles(disc1Again);
    EXPECT_FALSE(missing.IsStreamOpen());
    EXPECT_FALSE(missing.IsOpenMarked());
    EXPECT_TRUE(words.IsStreamOpen());
    // A file outside the data folder is reopened where it was.
    ASSERT_TRUE(outside.IsStreamOpen());
    EXPECT_EQ(outside.GetFilePath(), elsewhere);
    EXPECT_EQ(outside.Read(2), "23");
}

TEST_F(DiscFileTest, DestroyedFileLeavesTheList)
{
    {
        CDiscFile gone;
        ASSERT_TRUE(gone.Open(disc1 + "credits.txt"));
    }
    CDiscFile kept;
    ASSERT_TRUE(kept.Open(disc1 + "credits.txt"));
    SuspendDiscFiles();
    ResumeDiscFiles(disc1Again); // must not touch the destroyed file
    EXPECT_TRUE(kept.IsStreamOpen());
}

} // namespace
