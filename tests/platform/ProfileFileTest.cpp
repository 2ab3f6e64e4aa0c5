/*
 * Checks a settings file of sections and keys that is read by the rules of the Windows profile
 * functions and changed in place without disturbing the rest. Most tests write known bytes into a
 * temporary folder, open a ProfileFile on them, change something, and then compare the raw bytes
 * or what a second ProfileFile reads, which shows that the value reached the disk. The tests that
 * start from a Windows-1252 file expect it to stay so while its text fits, and otherwise to become
 * UTF-8 with a mark in front.
 */
#include "platform/ProfileFile.h"

#include "platform/SettingsKeys.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Holds the awkward cases together: blanks round a value, quotes, a key that occurs twice and a
// section that occurs twice, both differing only in case.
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

// A file written before as Windows-1252: "é" and "€" in values, a byte Windows-1252 leaves
// undefined (0x81) in a comment, CR LF line ends.
const QByteArray kWindows1252File = "; the reader's notes \x81\r\n"
                                    "[Quillmark 2003 (Select)]\r\n"
                                    "SNL=/home/ann/Caf\xe9/\r\n"
                                    "TFL=/tmp/\x80 temp/\r\n"
                                    "[ARTICLES]\r\n"
                                    "1=101 Caf\xe9\r\n";
const QByteArray kUtf8Mark = "\xEF\xBB\xBF";

// Every text key that holds a folder, a file, a place or a title.
const std::pair<QStringView, QStringView> kTextKeys[] = {
    {qm::settings::kSectionFiles, qm::settings::kKeyDataDir},
    {qm::settings::kSectionFiles, qm::settings::kKeyCD2Dir},
    {qm::settings::kSectionFiles, qm::settings::kKeyCD1Label},
    {qm::settings::kSectionFiles, qm::settings::kKeyWizards},
    {qm::settings::kSectionFiles, qm::settings::kKeyChronicle},
    {qm::settings::kSectionFiles, qm::settings::kKeySplash},
    {qm::settings::kSectionFileLocations, qm::settings::kKeyCD1Location},
    {qm::settings::kSectionFileLocations, qm::settings::kKeyCD2Location},
    {qm::settings::kSectionOnline, qm::settings::kKeyDownload},
    {qm::settings::kSectionOnline, qm::settings::kKeySite},
    {qm::settings::kSectionArticles, u"2"},
    {qm::settings::kSectionProduct, qm::settings::kKeyCD1Drive},
    {qm::settings::kSectionProduct, qm::settings::kKeyStickyNoteFolder},
    {qm::settings::kSectionProduct, qm::settings::kKeyTempFolder},
    {qm::settings::kSectionProduct, qm::settings::kKeyWordProcessor},
    {qm::settings::kSectionProduct, qm::settings::kKeySaveAsFolder},
};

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
        // "<default>" occurs nowhere in the file, so getting it back proves that no stored value
        // was found.
        EXPECT_EQ(ini.getString(QString(c.section), QString(c.key), "<default>"),
                  QString(c.expected));
    }
    // A stored 0 is a value, so the default of 1 must not replace it.
    EXPECT_EQ(ini.getInt(u"Screen", u"max", 1), 0);
    EXPECT_EQ(ini.getInt(u"Screen", u"top", -1), -1);
}

