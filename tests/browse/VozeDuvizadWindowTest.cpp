// The Voze Duvizad window: its layout and random pick as pure functions, the timeline tile's
// text, and the window offscreen over a small database: Random, FIND, restore and clicks.

#include "VozeDuvizadWindowFixture.h"
#include "browse/CTimelineThumb.h"
#include "browse/CVozeDuvizadMainWin.h"
#include "browse/TimelineTextLayout.h"
#include "browse/VozeDuvizadChoices.h"
#include "browse/VozeDuvizadControls.h"
#include "browse/VozeDuvizadLayout.h"
#include "browse/VozeDuvizadListWin.h"
#include "browse/VozeDuvizadRandomPick.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CAudioTextThumb.h"
#include "media/ui/CTextThumb.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/ThumbnailMaker.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/AppServicesStub.h"
#include "support/TestData.h"
#include "ui/FakeKit.h"
#include "ui/TimelineViewerRequest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace qm;
using namespace vdtest;

namespace {

// ---- Layout ----------------------------------------------------------------------------------

TEST(VozeDuvizadLayoutTest, SlotCountFollowsTheClientSize)
{
    // Expected slot count for a client cx wide and cy high.
    struct Case {
        int cx, cy, count;
    };
    // The steps lie at 640 x 400 and 800 x 600, and a size must reach both sides of a step to gain
    // its slots. 799 x 600 and 800 x 599 each miss by one pixel on one side and stay at 12; 640 x
    // 399 stays at 8.
    for (const Case& c : {Case{639, 600, 8}, Case{640, 399, 8}, Case{799, 600, 12},
                          Case{800, 599, 12}, Case{800, 600, 20}, Case{640, 400, 12}}) {
        EXPECT_EQ(vd::SlotCount(c.cx, c.cy), c.count) << c.cx << " x " << c.cy;
        EXPECT_EQ(int(vd::SlotPositions(c.cx, c.cy).size()), c.count);
    }
    // Fractions of the size, truncated: slot 19 of 20 at (0.075, 0.25) of 1000 x 800.
    EXPECT_EQ(vd::SlotPositions(1000, 800)[19], QPoint(75, 200));
    EXPECT_EQ(vd::SlotPositions(639, 600)[0], QPoint(9, 12));
}

TEST(VozeDuvizadLayoutTest, DeviceStaysClearOfTheTopLeftCorner)
{
    // The device is 310 x 118 and centred, with fractions cut: (632 - 310) / 2 = 161 and (330 -
    // 118) / 2 = 106. One pixel less each way gives 160.5 and 105.5, which come out as 160 and
    // 105, the smallest offsets allowed.
    EXPECT_EQ(vd::DeviceRect(631, 329).topLeft(), QPoint(160, 105));
    EXPECT_EQ(vd::DeviceRect(632, 330).topLeft(), QPoint(161, 106));
    // Centring in so small a client would give negative offsets. The minimum wins even though the
    // device then starts outside the client.
    EXPECT_EQ(vd::DeviceRect(100, 50).topLeft(), QPoint(160, 105));
    EXPECT_EQ(vd::DeviceRect(1000, 700), QRect(345, 291, 310, 118));
}

TEST(VozeDuvizadLayoutTest, ResultsStayOffTheDevice)
{
    const QSize card(140, 105);
    // A moved card ends 4 pixels from the device. In the second case the device starts at x = 245,
    // so the card goes to 245 - 4 - 140 = 101. In the third the device ends at 573, so the card
    // goes to 577, a move of 143 against 315 to the left.
    const struct {
        QPoint slot;
        QSize size;
        QRect device;
        QSize client;
        QPoint placed;
    } cases[] = {
        // Clear of the device: at its slot.
        {{60, 150}, card, vd::DeviceRect(800, 600), {800, 600}, {60, 150}},
        // Over it: the shortest move that stays in the client, here to the left.
        {{151, 307}, card, vd::DeviceRect(800, 600), {800, 600}, {101, 307}},
        // A low client: up or down would leave more of it outside, so right (shorter than left).
        {{434, 198}, card, vd::DeviceRect(836, 300), {836, 300}, {577, 198}},
        // No move keeps it whole: the one that shows the most of it.
        {{50, 50}, {300, 200}, vd::DeviceRect(400, 250), {400, 250}, {-144, 50}},
    };
    // In the last case the device is held at (160, 105). Moving left to 160 - 4 - 300 = -144 shows
    // 156 x 200 = 31200 pixels of the card; moving up to y = -99 shows 300 x 101 = 30300, so left
    // wins.
    for (const auto& c : cases) {
        EXPECT_EQ(vd::ResultPosition(c.slot, c.size, c.device, c.client), c.placed) << c.slot.x();
        EXPECT_FALSE(QRect(c.placed, c.size).intersects(c.device));
    }
}

/// Whether the cards at `places` of `size` lie inside `client`, off `device` and apart.
::testing::AssertionResult cardsApart(const std::vector<QRect>& cards, QSize client,
                                      const QRect& device)
{
    // Each pair is compared once, as j stays below i. An empty list passes, so the callers check
    // the number of cards themselves.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!QRect(QPoint(), client).contains(cards[i]) || cards[i].intersects(device))
            return ::testing::AssertionFailure() << "card " << i << " cut or on the device";
        for (std::size_t j = 0; j < i; ++j)
            if (cards[i].intersects(cards[j]))
                return ::testing::AssertionFailure() << "cards " << j << " and " << i << " overlap";
    }
    return ::testing::AssertionSuccess();
}

