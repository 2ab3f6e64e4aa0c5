// Saves that run out of room: the previous file stays byte for byte, no temporary file is
// left, and the failure says what the system said. The room runs out through a lowered
// file-size limit in a child process.

#include "platform/SaveFile.h"

#include "platform/ProfileFile.h"
#include "support/ChildProcess.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

constexpr long long kLimit = 20 * 1024;

} // namespace

TEST(SaveWhole, ASaveThatRunsOutOfRoomLeavesThePreviousFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.dat");
    const QByteArray previous(5000, 'p');
    // Just past the limit (the first write takes part of it) and far past it.
    for (const qsizetype size : {qsizetype(kLimit + 1), qsizetype(100 * 1024)}) {
        SCOPED_TRACE(size);
        qmtest::writeFile(path, previous);
        const std::string result = qmtest::runInChild({.fileSizeLimit = kLimit}, [&] {
            const auto failure = qm::saveWhole(path, QByteArray(size, 'n'));
            return failure ? std::to_string(failure->systemError) : std::string("saved");
        });
        EXPECT_EQ(result, std::to_string(EFBIG));
        EXPECT_EQ(qmtest::readFile(path), previous);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.dat"});
    }
    // With room, the same save is whole.
    EXPECT_FALSE(qm::saveWhole(path, QByteArray(100 * 1024, 'n')));
    EXPECT_EQ(qmtest::readFile(path), QByteArray(100 * 1024, 'n'));

    const auto missingFolder = qm::saveWhole(dir.filePath("gone/notes.dat"), "x");
    ASSERT_TRUE(missingFolder);
    EXPECT_EQ(missingFolder->systemError, ENOENT);
    EXPECT_EQ(missingFolder->describe(), QString::fromLocal8Bit(strerror(ENOENT)));
}

TEST(ProfileFile, AWriteWithoutRoomKeepsTheFileAndIsToldOncePerRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillmark.ini");
    const QByteArray previous =
        "[Screen]\nLeft=10\n[Filler]\nText=" + QByteArray(15000, 'f') + "\n";
    qmtest::writeFile(path, previous);
    const std::string result = qmtest::runInChild({.fileSizeLimit = kLimit}, [&] {
        qm::ProfileFile ini(path);
        std::string told;
        ini.setWriteFailureReport(
            [&told](const qm::FileFailure& f) { told += std::to_string(f.systemError) + ";"; });
        const QString big(8000, QLatin1Char('b'));
        std::string out;
        out += ini.writeString(u"Screen", u"Big", big) ? "saved " : "failed ";
        out += ini.writeString(u"Screen", u"Big", big + "2") ? "saved " : "failed ";
        out += ini.writeString(u"Screen", u"Left", QStringLiteral("20")) ? "saved " : "failed ";
        out += ini.writeString(u"Screen", u"Big", big) ? "saved " : "failed ";
        return out + told + " " + ini.getString(u"Screen", u"Left").toStdString();
    });
    const std::string efbig = std::to_string(EFBIG) + ";";
    // Two failures told once; a good write ends the run, so the next failure is told again.
    EXPECT_EQ(result, "failed failed saved failed " + efbig + efbig + " 20");
    const QByteArray after = qmtest::readFile(path);
    EXPECT_TRUE(after.startsWith("[Screen]\nLeft=20\n")) << after.left(40).toStdString();
    EXPECT_FALSE(after.contains("Big="));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"quillmark.ini"});
}
