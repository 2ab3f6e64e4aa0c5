// The thumbnail factory over a small content database and a fake picture-record source: the
// thumbnail and caption of every kind, the failures that give none, and the cached recordsets.
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CAudioTextThumb.h"
#include "media/ui/CBitmapThumb.h"
#include "media/ui/CMiniArtThumb.h"
#include "media/ui/CTextThumb.h"
#include "media/ui/CThumbnailFactory.h"
#include "media/ui/ThumbnailMaker.h"
#include "support/ThumbnailServices.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

constexpr std::uint32_t kArticle = 101;
// No First Line row is written for this RIN, so an article under it still gets a card but with an
// empty caption.
constexpr std::uint32_t kArticleWithoutLine = 102;
constexpr std::uint32_t kPicture = 1'001'011;
constexpr std::uint32_t kBarePicture = 1'001'012; // its record has no thumbnail picture
constexpr std::uint32_t kLostPicture = 1'001'013; // its record does not load
constexpr std::uint32_t kMap = 2'000'001;
constexpr std::uint32_t kSound = 6'000'042;
constexpr std::uint32_t kLostSound = 6'000'043;
// This RIN has a flag row and no First Line row, so its caption has to come from the flag table.
constexpr std::uint32_t kOnline = 10'000'950;

/// An item not downloaded yet.
class OnlineItem : public CReference {
public:
    using CReference::CReference;
    bool IsAvailable() const override { return false; }
    // Copying as OnlineItem keeps the override; a copy made as a plain CReference would lose this
    // class's answer from IsAvailable.
    std::unique_ptr<CReference> Clone() const override
    {
        return std::make_unique<OnlineItem>(*this);
    }
};

// The default title is also the first word of kArticle's first line. The card test relies on that
// to see the repeated title cut from the line.
CReference item(std::uint32_t rin, std::uint32_t kind, std::string title = "Mars")
{
    CReference ref;
    ref.SetRin(rin);
    ref.SetMediaType(kind);
    ref.SetTitle(std::move(title));
    return ref;
}

std::unique_ptr<CDib> picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return std::make_unique<CDib>(CDib::fromImage(image));
}

class ThumbnailFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromLatin1(qm::kDatabaseFileName));
        {
            // The writer lives inside this block, so it has finished and been destroyed before the
            // database opens the same path.
            qm::ContentDatabaseWriter w(path);
            // First Line rows are keyed by the RIN written as seven digits, so kArticle, 101,
            // becomes "0000101". kBarePicture has no row, which is why its card is expected with
            // an empty caption.
            w.Add(qm::FirstLineRow{"0000101", "Mars is the fourth planet."});
            w.Add(qm::FirstLineRow{"1001011", "The red surface."});
            w.Add(qm::FirstLineRow{"6000042", "A rover's wheels on the sand."});
            w.Add(qm::FirstLineRow{"6000043", "Wind."});
            qm::FlagFileRow flag;
            // The flag row is keyed by the RIN's file code, taken from CRin rather than spelled
            // out as digits like the rows above.
            flag.rit = QString::fromStdString(CRin(kOnline).GetFileCode());
            flag.title = "The Comet of the Month";
            flag.description = "A visitor from the outer solar system.";
            w.Add(flag);
            // The last field, not the name in the second, is the caption the tests expect for this
            // timeline item.
            w.Add(qm::TimelineRow{8'000'001, "Sputnik", 160, "Space exploration"});
            w.Finish();
        }
        db.SetReporter([this](qm::ReportIcon, const QString& text) { dbReports << text; });
        db.Open(path);

        CThumbnailFactory::Services services;
        // The services reach the fixture through this, so a test can change an answer, such as
        // soundFolderFound, after the factory has been built.
        services.database = [this] { return &db; };
        services.readPicture =
            [this](const CReference& ref,
                   bool withPicture) -> std::optional<CThumbnailFactory::PictureRecord> {
            ++reads;
            const std::uint32_t rin = ref.GetRin();
            // An empty result stands for a record that does not load. kBarePicture is a different
            // case: its record loads, but the thumbnail in it stays empty.
            if (rin == kLostPicture || rin == kLostSound)
                return std::nullopt;
            CThumbnailFactory::PictureRecord record;
            // No test expects the caption "Picture", so a factory that captioned pictures from
            // their record instead of the First Line table would fail. Maps are the kind whose
            // record title is expected.
            record.title = rin == kMap ? "Map of Mars" : "Picture";
            if (withPicture && rin != kBarePicture)
                record.thumbnail = picture(100, 75);
            return record;
        };
        services.soundFolder = [this]() -> std::optional<QString> {
            if (!soundFolderFound)
                return std::nullopt;
            return dir.path() + u'/';
        };
        services.report = [this](const QString& text) { reports << text; };
        factory = std::make_unique<CThumbnailFactory>(std::move(services));
    }

    // Members are destroyed in reverse order: the factory goes before the database it draws on,
    // and the database before the folder that holds its file.
    QTemporaryDir dir;
    CQMDatabase db;
    std::unique_ptr<CThumbnailFactory> factory;
    // Texts from the factory's own report service. Database errors go to dbReports, so a test can
    // tell which of the two spoke.
    QStringList reports;
    QStringList dbReports;
    bool soundFolderFound = true;
    int reads = 0;
};

