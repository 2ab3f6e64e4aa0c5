// A small raised run after a formula ("E = mc" then "2") stands clear above the line's
// baseline as a power, on screen and in print, and a lowered run still sits below it.

#include "InkGroups.h"
#include "TextPaneFixture.h"
#include "article/ArticleLayout.h"
#include "article/ArticlePrintLayout.h"
#include "article/ui/ArticleFonts.h"
#include "article/ui/ArticlePrinting.h"

#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace qm;
using namespace qm::builder;

namespace {

/// The formula line: a plain "2", the mathematics "mc", a raised "2" and a lowered "2",
/// each piece parted from the next by a space so their ink falls in separate columns.
ArticleDraft formulaArticle()
{
    ArticleDraft given;
    given.title = "Formula";
    given.sections.emplace_back().paragraphs.push_back(ArticleParagraphDraft::textParagraph(
        {{"2 ", kPlain}, {"mc ", kMath}, {"2", kSmall}, {" ", kPlain}, {"2", kSmallLowered}}));
    return given;
}

/// The raised "2" (the last group but one) stands at least `lift` - 1 pixels above the plain
/// "2" (the first); on screen the lowered one (the last) ends below the plain one.
void expectPower(const std::vector<qmtest::InkBox>& groups, int lift, bool lowered)
{
    ASSERT_GE(groups.size(), 4u);
    const int baseline = groups.front().bottom;
    EXPECT_LE(groups[groups.size() - 2].bottom, baseline - (lift - 1));
    if (lowered) {
        EXPECT_GT(groups.back().bottom, baseline);
    }
}

} // namespace

TEST(RaisedRun, LiftIsAThirdOfTheLineAscentAtEverySize)
{
    // The ascents of the screen's plain face at its three sizes, and of the 13-point print
    // face at 100 and 600 dots an inch.
    struct Case {
        int ascent;
        int lift;
    };
    for (const Case c : {Case{12, 4}, Case{14, 4}, Case{16, 5}, Case{18, 6}, Case{107, 35},
                         Case{0, 0}, Case{-3, 0}})
        EXPECT_EQ(raisedRunLift(c.ascent), c.lift) << c.ascent;
    for (int size = 0; size < 3; ++size)
        EXPECT_GE(raisedRunLift(ArticleFonts(size).metrics(kFontPlain).ascent()), 4) << size;
    EXPECT_TRUE(isRaisedFont(kFontSmall));
    EXPECT_TRUE(isRaisedFont(kFontSmallItalic));
    EXPECT_FALSE(isRaisedFont(kFontSmallLowered));
    EXPECT_FALSE(isRaisedFont(kFontMath));
}

TEST(RaisedRun, ScreenRaisesThePowerAboveTheBaselineAtEverySize)
{
    // At the largest size the small face's ascent is nearly the plain one's: drawn on the
    // line's top, the power would sit a pixel above the baseline.
    articletest::Pane pane(formulaArticle());
    for (int size = 0; size < 3; ++size) {
        pane.win->SetFontSize(size);
        pane.win->ResetArticle();
        pane.win->SetDocument(&pane.doc);
        pane.win->Refresh();
        const QRect line = pane.lineRect(0);
        const int lift = raisedRunLift(ArticleFonts(size).metrics(kFontPlain).ascent());
        SCOPED_TRACE(size);
        // The lowered run reaches a quarter line below: look one line further down.
        expectPower(qmtest::inkGroups(pane.page(), line.adjusted(0, 0, 0, line.height())), lift,
                    true);
    }
}

TEST(RaisedRun, PrintRaisesThePowerAboveTheBaseline)
{
    articletest::Pane pane(formulaArticle());
    ArticlePrintJob job;
    job.doc = &pane.doc;
    job.range = wholeArticleRange(pane.doc);
    for (const int dpi : {100, 300}) {
        const auto pages = renderArticlePages(job, 8.5, 11, dpi);
        ASSERT_EQ(pages.size(), 1u);
        QImage sheet(8, 8, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        sheet.setDotsPerMeterX(dotsPerMeter);
        sheet.setDotsPerMeterY(dotsPerMeter);
        const PrintFonts fonts(&sheet);
        const int lineHeight = fonts.lineHeight();
        // The body: the formula's line and the empty ones below it, under the title.
        const QRect body(0, 6 * lineHeight, pages.front().width(), 3 * lineHeight);
        SCOPED_TRACE(dpi);
        expectPower(qmtest::inkGroups(pages.front(), body),
                    raisedRunLift(fonts.metrics(kFontPlain).ascent()), false);
    }
}
