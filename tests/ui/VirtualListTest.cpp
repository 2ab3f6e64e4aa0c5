// The virtual list over a fake provider and a measurer of fixed widths: layout, wrapping, the
// scroll table, clicks and the online marker.

#include "FakeKit.h"
#include "ListFakes.h"
#include "ui/CQMVListWnd.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

constexpr int kLine = 10; // the fake measurer's line height

// The list is built by make() and not in SetUp(), because a test first fills the provider and then
// picks height, id and flags. Calling make() again replaces the list but keeps the provider.
class VirtualListTest : public ::testing::Test {
protected:
    // A list whose client area is 200 pixels wide and `height` high, with a scroll bar.
    void make(int height, int id = 5, unsigned flags = 0)
    {
        list = std::make_unique<CQMVListWnd>(&data);
        list->setMeasurer(&measurer);
        // The bar's width is added to the window's, so the rows have 200 pixels whatever the
        // platform's scroll bar measures.
        const int bar = list->GetVScrollWidth();
        // ASSERT in a helper leaves only the helper: if Create() fails, the calling test is marked
        // as failed but goes on.
        ASSERT_TRUE(list->Create(CQMVListWnd::WS_VSCROLL, flags, QRect(0, 0, 200 + bar, height),
                                 nullptr, id));
        list->show();
    }

    // Row numbers are those of the provider and start at 1, whereas the entries of visibleRows()
    // are counted from 0.
    std::vector<int> shownRows() const
    {
        std::vector<int> rows;
        for (int k = 0; k < list->visibleRows().GetSize(); ++k)
            rows.push_back(list->visibleRows().GetAt(k).row);
        return rows;
    }

    // The list is declared after the provider and the measurer it points to, so it is destroyed
    // before them.
    FakeKit kit;
    FixedMeasurer measurer{6, kLine};
    StringListData data;
    std::unique_ptr<CQMVListWnd> list;
};

} // namespace

TEST(ListText, WrapsAtBlanksWithIndentedContinuationLines)
{
    FixedMeasurer m(6, 10);
    const qm::ListFont font;
    struct Case {
        const char* what;
        const char* text;
        int width;
        int marker;
        QStringList lines;
        int lastX; // where the last line starts
        QPoint markerPos;
    };
    // Every character is 6 wide. "one two three" needs 78 of 60 pixels, so "three" moves down to x
    // = 5 and the marker stands after it at 5 + 30 = 35. With a marker of 6, "one two" needs 42 +
    // 6 = 48: at a width of 45 "two" wraps, at exactly 48 it stays.
    const Case cases[] = {
        {"fits", "  one two  ", 60, 0, {"one two"}, 0, {42, 0}},
        {"wraps, indented 5", "one two three", 60, 0, {"one two", "three"}, 5, {35, 10}},
        {"a word wider than the row stays whole",
         "abcdefghijklmnop qr",
         30,
         0,
         {"abcdefghijklmnop", "qr"},
         5,
         {17, 10}},
        {"the marker pushes the last word down", "one two", 45, 6, {"one", "two"}, 5, {23, 10}},
        {"the marker fits", "one two", 48, 6, {"one two"}, 0, {42, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the indent of continuation lines; a first line starts at 0, which
        // is why lastX is 0 wherever the text fits.
        const qm::WrappedText w = qm::wrapListText(c.text, c.width, m, font, c.marker, 5);
        QStringList lines;
        for (const auto& line : w.lines)
            lines << line.text;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(w.lines.back().pos.x(), c.lastX);
        EXPECT_EQ(w.height, kLine * int(c.lines.size()));
        EXPECT_EQ(w.markerPos, c.markerPos);
    }
    // Text made of blanks gives no line at all, not one empty line, so a caller must check before
    // it uses lines.back().
    EXPECT_TRUE(qm::wrapListText("   ", 50, m, font, 0, 5).lines.empty());
}

TEST_F(VirtualListTest, FiveRowsInAWindowForTenLeaveTheRestWhite)
{
    data.texts = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    // One pixel above the first row, then room for ten rows of 10 pixels.
    make(1 + 10 * kLine);
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 3, 4, 5}));
    const auto& first = list->visibleRows().GetAt(0);
    // One pixel is kept free on either side, which leaves 198 of the 200 for the row.
    EXPECT_EQ(first.rect, QRect(1, 1, 198, kLine));
    EXPECT_EQ(first.data, 1);
    // This is an index into the visible entries, so row 5 is entry 4.
    EXPECT_EQ(list->largestVisibleIndex(), 4);
    const QImage shot = list->grab().toImage();
    // The five rows end at y = 51; all three samples lie below them, where nothing but the
    // background may show.
    for (int y : {60, 80, 100})
        EXPECT_EQ(rgbAt(shot, 100, y), 0xFFFFFFu) << y;
}

