// The mini-article markup: parsing into runs and laying the runs out with a fake measurer.
#include "media/MiniMarkup.h"

#include "article/ArticleLayout.h"
#include "media/MiniLayout.h"
#include "media/TextCardLayout.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

struct Expected {
    std::string text;
    std::uint32_t style = 0;
};

std::vector<Expected> shape(const std::vector<MiniRun>& runs)
{
    std::vector<Expected> out;
    for (const MiniRun& r : runs)
        out.push_back({r.text, r.style});
    return out;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.text == b.text && a.style == b.style;
}

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "{\"" << e.text << "\", 0x" << std::hex << e.style << "}";
}

// Every character 10 pixels wide in every font but bold (12); lines 14 high.
class FakeMeasurer : public TextMeasurer {
public:
    int fontLineHeight() override { return 14; }
    int indentUnit() override { return 4; }
    int textWidth(int font, std::string_view text) override
    {
        return int(text.size()) * (font == kCardBold ? 12 : 10);
    }
};

} // namespace

TEST(MiniMarkup, ParsesTagsEntitiesAndParagraphs)
{
    struct Case {
        const char* name;
        std::string markup;
        std::vector<Expected> runs;
    };
    const Case cases[] = {
        {"bold then plain", "<B>Bold</B> plain", {{"Bold", 0x200}, {" ", 0x400}, {"plain", 0x400}}},
        {"bold then italic", "<B><I>word", {{"word", 0xA00}}},
        {"unknown tag kept", "<FONT> x", {{"<FONT>", 0}, {" ", 0}, {"x", 0}}},
        {"amp dropped", "a &amp; b", {{"a ", 0}, {" ", 0}, {"b", 0}}},
        {"numeric 300 dropped", "&#300;x", {{"x", 0}}},
        {"numeric 65 is A", "&#65; ", {{"A", 0}, {" ", 0}}},
        {"control codes dropped", "&#0;&#9;x", {{"x", 0}}},
        {"copy and reg", "&copy; &reg;", {{"\xA9", 0}, {" ", 0}, {"\xAE", 0}}},
        {"html and body ignored", "<HTML><BODY>a</BODY></HTML>", {{"a", 0}}},
        {"lower-case tags", "<b>x</b>", {{"x", 0x200}}},
        {"red", "<RED>hit</RED> no", {{"hit", 0x2000}, {" ", 0x4000}, {"no", 0x4000}}},
        {"bar is text", "a|b c", {{"a", 0}, {"|", 0}, {"b ", 0}, {"c", 0}}},
        {"bare line feeds keep every letter", "ab\ncd\nef", {{"ab", 0}, {"cd", 0}, {"ef", 0}}},
        {"crlf dropped", "ab\r\ncd", {{"ab", 0}, {"cd", 0}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(parseMiniMarkup(c.markup)), c.runs) << c.name;
}

TEST(MiniMarkup, SwitchedChangesAndBreaks)
{
    const auto runs = parseMiniMarkup("<B>Title</B> one<P>two</P>end");
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].switchedOn, kMiniBold);
    EXPECT_EQ(runs[1].switchedOff, kMiniBoldOff);
    EXPECT_EQ(runs[2].text, "one");
    EXPECT_EQ(runs[2].brk, kMiniParagraphEnd); // "P" between words
    EXPECT_EQ(runs[3].text, "");               // the paragraph's own empty run
    EXPECT_EQ(runs[4].text, "two");
    EXPECT_EQ(runs[4].brk, kMiniParagraphEnd); // "/P"

    // "P" first makes no run; "/P" first neither (there is no run before it).
    EXPECT_EQ(parseMiniMarkup("<P>word").size(), 1u);
    EXPECT_EQ(parseMiniMarkup("</P>word").size(), 1u);
    // The second-to-last run's break is cleared: no empty line after a closing paragraph.
    const auto closing = parseMiniMarkup("a</P>");
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[0].brk, kMiniNoBreak);
}

TEST(MiniMarkup, StylesApplyInTheDrawingOrder)
{
    struct Case {
        std::uint32_t style;
        int font;
        bool red;
    };
    const Case cases[] = {
        {kMiniBold, kCardBold, false},
        {kMiniBold | kMiniItalic, kCardItalic, false},
        {kMiniBold | kMiniUnderline, kCardUnderlined, false},
        {kMiniItalic | kMiniUnderlineOff, kCardNormal, false},
        {kMiniRed, kCardBold, true}, // the font stays as it was
        {kMiniRed | kMiniRedOff, kCardBold, false},
    };
    for (const Case& c : cases) {
        MiniPen pen{kCardBold, false};
        applyMiniStyle(c.style, pen);
        EXPECT_EQ(pen.font, c.font) << std::hex << c.style;
        EXPECT_EQ(pen.red, c.red) << std::hex << c.style;
    }
}

