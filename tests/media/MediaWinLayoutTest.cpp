// The Browse Media window's geometry and item rules without a window.

#include "media/ui/main/MediaWinLayout.h"

#include "data/reference/DataDirType.h"
#include "data/rin/Rin.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qm;
using namespace qm::media;

// At each screen class the top buttons lie inside a window as wide as that class's screen and
// above the side panes, and no two overlap; only class 0 lacks Enlarge and Reduce.
TEST(MediaWinLayout, ButtonsFitTheWindowWithoutOverlapAtEachScreenClass)
{
    const int screenWidth[] = {640, 800, 1024};
    for (int screenClass = 0; screenClass < 3; ++screenClass) {
        SCOPED_TRACE(screenClass);
        const QRect band(0, 0, screenWidth[screenClass], paneTop(screenClass));
        std::vector<QRect> buttons;
        for (int slot = 1; slot <= 6; ++slot) {
            const QRect button = buttonSlot(screenClass, slot);
            if (button.isEmpty()) {
                EXPECT_TRUE(screenClass == 0 && slot == 6) << "slot " << slot;
                continue;
            }
            EXPECT_TRUE(band.contains(button)) << "slot " << slot;
            for (const QRect& other : buttons)
                EXPECT_FALSE(button.intersects(other)) << "slot " << slot;
            buttons.push_back(button);
        }
        EXPECT_EQ(buttons.size(), screenClass == 0 ? 5u : 6u);
    }
}

TEST(MediaWinLayout, PanesAndCaption)
{
    EXPECT_EQ(sidePaneRect(0, 500), QRect(10, 43, 195, 447));
    EXPECT_EQ(captionPaneRect(1, 600), QRect(10, 439, 195, 151));
    const QRect caption = captionPaneRect(0, 500);
    // A visible side pane reaching below the caption's top ends 10 above it.
    EXPECT_EQ(fitAboveCaption(0, sidePaneRect(0, 500), caption).bottom(), caption.top() - 11);
    // A pane right of F+10 or above the caption stays.
    EXPECT_EQ(fitAboveCaption(0, QRect(300, 43, 100, 447), caption), QRect(300, 43, 100, 447));
    EXPECT_EQ(fitAboveCaption(0, QRect(10, 43, 195, 100), caption), QRect(10, 43, 195, 100));
}

// The caption keeps its class height in a window of its screen's height and gives way to an
// open side pane in a shorter one, taking at most the whole column when none is open; a pane
// fitted above it grows back to the bottom when it closes.
TEST(MediaWinLayout, CaptionHeightFollowsTheWindowAndItsRoomGoesBackToThePanes)
{
    const struct {
        int screenClass, clientHeight, captionHeight, alone;
    } cases[] = {{0, 360, 115, 115}, {1, 470, 151, 151}, {2, 620, 202, 202},
                 {1, 366, 122, 151}, {2, 366, 119, 202}, {1, 200, 56, 141}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientHeight);
        EXPECT_EQ(captionPaneHeight(c.screenClass, c.clientHeight), c.captionHeight);
        EXPECT_EQ(captionPaneHeight(c.screenClass, c.clientHeight, false), c.alone);
        for (const bool open : {true, false})
            EXPECT_EQ(captionPaneRect(c.screenClass, c.clientHeight, open).bottom() + 1,
                      c.clientHeight - 10);
    }
    const QRect fitted = fitAboveCaption(1, sidePaneRect(1, 366), captionPaneRect(1, 366));
    EXPECT_EQ(growIntoCaptionRoom(1, fitted, 366), sidePaneRect(1, 366));
    EXPECT_EQ(growIntoCaptionRoom(1, QRect(300, 49, 100, 100), 366), QRect(300, 49, 100, 100))
        << "a pane outside the left column stays";
}

TEST(MediaWinLayout, ShrinkingKeepsPanesInsideAndGrowingRestoresThem)
{
    PaneMemory memory;
    const QRect pane = sidePaneRect(0, 500); // height 447
    auto shrunk = keepPaneInside(0, pane, 400, true, false, memory);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->y() + shrunk->height(), 390);
    EXPECT_EQ(memory.height, 447);
    auto shrunkAgain = keepPaneInside(0, *shrunk, 300, true, false, memory);
    EXPECT_EQ(memory.height, 447) << "remembered once";
    auto grown = keepPaneInside(0, *shrunkAgain, 420, false, true, memory);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->y() + grown->height(), 410);
    grown = keepPaneInside(0, *grown, 900, false, true, memory);
    EXPECT_EQ(grown->height(), 447) << "back to its height";
    EXPECT_EQ(memory.height, 0);
    // A short pane is left alone.
    PaneMemory none;
    EXPECT_FALSE(keepPaneInside(0, QRect(10, 43, 195, 40), 60, true, false, none));
}

