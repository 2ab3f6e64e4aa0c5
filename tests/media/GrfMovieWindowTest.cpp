// The movie of a picture document: its file, its live hot spots and hiding.

#include "FakeMoviePlayer.h"
#include "PictureRecords.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CMovieBar.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::FakeMoviePlayer;
using qmtest::HandRecord;

namespace {

constexpr std::uint16_t kLink = 0, kCaption = 1;
constexpr std::uint32_t kVideoRin = 4'020'010; // VD000010.mov

// Answers with the same folder for each data type and disc; a test resets `folder` to act out a
// folder that is not found.
class MoviesFolder : public DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override { return folder; }
    std::optional<QString> folder = QStringLiteral("/discs/Movies/");
};

// The kinds of the hot spots' targets.
class Kinds : public RomLinkLookup {
public:
    bool LookupRomLink(std::uint32_t rin, RomLinkRecord& out) const override
    {
        out = {};
        // The window opens '6' as a map and '3' as a picture and drops '8'; other RINs, article
        // 101 among them, get '0'.
        out.kind = rin == 3'000'001 ? '6' : rin == 1'000'002 ? '3' : rin == 4'060'001 ? '8' : '0';
        return true;
    }
};

// The top-level window: records the references its hot spots open.
class OwnerWindow : public QWidget {
public:
    QVector<QPair<qintptr, std::uint32_t>> opened; // feature, target RIN

protected:
    bool event(QEvent* e) override
    {
        // The type is checked before the cast, as the cast itself checks nothing. Message events
        // end here whatever their id, while the rest must reach QWidget for the window to work.
        if (e->type() == MessageEvent::eventType()) {
            auto* m = static_cast<MessageEvent*>(e);
            if (m->id() == QMM_OPENREFERENCE)
                if (auto ref = m->take<CReference>())
                    opened.append({m->wParam(), ref->GetRin()});
            return true;
        }
        return QWidget::event(e);
    }
};

class GrfMovie : public ::testing::Test {
protected:
    void SetUp() override
    {
        setReferenceServices({&kinds, &folders, {}});
        control.openable = {QStringLiteral("/discs/Movies/VD000010.mov")};
        setMoviePlayerFactory([this] { return std::make_unique<FakeMoviePlayer>(control); });
        HandRecord r;
        r.rin = kVideoRin;
        // The movie is 160 x 120; four link spots of 40 x 40 along the top, a caption below.
        r.hotSpots = {{0, 0, 40, 40, 101, kLink},
                      {0, 40, 40, 80, 3'000'001, kLink},
                      {0, 80, 40, 120, 1'000'002, kLink},
                      {0, 120, 40, 160, 4'060'001, kLink},
                      {60, 0, 100, 40, 0, kCaption}};
        r.texts = {"a caption"};
        stores.add(1, r.rin, r.build());
        stores.install();
        CReference ref;
        ref.SetRin(kVideoRin);
        ref.SetMediaType(MEDIA_VIDEO);
        ref.SetDisc(1);
        ASSERT_TRUE(doc.Create(ref, false));
    }
    void TearDown() override
    {
        // The services and the factory point into this fixture, so they are cleared before it is
        // destroyed. Windows are locals of the test bodies and are already gone by now.
        setMoviePlayerFactory({});
        setReferenceServices({});
    }
    // The movie shown at twice its size.
    bool create(CGrfQTWin& win)
    {
        // The bar's height is added to 240, so the movie's own area is 320 x 240, twice 160 x 120.
        return win.Create({&doc, &owner, QRect(0, 0, 320, 240 + CMovieBar::kHeight)});
    }
    // The player made last. The list must not be empty, so call this after a window has made one;
    // players take themselves off the list when destroyed.
    FakeMoviePlayer& player() { return *control.players.last(); }

    qmtest::MediaStoresFixture stores;
    MoviesFolder folders;
    Kinds kinds;
    FakeMoviePlayer::Control control;
    CGrfDocument doc;
    OwnerWindow owner;
};

} // namespace

TEST_F(GrfMovie, PlaysTheDocumentsFileAndKnowsItsColourFile)
{
    CGrfQTWin win;
    ASSERT_TRUE(create(win));
    EXPECT_EQ(player().path(), QStringLiteral("/discs/Movies/VD000010.mov"));
    EXPECT_EQ(win.ColorFilePath(), QStringLiteral("/discs/Movies/VD000010.rgb"));
    EXPECT_TRUE(stores.warnings.isEmpty());
}

TEST_F(GrfMovie, HotSpotsOpenTheirTargetsInTheMoviesOwnCoordinates)
{
    CGrfQTWin win;
    ASSERT_TRUE(create(win));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    struct Case {
        QPoint at; // window point; the movie is shown at twice its size
        qintptr feature;
    };
    // Halving a window point gives the movie point: 120, 40 becomes 60, 20, inside the spot from x
    // 40 to 80, and 40, 160 becomes 20, 80, inside the caption spot.
    const Case cases[] = {
        {{40, 40}, kFeatureArticle}, // article 101
        {{120, 40}, kFeatureAtlas},  // a map
        {{200, 40}, kFeatureMedia},  // a picture
        {{280, 40}, 0},              // another kind: dropped
        {{40, 160}, 0},              // a caption spot is no link
        {{600, 600}, 0},             // no spot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x());
        owner.opened.clear();
        QTest::mouseClick(&win, Qt::LeftButton, {}, c.at);
        // A message the click posted to the owner is delivered here; otherwise it could still be
        // queued when the list is checked.
        QCoreApplication::sendPostedEvents();
        if (c.feature == 0) {
            EXPECT_TRUE(owner.opened.isEmpty());
        } else {
            ASSERT_EQ(owner.opened.size(), 1);
            EXPECT_EQ(owner.opened.first().first, c.feature);
        }
    }
}

TEST_F(GrfMovie, HidingStopsTheMovieAndShowingDoesNotRestartIt)
{
    owner.show();
    CGrfQTWin win;
    ASSERT_TRUE(create(win));
    win.show();
    win.Start();
    // Asserted first, since a movie that had not started would pass the checks after hiding.
    ASSERT_TRUE(player().isPlaying());
    win.hide();
    EXPECT_FALSE(player().isPlaying());
    win.show();
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(GrfMovie, AMissingFolderFailsSilentlyAnUnplayableMovieSaysSo)
{
    // Without a folder there is no path to try, and Create fails without a warning. "/elsewhere/"
    // gives a path that is not in the fake player's openable set, so its open returns false and a
    // warning follows.
    folders.folder.reset();
    CGrfQTWin lost;
    EXPECT_FALSE(create(lost));
    EXPECT_TRUE(stores.warnings.isEmpty());

    folders.folder = QStringLiteral("/elsewhere/");
    CGrfQTWin missing;
    EXPECT_FALSE(create(missing));
    EXPECT_FALSE(missing.isVisible());
    EXPECT_EQ(stores.warnings, QStringList{QStringLiteral("Unable to create movie window.")});

    folders.folder = QStringLiteral("/discs/Movies/");
    owner.show();
    CGrfQTWin late;
    ASSERT_TRUE(create(late));
    late.show();
    // The failure comes after Create has succeeded, so the window has to hide itself; its warning
    // joins the one from `missing`, which makes 2.
    player().failLate();
    EXPECT_FALSE(late.isVisible());
    EXPECT_EQ(stores.warnings.size(), 2);
}
