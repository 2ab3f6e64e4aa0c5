// The highlights file: its bytes, damaged and truncated files, saving that never loses what
// was there, and the record set's operations.

#include "article/HiliteStore.h"

#include "support/ChildProcess.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace qm;

namespace {

/// The second line of a file error's message: the cause as the system words it.
QString cause(int error)
{
    return '\n' + QString::fromLocal8Bit(std::strerror(error)) + '.';
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

const QByteArray kClassHeader = bytes({0xFF, 0xFF, 1, 0, 13, 0}) + QByteArray("CHiliteRecord");

/// The two-record example: the first record has one mark, the second none.
std::vector<HiliteRecord> example()
{
    return {{0x01020304u, {{2, 70000, 5, 77}}}, {0x0A0B0C0Du, {}}};
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(HiliteFile, GoldenBytes)
{
    EXPECT_EQ(writeHiliteFile({}), bytes({0, 0}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    CHiliteRecordSet set(path);
    EXPECT_EQ(set.Load(), QString()) << "a missing file is created without a message";
    EXPECT_EQ(qmtest::readFile(path), bytes({0, 0}));
    for (const HiliteRecord& r : example()) {
        set.GetListFor(r.rin);
        for (const CStoredHilite& m : r.marks)
            set.AddHighlight(r.rin, m.section, m.start, m.length, m.dataStamp);
    }
    EXPECT_EQ(set.Save(), QString());
    // The empty record is dropped; the start keeps its full value (70,000 = 0x11170).
    const QByteArray expected =
        bytes({1, 0}) + kClassHeader +
        bytes({4, 3, 2, 1, 1, 0, 2, 0, 0, 0, 0x70, 0x11, 1, 0, 5, 0, 0, 0, 77, 0, 0, 0});
    EXPECT_EQ(qmtest::readFile(path), expected);

    CHiliteRecordSet again(path);
    EXPECT_EQ(again.Load(), QString());
    ASSERT_EQ(again.Records().size(), 1u);
    EXPECT_EQ(again.Records()[0], example()[0]);
}

TEST(HiliteFile, DamagedFilesKeepTheCompleteRecords)
{
    const QByteArray two = writeHiliteFile(
        {{1, {{0, 1, 2, 3}}}, {2, {{4, 5, 6, 7}, {8, 9, 10, 11}}}, {3, {{1, 1, 1, 1}}}});
    const qsizetype secondTag = 2 + kClassHeader.size() + 4 + 2 + 16;
    struct Case {
        const char* name;
        QByteArray data;
        std::size_t kept;
    };
    QByteArray badTag = two;
    badTag[secondTag] = 0x02;
    QByteArray bigCount = two;
    bigCount[secondTag + 2 + 4] = 0x7F; // the second record claims 127 marks
    const std::vector<Case> cases = {
        {"bad tag", badTag, 1},
        {"truncated in a mark", two.left(two.size() - 5), 2},
        {"count past the bytes left", bigCount, 1},
        {"empty file", QByteArray(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HiliteParse parsed = parseHiliteFile(c.data);
        EXPECT_TRUE(parsed.damaged);
        EXPECT_EQ(parsed.records.size(), c.kept);
    }

    // Loaded, the reader is warned, and the complete records go back at once, the damaged
    // file kept aside first.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    writeAll(path, badTag);
    CHiliteRecordSet set(path);
    const QString message = set.Load();
    EXPECT_TRUE(message.startsWith(QStringLiteral("The Hilite file has become corrupted.")));
    EXPECT_TRUE(message.contains(set.KeptAside()));
    EXPECT_EQ(set.State(), CHiliteRecordSet::FileState::Loaded);
    EXPECT_EQ(qmtest::readFile(set.KeptAside()), badTag);
    EXPECT_EQ(parseHiliteFile(qmtest::readFile(path)).records.size(), 1u);
}

TEST(HiliteFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    // A folder in the file's place cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("hilite.dat")));
    CHiliteRecordSet set(path);
    EXPECT_TRUE(set.Load().startsWith(QStringLiteral("Unable to open hilite file.\n")));
    set.GetListFor(5);
    set.AddHighlight(5, 0, 0, 3, 1);
    EXPECT_EQ(set.Save(), QString());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(HiliteFile, ASaveCutOffLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    CHiliteRecordSet set(path);
    set.Load();
    set.GetListFor(9);
    set.AddHighlight(9, 1, 2, 3, 4);
    ASSERT_EQ(set.Save(), QString());
    const QByteArray before = qmtest::readFile(path);
    // A folder that refuses new files stops the save before its rename.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    set.AddHighlight(9, 5, 6, 7, 8);
    const QString message = set.Save();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFileInfo(dir.path()).isWritable() && message.isEmpty())
        GTEST_SKIP() << "running with rights that ignore the folder's permissions";
    EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to open hilite file.")));
    EXPECT_EQ(qmtest::readFile(path), before);
}

TEST(HiliteFile, MarksPastTheSixteenBitCountAreRefusedAndTheFileStaysWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    CHiliteRecordSet set(path);
    set.Load();
    set.GetListFor(5).assign(CHiliteRecordSet::kMaxMarks, CStoredHilite{1, 2, 3, 4});
    ASSERT_EQ(set.Save(), QString());
    const QByteArray full = qmtest::readFile(path);
    EXPECT_EQ(full.size(), 2 + 6 + 13 + 4 + 2 + 65535 * 16);

    // The mark that would pass the limit is refused; the others stay.
    EXPECT_FALSE(set.AddHighlight(5, 9, 9, 9, 9));
    EXPECT_EQ(set.FindRecord(5)->marks.size(), CHiliteRecordSet::kMaxMarks);
    // One more by another road (an erase splitting a mark): nothing is written.
    set.GetListFor(5).push_back({9, 9, 9, 9});
    EXPECT_EQ(set.Save(), CHiliteRecordSet::kTooManyMarks);
    EXPECT_EQ(qmtest::readFile(path), full);

    CHiliteRecordSet again(path);
    EXPECT_EQ(again.Load(), QString());
    EXPECT_EQ(again.FindRecord(5)->marks.size(), CHiliteRecordSet::kMaxMarks);
}

TEST(HiliteRecordSet, Operations)
{
    CHiliteRecordSet set(QStringLiteral("unused"));
    set.AddHighlight(7, 0, 1, 2, 3);
    EXPECT_EQ(set.FindRecord(7), nullptr) << "no record, nothing added";
    set.GetListFor(7);
    set.AddHighlight(7, 0, 1, 2, 3);
    set.AddHighlight(7, 0, 1, 2, 3);
    set.RemoveHighlight(7, {0, 1, 2, 3});
    EXPECT_EQ(set.FindRecord(7)->marks.size(), 1u) << "only the first equal mark goes";
    set.GetListFor(8);
    set.RemoveRecord(7);
    EXPECT_EQ(set.FindRecord(7), nullptr);
    set.DeleteAll();
    EXPECT_TRUE(set.Records().empty());
}

TEST(HiliteFile, ANewFolderKeepsTheFileFoundThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("new")));
    QString path = dir.filePath(QStringLiteral("hilite.dat"));
    const QString newPath = dir.filePath(QStringLiteral("new/hilite.dat"));
    const QByteArray other = writeHiliteFile({{77, {{0, 0, 1, 1}}}});
    writeAll(newPath, other);

    CHiliteRecordSet set(path);
    set.SetPathSource([&path] { return path; });
    set.Load();
    set.GetListFor(3);
    set.AddHighlight(3, 0, 4, 5, 6);
    path = newPath; // the reader chose another folder
    const QString message = set.Save();
    EXPECT_TRUE(message.contains(set.KeptAside())) << message.toStdString();
    EXPECT_EQ(qmtest::readFile(set.KeptAside()), other);
    EXPECT_EQ(parseHiliteFile(qmtest::readFile(newPath)).records, set.Records());
    EXPECT_EQ(set.Save(), QString()) << "the next save writes in place";
}

// Closing saves only what the file does not hold yet: on a full disc an unchanged set of
// marks must not bring a failed-save message.
TEST(HiliteFile, SaveChangesWritesOnlyWhatTheFileDoesNotHold)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("hilite.dat"));
    writeAll(path, writeHiliteFile(example()));
    CHiliteRecordSet set(path);
    set.SetPathSource([&path] { return path; });
    ASSERT_EQ(set.Load(), QString());
    ASSERT_TRUE(QFile::remove(path));

    set.GetListFor(99); // a record with no marks is not written, so it is no change
    EXPECT_FALSE(set.HasChanges());
    EXPECT_EQ(set.SaveChanges(), QString());
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing changed, nothing written";

    set.AddHighlight(99, 1, 2, 3, 4);
    EXPECT_TRUE(set.HasChanges());
    EXPECT_EQ(set.SaveChanges(), QString());
    EXPECT_EQ(parseHiliteFile(qmtest::readFile(path)).records, set.Records());
    EXPECT_FALSE(set.HasChanges());

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("new")));
    path = dir.filePath(QStringLiteral("new/hilite.dat")); // the reader chose another folder
    EXPECT_TRUE(set.HasChanges());
    EXPECT_EQ(set.SaveChanges(), QString());
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A file found damaged is told of at the start that finds it, kept aside, and replaced by
// what could be read, so the next start finds a whole file and says nothing, even when
// nothing in it could be read. A file that cannot be read is left as it is and told of at
// every start.
TEST(HiliteFile, ADamagedFileIsToldOfAtOneStartOnly)
{
    const QByteArray two = writeHiliteFile({{1, {{0, 1, 2, 3}}}, {2, {{4, 5, 6, 7}}}});
    const QString corrupted = QStringLiteral("The Hilite file has become corrupted.");
    const QString unableToOpen = QStringLiteral("Unable to open hilite file.") + cause(EACCES);
    enum class Kind { Damaged, Unreadable };
    const struct {
        const char* what;
        std::function<void(const QString& path)> make;
        Kind kind;
        std::size_t kept; ///< records read
    } cases[] = {
        {"damaged, nothing readable",
         [](const QString& path) {
             writeAll(path, bytes({1, 0, 0x02, 0x00, 9, 9}));
         },
         Kind::Damaged, 0},
        {"damaged, part readable",
         [&](const QString& path) { writeAll(path, two.left(two.size() - 5)); }, Kind::Damaged, 1},
        {"empty", [](const QString& path) { writeAll(path, QByteArray()); }, Kind::Damaged, 0},
        {"a folder in its place", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
         Kind::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hilite.dat"));
        c.make(path);
        const QByteArray before = QFileInfo(path).isFile() ? qmtest::readFile(path) : QByteArray();
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            CHiliteRecordSet set(path);
            const QString message = set.Load();
            if (c.kind == Kind::Unreadable) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to open hilite file.")))
                    << "at every start: " << message.toStdString();
                EXPECT_TRUE(QFileInfo(path).isDir()) << "never overwritten";
            } else if (start == 1) {
                EXPECT_TRUE(message.startsWith(corrupted)) << message.toStdString();
                EXPECT_TRUE(message.contains(set.KeptAside())) << message.toStdString();
                EXPECT_EQ(qmtest::readFile(set.KeptAside()), before);
                EXPECT_EQ(set.Records().size(), c.kept);
            } else {
                EXPECT_EQ(message.toStdString(), "") << "the file was whole again";
                EXPECT_EQ(set.Records().size(), c.kept);
            }
            EXPECT_EQ(set.SaveChanges().toStdString(), "") << "the exit has nothing to say";
        }
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("hilite.dat.*")});
        EXPECT_EQ(aside.size(), c.kind == Kind::Damaged ? 1 : 0) << "kept aside once";
    }

    // A file nobody may read (root aside, which the child is not) is the same road.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    writeAll(path, two);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    for (int start = 1; start <= 2; ++start) {
        const std::string said = qmtest::runInChild({.unprivileged = true}, [&] {
            CHiliteRecordSet set(path);
            const QString message = set.Load();
            return (message + u'|' + set.SaveChanges()).toStdString();
        });
        EXPECT_EQ(said, unableToOpen.toStdString() + "|") << "start " << start;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(qmtest::readFile(path), two);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"hilite.dat"});
}

