// The article text pane on the offscreen platform with its real fonts: what the page shows,
// the first layout and the idle layout, scrolling, resizing and going to items.

#include "ArticleOnShow.h"
#include "ArticlePagePictures.h"
#include "TextPaneFixture.h"
#include "article/ArticleDoc.h"
#include "article/ui/ArticleFonts.h"
#include "article/ui/ArticlePrinting.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/TestData.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace qm;
using namespace qm::builder;
using namespace articletest;

TEST(ArticleTextWin, HitAcrossTwoLinesIsRedOnBoth)
{
    // Find where line 0 ends and put a hit over that boundary.
    Pane probe(article({para(kWords)}));
    const int split = static_cast<int>(probe.win->Layout().lines()[1].offset);
    // Keeps split - 4 from falling before the start of the text.
    ASSERT_GT(split, 10);

    Pane pane(article({para(kWords)}), {CHitLocation(0, split - 4, 8)});
    const auto& lines = pane.win->Layout().lines();
    EXPECT_EQ(lines[1].firstHit, 0);
    EXPECT_GT(countPixels(pane.page(), pane.lineRect(0), reddish), 5);
    EXPECT_GT(countPixels(pane.page(), pane.lineRect(1), reddish), 5);
    EXPECT_EQ(countPixels(pane.page(), pane.lineRect(2), reddish), 0);
    // The pane without hits is the control: the page has no reddish pixels of its own on that
    // line.
    EXPECT_EQ(countPixels(probe.page(), probe.lineRect(0), reddish), 0);
}

TEST(ArticleTextWin, AHitInsideALinkIsRedAndAMarkedLinkKeepsItsLook)
{
    // "Egypt" is a link; the search hit and, in a second pane, a stored mark lie on it.
    auto given = article({para("The Nile flows north through Egypt to the sea.")});
    // Section 0, offset 29, length 5: "The Nile flows north through " has 29 characters.
    given.links = {{"qm://000101", {{0, 29, 5}}}};
    const auto blueish = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; };
    const auto yellow = [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFF00u; };

    Pane hit(given, {CHitLocation(0, 29, 5)});
    // The rectangle is taken from this pane and used for the other two as well. They show the same
    // article, and neither a hit nor a mark changes the layout.
    const QRect link = hit.win->LinkRects().at(0);
    EXPECT_GT(countPixels(hit.page(), link, reddish), 5);
    EXPECT_EQ(countPixels(hit.page(), link, blueish), 0) << "the link's blue does not cover it";

    Pane marked(given);
    // The third number of a stored mark is one less than its length: 4 covers the five letters of
    // "Egypt".
    marked.win->SetStoredHighlights({{0, 29, 4, 0}});
    EXPECT_GT(countPixels(marked.page(), link, yellow), 20);
    EXPECT_GT(countPixels(marked.page(), link, blueish), 5) << "blue on yellow, not black";

    // A hit on a marked link: red on yellow.
    Pane both(given, {CHitLocation(0, 29, 5)});
    both.win->SetStoredHighlights({{0, 29, 4, 0}});
    EXPECT_GT(countPixels(both.page(), link, yellow), 20);
    EXPECT_GT(countPixels(both.page(), link, reddish), 5);
}

// A link is underlined in blue by one unbroken line from its first character to the end of its
// last, also on a stored mark and under a search hit (red then, the underline too).
TEST(ArticleTextWin, ALinkIsUnderlinedAcrossItsWidth)
{
    auto given = article({para("The Nile flows north through Egypt to the sea.")});
    given.links = {{"qm://000101", {{0, 29, 5}}}};
    const auto blueish = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; };
    // Counts the pixel rows that have the ink in every column of the link. Letters leave gaps
    // between their strokes, so only an unbroken line fills a row, and a single missing pixel
    // makes the row count for nothing.
    const auto underlineRows = [](const QImage& page, QRect link, auto ink) {
        int rows = 0;
        const int width = link.width() - 1; // the rectangle takes in its right edge
        for (int y = link.top(); y <= link.bottom(); ++y)
            rows += countPixels(page, QRect(link.left(), y, width, 1), ink) == width ? 1 : 0;
        return rows;
    };
    Pane plain(given);
    const QRect link = plain.win->LinkRects().at(0);
    EXPECT_GE(underlineRows(plain.page(), link, blueish), 1);

    Pane marked(given);
    // The mark paints a yellow ground under the link, which would cut the line if it were painted
    // after the underline.
    marked.win->SetStoredHighlights({{0, 29, 4, 0}});
    EXPECT_GE(underlineRows(marked.page(), link, blueish), 1) << "on yellow";

    Pane hit(given, {CHitLocation(0, 29, 5)});
    EXPECT_GE(underlineRows(hit.page(), link, reddish), 1) << "a hit on a link";
}