TEST(VozeDuvizadLayoutTest, CardsLieApartAndWholeAtEverySize)
{
    // The least counts are lower bounds, and the slot count is the upper one. At 836 x 200 even
    // zero cards will do, as the device reaches down to y = 223, past the client; at 1280 x 900
    // all 20 designed slots must get a card.
    const QSize card(140, 105);
    const struct {
        QSize client;
        int leastCards;
    } cases[] = {{{836, 200}, 0},  {{836, 270}, 4},  {{836, 330}, 6},
                 {{700, 500}, 11}, {{800, 600}, 16}, {{1280, 900}, 20}};
    for (const auto& c : cases) {
        const QRect device = vd::DeviceRect(c.client.width(), c.client.height());
        const int designed = vd::SlotCount(c.client.width(), c.client.height());
        // One card area is asked for per designed slot, but fewer places may come back: a card
        // that finds no room is left out instead of being cut or laid over another.
        const auto places = vd::CardPositions(
            c.client, device, std::vector<QRect>(std::size_t(designed), QRect(QPoint(), card)));
        std::vector<QRect> cards;
        for (const QPoint& place : places)
            cards.emplace_back(place, card);
        EXPECT_GE(int(cards.size()), c.leastCards) << c.client.height();
        EXPECT_LE(int(cards.size()), designed);
        EXPECT_TRUE(cardsApart(cards, c.client, device)) << c.client.height();
    }
    // Where the slots leave the cards apart, each stays at its slot.
    const QRect device = vd::DeviceRect(1280, 1024);
    const auto slotPoints = vd::SlotPositions(1280, 1024);
    // Two areas are passed, so two places come back, and they must equal the first two slots
    // unchanged.
    const QRect area(QPoint(), card);
    const auto places = vd::CardPositions({1280, 1024}, device, {area, area});
    EXPECT_EQ(places, std::vector<QPoint>(slotPoints.begin(), slotPoints.begin() + 2));
}

TEST(VozeDuvizadLayoutTest, ContentListKeepsThreeRowsAtLeast)
{
    // The arguments are the list's top edge, the height of each row, the border and the lowest
    // edge allowed. With 1000 below there is room for all thirteen: 100 + 130 + 3 = 233.
    const std::vector<int> rows(13, 10);
    EXPECT_EQ(vd::ContentListRows(100, rows, 3, 1000), 13);
    EXPECT_EQ(vd::ContentListRows(100, rows, 3, 163), 6); // 100 + 60 + 3 = 163 fits
    // One row ends at 113 and a second would end at 123, past 120. The floor of three rows takes
    // precedence, so the list runs beyond the limit here.
    EXPECT_EQ(vd::ContentListRows(100, rows, 3, 120), 3);
    // Rows of their own heights: a taller row takes the room of more.
    EXPECT_EQ(vd::ContentListRows(100, {10, 30, 10, 10}, 2, 152), 3);
    // All four rows end at 100 + 60 + 2 = 162, which is exactly the limit and still counts as
    // fitting. With 152 the fourth row had to go.
    EXPECT_EQ(vd::ContentListRows(100, {10, 30, 10, 10}, 2, 162), 4);
}

// ---- Random pick -----------------------------------------------------------------------------

TEST(VozeDuvizadRandomPickTest, SmallGroupShowsEveryRow)
{
    ScriptedRandom random;
    const vd::RandomBand band = vd::ChooseRandomBand(15, 20, random);
    EXPECT_EQ(band.bottom, 0);
    EXPECT_EQ(band.top, 14);
    EXPECT_EQ(band.count, 15);
    // The group fits into the slots, so there is no start to choose and the random source must not
    // be asked at all. A needless draw would shift the numbers of a scripted test.
    EXPECT_TRUE(random.bounds.empty());
}

