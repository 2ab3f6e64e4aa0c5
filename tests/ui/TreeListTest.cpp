// The tree list: rows of expanded branches, inserting, sorting, deleting, measuring and the
// selection and double-click notifications.

#include "FakeKit.h"
#include "ListFakes.h"
#include "ui/CQMListWindow.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// Each test gets its own shown list, 300 by 200 pixels with the id 77, so handles, rows and
// selection start from nothing. Text is measured by a fake of fixed widths, so the expected
// heights can be worked out by hand.
class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The measurer goes in before Create() and before the first row, so that the heights do
        // not depend on the fonts of the machine running the test.
        list.setMeasurer(&measurer);
        list.Create(0, QRect(0, 0, 300, 200), nullptr, 77);
        list.show();
    }

    HTREEITEM insert(HTREEITEM parent, const QString& text, HTREEITEM after = TVI_LAST,
                     std::uintptr_t value = 0, unsigned state = 0)
    {
        TVInsertStruct s;
        s.hParent = parent;
        s.hInsertAfter = after;
        s.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        s.item.text = text;
        s.item.lParam = value;
        s.item.state = state;
        // The mask repeats the state, so just the bits the caller passes are applied: TVIS_BOLD
        // sets that one bit, and the default 0 touches none.
        s.item.stateMask = state;
        return list.InsertItem(s);
    }

    // Goes from row number to item to text, so a comparison checks both the order of the rows and
    // the mapping from rows back to items.
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.GetItemText(list.GetItemAtRow(row));
        return texts;
    }

    // The list is declared last and so destroyed first, while the kit and the measurer it was
    // given still exist.
    FakeKit kit;
    FixedMeasurer measurer;
    CQMListWindow list;
};

} // namespace