TEST(ArticleTextWin, SelectionShowsOverAStoredMark)
{
    Pane pane(article({para(kWords)}));
    // Nine characters, so the length is given as 8.
    pane.win->SetStoredHighlights({{0, 0, 8, 0}}); // "The quick"
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb lavender = qRgb(218, 200, 230);
    // Makes a colour test for one exact colour. The mask drops the alpha byte, so that only red,
    // green and blue are compared.
    auto is = [](QRgb want) {
        return [want](QRgb c) { return (c & 0xFFFFFF) == (want & 0xFFFFFF); };
    };
    // Measured before selecting, so that the loss of yellow can be shown afterwards: the selection
    // colour has to replace the mark's, not mix with it or hide below it.
    const int yellowBefore = countPixels(pane.page(), pane.lineRect(0), is(yellow));
    EXPECT_GT(yellowBefore, 50);
    EXPECT_EQ(countPixels(pane.page(), pane.lineRect(0), is(lavender)), 0);

    // Select "The" (offsets 0-2): lavender over part of the yellow, the rest stays yellow.
    pane.win->SetSelection({0, 0, 0, 2}, {0, 1, 0, 2});
    const int lavenderPx = countPixels(pane.page(), pane.lineRect(0), is(lavender));
    const int yellowAfter = countPixels(pane.page(), pane.lineRect(0), is(yellow));
    EXPECT_GT(lavenderPx, 20);
    EXPECT_GT(yellowAfter, 20);
    EXPECT_LT(yellowAfter, yellowBefore);
    EXPECT_EQ(countPixels(pane.page(), pane.lineRect(1), is(lavender)), 0);
}

TEST(ArticleTextWin, PictureLineShowsThePictureAndTheLeadRectangle)
{
    auto given = article({ArticleParagraphDraft::inlinePicture(3000001), para("Caption"),
                          para(kWords), para(kWords), para(kWords), para(kWords)});
    // A solid colour lets one pixel tell whether the picture is drawn at a place. (x + 20, 15) is
    // the middle of its 40 by 30 area.
    given.inlinePictures = {solidGif(40, 30, qRgb(0, 128, 0))};
    Pane pane(given);
    const auto& lines = pane.win->Layout().lines();
    ASSERT_EQ(lines[0].kind, kLinePicture);
    const int x = lines[0].x;
    EXPECT_EQ(pane.page().pixel(x + 20, 15) & 0xFFFFFF, 0x008000u);
    EXPECT_EQ(pane.win->LeadPictureRect(), QRect(x, 0, 40, 30));

    // Scrolled into the middle of the block, the picture is drawn from above the top.
    pane.win->OnVScroll(CArticleTextWin::kThumbTrack, pane.win->LineHeight());
    ASSERT_EQ(pane.win->TopLine(), 1);
    EXPECT_EQ(pane.page().pixel(x + 20, 2) & 0xFFFFFF, 0x008000u);
    // With the last line of the block on top, that line is cream.
    pane.win->OnVScroll(CArticleTextWin::kThumbTrack, 2 * pane.win->LineHeight());
    // Two lines down, the picture's 30 rows have passed above the top, but its block is made of
    // whole lines and the rest of the last one shows the page colour.
    EXPECT_EQ(pane.page().pixel(x + 20, 2) & 0xFFFFFF, 0xFFFFE7u);
}

TEST(ArticleTextWin, APictureThatDoesNotDecodeShowsTheErrorFaceAndTheRestFollows)
{
    auto given = article({ArticleParagraphDraft::inlinePicture(), para("Between"),
                          ArticleParagraphDraft::inlinePicture(), para("After")});
    given.inlinePictures = {solidGif(40, 30, qRgb(0, 0, 128)), solidGif(40, 30, qRgb(0, 128, 0))};
    // Collects the messages instead of showing them, so the test can count them and no dialog
    // waits for an answer.
    struct Kit : qm::UiKitHost {
        QStringList messages;
        void showMessage(const QString& text) override { messages << text; }
    } kit;
    // Set before the pane is built, because the message comes while it lays out and paints. It is
    // taken back afterwards since kit is a local object and the pointer would outlive it.
    qm::setUiKitHost(&kit);
    // "GIF80a" without its colour table: the scan keeps it, the decoder refuses it.
    Pane pane(recordWithDamagedFirstPicture(given, {{4, '0'}, {10, 0}}), {}, {420, 300});
    qm::setUiKitHost(nullptr);
    EXPECT_EQ(kit.messages, QStringList{"I could not find a color map."})
        << "the decoder says it once";
    const auto& lines = pane.win->Layout().lines();
    ASSERT_EQ(lines[0].kind, kLinePicture);
    const QRect face(lines[0].x, 0, kPictureErrorWidth, kPictureErrorHeight);
    const auto black = [](QRgb c) { return (c & 0xFFFFFF) == 0; };
    // More black than the top and bottom edges of a frame have together, so its sides or the face
    // inside must be there too.
    EXPECT_GT(countPixels(pane.page(), face, black), 2 * kPictureErrorWidth) << "its frame";
    // The good picture after it is drawn too.
    int second = 0;
    // A picture takes several lines, all with the offset of the picture. The first picture line
    // with another offset is therefore the start of the second picture.
    while (second < pane.win->LineCount() &&
           !(lines[second].kind == kLinePicture && lines[second].offset != lines[0].offset))
        ++second;
    ASSERT_LT(second, pane.win->LineCount());
    // The top line is 0 here, so a line's place on the page is its index times the line height.
    const int y = second * pane.win->LineHeight();
    EXPECT_EQ(pane.page().pixel(lines[second].x + 20, y + 15) & 0xFFFFFF, 0x008000u);
}

