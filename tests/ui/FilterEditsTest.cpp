// The filtering edits: digits only, whole numbers with a leading plus, year digits stepped with
// carry, Enter as a command, and pasted text through the same filters as typed keys.

#include "ui/FilterEdits.h"

#include "FakeKit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

void paste(QLineEdit& edit, const QString& text)
{
    // Goes through the real clipboard and Ctrl+V, so the edit's own key handling does the paste.
    // Whatever the clipboard held is replaced.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(FilterEdits, DigitEditTakesDigitsAndBackspaceOnly)
{
    FakeKit kit;
    CDigitEdit edit;
    QTest::keyClicks(&edit, "1a2-");
    EXPECT_EQ(edit.text(), "12");
    // The two beeps are for the refused a and minus.
    EXPECT_EQ(kit.beeps, 2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(kit.beeps, 3);
    QTest::keyClick(&edit, Qt::Key_Left); // moving the caret is no character
    EXPECT_EQ(kit.beeps, 3);

    paste(edit, "34x5");
    EXPECT_EQ(edit.text(), "3451"); // at the caret, which Left moved to the start
    // Only the x is refused, with one beep; the digits on both sides of it still go in.
    EXPECT_EQ(kit.beeps, 4);
}

TEST(FilterEdits, IntEditTakesOneLeadingPlusAndCountsKeystrokes)
{
    FakeKit kit;
    CIntEdit edit;
    // Zero is shown as an empty field, so GetValue gives 0 either way and HasValue tells whether
    // there is a number.
    edit.SetValue(0);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.GetValue(), 0);
    EXPECT_FALSE(edit.HasValue());
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Backspace in an empty field must not take the count below zero.
    EXPECT_EQ(edit.typedCount(), 0);

    QTest::keyClicks(&edit, "+5");
    EXPECT_EQ(edit.text(), "+5");
    EXPECT_EQ(edit.GetValue(), 5);
    EXPECT_TRUE(edit.HasValue());
    EXPECT_EQ(edit.lastChar(), QLatin1Char('5'));
    EXPECT_EQ(kit.beeps, 0);
    QTest::keyClicks(&edit, "+-");
    EXPECT_EQ(edit.text(), "+5");
    EXPECT_EQ(kit.beeps, 2);

    edit.SetValue(42);
    EXPECT_EQ(edit.text(), "42");
    // SetValue restarts the count at the length of its text, here 2, whatever was typed before.
    EXPECT_EQ(edit.typedCount(), 2);
    EXPECT_EQ(edit.cursorPosition(), 2);
    edit.SetLimit(3);
    // The 7 fills the third place and the 8 is refused, yet both count: 2 + 2 = 4.
    QTest::keyClicks(&edit, "78");
    EXPECT_EQ(edit.text(), "427");
    EXPECT_EQ(edit.typedCount(), 4); // a key the limit refuses still counts

    edit.clear();
    edit.SetValue(0);
    paste(edit, "+1+"); // as typed: the second plus is refused
    EXPECT_EQ(edit.text(), "+1");
}

TEST(FilterEdits, YearDigitsStepWithCarry)
{
    FakeKit kit;
    CYearEdit year;
    year.SetValue(45);
    EXPECT_EQ(year.text(), "0045");
    struct Case {
        int start;
        bool up;
        int position;
        const char* result;
    };
    // Position 0 is the thousands digit and 3 the units. A step past 9 or 0 carries to the left
    // only: 1950 up at position 1 turns 9 into 0 and 1 into 2, and the 50 stays. A carry out of
    // the thousands is dropped, so 9999 becomes 0000.
    const Case cases[] = {
        {1999, true, 3, "2000"}, {2000, false, 3, "1999"}, {1950, true, 1, "2050"},
        {9999, true, 3, "0000"}, {0, false, 3, "9999"},    {1234, true, 0, "2234"},
    };
    for (const Case& c : cases) {
        year.SetValue(c.start);
        if (c.up)
            year.IncrementDigit(c.position);
        else
            year.DecrementDigit(c.position);
        EXPECT_EQ(year.text(), c.result) << c.start << (c.up ? " up " : " down ") << c.position;
    }
    year.setText("19x5");
    // A character that is no digit reads as 0 and does not disturb its neighbours.
    EXPECT_EQ(year.GetDigit(2), 0);
    EXPECT_EQ(year.GetDigit(3), 5);
}

TEST(FilterEdits, EnterIsACommandForTheParent)
{
    FakeKit kit;
    CYearEdit year;
    QSignalSpy yearCommands(&year, &CFilteringEdit::command);
    year.SetValue(1900);
    QTest::keyClick(&year, Qt::Key_Return);
    // An assertion that stops the test, because the next line reads the first recorded signal.
    ASSERT_EQ(yearCommands.count(), 1);
    EXPECT_EQ(yearCommands.at(0).at(0).toInt(), CYearEdit::kYearSearchCommand);
    // Unlike CIntEdit, the year edit refuses a plus as well as letters.
    QTest::keyClicks(&year, "+a");
    EXPECT_EQ(year.text(), "1900");
    EXPECT_EQ(kit.beeps, 2);

    CQMEdit edit;
    QSignalSpy okCommands(&edit, &CFilteringEdit::command);
    QTest::keyClicks(&edit, "Mars, planet!");
    // Key_Enter is the keypad key, where the year part used Key_Return; both must send the
    // command.
    QTest::keyClick(&edit, Qt::Key_Enter);
    EXPECT_EQ(edit.text(), "Mars, planet!");
    ASSERT_EQ(okCommands.count(), 1);
    EXPECT_EQ(okCommands.at(0).at(0).toInt(), CQMEdit::kOkCommand);
    // Still the two beeps of the year part: letters, comma, blank, exclamation mark and Enter add
    // none.
    EXPECT_EQ(kit.beeps, 2);
}