TEST_F(TreeListTest, RowsFollowTheExpandedBranches)
{
    const HTREEITEM a = insert(TVI_ROOT, "A");
    const HTREEITEM b = insert(TVI_ROOT, "B");
    const HTREEITEM c = insert(TVI_ROOT, "C");
    insert(a, "a1");
    const HTREEITEM b1 = insert(b, "b1"); // under a collapsed parent: no row
    EXPECT_EQ(rows(), (QStringList{"A", "B", "C"}));
    // An item without a row reports row -1 and cannot be selected; its handle stays good for the
    // other calls.
    EXPECT_EQ(list.GetRowOfItem(b1), -1);
    EXPECT_FALSE(list.SelectItem(b1));

    struct Step {
        const char* what;
        HTREEITEM item;
        int code;
        QStringList expected;
    };
    // The steps run in order on one tree, so each expected list builds on the one before.
    // Expanding A puts a1 above B and moves the rows of B down, and collapsing it brings them back
    // up.
    const Step steps[] = {
        {"expand B", b, TVE_EXPAND, {"A", "B", "b1", "C"}},
        {"expand A", a, TVE_EXPAND, {"A", "a1", "B", "b1", "C"}},
        {"toggle B", b, TVE_TOGGLE, {"A", "a1", "B", "C"}},
        {"collapse A", a, TVE_COLLAPSE, {"A", "B", "C"}},
        {"expand a childless item", c, TVE_EXPAND, {"A", "B", "C"}},
        {"toggle B again", b, TVE_TOGGLE, {"A", "B", "b1", "C"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Expand() answers true even for the childless C, where no row changes; false is kept for
        // a bad code or handle, as checked after the loop.
        EXPECT_TRUE(list.Expand(s.item, s.code));
        EXPECT_EQ(rows(), s.expected);
    }
    EXPECT_FALSE(list.Expand(b, 4));
    EXPECT_FALSE(list.Expand(12345, TVE_EXPAND));

    // Children of the middle parent, first and last, get their rows under it.
    insert(b, "b0", TVI_FIRST);
    insert(b, "b9", TVI_LAST);
    // b9 is already in place here, so "after b1" has to mean directly after it: b0, b1, b5, b9,
    // not the end of the branch.
    insert(b, "b5", b1);
    EXPECT_EQ(rows(), (QStringList{"A", "B", "b0", "b1", "b5", "b9", "C"}));
    // A grandchild under an expanded child of a collapsed item gets no row.
    list.Expand(a, TVE_COLLAPSE);
    const HTREEITEM a1 = list.GetChildItem(a);
    // a1 has neither a child nor a row at this moment, yet its expanded state must be remembered:
    // when A is opened below, "deep" appears without a1 being expanded again.
    list.Expand(a1, TVE_EXPAND);
    insert(a1, "deep");
    EXPECT_EQ(rows(), (QStringList{"A", "B", "b0", "b1", "b5", "b9", "C"}));
    list.Expand(a, TVE_EXPAND);
    EXPECT_EQ(rows(), (QStringList{"A", "a1", "deep", "B", "b0", "b1", "b5", "b9", "C"}));
}

TEST_F(TreeListTest, QueriesWalkTheTreeAndHandlesStayValid)
{
    // Parent 0 means the top level just as TVI_ROOT does: B, inserted under TVI_ROOT, becomes the
    // next sibling of A.
    const HTREEITEM a = insert(0, "A", TVI_LAST, 1001);
    const HTREEITEM b = insert(TVI_ROOT, "B", TVI_LAST, 1002);
    const HTREEITEM b1 = insert(b, "b1", TVI_LAST, 2001);
    EXPECT_EQ(list.GetRootItem(), a);
    EXPECT_EQ(list.GetNextSiblingItem(a), b);
    // A missing sibling or child is reported as 0, but the parent of a top-level item is
    // kRootItem, so code walking upwards has to stop at that value.
    EXPECT_EQ(list.GetNextSiblingItem(b), 0);
    EXPECT_EQ(list.GetChildItem(b), b1);
    EXPECT_EQ(list.GetChildItem(a), 0);
    EXPECT_EQ(list.GetNextItem(b1, TVGN_PARENT), b);
    EXPECT_EQ(list.GetNextItem(a, TVGN_PARENT), kRootItem);
    EXPECT_TRUE(list.ItemHasChildren(b));
    EXPECT_EQ(list.GetItemParam(b1), 2001u);
    EXPECT_TRUE(list.SetItemParam(b1, 7));
    EXPECT_EQ(list.GetItemParam(b1), 7u);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(insert(999, "orphan"), 0); // a parent that names no item

    list.Expand(b, TVE_EXPAND);
    // B is expanded, so two rows must go with it. The count falls from 3 to 1, which also shows
    // that the refused orphan was not counted.
    ASSERT_TRUE(list.DeleteItem(b));
    EXPECT_EQ(rows(), (QStringList{"A"}));
    EXPECT_EQ(list.GetCount(), 1); // the subtree went with its item
    // Handles of deleted items, the child's included, must be harmless to use: text comes back
    // null and changes are refused.
    for (HTREEITEM gone : {b, b1}) {
        EXPECT_EQ(list.GetItemText(gone), QString());
        EXPECT_FALSE(list.SetItemParam(gone, 1));
        EXPECT_FALSE(list.DeleteItem(gone));
    }
    const HTREEITEM c = insert(TVI_ROOT, "C");
    EXPECT_NE(c, b);
    EXPECT_NE(c, b1); // handles are never reused

    list.DeleteAllItems();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.GetRootItem(), 0);
}

TEST_F(TreeListTest, SortedAddStringIgnoresCase)
{
    // Sorting is chosen by a style passed to Create(), so this needs a list of its own beside the
    // unsorted one of the fixture.
    CQMListWindow sorted;
    sorted.setMeasurer(&measurer);
    sorted.Create(CQMListWindow::LBS_SORT, QRect(0, 0, 200, 100), nullptr, 1);
    for (const char* word : {"delta", "Bravo", "alpha", "Charlie"})
        sorted.AddString(word);
    QStringList shown;
    for (int row = 0; row < sorted.rowCount(); ++row)
        shown << sorted.GetItemText(sorted.GetItemAtRow(row));
    // Comparing by character code would put the capitals first: Bravo, Charlie, alpha, delta.
    EXPECT_EQ(shown, (QStringList{"alpha", "Bravo", "Charlie", "delta"}));
    // AddString() returns the row the text landed in: "beta" goes between "alpha" and "Bravo",
    // which is row 1.
    EXPECT_EQ(sorted.AddString("beta"), 1);

    EXPECT_EQ(list.AddString("zulu"), 0); // unsorted: last
    EXPECT_EQ(list.AddString("alpha"), 1);
}

TEST_F(TreeListTest, RowsAreMeasuredByLevelBlanksIconsAndFont)
{
    // The room for text in a 300-pixel list: the row width less the 2 + 1 pixels of margin.
    const int room = list.rowWidth() - 3;
    const int chars = room / 6; // the fake measurer's width per character
    // Exactly as many characters as the room holds: chars - 3 of x and three more for the blank
    // and "yy". Anything that takes room away from this text must therefore push "yy" to a second
    // line.
    const QString fits = QString(chars - 3, QLatin1Char('x')) + QStringLiteral(" yy");
    const HTREEITEM plain = insert(TVI_ROOT, fits);
    const HTREEITEM blanks = insert(TVI_ROOT, QStringLiteral("    ") + fits);
    const HTREEITEM bold = insert(TVI_ROOT, fits, TVI_LAST, 0, TVIS_BOLD);
    EXPECT_EQ(list.rowHeight(list.GetRowOfItem(plain)), 12); // one line + 2
    // Four leading blanks indent two levels (32 pixels): the last word wraps.
    EXPECT_EQ(list.rowHeight(list.GetRowOfItem(blanks)), 22);

    // Inserting and measuring the rows has already recorded fonts; clearing them makes the first
    // entry the one DrawNode() used for the bold item.
    measurer.fonts.clear();
    QImage image(300, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    list.DrawNode(&painter, bold, QRect(0, 0, 300, 40), false);
    // An ASSERT rather than an EXPECT, since front() of an empty container is undefined.
    ASSERT_FALSE(measurer.fonts.empty());
    EXPECT_EQ(measurer.fonts.front(), (qm::ListFont{109, true}));
}

TEST_F(TreeListTest, HeadingImagesAndTheOnlineMarker)
{
    kit.addFace(qm::kOnlineMarker, 12, 8, Qt::red);
    kit.addFace(CQMListWindow::kImageHeadingOpen, 16, 16, Qt::blue);
    // insert() has no way to pass an image, so the heading is filled in by hand.
    TVInsertStruct s;
    s.item.mask = TVIF_TEXT | TVIF_IMAGE;
    s.item.text = "Heading";
    s.item.image = CQMListWindow::kImageHeading;
    const HTREEITEM heading = list.InsertItem(s);
    insert(heading, "entry");
    list.Expand(heading, TVE_EXPAND);
    // grab() renders the widget at once, so the pictures that painting needs have been asked for
    // before the next check.
    list.grab();
    EXPECT_TRUE(kit.requests.contains({qm::ResourceModule::Program, 322}));

    // An online article whose file is missing needs room for the marker after its text.
    const int room = list.rowWidth() - 3;
    // One character less than fills the room. That leaves 6 to 11 pixels after the text, depending
    // on the remainder of the division, and the marker is 12 wide, so it does not fit on the first
    // line.
    const QString text = QString(room / 6 - 4, QLatin1Char('x')) + QStringLiteral(" yy");
    const HTREEITEM online = insert(TVI_ROOT, text, TVI_LAST, 10'000'101);
    const HTREEITEM disc = insert(TVI_ROOT, text, TVI_LAST, 101);
    // Both items have the same text and go through the same call, so their different heights can
    // come from their values alone.
    list.CheckOnlineItem(online);
    list.CheckOnlineItem(disc);
    // Qt sends no resize event for an unchanged size, so the width goes to 301 and back to the 300
    // the text was built for.
    list.resize(301, 200); // re-measure
    list.resize(300, 200);
    EXPECT_EQ(list.rowHeight(list.GetRowOfItem(online)), 22);
    EXPECT_EQ(list.rowHeight(list.GetRowOfItem(disc)), 12);
}

TEST_F(TreeListTest, EverySelectionChangeIsReportedOnce)
{
    QSignalSpy changes(&list, &CQMListWindow::selChanged);
    const HTREEITEM a = insert(TVI_ROOT, "A", TVI_LAST, 11);
    const HTREEITEM b = insert(TVI_ROOT, "B", TVI_LAST, 12);
    insert(a, "a1");
    // With nothing selected the answer is kRootItem, not 0.
    EXPECT_EQ(list.GetSelectedItem(), kRootItem);
    EXPECT_EQ(changes.count(), 0); // inserting selects nothing

    ASSERT_TRUE(list.SelectItem(a)); // row 0 as the first selection
    ASSERT_EQ(changes.count(), 1);
    // takeFirst() also empties the spy, so each later count covers only what has happened since.
    auto n = changes.takeFirst().at(0).value<NMTreeView>();
    EXPECT_EQ(n.code, TVN_SELCHANGED);
    // The id given to Create() comes back as the sender, and the value stored with the item
    // travels along as lParam.
    EXPECT_EQ(n.idFrom, 77);
    EXPECT_EQ(n.item, a);
    EXPECT_EQ(n.lParam, 11u);
    EXPECT_EQ(n.state & TVIS_SELECTED, TVIS_SELECTED);
    // A selection made by a call has no mouse position, so the point stays at the origin.
    EXPECT_EQ(n.point, QPoint(0, 0));

    list.SelectItem(a);
    EXPECT_EQ(changes.count(), 0);
    list.SelectItem(b);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).value<NMTreeView>().item, b);

    // Expanding A above the selection moves B down a row; the selection stays on B.
    list.Expand(a, TVE_EXPAND);
    EXPECT_EQ(list.GetSelectedItem(), b);
    // The rows are now A, a1, B. The row number of the selection moves from 1 to 2 without a
    // notification, because the selected item is the same.
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(changes.count(), 0);

    // From row 2 the key goes to row 1, which is a1. Moving by keyboard must report once, as
    // SelectItem() does.
    QTest::keyClick(&list, Qt::Key_Up);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(list.GetItemText(changes.takeFirst().at(0).value<NMTreeView>().item), "a1");
}

