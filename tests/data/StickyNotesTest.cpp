// The sticky-note file: its bytes, string lengths, damaged and unreadable files, and the
// order of notes.

#include "data/notes/StickyNotes.h"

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

/// A file error's message: the first line, then the cause as the system words it.
std::string unableToOpen(int error)
{
    return "Unable to open sticky note file.\n" + std::string(std::strerror(error)) + ".";
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

CStickyNote note(std::string title, std::uint32_t rin, CStickyPosition at = {})
{
    CStickyNote n;
    n.title = std::move(title);
    n.text = "body";
    n.rin = rin;
    n.position = at;
    return n;
}

} // namespace

TEST(StickyFile, GoldenBytes)
{
    EXPECT_EQ(writeStickyFile({}), bytes({0, 0}));
    const CStickyNote a = note("Ab", 0x01020304u, CStickyPosition(1, 2, 3, 0x1234));
    const CStickyNote b = note("C", 5);
    const QByteArray expected =
        bytes({2, 0, 0xFF, 0xFF, 1, 0, 11, 0}) + QByteArray("CStickyNote") +
        bytes({2, 'A', 'b', 4, 'b', 'o', 'd', 'y', 0, 4, 3, 2, 1, 1, 0, 2, 0, 3, 0, 0x34, 0x12}) +
        bytes({0x01, 0x80, 1, 'C', 4, 'b', 'o', 'd', 'y', 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(writeStickyFile({&a, &b}), expected);

    const StickyParse parsed = parseStickyFile(expected);
    EXPECT_FALSE(parsed.damaged);
    ASSERT_EQ(parsed.notes.size(), 2u);
    EXPECT_TRUE(parsed.notes[0].stored);
    CStickyNote stored = a;
    stored.stored = true;
    EXPECT_EQ(parsed.notes[0], stored);
}

TEST(StickyFile, StringLengthPrefixes)
{
    struct Case {
        int length;
        QByteArray prefix;
    };
    const Case cases[] = {
        {254, bytes({0xFE})},
        {255, bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CStickyNote n = note(std::string(static_cast<std::size_t>(c.length), 'x'), 1);
        const QByteArray file = writeStickyFile({&n});
        const qsizetype titleAt = 2 + 2 + 2 + 2 + 11;
        EXPECT_EQ(file.mid(titleAt, c.prefix.size()), c.prefix);
        const StickyParse parsed = parseStickyFile(file);
        ASSERT_EQ(parsed.notes.size(), 1u);
        EXPECT_EQ(parsed.notes[0].title.size(), static_cast<std::size_t>(c.length));
    }
}

TEST(StickyFile, DamagedFilesKeepTheNotesBeforeTheDamage)
{
    const CStickyNote a = note("first", 1);
    const CStickyNote b = note("second", 2);
    const QByteArray whole = writeStickyFile({&a, &b});
    QByteArray longText = whole;
    longText[whole.indexOf("second") - 1] = 0x70; // a title longer than the bytes left
    struct Case {
        const char* name;
        QByteArray data;
        std::size_t kept;
    };
    const Case cases[] = {
        {"cut in the second note", whole.left(whole.size() - 3), 1},
        {"length past the end", longText, 1},
        {"empty file", QByteArray(), 0},
        {"bad second tag", whole.left(whole.indexOf("second") - 3) + bytes({0x02, 0x80}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StickyParse parsed = parseStickyFile(c.data);
        EXPECT_TRUE(parsed.damaged);
        EXPECT_EQ(parsed.notes.size(), c.kept);
    }

    // Loaded, the damaged file is kept aside and the readable notes go back at once.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    const QByteArray cut = whole.left(whole.size() - 3);
    writeAll(path, cut);
    CStickyRecordSet set(path);
    const QString message = set.Load();
    EXPECT_TRUE(message.startsWith(QString::fromLatin1(CStickyRecordSet::kCorrupted)));
    EXPECT_TRUE(message.contains(set.KeptAside()));
    EXPECT_EQ(qmtest::readFile(set.KeptAside()), cut);
    EXPECT_EQ(parseStickyFile(qmtest::readFile(path)).notes.size(), 1u);
    EXPECT_EQ(set.GetSize(), 1);
}

TEST(StickyFile, MissingAndUnreadableFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    {
        CStickyRecordSet set(path);
        EXPECT_EQ(set.Load(), QString());
        EXPECT_EQ(qmtest::readFile(path), bytes({0, 0}));
    }
    const QString blocked = dir.filePath(QStringLiteral("blocked.nte"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.nte")));
    CStickyRecordSet set(blocked);
    EXPECT_TRUE(set.Load().startsWith(QStringLiteral("Unable to open sticky note file.\n")));
    set.Add(std::make_unique<CStickyNote>(note("lost", 3)));
    EXPECT_EQ(set.Save(), QString());
    EXPECT_TRUE(QFileInfo(blocked).isDir()) << "what could not be read is left alone";
}

TEST(StickyNote, Precedes)
{
    struct Case {
        CStickyPosition a, b;
        std::uint32_t rinB;
        bool precedes;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {2, 0, 0, 0}, 7, true},
        {{1, 5, 0, 0}, {1, 6, 0, 0}, 7, true},
        {{1, 5, 1, 0}, {1, 5, 2, 0}, 7, true},
        {{1, 5, 2, 0}, {1, 5, 1, 0}, 7, false},
        {{1, 5, 1, 0}, {1, 5, 1, 9}, 7, false}, // the fourth value is not compared
        {{1, 5, 1, 9}, {1, 5, 1, 0}, 7, false},
        {{1, 0, 0, 0}, {2, 0, 0, 0}, 8, false},           // another item
        {{0x8000, 0, 0, 0}, {0x7FFF, 0, 0, 0}, 7, false}, // unsigned
    };
    for (const Case& c : cases) {
        const CStickyNote a = note("a", 7, c.a);
        const CStickyNote b = note("b", c.rinB, c.b);
        EXPECT_EQ(a.Precedes(b), c.precedes) << c.a.GetPara() << "," << c.a.GetOffset();
    }
}

TEST(StickyRecordSet, StoreOperations)
{
    CStickyRecordSet set(QStringLiteral("unused"));
    CStickyNote* a = set.Add(std::make_unique<CStickyNote>(note("a", 0)));
    CStickyNote* b = set.Add(std::make_unique<CStickyNote>(note("b", 4)));
    CStickyNote* c = set.InsertAt(0, std::make_unique<CStickyNote>(note("c", 4)));
    EXPECT_TRUE(a->stored);
    EXPECT_EQ(set.FindByRin(4), c);
    EXPECT_EQ(set.LastFound(), c);
    set.Reorder({a, b, c});
    EXPECT_EQ(set.GetAt(0), a);
    EXPECT_EQ(set.GetAt(2), c);
    // A note of RIN 0 is removed like any other.
    auto removed = set.Remove(a);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->stored);
    EXPECT_EQ(set.GetSize(), 2);
    EXPECT_EQ(set.IndexOf(a), -1);
    EXPECT_EQ(set.RemoveAt(5), nullptr);
}

TEST(StickyFile, ASaveWithoutRoomKeepsTheOldNotesAndSaysTheDiscIsFull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    {
        CStickyRecordSet set(path);
        set.Add(std::make_unique<CStickyNote>(note("kept", 7)));
        ASSERT_EQ(set.Save(), QString());
    }
    const QByteArray before = qmtest::readFile(path);
    const std::string message = qmtest::runInChild({.fileSizeLimit = 20 * 1024}, [&] {
        CStickyRecordSet set(path);
        set.Load();
        CStickyNote big = note("big", 8);
        big.text = std::string(30000, 'x');
        set.Add(std::make_unique<CStickyNote>(big));
        return set.Save().toStdString();
    });
    EXPECT_EQ(message, unableToOpen(EFBIG)); // the child's file-size limit: a full disc
    EXPECT_EQ(qmtest::readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sticky.nte"});
}

TEST(StickyFile, TheExitSaveWritesOnlyChangesAndNamesTheNotesItCouldNotSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    {
        CStickyRecordSet set(path);
        CStickyNote big = note("Big", 8);
        big.text = std::string(30000, 'x'); // more than the child may write
        set.Add(std::make_unique<CStickyNote>(big));
        set.Add(std::make_unique<CStickyNote>(note("Kept", 7)));
        ASSERT_EQ(set.Save(), QString());
    }
    const QByteArray before = qmtest::readFile(path);
    // Each change runs in a child whose file-size limit stops any save of the notes.
    const struct {
        const char* what;
        std::function<void(CStickyRecordSet&)> change;
        std::string message;
    } cases[] = {
        {"nothing changed", [](CStickyRecordSet&) {}, ""},
        {"a note moved back where it was",
         [](CStickyRecordSet& set) {
             set.GetAt(1)->position.SetPara(3);
             set.GetAt(1)->position.SetPara(0);
         },
         ""},
        {"a note added and one edited",
         [](CStickyRecordSet& set) {
             set.GetAt(1)->text = "edited";
             set.Add(std::make_unique<CStickyNote>(note("New \xE9t\xE9", 9)));
         },
         unableToOpen(EFBIG) +
             "\n\n"
             "These sticky notes were not saved:\n\"Kept\"\n\"New \xC3\xA9t\xC3\xA9\""},
        {"a note deleted", [](CStickyRecordSet& set) { set.RemoveAt(1); }, unableToOpen(EFBIG)},
    };
    for (const auto& c : cases) {
        const std::string message = qmtest::runInChild({.fileSizeLimit = 20 * 1024}, [&] {
            CStickyRecordSet set(path);
            set.Load();
            c.change(set);
            return set.SaveChanges().toStdString();
        });
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(qmtest::readFile(path), before) << c.what;
    }

    // Notes the file could not be read for are never written over, and the exit says so.
    const QString blocked = dir.filePath(QStringLiteral("blocked.nte"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.nte")));
    CStickyRecordSet unreadable(blocked);
    unreadable.Load();
    EXPECT_EQ(unreadable.SaveChanges(), QString());
    unreadable.Add(std::make_unique<CStickyNote>(note("Placed", 3)));
    EXPECT_EQ(unreadable.SaveChanges(), "These sticky notes were not saved:\n\"Placed\"");

    // A folder chosen since start-up receives the file though no note changed.
    CStickyRecordSet moving(path);
    ASSERT_EQ(moving.Load(), QString());
    const QString moved = dir.filePath(QStringLiteral("moved.nte"));
    moving.SetPathSource([&] { return moved; });
    EXPECT_TRUE(moving.HasChanges());
    EXPECT_EQ(moving.SaveChanges(), QString());
    EXPECT_EQ(qmtest::readFile(moved), before);
    EXPECT_FALSE(moving.HasChanges());
}

TEST(StickyFile, TheCauseIsWhatTheSystemSaid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    writeAll(path, bytes({0, 0}));
    // Nobody may read the file (root aside, which the child is not); anyone may look in the
    // folder.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther));
    const std::string denied = qmtest::runInChild({.unprivileged = true}, [&] {
        CStickyRecordSet set(path);
        const std::string message = set.Load().toStdString();
        return message + "|" + std::to_string(int(set.State()));
    });
    EXPECT_EQ(denied, unableToOpen(EACCES) + "|" +
                          std::to_string(int(CStickyRecordSet::FileState::Unreadable)));

    // A folder that is not there is a bad path.
    CStickyRecordSet moved(path);
    ASSERT_EQ(moved.Load(), QString());
    moved.SetPathSource([&dir] { return dir.filePath(QStringLiteral("gone/sticky.nte")); });
    EXPECT_EQ(moved.Save().toStdString(), unableToOpen(ENOENT));
}
