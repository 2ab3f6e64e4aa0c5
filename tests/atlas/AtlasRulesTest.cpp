// The atlas window's rules: thematic titles, print permission, placements per screen class and
// the control pad's title split.

#include "atlas/AtlasRules.h"

#include <gtest/gtest.h>

using namespace qm::atlas;

TEST(AtlasRules, ThematicTitleIsTheFirstNameTheMapTitleBeginsWith)
{
    const struct {
        const char* mapTitle;
        const char* title;
    } cases[] = {
        {"Population density of Europe", "Population density"},
        {"Average January temperatures in Asia", "Average January temperatures"},
        {"Average July temperatures", "Average July temperatures"},
        {"Average yearly precipitation of Africa", "Average yearly precipitation"},
        {"Agriculture and fishing", "Agriculture and fishing"},
        {"Mining and manufacturing in France", "Mining and manufacturing"},
        {"Terrain of the Alps", "Terrain"},
        {"Alpine Terrain", "Political"},      // only at the start
        {"terrain of the Alps", "Political"}, // case counts
        {"Population", "Political"},          // the whole name must be there
        {"Europe", "Political"},
        {"", "Political"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseThematicTitle(QString::fromLatin1(c.mapTitle)), QLatin1String(c.title))
            << c.mapTitle;
}

TEST(AtlasRules, PrintingNeedsTheDocumentAndNoDgpSetting)
{
    const struct {
        bool canPrint;
        const char* dgp;
        bool allowed;
    } cases[] = {
        {true, "", true},    {true, "y", false}, {true, "Y", false},  {true, "n", true},
        {true, "yes", true}, {false, "", false}, {false, "n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printAllowed(c.canPrint, QString::fromLatin1(c.dgp)), c.allowed)
            << c.canPrint << " " << c.dgp;
}

TEST(AtlasRules, WelcomeTextRectanglePerScreenClass)
{
    const QRect wide(0, 0, 1200, 700);
    EXPECT_EQ(welcomeTextRect(0, wide).topLeft(), QPoint(10, 30));
    EXPECT_EQ(welcomeTextRect(0, wide).right() + 1, 495);
    EXPECT_EQ(welcomeTextRect(1, wide).topLeft(), QPoint(351, 60));
    EXPECT_EQ(welcomeTextRect(1, wide).right() + 1, 680);
    EXPECT_EQ(welcomeTextRect(2, wide).topLeft(), QPoint(388, 72));
    EXPECT_EQ(welcomeTextRect(2, wide).right() + 1, 872);
    // A narrow client ends the text 10 pixels from its right edge.
    EXPECT_EQ(welcomeTextRect(2, QRect(0, 0, 800, 600)).right() + 1, 790);
    EXPECT_EQ(atlasLayout(0).titleLineHeight, 24);
    EXPECT_EQ(atlasLayout(2).welcomeToHeight, 17);
    EXPECT_EQ(atlasLayout(1).mapSearchTopOffset, 13);
}

TEST(AtlasRules, PicturePlacement)
{
    // Every map sits centred in the room a large window gives it, as the media window's
    // pictures do; on a window too small for that it keeps clear of the pad's column (up to
    // 211 here) by the right edge, and never leaves the area.
    struct Case {
        const char* what;
        QRect area;
        QSize size;
        bool startMap;
        int padRight;
        QRect placed;
    };
    const QRect small(QPoint(0, 50), QPoint(799, 549));  // 800 x 500
    const QRect large(QPoint(0, 60), QPoint(1279, 899)); // 1280 x 840
    const Case cases[] = {
        {"start map, small window", small, {400, 200}, true, 211, QRect(200, 200, 400, 200)},
        {"start map, large window", large, {720, 360}, true, 211, QRect(280, 300, 720, 360)},
        {"map, large window", large, {521, 470}, false, 211, QRect(379, 245, 521, 470)},
        {"map, small window", small, {400, 200}, false, 211, QRect(390, 200, 400, 200)},
        {"map just clear of the pad", small, {358, 200}, false, 211, QRect(221, 200, 358, 200)},
        {"map a pixel too wide for that", small, {360, 200}, false, 211, QRect(430, 200, 360, 200)},
        {"map without a pad", small, {400, 200}, false, 0, QRect(200, 200, 400, 200)},
        {"map as wide as the area", small, {795, 500}, false, 211, QRect(0, 50, 795, 500)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placePicture(c.area, c.size, c.startMap, c.padRight), c.placed) << c.what;
}

TEST(AtlasRules, ButtonRowAndStickyIcon)
{
    const auto row = layoutButtonRow(QRect(0, 0, 800, 600), {{100, 26}, {90, 26}, {80, 20}});
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0], QRect(690, 10, 100, 26));
    EXPECT_EQ(row[1], QRect(600, 10, 90, 26));
    EXPECT_EQ(row[2], QRect(520, 10, 80, 20));
    // 26 x 17, right edge 10 left of the button, bottoms level.
    EXPECT_EQ(stickyIconRect(QRect(600, 10, 90, 26)), QRect(564, 19, 26, 17));
}

TEST(AtlasRules, MapSearchPlacement)
{
    MapSearchPlacement in;
    in.client = QRect(0, 0, 800, 600);
    in.buttonRowBottom = 36;
    in.screenClass = 1;
    in.firstOrStartMap = true;
    EXPECT_EQ(placeMapSearch(in), QRect(10, 36 + 13 + 50, 235, 330));

    // Beside the visible pad.
    in.firstOrStartMap = false;
    in.padVisible = true;
    in.padWidth = 202;
    EXPECT_EQ(placeMapSearch(in), QRect(222, 49, 235, 330));

    // Kept where it is, pulled inside, and its bottom never above the client's bottom - 30.
    in.padVisible = false;
    in.present = QRect(-5, 20, 235, 700);
    EXPECT_EQ(placeMapSearch(in), QRect(10, 49, 235, 570 - 49));

    // A short client still leaves 160 pixels of height.
    in.client = QRect(0, 0, 800, 200);
    in.present = QRect(40, 60, 235, 100);
    EXPECT_EQ(placeMapSearch(in).height(), 160);

    // Restoring after the frame was minimised puts it back.
    in.restore = true;
    in.saved = QRect(33, 44, 235, 300);
    EXPECT_EQ(placeMapSearch(in), in.saved);
}

TEST(AtlasRules, DistanceCalculatorSitsBottomRightWhileItFitsAndNeverPassesTheClient)
{
    const struct {
        QRect client;
        QSize size;
        QRect placed;
    } cases[] = {
        {QRect(0, 0, 800, 600), {300, 200}, QRect(490, 395, 300, 200)},
        // Just fits: the corner rule still holds.
        {QRect(0, 0, 560, 441), {550, 436}, QRect(0, 0, 550, 436)},
        // Too low (the frame at 836 x 480): the client's height, from its top.
        {QRect(0, 0, 836, 330), {550, 436}, QRect(276, 0, 550, 330)},
        {QRect(0, 0, 836, 438), {550, 436}, QRect(276, 0, 550, 436)},
        // Too narrow as well: the client's width.
        {QRect(0, 0, 500, 300), {550, 436}, QRect(0, 0, 500, 300)},
        // Narrower than the corner rule's margin only: the left edge stays at the client's.
        {QRect(0, 0, 555, 700), {550, 436}, QRect(0, 259, 550, 436)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeDistanceCalculator(c.client, c.size), c.placed) << c.client.width();
}

TEST(AtlasRules, PadTitleSplitWithAFakeMeasurer)
{
    // Ten pixels a character in both fonts.
    const TextWidth tens = [](const QString& t) { return int(t.size()) * 10; };
    const struct {
        const char* title;
        bool list;
        bool twoLines;
        const char* one;
        const char* two;
    } cases[] = {
        {"Political", true, false, "Political", ""},
        // 16 characters: 160 is below 172 without a list, not below 153 with one.
        {"Population dense", false, false, "Population dense", ""},
        {"Population dense", true, true, "Population", "dense"},
        // The first part must be narrower than the 153-pixel box: back to an earlier space.
        {"Average January temperatures", true, true, "Average January", "temperatures"},
        {"Average yearly precipitation totals", false, true, "Average yearly",
         "precipitation totals"},
        // No space: line two alone.
        {"Supercalifragilisticexpialidocious", false, true, "",
         "Supercalifragilisticexpialidocious"},
        // One long first word: the split stays at its space though line one is too wide.
        {"Supercalifragilisticexpialidocious maps", false, true,
         "Supercalifragilisticexpialidocious", "maps"},
    };
    for (const auto& c : cases) {
        const PadTitle t = splitPadTitle(QString::fromLatin1(c.title), c.list, tens, tens);
        EXPECT_EQ(t.twoLines, c.twoLines) << c.title;
        EXPECT_EQ(t.height, c.twoLines ? 32 : 16) << c.title;
        EXPECT_EQ(t.lineOne, QLatin1String(c.one)) << c.title;
        EXPECT_EQ(t.lineTwo, QLatin1String(c.two)) << c.title;
    }
}
