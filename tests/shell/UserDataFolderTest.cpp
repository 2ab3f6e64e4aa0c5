// The reader's own folder: beside a writable program, in the user's data folder for an
// installed one, with disc 1's database and lists copied there once.

#include "shell/UserDataFolder.h"

#include "support/ChildProcess.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks where the reader's own files are kept and how they get there from disc 1. The folder
// choice is tested on plain paths, while the copying runs on real files in temporary folders, made
// with the helper below and read back afterwards. Each copy is tried a second time, to see that
// finished files are left alone and failed ones are made good.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(UserDataFolder, BesideAWritableProgramElseInTheUsersDataFolder)
{
    // The result ends in a slash whether or not the program's folder was given with one.
    EXPECT_EQ(qm::userDataFolderFor("/opt/qm", true, "/home/u/.local/share"), "/opt/qm/");
    EXPECT_EQ(qm::userDataFolderFor("/usr/lib/quillmark/", false, "/home/u/.local/share"),
              "/home/u/.local/share/quillmark/");
}

TEST(UserDataFolder, CopiesWhatIsMissingFromDiscOneAndNothingElse)
{
    QTemporaryDir dir;
    const QString disc = dir.filePath("disc1/info_dat");
    const QString mine = dir.filePath("data/quillmark");
    ASSERT_TRUE(QDir().mkpath(disc));
    // A disc's names may come in any case; the database on a disc is read-only.
    writeFile(disc + "/QM03D2.MDB", "database");
    // A plain copy would take over this permission and leave the reader a database that cannot be
    // written; the check on the owner's write permission below covers that.
    QFile::setPermissions(disc + "/QM03D2.MDB", QFileDevice::ReadOwner);
    writeFile(disc + "/titlelnk.dat", "titles");
    writeFile(disc + "/Jlshow.dat", "shown");
    ASSERT_TRUE(QDir().mkpath(mine));
    writeFile(mine + "/Jlshow.dat", "the reader's own");

    // The copies are named in the program's spelling, not the disc's.
    EXPECT_EQ(qm::copyMissingDiscFiles(disc, mine), QStringList({"qm03d2.mdb", "TITLELNK.DAT"}));
    EXPECT_EQ(qmtest::readFile(mine + "/qm03d2.mdb"), "database");
    EXPECT_TRUE(QFileInfo(mine + "/qm03d2.mdb").permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(qmtest::readFile(mine + "/TITLELNK.DAT"), "titles");
    EXPECT_EQ(qmtest::readFile(mine + "/Jlshow.dat"), "the reader's own");
    EXPECT_TRUE(qm::copyMissingDiscFiles(disc, mine).isEmpty()) << "copied once";
}

TEST(UserDataFolder, ACopyWithoutRoomLeavesNoFileAndIsMadeWhenThereIsRoom)
{
    QTemporaryDir dir;
    const QString disc = dir.filePath("disc1");
    const QString mine = dir.filePath("mine");
    ASSERT_TRUE(QDir().mkpath(disc));
    // Four times the child's limit of 16 KB, so the copy must fail partway.
    const QByteArray database(64 * 1024, 'd');
    writeFile(disc + "/qm03d2.mdb", database);
    // The limit applies to the child process alone, so the second copy, made in this process, has
    // room.
    const std::string copied = qmtest::runInChild({.fileSizeLimit = 16 * 1024}, [&] {
        return qm::copyMissingDiscFiles(disc, mine).join(',').toStdString();
    });
    EXPECT_EQ(copied, "");
    EXPECT_FALSE(QFileInfo::exists(mine + "/qm03d2.mdb")) << "a cut copy would be kept for good";
    EXPECT_EQ(qm::copyMissingDiscFiles(disc, mine), QStringList{"qm03d2.mdb"});
    EXPECT_EQ(qmtest::readFile(mine + "/qm03d2.mdb"), database);
}

} // namespace
