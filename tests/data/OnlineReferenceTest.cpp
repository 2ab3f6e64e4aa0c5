// References to downloaded items: their path in the download folder, whether they are there,
// the one warning about a missing folder, and copies.

#include "data/reference/OnlineReference.h"

#include "ReferenceTestSupport.h"
#include "support/TestData.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// A download folder given as `setting`, and the warnings the references report.
class OnlineReferenceTest : public ::testing::Test {
protected:
    // Sets the services shared by the references: the third supplies the download folder and the
    // fourth takes the warnings; the first two aren't needed here. The setting is captured by
    // value because the function is called after install() has returned.
    void install(const QString& setting)
    {
        qm::setReferenceServices({nullptr, nullptr, [setting] { return setting; },
                                  [this](const QString& text) { warnings << text; }});
    }
    // The installed function for warnings points to this fixture, so it must be removed before the
    // fixture is destroyed.
    void TearDown() override { qm::setReferenceServices({}); }

    QTemporaryDir downloads;
    QStringList warnings;
};

const CRin kOnlineArticle(10'012'345);

} // namespace

TEST_F(OnlineReferenceTest, PathHasOneSeparatorWhateverTheSetting)
{
    qmtest::writeFile(downloads.filePath(QStringLiteral("012345.rcv")), "text");
    // The folder is given without and with a slash at its end; both must lead to the same path.
    // GetDirectory returns it with the slash.
    for (const QString& setting : {downloads.path(), downloads.path() + QLatin1Char('/')}) {
        install(setting);
        COnlineReference reference(kOnlineArticle, QStringLiteral("012345.rcv"));
        EXPECT_EQ(reference.GetFilePath(), downloads.path() + QStringLiteral("/012345.rcv"));
        EXPECT_EQ(reference.GetDirectory(false), downloads.path() + QLatin1Char('/'));
        EXPECT_TRUE(reference.IsAvailable());
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(OnlineReferenceTest, EmptyOrUnsafeNamesAreNeverAvailable)
{
    install(downloads.path());
    // The sub folder and the files really exist, so a refusal below comes from the name and not
    // from a file that isn't there.
    QDir(downloads.path()).mkpath(QStringLiteral("sub"));
    qmtest::writeFile(downloads.filePath(QStringLiteral("sub/a.rcv")), "x");
    qmtest::writeFile(downloads.filePath(QStringLiteral(".hidden")), "x");
    qmtest::writeFile(downloads.filePath(QStringLiteral("x..rcv")), "x");
    for (const char* name :
         {"", "sub/a.rcv", "sub\\a.rcv", "../etc.rcv", ".hidden", "x..rcv", "/etc/passwd"}) {
        // Refused are an empty name, a slash of either kind, a leading dot and two dots in a row,
        // even inside a name as in "x..rcv". Such a name gives an empty path.
        COnlineReference reference(kOnlineArticle, QString::fromLatin1(name));
        EXPECT_EQ(reference.GetFilePath(), QString()) << name;
        EXPECT_FALSE(reference.IsAvailable()) << name;
    }
    // The folder is there, and the warning is about the folder only.
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(OnlineReferenceTest, NotYetDownloadedIsUnavailableWithoutAWord)
{
    install(downloads.path());
    COnlineReference reference(kOnlineArticle, QStringLiteral("012345.rcv"));
    EXPECT_FALSE(reference.IsAvailable());
    // The path is built whether or not the file exists, so the caller can know where the item
    // would be.
    EXPECT_EQ(reference.GetFilePath(), downloads.path() + QStringLiteral("/012345.rcv"));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(OnlineReferenceTest, DeletedOrUnsetFolderIsReportedOncePerCall)
{
    const QString gone = downloads.path() + QStringLiteral("/gone");
    // The three settings are a folder that doesn't exist, no setting at all, and a path that leads
    // to a file instead of a folder.
    for (const QString& setting : {gone, QString(), downloads.filePath(QStringLiteral("file"))}) {
        qmtest::writeFile(downloads.filePath(QStringLiteral("file")), "x");
        warnings.clear();
        install(setting);
        COnlineReference reference(kOnlineArticle, QStringLiteral("012345.rcv"));
        EXPECT_FALSE(reference.IsAvailable());
        EXPECT_EQ(reference.GetDirectory(true), std::nullopt);
        // The two calls above must leave exactly one warning between them.
        EXPECT_EQ(warnings, QStringList{QString::fromLatin1(COnlineReference::kFolderMissing)})
            << setting.toStdString();
    }
}

TEST_F(OnlineReferenceTest, CloneIsIndependent)
{
    install(downloads.path());
    COnlineReference reference(kOnlineArticle, QStringLiteral("012345.rcv"));
    reference.SetTitle("Original");
    std::unique_ptr<CReference> clone = reference.Clone();
    reference.SetTitle("Changed");
    // Assign replaces RIN and file name of the original after the clone was made; the clone must
    // still show the old values, title included.
    reference.Assign(COnlineReference(CRin(11'000'001), QStringLiteral("pc000001.grf")));

    // Clone returns the base type, so the cast checks that the copy is still an online reference
    // and not just its base part.
    auto* online = dynamic_cast<COnlineReference*>(clone.get());
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->GetFileName(), QStringLiteral("012345.rcv"));
    EXPECT_EQ(online->GetRin(), 10'012'345u);
    EXPECT_EQ(online->GetTitle(), "Original");
    EXPECT_EQ(reference.GetFileName(), QStringLiteral("pc000001.grf"));
}

TEST(MiniArticleReference, CarriesTheUpdateAsItsLinkText)
{
    CMiniArticleReference reference(CRin(10'000'077), "Update", "New figures for 1999.");
    EXPECT_EQ(reference.GetRin(), 10'000'077u);
    EXPECT_EQ(reference.GetTitle(), "Update");
    EXPECT_EQ(reference.GetLinkString(), "New figures for 1999.");
    EXPECT_EQ(reference.GetMediaType(), qm::kMediaMiniArticle);
    // The copy must not turn into an online reference, as there is no file in the download folder
    // behind it. The temporary clone lives until the end of the statement, long enough for the
    // cast.
    EXPECT_EQ(dynamic_cast<COnlineReference*>(reference.Clone().get()), nullptr);
}
