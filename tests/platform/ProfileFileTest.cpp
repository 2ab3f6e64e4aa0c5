#include "platform/ProfileFile.h"

#include "platform/SettingsKeys.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const char kUserFile[] = "; the reader's own notes\r\n"
                         "[Screen]\r\n"
                         "Left = 10 \r\n"
                         "max=0\r\n"
                         "\r\n"
                         "[files]\r\n"
                         "DataDir=\"/srv/qm/data\"\r\n"
                         "dataDIR=second\r\n"
                         "[Files]\r\n"
                         "CD2=/srv/qm/cd2\r\n";

} // namespace

TEST(ProfileFile, ReadsWithTheProfileFunctionsSemantics)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Reader.ini");
    qmtest::writeFile(path, kUserFile);
    qm::ProfileFile ini(path);

    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"screen", "LEFT", "10"},             // case of section and key, blanks trimmed
        {"Files", "DataDir", "/srv/qm/data"}, // first match wins, quotes stripped
        {"Files", "CD2", "<default>"},        // only the first matching section is read
        {"Files", "Missing", "<default>"},
        {"Nowhere", "DataDir", "<default>"},
        {"Screen", "; the reader's own notes", "<default>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.getString(QString(c.section), QString(c.key), "<default>"),
                  QString(c.expected));
    }
    EXPECT_EQ(ini.getInt(u"Screen", u"max", 1), 0);
    EXPECT_EQ(ini.getInt(u"Screen", u"top", -1), -1);
}

TEST(ProfileFile, ReadsIntegersAsTheProfileFunctionsDo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("q.ini");
    qmtest::writeFile(path, "[S]\na=12abc\nb=abc\nc=-3\nd=\n");
    qm::ProfileFile ini(path);
    EXPECT_EQ(ini.getInt(u"S", u"a", 7), 12);
    // Present but not a number: 0; missing: the default.
    EXPECT_EQ(ini.getInt(u"S", u"b", 7), 0);
    EXPECT_EQ(ini.getInt(u"S", u"c", 7), -3);
    EXPECT_EQ(ini.getInt(u"S", u"d", 7), 0);
    EXPECT_EQ(ini.getInt(u"S", u"e", 7), 7);
    EXPECT_EQ(ini.getInt(u"T", u"a", 7), 7);
}

TEST(ProfileFile, AChangeSetIsOneWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Reader.ini");
    qmtest::writeFile(path, "; notes\n[ARTICLES]\n1=101 Mars\n2=102 Jupiter\n3=103 Sun\n");
    qm::ProfileFile ini(path);
    const auto inode = [&path] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{};
    };

    const ino_t before = inode();
    // Replace, delete and add keys, and set one key twice: the last value counts.
    ASSERT_TRUE(ini.writeStrings(u"articles", {{"1", QStringLiteral("104 Danube")},
                                               {"2", std::nullopt},
                                               {"4", QStringLiteral("x")},
                                               {"4", QStringLiteral("105 Nile")}}));
    EXPECT_EQ(qmtest::readFile(path),
              QByteArray("; notes\n[ARTICLES]\n1=104 Danube\n3=103 Sun\n4=105 Nile\n"));
    EXPECT_NE(inode(), before);

    // A change set that changes nothing leaves the file alone.
    const ino_t written = inode();
    ASSERT_TRUE(
        ini.writeStrings(u"ARTICLES", {{"1", QStringLiteral("104 Danube")}, {"9", std::nullopt}}));
    EXPECT_EQ(inode(), written);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Reader.ini"});
}

