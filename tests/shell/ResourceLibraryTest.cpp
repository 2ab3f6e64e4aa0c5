/*
 * Checks how a screen width selects a bundle, how that bundle is loaded or first fetched into the
 * program folder, and how palettes are read out of the program's own bundle. The fixture gives
 * each test a temporary program folder and load hooks that count folder lookups and collect error
 * texts. Tests place real built bundles, damaged bytes or nothing there, call the library, then
 * compare both its answers and what the hooks recorded. Program and screen bundles load
 * separately, and palettes need the program bundle first.
 */
#include "shell/AppPalettes.h"
#include "shell/ResourceLibrary.h"
#include "shell/ScreenClass.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBuiltBundles = QStringLiteral(QM_BUNDLE_DIR);

TEST(ScreenClass, FromTheScreenWidth)
{
    // The widths sit on both sides of each step: 640 is still class 0 and 641 is class 1, 1023 is
    // class 1 and 1024 is class 2.
    const struct {
        int width;
        int screenClass;
    } rows[] = {{320, 0}, {640, 0}, {641, 1}, {800, 1}, {1023, 1}, {1024, 2}, {1920, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(qm::screenClassForWidth(row.width), row.screenClass);
    }
    EXPECT_EQ(qm::ScreenMetrics::forSize({800, 600}).screenClass, 1);
    EXPECT_EQ(qm::ResourceLibrary::bundleName(2), "qm_res2.rcc");
}

class ResourceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        programDir = temp.path() + QStringLiteral("/program/");
        // Both folder paths end in a slash because the tests append file names directly. The
        // resource folder lies inside the program folder, so one mkpath creates both.
        resourceDir = programDir + QStringLiteral("Resource/");
        QDir().mkpath(resourceDir);
        hooks.locateResourceFolder = [this]() -> std::optional<QString> {
            ++lookups;
            if (discAbsent)
                return std::nullopt;
            return resourceDir;
        };
        hooks.reportError = [this](const QString& text) { messages << text; };
    }

    // QFile::copy does not overwrite, so an existing target is removed first. A failed assertion
    // here returns only from this helper; the calling test goes on with the failure recorded.
    static void copyBuilt(const QString& name, const QString& to)
    {
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(kBuiltBundles + u'/' + name, to)) << name.toStdString();
    }

    QTemporaryDir temp;
    QString programDir, resourceDir;
    qm::ResourceLibrary::LoadHooks hooks;
    QStringList messages;
    // Counts the hook's calls, so a test can tell a bundle found in place (0) from one that had to
    // be fetched.
    int lookups = 0;
    bool discAbsent = false;
};

TEST_F(ResourceLibraryTest, BundleBesideTheProgramIsLoaded)
{
    copyBuilt("qm_res1.rcc", programDir + "qm_res1.rcc");
    copyBuilt("qm_app.rcc", programDir + "qm_app.rcc");
    qm::ResourceLibrary library;
    ASSERT_TRUE(library.loadProgramResources(programDir));
    ASSERT_TRUE(library.loadScreenBundle(1, programDir, hooks));
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(messages.isEmpty());

    // Ids from 7000 on come from the screen-class bundle, drawn for its size; below 7000 from
    // the program's own bundle.
    EXPECT_EQ(library.bitmap(7223).size(), QSize(50, 15));
    EXPECT_EQ(library.bitmap(239).size(), QSize(26, 17));
    EXPECT_FALSE(library.find(qm::ResourceKind::Palette, 130).isEmpty());
    EXPECT_FALSE(library.find(qm::ResourceKind::Icon, 31234).isEmpty());
    EXPECT_TRUE(library.bitmap(6999).isNull());
    EXPECT_FALSE(library.find(qm::ResourceKind::Sound, 9029).isEmpty());
    EXPECT_TRUE(library.find(qm::ResourceKind::Sound, 9033).isEmpty());
}

