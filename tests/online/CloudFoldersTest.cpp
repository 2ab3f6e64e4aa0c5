// Moving the download folder and deleting downloaded files, on temporary folders.
#include "ScriptedCloudUi.h"
#include "online/CCloud.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace qm;
using qm::test::ScriptedUi;

const QString kUnableToCreate = QStringLiteral(
    "Unable to create the new cache directory\nPlease be sure the path entered is a valid "
    "directory");

// Starts each test with an empty folder "old" stored as the download folder. The scripted user
// interface supplies the folder entered and the choice of what to delete, and collects the
// messages shown.
class CloudFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("old")));
        // Stored with its closing slash, so tests can tell an untouched setting from one rewritten
        // in another form.
        settings_.writeString(settings::kSectionOnline, settings::kKeyDownload, path("old/"));
        cloud_.SetProgramDir(path(""));
    }

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // The folder must exist already, since opening a file for writing does not create it. The
    // content is the file's own name.
    void write(const QString& name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(name.toUtf8());
    }
    QString stored() const
    {
        return settings_.getString(settings::kSectionOnline, settings::kKeyDownload);
    }
    // Lists plain files by name and leaves out subfolders, which need checks of their own.
    QStringList files(const QString& folder) const
    {
        return QDir(path(folder)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir_;
    // The order of these members matters: the settings file lies in dir_, and cloud_ is built on
    // settings_ and ui_, so each must be declared after what it uses.
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    ScriptedUi ui_;
    CCloud cloud_{settings_, ui_, {}};
};

TEST_F(CloudFoldersTest, SameFolderOrEmptyEntryChangesNothing)
{
    write(QStringLiteral("old/a.rcv"));
    // The same folder with and without its closing slash, then no entry and one of blanks. None
    // may start a move, so not even the notice to wait appears.
    for (const QString& entry : {path("old/"), path("old"), QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(entry.toStdString());
        ui_.configEntry = entry;
        cloud_.ConfigureOnline();
        EXPECT_EQ(stored(), path("old/"));
        EXPECT_TRUE(ui_.shown.isEmpty());
    }
    // Would be there if the folder had been copied into itself.
    EXPECT_FALSE(QFileInfo::exists(path("old/old")));
}

TEST_F(CloudFoldersTest, MoveCopiesEveryFileAndKeepsTheOldOnes)
{
    write(QStringLiteral("old/a.rcv"));
    write(QStringLiteral("old/online.upd"));
    ASSERT_TRUE(QDir(path("old")).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("new")));
    // Already in the target before the move, and expected to stay there beside the copies.
    write(QStringLiteral("new/a.rcv.stale"));
    ui_.configEntry = path("new");
    cloud_.ConfigureOnline();

    EXPECT_EQ(stored(), path("new"));
    // The setting keeps the path as it was entered; the slash is added when the folder is asked
    // for.
    EXPECT_EQ(cloud_.GetDownloadDir(), path("new/"));
    EXPECT_EQ(files("new"), (QStringList{"a.rcv", "a.rcv.stale", "online.upd"}));
    EXPECT_EQ(files("old"), (QStringList{"a.rcv", "online.upd"}));
    // The move takes the files directly in the folder and not its subfolders.
    EXPECT_FALSE(QFileInfo::exists(path("new/sub")));
    EXPECT_EQ(ui_.shown.size(), 1); // the "Please Wait" notice only
}

TEST_F(CloudFoldersTest, AFolderNamedInAnyScriptIsTheDownloadFolderAtTheNextStart)
{
    write(QStringLiteral("old/a.rcv"));
    // The third name has a character outside the basic plane, which takes two UTF-16 units, and a
    // space as well. Each must come back unchanged from the settings file.
    const QString names[] = {
        QStringLiteral("\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438"), // Загрузки
        QStringLiteral("\u30c0\u30a6\u30f3\u30ed\u30fc\u30c9"),             // ダウンロード
        QStringLiteral("\U0001F4E5 in"),
        QStringLiteral("T\u00e9l\u00e9chargements"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
        // Each round moves on from the folder of the round before, so a.rcv arrives here by way of
        // all the earlier names.
        ui_.configEntry = path(name);
        cloud_.ConfigureOnline();
        EXPECT_EQ(files(name), QStringList{"a.rcv"});

        // The next start reads the settings file afresh.
        ProfileFile next(settings_.path());
        CCloud nextCloud(next, ui_, {});
        nextCloud.SetProgramDir(path(""));
        EXPECT_EQ(nextCloud.GetDownloadDir(), path(name + '/'));
    }
}

TEST_F(CloudFoldersTest, MissingTargetKeepsTheSettingWithItsMessage)
{
    write(QStringLiteral("old/a.rcv"));
    ui_.configEntry = path("missing/");
    cloud_.ConfigureOnline();
    EXPECT_EQ(stored(), path("old/"));
    // The second message; the notice to wait is the first.
    EXPECT_EQ(ui_.shown.value(1), kUnableToCreate);
    EXPECT_EQ(files("old"), QStringList{"a.rcv"});
}

TEST_F(CloudFoldersTest, AnOldFolderThatIsNotThereHasNothingToMove)
{
    // The default folder before the first download made it, and a chosen folder since removed.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("new")));
    const std::optional<QString> olds[] = {std::nullopt, path("removed/")};
    for (const auto& old : olds) {
        SCOPED_TRACE(old.value_or("default").toStdString());
        // Puts the old folder back for each round, because the round before has stored "new". An
        // empty value leaves the default folder in force.
        settings_.writeString(settings::kSectionOnline, settings::kKeyDownload, old);
        ui_.shown.clear();
        ui_.configEntry = path("new");
        cloud_.ConfigureOnline();
        EXPECT_EQ(stored(), path("new"));
        EXPECT_EQ(ui_.shown.size(), 1); // the "Please Wait" notice only
    }
}

// The target does not exist here either, but unlike the missing target above it is accepted: with
// no file to copy, nothing fails, and the path is stored as entered.
TEST_F(CloudFoldersTest, EmptyOldFolderStoresThePath)
{
    ui_.configEntry = path("elsewhere/");
    cloud_.ConfigureOnline();
    EXPECT_EQ(stored(), path("elsewhere/"));
    EXPECT_FALSE(ui_.shown.contains(kUnableToCreate));
}

TEST_F(CloudFoldersTest, DeletionOfThisSessionsOrAllDownloads)
{
    for (const char* name : {"old/a.rcv", "old/b.rcv", "old/p.GRF", "old/md01.dll",
                             "old/online.upd", "old/up010203.001", "old/kept.rcv"})
        write(QString::fromLatin1(name));
    // On POSIX systems a read-only file can still be removed if its folder is writable, so this
    // file's survival to the end has to come from a check in the code.
    QFile::setPermissions(path("old/kept.rcv"), QFileDevice::ReadOwner);

    ui_.deleteChoice = 0;
    // Seen from "old", the second name leads up to the settings file. A listed name that leaves
    // the download folder must not be deleted.
    cloud_.m_DownloadedFiles = {QStringLiteral("a.rcv"), QStringLiteral("../quillmark.ini")};
    cloud_.DeleteDownloadedFiles();
    // Choice 0 deletes nothing and also keeps the session's list, so a later choice can still use
    // it.
    EXPECT_EQ(files("old").size(), 7);
    EXPECT_EQ(cloud_.m_DownloadedFiles.size(), 2);

    ui_.deleteChoice = 1;
    cloud_.DeleteDownloadedFiles();
    EXPECT_FALSE(QFileInfo::exists(path("old/a.rcv")));
    EXPECT_TRUE(QFileInfo::exists(path("quillmark.ini")));
    // Choice 1 takes the files of this session, here just a.rcv, so 7 become 6. The list is
    // emptied, including the name that was not deleted.
    EXPECT_EQ(files("old").size(), 6);
    EXPECT_TRUE(cloud_.m_DownloadedFiles.isEmpty());

    ui_.deleteChoice = 2;
    cloud_.DeleteDownloadedFiles();
    // Choice 2 takes b.rcv, p.GRF and md01.dll from the remaining 6, whatever the case of the
    // ending. The update files and the read-only file stay.
    EXPECT_EQ(files("old"), (QStringList{"kept.rcv", "online.upd", "up010203.001"}));
}

TEST_F(CloudFoldersTest, StartUpAndDeletionRemoveOnlyTheReadersPartialDownloads)
{
    struct Case {
        const char* name;
        bool stays;
    };
    // To be removed, a file must lie directly in the download folder and be named as a valid
    // download plus ".part" in small letters. The names that stay each break one part of this: a
    // blank in the name, nothing before the ending, capitals, a further ending, or another folder.
    const Case cases[] = {
        {"old/a.rcv.part", false},        {"old/md01.dll.part", false},
        {"old/up010203.001.part", false}, {"old/a.rcv", true},
        {"old/bad name.rcv.part", true},  {"old/.part", true},
        {"old/a.rcv.PART", true},         {"old/a.rcv.part.old", true},
        {"old/sub/b.rcv.part", true},     {"outside.rcv.part", true},
    };
    // Both ways must clear the same files. The session's list is empty, so choice 1 has no
    // finished download to delete and a.rcv stays.
    const std::function<void()> roads[] = {[this] { cloud_.Initialize(); },
                                           [this] {
                                               ui_.deleteChoice = 1;
                                               cloud_.DeleteDownloadedFiles();
                                           }};
    for (const auto& road : roads) {
        // mkpath also succeeds if the folder is there, as it is in the second round; mkdir would
        // fail then.
        ASSERT_TRUE(QDir(path("old")).mkpath(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(path("old")).mkpath(QStringLiteral("folder.part")));
        for (const Case& c : cases)
            write(QString::fromLatin1(c.name));
        // A link named like a partial download is not the reader's file, nor is what it
        // points to.
        ASSERT_TRUE(QFile::link(path("outside.rcv.part"), path("old/link.rcv.part")));
        road();
        for (const Case& c : cases)
            EXPECT_EQ(QFileInfo::exists(path(c.name)), c.stays) << c.name;
        // Asks about the link itself, since exists() would follow it to its target.
        EXPECT_TRUE(QFileInfo(path("old/link.rcv.part")).isSymLink());
        EXPECT_TRUE(QFileInfo(path("old/folder.part")).isDir());
        // The link has to go before the next round, because QFile::link fails if the name is
        // taken. Removing it leaves the target alone.
        QFile::remove(path("old/link.rcv.part"));
    }
}

} // namespace