TEST(ArticleTextWin, AnArticleThatFitsHasNoScrollRange)
{
    Pane fits(article({para("Short.")}));
    EXPECT_EQ(fits.win->findChild<QScrollBar*>()->maximum(), 0);
    Pane longer(article({para(kWords), para(kWords), para(kWords), para(kWords), para(kWords),
                         para(kWords), para(kWords), para(kWords)}));
    // Whole lines in the window; a line cut by the bottom edge does not count. The range ends
    // where the last of these pages begins, so scrolling to the maximum shows the last line in
    // full.
    const int v = longer.win->ClientHeight() / longer.win->LineHeight();
    EXPECT_EQ(longer.win->findChild<QScrollBar*>()->maximum(),
              (longer.win->LineCount() - v) * longer.win->LineHeight());
}

TEST(ArticleTextWin, APlaceInsideAPictureComesBack)
{
    auto given = article({ArticleParagraphDraft::inlinePicture(3000001), para(kWords), para(kWords),
                          para(kWords), para(kWords)});
    given.inlinePictures = {solidGif(40, 50, qRgb(0, 128, 0))};
    Pane pane(given);
    CArticleTextWin& w = *pane.win;
    w.OnVScroll(CArticleTextWin::kThumbTrack, 2 * w.LineHeight());
    ASSERT_EQ(w.Layout().lines()[2].kind, kLinePicture);
    // All the lines of a picture share one place in the text, so the place alone would lead back
    // to its first line. linesBelow holds how far down the top line was: 2.
    const TextTop top = w.TopPosition();
    EXPECT_EQ(top.linesBelow, 2);

    // Moves away first; otherwise going to the position would pass without doing anything.
    w.OnVScroll(CArticleTextWin::kThumbTrack, 0);
    w.GoToPosition(top);
    EXPECT_EQ(w.TopLine(), 2);
    // Before the first layout: the layout starts there.
    w.ResetArticle();
    // With no lines yet there is nothing to scroll to, so the position has to be kept until
    // Refresh lays the article out.
    w.GoToPosition(top);
    w.Refresh();
    EXPECT_EQ(w.TopLine(), 2);
    EXPECT_EQ(w.TopPosition(), top);
}

TEST(ArticleTextWin, IconLinesAndAutoPlay)
{
    auto given = article({ArticleParagraphDraft::iconLine(4, 0), para("text"),
                          ArticleParagraphDraft::iconLine(12, 0)});
    given.media = {{6000005, 'A', 1, "Opening sound"}};
    // Declared before the parent and so destroyed after it: the window belongs to the parent and
    // was given this document's address.
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(writeArticleRecord(given)));
    QWidget parent;
    auto* win = new CArticleTextWin(&parent);
    std::vector<std::pair<std::uint32_t, int>> played;
    // Set before the first Refresh, which is where the call comes. It receives the number of the
    // medium and the line of its icon.
    win->SetAutoPlay([&](std::uint32_t rin, int line) { played.emplace_back(rin, line); });
    win->resize(420, 200);
    parent.show();
    win->ResetArticle();
    win->SetDocument(&doc);
    win->Refresh();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], std::make_pair(6000005u, 0));
    win->Refresh();
    EXPECT_EQ(played.size(), 1u); // once per article
    // Lays the lines out anew without a new article. The record that the sound was played must
    // therefore not be kept with the lines.
    win->Relayout(false);
    win->Refresh();
    EXPECT_EQ(played.size(), 1u); // never after a relayout
}

