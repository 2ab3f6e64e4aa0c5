/*
 * Checks the arithmetic of the thumbnail grid on plain numbers, without a window. Capped counts
 * and the client width go in, cell width and column count follow from the width, and LayoutGrid
 * turns them into cell positions and a scroll range that the scrolling functions then work within.
 * Counts go to LayoutGrid with media first and articles second.
 */
#include "browse/timeframe/ThumbGrid.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace qm::timeframe;

TEST(ThumbGrid, ResultsAreCappedAtAHundredInProportion)
{
    // Above 100 in total, each count becomes count * 100 / total, rounded down. For 70 and 31 that
    // is 7000 / 101 = 69 and 3100 / 101 = 30, so the sum can fall to 99.
    EXPECT_EQ(CapSlots(150, 50), (SlotCounts{75, 25}));
    EXPECT_EQ(CapSlots(67, 67), (SlotCounts{50, 50}));
    EXPECT_EQ(CapSlots(70, 31), (SlotCounts{69, 30}));
    EXPECT_EQ(CapSlots(60, 40), (SlotCounts{60, 40}));
    EXPECT_EQ(CapSlots(0, 0), (SlotCounts{0, 0}));
}

TEST(ThumbGrid, CellWidthAndColumnsFollowTheClientWidth)
{
    struct Case {
        int width, cell, columns;
    };
    // The cell width steps up just past 640 and just past 800. The columns are the whole cells
    // that fit, but at least one, even at 100 wide where no cell fits.
    for (const Case c : {Case{640, 155, 4}, Case{641, 156, 4}, Case{800, 156, 5}, Case{801, 160, 5},
                         Case{100, 155, 1}}) {
        EXPECT_EQ(CellWidth(c.width), c.cell) << c.width;
        EXPECT_EQ(ColumnCount(c.width), c.columns) << c.width;
    }
}

namespace {

// The grid as text, one row a line: 'A' article, 'M' media.
std::vector<std::string> rows(const GridLayout& g)
{
    // The ordered maps sort cells by y and then x, whatever order the layout placed them in. Two
    // cells at one position would show as a single letter.
    std::map<int, std::map<int, char>> cells;
    for (const QPoint& p : g.articles)
        cells[p.y()][p.x()] = 'A';
    for (const QPoint& p : g.media)
        cells[p.y()][p.x()] = 'M';
    std::vector<std::string> out;
    for (const auto& [y, row] : cells) {
        std::string line;
        for (const auto& [x, c] : row)
            line += c;
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(ThumbGrid, KindsAlternateUntilOneRunsOut)
{
    // 4 columns (640 wide): 2 articles and 6 media.
    const GridLayout g = LayoutGrid({6, 2}, 640, 400);
    EXPECT_EQ(rows(g), (std::vector<std::string>{"AMAM", "MMMM"}));
    EXPECT_EQ(g.articles[1], QPoint(10 + 2 * 155, 10));
    EXPECT_EQ(g.media[5], QPoint(10 + 3 * 155, 180));
    // An even column count alternates the first cell of each row; an odd one starts each row
    // with an article.
    EXPECT_EQ(rows(LayoutGrid({8, 8}, 640, 400)),
              (std::vector<std::string>{"AMAM", "MAMA", "AMAM", "MAMA"}));
    EXPECT_EQ(rows(LayoutGrid({6, 6}, 800, 400)),
              (std::vector<std::string>{"AMAMA", "AMAMA", "MM"}));
    EXPECT_EQ(rows(LayoutGrid({0, 3}, 640, 400)), (std::vector<std::string>{"AAA"}));
}

TEST(ThumbGrid, ScrollRangeReachesTheLastRow)
{
    // The content is 360 high, so a view of 300 leaves 60 to scroll. A view higher than the
    // content gives 0, not a negative range.
    EXPECT_EQ(LayoutGrid({6, 2}, 640, 300).scrollMax, 180 + 180 - 300);
    EXPECT_EQ(LayoutGrid({6, 2}, 640, 1000).scrollMax, 0);
    EXPECT_EQ(LayoutGrid({0, 0}, 640, 100).scrollMax, 0);
    EXPECT_TRUE(LayoutGrid({0, 0}, 640, 100).media.empty());
}

TEST(ThumbGrid, CellsNearTheViewAndScrolling)
{
    const QSize client(640, 300);
    EXPECT_TRUE(IsNearView({10, 10}, 0, client));
    EXPECT_FALSE(IsNearView({10, 300}, 0, client));
    EXPECT_TRUE(IsNearView({10, 10}, 160, client)); // 150 above the view
    EXPECT_FALSE(IsNearView({10, 10}, 170, client));

    EXPECT_EQ(ScrollTarget(kLineUp, 10, 500, 300, 0), 0);
    EXPECT_EQ(ScrollTarget(kLineDown, 490, 500, 300, 0), 500);
    // A page is half the view height, 300 / 2 = 150, and results are held between 0 and the
    // maximum of 500.
    EXPECT_EQ(ScrollTarget(kPageDown, 0, 500, 300, 0), 150);
    EXPECT_EQ(ScrollTarget(kPageUp, 100, 500, 300, 0), 0);
    EXPECT_EQ(ScrollTarget(kThumbPosition, 0, 500, 300, 321), 321);
    // Code 5 leaves the position at 42, although a thumb position of 321 is passed.
    EXPECT_EQ(ScrollTarget(5, 42, 500, 300, 321), 42);
}