enum class Shape { None, Text, Bitmap, Audio, MiniArticle };

// Names a thumbnail by its class. CTextThumb is asked last, so a thumbnail that is also one of the
// other classes is named by that class. A null pointer and a class not listed here both give None.
Shape shapeOf(const CThumbnail* thumb)
{
    if (!thumb)
        return Shape::None;
    if (dynamic_cast<const CBitmapThumb*>(thumb))
        return Shape::Bitmap;
    if (dynamic_cast<const CAudioTextThumb*>(thumb))
        return Shape::Audio;
    if (dynamic_cast<const CMiniArtThumb*>(thumb))
        return Shape::MiniArticle;
    if (dynamic_cast<const CTextThumb*>(thumb))
        return Shape::Text;
    return Shape::None;
}

TEST_F(ThumbnailFactoryTest, EveryKindGetsItsThumbnailAndCaption)
{
    struct Case {
        const char* name;
        std::uint32_t rin;
        std::uint32_t kind;
        Shape shape;
        QString status;
    };
    // Rows sharing a RIN show that the kind picks the thumbnail: kArticle gives a text card as an
    // article and nothing as kind 0x400000. Failed records fall back to a text card. There
    // kLostSound keeps "Wind." because its caption is in the First Line table, while a failed map
    // has lost the record its title comes from.
    const Case cases[] = {
        {"article", kArticle, MEDIA_ARTICLE, Shape::Text, "Mars is the fourth planet."},
        {"table", kArticle, MEDIA_TABLE, Shape::Text, "Mars is the fourth planet."},
        {"article without a first line", kArticleWithoutLine, MEDIA_ARTICLE, Shape::Text, ""},
        {"picture", kPicture, MEDIA_PICTURE, Shape::Bitmap, "The red surface."},
        {"animation", kPicture, MEDIA_ANIMATION, Shape::Bitmap, "The red surface."},
        {"video", kPicture, MEDIA_VIDEO, Shape::Bitmap, "The red surface."},
        {"simulation", kPicture, MEDIA_SIMULATION, Shape::Bitmap, "The red surface."},
        {"panorama", kPicture, MEDIA_QTVR, Shape::Bitmap, "The red surface."},
        {"bubble view", kPicture, MEDIA_PHOTOBUBBLES, Shape::Bitmap, "The red surface."},
        {"picture without a thumbnail picture", kBarePicture, MEDIA_PICTURE, Shape::Text, ""},
        {"picture whose record fails", kLostPicture, MEDIA_PICTURE, Shape::Text, ""},
        {"map: its record's title", kMap, MEDIA_MAP, Shape::Bitmap, "Map of Mars"},
        {"map whose record fails", kLostPicture, MEDIA_MAP, Shape::Text, ""},
        {"sound", kSound, MEDIA_SOUND, Shape::Audio, "A rover's wheels on the sand."},
        {"picture with sound", kSound, MEDIA_PICTUREANDSOUND, Shape::Audio,
         "A rover's wheels on the sand."},
        {"sound whose record fails", kLostSound, MEDIA_SOUND, Shape::Text, "Wind."},
        {"sound outside the sound range", 5'000'042, MEDIA_SOUND, Shape::None, ""},
        {"mini-article", 9'000'001, qm::kMediaMiniArticle, Shape::MiniArticle, ""},
        {"timeline item: its article", 8'000'001, qm::kMediaTimeline, Shape::Text,
         "Space exploration"},
        {"an unknown kind", kArticle, 0x400000, Shape::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CReference ref = item(c.rin, c.kind);
        const std::unique_ptr<CThumbnail> thumb = factory->CreateThumbnail(ref);
        EXPECT_EQ(shapeOf(thumb.get()), c.shape);
        // Rows that expect no thumbnail skip these checks, so their status column has no effect.
        if (thumb) {
            EXPECT_EQ(thumb->GetStatusText(), c.status);
            ASSERT_NE(thumb->GetReference(), nullptr);
            EXPECT_EQ(thumb->GetReference()->GetRin(), c.rin);
        }
    }
    // The two rows without a thumbnail are refused silently, unlike the kinds in
    // RefusedKindsAndLinkedPicturesSayWhy.
    EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
}

TEST_F(ThumbnailFactoryTest, CardsShowTheTitleWithItsFirstLineOrAlone)
{
    // Returns the text by value because the thumbnail dies with the call. The "(no card)" text
    // turns a missing or different thumbnail into a readable mismatch instead of a null
    // dereference.
    auto card = [this](const CReference& ref) {
        auto thumb = factory->CreateThumbnail(ref);
        auto* text = dynamic_cast<CTextThumb*>(thumb.get());
        return text ? text->GetDisplayText() : std::string("(no card)");
    };
    // A first line that begins with the title does not repeat it.
    EXPECT_EQ(card(item(kArticle, MEDIA_ARTICLE)), "Mars </B> is the fourth planet.");
    // With no first line, the title, the mark and one trailing space remain.
    EXPECT_EQ(card(item(kArticleWithoutLine, MEDIA_ARTICLE, "Venus")), "Venus </B> ");
}

TEST_F(ThumbnailFactoryTest, OnlineItemsShowTheirTitleAndFlagDescription)
{
    // The flag row's title and description, joined by one space.
    const std::string caption = "The Comet of the Month A visitor from the outer solar system.";
    // Not downloaded yet: the card takes the title it is given.
    OnlineItem notDownloaded(kOnline, "The Comet of the Month");
    notDownloaded.SetMediaType(MEDIA_ARTICLE);
    auto thumb = factory->CreateThumbnail(notDownloaded);
    auto* card = dynamic_cast<CTextThumb*>(thumb.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetStatusText().toStdString(), caption);
    // The title is 22 characters long, so substr(22) starts at the space before "A visitor". The
    // card therefore shows the title once, ahead of the mark, although the caption repeats it.
    EXPECT_EQ(card->GetDisplayText(), "The Comet of the Month </B>" + caption.substr(22));

    // Downloaded, but still beyond the discs' RINs; a RIN without a flag row keeps the title.
    thumb = factory->CreateThumbnail(item(kOnline, MEDIA_ARTICLE, "The Comet of the Month"));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->GetStatusText().toStdString(), caption);
    // No flag row has this RIN, so the description is empty, but the space that joins it to the
    // title stays: "Later" becomes "Later ".
    thumb = factory->CreateThumbnail(item(10'000'951, MEDIA_ARTICLE, "Later"));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->GetStatusText(), "Later ");
}