TEST(ProfileFile, ReadsIntegersAsTheProfileFunctionsDo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("q.ini");
    qmtest::writeFile(path, "[S]\na=12abc\nb=abc\nc=-3\nd=\n");
    qm::ProfileFile ini(path);
    // The leading digits count and the text after them is dropped.
    EXPECT_EQ(ini.getInt(u"S", u"a", 7), 12);
    // Present but not a number: 0; missing: the default.
    EXPECT_EQ(ini.getInt(u"S", u"b", 7), 0);
    EXPECT_EQ(ini.getInt(u"S", u"c", 7), -3);
    // A key with nothing after its equals sign is present, so it reads as 0 and not as the
    // default.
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
    // A write renames a new file over the old one, so a changed inode number shows that a write
    // took place, which equal bytes could not. Compare it across one write only: after a second,
    // the first number may be in use again.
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
    // Key 1 is replaced where it stood, key 2 is gone, and the new key 4 goes to the end of the
    // section. The header keeps its capitals although the caller wrote "articles".
    EXPECT_EQ(qmtest::readFile(path),
              QByteArray("; notes\n[ARTICLES]\n1=104 Danube\n3=103 Sun\n4=105 Nile\n"));
    EXPECT_NE(inode(), before);

    // A change set that changes nothing leaves the file alone.
    const ino_t written = inode();
    // Key 1 already has this value and key 9 does not exist, so nothing is left to write, yet the
    // call reports success.
    ASSERT_TRUE(
        ini.writeStrings(u"ARTICLES", {{"1", QStringLiteral("104 Danube")}, {"9", std::nullopt}}));
    EXPECT_EQ(inode(), written);
    // The temporary file of the write must not stay behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Reader.ini"});
}

TEST(ProfileFile, WritesOnlyTheKeyAndKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Reader.ini");
    qmtest::writeFile(path, kUserFile);
    qm::ProfileFile ini(path);

    // The text up to the equals sign is kept and all after it replaced: "Left = 10 " becomes "Left
    // =25", in the spelling of the file and not of the caller.
    ASSERT_TRUE(ini.writeString(u"SCREEN", u"left", QStringLiteral("25")));
    // A new key goes after the last filled line of its section, before the blank line that parts
    // it from the next.
    ASSERT_TRUE(ini.writeInt(u"Screen", u"Font Size", 2));
    // Deletes the first match only. The second line, dataDIR=second, stays and from then on
    // answers for DataDir.
    ASSERT_TRUE(ini.writeString(u"Files", u"dataDIR", std::nullopt));
    // A section that does not exist is added at the end of the file, after a blank line.
    ASSERT_TRUE(ini.writeString(u"ARTICLES", u"1", QStringLiteral("123 Caf\u00e9")));
    // Deleting a key that is not there counts as success and leaves the file as it is.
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
    // Reading must not create the file; only the write below does, along with the folder "sub".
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
    // Written behind the back of ini, which must notice the change and not answer from what it
    // read before.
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
    // A plain file stands where the folder would have to be, so the write fails whatever rights
    // the user running the tests has.
    qmtest::writeFile(dir.filePath("blocker"), "not a folder");
    qm::ProfileFile ini(dir.filePath("blocker/Reader.ini"));
    EXPECT_FALSE(ini.writeString(u"S", u"k", QStringLiteral("v")));
    // The value that could not be written must not live on in memory either, or the program would
    // show a setting that is lost at the next start.
    EXPECT_EQ(ini.getString(u"S", u"k", "none"), "none");
}

TEST(ProfileFile, SettingsFileIsNamedAfterTheProgram)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("config");
    // An extension is replaced by .ini, and a name without one gets it added. Whether the folder
    // is writable is passed in, so the test needs no folder that really refuses writes.
    EXPECT_EQ(qm::settingsPathForProgram(dir.filePath("Reader.exe"), true, config),
              dir.filePath("Reader.ini"));
    EXPECT_EQ(qm::settingsPathForProgram(dir.filePath("quillmark"), true, config),
              dir.filePath("quillmark.ini"));

    // An unwritable program folder moves the file to the user's configuration folder, seeded
    // from the file beside the program.
    qmtest::writeFile(dir.filePath("quillmark.ini"), "[S]\nk=seed\n");
    const QString moved = qm::settingsPathForProgram(dir.filePath("quillmark"), false, config);
    EXPECT_EQ(moved, config + "/quillmark.ini");
    // The test never creates the config folder, so reading the seed here shows that the call above
    // made both the folder and the copy.
    EXPECT_EQ(qm::ProfileFile(moved).getString(u"S", u"k"), "seed");
}