TEST_F(TreeListTest, DoubleClickTogglesAndNotifiesOnce)
{
    const HTREEITEM a = insert(TVI_ROOT, "A", TVI_LAST, 5);
    insert(a, "a1");
    insert(TVI_ROOT, "B");
    QSignalSpy clicks(&list, &CQMListWindow::dblClicked);
    // A stays in row 0 whether it is open or closed, so this one point serves all three double
    // clicks.
    const QPoint onA = list.rowRect(0).center();
    // The events go to the viewport, which is the widget of a scroll area that gets the mouse; the
    // point reported back is in its coordinates too.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_EQ(rows(), (QStringList{"A", "a1", "B"}));
    ASSERT_EQ(clicks.count(), 1);
    const auto n = clicks.takeFirst().at(0).value<NMTreeView>();
    EXPECT_EQ(n.code, NM_DBLCLK);
    EXPECT_EQ(n.item, a);
    EXPECT_EQ(n.point, onA);

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_EQ(rows(), (QStringList{"A", "B"}));
    // The first notification was taken from the spy, so this one belongs to the second double
    // click: collapsing notifies just as expanding does.
    EXPECT_EQ(clicks.count(), 1);

    list.SetExpandOnDoubleClick(false);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_EQ(rows(), (QStringList{"A", "B"}));
}