TEST(MediaWinLayout, PicturePlace)
{
    // Class 0: at slot 5's left edge, under the bands.
    EXPECT_EQ(placePicture(0, QSize(800, 500), QSize(300, 200)), QRect(225, 47, 300, 200));
    // Too wide beside the slot: right-aligned; wider than the room: at 14.
    EXPECT_EQ(placePicture(0, QSize(800, 500), QSize(600, 200)).x(), 800 - 14 - 600);
    EXPECT_EQ(placePicture(0, QSize(800, 500), QSize(790, 200)).x(), 14);
    // Class 1 centres it in the room.
    const QRect centred = placePicture(1, QSize(1000, 700), QSize(300, 200));
    EXPECT_EQ(centred.x(), (1000 - 4 + 254 - 300) / 2);
    EXPECT_EQ(centred.y(), (700 - 4 + 53 - 200 - 31) / 2);
}

namespace {
// One character is `tenths / 10` pixels wide; a line is `tenths / 8` high.
struct CharMeasurer : TitleMeasurer {
    int lineWidth(const QString& text, int tenths) override
    {
        return static_cast<int>(text.size()) * tenths / 10;
    }
    int lineHeight(int tenths) override { return tenths / 8; }
};
} // namespace

TEST(MediaWinLayout, TitleSizeSearch)
{
    CharMeasurer measure;
    // Fits at 16 points between the viewer and 1014: left.
    TitleFit fit = fitTitle(0, QString(40, 'x'), 225, measure, std::nullopt, 0);
    EXPECT_EQ(fit.tenths, 160);
    EXPECT_EQ(fit.align, TitleLeft);
    // The chosen size serves the next title; only the alignment is measured again.
    fit = fitTitle(0, QString(60, 'x'), 225, measure, 160, fit.align);
    EXPECT_EQ(fit.tenths, 160);
    EXPECT_EQ(fit.align, TitleRight);
    // Too long for one line at 16 points, and its line too tall: a smaller size, wrapped.
    fit = fitTitle(0, QString(200, 'x'), 225, measure, std::nullopt, 0);
    EXPECT_EQ(fit.tenths, 157);
    EXPECT_EQ(fit.align, TitleWrapped);
}

TEST(MediaWinLayout, FolderOfEachKind)
{
    const std::pair<std::uint32_t, int> table[] = {
        {MEDIA_ARTICLE, DATADIR_CONTENT},      {MEDIA_PICTURE, DATADIR_CONTENT},
        {MEDIA_MAP, DATADIR_CONTENT},          {MEDIA_TABLE, DATADIR_CONTENT},
        {MEDIA_ANIMATION, DATADIR_ANIMATIONS}, {MEDIA_VIDEO, DATADIR_MOVIES},
        {MEDIA_QTVR, DATADIR_MOVIES},          {MEDIA_PICTUREANDSOUND, DATADIR_SOUND},
        {MEDIA_SOUND, DATADIR_SOUND},          {MEDIA_SIMULATION, DATADIR_SIMS},
        {MEDIA_PHOTOBUBBLES, DATADIR_PHOTO},   {kMediaNoFile, DATADIR_OTHER},
        {kMediaMiniArticle, DATADIR_OTHER},    {kMediaTimeline, DATADIR_OTHER},
    };
    for (auto [kind, folder] : table)
        EXPECT_EQ(folderForKind(kind), folder) << std::hex << kind;
    EXPECT_FALSE(folderForKind(0x1));
    EXPECT_FALSE(folderForKind(MEDIA_PICTURE | MEDIA_VIDEO));
}

TEST(MediaWinLayout, Restrictions)
{
    const QString videos =
        QStringLiteral("Videos, Animations, and Simulations have been disabled.");
    const QString sounds = QStringLiteral("Sounds have been disabled.");
    for (std::uint32_t kind : {0x200u, 0x400u, 0x2000u, 0x8000u, 0x40000u})
        EXPECT_EQ(restrictionMessage(kind, QStringLiteral("Y"), {}), videos);
    for (std::uint32_t kind : {0x1000u, 0x10000u})
        EXPECT_EQ(restrictionMessage(kind, {}, QStringLiteral("y")), sounds);
    EXPECT_TRUE(
        restrictionMessage(MEDIA_PICTURE, QStringLiteral("y"), QStringLiteral("y")).isEmpty());
    EXPECT_TRUE(restrictionMessage(MEDIA_VIDEO, QStringLiteral("yes"), {}).isEmpty());
}