TEST(ArticleTextWin, LongArticleLaysOutTheHitSectionFirstAndTheRestAtIdle)
{
    Pane pane(article({para(kWords), para("second paragraph")}, 20), {CHitLocation(12, 4, 5)});
    // The first layout goes from the start through six sections past the wanted one: the hit is in
    // section 12, so sections 0 to 18 are done, 19 in all. Without a hit the wanted section is 0
    // and the count is 7.
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 19);
    const int v = pane.win->ClientHeight() / pane.win->LineHeight();
    const int hitLine = pane.win->Layout().firstHitLine();
    EXPECT_EQ(pane.win->Layout().lines()[static_cast<std::size_t>(hitLine)].section, 12);
    // The hit is shown a quarter of the page down, so that some text before it can be read.
    EXPECT_EQ(pane.win->TopLine(), hitLine - v / 4);
    EXPECT_GT(countPixels(pane.page(), pane.lineRect(v / 4), reddish), 5);

    // The low idle counts just ask to be called again; the layout step itself waits until 5.
    for (int idle = 0; idle < 5; ++idle)
        EXPECT_TRUE(pane.win->LayOutNextSection(idle));
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 19);
    EXPECT_TRUE(pane.win->LayOutNextSection(5));
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 20);
    EXPECT_EQ(pane.win->TopLine(), hitLine - v / 4); // the idle step does not move the view
    // False says that no section is left, so the caller can stop asking.
    EXPECT_FALSE(pane.win->LayOutNextSection(15));
}

TEST(ArticleTextWin, IdleLayoutPausesWhileTheContentIsUnreachable)
{
    Pane pane(article({para("x")}, 12));
    // Captured by reference, so changing the variable changes what the pane is told.
    bool reachable = false;
    pane.win->SetContentCheck([&] { return reachable; });
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 7);
    // The check fails, so no section is laid out, yet the answer is still true: the work is not
    // finished.
    EXPECT_TRUE(pane.win->LayOutNextSection(5));
    reachable = true;
    EXPECT_TRUE(pane.win->LayOutNextSection(15));
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 7); // paused until the next paint
    // The paint lifts the pause, and the next step then takes exactly one section, from 7 to 8.
    pane.win->Refresh();
    EXPECT_TRUE(pane.win->LayOutNextSection(25));
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 8);
}

TEST(ArticleTextWin, ResizeKeepsTheTop)
{
    Pane pane(article({para(kWords), para(kWords)}, 6));
    pane.win->OnVScroll(CArticleTextWin::kThumbTrack, 14 * pane.win->LineHeight());
    const int top = pane.win->TopLine();
    ASSERT_EQ(top, 14);
    const auto& before = pane.win->Layout().lines()[14];
    // Copied out, because a new width lays the article out again and the reference into the old
    // lines must not be used after that.
    const int section = before.section;
    const std::uint32_t offset = before.offset;

    pane.win->resize(pane.win->width(), 250); // height only: the same top line
    EXPECT_EQ(pane.win->TopLine(), 14);

    pane.win->resize(300, 250); // a new width: laid out again, back at the same text
    const auto& after = pane.win->Layout().lines()[static_cast<std::size_t>(pane.win->TopLine())];
    EXPECT_EQ(after.section, section);
    // The old start may fall in the middle of a line now, so the top line cannot be expected at
    // the same offset. It must begin at or after it, and no more than 40 characters on.
    EXPECT_GE(after.offset, offset);
    EXPECT_LE(after.offset, offset + 40);
    // The scroll position stays on a whole line, in pixels.
    EXPECT_EQ(pane.win->ScrollPos(), pane.win->TopLine() * pane.win->LineHeight());
}

