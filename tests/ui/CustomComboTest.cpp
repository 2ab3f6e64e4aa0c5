// The custom combo boxes offscreen: the face and its drop list below, the arrow, choosing a
// row, and the keys the edit combo passes to its parent.

#include "ui/CustomCombo.h"

#include "FakeKit.h"
#include "ui/CQMListWindow.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// Width of the arrow picture supplied below; on a face 200 wide it leaves 183 pixels for text and
// list.
constexpr int kArrowWidth = 17;

// Gives each test a fresh kit and a visible parent. Each combo is a local of its test, so it is
// destroyed before the parent that the fixture owns.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before a test creates its combo, since the expected layout depends on the
        // width of this picture.
        kit.addFace(CCustomComboBase::kArrowBitmap, kArrowWidth, 20, Qt::darkBlue);
        parent.resize(400, 300);
        // A child counts as visible only while its parent is shown; without this the checks for an
        // open list would fail.
        parent.show();
    }
    // A point inside the arrow, x = 192 of columns 183 to 199, valid only for a combo 200 wide.
    QPoint arrow() const { return QPoint(200 - kArrowWidth / 2, 10); }

    FakeKit kit;
    QWidget parent;
};

} // namespace

TEST_F(ComboTest, FrameHasATwentyPixelFaceAndItsListBelow)
{
    CCustomComboFrame combo;
    ASSERT_TRUE(combo.Create(0, QRect(20, 10, 200, 200), &parent, 55));
    // The requested rectangle covers face and list together: 20 of its 200 pixels go to the face,
    // the other 180 to the list below.
    EXPECT_EQ(combo.geometry(), QRect(20, 10, 200, 20));
    QWidget* drop = combo.dropWidget();
    ASSERT_NE(drop, nullptr);
    // The list is a sibling of the face, not its child, so it can extend below the face but has to
    // be moved separately.
    EXPECT_EQ(drop->parentWidget(), &parent);
    EXPECT_EQ(drop->geometry(), QRect(20, 30, 200 - kArrowWidth, 180));
    EXPECT_FALSE(drop->isVisible());

    for (const char* text : {"Africa", "Asia", "Europe"})
        combo.AddString(text);
    // Once filled, the list shrinks from 180 pixels to the height of its three rows.
    EXPECT_EQ(drop->height(), 3 * combo.lineHeight());

    // The list follows the face.
    combo.move(40, 50);
    EXPECT_EQ(drop->pos(), QPoint(40, 70));
    EXPECT_EQ(drop->height(), 3 * combo.lineHeight());
}

TEST_F(ComboTest, TheArrowOpensAndClosesTheListAndTellsTheParent)
{
    CCustomComboFrame combo;
    combo.Create(0, QRect(0, 0, 200, 100), &parent, 55);
    combo.AddString("one");
    QSignalSpy notes(&combo, &CCustomComboFrame::notify);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, arrow());
    EXPECT_TRUE(combo.dropWidget()->isVisible());
    QTest::mouseClick(&combo, Qt::LeftButton, {}, arrow());
    EXPECT_FALSE(combo.dropWidget()->isVisible());
    // Opening and closing each send one notification, carrying the id given to Create.
    ASSERT_EQ(notes.count(), 2);
    for (const auto& note : notes) {
        EXPECT_EQ(note.at(0).toInt(), NM_CLICK);
        EXPECT_EQ(note.at(1).toInt(), 55);
    }
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(20, 10)); // on the text: nothing
    EXPECT_EQ(notes.count(), 2);
    EXPECT_FALSE(combo.dropWidget()->isVisible());
}

