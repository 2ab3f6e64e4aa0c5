// The checks of the Options dialog's fields and the settings it reads and writes.

#include "OptionsFakes.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qm;
using namespace optionstest;
namespace s = qm::settings;

namespace {

// Each row pairs the text typed with the text kept, where nullopt means the entry is refused. Up
// to five digits are kept as typed, leading zero included, and a value above 65535 is cut down to
// 65535, so 65536 and 99999 both end there. A sixth digit is refused outright instead of being cut
// down.
TEST(OptionsChecks, PageCounts)
{
    const struct {
        const char* typed;
        std::optional<QString> kept;
    } cases[] = {
        {"070", QStringLiteral("070")},
        {"0", QStringLiteral("0")},
        {"65535", QStringLiteral("65535")},
        {"65536", QStringLiteral("65535")},
        {"99999", QStringLiteral("65535")},
        {"123456", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"1a", std::nullopt},
        {" 5", std::nullopt},
        {"\u0665", std::nullopt}, // an Arabic-Indic five
    };
    // The text is decoded from UTF-8 so that the Arabic-Indic five arrives as one character.
    // Unicode classes it as a digit, so a check that took any Unicode digit would let it through.
    for (const auto& c : cases)
        EXPECT_EQ(options::CheckPageCount(QString::fromUtf8(c.typed)), c.kept) << c.typed;
}

TEST(OptionsChecks, PathNames)
{
    // A trailing separator belongs to an acceptable path, and a colon is accepted right after a
    // drive letter.
    EXPECT_TRUE(options::IsValidPathName("/home/reader/notes/"));
    EXPECT_TRUE(options::IsValidPathName("C:/notes/"));
    // The first colon is the drive's and would pass; the second one makes the path invalid.
    EXPECT_FALSE(options::IsValidPathName("C:/notes:old/"));
    // Each forbidden character is put into a path that is otherwise valid, so it alone can cause
    // the refusal. A failure prints its code number.
    for (QChar c : QStringLiteral("\\*?\"<>|"))
        EXPECT_FALSE(options::IsValidPathName(QStringLiteral("/tmp/a") + c + u'/'))
            << int(c.unicode());
    EXPECT_TRUE(options::kInvalidPath.startsWith(
        "Invalid path name. The following characters may not be used in a path name:\n    "
        "' \\ ', ' : ',  ' ? ',"));
}

// One ScriptedPrompts serves the whole test and keeps what it was told, so the steps depend on
// their order: warnings are cleared before a step that compares them, while questions must stay
// empty until the missing folder is reached.
TEST(OptionsChecks, Folders)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ScriptedPrompts prompts;

    // An empty path has a warning of its own, distinct from the one for forbidden characters.
    EXPECT_EQ(options::ValidateFolder("", prompts), std::nullopt);
    EXPECT_EQ(prompts.warnings, QStringList{options::kPathEmpty});

    // An existing folder gains its trailing separator and asks nothing.
    EXPECT_EQ(options::ValidateFolder(root, prompts), root + u'/');
    EXPECT_TRUE(prompts.questions.isEmpty());

    prompts.warnings.clear();
    // The characters are checked before the disk: this folder is missing too, yet no question
    // about creating it is asked.
    EXPECT_EQ(options::ValidateFolder(root + "/a|b", prompts), std::nullopt);
    EXPECT_EQ(prompts.warnings, QStringList{options::kInvalidPath});
    EXPECT_TRUE(prompts.questions.isEmpty());

    // A missing folder: declined stays missing; accepted is created, one level.
    const QString missing = root + "/notes";
    // The scripted answer still counts as a no here, so the question is asked and nothing is
    // created.
    EXPECT_EQ(options::ValidateFolder(missing, prompts), std::nullopt);
    EXPECT_EQ(prompts.questions, QStringList{options::kAskCreate});
    EXPECT_FALSE(QFileInfo::exists(missing));
    prompts.answer = true;
    EXPECT_EQ(options::ValidateFolder(missing, prompts), missing + u'/');
    EXPECT_TRUE(QFileInfo(missing).isDir());

