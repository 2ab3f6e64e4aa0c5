// The mini-article view as a window: creation and shrinking, selection and its look-up text,
// double-click look-up, the read-only option, scrolling and the title's end line.
#include "media/ui/CMiniArtThumb.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the fake services were asked to do, in call order.
struct Calls {
    QStringList lookedUp;
    QStringList dropped;
};

// The callbacks keep a reference to calls, so it must live as long as they can be called. The
// dictionary flag is copied, so a different answer needs a new set of services.
CMiniArtThumb::LookUpServices fakeServices(Calls& calls, bool dictionary = true)
{
    CMiniArtThumb::LookUpServices s;
    s.dropText = [&calls](QWidget*, const QString& text) {
        calls.dropped << text;
        return true;
    };
    s.canLookUp = [dictionary] { return dictionary; };
    s.lookUp = [&calls](const QString& word) { calls.lookedUp << word; };
    return s;
}

// The centre of run `i` in widget coordinates (the view is scrolled to the top).
QPoint centreOf(const CMiniArtThumb& view, int i)
{
    // Run rectangles are relative to the contents area, so its top-left corner is added to allow
    // for a frame. The index must be valid: the -1 of runNamed may not be passed on.
    const qm::MiniRect& r = view.Runs()[std::size_t(i)].rect;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) + view.contentsRect().topLeft();
}

// Compares the whole run, and a run includes the space after its word: "planet " matches where
// "planet" would not. Returns the first match, or -1 when there is none.
int runNamed(const CMiniArtThumb& view, const std::string& text)
{
    for (std::size_t i = 0; i < view.Runs().size(); ++i) {
        if (view.Runs()[i].text == text)
            return int(i);
    }
    return -1;
}

// Does nothing unless QM_SCREENSHOT_DIR is set. The folder must already exist, and a picture that
// cannot be written does not fail the test.
void shoot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}

const std::string kText =
    "<B>Mars</B> is the fourth planet from the Sun. Its red colour comes from iron oxide "
    "dust.<P>Two small moons, Phobos and Deimos, circle it.";

} // namespace

// Covers the height after creation and again after a frame is added.
TEST(MiniArtThumb, CreationRoundsToLinesAndShrinksToTheText)
{
    QWidget parent;
    parent.resize(400, 400);
    auto* view = new CMiniArtThumb(&kText);
    ASSERT_TRUE(view->CreateInRect(0, QRect(0, 0, 220, 305), &parent, 7));
    // Line height depends on the font in use, so the expected heights are worked out from it and
    // not written as pixels.
    const int line = view->LineHeight();
    EXPECT_GT(line, 10);
    EXPECT_EQ(view->property("childId").toInt(), 7);
    // Rounded to lines, then shrunk to the text's lines.
    const int lines = view->Lines().lineCount();
    // The <P> break and the wrapping at 220 pixels together give at least three lines with any
    // usual font.
    EXPECT_GE(lines, 3);
    EXPECT_EQ(view->height(), lines * line);
    EXPECT_FALSE(view->VerticalScrollBar()->isVisible());
    EXPECT_EQ(view->GetTitleEndLine(), 0); // the bold title closes on the first line
    shoot(parent, "miniart-view.png");

    // A frame adds its width on both sides of the shrunk height.
    auto* framed = new CMiniArtThumb(&kText);
    // The height is set to 300 and the frame chosen before the markup call, so the height checked
    // below comes from the fit that call makes.
    framed->CreateInRect(0, QRect(0, 0, 220, 305), &parent, 0);
    framed->resize(220, 300);
    framed->SetFrameKind(2);
    framed->SetMarkupText(nullptr, true, nullptr);
    // Frame kind 2 takes 3 pixels at the top and 3 at the bottom: five lines of 16 pixels would
    // give 5 * 16 + 6 = 86.
    EXPECT_EQ(framed->height(), framed->Lines().lineCount() * line + 2 * 3);
}