TEST(ProfileFile, AnyTextKeepsItsValueAcrossTheNextStart)
{
    struct Case {
        const char* name;
        QString value;
        // True when each character of the value has a byte in Windows-1252; it decides which form
        // the file is expected to end in.
        bool fitsWindows1252;
    };
    // The last case mixes the euro sign, which has a Windows-1252 byte, with Greek letters, which
    // have none: one character that does not fit is enough to change the form of the whole file.
    const Case cases[] = {
        {"Latin", QStringLiteral("/home/ann/Documents/disc1/"), true},
        {"euro", QStringLiteral("/home/ann/\u20ac/"), true},
        {"e acute", QStringLiteral("/home/ann/T\u00e9l\u00e9chargements/"), true},
        {"Cyrillic",
         QStringLiteral("/home/ann/\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438/disc1/"),
         false},
        {"Japanese", QStringLiteral("/home/ann/\u30c0\u30a6\u30f3\u30ed\u30fc\u30c9/"), false},
        {"emoji", QStringLiteral("/home/ann/\U0001F4DA notes/"), false},
        {"Greek and euro", QStringLiteral("/home/ann/\u039b\u03ae\u03c8\u03b5\u03b9\u03c2 \u20ac/"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("quillmark.ini");
        qmtest::writeFile(path, kWindows1252File);
        qm::ProfileFile ini(path);
        // One write per key, so once the first value that does not fit has turned the file into
        // UTF-8, each later write has to read and keep that form.
        for (const auto& [section, key] : kTextKeys)
            ASSERT_TRUE(ini.writeString(section, key, c.value));

        const QByteArray bytes = qmtest::readFile(path);
        // Checks both directions: the mark must be there when the value does not fit, and must be
        // absent when it does.
        EXPECT_EQ(bytes.startsWith(kUtf8Mark), !c.fitsWindows1252);
        // A new object has nothing in memory and must work out the form from the bytes alone, as
        // the program does when it starts.
        qm::ProfileFile next(path);
        for (const auto& [section, key] : kTextKeys)
            EXPECT_EQ(next.getString(section, key), c.value) << key.toString().toStdString();
        // The values written before keep theirs, whichever form the file now has.
        EXPECT_EQ(next.getString(qm::settings::kSectionArticles, u"1"),
                  QStringLiteral("101 Caf\u00e9"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')); // the file's line ends are kept
    }
}

TEST(ProfileFile, AWindows1252FileIsReadAndRewrittenUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quillmark.ini");
    qmtest::writeFile(path, kWindows1252File);
    qm::ProfileFile ini(path);
    const QString notes = QStringLiteral("/home/ann/Caf\u00e9/");
    EXPECT_EQ(ini.getString(qm::settings::kSectionProduct, u"snl"), notes);
    EXPECT_EQ(ini.getString(qm::settings::kSectionProduct, u"TFL"),
              QStringLiteral("/tmp/\u20ac temp/"));

    // Changing the value and changing it back must give the first bytes again, including the
    // undefined 0x81 in the comment, which a lossy conversion would turn into something else.
    ASSERT_TRUE(ini.writeString(qm::settings::kSectionProduct, u"SNL", QStringLiteral("/x/")));
    ASSERT_TRUE(ini.writeString(qm::settings::kSectionProduct, u"SNL", notes));
    EXPECT_EQ(qmtest::readFile(path), kWindows1252File);

    // A folder Windows-1252 cannot name turns the file into UTF-8; named no longer, the file
    // is Windows-1252 again, byte for byte as it was.
    const QString cyrillic =
        QStringLiteral("/home/ann/\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438/");
    ASSERT_TRUE(ini.writeString(qm::settings::kSectionProduct, u"SNL", cyrillic));
    // The whole file is converted, not just the changed line: 0x81 becomes U+0081 and so C2 81,
    // 0x80 is the euro sign and becomes E2 82 AC, and E9 becomes C3 A9. Any byte left in its old
    // form would make the file invalid UTF-8.
    EXPECT_EQ(
        qmtest::readFile(path),
        kUtf8Mark +
            "; the reader's notes \xC2\x81\r\n"
            "[Quillmark 2003 (Select)]\r\n"
            "SNL=/home/ann/\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8/\r\n"
            "TFL=/tmp/\xE2\x82\xAC temp/\r\n"
            "[ARTICLES]\r\n"
            "1=101 Caf\xC3\xA9\r\n");
    // Done through a new object, so that the way back to Windows-1252 depends on the file and not
    // on what ini remembers.
    ASSERT_TRUE(qm::ProfileFile(path).writeString(qm::settings::kSectionProduct, u"SNL", notes));
    EXPECT_EQ(qmtest::readFile(path), kWindows1252File);
}

// A settings file in any form a reader or an editor leaves it reads as written, and an
// unrelated write changes none of its other values, now or at the next start.
TEST(ProfileFile, EveryFormReadsAsWrittenAndKeepsItsValuesAtTheNextWrite)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString value;        ///< of "k" in section "S"
        QString written = {}; ///< a value written first, when not empty
    };
    const QString cafe = QStringLiteral("Caf\u00e9");
    // Without a mark, bytes that are valid UTF-8 are read as such and others as Windows-1252: C3
    // A9 is an e acute, while E9 before a blank is no UTF-8 sequence. The last two cases are the
    // traps. Text that opens with the letters EF BB BF would, saved as Windows-1252, look like a
    // mark and lose them. The value U+00C3 U+00A9 would be saved as C3 A9 and come back as an e
    // acute.
    const Case cases[] = {
        {"UTF-8 edited by hand, no mark, Cyrillic",
         "[S]\nk=/home/ann/\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8/\n",
         QStringLiteral("/home/ann/\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438/")},
        {"UTF-8 edited by hand, no mark, Japanese, CR LF",
         "; notes\r\n[S]\r\nk=/\xE3\x83\x80\xE3\x82\xA6/\r\n", QStringLiteral("/\u30c0\u30a6/")},
        {"UTF-8 edited by hand, no mark, accents only", "[S]\nk=T\xC3\xA9l\xC3\xA9\n",
         QStringLiteral("T\u00e9l\u00e9")},
        {"UTF-8 with its mark", kUtf8Mark + "[S]\nk=/\xE3\x83\x80/\n", QStringLiteral("/\u30c0/")},
        {"Windows-1252", "; \x81\n[S]\nk=Caf\xE9 \x80\n", QStringLiteral("Caf\u00e9 \u20ac")},
        {"text opening with the mark's Windows-1252 letters",
         kUtf8Mark + "\xC3\xAF\xC2\xBB\xC2\xBF; notes\n[S]\nk=Caf\xC3\xA9\n", cafe},
        {"a value whose Windows-1252 bytes pass for UTF-8", "[S]\nk=x\n",
         QStringLiteral("\u00c3\u00a9"), QStringLiteral("\u00c3\u00a9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("quillmark.ini");
        qmtest::writeFile(path, c.bytes);
        qm::ProfileFile ini(path);
        // Used by the last case, whose value has to pass through a write before it is read.
        if (!c.written.isEmpty()) {
            ASSERT_TRUE(ini.writeString(u"S", u"k", c.written));
        }
        EXPECT_EQ(ini.getString(u"S", u"k"), c.value);
        // The new value has an accent too, so it must be stored in the form the rest of the file
        // uses; a lone E9 among UTF-8 text would make the older values read wrongly at the next
        // start.
        ASSERT_TRUE(ini.writeString(u"Other", u"unrelated", cafe));
        // Asked of the object that wrote and then of a new one, since the first could still answer
        // correctly from memory when the file is wrong.
        EXPECT_EQ(ini.getString(u"S", u"k"), c.value);
        qm::ProfileFile next(path);
        EXPECT_EQ(next.getString(u"S", u"k"), c.value);
        EXPECT_EQ(next.getString(u"Other", u"unrelated"), cafe);
    }
}

TEST(SettingsKeys, YesAndTrueValues)
{
    // The single letter counts in either case, while the whole word and an empty value do not.
    EXPECT_TRUE(qm::settings::isYes(u"y"));
    EXPECT_TRUE(qm::settings::isYes(u"Y"));
    EXPECT_FALSE(qm::settings::isYes(u"yes"));
    EXPECT_FALSE(qm::settings::isYes(u""));
    EXPECT_TRUE(qm::settings::isTrue(u"true"));
    // A number is not taken for the word, so a setting stored as 1 reads as false here.
    EXPECT_FALSE(qm::settings::isTrue(u"1"));
}