TEST(ProfileFile, WritesOnlyTheKeyAndKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Reader.ini");
    qmtest::writeFile(path, kUserFile);
    qm::ProfileFile ini(path);

    ASSERT_TRUE(ini.writeString(u"SCREEN", u"left", QStringLiteral("25")));
    ASSERT_TRUE(ini.writeInt(u"Screen", u"Font Size", 2));
    ASSERT_TRUE(ini.writeString(u"Files", u"dataDIR", std::nullopt));
    ASSERT_TRUE(ini.writeString(u"ARTICLES", u"1", QStringLiteral("123 Caf\u00e9")));
    ASSERT_TRUE(ini.writeString(u"Files", u"NeverThere", std::nullopt));

    const QByteArray expected = "; the reader's own notes\r\n"
                                "[Screen]\r\n"
                                "Left =25\r\n"
                                "max=0\r\n"
                                "Font Size=2\r\n"
                                "\r\n"
                                "[files]\r\n"
                                "dataDIR=second\r\n"
                                "[Files]\r\n"
                                "CD2=/srv/qm/cd2\r\n"
                                "\r\n"
                                "[ARTICLES]\r\n"
                                "1=123 Caf\xe9\r\n";
    EXPECT_EQ(qmtest::readFile(path), expected);
    // A fresh reader sees the same values.
    qm::ProfileFile again(path);
    EXPECT_EQ(again.getString(u"articles", u"1"), QStringLiteral("123 Caf\u00e9"));
    EXPECT_EQ(again.getString(u"Files", u"DataDir"), QStringLiteral("second"));
}

TEST(ProfileFile, AMissingFileHasDefaultsAndIsCreatedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/Reader.ini");
    qm::ProfileFile ini(path);
    EXPECT_EQ(ini.getString(qm::settings::kSectionFiles, qm::settings::kKeyCD1Label,
                            qm::settings::kDefaultCD1Label.toString()),
              QStringLiteral("QM03D2SE"));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(ini.writeString(qm::settings::kSectionCleanUp, qm::settings::kKeyNormalExit,
                                qm::settings::kNormalExitValue.toString()));
    EXPECT_EQ(qmtest::readFile(path), QByteArray("[CLEAN UP]\nNormalExit=Y\n"));
}

TEST(ProfileFile, SeesChangesMadeByOthersAndWritesAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Reader.ini");
    qmtest::writeFile(path, "[S]\nk=1\n");
    qm::ProfileFile ini(path);
    EXPECT_EQ(ini.getString(u"S", u"k"), "1");
    qmtest::writeFile(path, "[S]\nk=22\n");
    EXPECT_EQ(ini.getString(u"S", u"k"), "22");

    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(ini.writeString(u"S", u"k", QStringLiteral("3")));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A new file was renamed over the old one: the old contents are never half-rewritten.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Reader.ini"});
}

TEST(ProfileFile, AFailedWriteReportsFailureAndChangesNothing)
{
    QTemporaryDir dir;
    qmtest::writeFile(dir.filePath("blocker"), "not a folder");
    qm::ProfileFile ini(dir.filePath("blocker/Reader.ini"));
    EXPECT_FALSE(ini.writeString(u"S", u"k", QStringLiteral("v")));
    EXPECT_EQ(ini.getString(u"S", u"k", "none"), "none");
}

TEST(ProfileFile, SettingsFileIsNamedAfterTheProgram)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("config");
    EXPECT_EQ(qm::settingsPathForProgram(dir.filePath("Reader.exe"), true, config),
              dir.filePath("Reader.ini"));
    EXPECT_EQ(qm::settingsPathForProgram(dir.filePath("quillmark"), true, config),
              dir.filePath("quillmark.ini"));

    // An unwritable program folder moves the file to the user's configuration folder, seeded
    // from the file beside the program.
    qmtest::writeFile(dir.filePath("quillmark.ini"), "[S]\nk=seed\n");
    const QString moved = qm::settingsPathForProgram(dir.filePath("quillmark"), false, config);
    EXPECT_EQ(moved, config + "/quillmark.ini");
    EXPECT_EQ(qm::ProfileFile(moved).getString(u"S", u"k"), "seed");
}

TEST(SettingsKeys, YesAndTrueValues)
{
    EXPECT_TRUE(qm::settings::isYes(u"y"));
    EXPECT_TRUE(qm::settings::isYes(u"Y"));
    EXPECT_FALSE(qm::settings::isYes(u"yes"));
    EXPECT_FALSE(qm::settings::isYes(u""));
    EXPECT_TRUE(qm::settings::isTrue(u"true"));
    EXPECT_FALSE(qm::settings::isTrue(u"1"));
}