TEST_F(ThumbnailFactoryTest, SoundCardsPlayTheirClipFromTheSoundFolder)
{
    auto thumb = factory->CreateThumbnail(item(kSound, MEDIA_SOUND));
    auto* sound = dynamic_cast<CAudioTextThumb*>(thumb.get());
    ASSERT_NE(sound, nullptr);
    // RIN 6'000'042 gives the clip number 000042. No such file exists yet, so the path is built
    // from the number and does not depend on finding a clip.
    EXPECT_EQ(sound->GetSoundPath(), QDir(dir.path()).filePath("AU000042.mov"));

    // A clip of another case on disc is found.
    QFile clip(dir.filePath("au000042.MOV"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    // An empty file is enough, since the test compares the path and plays nothing.
    clip.close();
    // A new card is needed because the first one took its path before the file existed.
    thumb = factory->CreateThumbnail(item(kSound, MEDIA_SOUND));
    sound = dynamic_cast<CAudioTextThumb*>(thumb.get());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetSoundPath(), clip.fileName());

    // Without the sound folder there is no thumbnail and nothing more to say.
    soundFolderFound = false;
    EXPECT_EQ(factory->CreateThumbnail(item(kSound, MEDIA_SOUND)), nullptr);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ThumbnailFactoryTest, RefusedKindsAndLinkedPicturesSayWhy)
{
    EXPECT_EQ(factory->CreateThumbnail(item(kArticle, qm::kMediaNoFile)), nullptr);
    // The same item without the link flag gets a bitmap in the table test, so the flag alone
    // causes this refusal.
    CReference linked = item(kPicture, MEDIA_PICTURE);
    linked.SetLinkFlag(1);
    EXPECT_EQ(factory->CreateThumbnail(linked), nullptr);
    // Comparing the whole list checks the order too, and that each refusal is reported exactly
    // once.
    EXPECT_EQ(reports, QStringList({CThumbnailFactory::kNoThumbnailKind,
                                    CThumbnailFactory::kLinkedPicture}));
}

TEST_F(ThumbnailFactoryTest, TimelineItemsTakeTheInstalledTile)
{
    std::string captionSeen;
    // The maker keeps a reference to captionSeen, while the factory outlives this test body. It
    // must therefore not be called after the body ends.
    factory->SetTimelineThumbMaker([&](const CReference& ref, const std::string& caption) {
        captionSeen = caption;
        return std::make_unique<CTextThumb>(&ref, nullptr, nullptr);
    });
    EXPECT_NE(factory->CreateThumbnail(item(8'000'001, qm::kMediaTimeline)), nullptr);
    EXPECT_EQ(captionSeen, "Space exploration");
    // This RIN has no timeline row. The tile is still asked for, and the caption changing from
    // "Space exploration" to empty proves that the maker ran again.
    EXPECT_NE(factory->CreateThumbnail(item(8'000'002, qm::kMediaTimeline)), nullptr);
    EXPECT_EQ(captionSeen, "");
}

TEST_F(ThumbnailFactoryTest, RecordsetsOpenOnceUntilTheIdlePass)
{
    for (int i = 0; i < 5; ++i) {
        factory->CreateThumbnail(item(kArticle, MEDIA_ARTICLE));
        factory->CreateThumbnail(item(kPicture + i, MEDIA_PICTURE));
        factory->CreateThumbnail(item(8'000'001, qm::kMediaTimeline));
    }
    factory->CreateThumbnail(item(kOnline, MEDIA_ARTICLE, "Comet"));
    // Sixteen requests need three opens: First Line, shared by articles and pictures, then the
    // timeline and flag tables. The picture RINs run on past kPicture, so missing rows and failed
    // records must not cause a reopening either.
    EXPECT_EQ(factory->RecordsetOpens(), 3);
    EXPECT_TRUE(factory->HasOpenRecordsets());

    EXPECT_EQ(factory->OnIdle(), 0);
    EXPECT_FALSE(factory->HasOpenRecordsets());
    auto thumb = factory->CreateThumbnail(item(kArticle, MEDIA_ARTICLE));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->GetStatusText(), "Mars is the fourth planet.");
    // The count is a running total that the idle pass does not reset. The one table needed again
    // raises it from 3 to 4.
    EXPECT_EQ(factory->RecordsetOpens(), 4);
}