TEST_F(ResourceLibraryTest, MissingOrEmptyBundleIsCopiedFromTheResourceFolder)
{
    copyBuilt("qm_res2.rcc", resourceDir + "qm_res2.rcc");
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile);
        // Both passes share the folder, so the copy made by the first must go; otherwise the
        // second pass would find a usable bundle and make no lookup.
        QFile::remove(programDir + "qm_res2.rcc");
        if (emptyFile)
            qmtest::writeFile(programDir + "qm_res2.rcc", {});
        qm::ResourceLibrary library;
        ASSERT_TRUE(library.loadScreenBundle(2, programDir, hooks));
        // Equal sizes show that the full bundle took the place of the zero-byte file too.
        EXPECT_EQ(QFileInfo(programDir + "qm_res2.rcc").size(),
                  QFileInfo(resourceDir + "qm_res2.rcc").size());
        EXPECT_EQ(library.bitmap(7223).size(), QSize(64, 19)); // 50 × 15 scaled by 1.28
    }
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ResourceLibraryTest, MissingBundleWithoutTheDiscIsNotLoadedSilently)
{
    discAbsent = true;
    qm::ResourceLibrary library;
    EXPECT_FALSE(library.loadScreenBundle(0, programDir, hooks));
    EXPECT_FALSE(library.screenBundleLoaded());
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ResourceLibraryTest, FailedCopyAndDamagedBundleAreReported)
{
    qm::ResourceLibrary library;
    // The resource folder lacks the bundle: the copy fails, then the load.
    EXPECT_FALSE(library.loadScreenBundle(0, programDir, hooks));
    // Stops the test here if the count differs, since both entries are indexed next.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Copy file failed:  " + resourceDir + "qm_res0.rcc");
    EXPECT_EQ(messages[1], qm::ResourceLibrary::unableToLoadMessage(programDir + "qm_res0.rcc"));
    EXPECT_TRUE(messages[1].startsWith("Unable to load:  " + programDir + "qm_res0.rcc.\n"));
    // A failed copy leaves no file behind that a later load could mistake for a bundle.
    EXPECT_FALSE(QFile::exists(programDir + "qm_res0.rcc"));

    // Bytes that are not a resource bundle are never loaded.
    messages.clear();
    // The file is present and not empty, so no copy is tried and the load's message is the only
    // one.
    qmtest::writeFile(programDir + "qm_res0.rcc", QByteArray(4096, 'x'));
    EXPECT_FALSE(library.loadScreenBundle(0, programDir, hooks));
    EXPECT_EQ(messages, QStringList{qm::ResourceLibrary::unableToLoadMessage(
                            programDir + "qm_res0.rcc")});
    // The length 8 is given because the literal holds zero bytes; without it the array would end
    // after "qres". A correct beginning with nothing behind it must still be refused.
    qmtest::writeFile(programDir + "qm_app.rcc", QByteArray("qres\0\0\0\3", 8));
    EXPECT_FALSE(library.loadProgramResources(programDir));
}

TEST_F(ResourceLibraryTest, PalettesFromTheProgramResources)
{
    qm::ResourceLibrary library;
    qm::AppPalettes palettes;
    EXPECT_FALSE(palettes.load(library)); // no program bundle yet

    copyBuilt("qm_app.rcc", programDir + "qm_app.rcc");
    ASSERT_TRUE(library.loadProgramResources(programDir));
    ASSERT_TRUE(palettes.load(library));
    EXPECT_EQ(palettes.palette().size(), 256);
    EXPECT_EQ(palettes.secondPalette().size(), 74);
    EXPECT_EQ(palettes.thirdPalette().size(), 58);

    const qm::ColorResolver app(palettes.palette());
    const struct {
        int index;
        QColor color;
    } telling[] = {{10, QColor(255, 255, 254)}, {11, QColor(74, 74, 74)},
                   {21, QColor(206, 181, 148)}, {42, QColor(255, 255, 2)},
                   {56, QColor(198, 198, 222)}, {58, QColor(74, 74, 148)},
                   {0, QColor(0, 0, 0)},        {255, QColor(255, 255, 255)}};
    for (const auto& row : telling) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(app.resolve(qm::paletteIndex(row.index)), row.color);
    }
    // The first 64 entries are common to both palettes, so an index from 0 to 63 gives the same
    // colour in either.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(palettes.palette().color(i), palettes.secondPalette().color(i)) << i;
    // The value reads as alpha, red, green, blue: red 255, green 251, blue 240.
    EXPECT_EQ(palettes.secondPalette().color(64), QColor(0xFFFFFBF0)); // system entry 246
}

} // namespace
