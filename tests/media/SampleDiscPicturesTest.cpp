// Picture documents over the sample discs as the builder writes them.
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "ui/CDib.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the sample discs once for the suite in a temporary folder, then opens their picture
// documents and compares them with the sample content. Each test gets its own media stores, which
// find the data folder of a disc by its number, and SetUp puts them with a warning collector into
// the media services that the documents work through. A test names a picture by RIN and disc,
// calls Create with or without the preview flag, and reads captions, hot spots, permissions and
// lists from the result. The discs are shared by the tests, so a test must only read them.
class SampleDiscPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A static function has no fixture object to store into, so the folder hangs on a static
        // pointer that lives until TearDownTestSuite.
        discs = new QTemporaryDir;
        const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        qm::builder::DiscBuilder(book).build(discs->path());
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the built discs from the file system, so no
        // store may still be reading them by then.
        delete discs;
        discs = nullptr;
    }

    void SetUp() override
    {
        const QString root = discs->path();
        // The root path is captured by value, so the callback stays valid after SetUp returns. The
        // stores get a folder path that already ends in a slash.
        stores = std::make_unique<CMediaStores>([root](int disc) -> std::optional<QString> {
            return qm::builder::DiscBuilder::dataFolder(root, disc) + u'/';
        });
        // The services get a bare pointer to the stores and a callback that holds this fixture, so
        // both are good only as long as the fixture lives.
        qm::setMediaServices({stores.get(), nullptr, [this](const QString& t) { warnings << t; }});
    }
    // This runs before the fixture's members are destroyed, so the services no longer point at the
    // stores or the warning list when those go away.
    void TearDown() override { qm::setMediaServices({}); }

    static CReference picture(std::uint32_t rin, int disc)
    {
        // The disc is given by the caller and not derived from the RIN, so it must be the disc
        // that carries the picture.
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
    // Two hot spots cover this point and the lower number wins. Hits are numbered from 1, while
    // text entries are numbered from 0.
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
    // The last argument asks for the preview: the thumbnail and the small picture are there, but
    // the main picture is null.
    ASSERT_TRUE(doc.Create(picture(1'001'022, 2), true)); // pc001022, on disc 2
    EXPECT_EQ(doc.GetTitle(), "The four large moons of Jupiter");
    EXPECT_TRUE(doc.GetThumbnailPicture());
    EXPECT_TRUE(doc.GetSmallPicture());
    EXPECT_EQ(doc.GetPicture(), nullptr); // the preview holds no main picture

    // The same document is created again without the preview flag, so what the first Create left
    // behind must give way to the full picture.
    ASSERT_TRUE(doc.Create(picture(1'001'022, 2), false));
    const auto main = doc.GetPicture();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetWidth(), 420);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// The members of a group or overlay list as "RIN name" lines.
std::vector<std::string> members(const CReferenceList* list)
{
    // A null list gives an empty result, because the loop condition tests the pointer before it
    // asks for the count.
    std::vector<std::string> out;
    for (int i = 0; list && i < list->GetCount(); ++i)
        out.push_back(std::to_string(list->GetAt(i)->GetRin()) + " " + list->GetAt(i)->GetTitle());
    return out;
}

TEST_F(SampleDiscPictures, GalleryCaptionsCarryParagraphsAndStyleBytes)
{
    CGrfDocument doc;
    ASSERT_TRUE(doc.Create(picture(1'001'013, 1), false)); // pc001013, the gallery
    // The bytes \x81 and \x82 each open a styled run and \x80 closes it. They stay in the text, so
    // code that counts or compares characters meets them.
    EXPECT_EQ(
        doc.GetCaptionText(),
        "Four pictures of our \x81solar system\x80: the \x82Sun\x80, Mars and Jupiter."
        "\r\n\r\nClick Mars or Jupiter to read about it, the Sun to hear a note, or the ring to "
        "read a short note. \x81Open the group\x80 to see the pictures one after the "
        "other.\r\n\r\nDrawings made for Quillmark.");
    // The credit is available by itself and also stands as the last paragraph of the caption text.
    EXPECT_EQ(doc.GetCreditText(), "Drawings made for Quillmark.");

    // A caption that opens with a styled run, on disc 2.
    ASSERT_TRUE(doc.Create(picture(1'001'023, 2), false));
    EXPECT_TRUE(doc.GetCaptionText().starts_with("\x82The Great Red Spot\x80 is a storm"));

    // A caption without a credit keeps its closing break.
    ASSERT_TRUE(doc.Create(picture(1'001'016, 1), false));
    // The two line breaks that would part the caption from a credit are there even when no credit
    // follows.
    EXPECT_EQ(doc.GetCaptionText(),
              "Landing sites of craft sent to Mars, marked with rings.\r\n\r\n");
    EXPECT_EQ(doc.GetCreditText(), "");
}

