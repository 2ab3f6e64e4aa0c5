// Edit > Find and Find Next in the article window, as a reader sees them at the frame's smallest
// size and on a large screen: the found text is in view, a hit already in view leaves the view
// alone, and Find Next walks the hits and says it passed the end only when it starts again.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleTextWin.h"
#include "media/ui/CThumbnailFactory.h"
#include "ui/CStatusWin.h"

#include <algorithm>
#include <cctype>

using namespace qm;
using articlewin::drain;

namespace {

const std::string kPassedEnd = "Find Next passed the end of the article";
constexpr std::uint32_t kMars = 101;

struct WindowSize {
    const char* name;
    int screenClass;
    QSize frame;
};
// The frame on screens of 836 x 480 and 1280 x 1024, below a window manager's title bar.
const WindowSize kSizes[] = {{"836 x 480", 1, {836, 461}}, {"1280 x 1024", 2, {1280, 1005}}};

/// Every place `word` stands in the article's text, in any case: what the keyword engine finds.
std::vector<CHitLocation> hitsOf(const CArticleDoc& doc, std::string word)
{
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    word = lower(word);
    std::vector<CHitLocation> hits;
    for (int s = 0; s < doc.GetSectionCount(); ++s) {
        const std::string body = lower(std::string(doc.GetSection(s)->GetText()));
        for (auto at = body.find(word); at != std::string::npos; at = body.find(word, at + 1))
            hits.emplace_back(s, static_cast<int>(at), static_cast<int>(word.size()));
    }
    return hits;
}

/// The line holding character `offset` of section `section`.
int lineOf(const CArticleTextWin& text, int section, std::uint32_t offset)
{
    for (int i = 0; i < text.LineCount(); ++i) {
        const TextLine& rec = text.Layout().lines()[static_cast<std::size_t>(i)];
        if (isTextLike(rec.kind) && rec.section == section && rec.offset <= offset &&
            offset < rec.offset + rec.length)
            return i;
    }
    return -1;
}

/// Whether the whole hit stands on lines that show whole.
bool showsWhole(const CArticleTextWin& text, const CHitLocation& hit)
{
    const int section = static_cast<int>(hit.GetParagraph());
    const int first = lineOf(text, section, hit.GetStart());
    const int last = lineOf(text, section, hit.GetStart() + hit.GetLength() - 1);
    const int v = text.ClientHeight() / text.LineHeight();
    return first >= text.TopLine() && last >= first && last < text.TopLine() + v;
}

class FindInArticle : public ArticleWindow {
protected:
    /// Starts the reader with its frame at `size` and Mars on show from its top.
    void showMars(const WindowSize& size)
    {
        // The media row's thumbnails take their lines, as on the reader's screen.
        start(size.screenClass, [this] { app->thumbnails = &thumbnails_; });
        frame().resize(size.frame);
        drain();
        open(article(kMars));
        text().SetSearchCheck([] { return true; });
        ASSERT_EQ(text().TopLine(), 0);
    }
    CArticleTextWin& text() { return *win().GetTextWin(); }
    CThumbnailFactory thumbnails_;
    /// What Edit > Find hands the window for `word`; answers the hits.
    std::vector<CHitLocation> find(const char* word)
    {
        auto hits = hitsOf(*win().GetDocument(), word);
        postMessage<CReference>(&win(), QMM_OPENREFERENCE, CArticleMainWin::kModeFoundText,
                                article(kMars, hits));
        drain();
        return hits;
    }
    /// Edit > Find Next; answers the status line.
    std::string findNext()
    {
        sendMessage(&win(), QMM_FINDNEXT);
        drain();
        return frame().GetStatusWin()->GetText().toStdString();
    }
};

} // namespace

TEST_F(FindInArticle, TheFoundTextIsInViewAtOnce)
{
    // On a large screen the hit lies in the last paragraph, whose top shows from the start of
    // the article; on a small one it lies far below.
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        showMars(size);
        const auto hits = find("viking");
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(showsWhole(text(), hits[0]));
    }
}

TEST_F(FindInArticle, AHitAlreadyInViewLeavesTheView)
{
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        showMars(size);
        const auto hits = hitsOf(*win().GetDocument(), "moons");
        ASSERT_FALSE(hits.empty());
        // The first hit stands on the next to last whole line of the view.
        const int v = text().ClientHeight() / text().LineHeight();
        const int hitLine =
            lineOf(text(), static_cast<int>(hits[0].GetParagraph()), hits[0].GetStart());
        text().OnVScroll(CArticleTextWin::kThumbTrack,
                         std::max(hitLine - (v - 2), 0) * text().LineHeight());
        const int top = text().TopLine();
        ASSERT_TRUE(showsWhole(text(), hits[0]));
        find("moons");
        EXPECT_EQ(text().TopLine(), top);
        EXPECT_TRUE(showsWhole(text(), hits[0]));
    }
}

TEST_F(FindInArticle, FindNextWalksTheHitsAndSaysItPassedTheEndOnlyAfterTheLast)
{
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        showMars(size);
        const auto hits = find("planet");
        // Find Next goes line by line: hits that share a line are shown together.
        std::vector<std::size_t> steps;
        for (std::size_t i = 1; i < hits.size(); ++i) {
            const auto lineOfHit = [&](std::size_t h) {
                return lineOf(text(), static_cast<int>(hits[h].GetParagraph()), hits[h].GetStart());
            };
            if (lineOfHit(i) != lineOfHit(i - 1))
                steps.push_back(i);
        }
        ASSERT_GE(steps.size(), 2u);
        ASSERT_TRUE(showsWhole(text(), hits[0]));
        for (std::size_t i : steps) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(findNext().empty());
            EXPECT_TRUE(showsWhole(text(), hits[i]));
        }
        EXPECT_EQ(findNext(), kPassedEnd) << "from the last hit it starts again";
        EXPECT_TRUE(showsWhole(text(), hits[0]));
        EXPECT_TRUE(findNext().empty());
        EXPECT_TRUE(showsWhole(text(), hits[steps[0]]));
    }
}

TEST_F(FindInArticle, FindNextWithOneHitSaysItPassedTheEndEachTime)
{
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size.name);
        showMars(size);
        const auto hits = find("viking");
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(findNext(), kPassedEnd) << "round " << round;
            EXPECT_TRUE(showsWhole(text(), hits[0]));
        }
    }
}
