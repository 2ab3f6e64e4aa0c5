// Find Next in the article text pane: the hits in turn, the wrap at the end with its status
// text, and a hit right after a picture.

#include "ArticlePagePictures.h"
#include "TextPaneFixture.h"
#include "article/ui/CArticleTextWin.h"
#include "platform/MessageIds.h"

#include <gtest/gtest.h>

using namespace qm;
using namespace articletest;

namespace {

const QString kPassedEnd = QStringLiteral("Find Next passed the end of the article");

/// The line holding section `section` at `offset`.
int lineOf(const CArticleTextWin& w, int section, std::uint32_t offset)
{
    const auto& lines = w.Layout().lines();
    for (int i = 0; i < w.LineCount(); ++i) {
        const TextLine& rec = lines[static_cast<std::size_t>(i)];
        if (isTextLike(rec.kind) && rec.section == section && rec.offset <= offset &&
            offset < rec.offset + rec.length)
            return i;
    }
    return -1;
}

/// Runs Find Next and answers the status texts it posted (a null text for a clear).
std::vector<QString> findNext(Pane& pane)
{
    pane.drain();
    pane.parent.texts.clear();
    pane.win->FindNext();
    pane.drain();
    std::vector<QString> status;
    for (const auto& [id, text] : pane.parent.texts) {
        if (id == QMM_SETSTATUSTEXT)
            status.push_back(text);
    }
    return status;
}

/// Whether the line holding the hit is in view.
bool shows(const CArticleTextWin& w, int line)
{
    return line >= w.TopLine() && line < w.TopLine() + w.ClientHeight() / w.LineHeight();
}

} // namespace

TEST(ArticleTextWin, FindNextStepsThroughTheHitsAndWrapsWithTheStatusText)
{
    struct Case {
        const char* name;
        std::vector<CHitLocation> hits;
    };
    const std::vector<Case> cases = {
        {"two hits", {CHitLocation(2, 10, 5), CHitLocation(5, 20, 5)}},
        {"one hit", {CHitLocation(4, 10, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pane pane(article({para(kWords)}, 7), c.hits);
        CArticleTextWin& w = *pane.win;
        w.SetSearchCheck([] { return true; });
        w.SetFrame(&pane.parent);
        std::vector<int> hitLines;
        for (const CHitLocation& hit : c.hits)
            hitLines.push_back(lineOf(w, static_cast<int>(hit.GetParagraph()), hit.GetStart()));
        ASSERT_TRUE(shows(w, hitLines[0])) << "the first layout shows the first hit";
        for (int round = 0; round < 4; ++round) {
            const std::size_t next = (static_cast<std::size_t>(round) + 1) % c.hits.size();
            const std::vector<QString> status = findNext(pane);
            EXPECT_TRUE(shows(w, hitLines[next])) << "round " << round;
            ASSERT_FALSE(status.empty());
            const bool said = std::find(status.begin(), status.end(), kPassedEnd) != status.end();
            // Past the last hit (or with a single one) it says so.
            EXPECT_EQ(said, next == 0) << "round " << round;
        }
    }

    // Without hits of any length, or without searching, nothing moves.
    Pane noLength(article({para(kWords)}, 7), {CHitLocation(4, 10, 0)});
    noLength.win->SetSearchCheck([] { return true; });
    const int top = noLength.win->TopLine();
    noLength.win->FindNext();
    EXPECT_EQ(noLength.win->TopLine(), top);
}

TEST(ArticleTextWin, FindNextAtTheEndTakesTheHitThereThenTheOneRightAfterThePicture)
{
    auto given = article({ArticleParagraphDraft::inlinePicture(3000001), para("Caption"),
                          para(kWords), para(kWords), para(kWords), para(kWords)});
    given.inlinePictures = {solidGif(40, 60, qRgb(0, 128, 0))};
    const std::uint32_t captionOffset = 0; // the picture carries no text
    std::uint32_t lastOffset = 0;
    {
        Pane probe(given);
        probe.win->SelectAll(); // lays every line out
        const auto& lines = probe.win->Layout().lines();
        for (const TextLine& rec : lines) {
            if (rec.kind == kLineText && rec.length > 0)
                lastOffset = rec.offset;
        }
    }
    Pane pane(given, {CHitLocation(0, captionOffset, 4), CHitLocation(0, lastOffset, 3)});
    CArticleTextWin& w = *pane.win;
    w.SetSearchCheck([] { return true; });
    w.SetFrame(&pane.parent);
    ASSERT_EQ(w.Layout().lines()[0].kind, kLinePicture);
    w.OnVScroll(CArticleTextWin::kThumbTrack, w.LineCount() * w.LineHeight()); // at the end
    const int lastLine = lineOf(w, 0, lastOffset);
    const int captionLine = lineOf(w, 0, captionOffset);
    ASSERT_FALSE(shows(w, captionLine));
    EXPECT_EQ(findNext(pane), std::vector<QString>{QString()}) << "the hit in view comes next";
    EXPECT_TRUE(shows(w, lastLine));
    EXPECT_EQ(findNext(pane), std::vector<QString>{kPassedEnd}) << "past it, the top";
    EXPECT_TRUE(shows(w, captionLine)) << "the hit right after the picture is not passed over";
}

TEST(ArticleTextWin, FindNextTakesAHitThatStartsAfterOneRunningOnFromTheLineBefore)
{
    const auto given = article({para(kWords)}, 7);
    std::uint32_t secondLine = 0;
    {
        Pane probe(given);
        probe.win->SelectAll(); // lays every line out
        secondLine = probe.win->Layout().lines()[1].offset;
    }
    // The first hit runs from the first line into the second, where the next hit starts.
    const CHitLocation across(0, secondLine - 2, 5);
    const CHitLocation after(0, secondLine + 10, 3);
    Pane pane(given, {across, after, CHitLocation(5, 20, 5)});
    CArticleTextWin& w = *pane.win;
    w.SetSearchCheck([] { return true; });
    w.SetFrame(&pane.parent);
    const int afterLine = lineOf(w, 0, after.GetStart());
    ASSERT_EQ(afterLine, 1);
    w.OnVScroll(CArticleTextWin::kThumbTrack, 0);
    EXPECT_EQ(findNext(pane), std::vector<QString>{QString()});
    EXPECT_TRUE(shows(w, afterLine));
    EXPECT_FALSE(shows(w, lineOf(w, 5, 20))) << "the hit on the second line is not passed over";
}
