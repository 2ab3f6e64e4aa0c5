// The What's Online window's pure pieces: the "updated through" month and the animation steps
// of the two online buttons.
#include "online/OnlineAnimation.h"
#include "online/PlusLayout.h"
#include "online/UpdatedThrough.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qm;

TEST(UpdatedThrough, NewestMonthYearFirstVersionIgnored)
{
    QTemporaryDir dir;
    const auto touch = [&](const char* name) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_FALSE(NewestMonthInBrief(dir.path()));
    touch("mb200212.005");
    touch("mb200301.002");
    touch("mb2003x1.009"); // not six digits
    touch("mb200313.001"); // no such month
    touch("up200312.001"); // not a month in brief
    const auto newest = NewestMonthInBrief(dir.path());
    ASSERT_TRUE(newest);
    EXPECT_EQ(*newest, (YearMonth{2003, 1}));
    EXPECT_EQ(UpdatedThroughText(*newest),
              QStringLiteral("- You are now updated through January 2003"));
}

TEST(OnlineAnimation, ToolbarButtonSteps)
{
    // Offline: nothing is drawn, whatever the tick.
    EXPECT_FALSE(QMPlusAnimationTick(1, 0, 0, false, false, 1));
    // Idle: every 5th tick, three frames, the normal row.
    EXPECT_FALSE(QMPlusAnimationTick(2, 3, 1, false, false, 1));
    auto idle = QMPlusAnimationTick(2, 10, 2, false, false, 1);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->strip, AnimationStrip::Idle);
    EXPECT_EQ(idle->source, QRect(2 * 29, 0, 29, 31));
    EXPECT_EQ(idle->nextFrame, 0);
    // The What's Online window current (check state): the second row.
    idle = QMPlusAnimationTick(2, 0, 0, false, true, 0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->source, QRect(0, 28, 26, 28));
    // Busy: every tick, twelve frames, the pressed row when pressed.
    const auto busy = QMPlusAnimationTick(3, 7, 11, true, true, 2);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->strip, AnimationStrip::Busy);
    EXPECT_EQ(busy->source, QRect(11 * 36, 2 * 39, 36, 39));
    EXPECT_EQ(busy->nextFrame, 0);
    // From busy back to idle the animation starts again at its first frame; offline keeps it.
    EXPECT_EQ(QMPlusFrameAfterStateChange(2, 7), 0);
    EXPECT_EQ(QMPlusFrameAfterStateChange(1, 2), 2);
    EXPECT_EQ(QMPlusAnimationRect(0), QRect(10, 11, 26, 28));
}

TEST(OnlineAnimation, UpdateNowCyclesFourFrames)
{
    EXPECT_EQ(UpdateNowNextFrame(0), 1);
    EXPECT_EQ(UpdateNowNextFrame(3), 0);
    EXPECT_EQ(UpdateNowSource(3), QRect(162, 0, 54, 54));
}

TEST(PlusLayout, UpdateNowDescriptionEdgeAndPanelInset)
{
    EXPECT_EQ(UpdateNowLeft(541 + 64, 54), 541);
    EXPECT_EQ(UpdateNowLeft(400, 54), 541);
    EXPECT_EQ(UpdateNowLeft(800, 54), 736);
    EXPECT_EQ(DescriptionRightEdge(600), 580);
    EXPECT_EQ(DescriptionRightEdge(619), 580);
    EXPECT_EQ(DescriptionRightEdge(620), 580);
    EXPECT_EQ(DescriptionRightEdge(700), 660);
    // A 30-pixel panel keeps a 24-pixel client area reaching below it; from 49 on, height - 25.
    EXPECT_EQ(CaptionPanelClientRect(QRect(0, 0, 200, 30)), QRect(1, 24, 198, 24));
    EXPECT_EQ(CaptionPanelClientRect(QRect(0, 0, 200, 49)), QRect(1, 24, 198, 24));
    EXPECT_EQ(CaptionPanelClientRect(QRect(0, 0, 200, 100)), QRect(1, 24, 198, 75));
}

} // namespace