TEST(VozeDuvizadRandomPickTest, EveryStartOfALargerGroupCanBeDrawn)
{
    // 9 rows in 8 slots: both starts occur, so the last row can be shown.
    ScriptedRandom random({0, 1});
    EXPECT_EQ(vd::ChooseRandomBand(9, 8, random).bottom, 0);
    const vd::RandomBand last = vd::ChooseRandomBand(9, 8, random);
    EXPECT_EQ(last.bottom, 1);
    EXPECT_EQ(last.top, 8);
    // The bound is rows - slots + 1, here 9 - 8 + 1 = 2, for the starts 0 and 1. A bound of 1
    // would leave the last row out of reach.
    EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{2, 2}));

    // Far past the 15 bits of a small generator, the whole range is drawn from.
    ScriptedRandom large({99'980});
    // 100000 - 20 + 1 = 99981 starts are possible. The script draws the highest, 99980, and the
    // band then ends at 99980 + 19 = 99999, the last row.
    const vd::RandomBand band = vd::ChooseRandomBand(100'000, 20, large);
    EXPECT_EQ(large.bounds, std::vector<std::uint32_t>{99'981});
    EXPECT_EQ(band.top, 99'999);
}

TEST(VozeDuvizadRandomPickTest, InsertPositionsRangeOverTheShownRows)
{
    // With n rows shown there are n + 1 places, since a new row may also go after the last one. So
    // the bounds are 1, 2 and 6, and an empty list still makes one draw.
    ScriptedRandom random({0, 1, 2});
    EXPECT_EQ(vd::ChooseInsertPosition(0, random), 0);
    EXPECT_EQ(vd::ChooseInsertPosition(1, random), 1);
    EXPECT_EQ(vd::ChooseInsertPosition(5, random), 2);
    EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{1, 2, 6}));
}

TEST(VozeDuvizadRandomPickTest, SeededSourceStaysInItsBound)
{
    auto random = vd::MakeSeededRandomSource();
    // The bound is exclusive, which the choices of band and insert position rely on. Only the
    // range is checked here, not how evenly the numbers fall.
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(random->Below(7), 7u);
}

// ---- Timeline tile text ----------------------------------------------------------------------

/// Every character 10 pixels wide.
class FixedWidths : public vd::TextWidths {
public:
    // Blanks count as well: "Missions to" is 11 characters or 110 pixels and fits into 120, while
    // "Missions to Mars" would need 160. Fixed widths keep the expected line breaks independent of
    // the fonts installed.
    int Width(const QString& text) const override { return int(text.size()) * 10; }
};

QStringList texts(const std::vector<vd::WrappedPiece>& pieces)
{
    // Drops places and title flags, so that a test can compare the line breaks alone and in order.
    QStringList out;
    for (const auto& piece : pieces)
        out << piece.text;
    return out;
}

TEST(TimelineTextLayoutTest, CaptionFollowsTheTitleOnItsLastLine)
{
    // One width source serves title and caption alike here. The caption begins at 40 + 10 = 50;
    // "from" ends at 90, and "from the" would end at 130, past the 120 of the area, so "the" opens
    // the next line.
    const FixedWidths widths;
    // 12 characters a line; the title's last line "Mars" ends at 40, the gap is 10.
    const vd::TimelineText text = vd::LayOutTimelineText(
        QStringLiteral("Missions to Mars"), QStringLiteral("from the Space article."),
        QRect(0, 0, 120, 100), 14, 10, widths, widths);
    EXPECT_EQ(
        texts(text.pieces),
        (QStringList{QStringLiteral("Missions to"), QStringLiteral("Mars"), QStringLiteral("from"),
                     QStringLiteral("the Space"), QStringLiteral("article.")}));
    EXPECT_EQ(text.pieces[1].at, QPoint(0, 14));
    EXPECT_EQ(text.pieces[2].at, QPoint(50, 14));
    EXPECT_TRUE(text.pieces[1].title);
    EXPECT_FALSE(text.pieces[2].title);
    // Five pieces make four lines, because "Mars" and "from" share the second one. The height
    // counts lines, not pieces.
    EXPECT_EQ(text.height, 4 * 14);
}

TEST(TimelineTextLayoutTest, OverlongWordStandsAloneAndLinesBeyondTheAreaAreDropped)
{
    const FixedWidths widths;
    std::vector<vd::WrappedPiece> pieces;
    // The pen starts 30 pixels into the first line. The first word is 20 characters or 200 pixels,
    // wider than the 100 of a whole line, so wrapping cannot make it fit anywhere.
    QPoint pen(30, 0);
    vd::WrapText(pen, QRect(0, 0, 100, 42), 14, QStringLiteral("Supercalifragilistic is long"),
                 widths, false, pieces);
    // The word cannot start mid-line; on its own line it is drawn whole (and clipped).
    EXPECT_EQ(texts(pieces),
              (QStringList{QStringLiteral("Supercalifragilistic"), QStringLiteral("is long")}));
    // The pen goes back to the left edge of the area, not to the 30 where the text began.
    EXPECT_EQ(pieces[0].at, QPoint(0, 14));

    // Pieces and pen are both reset, so that the second call starts in the corner and the list
    // holds its pieces alone.
    pieces.clear();
    pen = QPoint(0, 0);
    vd::WrapText(pen, QRect(0, 0, 50, 28), 14, QStringLiteral("one two three four"), widths, false,
                 pieces);
    // "one two" needs 70 pixels of 50, so each word takes a line. The area is 28 high and holds
    // two lines of 14; the other words are dropped and not squeezed in.
    EXPECT_EQ(texts(pieces), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// ---- The window ------------------------------------------------------------------------------

TEST_F(VozeDuvizadWindowTest, RandomShowsAShuffledBandAndShrinkingKeepsHiddenResults)
{
    // 30 rows in 20 slots: start 10 of 0..10, then each row inserted at the front.
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {10});
    // The drawn start decides which rows appear, so the slot count must be 20 for the script's 10
    // to be the last start possible.
    ASSERT_EQ(win.slotCount(), 20);
    EXPECT_TRUE(win.showsWelcome());
    win.MakeRandomList();
    EXPECT_FALSE(win.showsWelcome());
    std::vector<std::uint32_t> expected;
    // Row 0 has rin 101, so the band of rows 10 to 29 holds 111 to 130. As each row goes in front
    // of those before it, the last one read comes first.
    for (std::uint32_t rin = 130; rin >= 111; --rin)
        expected.push_back(rin);
    EXPECT_EQ(rins(win.results()), expected);
    ASSERT_EQ(win.resultWindows().size(), 20u);
    EXPECT_EQ(win.resultWindows()[19]->pos(), vd::SlotPositions(800, 600)[19]);
    // The whole random list is one step of the history, not one for each card. The state carries
    // the results themselves, so going back does not draw again.
    const auto posted = frame.take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, QMM_PUSHSTATE);
    ASSERT_TRUE(posted[0].state);
    EXPECT_EQ(posted[0].state->results(), win.results());

    win.resize(700, 500);
    ASSERT_EQ(win.slotCount(), 12);
    win.resize(639, 500);
    ASSERT_EQ(win.slotCount(), 8);
    // These pointers are kept over the next resize. Results past the slot count are hidden, not
    // destroyed, so the same widgets must come back at their old slots once there is room.
    const auto windows = win.resultWindows();
    // isVisibleTo asks whether the card would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(windows[7]->isVisibleTo(&win));
    EXPECT_FALSE(windows[8]->isVisibleTo(&win));
    EXPECT_FALSE(windows[19]->isVisibleTo(&win));
    win.resize(800, 600);
    EXPECT_TRUE(windows[19]->isVisibleTo(&win));
    EXPECT_EQ(windows[19]->pos(), vd::SlotPositions(800, 600)[19]);
}

TEST_F(VozeDuvizadWindowTest, EveryChoiceShowsWholeAndResultsLeaveTheDeviceFree)
{
    // The frame at its smallest, restored on a small screen, and at full screen.
    for (const QSize size : {QSize(836, 270), QSize(836, 330), QSize(1280, 900)}) {
        CVozeDuvizadMainWin& win = open(size, {0});
        win.ToggleCategoryList();
        QListWidget* box = win.categoryList()->listBox();
        ASSERT_TRUE(box->isVisible());
        // "All Categories" and the eight categories. The loop below needs each row wholly inside
        // the viewport, so none may depend on scrolling.
        ASSERT_EQ(box->count(), 9);
        for (int row = 0; row < box->count(); ++row)
            EXPECT_TRUE(box->viewport()->rect().contains(box->visualItemRect(box->item(row))))
                << box->item(row)->text().toStdString() << " at " << size.height();
        EXPECT_FALSE(box->verticalScrollBar()->isVisible());

        win.ToggleContentList();
        CVozeDuvizadListWin* content = win.contentList();
        ASSERT_TRUE(content->isVisible());
        ASSERT_EQ(content->rowCount(), 13);
        // "Back in Time" stands on one line, as the rows of its length do.
        EXPECT_EQ(content->rowHeight(4), content->rowHeight(0));
        // Whole rows only; where the window is tall enough, all thirteen.
        int rows = 0;
        // Counts how many whole rows the list's height has room for. The check after it then
        // demands that the height is exactly that of those rows, which fails if part of another
        // row shows.
        while (rows < content->rowCount() && content->HeightForRows(rows + 1) <= content->height())
            ++rows;
        EXPECT_EQ(content->height(), content->HeightForRows(rows));
        if (size.height() >= 600) {
            EXPECT_EQ(rows, 13);
            // No scroll bar comes, so every row takes the whole width: one line each.
            for (int row = 0; row < content->rowCount(); ++row)
                EXPECT_EQ(content->rowHeight(row), content->rowHeight(0)) << row;
        } else {
            // The same floor of three rows as in ContentListRows, here met by the two low windows.
            EXPECT_GE(rows, 3);
        }

        // Each content caption shows whole: not cut, and no device control over its label.
        for (int row = 0; row < vd::kContentRowCount; ++row) {
            // The label is given each caption in turn, and an empty tool tip is taken as the sign
            // that the caption was not cut.
            win.contentLabel()->SetCaption(vd::ContentRowText(row));
            EXPECT_TRUE(win.contentLabel()->toolTip().isEmpty()) << row;
        }
        for (const QWidget* control : win.findChildren<QAbstractButton*>())
            for (const QWidget* label : {win.contentLabel(), win.categoryLabel()})
                EXPECT_FALSE(control->isVisible() &&
                             control->geometry().intersects(label->geometry()))
                    << control->metaObject()->className();

        win.MakeRandomList();
        std::vector<QRect> cards;
        for (CThumbnail* result : win.resultWindows())
            if (result && result->isVisibleTo(&win))
                cards.push_back(result->geometry());
        // The count is compared with the results and not with the slots: a low window may have
        // room for fewer cards than its 8 slots, and the results must then hold no card that
        // cannot be shown.
        EXPECT_EQ(cards.size(), win.results().size()) << size.height(); // every result shows
        EXPECT_TRUE(cardsApart(cards, win.size(), win.deviceRect())) << size.height();
    }
}

TEST_F(VozeDuvizadWindowTest, WelcomePlateGoesWithTheWelcome)
{
    const QColor plate(200, 10, 10);
    // The face is a flat colour 250 x 62 in size, so a single pixel tells whether the plate is
    // painted.
    kit.addFace(227, 250, 62, plate);
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {0});
    const QPoint corner(3, 3); // under the plate, clear of every result slot
    EXPECT_EQ(win.grab().toImage().pixelColor(corner), plate);
    win.MakeRandomList();
    EXPECT_EQ(win.grab().toImage().pixelColor(corner), kit.paletteColor(30))
        << "no empty plate is left behind once the results show";
}

TEST_F(VozeDuvizadWindowTest, WelcomeParagraphStartsPastThePlate)
{
    const QColor plate(200, 10, 10);
    kit.addFace(227, 300, 62, plate); // wider than the title
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {0});
    const QImage image = win.grab().toImage();
    // The paragraph's first lines lie beside the plate: none of their ink is on it.
    int inkOnPlate = 0;
    // The area searched, x 260 to 299 and y 28 to 59, lies wholly on the plate of 300 x 62. A
    // paragraph that began at a fixed place suited to a narrower plate would leave pixels of
    // another colour here.
    for (int y = 28; y < 60; ++y)
        for (int x = 260; x < 300; ++x)
            inkOnPlate += image.pixelColor(x, y) != plate ? 1 : 0;
    EXPECT_EQ(inkOnPlate, 0);
    // Without this second count the test would also pass if no paragraph were drawn. Ink means a
    // grey value below 60; the plate's own colour comes to 75 and would not count.
    int inkBeside = 0;
    for (int y = 28; y < 60; ++y)
        for (int x = 300; x < 400; ++x)
            inkBeside += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(inkBeside, 0) << "the paragraph is drawn right of the plate";
}

TEST_F(VozeDuvizadWindowTest, EmptyGroupIsRefusedAndKeepsTheResults)
{
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {0});
    win.MakeRandomList();
    const VozeDuvizadResults before = win.results();
    frame.take();
    // Pictures: no rows.
    win.contentList()->SelectItem(win.contentList()->GetItemAtRow(7));
    // Row and content value differ: "Pictures" stands in row 7 of the list but has the value 4,
    // which is what the window keeps and the state stores.
    ASSERT_EQ(win.content(), 4);
    EXPECT_EQ(frame.take().size(), 1u); // the changed content is a new state
    // The refusal must come before the shown cards are touched: the user gets a message, the old
    // results stay, and no state is pushed for a list that never came about.
    win.MakeRandomList();
    EXPECT_EQ(kit.messages, QStringList{QString::fromLatin1(CVozeDuvizadMainWin::kNoRandomList)});
    EXPECT_EQ(win.results(), before);
    EXPECT_TRUE(frame.take().empty());
}

