// Picture documents over the sample discs as the builder writes them.
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "ui/CDib.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SampleDiscPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        discs = new QTemporaryDir;
        const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        qm::builder::DiscBuilder(book).build(discs->path());
    }
    static void TearDownTestSuite()
    {
        delete discs;
        discs = nullptr;
    }

    void SetUp() override
    {
        const QString root = discs->path();
        stores = std::make_unique<CMediaStores>([root](int disc) -> std::optional<QString> {
            return qm::builder::DiscBuilder::dataFolder(root, disc) + u'/';
        });
        qm::setMediaServices({stores.get(), nullptr, [this](const QString& t) { warnings << t; }});
    }
    void TearDown() override { qm::setMediaServices({}); }

    static CReference picture(std::uint32_t rin, int disc)
    {
        CReference ref;
        ref.SetRin(rin);
        ref.SetMediaType(MEDIA_PICTURE);
        ref.SetDisc(disc);
        return ref;
    }

    static QTemporaryDir* discs;
    std::unique_ptr<CMediaStores> stores;
    QStringList warnings;
};

QTemporaryDir* SampleDiscPictures::discs = nullptr;

TEST_F(SampleDiscPictures, APictureWithCaptionCreditAndHotSpots)
{
    CGrfDocument doc;
    ASSERT_TRUE(doc.Create(picture(1'001'011, 1), false)); // pc001011, Mars
    EXPECT_EQ(doc.GetTitle(), "Mars in a small telescope");
    EXPECT_TRUE(doc.GetCaptionText().ends_with("\r\n\r\nDrawing made for Quillmark."));
    EXPECT_EQ(doc.GetCaptionId(1), 223);
    EXPECT_EQ(doc.GetTextEntry(0), "The northern polar cap of ice.");
    EXPECT_EQ(doc.HitTest(200, 55), 1); // the polar cap lies over the planet's link
    EXPECT_EQ(doc.HitTest(200, 150), 2);
    const auto link = doc.CreateHotSpotReference(2);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetRin(), 101u);
    const auto main = doc.GetPicture();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetWidth(), 400);
    EXPECT_TRUE(doc.CanPrint());
}

TEST_F(SampleDiscPictures, DiscTwoItemsHaveAPreviewOnDiscOne)
{
    CGrfDocument doc;
    ASSERT_TRUE(doc.Create(picture(1'001'022, 2), true)); // pc001022, on disc 2
    EXPECT_EQ(doc.GetTitle(), "The four large moons of Jupiter");
    EXPECT_TRUE(doc.GetThumbnailPicture());
    EXPECT_TRUE(doc.GetSmallPicture());
    EXPECT_EQ(doc.GetPicture(), nullptr); // the preview holds no main picture

    ASSERT_TRUE(doc.Create(picture(1'001'022, 2), false));
    const auto main = doc.GetPicture();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetWidth(), 420);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
