// The text card's layout engine, measured by a fake of fixed widths: every character is
// `charWidth` pixels wide in every font, and a line is 16 pixels high.
#include "media/TextCardLayout.h"

#include "data/reference/Reference.h"
#include "media/Hyphenation.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>

namespace {

// Follows a text card from joining title and caption, through cutting the text into tokens and
// breaking words, to the size of the card and its placed runs. The measurer makes every character
// equally wide, so positions can be worked out by hand, and the fake hyphenator keeps break points
// independent of the patterns installed on the machine. The layout tests call fitToText first,
// which sets the card's size, and then paintText, which returns runs with position, font and text.
// Some call setSize in between to force a card too short for its text.
class FixedMeasurer : public qm::TextMeasurer {
public:
    explicit FixedMeasurer(int charWidth)
        : charWidth_(charWidth)
    {
    }
    int fontLineHeight() override { return 16; }
    int indentUnit() override { return charWidth_; }
    int textWidth(int, std::string_view text) override
    {
        // Width goes by bytes, which equals characters here because the texts are Windows-1252,
        // one byte for each.
        return charWidth_ * static_cast<int>(text.size());
    }

private:
    int charWidth_;
};

// Syllable points by word (lower case), none for any other word.
class FakeHyphenator : public qm::Hyphenator {
public:
    FakeHyphenator(
        std::initializer_list<std::pair<const std::string, std::vector<std::size_t>>> words)
        : words_(words)
    {
    }
    std::vector<std::size_t> breakPoints(std::string_view word) const override
    {
        std::string lower(word);
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // bytes above 0x7F become where char is signed.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // The whole word has to match an entry apart from its case. Punctuation is not removed
        // here, so "nation," would have no points.
        const auto found = words_.find(lower);
        return found == words_.end() ? std::vector<std::size_t>{} : found->second;
    }

private:
    std::map<std::string, std::vector<std::size_t>> words_;
};

class UnavailableReference : public CReference {
public:
    using CReference::CReference;
    // An item that is not available has its stored title ignored in favour of the alternate one.
    bool IsAvailable() const override { return false; }
};

TEST(TextCardText, CleanTextJoinsTitleAndCaption)
{
    const CReference nation(1001, "Nation");
    // Blanks and tabs around a title are trimmed before it is compared with the caption, so this
    // one still matches "Nation states".
    const CReference padded(1001, "  Nation \t");
    const CReference untitled(1001, "");
    const UnavailableReference online(1001, "Stored title");
    // The result is empty when there is no title to show: a null item, an empty title, or an
    // unavailable item without an alternate. The alternate does not stand in for the empty title
    // of an available item.
    struct Case {
        const CReference* item;
        std::string caption;
        std::string alternate;
        std::string expected;
    } cases[] = {
        {&nation, "Nation, a people sharing a land.", "", "Nation </B>, a people sharing a land."},
        {&nation, "A people sharing a land.", "", "Nation </B> A people sharing a land."},
        {&padded, "Nation states", "", "Nation </B> states"},
        {&online, "A new item.", "Alternate", "Alternate </B> A new item."},
        {&online, "A new item.", "", ""},
        {&untitled, "Caption only", "Alternate", ""},
        {nullptr, "Caption only", "Alternate", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::cleanCardText(c.item, c.caption, c.alternate), c.expected) << c.caption;
}

TEST(TextCardText, TheTitleIsStrippedOnlyAsWholeWords)
{
    // The title is dropped from the start of the caption only where the word ends there. A
    // following letter, digit, hyphen or apostrophe, straight or \x92, keeps it, and so does an
    // accented letter such as \xE9. What remains keeps its own beginning, so "Swan: a large bird."
    // gives "</B>:" without a blank.
    struct Case {
        std::string title;
        std::string caption;
        std::string expected;
    } cases[] = {
        {"Swan", "Swans are large birds.", "Swan </B> Swans are large birds."},
        {"Mosquito", "Mosquitoes are small flies.", "Mosquito </B> Mosquitoes are small flies."},
        {"Swan", "Swan's down is soft.", "Swan </B> Swan's down is soft."},
        {"Swan", "Swan\x92s down is soft.", "Swan </B> Swan\x92s down is soft."},
        {"Swan", "Swan-like grace.", "Swan </B> Swan-like grace."},
        {"Pel", "Pel\xE9 played football.", "Pel </B> Pel\xE9 played football."},
        {"Apollo", "Apollo11 landed.", "Apollo </B> Apollo11 landed."},
        {"Swan", "Swan: a large bird.", "Swan </B>: a large bird."},
        {"Swan", "Swan (bird), a large bird.", "Swan </B> (bird), a large bird."},
        {"Swan", "Swan", "Swan </B>"},
        {"W. H. Hudson", "W. H. Hudson: a naturalist.", "W. H. Hudson </B>: a naturalist."},
    };
    for (const Case& c : cases) {
        const CReference item(1001, c.title);
        EXPECT_EQ(qm::cleanCardText(&item, c.caption, ""), c.expected) << c.caption;
    }
}

TEST(TextCardText, NextTokenCutsWordsTagsAndBars)
{
    // A blank or line break goes with the token before it. Tags, bars and entities are tokens by
    // themselves, even inside a word: "word<I>x y" first gives "word". The ampersand in "AT&T"
    // starts no entity and stays in the word.
    struct Case {
        std::string text;
        std::string token;
        std::string rest;
    } cases[] = {
        {"word next", "word ", "next"},
        {"a;b", "a;", "b"},
        {"a:b", "a:", "b"},
        {"a!b", "a!", "b"},
        {"a?b", "a?", "b"},
        {"line\r\nnext", "line\r\n", "next"},
        {"(see)more", "(see)", "more"},
        {"why?) next", "why?) ", "next"},
        {"last", "last", ""},
        {"", "", ""},
        {"</B>Cap line", "</B>", "Cap line"},
        {"word<I>x y", "word", "<I>x y"},
        {"&amp; x", "&amp;", " x"},
        {"x&amp; y", "x", "&amp; y"},
        {"AT&T rest", "AT&T ", "rest"},
        {"#1 rest", "#1 ", "rest"},
        {"|bar rest", "|", "bar rest"},
        {"ab|cd ef", "ab", "|cd ef"},
    };
    for (const Case& c : cases) {
        // nextCardToken removes the token it returns from the front of its argument, so it works
        // on a copy and the remainder can be checked.
        std::string text = c.text;
        EXPECT_EQ(qm::nextCardToken(text), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TextCardText, BreakWordSplitsAtSeparatorsOrSyllablesElseMovesTheWord)
{
    struct Case {
        std::string word;
        // With characters 10 pixels wide, "nation" breaks in 30 because "na-" takes exactly 30,
        // and moves down whole in 25. Of several points the last that fits is used: "BIOG-" takes
        // 50 of 55, while the next point would need 70.
        int available;
        std::string head;
        // The part that was not placed is put in front of the remaining text with a blank after
        // it. Punctuation comes back standing alone, as in "tion , more REST", and is joined to
        // its word again when the card is painted.
        std::string rest; // after "REST" was the remaining text
        // Tells whether the line ends after the head. "1,234,567" is 90 pixels wide and has only
        // 30, yet it comes back whole and the line goes on.
        bool newLine;
    } cases[] = {
        {"nation", 30, "na-", "tion REST", true},
        {"nation", 25, "", "nation REST", true}, // the hyphen must fit too
        {"photography", 45, "pho-", "tography REST", true},
        {"BIOGRAPHY", 55, "BIOG-", "RAPHY REST", true},
        {"1,234,567", 30, "1,234,567", "REST", false},
        {"either/or", 80, "either-", "/or REST", true},
        {"dir\\file", 50, "dir", "\\file REST", true},
        {"well-known-thing", 110, "well-known-", "thing REST", true},
        {"nation, more", 30, "na-", "tion , more REST", true},
        {"end. Next", 35, "", "end . Next REST", true},
        {"a,b", 5, "a,b", "REST", true},
        {"prism", 40, "", "prism REST", true}, // no syllable point: never "pr-ism"
        {"nation ", 30, "na-", "tion REST", true},
        // Wider than a whole line (118 pixels) and no point fits: cut where it must.
        {"abcdefghijklmnop", 50, "abcd-", "efghijklmnop REST", true},
    };
    const FakeHyphenator syllables{
        {"nation", {2}}, {"photography", {3, 5, 7}}, {"biography", {2, 4, 6}}};
    for (const Case& c : cases) {
        FixedMeasurer measurer(10);
        qm::TextCardLayout layout(measurer, &syllables);
        // breakWord reads and changes this string, so each case starts with a fresh one.
        std::string rest = "REST";
        EXPECT_EQ(layout.breakWord(c.word, rest, c.available, qm::kCardNormal), c.head) << c.word;
        EXPECT_EQ(rest, c.rest) << c.word;
        EXPECT_EQ(layout.newLineAfter(), c.newLine) << c.word;
    }
    FixedMeasurer measurer(10);
    qm::TextCardLayout layout(measurer, &syllables);
    std::string rest = "REST";
    // An empty word has nothing to place and leaves the remaining text as it was, without an added
    // blank.
    EXPECT_EQ(layout.breakWord("", rest, 50, qm::kCardNormal), "");
    EXPECT_EQ(rest, "REST");
}

TEST(TextCardText, TheSystemPatternsGiveSyllablePoints)
{
    // Debian's English patterns (hyphen-en-us, installed by scripts/setup-debian.sh).
    if (!qm::systemHyphenatorLoaded())
        GTEST_SKIP() << "no hyphenation patterns at " << qm::hyphenationPatternFile();
    const qm::Hyphenator& patterns = qm::systemHyphenator();
    using Points = std::vector<std::size_t>;
    EXPECT_EQ(patterns.breakPoints("Trumbull"), (Points{4}));
    EXPECT_EQ(patterns.breakPoints("remembered"), (Points{2, 5}));
    EXPECT_EQ(patterns.breakPoints("REMEMBERED,"), (Points{2, 5})) << "capitals, punctuation";
    // Offsets count from the first character passed in, bracket included: "na" ends at 2 in
    // "nation" and at 3 here.
    EXPECT_EQ(patterns.breakPoints("(nation)"), (Points{3})) << "counted in the whole word";
    // The literal is split after \xE9 because the "d" that follows is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(patterns.breakPoints("Encyclop\xE9"
                                   "die"),
              (Points{2, 4}))
        << "Windows-1252";
    EXPECT_EQ(patterns.breakPoints("Handel's"), (Points{3}));
    EXPECT_TRUE(patterns.breakPoints("prism").empty());
    EXPECT_TRUE(patterns.breakPoints("1,234").empty());

    FixedMeasurer measurer(10);
    // Without a hyphenator of its own the layout breaks words by the system patterns.
    qm::TextCardLayout layout(measurer);
    std::string rest;
    // Points 2 and 5 both fit into 70 pixels, and the later one is taken: "remem-" is 60 wide.
    EXPECT_EQ(layout.breakWord("remembered", rest, 70, qm::kCardNormal), "remem-");
    EXPECT_EQ(rest, "bered ");
}

TEST(TextCardFit, OneShortLineGivesANarrowCard)
{
    FixedMeasurer measurer(6);
    qm::TextCardLayout layout(measurer);
    layout.fitToText("Cat </B> A pet.");
    // "CAT " 24, "</B>" 24, " " 6, "A " 12, "pet." 24 from x = 8.
    EXPECT_EQ(layout.widestLine(), 98);
    // The card is 10 pixels wider than its widest line, which ended at 98.
    EXPECT_EQ(layout.width(), 108);
    // One line of 16 pixels with 6 above it and 7 below.
    EXPECT_EQ(layout.height(), 6 + 16 + 7);
}

TEST(TextCardFit, TwoLinesGiveACard140Wide)
{
    FixedMeasurer measurer(6);
    qm::TextCardLayout layout(measurer);
    layout.fitToText("Nation </B> A people sharing a land and a government.");
    EXPECT_EQ(layout.width(), 140);
    EXPECT_GT(layout.height(), 6 + 16 + 7);
    const auto runs = layout.paintText("Nation </B> A people sharing a land and a government.");
    ASSERT_FALSE(runs.empty());
    // The title is painted in capitals and bold, starting at x 8 and y 6.
    EXPECT_EQ(runs.front(), (qm::CardRun{8, 6, qm::kCardBold, "NATION"}));
    EXPECT_GT(runs.back().y, 6);
    // The limit of 130 is the width of 140 less the 10 pixels kept free on the right.
    for (const auto& run : runs)
        EXPECT_LE(run.x + measurer.textWidth(run.font, run.text), 130) << run.text;
}

TEST(TextCardFit, LongTextEndsWithEllipsisOnTheLastLineThatFits)
{
    FixedMeasurer measurer(6);
    qm::TextCardLayout layout(measurer);
    std::string text = "Long </B>";
    for (int i = 0; i < 60; ++i)
        text += " word";
    layout.fitToText(text);
    EXPECT_EQ(layout.width(), 140);
    const auto runs = layout.paintText(text);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, "...");
    EXPECT_LT(runs.back().y, layout.textRect().bottom);
    // The ellipsis must stand on the last line there is room for: the line's 16 pixels and 4 more
    // reach the bottom of the text area or pass it.
    EXPECT_GE(runs.back().y + 16 + 4, layout.textRect().bottom);
    EXPECT_LT(std::count_if(runs.begin(), runs.end(),
                            [](const qm::CardRun& r) { return r.text == "word"; }),
              60);
}

TEST(TextCardFit, ACardOneLineShortOfItsTextEndsWithEllipsis)
{
    // Captions as the walk met them cut off without a sign, on a card one line too short.
    const std::string texts[] = {
        "Eyre </B>: Lake Eyre is a salt lake in South Australia, the lowest point on the "
        "continent.",
        "Daniel (book) </B>: A book of the Bible telling of Daniel in the court of "
        "Nebuchadnezzar.",
        "Stonehenge </B>: A circle of standing stones in England, used for ritual purposes.",
    };
    for (const std::string& text : texts) {
        // Each character width moves the line ends, so the cut falls at different places in the
        // same caption.
        for (int charWidth = 5; charWidth <= 8; ++charWidth) {
            SCOPED_TRACE(text + " at " + std::to_string(charWidth));
            FixedMeasurer measurer(charWidth);
            qm::TextCardLayout layout(measurer);
            layout.fitToText(text);
            // The card ends where the text's last line would begin.
            const int lastLine = layout.paintText(text).back().y;
            // setSize takes the height first. Only 10 pixels are left below the start of the last
            // line, which needs 16, so that line no longer fits.
            layout.setSize(lastLine + 10, layout.width());
            const auto runs = layout.paintText(text);
            ASSERT_FALSE(runs.empty());
            const qm::CardRun& last = runs.back();
            // The dots may share a run with the word before them, so they are searched for within
            // the text and not compared with all of it.
            EXPECT_NE(last.text.find("..."), std::string::npos) << last.text;
            EXPECT_LT(last.y, layout.textRect().bottom);
            // Within the card's frame: like punctuation, "..." may run into the margin.
            EXPECT_LE(last.x + measurer.textWidth(last.font, last.text), layout.width() - 3);
        }
    }
}

// However its text is cut, a card ends after a whole word: the head of a word broken at the end
// of its last line goes with the tail that fell below, and "..." follows the word before it, as
// on "Daniel (book)", which ended "in the court of Neb...". The texts end in long words that
// land at every place of the last line.
TEST(TextCardFit, ACutCardEndsAfterAWholeWord)
{
    // Few points, so that a broken word's head often leaves room for "..." after it.
    const FakeHyphenator syllables{{"testament", {3, 5}},
                                   {"apocalyptic", {2, 4}},
                                   {"nebuchadnezzar", {3}},
                                   {"jerusalem", {2}},
                                   {"mesopotamia", {4}}};
    const std::string bodies[] = {
        "an Old Testament book that tells of the apocalyptic visions of Daniel in the court of "
        "Nebuchadnezzar.",
        "a book of the Old Testament that tells of Daniel, a prophet taken from Jerusalem",
        "the land between the rivers Tigris and Euphrates, called Mesopotamia"};
    int headsBeforeTheCut = 0; // cards whose last line ends in a broken word
    for (const std::string& body : bodies) {
        // Starting the body at each of its words in turn shifts the long words along the lines, so
        // one body gives many different line ends.
        std::vector<std::size_t> starts{0}; // of each word: the text from there on
        for (std::size_t blank = body.find(' '); blank != std::string::npos;
             blank = body.find(' ', blank + 1))
            starts.push_back(blank + 1);
        for (const std::size_t start : starts) {
            const std::string text = "Daniel (book) </B>: " + body.substr(start);
            for (int charWidth = 4; charWidth <= 9; ++charWidth) {
                FixedMeasurer measurer(charWidth);
                qm::TextCardLayout layout(measurer, &syllables);
                // The whole text on a tall card, then the card cut at each of its lines.
                layout.fitToText(text);
                // At 400 pixels the height cuts nothing off, while the width stays as fitted, so
                // the lines break as they will on the short cards.
                layout.setSize(400, layout.width());
                const auto whole = layout.paintText(text);
                for (const qm::CardRun& cutAt : whole) {
                    // The first two lines are never cut away. With lines starting at 6, 22 and 38,
                    // the first cut is made at 38.
                    if (cutAt.y <= whole.front().y + 16)
                        continue;
                    SCOPED_TRACE(text + " at " + std::to_string(charWidth) + ", cut at " +
                                 std::to_string(cutAt.y));
                    layout.setSize(cutAt.y + 10, layout.width());
                    const auto runs = layout.paintText(text);
                    ASSERT_GE(runs.size(), 2u);
                    ASSERT_EQ(runs.back().text, "...");
                    // Adds one when the last run but one of the whole text ends in a hyphen on the
                    // line just above the cut. The tail is then the text's last run and falls off
                    // the card, which leaves the head as the last thing before the dots.
                    for (const qm::CardRun& run : whole)
                        headsBeforeTheCut += run.y == cutAt.y - 16 && run.text.ends_with('-') &&
                                             &run == &whole.back() - 1;
                    std::string word = runs[runs.size() - 2].text;
                    // The tail of a word broken on the line before ends that word.
                    const std::string& before = runs[runs.size() - 3].text;
                    // The hyphen is taken off before the halves are joined, so "Neb-" and
                    // "uchadnezzar" give "Nebuchadnezzar" again.
                    if (before.ends_with('-'))
                        word = before.substr(0, before.size() - 1) + word;
                    // Punctuation painted with the word is removed, so that only the word is
                    // looked up in the text.
                    while (std::string_view(",.:; ").find(word.back()) != std::string::npos)
                        word.pop_back();
                    // The word before "..." is one of the text, whole.
                    const std::string spaced = " " + text + " ";
                    // The blank in front of both strings lets a match begin only at the start of a
                    // word.
                    const std::size_t at = spaced.find(" " + word);
                    ASSERT_NE(at, std::string::npos) << word;
                    // Looks at the character right after the match, where the 1 skips the leading
                    // blank. The blank added at the end of the text ensures that there is one to
                    // read. A letter there would mean that the word was cut short.
                    EXPECT_FALSE(
                        std::isalpha(static_cast<unsigned char>(spaced[at + 1 + word.size()])))
                        << word << " is part of a word";
                }
            }
        }
    }
    // Without at least one such card the loops above would pass without ever meeting a broken word
    // at the cut.
    EXPECT_GT(headsBeforeTheCut, 0) << "no card breaks its last word at the end of a line";
}

TEST(TextCardFit, EmptyTextIsSizedForTheDiagnosticLineAndDrawsNothing)
{
    FixedMeasurer measurer(6);
    qm::TextCardLayout empty(measurer);
    empty.fitToText("");
    qm::TextCardLayout diagnostic(measurer);
    // A second layout measures the diagnostic line, so the two sizes compared come from separate
    // objects.
    diagnostic.fitToText(std::string(qm::kCardDiagnosticText));
    EXPECT_EQ(empty.width(), 140);
    EXPECT_EQ(empty.width(), diagnostic.width());
    EXPECT_EQ(empty.height(), diagnostic.height());
    EXPECT_TRUE(empty.paintText("").empty());
}

TEST(TextCardFit, ATitleWordWiderThanTheCardWidensIt)
{
    FixedMeasurer measurer(10);
    qm::TextCardLayout layout(measurer);
    const std::string text = "Pneumonoultramicroscopic </B> a word.";
    layout.fitToText(text);
    EXPECT_EQ(layout.width(), 140);
    layout.paintText(text);
    // paintText itself widens the card: the title's 24 letters take 240 pixels, which gives 254. A
    // caller who needs the final width must read it after painting.
    EXPECT_EQ(layout.width(), 140 + 240 - 126);
}

TEST(TextCardPaint, CommasJoinTheWordBeforeThem)
{
    FixedMeasurer measurer(6);
    qm::TextCardLayout layout(measurer);
    const std::string text = "Cat </B> small , furry";
    layout.fitToText(text);
    const auto runs = layout.paintText(text);
    ASSERT_GE(runs.size(), 3u);
    // The comma stood apart in the text but is painted in the run of the word before it, together
    // with the blank that follows. Run 0 is the title.
    EXPECT_EQ(runs[1].text, "small, ");
    EXPECT_EQ(runs[2].text, "furry");
}

TEST(TextCardPaint, PunctuationStandingAloneFollowsItsWordWithoutAGap)
{
    struct Case {
        std::string text;
        std::string word;
        std::string mark;
    } const cases[] = {
        {"Tom </B> An actor (1922-1969).", "(1922-1969)", "."},
        {"Tom </B> Was it (so)?", "(so)", "?"},
        {"Tom </B> Two (a) ; three", "(a)", ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FixedMeasurer measurer(6);
        qm::TextCardLayout layout(measurer);
        layout.fitToText(c.text);
        const auto runs = layout.paintText(c.text);
        const auto find = [&](const std::string& text) {
            // Finds the first run whose text is exactly the given one. A missing run gives the end
            // iterator, so both results are checked before they are used.
            return std::find_if(runs.begin(), runs.end(),
                                [&](const qm::CardRun& r) { return r.text == text; });
        };
        const auto word = find(c.word), mark = find(c.mark);
        ASSERT_NE(word, runs.end());
        ASSERT_NE(mark, runs.end());
        // Unlike the comma, these marks are runs of their own and begin where the word ends:
        // "(so)" is 24 pixels wide, so its question mark stands 24 pixels after the word's x. The
        // blank before ";" in the third text leaves no gap either.
        EXPECT_EQ(mark->x, word->x + measurer.textWidth(word->font, word->text));
        EXPECT_EQ(mark->y, word->y);
    }
}

TEST(TextCardPaint, PunctuationNeverStartsALine)
{
    // Captions as the cards show them; at some widths the word before each mark ends the line.
    const std::string texts[] = {
        "Henry Villard </B>: United States railroad magnate and businessman (1835-1900).",
        "Placido Domingo </B>: Spanish operatic tenor noted for performances in operas by Verdi "
        "and Puccini (born 1941).",
        "Mrs. Henry Wood </B>: English writer of novels about murders and thefts and forgeries "
        "(1814-1887).",
        "Tom </B> Two plays (a) ; three films (1922-1969) !",
    };
    // Marks, and the "..." of a text cut short, follow the word before them without a gap.
    const auto isMark = [](const std::string& text) {
        // True when the run holds nothing but marks and blanks, so "(1835-1900)" with its digits
        // does not count.
        return text.find_first_not_of(".,;:!?) ") == std::string::npos;
    };
    for (const std::string& text : texts) {
        for (int charWidth = 5; charWidth <= 9; ++charWidth) {
            SCOPED_TRACE(text + " at " + std::to_string(charWidth));
            FixedMeasurer measurer(charWidth);
            qm::TextCardLayout layout(measurer);
            layout.fitToText(text);
            const auto runs = layout.paintText(text);
            ASSERT_GE(runs.size(), 2u);
            int marks = 0;
            // Starts at the second run because each mark is compared with the run before it.
            for (std::size_t i = 1; i < runs.size(); ++i) {
                if (!isMark(runs[i].text))
                    continue;
                ++marks;
                const qm::CardRun& word = runs[i - 1];
                // The same y shows that the mark stayed on its word's line, even where that word
                // ends the line.
                EXPECT_EQ(runs[i].y, word.y) << runs[i].text;
                EXPECT_EQ(runs[i].x, word.x + measurer.textWidth(word.font, word.text));
            }
            // Makes sure that the loop compared at least one mark, since a text without any would
            // pass unchecked.
            EXPECT_GE(marks, 1);
        }
    }
}

} // namespace