TEST(ArticleTextWin, ScrollingAndTheOutline)
{
    // An article shorter than the window has nowhere to go, so neither command may move it.
    Pane small(article({para("short")}));
    small.win->OnVScroll(CArticleTextWin::kLineDown);
    small.win->OnVScroll(CArticleTextWin::kPageDown);
    EXPECT_EQ(small.win->TopLine(), 0);

    Pane pane(article({para(kWords)}, 6));
    // Delivers and drops what building the pane has posted, so that only the scrolls below are
    // counted.
    pane.drain();
    pane.parent.messages.clear();
    pane.win->OnVScroll(CArticleTextWin::kLineDown);
    EXPECT_EQ(pane.win->TopLine(), 1);
    pane.win->OnVScroll(CArticleTextWin::kPageDown);
    const int v = pane.win->ClientHeight() / pane.win->LineHeight();
    EXPECT_EQ(pane.win->TopLine(), 1 + v);
    pane.win->OnVScroll(CArticleTextWin::kPageUp);
    pane.win->OnVScroll(CArticleTextWin::kLineUp);
    EXPECT_EQ(pane.win->TopLine(), 0);
    pane.win->OnVScroll(CArticleTextWin::kThumbTrack, 1 << 20); // past the end: the last page
    EXPECT_EQ(pane.win->TopLine(), pane.win->LineCount() - v);
    pane.drain();
    // One notice for each of the five scroll commands. The last one carries 5, the index of the
    // last of the six sections, since the last page is showing.
    ASSERT_EQ(pane.parent.messages.size(), 5u);
    EXPECT_EQ(pane.parent.messages.back().first, QMM_OUTLINESELECT);
    EXPECT_EQ(pane.parent.messages.back().second, 5);

    pane.parent.messages.clear();
    pane.win->GoToItem(CArticleTextWin::kItemSection, 2); // a program scroll: no notice
    pane.drain();
    EXPECT_TRUE(pane.parent.messages.empty());
    // Going to a section puts its start a quarter of the page down, as with a hit, so the line to
    // check is v / 4 below the top.
    const int v4 = v / 4;
    const auto& lines = pane.win->Layout().lines();
    EXPECT_EQ(lines[static_cast<std::size_t>(pane.win->TopLine() + v4)].section, 2);
}

TEST(ArticleTextWin, GoToItemLaysOutPastTheTarget)
{
    Pane pane(article({para("a"), para("b")}, 30));
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 7);
    pane.win->GoToItem(CArticleTextWin::kItemSection, 12);
    // Five sections from the target on, 12 to 16, where the first layout takes seven.
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 17);
    // Whether an item exists is known only when all the sections have been laid out, so asking for
    // a missing one costs the whole layout and then shows the top.
    pane.win->GoToItem(CArticleTextWin::kItemTable, 3); // no such item: line 0, all laid out
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 30);
    EXPECT_EQ(pane.win->TopLine(), 0);
}

TEST(ArticleTextWin, CharFromPoint)
{
    Pane pane(article({para("alpha beta gamma")}));
    const auto& line = pane.win->Layout().lines()[0];
    const QFontMetrics m(QFont(QStringLiteral("Liberation Sans")));
    // Points beside the text are held to its ends: left of the line gives the first character, far
    // to the right the last, 15 of the 16.
    EXPECT_EQ(pane.win->CharFromPoint(0, line.x - 5), 0);
    EXPECT_EQ(pane.win->CharFromPoint(0, 5000), 15);
    // Just past the start of "beta" (offset 6): the 'b'.
    CArticleTextWin& w = *pane.win;
    int x = line.x;
    int found = -1;
    // Looks pixel by pixel for the first place that answers 6, so the test does not depend on
    // letter widths. The sentence after it then asks for the pixel just before.
    for (int px = x; px < x + 400 && found < 0; ++px) {
        if (w.CharFromPoint(0, px) == 6)
            found = px;
    }
    ASSERT_GT(found, 0);
    // The space at offset 5 is not given as an answer: one pixel to the left of the "b" is already
    // the last "a" of "alpha".
    EXPECT_EQ(w.CharFromPoint(0, found - 1), 4); // the space moves back to "alpha"'s end
    // A blank line answers from the previous line.
    EXPECT_EQ(w.CharFromPoint(1, 5000), 15);
    EXPECT_EQ(w.CharFromPoint(1, line.x + 1), 0);
}

namespace {

// The selection colour, 218, 200, 230 in decimal, with the alpha byte left out of the comparison.
bool lavender(QRgb c)
{
    return (c & 0xFFFFFF) == 0xDAC8E6u;
}

ArticleParagraphDraft fixedLine(std::string text)
{
    auto p = para(std::move(text));
    p.fixedPitch = true;
    return p;
}

/// The rightmost column with dark ink in `rect`, -1 without any.
int lastInkColumn(const QImage& image, QRect rect)
{
    // Cuts the rectangle to the image, because reading a pixel outside it is invalid.
    rect &= image.rect();
    // Goes from right to left and stops at the first column with a dark pixel. The limit of 100
    // passes over the pale edge of smoothed letters and the page colour.
    for (int x = rect.right(); x >= rect.left(); --x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 100)
                return x;
        }
    }
    return -1;
}

} // namespace