TEST_F(VirtualListTest, LongRowsWrapAndTheLastRowIsShownCutOff)
{
    // Forty characters take 240 pixels, more than the 198 of a row, and there is no blank to break
    // at.
    data.texts = {QString(40, QLatin1Char('w')) + " tail", "short", "x", "y", "z"};
    make(25);
    // Row 1: the overlong word on one line, "tail" on a second.
    EXPECT_EQ(list->visibleRows().GetAt(0).rect.height(), 2 * kLine);
    // Row 2 ends at 31, past the bottom: it is the last entry.
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2}));

    // With flag 0x100 the layout stops at the first row reaching the bottom less one.
    data.texts = {"a", "b", "c"};
    // The window is 22 high and the rows end at 11 and 21. Row 2 reaches the bottom less one,
    // which is 21, so the layout stops there.
    make(1 + 2 * kLine + 1, 5, CQMVListWnd::kStopAtBottom);
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2}));
    // The same height without the flag: row 3 starts at 21, still inside the window, and is listed
    // though only one pixel of it shows.
    make(1 + 2 * kLine + 1);
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 3}));
}

TEST_F(VirtualListTest, ScrollTable)
{
    data.count = 50;
    make(95); // rows 1-10 visible, the tenth cut off
    ASSERT_EQ(list->visibleRows().GetSize(), 10);
    // Positions run from 0 to the number of rows less one.
    EXPECT_EQ(list->scrollBar()->maximum(), 49);

    struct Step {
        const char* what;
        int code;
        int thumb;
        int firstRow;
        int position;
    };
    // Each step starts where the one before left the list. Row and position are both listed
    // because neither follows from the other: after a page down they are 10 and 9, after dragging
    // the thumb to 30 both are 30.
    const Step steps[] = {
        {"page down: the cut-off row comes first", CQMVListWnd::SB_PAGEDOWN, 0, 10, 9},
        {"line down", CQMVListWnd::SB_LINEDOWN, 0, 11, 10},
        {"line up", CQMVListWnd::SB_LINEUP, 0, 10, 9},
        {"page up by the largest page", CQMVListWnd::SB_PAGEUP, 0, 1, 1},
        {"bottom shows the row before the last", CQMVListWnd::SB_BOTTOM, 0, 49, 49},
        {"line down at the bottom", CQMVListWnd::SB_LINEDOWN, 0, 49, 49},
        {"thumb", CQMVListWnd::SB_THUMBTRACK, 30, 30, 30},
        {"thumb beyond the range is clamped", CQMVListWnd::SB_THUMBPOSITION, 80, 50, 49},
        {"top", CQMVListWnd::SB_TOP, 0, 1, 0},
        {"line up at the top", CQMVListWnd::SB_LINEUP, 0, 1, 0},
        {"an unknown code", 99, 0, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        list->OnVScroll(s.code, s.thumb);
        EXPECT_EQ(list->GetFirstVisibleIndex(), s.firstRow);
        EXPECT_EQ(list->scrollPosition(), s.position);
        // The list keeps a position of its own, and the bar must agree with it after every step,
        // even one that moves nothing.
        EXPECT_EQ(list->scrollBar()->value(), s.position);
    }

    // The scroll bar's own buttons go through the same table.
    list->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(list->GetFirstVisibleIndex(), 10);
    EXPECT_EQ(list->scrollBar()->value(), 9);
}

TEST_F(VirtualListTest, AListWhoseRowsFitHasNoScrollRange)
{
    struct Case {
        const char* what;
        unsigned flags;
        int height;
        int maximum;
    } const cases[] = {
        {"seven rows that fit", 0, 1 + 10 * kLine, 0},
        {"seven rows that fit, last page filled", CQMVListWnd::kFillLastPage, 1 + 10 * kLine, 0},
        {"seven rows that fit exactly", CQMVListWnd::kFillLastPage, 1 + 7 * kLine, 0},
        {"one row too many", 0, 1 + 6 * kLine, 6},
        {"one row too many, last page filled", CQMVListWnd::kFillLastPage, 1 + 6 * kLine, 2},
    };
    data.count = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.height, 5, c.flags);
        EXPECT_EQ(list->scrollBar()->maximum(), c.maximum);
        // The bar's arrow moves the rows or nothing: never the thumb alone.
        list->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Both sides are truth values: rows and thumb have to move when there is a range and stay
        // put when there is none.
        EXPECT_EQ(list->GetFirstVisibleIndex() > 1, c.maximum > 0);
        EXPECT_EQ(list->scrollBar()->value() > 0, c.maximum > 0);
    }

    // Rows that arrive later give the list its range at the next layout, and lose it again.
    data.count = 3;
    make(1 + 10 * kLine);
    EXPECT_EQ(list->scrollBar()->maximum(), 0);
    data.count = 30;
    // The provider does not announce its new count; setting the top row, even to the same one,
    // runs the layout that reads it.
    list->SetTopIndex(1);
    EXPECT_EQ(list->scrollBar()->maximum(), 29);
    data.count = 3;
    list->SetTopIndex(1);
    EXPECT_EQ(list->scrollBar()->maximum(), 0);
}

