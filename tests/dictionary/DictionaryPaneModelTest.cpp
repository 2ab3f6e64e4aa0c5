// The layout rules of the dictionary panes with a measurer that gives every byte the same
// width: wrapping, whole-word selection, and the two panes' models over a small file.
#include "DictionaryTestSupport.h"
#include "dictionary/DefinitionLayout.h"
#include "dictionary/DefinitionPaneModel.h"
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/PrintedRows.h"
#include "dictionary/WordListModel.h"

#include <gtest/gtest.h>

using namespace qm::dict;

namespace {

/// Every byte 10 units wide, in every face.
class FixedMeasurer : public TextMeasurer {
public:
    int width(std::string_view text, Face) const override { return 10 * int(text.size()); }
};

std::vector<std::string> wrap(std::string_view source, int limit)
{
    FixedMeasurer measurer;
    LineWrapper wrapper(measurer, 2, limit);
    return wrapper.Wrap(source);
}

using Lines = std::vector<std::string>;

/// Entry i: "word<i>" (or `longHead` for entry 5) and `i % 3 + 1` definition lines.
QByteArray smallDictionary(int entries, std::vector<std::int64_t>& offsets,
                           const std::string& longHead = {})
{
    QByteArray file;
    for (int i = 0; i < entries; ++i) {
        offsets.push_back(file.size());
        const std::string head =
            i == 5 && !longHead.empty() ? longHead : "word" + std::to_string(100 + i);
        file += QByteArray("\xBD\xB3") + head.c_str() + "\xB4\xBF (w\xF6rd), n.\n";
        for (int line = 0; line < i % 3 + 1; ++line)
            file += "   " + QByteArray::number(line + 1) + ". Meaning of " + head.c_str() + ".\n";
        file += "\xCA\n";
    }
    return file + '\x1A';
}

class PaneModelTest : public ::testing::Test {
protected:
    void open(int entries, const std::string& longHead = {})
    {
        folder.write(kDefinitionsName, smallDictionary(entries, offsets, longHead));
        doc = CDictionaryDoc::Create(folder.services());
        ASSERT_TRUE(doc && doc->IsOpen());
    }
    void placeOn(int entry)
    {
        doc->SetAtEnd(false);
        doc->ReadWindow(0);
        doc->SeekTo(offsets[std::size_t(entry)]);
        doc->SetCurrentEntry(offsets[std::size_t(entry)]);
    }

    dicttest::DictionaryFolder folder;
    std::vector<std::int64_t> offsets;
    std::unique_ptr<CDictionaryDoc> doc;
    FixedMeasurer measurer;
};

} // namespace

TEST(LineWrapper, WrapsWordsWithTheIndentAndTheStrictLastWordRule)
{
    struct Case {
        const char* source;
        int limit;
        Lines expected;
    };
    const Case cases[] = {
        // "aaa " and "bbb " end at x = 82: a word followed by a space may reach the limit.
        {"aaa bbb ccc", 82, {"aaa bbb ", "       ccc"}},
        // The last word must end before the limit: 112 is not below 112.
        {"aaa bbb ccc", 112, {"aaa bbb ", "       ccc"}},
        {"aaa bbb ccc", 113, {"aaa bbb ccc"}},
        // Continuations start after seven spaces, and so do the lines after them.
        {"aa bb cc dd", 72, {"aa bb ", "       cc ", "       dd"}},
        // A tab inside a word is seven spaces; 0xFF is a space that ends a word.
        {"a\tb c", 200, {"a       b c"}},
        {"aa\xFF"
         "bb",
         200,
         {"aa bb"}},
        // A word wider than the pane opens its own indented line; first on a line, it stays.
        {"a xxxxxxxxxxxxxxxxxxxx", 100, {"a ", "       xxxxxxxxxxxxxxxxxxxx"}},
        {"xxxxxxxxxxxxxxxxxxxx b", 100, {"xxxxxxxxxxxxxxxxxxxx ", "       b"}},
        // Face bytes and the entry start stay and take no width; 0xBE-0xDA go.
        {"\xBD\xB3"
         "aaa\xB4\xBF bbb\xCA",
         200,
         {"\xBD\xB3"
          "aaa\xB4 bbb"}},
        // The line ends at its line end.
        {"aaa\nbbb", 200, {"aaa"}},
        {"", 200, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.source, c.limit), c.expected) << c.source << " at " << c.limit;
}

TEST(LineWrapper, TheFaceCarriesOnIntoTheNextSourceLine)
{
    FixedMeasurer measurer;
    LineWrapper wrapper(measurer, 2, 200);
    wrapper.Wrap("plain \xB6"
                 "italic");
    EXPECT_EQ(wrapper.face(), Face::Italic);
    wrapper.Wrap("\xB3"
                 "bold");
    EXPECT_EQ(wrapper.face(), Face::Bold);
}