TEST_F(SampleDiscPictures, GalleryPermissionsCoverYesNoAndNeither)
{
    // A picture marked neither way may be printed but not copied, so the two permissions cannot be
    // derived from one another.
    const struct {
        std::uint32_t rin;
        int disc;
        bool copy, print;
    } cases[] = {
        {1'001'013, 1, true, true},   // 'Y'
        {1'001'014, 1, false, false}, // 'N'
        {1'001'015, 1, false, true},  // neither
        {1'001'023, 2, false, true},  // neither, on disc 2
        {1'001'024, 2, false, false}, // 'N', on disc 2
    };
    for (const auto& c : cases) {
        CGrfDocument doc;
        ASSERT_TRUE(doc.Create(picture(c.rin, c.disc), false)) << c.rin;
        EXPECT_EQ(doc.CanCopy(), c.copy) << c.rin;
        EXPECT_EQ(doc.CanPrint(), c.print) << c.rin;
    }
}

TEST_F(SampleDiscPictures, GalleryHotSpotsOfEveryKind)
{
    CGrfDocument doc;
    ASSERT_TRUE(doc.Create(picture(1'001'013, 1), false));
    ASSERT_EQ(doc.GetHotSpotCount(), 10);
    // The meaning of `value` depends on the kind: a RIN for a link, a sound number for a sound,
    // and 0 and unused for a caption, which is checked by `captionId`.
    const struct {
        int x, y;
        int hot;
        std::uint16_t kind;
        std::uint32_t value;
        int captionId;
    } cases[] = {
        {50, 120, 1, GrfHotSpot::kSound, 1, 0},         // the Sun plays a sound
        {170, 115, 2, GrfHotSpot::kLink, 101, 0},       // Mars: an article
        {300, 80, 3, GrfHotSpot::kLink, 102, 0},        // Jupiter: an article
        {240, 120, 4, GrfHotSpot::kCaption, 0, 223},    // the ring, outside the planet
        {430, 120, 5, GrfHotSpot::kLink, 3'000'001, 0}, // a map
        {320, 30, 6, GrfHotSpot::kCaption, 0, 224},
        {430, 30, 7, GrfHotSpot::kLink, 1'001'031, 0}, // a picture
        {430, 60, 8, GrfHotSpot::kLink, 4'020'001, 0}, // a video
        {430, 90, 9, GrfHotSpot::kLink, 6'000'002, 0}, // a sound item
        {458, 218, 10, GrfHotSpot::kCaption, 0, 225},  // by the bottom-right corner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.HitTest(c.x, c.y), c.hot) << c.hot;
        // HitTest, GetCaptionId and CreateHotSpotReference count hot spots from 1, but GetHotSpot
        // counts from 0. Hit 10 is therefore read at index 9, the last of the ten.
        const GrfHotSpot* spot = doc.GetHotSpot(c.hot - 1);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->kind, c.kind) << c.hot;
        EXPECT_EQ(doc.GetCaptionId(c.hot), c.captionId) << c.hot;
        if (c.kind == GrfHotSpot::kLink) {
            const auto target = doc.CreateHotSpotReference(c.hot);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->GetRin(), c.value);
        } else if (c.kind == GrfHotSpot::kSound) {
            EXPECT_EQ(doc.GetHotSpotSound(c.hot), c.value);
        }
    }
    EXPECT_EQ(doc.GetTextEntry(1), "Dark sky: the planets shine by the Sun's light.");
}

TEST_F(SampleDiscPictures, GalleryGroupsAndOverlaysResolveToPictures)
{
    CGrfDocument gallery;
    ASSERT_TRUE(gallery.Create(picture(1'001'013, 1), false));
    const auto group = gallery.GetGroupList();
    // The members are compared in list order. 1001022 is an item of disc 2, yet its title is known
    // to this disc 1 gallery.
    EXPECT_EQ(
        members(group.get()),
        (std::vector<std::string>{"1001011 Mars in a small telescope", "1001012 Olympus Mons",
                                  "1001021 Jupiter and its bands",
                                  "1001022 The four large moons of Jupiter", "1001031 The Sun"}));
    // A picture without overlays answers with a null list, not an empty one, so callers must test
    // the pointer.
    EXPECT_EQ(gallery.GetOverlayList(), nullptr);
    // Every member opens as a picture document of its own disc.
    for (int i = 0; i < group->GetCount(); ++i) {
        CGrfDocument member;
        const std::uint32_t rin = group->GetAt(i)->GetRin();
        EXPECT_TRUE(member.Create(picture(rin, rin == 1'001'022 ? 2 : 1), false)) << rin;
    }

    CGrfDocument mars;
    ASSERT_TRUE(mars.Create(picture(1'001'014, 1), false));
    ASSERT_EQ(mars.GetNamedItemCount(), 1);
    EXPECT_EQ(mars.GetNamedItem(0)->name, "MAP_OLAY");
    EXPECT_EQ(members(mars.GetOverlayList().get()),
              (std::vector<std::string>{"1001015 Canals as once drawn", "1001016 Landing sites"}));
    EXPECT_EQ(mars.GetGroupList(), nullptr);

    // A disc-2 picture whose group reaches back to disc 1; its preview sits on disc 1.
    CGrfDocument moons;
    // Even the preview carries the group, so its four members can be listed while the main picture
    // is absent.
    ASSERT_TRUE(moons.Create(picture(1'001'024, 2), true));
    EXPECT_EQ(members(moons.GetGroupList().get()).size(), 4u);
    EXPECT_TRUE(moons.GetSmallPicture());
    EXPECT_EQ(moons.GetPicture(), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