TEST(MiniArtThumb, LongTextScrollsByLines)
{
    QWidget parent;
    parent.resize(300, 300);
    std::string text;
    // Every paragraph ends in <P>, the last one too, yet the line count below is 40: the closing
    // break adds no empty line.
    for (int i = 0; i < 40; ++i)
        text += "Line " + std::to_string(i) + " of the text<P>";
    auto* view = new CMiniArtThumb(&text);
    view->CreateInRect(0, QRect(0, 0, 200, 100), &parent, 0);
    // The parent has to be shown first, because a scroll bar inside a hidden parent never counts
    // as visible.
    parent.show();
    ASSERT_TRUE(view->VerticalScrollBar()->isVisible());
    // This is last minus first, one less than the number of lines in view. It only has to stay
    // equal while scrolling.
    const int shown = view->LastVisibleLine() - view->FirstVisibleLine();
    view->ScrollLines(3);
    EXPECT_EQ(view->FirstVisibleLine(), 3);
    EXPECT_EQ(view->LastVisibleLine() - view->FirstVisibleLine(), shown);
    view->ScrollLines(-10);
    EXPECT_EQ(view->FirstVisibleLine(), 0);
    shoot(parent, "miniart-scrolled.png");
    // Scrolled to the end, the last line of text is the last one in view: no blank lines
    // below it.
    view->ScrollLines(100);
    ASSERT_EQ(view->Lines().lineCount(), 40);
    EXPECT_EQ(view->LastVisibleLine(), 39);
    const int rows = view->height() / view->LineHeight();
    EXPECT_EQ(view->LastVisibleLine() - view->FirstVisibleLine() + 1, rows);
}

TEST(MiniArtThumb, TitleEndLineOfAWrappedBoldTitle)
{
    QWidget parent;
    // At 150 pixels wide the title needs more than one line. The end line counts from zero, so a
    // title closing on the second line gives 1.
    const std::string text =
        "<B>A very long bold title that wraps onto a second line</B> and then the text";
    auto* view = new CMiniArtThumb(&text);
    view->CreateInRect(0, QRect(0, 0, 150, 200), &parent, 0);
    EXPECT_GE(view->GetTitleEndLine(), 1);
    // Bold text that does not open the markup is no title, so the end line goes back to 0 and does
    // not keep the earlier value.
    const std::string plain = "No title <B>here</B>";
    view->SetMarkupText(&plain, false, nullptr);
    EXPECT_EQ(view->GetTitleEndLine(), 0);
}

TEST(MiniArtThumb, DoubleClickLooksTheWordUpAndKeepsIt)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* view = new CMiniArtThumb(&kText);
    view->CreateInRect(0, QRect(0, 0, 300, 200), &parent, 0);
    Calls calls;
    view->SetLookUpServices(fakeServices(calls));
    parent.show();
    // The run has a trailing space, but the word looked up below comes without it.
    const int planet = runNamed(*view, "planet ");
    ASSERT_GE(planet, 0);
    QTest::mouseDClick(view, Qt::LeftButton, {}, centreOf(*view, planet));
    EXPECT_EQ(calls.lookedUp, QStringList{"planet"});
    EXPECT_EQ(view->GetLookUpText(), "planet"); // kept after the release
    // The look-up text and the selection are separate: a double click leaves a word to look up but
    // no selected range.
    EXPECT_TRUE(view->GetSelectedText().empty());

    // Without a dictionary tab nothing is looked up.
    Calls none;
    // Replaces the first set of services. The separate record shows that the second double click
    // reaches no look-up at all.
    view->SetLookUpServices(fakeServices(none, false));
    QTest::mouseDClick(view, Qt::LeftButton, {}, centreOf(*view, planet));
    EXPECT_TRUE(none.lookedUp.isEmpty());
}