    // Two levels missing, or a file in the folder's place, cannot be created.
    prompts.warnings.clear();
    // The answer is still yes from the step before, so creation is tried and fails because the
    // parent "x" is missing too.
    EXPECT_EQ(options::ValidateFolder(root + "/x/y", prompts), std::nullopt);
    QFile file(root + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The trailing separator does not turn a plain file into a folder.
    EXPECT_FALSE(options::FolderExists(root + "/plain/"));
    EXPECT_EQ(options::ValidateFolder(root + "/plain", prompts), std::nullopt);
    // One warning for each of the two failures above.
    EXPECT_EQ(prompts.warnings, QStringList({options::kCannotCreate, options::kCannotCreate}));
}

TEST(OptionsChecks, WordProcessor)
{
    ScriptedPrompts prompts;
    EXPECT_TRUE(options::ValidateProgram("/bin/sh", prompts));
    EXPECT_FALSE(options::ValidateProgram("/nonexistent/editor", prompts));
    EXPECT_FALSE(options::ValidateProgram("", prompts));
    // The empty name gets the same warning as a missing program, so two refusals leave two equal
    // entries.
    EXPECT_EQ(prompts.warnings, QStringList({options::kFileNotFound, options::kFileNotFound}));
}

TEST(OptionsSettings, ReadsDefaultsForAnEmptySection)
{
    RecordingServices app;
    // The variable is set only around the read, so that later tests in this process do not see it.
    // The temporary folder comes from it, with a separator added.
    qputenv("VMPATH", "/var/vm");
    const OptionsValues v = ReadOptions(app, app.GetProgramDir(), "/usr/bin/editor");
    qunsetenv("VMPATH");
    EXPECT_EQ(v.disc1, DiscPlace{});
    EXPECT_EQ(v.disc2, DiscPlace{});
    // With no key stored, the sticky notes go to the program's folder and the word processor is
    // the third argument of ReadOptions.
    EXPECT_EQ(v.stickyNoteFolder, "/opt/quillmark/");
    EXPECT_EQ(v.tempFolder, "/var/vm/");
    EXPECT_EQ(v.wordProcessor, "/usr/bin/editor");
    EXPECT_EQ(v.maxPages, "0");
    EXPECT_TRUE(v.graphicsPrinting);
    EXPECT_FALSE(v.limitPrintLength);
    EXPECT_TRUE(v.video);
    EXPECT_TRUE(v.soundClips);
    EXPECT_TRUE(v.automaticAudio);
}

TEST(OptionsSettings, WritesTheKeysInOrder)
{
    RecordingServices app;
    // Disc 1 starts on a drive and disc 2 in a folder. They are swapped below, so both directions
    // of the change are tested.
    app.WriteProfileValue(s::kSectionProduct, s::kKeyCD1Drive, QStringLiteral("/media/cdrom/"));
    app.WriteProfileValue(s::kSectionFiles, s::kKeyCD2Dir, QStringLiteral("/srv/disc2"));
    app.WriteProfileValue(s::kSectionProduct, s::kKeyDisableVideo, QStringLiteral("y"));
    // Forgets the writes that set up the section, leaving only those of WriteOptions to compare.
    app.written.clear();
    OptionsValues v = ReadOptions(app, app.GetProgramDir(), {});
    EXPECT_EQ(v.disc1, (DiscPlace{DiscPlace::Kind::Drive, "/media/cdrom/"}));
    EXPECT_EQ(v.disc2, (DiscPlace{DiscPlace::Kind::DataFolder, "/srv/disc2/"}));
    EXPECT_FALSE(v.video);
    v.disc1 = {DiscPlace::Kind::DataFolder, QStringLiteral("/srv/disc1/info_dat/")};
    v.disc2 = {DiscPlace::Kind::Drive, QStringLiteral("/media/cdrom1/")};
    v.limitPrintLength = true;
    v.maxPages = QStringLiteral("070");
    v.automaticAudio = false;
    WriteOptions(app, v);
    // Removed keys are recorded as well: CD1 is in the list although its value is gone afterwards.
    // CD2 comes twice because the drive and the folder use the same key name in two sections.
    EXPECT_EQ(app.written, QStringList({"CD1", "DataDir", "CD2", "CD2", "SNL", "TFL", "WPL", "DGP",
                                        "LPL", "MP", "DVA", "DSC", "PAA"}));
    const auto value = [&app](QStringView key, QStringView section = s::kSectionProduct) {
        return app.GetProfileValue(section, key, QStringLiteral("<none>"));
    };
    // A disc's drive and its data folder exclude each other.
    EXPECT_EQ(value(s::kKeyCD1Drive), "<none>");
    EXPECT_EQ(value(s::kKeyDataDir, s::kSectionFiles), "/srv/disc1/info_dat/");
    EXPECT_EQ(value(s::kKeyCD2Drive), "/media/cdrom1/");
    EXPECT_EQ(value(s::kKeyCD2Dir, s::kSectionFiles), "<none>");
    // The stored sense is reversed for the keys that disable something: printing graphics gives
    // "n", and video switched off gives "y".
    EXPECT_EQ(value(s::kKeyDisableGraphicsPrinting), "n");
    EXPECT_EQ(value(s::kKeyLimitPrintout), "y");
    EXPECT_EQ(value(s::kKeyDisableVideo), "y");
    EXPECT_EQ(value(s::kKeyPlayAudio), "n");
    // What the printing code reads.
    EXPECT_EQ(app.GetProfileInt(s::kSectionProduct, s::kKeyMaxPages, -1), 70);
}

TEST(OptionsSettings, DiscOnesPlaceLeavesASplashPictureThatIsFound)
{
    QTemporaryDir dir;
    const QString withSplash = dir.filePath("disc/info_dat/");
    const QString withoutSplash = dir.filePath("bare/info_dat/");
    const QString program = dir.filePath("program/");
    for (const QString& folder : {withSplash, withoutSplash, program})
        ASSERT_TRUE(QDir().mkpath(folder));
    const auto touch = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    // The index file is what makes a folder count as disc 1's. The program's folder gets none and
    // so serves as the folder without the disc.
    for (const QString& folder : {withSplash, withoutSplash})
        ASSERT_TRUE(touch(folder + "CompressedMedia1.idx"));
    ASSERT_TRUE(touch(withSplash + "SPLASH.BMP"));
    ASSERT_TRUE(touch(program + "splash.bmp"));
    const QString none = QStringLiteral("<none>");
    using Kind = DiscPlace::Kind;
    // A missing "Splash" value stays missing if the disc has a picture, else it becomes the
    // program's picture, or empty if there is none. A value naming an existing file or an empty
    // one is kept. A value naming a lost file is replaced by the program's picture even if the
    // disc has its own. Any drive, or a folder without the disc, leaves the value alone.
    const struct {
        const char* what;
        DiscPlace disc1;
        QString before;     // the "Splash" value before the dialog's OK
        bool programSplash; // the program's folder holds its picture
        QString after;
    } cases[] = {
        {"the disc's own picture", {Kind::DataFolder, withSplash}, none, true, none},
        {"the program's picture",
         {Kind::DataFolder, withoutSplash},
         none,
         true,
         program + "splash.bmp"},
        {"no picture at all", {Kind::DataFolder, withoutSplash}, none, false, ""},
        {"a named picture",
         {Kind::DataFolder, withoutSplash},
         withSplash + "SPLASH.BMP",
         false,
         withSplash + "SPLASH.BMP"},
        {"a picture gone",
         {Kind::DataFolder, withSplash},
         dir.filePath("gone.bmp"),
         true,
         program + "splash.bmp"},
        {"no splash chosen", {Kind::DataFolder, withoutSplash}, "", true, ""},
        {"any drive", {}, dir.filePath("gone.bmp"), true, dir.filePath("gone.bmp")},
        {"a folder without the disc", {Kind::DataFolder, program}, none, true, none},
    };
    for (const auto& c : cases) {
        RecordingServices app;
        // The "nothing" folder is never created, so no picture can be found there.
        app.programDir = c.programSplash ? program : dir.filePath("nothing/");
        if (c.before != none)
            app.WriteProfileValue(s::kSectionFiles, s::kKeySplash, c.before);
        OptionsValues v = ReadOptions(app, app.GetProgramDir(), {});
        v.disc1 = c.disc1;
        WriteOptions(app, v);
        EXPECT_EQ(app.GetProfileValue(s::kSectionFiles, s::kKeySplash, none), c.after) << c.what;
    }
}

} // namespace