TEST_F(VozeDuvizadWindowTest, CategoryLabelAndSameChoiceAgain)
{
    CVozeDuvizadMainWin& win = open(QSize(800, 600));
    QListWidget* box = win.categoryList()->listBox();
    box->setCurrentRow(1);
    // Runs the posted events so that the new choice has taken effect before it is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win.category(), 1);
    EXPECT_EQ(win.categoryLabel()->caption(), QStringLiteral("Geography"));
    EXPECT_EQ(frame.take().size(), 1u);
    // The handler compares the row with the current category. Without that, choosing the same row
    // would add a step to the history that changes nothing.
    win.OnCategoryChanged(); // the same row again: no new state
    EXPECT_TRUE(frame.take().empty());

    box->setCurrentRow(0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win.categoryLabel()->caption(), QStringLiteral("All Categories"));
}

TEST_F(VozeDuvizadWindowTest, FindChoicesCycleThroughTheSlots)
{
    CVozeDuvizadMainWin& win = open(QSize(639, 500)); // 8 slots, title file in use
    for (int i = 0; i < 9; ++i)
        win.AddChosenItem(2 + i); // file rows come one higher: rows 1 to 9
    // Item 2 is file row 1 with rin 200, so the ninth choice, item 10, is file row 9 with rin 208.
    // Eight slots are full by then, and it wraps round to slot 0, leaving slot 1, with rin 201, as
    // the next to be replaced.
    ASSERT_EQ(win.results().size(), 8u);
    EXPECT_EQ(win.results()[0].rin, 208u); // the ninth replaced slot 0
    EXPECT_EQ(win.results()[0].title, QStringLiteral("Title 18"));
    EXPECT_EQ(win.results()[1].rin, 201u);
    EXPECT_EQ(win.nextSlot(), 1);
    EXPECT_TRUE(win.results()[0].category.isEmpty());
    // Each choice pushes its own state, including the one that replaced an older card.
    EXPECT_EQ(frame.take().size(), 9u);

    win.AddChosenItem(1000); // no such row: nothing added
    EXPECT_EQ(win.nextSlot(), 1);
    EXPECT_TRUE(frame.take().empty());
}