TEST_F(TreeListTest, WideningReMeasuresEveryRowATallerWindowNone)
{
    for (int k = 0; k < 5; ++k)
        insert(TVI_ROOT, QStringLiteral("row %1 with some words").arg(k));
    // (Resizing a shown list is handled at once; painting, which measures too, waits.)
    const int atStart = measurer.widthCalls;
    // Only the height changes. Where the text wraps depends on the width, so the known row heights
    // must be kept.
    list.resize(300, 400);
    EXPECT_EQ(measurer.widthCalls, atStart);

    // "row 0 with some words" has 21 characters, 126 pixels at 6 each. That is one line at 300
    // pixels but two at 120: two lines of 10 plus 2 make 22.
    list.resize(120, 400);
    EXPECT_GT(measurer.widthCalls, atStart);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(list.rowHeight(row), 22) << row; // narrower: two lines each

    // Expanding and collapsing re-measure nothing.
    const HTREEITEM first = list.GetRootItem();
    insert(first, "child");
    // Read after the child was inserted under its closed parent, so the single call counted below
    // falls to Expand(), when the child first gets a row.
    const int before = measurer.widthCalls;
    list.Expand(first, TVE_EXPAND);
    list.Expand(first, TVE_COLLAPSE);
    EXPECT_EQ(measurer.widthCalls, before + 1); // only the child's first row
}

TEST_F(TreeListTest, ScrollBarFollowsTheRowsOfTheShownSize)
{
    // Filled while hidden and narrow; the bar follows the rows at each size it is shown in.
    CQMListWindow hidden;
    hidden.setMeasurer(&measurer);
    hidden.Create(0, QRect(0, 0, 40, 60), nullptr, 78);
    for (const char* text : {"Introduction", "History of the subject", "Further reading"}) {
        TVInsertStruct s;
        s.hParent = TVI_ROOT;
        s.hInsertAfter = TVI_LAST;
        s.item.mask = TVIF_TEXT;
        s.item.text = QString::fromLatin1(text);
        hidden.InsertItem(s);
    }
    QScrollBar* bar = hidden.verticalScrollBar();

    // Resized before it is shown, so the range must be worked out for 300 by 200 and not for the
    // small size the list was filled at.
    hidden.resize(300, 200);
    hidden.show();
    // Showing and laying out may post events; they have to be handled before the range and the
    // visibility of the bar can be read.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible()) << "three one-line rows fit";

    // A one-line row is 12 pixels high, so 15 pixels hold one row and the three together need 36.
    hidden.resize(300, 15);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isVisible()) << "only one row fits";

    hidden.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible()) << "all fit again";
}