TEST(MiniArtThumb, DraggingSelectsARangeAndDropsItsLookUpText)
{
    QWidget parent;
    parent.resize(400, 200);
    auto* view = new CMiniArtThumb(&kText);
    view->CreateInRect(0, QRect(0, 0, 400, 200), &parent, 0);
    Calls calls;
    view->SetLookUpServices(fakeServices(calls));
    parent.show();
    const int from = runNamed(*view, "fourth ");
    const int to = runNamed(*view, "oxide ");
    ASSERT_GE(from, 0);
    // The drag must run forward through the text, and both indexes are used as they are in the
    // loop below.
    ASSERT_GT(to, from);
    QTest::mousePress(view, Qt::LeftButton, {}, centreOf(*view, from));
    // A one-pixel move within the starting run begins the drag there before the pointer jumps to
    // the far end.
    QTest::mouseMove(view, centreOf(*view, from) + QPoint(1, 0));
    QTest::mouseMove(view, centreOf(*view, to));
    QTest::mouseRelease(view, Qt::LeftButton, {}, centreOf(*view, to));
    // Whole runs are selected, including both ends and the last space, 65 characters in all. Up to
    // "red " they make 36 and "colour " would bring them to 43, past the limit of 40, so the
    // look-up text stops after "red ".
    EXPECT_EQ(view->GetSelectedText(),
              "fourth planet from the Sun. Its red colour comes from iron oxide ");
    // More than 40 characters: cut back to the last word break among the first 40.
    EXPECT_EQ(view->GetLookUpText(), "fourth planet from the Sun. Its red ");
    // Selected runs carry a mark above 1; runs untouched by the mouse have 0, as the read-only
    // test shows.
    for (int i = from; i <= to; ++i)
        EXPECT_GT(view->Runs()[std::size_t(i)].mark, 1) << i;
    shoot(parent, "miniart-selected.png");

    // Dragging the selection away drops the look-up text.
    QTest::mousePress(view, Qt::LeftButton, {}, centreOf(*view, from + 1));
    // The press landed on "planet ", inside the selection, so this move carries the selection
    // along and does not start a new one.
    QTest::mouseMove(view, centreOf(*view, from + 1) + QPoint(0, 60));
    EXPECT_EQ(view->GetSelectedText().size(), 65u); // dragging keeps the selection
    QTest::mouseRelease(view, Qt::LeftButton, {}, centreOf(*view, from + 1) + QPoint(0, 60));
    // The drop happens once, on release, and hands over the shortened look-up text, not the 65
    // selected characters.
    EXPECT_EQ(calls.dropped, QStringList{"fourth planet from the Sun. Its red "});

    // A click only clears.
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(*view, from));
    // Both texts are checked because they are kept separately and a click has to empty each.
    EXPECT_TRUE(view->GetLookUpText().empty());
    EXPECT_TRUE(view->GetSelectedText().empty());
}

TEST(MiniArtThumb, ReadOnlyViewIgnoresTheMouse)
{
    QWidget parent;
    parent.resize(300, 200);
    // The second constructor argument makes the view read-only; the other tests leave it at its
    // default.
    auto* view = new CMiniArtThumb(&kText, 1);
    view->CreateInRect(0, QRect(0, 0, 300, 200), &parent, 0);
    Calls calls;
    view->SetLookUpServices(fakeServices(calls));
    parent.show();
    const QPoint at = centreOf(*view, runNamed(*view, "planet "));
    // A double click and a drag are both tried, since each would otherwise leave a look-up text or
    // marked runs.
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseMove(view, at + QPoint(40, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at + QPoint(40, 0));
    EXPECT_TRUE(calls.lookedUp.isEmpty());
    EXPECT_TRUE(view->GetLookUpText().empty());
    for (const qm::MiniRun& run : view->Runs())
        EXPECT_EQ(run.mark, 0);
}

TEST(MiniArtThumb, PopupIsFramedAndOfFixedWidth)
{
    QWidget parent;
    parent.resize(400, 400);
    const std::string text = "A short pop-up text.";
    auto* view = new CMiniArtThumb(&text);
    ASSERT_TRUE(view->CreatePopup(&parent, 10, 20));
    // The pop-up chooses its frame itself; no frame kind was set here.
    EXPECT_EQ(view->GetFrameKind(), 1);
    // The text is far shorter than a full line, so this shows that the width does not shrink to
    // fit it, as a height does.
    EXPECT_EQ(view->width(), CMiniArtThumb::kPopupWidth);
    EXPECT_EQ(view->pos(), QPoint(10, 20));
}