namespace {

/// `text` without markup bytes.
std::string plain(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (!isMarkup(static_cast<std::uint8_t>(c)))
            out += c;
    return out;
}

} // namespace

TEST(PrintedRows, BreakAtBlanksOnlyAndEndAboveTheBodysBottom)
{
    // Face changes inside words, punctuation after a face change, a citation at the end.
    const std::vector<std::string> lines = {
        "\xBD\xB3Pearl\xB4\xBF, n. A thing of great \xB6price\xB4, Their worth. --\xB6Matt.\xB4 "
        "x. 15.",
        "\xCA",
        "\xB3Pearl\xB4 (of \xB6great\xB4) \xB6value\xB4. --Milton.",
    };
    FixedMeasurer measurer;
    PageBody body;
    body.left = 0;
    body.right = 200; // twenty bytes; the indent takes seven
    body.top = 100;
    body.bottom = 100 + 3 * 20 + 10; // three rows of 20 a page
    body.rowHeight = 20;
    const auto rows = planPrintedRows(lines, measurer, body);

    std::string joined;
    int lastPage = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PrintedRow& row = rows[i];
        SCOPED_TRACE(plain(row.text));
        EXPECT_GE(row.y, body.top);
        EXPECT_LE(row.y + body.rowHeight, body.bottom);
        EXPECT_TRUE(row.page == lastPage || (row.page == lastPage + 1 && row.y == body.top));
        lastPage = row.page;
        std::string text = plain(row.text);
        if (text.starts_with(kIndent))
            text.erase(0, kIndent.size());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(std::string(",.;:)").find(text.front()), std::string::npos);
        // A row that the next one continues ends at a blank.
        if (i + 1 < rows.size() && plain(rows[i + 1].text).starts_with(kIndent))
            EXPECT_EQ(text.back(), ' ');
        joined += text;
    }
    // Every blank and every word of the lines, in order.
    EXPECT_EQ(joined, plain(lines[0]) + plain(lines[2]));
    EXPECT_GT(lastPage, 0);
    // A row goes on in the face the rows before it left.
    const auto italic = planPrintedRows({"\xB6one two three four five"}, measurer, body);
    ASSERT_GE(italic.size(), 2u);
    EXPECT_EQ(italic[0].face, Face::Regular);
    EXPECT_EQ(italic[1].face, Face::Italic);

    // A page limit leaves out the rows of later pages.
    body.maxPages = 1;
    const auto limited = planPrintedRows(lines, measurer, body);
    EXPECT_EQ(limited.size(), 3u);
    EXPECT_EQ(limited.back().page, 0);
}

TEST(WordSelection, CoversWholeWordsAcrossLinesEitherWay)
{
    const Lines lines = {"alpha beta ", "       gamma delta ", "       epsilon"};
    for (const bool backwards : {false, true}) {
        WordSelection selection;
        const TextPos a{0, 7}; // inside "beta"
        const TextPos b{2, 9}; // inside "epsilon"
        selection.Start(lines, backwards ? b : a);
        selection.Extend(lines, backwards ? a : b);
        EXPECT_EQ(selection.Begin(), (TextPos{0, 6}));
        EXPECT_EQ(selection.End(), (TextPos{2, 13}));
        EXPECT_EQ(selection.Text(lines), "beta gamma delta epsilon");
        EXPECT_EQ(selection.Text(lines, 10), "beta gamma");
        EXPECT_FALSE(selection.IsWordSelected(0, 0));
        EXPECT_TRUE(selection.IsWordSelected(0, 6));
        EXPECT_TRUE(selection.IsWordSelected(1, 7));
        EXPECT_TRUE(selection.IsWordSelected(2, 7));
        EXPECT_TRUE(selection.Contains({1, 0}));
        EXPECT_FALSE(selection.Contains({0, 2}));
    }
}