TEST_F(VozeDuvizadWindowTest, ADoubleClickOnATitleAddsOneCard)
{
    CVozeDuvizadMainWin& win = open(QSize(836, 480));
    win.ShowFindList();
    auto* titles = win.findChild<VozeDuvizadVirtualListContainer*>();
    CVozeDuvizadTreeControl* list = titles->GetCurrentList();
    ASSERT_GT(list->visibleRows().GetSize(), 1);
    // Through the window system, as a person double-clicks: press, release, press, release.
    const QPoint row = list->mapTo(list->window(), list->visibleRows().GetAt(1).rect.center());
    QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, row);
    // Counts only the pushed states among the messages posted since the last take, so other
    // messages to the frame do not disturb the result.
    const auto states = [this] {
        const auto posted = frame.take();
        return std::count_if(posted.begin(), posted.end(),
                             [](const FakeFrame::Posted& p) { return p.id == QMM_PUSHSTATE; });
    };
    EXPECT_EQ(states(), 1); // one choice, one state
    ASSERT_EQ(win.results().size(), 1u);
    EXPECT_EQ(win.results()[0].title, QStringLiteral("Title 11"));
    EXPECT_EQ(win.nextSlot(), 1);

    // Item 3 is file row 2, the title just double-clicked. A duplicate must leave the next slot
    // where it was, or the following choice would skip a slot.
    win.AddChosenItem(3); // the same title again: shown already, so nothing is added
    EXPECT_EQ(win.results().size(), 1u);
    EXPECT_EQ(win.nextSlot(), 1);
    EXPECT_EQ(states(), 0);
}