// On a full disc the exit's save names, by title, the articles whose marks the file does not
// hold as they are: marks added, marks changed, marks cleared.
TEST(HiliteFile, TheExitSaveNamesTheArticlesWhoseMarksItCouldNotSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hilite.dat"));
    // A file larger than the child may write, so no save of it succeeds there.
    const std::vector<HiliteRecord> inFile = {
        {101, {{1, 2, 3, 4}}},
        {102, {{5, 6, 7, 8}}},
        {103, std::vector<CStoredHilite>(2000, {1, 2, 3, 4})}};
    writeAll(path, writeHiliteFile(inFile));
    const QByteArray before = qmtest::readFile(path);
    // The child's file-size limit stands for a full disc.
    const QString full = QStringLiteral("Unable to open hilite file.") + cause(EFBIG);
    const QString named = QStringLiteral("The highlighter marks of these articles were not saved:");
    const struct {
        const char* what;
        std::function<void(CHiliteRecordSet&)> change;
        QString message;
    } cases[] = {
        {"nothing changed", [](CHiliteRecordSet&) {}, {}},
        {"an article opened, nothing marked", [](CHiliteRecordSet& set) { set.GetListFor(7); }, {}},
        {"a mark added, and one to an article without a title",
         [](CHiliteRecordSet& set) {
             set.GetListFor(7);
             set.AddHighlight(7, 0, 1, 2, 3);
             set.AddHighlight(102, 0, 1, 2, 3);
         },
         full + "\n\n" + named + "\n\"article 102\"\n\"Caf\u00e9\""},
        {"an article's marks cleared", [](CHiliteRecordSet& set) { set.RemoveRecord(101); },
         full + "\n\n" + named + "\n\"Mars\""},
    };
    for (const auto& c : cases) {
        const std::string said = qmtest::runInChild({.fileSizeLimit = 20 * 1024}, [&] {
            CHiliteRecordSet set(path);
            set.Load();
            set.NameArticle(101, QStringLiteral("Mars"));
            set.NameArticle(7, QStringLiteral("Caf\u00e9"));
            c.change(set);
            return set.SaveChanges().toStdString();
        });
        EXPECT_EQ(said, c.message.toStdString()) << c.what;
        EXPECT_EQ(qmtest::readFile(path), before) << c.what;
    }

    // Marks made over a file that could not be read are never written, and the exit says so.
    const QString blocked = dir.filePath(QStringLiteral("blocked.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.dat")));
    CHiliteRecordSet unreadable(blocked);
    unreadable.Load();
    EXPECT_EQ(unreadable.SaveChanges(), QString());
    unreadable.NameArticle(5, QStringLiteral("Moon"));
    unreadable.GetListFor(5);
    unreadable.AddHighlight(5, 0, 0, 3, 1);
    EXPECT_EQ(unreadable.SaveChanges().toStdString(), (named + "\n\"Moon\"").toStdString());
}