TEST(WordSelection, StopsAtMarkupAndTakesAtMostTheLimit)
{
    const Lines lines = {"\xB3"
                         "bold\xB4 plain and a long run of words that goes on ",
                         "       and on past forty characters"};
    WordSelection selection;
    EXPECT_FALSE(selection.Text(lines).has_value());
    selection.Start(lines, {0, 2});
    EXPECT_EQ(selection.Text(lines), "bold"); // the face bytes end the word
    selection.Extend(lines, {1, 20});
    const auto text = selection.Text(lines, 40);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("bold plain and a long run of words that goes on ").substr(0, 40));
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(PaneModelTest, DefinitionsFillThePaneAndInsertThePreviousEntryAbove)
{
    open(20);
    DefinitionPaneModel model(measurer);
    model.SetWidth(400);
    model.SetVisible(6);

    placeOn(0);
    ASSERT_TRUE(model.Rebuild(*doc));
    EXPECT_GE(model.Total(), 5); // at least visible - 1 lines read ahead
    EXPECT_EQ(model.Lines()[0].substr(0, 2), "\xBD\xB3");
    // Line Up at the first entry of the file does not move.
    EXPECT_FALSE(model.ScrollUp(1, *doc));
    EXPECT_EQ(model.First(), 0);

    placeOn(4); // entry 3 before it has 1 + 1 lines
    ASSERT_TRUE(model.Rebuild(*doc));
    ASSERT_TRUE(model.ScrollUp(1, *doc));
    model.Fill(*doc);
    EXPECT_EQ(model.First(), 1);
    EXPECT_EQ(model.Lines()[0].substr(0, 9), "\xBD\xB3word103");
    EXPECT_EQ(model.Lines()[1], "   1. Meaning of word103.");
    EXPECT_EQ(model.Lines()[2].substr(0, 9), "\xBD\xB3word104");

    // Five lines up from entry 6 take entries 5 (four lines) and 4 (three): the earlier
    // entry stays above the later one.
    placeOn(6);
    ASSERT_TRUE(model.Rebuild(*doc));
    ASSERT_TRUE(model.ScrollUp(5, *doc));
    model.Fill(*doc);
    EXPECT_EQ(model.Lines()[0].substr(0, 9), "\xBD\xB3word104");
    EXPECT_EQ(model.Lines()[3].substr(0, 9), "\xBD\xB3word105");
    EXPECT_EQ(model.Lines()[7].substr(0, 9), "\xBD\xB3word106");
    EXPECT_EQ(model.First(), 2);
}

TEST_F(PaneModelTest, DefinitionsStopPagingDownWhenLessThanAPageIsLeft)
{
    open(3);
    DefinitionPaneModel model(measurer);
    model.SetWidth(400);
    model.SetVisible(4);
    placeOn(1);
    ASSERT_TRUE(model.Rebuild(*doc));
    model.Fill(*doc);
    EXPECT_EQ(model.Total(), 7); // 3 + 4 lines of entries 1 and 2
    EXPECT_TRUE(model.ScrollDown(1));
    EXPECT_TRUE(model.ScrollDown(4));
    EXPECT_EQ(model.First(), 5);
    model.Fill(*doc);
    EXPECT_TRUE(doc->IsAtEnd());
    EXPECT_EQ(model.Total(), 7);
    EXPECT_EQ(model.RowCount(), 2);
    EXPECT_FALSE(model.ScrollDown(1));
    EXPECT_FALSE(model.ScrollDown(4));
    EXPECT_EQ(model.First(), 5);
}

TEST_F(PaneModelTest, WordListPaintStates)
{
    const std::string longHead = "a very long headword that is wider than the pane by far";
    open(30, longHead);
    WordListModel model(measurer);
    model.SetWidth(160);
    model.SetVisible(5);
    using State = WordListModel::PaintState;

    placeOn(0);
    ASSERT_TRUE(model.Rebuild(*doc));
    EXPECT_EQ(model.State(), State::Build);
    model.Prepare(*doc);
    EXPECT_EQ(model.State(), State::Redraw);
    EXPECT_EQ(model.Last(), 4);
    EXPECT_EQ(model.RowCount(), 5);
    EXPECT_EQ(model.HeadwordAtRow(2), "word102"); // markup left out
    // Line Up at the first entry changes nothing.
    EXPECT_FALSE(model.Scroll(State::LineUp, *doc));
    EXPECT_EQ(model.State(), State::Redraw);

    ASSERT_TRUE(model.Scroll(State::LineDown, *doc));
    EXPECT_EQ(model.State(), State::LineDown);
    model.Prepare(*doc);
    EXPECT_EQ(model.First(), 1);
    EXPECT_EQ(model.RowCount(), 5);
    // Building downwards wraps the long headword over several rows.
    EXPECT_GT(model.Last(), 5);

    // Scrolling up inserts one row per entry, however wide its headword.
    placeOn(7);
    ASSERT_TRUE(model.Rebuild(*doc));
    model.Prepare(*doc);
    ASSERT_TRUE(model.Scroll(State::PageUp, *doc));
    model.Prepare(*doc);
    EXPECT_EQ(model.First(), 0);
    EXPECT_EQ(model.Lines()[0], "\xBDword102");
    EXPECT_EQ(model.Lines()[3], "\xBD" + longHead);
    EXPECT_EQ(model.Lines()[5], "\xBDword107");

    // Paging down at the end of the dictionary stops at its last page.
    placeOn(26);
    ASSERT_TRUE(model.Rebuild(*doc));
    model.Prepare(*doc);
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(model.Scroll(State::PageDown, *doc));
        model.Prepare(*doc);
    }
    EXPECT_EQ(model.RowCount(), 4); // entries 26-29, all there is
    EXPECT_EQ(model.HeadwordAtRow(3), "word129");
}

TEST(WordListModel, TheHeadwordOfARowStopsBeforeItsParenthesis)
{
    EXPECT_EQ(listText("\xBD\xB3"
                       "glass\xB4 (gl\xE4s)\xFFx"),
              "\xBDglass (gl\xE4s) x");
}