/// A sound card, with its speaker button, for every item.
class SoundCardMaker : public ThumbnailMaker {
public:
    // Ignores the kind of the item. The random rows of this database hold no sounds, so without
    // this maker no speaker button would appear.
    std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) override
    {
        return std::make_unique<CAudioTextThumb>(&item, nullptr);
    }
};

TEST_F(VozeDuvizadWindowTest, SpeakerButtonsHaveRoomBesideTheirCards)
{
    SoundCardMaker sounds;
    for (const QSize size : {QSize(836, 480), QSize(1280, 1024)}) {
        CVozeDuvizadMainWin& win = open(size, {0});
        // The maker has to be set before the random list is made, as that is when the cards are
        // created.
        win.SetThumbnailMaker(&sounds);
        win.MakeRandomList();
        std::vector<QRect> areas;
        for (CThumbnail* result : win.resultWindows()) {
            // The cast also gives null for an empty entry, so one test skips missing cards and
            // hidden ones alike.
            auto* card = dynamic_cast<CAudioTextThumb*>(result);
            if (!card || !card->isVisibleTo(&win))
                continue;
            ASSERT_TRUE(card->Button());
            // At its place beside the card, not pushed over it.
            EXPECT_EQ(card->Button()->geometry(), card->ButtonRect().translated(card->pos()));
            // Card and button are joined into one area, so the check below also finds a button
            // that is cut, lies on the device or covers a neighbour.
            areas.push_back(card->geometry() | card->Button()->geometry());
        }
        // Guards against a test that passes because hardly any card was shown.
        EXPECT_GE(areas.size(), 6u) << size.width();
        EXPECT_TRUE(cardsApart(areas, win.size(), win.deviceRect())) << size.width();
    }
}

