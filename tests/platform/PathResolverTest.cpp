/*
 * Checks the rules by which a relative path, in whatever case and with either kind of slash, is
 * matched to a file on disk without leaving its base folder. The tests cover finding an existing
 * file, placing a new one in an existing folder, and judging whether a name is a plain file name
 * at all.
 */
#include "platform/PathResolver.h"

#include "support/TestData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PathResolver, FindsFilesWithoutRegardToCase)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.path() + "/Data/Movies/am000123.MOV", "x");
    qmtest::writeFile(dir.path() + "/Data/exact.dat", "x");
    // Lies beside Data, so the climbing paths below are refused by rule and not because the file
    // is absent.
    qmtest::writeFile(dir.path() + "/outside.txt", "x");

    const QString data = dir.path() + "/Data";
    struct Case {
        const char* relative;
        const char* expected; // relative to the temporary folder, or null for no match
    };
    const Case cases[] = {
        {"MOVIES\\AM000123.mov", "/Data/Movies/am000123.MOV"},
        {"movies/am000123.mov", "/Data/Movies/am000123.MOV"},
        {"./Movies//AM000123.MOV", "/Data/Movies/am000123.MOV"},
        {"EXACT.DAT", "/Data/exact.dat"},
        {"missing.dat", nullptr},
        {"../outside.txt", nullptr},
        {"Movies/../../outside.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\autoexec.bat", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto found = qm::resolvePathNoCase(data, QString::fromLatin1(c.relative));
        if (c.expected) {
            ASSERT_TRUE(found.has_value());
            // The result carries the spelling on disk, not the one asked for.
            EXPECT_EQ(*found, dir.path() + QString::fromLatin1(c.expected));
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
}

TEST(PathResolver, ResolvesANewFileInAnExistingFolder)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.path() + "/Download/old.txt", "x");
    // The folder takes its spelling from disk; the file does not exist yet, so its name stays as
    // given.
    EXPECT_EQ(qm::resolveForWriting(dir.path(), "DOWNLOAD/new.txt"),
              dir.path() + "/Download/new.txt");
    EXPECT_FALSE(qm::resolveForWriting(dir.path(), "nofolder/new.txt").has_value());
    EXPECT_FALSE(qm::resolveForWriting(dir.path(), "../new.txt").has_value());
}

TEST(PathResolver, ABareFileNameNamesOneFileInsideItsFolder)
{
    // An empty name, a leading dot, two dots in a row, either slash, a colon or a blank makes a
    // name not bare.
    const struct {
        const char* name;
        bool bare;
    } cases[] = {
        {"yb203903.rcv", true}, {"flg_00001-a.inc", true}, {"", false},
        {".hidden", false},     {"a..b", false},           {"../x.rcv", false},
        {"dir/x.rcv", false},   {"dir\\x.rcv", false},     {"C:x.rcv", false},
        {"a b.rcv", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::IsBareFileName(QString::fromLatin1(c.name)), c.bare) << c.name;
}