TEST_F(ThumbnailFactoryTest, ADatabaseErrorGivesNoThumbnailAndStartsAfresh)
{
    // This leaves the First Line recordset open, so the table vanishes beneath a cached recordset
    // and not before a first opening.
    factory->CreateThumbnail(item(kArticle, MEDIA_ARTICLE));
    ASSERT_EQ(sqlite3_exec(db.Handle(), "DROP TABLE [First Line]", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A failed query gives no thumbnail at all, whereas a row that is merely missing gives a card
    // with an empty caption.
    EXPECT_EQ(factory->CreateThumbnail(item(kArticle, MEDIA_ARTICLE)), nullptr);
    EXPECT_FALSE(factory->HasOpenRecordsets());
    EXPECT_EQ(dbReports.size(), 1); // the database error, reported once
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ThumbnailFactoryTest, NoDatabaseGivesEmptyCaptions)
{
    CThumbnailFactory::Services services;
    // The other services are left unset; an article card has to be made without them.
    services.database = [] { return nullptr; };
    CThumbnailFactory bare(std::move(services));
    auto thumb = bare.CreateThumbnail(item(kArticle, MEDIA_ARTICLE));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->GetStatusText(), "");
    EXPECT_EQ(bare.RecordsetOpens(), 0);
}


TEST_F(ThumbnailFactoryTest, WindowsGetTheApplicationsFactoryOrTextCards)
{
    qmtest::ThumbnailServices app;
    qm::setAppServices(&app);
    // No factory has been set in app yet, so the plain text card maker is the answer.
    EXPECT_NE(dynamic_cast<qm::TextCardMaker*>(&qm::applicationThumbnailMaker()), nullptr);
    app.factory = factory.get();
    EXPECT_EQ(&qm::applicationThumbnailMaker(), factory.get());
    // app is a local object, so the global pointer must be cleared before it goes out of scope.
    // The checks above are EXPECTs, so this line is reached even when one fails.
    qm::setAppServices(nullptr);
}

} // namespace