TEST(ArticleTextWin, SelectAllPaintsEveryTextLineOfEverySection)
{
    // Three sections, each with text, a table icon line and a fixed-pitch table line.
    Pane pane(article({para(kWords), ArticleParagraphDraft::iconLine(5, 0), para("after the icon"),
                       fixedLine("12  34  56")},
                      3),
              {}, {420, 1000});
    CArticleTextWin& w = *pane.win;
    // Sent as a real key event, so that the shortcut is tested along with the selection.
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&w, &ctrlA);
    ASSERT_TRUE(w.IsAllSelected());
    // Only what is visible gets painted. Should the fonts grow so that a line falls off the page,
    // this fails here and not as a missing colour.
    ASSERT_LE(w.LineCount(), w.ClientHeight() / w.LineHeight()) << "every line on the page";
    const auto& lines = w.Layout().lines();
    std::array<int, 3> paintedLines{};
    for (int i = 0; i < w.LineCount(); ++i) {
        const TextLine& rec = lines[static_cast<std::size_t>(i)];
        // Leaves out lines that have no text to colour, and the line right after an icon line.
        if (!isTextLike(rec.kind) || rec.length == 0 || (i > 0 && isIconLine(lines[i - 1].kind)))
            continue;
        EXPECT_GT(countPixels(pane.page(), pane.lineRect(i), lavender), 20)
            << "line " << i << " of section " << rec.section;
        ++paintedLines[static_cast<std::size_t>(rec.section)];
    }
    for (int count : paintedLines)
        EXPECT_GE(count, 3); // the text lines and the table line of each section
    EXPECT_TRUE(w.GetSelectedText().starts_with("The quick"));
    EXPECT_TRUE(w.GetSelectedText().ends_with("12  34  56"));

    // The same command switches the selection off, so the text, the flag and the colour must all
    // be gone.
    w.SelectAll(); // a second Select All clears the selection
    EXPECT_FALSE(w.IsAllSelected());
    EXPECT_FALSE(w.HasSelection());
    EXPECT_EQ(countPixels(pane.page(), pane.page().rect(), lavender), 0);
}

TEST(ArticleTextWin, SelectAllLaysOutTheWholeArticleAndKeepsTheView)
{
    Pane pane(article({para(kWords)}, 12));
    pane.win->OnVScroll(CArticleTextWin::kThumbTrack, 3 * pane.win->LineHeight());
    // The test needs sections that are not laid out yet; otherwise it would not show that Select
    // All completes the layout.
    ASSERT_LT(pane.win->Layout().sectionsLaidOut(), 12);
    pane.win->SelectAll();
    EXPECT_EQ(pane.win->Layout().sectionsLaidOut(), 12);
    // The new sections come after the visible ones, so laying them out need not move the view.
    EXPECT_EQ(pane.win->TopLine(), 3);
    EXPECT_GT(countPixels(pane.page(), pane.page().rect(), lavender), 200);
}