TEST_F(VirtualListTest, OnlyTheRowsOnScreenAreRead)
{
    data.count = 100000;
    make(95);
    // Creating and showing the list has read rows already, so the count starts again here.
    data.infoCalls = 0;
    list->OnVScroll(CQMVListWnd::SB_THUMBTRACK, 70000);
    EXPECT_EQ(list->GetFirstVisibleIndex(), 70000);
    // Ten rows reach into 95 pixels, and one more read is allowed; going through the rows above
    // the new position would take thousands.
    EXPECT_LE(data.infoCalls, 11);
    list->OnVScroll(CQMVListWnd::SB_BOTTOM);
    // The bottom position puts the row before the last on top, so two rows are shown.
    EXPECT_EQ(shownRows(), (std::vector<int>{99999, 100000}));
}

TEST_F(VirtualListTest, ClicksOnRowsAreReportedAndBelowTheLastRowIgnored)
{
    data.texts = {"one", "two", "three"};
    make(100, 1234);
    QSignalSpy commands(list.get(), &CQMVListWnd::command);
    // y is 14, inside row 2, which spans 11 to 21.
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, QPoint(20, 1 + kLine + 3));
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 1234);
    EXPECT_EQ(commands.at(0).at(1).toInt(), CQMVListWnd::kClickCode);
    EXPECT_EQ(list->selection(), 2);

    // The three rows end at 31, so a click at 80 hits none: it sends no command and keeps the old
    // selection.
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, QPoint(20, 80));
    EXPECT_EQ(commands.count(), 1);
    EXPECT_EQ(list->selection(), 2);

    QSignalSpy iconDouble(list.get(), &CQMVListWnd::iconListDoubleClicked);
    // y = 5 lies in row 1, so the double click still moves the selection, even though this list
    // sends no double-click signal.
    QTest::mouseDClick(list.get(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(list->selection(), 1);
    EXPECT_EQ(iconDouble.count(), 0); // only the icon lists tell the grandparent
}

TEST_F(VirtualListTest, AProviderThatFailsEndsTheLayout)
{
    data.count = 10;
    data.failingRow = 3;
    make(200);
    // Row 3 fails and rows 4 to 10 would have answered and fitted, yet the layout ends there and
    // does not skip the bad row.
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2}));
    data.count = 0;
    list->SetTopIndex(1);
    EXPECT_EQ(list->visibleRows().GetSize(), 0);
    // An empty list has no first row and answers -1, so a caller must not take the result for a
    // row number unchecked.
    EXPECT_EQ(list->GetFirstVisibleIndex(), -1);
    QSignalSpy commands(list.get(), &CQMVListWnd::command);
    QTest::mouseClick(list.get(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(commands.count(), 0);
}

TEST_F(VirtualListTest, AnOnlineArticleWithoutItsFileLeavesRoomForTheMarker)
{
    kit.addFace(qm::kOnlineMarker, 12, 8, Qt::red);
    // 33 characters: 198 pixels, the whole row; the marker does not fit after them.
    const QString text = QString(31, QLatin1Char('m')) + " a";
    data.texts = {text, text};
    data.values = {10'000'101, 101}; // the online copy of article 101, and article 101
    make(100);
    EXPECT_TRUE(list->visibleRows().GetAt(0).marker);
    // The marker must not stand alone: the last word "a" goes down to the second line with it.
    EXPECT_EQ(list->visibleRows().GetAt(0).rect.height(), 2 * kLine);
    // The same text with the plain article's value keeps to one line, so the extra line comes from
    // the marker alone.
    EXPECT_FALSE(list->visibleRows().GetAt(1).marker);
    EXPECT_EQ(list->visibleRows().GetAt(1).rect.height(), kLine);
}

TEST_F(VirtualListTest, IconListsUseElevenPointsAndAnIconMargin)
{
    kit.addFace(4032, 16, 16, Qt::green);
    data.texts = {"Picture of a very long river and its delta", "Article"};
    data.values = {1'000'005, 101};
    data.images = {0, 0};
    // The id decides that this is an icon list; the flags are the default ones.
    make(100, 160002);
    EXPECT_EQ(list->fontPointSize(), CQMVListWnd::kIconFontSize);
    EXPECT_EQ(measurer.fonts.back().tenths, 110);
    // 198 − 25 pixels of text: 28 characters, so the first row takes two lines.
    EXPECT_EQ(list->visibleRows().GetAt(0).rect.height(), 2 * kLine);
    const QImage shot = list->grab().toImage();
    // Eight pixels in from the row's corner is the middle of a 16-pixel icon. The second row
    // starts 20 pixels lower, because the first one has two lines.
    EXPECT_EQ(rgbAt(shot, 1 + 8, 1 + 8), 0x00FF00u);             // the picture's kind icon
    EXPECT_EQ(rgbAt(shot, 1 + 8, 1 + 2 * kLine + 8), 0xFFFFFFu); // articles have none
}