TEST(VozeDuvizadStateTitleTest, NamesTheChoicesAndTheResult)
{
    // Choices of 0 are left out, and with both at 0 the brackets go too. The result follows a
    // colon with its trailing blank removed, as "Egypt " shows. The content is given by value, not
    // by row.
    const struct {
        int category, content;
        const char* result;
        const char* title;
    } cases[] = {
        {0, 0, "", "Voze Duvizad"},
        {2, 0, "", "Voze Duvizad (History)"},
        {0, 4, "", "Voze Duvizad (Pictures)"}, // content value 4 is the row "Pictures"
        {8, 10, "", "Voze Duvizad (Social Science, Back in Time)"},
        {0, 0, "Egypt ", "Voze Duvizad: Egypt"},
        {1, 8, "Nile", "Voze Duvizad (Geography, Atlas): Nile"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vd::StateTitle(c.category, c.content, QString::fromLatin1(c.result)),
                  QString::fromLatin1(c.title));
}

TEST_F(VozeDuvizadWindowTest, EachStateOfTheHistoryHasATitleOfItsOwn)
{
    CVozeDuvizadMainWin& win = open(QSize(639, 500)); // 8 of the 10 Geography rows at random
    win.categoryList()->listBox()->setCurrentRow(1);
    QCoreApplication::sendPostedEvents();
    win.MakeRandomList();
    win.AddChosenItem(9); // the database list of Geography: rows 9 and 10, not shown yet
    win.AddChosenItem(10);
    const auto posted = frame.take();
    // One state each for the category, the random list and the two added items.
    ASSERT_EQ(posted.size(), 4u);
    QStringList titles;
    for (const auto& p : posted)
        titles << p.state->GetTitle();
    EXPECT_EQ(titles[0], QStringLiteral("Voze Duvizad (Geography)"));
    EXPECT_EQ(titles[1],
              QStringLiteral("Voze Duvizad (Geography): ") + posted[1].state->results()[0].title);
    // The random list filled all 8 slots, so the added items go to slots 0 and 1. The first is
    // still in slot 0 at the end, which is why the final results serve for both titles.
    EXPECT_EQ(titles[2], QStringLiteral("Voze Duvizad (Geography): ") + win.results()[0].title);
    EXPECT_EQ(titles[3], QStringLiteral("Voze Duvizad (Geography): ") + win.results()[1].title);
    // removeDuplicates returns how many entries it took out, so 0 means that the four titles all
    // differ.
    EXPECT_EQ(titles.removeDuplicates(), 0);
}

TEST_F(VozeDuvizadWindowTest, RestoreReappliesChoicesAndResults)
{
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {0});
    const VozeDuvizadResults saved = {{101, QStringLiteral("Article 00"), QStringLiteral("GEO")},
                                      {102, QStringLiteral("Article 01"), QStringLiteral("HIS")}};
    // Starts from another category, so that the restored one is a real change and not what the
    // window had anyway.
    win.categoryList()->listBox()->setCurrentRow(2);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(win.category(), 2);
    frame.take();

    // The state takes the results, then the content value 4, then the category 0.
    postState(&win, QMM_RESTORESTATE, 0, std::make_unique<CVozeDuvizadStateObj>(saved, 4, 0));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win.category(), 0);
    EXPECT_EQ(win.content(), 4);
    // Restoring writes "All categories", while choosing row 0 in the list writes "All Categories";
    // the two spellings come by different ways.
    EXPECT_EQ(win.categoryLabel()->caption(), QStringLiteral("All categories"));
    EXPECT_EQ(win.contentLabel()->caption(), QStringLiteral("Pictures"));
    EXPECT_EQ(win.results(), saved);
    EXPECT_EQ(win.resultWindows().size(), 2u);
    const auto posted = frame.take();
    // Content, category and results all change, yet a single state is pushed. Its wParam names the
    // restore, which sets it apart from a state pushed by a new choice.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, QMM_PUSHSTATE);
    EXPECT_EQ(posted[0].wParam, QMM_RESTORESTATE);
    EXPECT_EQ(services.shown.back(), kFeatureVozeDuvizad);

    // The restored content counts for the next random list: pictures have no rows.
    win.MakeRandomList();
    EXPECT_EQ(kit.messages, QStringList{QString::fromLatin1(CVozeDuvizadMainWin::kNoRandomList)});
}

// Builds a reference with just what the click handler needs. The link is fixed because the message
// about an unsuitable kind quotes it.
std::unique_ptr<CReference> referenceOf(std::uint32_t rin, std::uint32_t kind)
{
    auto reference = std::make_unique<CReference>();
    reference->SetRin(rin);
    reference->SetMediaType(kind);
    reference->SetLinkString("qm://link");
    return reference;
}