TEST(ArticleTextWin, WheelHomeAndEndMoveTheTopLine)
{
    Pane pane(article({para(kWords)}, 20));
    CArticleTextWin& w = *pane.win;
    // Read from the application, since the number of lines for a notch is a setting of the
    // desktop.
    const int step = QApplication::wheelScrollLines();
    const auto wheel = [&](int angle) {
        QWheelEvent event(QPointF(50, 50), w.mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &event);
    };
    const auto key = [&](Qt::Key k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    wheel(-120);
    EXPECT_EQ(w.TopLine(), step);
    // A notch is 120. Smaller turns are added up until they reach it, so a fine wheel that sends
    // -60 twice moves as far as a coarse one that sends -120 once.
    wheel(-60); // half a notch waits for the other half
    EXPECT_EQ(w.TopLine(), step);
    wheel(-60);
    EXPECT_EQ(w.TopLine(), 2 * step);
    wheel(240);
    EXPECT_EQ(w.TopLine(), 0);

    key(Qt::Key_End);
    const int v = w.ClientHeight() / w.LineHeight();
    // End has to lay out the remaining sections before it scrolls; otherwise the last line known
    // so far would be taken for the end.
    EXPECT_EQ(w.Layout().sectionsLaidOut(), 20) << "the end of the whole article";
    EXPECT_EQ(w.TopLine(), w.LineCount() - v);
    key(Qt::Key_Home);
    EXPECT_EQ(w.TopLine(), 0);
    EXPECT_EQ(w.ScrollPos(), 0);
}

TEST(ArticleTextWin, FixedPitchColumnsLineUp)
{
    // Narrow and wide letters between digits: in the fixed face the last digit of each line
    // stands in the same pixel column.
    Pane pane(article({fixedLine("1 iiii 2"), fixedLine("3 WWWW 2"), para("end")}));
    const int first = lastInkColumn(pane.page(), pane.lineRect(0));
    const int second = lastInkColumn(pane.page(), pane.lineRect(2));
    ASSERT_GT(first, 0);
    EXPECT_EQ(first, second);
    // The layout measured the line in the same face it is drawn in.
    const auto& rec = pane.win->Layout().lines()[0];
    EXPECT_TRUE(rec.fixedPitch);
    const int cell = ArticleFonts(0).width(kFontFixed, " ");
    // The last digit is the eighth character, so its ink has to lie in the eighth cell: from 7 to
    // less than 8 cell widths after the start of the line.
    EXPECT_GE(first - rec.x, 7 * cell);
    EXPECT_LT(first - rec.x, 8 * cell);
}

TEST(ArticleTextWin, TimeFrameLinksInAnyCaseAndTheWalkEndsAtATable)
{
    auto given = article({para("one two three four five six seven eight nine ten")});
    // The first five anchors are words in section 0; anchors numbered from 200 lie in tables. The
    // table links are put last because the walk stops at the first of them.
    given.links = {{"TF://1492", {{0, 0, 3}}},    {"tf://1492", {{0, 4, 3}}},
                   {"Tf://1492", {{0, 8, 5}}},    {"qm://000101", {{0, 14, 4}}},
                   {"tf:", {{0, 19, 4}}},         {"qm://000102", {{200, 0, 4}}},
                   {"qm://000103", {{200, 5, 4}}}};
    ArticleTableDraft table;
    table.title = "T";
    table.rows.push_back({});
    table.rows[0].cells.push_back({});
    table.rows[0].cells[0].pieces.push_back({"cell text"});
    given.tables = {table};
    Pane pane(given);
    const auto& links = pane.win->Links();
    ASSERT_EQ(links.size(), 5u) << "nothing from the first table anchor on";
    // The scheme is compared without regard to case, and something has to follow it for the link
    // to count as a period.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(links[static_cast<std::size_t>(k)].isTimeFrame) << k;
    EXPECT_FALSE(links[3].isTimeFrame);
    EXPECT_FALSE(links[4].isTimeFrame) << "a bare \"tf:\" names no period";
}

namespace {

/// A comet drawn over a night sky: the article's inline picture.
QImage cometPicture()
{
    QImage comet(220, 120, QImage::Format_RGB32);
    comet.fill(qRgb(20, 24, 60));
    {
        // The inner block ends the painter before the image is returned; an image should not be
        // handed on while a painter is still working on it.
        QPainter p(&comet);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Runs from a pale yellow at the head to exactly the colour of the sky, so the tail fades
        // out and has no visible end.
        QLinearGradient tail(40, 80, 200, 20);
        tail.setColorAt(0, qRgb(250, 250, 210));
        tail.setColorAt(1, qRgb(20, 24, 60));
        p.setBrush(tail);
        p.drawPolygon(QPolygon({QPoint(40, 70), QPoint(210, 10), QPoint(210, 50), QPoint(44, 84)}));
        p.setBrush(QColor(255, 255, 230));
        p.drawEllipse(QPoint(42, 78), 10, 10);
    }
    return comet;
}

/// The lead section: the inline picture, an icon line and a paragraph of mixed styles.
void addIntro(ArticleDraft& a)
{
    auto& intro = a.sections.emplace_back();
    intro.title = "Comets";
    intro.paragraphs.push_back(ArticleParagraphDraft::inlinePicture(3000001));
    // The second number is an index into the article's media, here the third entry, the sound.
    intro.paragraphs.push_back(ArticleParagraphDraft::iconLine(4, 2));
    intro.paragraphs.push_back(ArticleParagraphDraft::textParagraph(
        {{"Comet", kBold},
         {", a small body of ice and dust that travels around the Sun on a long, "
          "eccentric orbit. When it comes near the Sun its ice turns to gas, and a glowing "
          "head and a long tail form. The word comes from the Greek ",
          kPlain},
         {"kometes", kItalic},
         {", \"long-haired\".", kPlain}}));
}

/// A media row, centred, indented and fixed-pitch paragraphs with their indents.
void addParts(ArticleDraft& a)
{
    auto& parts = a.sections.emplace_back();
    parts.title = "  Parts of a comet";
    // Picks the first medium, a picture. The text is set afterwards as runs, with bold words
    // inside the paragraph, so that the layout has to measure different fonts on one line.
    auto row = ArticleParagraphDraft::mediaRow(0, 1, 0);
    row.text = {{"The ", kPlain},
                {"nucleus", kBold},
                {" is a few kilometres across. Around it the ", kPlain},
                {"coma", kBold},
                {" may grow larger than a planet, and the tail can stretch for 150 million "
                 "kilometres, always pointing away from the Sun.",
                 kPlain}};
    parts.paragraphs.push_back(row);
    // The small and symbol runs make this centred line a mix of fonts. Its start can be right only
    // if the widths of all six runs are added.
    auto centred = ArticleParagraphDraft::textParagraph({{"Brightness falls off as 1/r", kPlain},
                                                         {"2", kSmall},
                                                         {" and the tail angle is ", kPlain},
                                                         {"a", kSymbol},
                                                         {" = 30", kPlain},
                                                         {"\xB0", kSymbol}});
    centred.centered = true;
    parts.paragraphs.push_back(centred);
    auto indented = ArticleParagraphDraft::textParagraph(
        {{"Short-period comets return within 200 years; long-period comets may take "
          "thousands of years to come back, if they return at all.",
          kPlain}});
    indented.indented = true;
    parts.paragraphs.push_back(indented);
    parts.indents = {{2, 2, 4, 8}};
    auto fixed = ArticleParagraphDraft::textParagraph({{"Comet      Period   Last seen", kPlain}});
    fixed.fixedPitch = true;
    // Without this a blank line would part the two fixed-pitch lines, which belong together as the
    // heading and the row of a small table.
    fixed.noBlankLine = true;
    parts.paragraphs.push_back(fixed);
    auto fixed2 = ArticleParagraphDraft::textParagraph({{"Halley     76 yr    1986", kPlain}});
    fixed2.fixedPitch = true;
    parts.paragraphs.push_back(fixed2);
    // Index 0, the article's one table.
    parts.paragraphs.push_back(ArticleParagraphDraft::iconLine(5, 0));
}

/// A media row on the right and a time-line icon line.
void addHistory(ArticleDraft& a)
{
    auto& history = a.sections.emplace_back();
    history.title = "  History";
    auto right = ArticleParagraphDraft::mediaRow(1, 1, 1);
    right.text = {{"Edmond Halley showed in 1705 that the comets of 1531, 1607 and 1682 were "
                   "one body, and foretold its return in 1758. Its appearance on Christmas "
                   "night of that year made his name. See also ",
                   kPlain},
                  {"Solar System", kPlain},
                  {".", kPlain}};
    history.paragraphs.push_back(right);
    // Index 0 of the timeline titles, with the year that title names.
    history.paragraphs.push_back(ArticleParagraphDraft::iconLine(6, 0, 1758));
}

/// An article using every kind of paragraph and style: the sample the PNG check renders.
ArticleDraft richArticle()
{
    ArticleDraft a;
    a.title = "Comets";
    // The order is fixed by the link and the hit, which name sections by index: the intro is
    // section 0 and the history section 2.
    addIntro(a);
    addParts(a);
    addHistory(a);
    a.media = {{2000101, 'P', 1, "Comet Hale-Bopp over a lake"},
               {2000102, 'P', 2, "Edmond Halley"},
               {6000103, 'A', 3, "A comet's tail explained"}};
    a.timelineTitles = {"1758: Halley's comet returns"};
    // The run before "Solar System" in the last section has 187 characters and the words
    // themselves 12. Changing the wording there means counting again, or the link lands on other
    // text.
    a.links = {{"qm://012345", {{2, 187, 12}}}};
    a.inlinePictures = {gifOf(cometPicture())};
    ArticleTableDraft table;
    table.title = "Famous comets";
    table.rows.push_back({});
    table.rows[0].cells.push_back({});
    table.rows[0].cells[0].pieces.push_back({"Halley"});
    a.tables = {table};
    return a;
}

} // namespace

TEST(ArticleTextWin, RichArticlePaintsEveryKindOfLine)
{
    Pane pane(richArticle(), {CHitLocation(0, 86, 5)}, {660, 900});
    const auto& layout = pane.win->Layout();
    // Three sections are within the seven of the first layout, so no idle step is needed before
    // looking at the page.
    EXPECT_EQ(layout.sectionsLaidOut(), 3);
    EXPECT_TRUE(layout.notes().empty());
    EXPECT_EQ(layout.leadPictureRin(), 3000001u);
    EXPECT_FALSE(pane.win->LeadPictureRect().isEmpty());
    // The link is in the last section, so finding its rectangle shows that the window of 660 by
    // 900 reaches that far down.
    EXPECT_EQ(pane.win->LinkRects().size(), 1u);
    EXPECT_GT(countPixels(pane.page(), pane.page().rect(), reddish), 5);
}

/// Writes the sample article that ctest renders with qmtool article-png.
TEST(ArticleTextWin, DISABLED_WriteRichArticle)
{
    // Googletest skips names that begin with DISABLED_ unless told to run them, so an ordinary run
    // leaves the stored file alone. After a change to the sample article this has to be run by
    // hand, or the file keeps the old one.
    const auto record = writeArticleRecord(richArticle());
    qmtest::writeFile(qmtest::testRoot() + "/article/fixtures/rich.rcv",
                      QByteArray(reinterpret_cast<const char*>(record.data()),
                                 static_cast<qsizetype>(record.size())));
}