TEST(MiniMarkup, LookUpTextIsCutAtAWordBreak)
{
    EXPECT_EQ(miniLookUpText("short selection"), "short selection");
    const std::string forty(40, 'x');
    EXPECT_EQ(miniLookUpText(forty), forty);
    EXPECT_EQ(miniLookUpText("The planet Mars has two small moons, Phobos and Deimos"),
              "The planet Mars has two small moons, ");
    EXPECT_EQ(miniLookUpText("one.two;three:" + std::string(40, 'y')), "one.two;three:");
    EXPECT_EQ(miniLookUpText(std::string(50, 'z')), std::string(40, 'z'));
}

TEST(MiniLayout, WrapsAtNinetyEightOrNinetyFourPercent)
{
    FakeMeasurer measurer;
    // Width 100: 98 % leaves 90 pixels after the margin of 8.
    auto runs = parseMiniMarkup("aaaa bbbb ccc");
    auto layout = layoutMiniRuns(runs, 100, measurer);
    // "aaaa " 50 from 8 to 58; "bbbb " would end at 108 > 98: a new line.
    ASSERT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(layout.lines[0], (MiniLine{0, 0}));
    EXPECT_EQ(layout.lines[1], (MiniLine{1, 2}));
    EXPECT_EQ(runs[0].brk, kMiniLineEnd);
    EXPECT_EQ(runs[1].rect, (MiniRect{8, 14, 57, 28}));
    EXPECT_EQ(layout.textHeight, 14);

    EXPECT_DOUBLE_EQ(miniWrapLimit(1000, 999), 980.0);
    EXPECT_DOUBLE_EQ(miniWrapLimit(1000, 1000), 940.0);
    // 1000 one-letter runs of 10 pixels at width 1000: 94 per line from the margin of 8
    // (ending at 938), where 98 % would take 97.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "a;";
    auto longRuns = parseMiniMarkup(many);
    ASSERT_EQ(longRuns.size(), 1000u);
    const auto longLayout = layoutMiniRuns(longRuns, 1000 * 20 / 20, measurer);
    EXPECT_EQ(longLayout.lines[0], (MiniLine{0, 45})); // 46 runs of 20 end at 928
}

TEST(MiniLayout, NoWrappedLineStartsWithABlank)
{
    FakeMeasurer measurer;
    // "it:" then a run of one blank, as the tokens cut "it: an orange disc". Width 100 wraps
    // past 98: "it:" ends at 88 or at 98, and the blank after it fits or passes the limit.
    struct Case {
        const char* what;
        std::string text;
    } const cases[] = {
        {"the blank fits, the next word does not", "aaaa it: an orange"},
        {"the blank itself passes the limit", "aaaaa it: an orange"},
        {"after a paragraph end", "it:<P> an"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto runs = parseMiniMarkup(c.text);
        const auto layout = layoutMiniRuns(runs, 100, measurer);
        ASSERT_GE(layout.lineCount(), 2);
        for (const MiniLine& line : layout.lines) {
            if (line.last < line.first)
                continue;
            // The first run with ink starts at the margin.
            int first = line.first;
            while (first < line.last &&
                   runs[std::size_t(first)].text.find_first_not_of(' ') == std::string::npos)
                ++first;
            EXPECT_EQ(runs[std::size_t(first)].rect.left, kMiniLeftMargin)
                << runs[std::size_t(first)].text;
        }
        // The blank is kept for copying.
        std::string all;
        for (const MiniRun& run : runs)
            all += run.text;
        EXPECT_NE(all.find(": an"), std::string::npos) << all;
    }
}

TEST(MiniLayout, ParagraphsStylesAndLeadingSpace)
{
    FakeMeasurer measurer;
    auto runs = parseMiniMarkup("<B>Title</B> one<P>two");
    const auto layout = layoutMiniRuns(runs, 400, measurer);
    ASSERT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(runs[0].rect.right, 8 + 5 * 12 - 1); // bold
    EXPECT_EQ(runs[1].text, " ");                  // a run of white space stays
    EXPECT_EQ(layout.lines[1].first, 3);
    EXPECT_EQ(runs[4].rect.top, 14);

    // A word wider than the text area stays on its own line without an empty line before.
    std::vector<MiniRun> wide(2);
    wide[0].text = "a";
    wide[0].brk = kMiniParagraphEnd;
    wide[1].text = std::string(20, 'w');
    const auto wideLayout = layoutMiniRuns(wide, 100, measurer);
    EXPECT_EQ(wideLayout.lineCount(), 2);
    EXPECT_EQ(wide[1].rect.top, 14);
    std::vector<MiniRun> none;
    EXPECT_TRUE(layoutMiniRuns(none, 100, measurer).lines.empty());
}