TEST_F(ComboTest, ChoosingARowShowsItsText)
{
    CCustomComboFrame combo;
    combo.Create(0, QRect(0, 0, 200, 100), &parent, 55);
    combo.AddString("first");
    combo.AddString("");
    combo.AddString("third");
    // SetCurSel returns 1 when it shows a row and -1 otherwise, not the row number.
    EXPECT_EQ(combo.SetCurSel(2), 1);
    EXPECT_EQ(combo.shownText(), "third");
    EXPECT_EQ(combo.selectedRow(), 2);
    EXPECT_EQ(combo.SetCurSel(1), -1); // a row without text
    // The refused row leaves the earlier choice on show, whereas -1 below returns the same value
    // but clears the text.
    EXPECT_EQ(combo.shownText(), "third");
    EXPECT_EQ(combo.SetCurSel(-1), -1);
    EXPECT_EQ(combo.shownText(), "");

    QTest::mouseClick(&combo, Qt::LeftButton, {}, arrow());
    CCustomComboDropList* list = combo.dropList();
    // The rectangle is in viewport coordinates, so the click has to go to the viewport; the list
    // is opened first, as a user would do.
    const QRect firstRow = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_EQ(combo.shownText(), "first");
    EXPECT_EQ(combo.selectedRow(), 0);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ComboTest, EditComboPassesNavigationKeysToItsParent)
{
    CCustomEditCombo combo;
    ASSERT_TRUE(combo.Create(0, QRect(0, 0, 200, 100), &parent, 56));
    CCustomComboEdit* edit = combo.edit();
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 200 - kArrowWidth, 20));
    QSignalSpy downs(&combo, &CCustomEditCombo::keyDown);
    QSignalSpy ups(&combo, &CCustomEditCombo::keyUp);
    QSignalSpy chars(&combo, &CCustomEditCombo::charTyped);

    QTest::keyClicks(edit, "Nile");
    EXPECT_EQ(edit->text(), "Nile");
    // Ordinary letters stay in the edit field, and the parent hears of none of them.
    EXPECT_EQ(downs.count() + ups.count() + chars.count(), 0);

    // In the middle of the text a cursor move in either direction would show.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->cursorPosition(), 2);
    ASSERT_EQ(downs.count(), 1);
    // takeFirst() empties the spy, so the next key can again be checked against a count of one.
    EXPECT_EQ(downs.takeFirst().at(0).toInt(), int(Qt::Key_Down));
    EXPECT_EQ(ups.count(), 1);

    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.takeFirst().at(0).toInt(), int(Qt::Key_Return));
    ASSERT_EQ(chars.count(), 1);
    // Return is passed on twice, as a key press and as the character '\r', and adds nothing to the
    // text.
    EXPECT_EQ(chars.takeFirst().at(0).value<QChar>(), QLatin1Char('\r'));
    EXPECT_EQ(edit->text(), "Nile");

    edit->clear();
    // Fifty letters are typed, and those beyond the limit are dropped.
    QTest::keyClicks(edit, QString(50, QLatin1Char('a')));
    EXPECT_EQ(edit->text().size(), CCustomEditCombo::kTextLimit);
}

TEST_F(ComboTest, EditComboTakesTheChosenRowAndClears)
{
    CCustomEditCombo combo;
    combo.Create(0, QRect(0, 0, 200, 100), &parent, 56);
    combo.AddString("Amazon");
    combo.AddString("Nile");
    QTest::mouseClick(&combo, Qt::LeftButton, {}, arrow());
    ASSERT_TRUE(combo.dropList()->isVisible());
    // Selects the row directly, without a click; the text is taken over, fully selected, and the
    // list closes.
    combo.dropList()->SelectItem(combo.dropList()->GetItemAtRow(1));
    EXPECT_EQ(combo.GetEditText(), "Nile");
    EXPECT_EQ(combo.edit()->selectedText(), "Nile");
    EXPECT_EQ(combo.selectedRow(), 1);
    EXPECT_FALSE(combo.dropList()->isVisible());

    combo.SetText("");
    // An empty string given to SetText does not erase the shown text; ClearText does that, and
    // also sets the row back to 0.
    EXPECT_EQ(combo.GetEditText(), "Nile");
    combo.SetText("Congo");
    EXPECT_EQ(combo.rememberedText(), "Congo");
    combo.ClearText();
    EXPECT_EQ(combo.GetEditText(), "");
    EXPECT_EQ(combo.selectedRow(), 0);

    combo.SetEditText("Yangtze");
    // The low word is the start and the high word the end of the selection: 0 and 3 select the
    // first three letters.
    combo.SetEditSel(0 | (3u << 16));
    EXPECT_EQ(combo.edit()->selectedText(), "Yan");
}