TEST_F(VozeDuvizadWindowTest, ClicksOpenEachKindWhereItBelongs)
{
    CVozeDuvizadMainWin& win = open(QSize(800, 600), {0});
    win.MakeRandomList();
    frame.take();
    struct Case {
        std::uint32_t kind;
        int message;
        qintptr feature;
    };
    // Articles and tables open in the article feature and maps in the atlas, each as a single
    // reference. Pictures and sounds go to the media feature together with a list to step through.
    for (const Case& c : {Case{MEDIA_ARTICLE, QMM_OPENREFERENCE, kFeatureArticle},
                          Case{MEDIA_TABLE, QMM_OPENREFERENCE, kFeatureArticle},
                          Case{MEDIA_MAP, QMM_OPENREFERENCE, kFeatureAtlas},
                          Case{MEDIA_PICTURE, QMM_SHOWMEDIALIST, kFeatureMedia},
                          Case{MEDIA_SOUND, QMM_SHOWMEDIALIST, kFeatureMedia}}) {
        postMessage(&win, QMM_THUMBCLICKED, 0, referenceOf(1234, c.kind));
        const auto posted = frame.take();
        ASSERT_EQ(posted.size(), 1u) << c.kind;
        EXPECT_EQ(posted[0].id, c.message);
        EXPECT_EQ(posted[0].wParam, c.feature);
        EXPECT_EQ(posted[0].rin, 1234u);
        if (c.message == QMM_SHOWMEDIALIST) {
            // The list to step through keeps the shown results' media items only; this
            // fixture's twenty random picks hold none.
            EXPECT_EQ(posted[0].listCount, 0);
        }
    }
    // A kind with no place to open is reported with its link, and nothing reaches the frame.
    postMessage(&win, QMM_THUMBCLICKED, 0, referenceOf(1234, kMediaMiniArticle));
    EXPECT_TRUE(frame.take().empty());
    EXPECT_EQ(kit.messages, QStringList{QStringLiteral("Bad Media Type in Topic qm://link")});
}

TEST_F(VozeDuvizadWindowTest, TimelineReleaseAsksForAViewerOfAtLeast200)
{
    CVozeDuvizadMainWin& win = open(QSize(250, 150));
    postMessage(&win, QMM_THUMBCLICKED, 0, referenceOf(4060001, kMediaTimeline));
    EXPECT_TRUE(frame.take().empty()); // the press does nothing
    // A timeline acts on the release, whereas the kinds in the test above act on the click.
    // Answering both would launch the viewer twice.
    postMessage(&win, QMM_THUMBRELEASED, 0, referenceOf(4060001, kMediaTimeline));
    const auto posted = frame.take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, QMM_LAUNCHTIMELINEVIEWER);
    EXPECT_EQ(posted[0].wParam, 3);
    ASSERT_TRUE(posted[0].viewer);
    // In a window of 250 x 150 both sides come out at the minimum of 200, so the viewer asked for
    // is taller than the window.
    EXPECT_EQ(posted[0].viewer->right, 200);
    EXPECT_EQ(posted[0].viewer->bottom, 200);
    EXPECT_EQ(posted[0].viewer->name,
              QString::fromStdString(CRin(4060001).GetFileCode()).toUpper());

    // An article has already opened on its click, so its release must do nothing.
    postMessage(&win, QMM_THUMBRELEASED, 0, referenceOf(101, MEDIA_ARTICLE));
    EXPECT_TRUE(frame.take().empty());
}

TEST_F(VozeDuvizadWindowTest, TimelineTileShrinksToItsText)
{
    QWidget parent;
    auto reference = referenceOf(4060001, kMediaTimeline);
    reference->SetTitle("Mars");
    CTimelineThumb tile(*reference, QStringLiteral("Space"));
    ASSERT_TRUE(tile.CreateAt(&parent, 0, 0));
    // The width is fixed and only the height follows the text. The parent is never shown, so the
    // size has to be settled by CreateAt and not by a first paint.
    EXPECT_EQ(tile.width(), CThumbnail::kDefaultWidth);
    EXPECT_LT(tile.height(), CThumbnail::kDefaultHeight);
    EXPECT_EQ(tile.caption(), QStringLiteral("from the Space article."));

    auto longer = referenceOf(4060002, kMediaTimeline);
    // The first word alone is 60 characters, and more follows. The height must stop at the default
    // instead of growing with the text.
    longer->SetTitle(std::string(60, 'a') + " and a very long title that goes on and on and on");
    CTimelineThumb full(*longer, QStringLiteral("Space exploration in the twentieth century"));
    ASSERT_TRUE(full.CreateAt(&parent, 0, 0));
    EXPECT_EQ(full.height(), CThumbnail::kDefaultHeight);
}

} // namespace
