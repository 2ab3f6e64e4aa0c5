// The table model on tables laid out byte by byte: decoding and refusing records, the screen
// layout (geometry, alignment, wrapping, footnotes, pinning, spans, rewrites), hits, hot spots
// and the printer layout. Every character measures 10 units.
#include "article/table/ArticleTable.h"

#include "TableBytes.h"
#include "article/ArticleDoc.h"
#include "article/table/TableGeometry.h"
#include "builder/ArticleRecordWriter.h"
#include "platform/ByteReader.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace std::string_literals;

using namespace tabletest;

namespace {

// Nine widths of 10, so a text's width is its character count times 10 and the expected positions
// below can be worked out by hand. The object lives at namespace scope and so outlasts the tables
// opened with it.
const qm::FixedPitchTableFonts kFonts({10, 10, 10, 10, 10, 10, 10, 10, 10});

// The two numbers after the area are the count of tables in it and the index of the one to open.
// The area is a temporary that ends with this statement, so the returned table must not depend on
// it; RewritesGoToTheModelsOwnCopy checks that the model writes to a copy.
CArticleTable open(const Table& t, const CHitList* hits = nullptr)
{
    return CArticleTable(tableArea({t}), 1, 0, hits, kFonts);
}

// Sets just the kind and the rows. Links, note fields and extra text keep the defaults of Table,
// and a test that needs them sets them afterwards.
Table tableOf(std::vector<Row> rows, int kind = 0)
{
    Table t;
    t.kind = kind;
    t.rows = std::move(rows);
    return t;
}

// One-letter cells "a", "b" and so on, so that the text fits the narrowest column and the number
// of cells alone decides the geometry. The highest count used here is 21, which ends at 'u'.
std::vector<std::string> letters(int n)
{
    std::vector<std::string> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back(std::string(1, static_cast<char>('a' + i)));
    return cells;
}

// Alignment 1 is what makes the cells under this heading line up as numbers. The caller passes the
// separator because the last cell of a row has to end in '\r'.
Cell numericHeading(std::string s, char separator)
{
    Cell c = cell(std::move(s), separator);
    c.alignment = 1;
    return c;
}

} // namespace

TEST(TableGeometry, ColumnEdgesByCellCount)
{
    // Two cells put the second column at 10 + 300. Five cells stand 200 apart, so the last starts
    // at 10 + 4 * 200 = 810, and nine stand 150 apart: 10 + 8 * 150 = 1210.
    EXPECT_EQ(qm::rowGeometry(2).left[1], 310);
    EXPECT_EQ(qm::rowGeometry(5).left[4], 810);
    EXPECT_EQ(qm::rowGeometry(9).left[8], 1210);
    // Above ten cells the step is 100, except that column 9 takes 200: 910 + 200 = 1110. The four
    // columns from there on end at 1110 + 4 * 100 = 1510, and with 20 cells the ten columns end at
    // 2110.
    const qm::RowGeometry wide = qm::rowGeometry(14);
    EXPECT_EQ(wide.left[9], 910);
    EXPECT_EQ(wide.left[10], 1110);
    EXPECT_EQ(wide.totalWidth, 1510);
    EXPECT_EQ(qm::rowGeometry(20).totalWidth, 2110);
    EXPECT_EQ(qm::rowGeometry(6).totalWidth, 1200);
}

TEST(ArticleTable, FourteenCellRowPlacesColumnTenAt1110)
{
    const CArticleTable table = open(tableOf({row(letters(14))}));
    // The layout has one entry per piece of text, in record order. Here each cell has one piece,
    // so the index is also the column.
    const auto& pieces = table.GetScreenLayout();
    EXPECT_EQ(pieces[9].left, 910);
    EXPECT_EQ(pieces[10].left, 1110);
    EXPECT_EQ(pieces[13].left, 1410);
    EXPECT_EQ(table.GetScreenWidth(), 1510);
    EXPECT_EQ(table.GetPitch(), 100);
    // A body row takes the lines of its tallest cell and one more, so a single row of one-line
    // cells counts 2.
    EXPECT_EQ(table.GetScreenLineCount(), 2);
}

TEST(ArticleTable, NumbersUnderANumericHeadingEndWhereTheSampleEnds)
{
    // Built by hand because the alignment needs three things together: row kind 2, the heading
    // flag, and alignment 1 on the cell in the heading row.
    Row head;
    head.kind = 2;
    head.heading = true;
    head.cells = {cell("Name"), numericHeading("Value", '\r')};
    const CArticleTable table =
        open(tableOf({head, row({"x", "1,234"}), row({"y", "-5"}), row({"z", "abc"}),
                      row({"w", "(7)"}), row({"v", "(x)"})}));
    // Two pieces a row, so the odd indexes are the second column: 1 is the heading, 3 is "1,234",
    // 5 is "-5", 7 is "abc", 9 is "(7)" and 11 is "(x)".
    const auto& pieces = table.GetScreenLayout();
    EXPECT_EQ(pieces[1].left, 310) << "the heading itself is not aligned";
    // "5,555,555,555" is 130 wide; "1,234" 50: a separator takes no room.
    EXPECT_EQ(pieces[3].left, 310 + 130 - 50);
    // All the aligned numbers end at 310 + 130 = 440, whatever their length: "-5" is 20 wide and
    // starts at 420, "1,234" is 50 wide and starts at 390.
    EXPECT_EQ(pieces[5].left, 310 + 130 - 20);
    EXPECT_EQ(pieces[7].left, 310) << "a letter is not a number";
    EXPECT_EQ(pieces[9].left, 310 + 130 - 30) << "punctuation followed by a digit";
    EXPECT_EQ(pieces[11].left, 310) << "punctuation followed by a letter";
}

TEST(ArticleTable, RunsOfACellContinueOnTheLineAndMoveDownWhenTheyDoNotFit)
{
    // Three cells a row: text width 190, columns at 10, 210, 410.
    Cell runs;
    // Style 1 chooses another font of the set, but all of them measure 10 a character, so the run
    // is still 40 wide.
    Piece bold = text("Bold");
    bold.style = 1;
    runs.pieces = {bold, text("plain")};
    Cell longRun;
    longRun.pieces = {text("abcdefghij"), text("klmnopqrstuvwxyz")};
    Row first{1, false, {runs, cell("b"), cell("c", '\r')}};
    Row second{1, false, {longRun, cell("e"), cell("f", '\r')}};
    const CArticleTable table = open(tableOf({first, second, row({"g", "h", "i"})}));
    // The first cell of each of the first two rows has two pieces, which shifts the indexes: row
    // one holds 0 to 3, row two 4 to 7, and "g" in row three is 8.
    const auto& p = table.GetScreenLayout();
    EXPECT_EQ(p[1].firstLine, 0);
    EXPECT_EQ(p[1].left, 10 + 40) << "the plain run starts where the bold one ended";
    // Row two: the second run does not fit after the first and has no break: it moves down.
    EXPECT_EQ(p[4].firstLine, 2);
    // The first run takes 100 of the 190, and the second needs 160 where 90 are left. On a line of
    // its own it fits whole, hence one line at the cell's left edge.
    EXPECT_EQ(p[5].firstLine, 3);
    EXPECT_EQ(p[5].left, 10);
    EXPECT_EQ(p[5].lineCount, 1);
    EXPECT_EQ(p[8].firstLine, 5) << "the next row starts below the moved run";
}

TEST(ArticleTable, TheRunsOfACellAreOneTextWithoutGaps)
{
    // "about 5,500 " plain, the degree sign, then "C": each run goes on where the characters
    // of the one before end, with nothing for the separators between them.
    Cell temperature;
    // The space at the end of the first run counts like any character: 12 characters make 120. The
    // separators are in the stored text too, but adding their width would open gaps before the
    // degree sign and the "C".
    temperature.pieces = {text("about 5,500 "), text("\xb0"), text("C", '\r')};
    const CArticleTable table =
        open(tableOf({Row{1, false, {cell("Temperature of the surface"), temperature}}}));
    const auto& p = table.GetScreenLayout();
    EXPECT_EQ(p[1].left, 310);
    EXPECT_EQ(p[2].left, 310 + 120);
    EXPECT_EQ(p[3].left, 310 + 130);
    EXPECT_EQ(p[3].firstLine, 0);
}

TEST(ArticleTable, WrapsAtBreakCharactersWithoutSplittingWords)
{
    struct Case {
        const char* text;
        int firstLine;
        std::vector<int> starts;
    };
    // The column's text width is 190, and a line that would reach the full 190 is already broken.
    // "one-two;three:" has 14 characters and "four!" would make 19, so the second line starts at
    // offset 14. The break character stays at the end of the line it closes.
    const Case cases[] = {
        {"aaaa bbbb cccc dddd eeee ffff", 0, {0, 15}},
        // A word wider than the column after the first line stays whole on its own line.
        {"aa bbbbbbbbbbbbbbbbbbbbbbbbb cc", 0, {0, 3, 29}},
        // A word wider than the column on the first line moves the piece down, unsplit.
        {"abcdefghijklmnopqrstuvwxyz0123", 1, {0}},
        {"one-two;three:four!five?six.seven eight", 0, {0, 14, 28}},
    };
    for (const Case& c : cases) {
        // The two short cells are there to make three columns and so the width of 190. Only piece
        // 0 is looked at.
        const CArticleTable table = open(tableOf({row({c.text, "b", "c"})}));
        const qm::PieceLayout& p = table.GetScreenLayout()[0];
        EXPECT_EQ(p.firstLine, c.firstLine) << c.text;
        // Stops this test before the loop reads line starts that the piece does not have.
        ASSERT_EQ(p.lineCount, static_cast<int>(c.starts.size())) << c.text;
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(p.lineStarts[i], c.starts[i]) << c.text << " line " << i;
    }
}

TEST(ArticleTable, APieceHasAtMost29Lines)
{
    // Nine "a " pairs fill 180 of the 190, so 800 characters would need about 45 lines, well over
    // the limit. The row then counts the 29 lines kept and its one line of space.
    std::string words;
    for (int i = 0; i < 400; ++i)
        words += "a ";
    const CArticleTable table = open(tableOf({row({words, "b", "c"})}));
    EXPECT_EQ(table.GetScreenLayout()[0].lineCount, 29);
    EXPECT_EQ(table.GetScreenLineCount(), 30);
}

TEST(ArticleTable, TitleRowsAreCentredPinnedAndNeverWrapped)
{
    // Eighty characters are 800 wide against a text width of 600. The title starts at the left
    // edge 10 instead of getting a negative centring offset, and it stays on one line although it
    // is too wide.
    Row title = row({std::string(80, 'T')}, 0);
    const CArticleTable table = open(tableOf({row({"Short"}, 0), title}));
    const auto& p = table.GetScreenLayout();
    // One cell: text width 600; "Short" 50 wide.
    EXPECT_EQ(p[0].left, 10 + 275);
    EXPECT_EQ(p[0].pinnedRow, 2);
    EXPECT_EQ(p[0].pinnedColumn, 1);
    EXPECT_EQ(p[1].left, 10);
    EXPECT_EQ(p[1].lineCount, 1);
}

TEST(ArticleTable, FootnoteRowsHaveALineSpaceOfTheirOwn)
{
    // Row kind 6 makes a footnote row. The second note row is a copy of the first with other
    // words, so it carries the same mark.
    Piece note = text("first note", '\r');
    note.marks[0] = 0x01; // one mark, before the text, code 0
    Row noteRow{6, false, {Cell{0, false, 0, {note}}}};
    Row noteRow2 = noteRow;
    noteRow2.cells[0].pieces[0].text = "second note";
    Table t = tableOf({row({"a", "b"}), row({"c", "d"}), noteRow, noteRow2});
    const CArticleTable withNotes = open(t);
    const CArticleTable without = open(tableOf({row({"a", "b"}), row({"c", "d"})}));
    EXPECT_EQ(withNotes.GetScreenLineCount(), without.GetScreenLineCount());
    EXPECT_EQ(withNotes.GetScreenLineCount(), 4);
    // The body has pieces 0 to 3, so the notes are 4 and 5. Their line numbers start again at 0
    // because they are laid out in a space apart from the body.
    const auto& p = withNotes.GetScreenLayout();
    EXPECT_EQ(p[4].firstLine, 0);
    EXPECT_EQ(p[5].firstLine, 2);
    EXPECT_EQ(p[4].left, 10 + 20) << "a note's mark takes the width of \"0 \"";
    // Two one-line notes with a line between them make 3. No space is counted after the last one,
    // which is why the single note further down gives 1.
    EXPECT_EQ(withNotes.GetFootnoteLineCount(), 3);
    EXPECT_EQ(withNotes.GetRecord().footnotePieceCount(), 2) << "the count is written back";

    // Body rows after footnote rows go on where the body left off.
    const CArticleTable between = open(tableOf({row({"a", "b"}), noteRow, row({"c", "d"})}));
    EXPECT_EQ(between.GetScreenLayout()[3].firstLine, 2);
    EXPECT_EQ(between.GetScreenLineCount(), 4);
    EXPECT_EQ(between.GetFootnoteLineCount(), 1);
}

TEST(ArticleTable, EverythingAboveTheFirstHeadingRowIsPinned)
{
    // The row kind alone does not mark the heading row, so the flag is set too. The row before it
    // is an ordinary one and is pinned just for standing above it.
    Row head = row({"H1", "H2"}, 2);
    head.heading = true;
    const CArticleTable table =
        open(tableOf({row({"Title"}, 0), row({"above", "above"}), head, row({"b1", "b2"})}));
    // Pieces: 0 is the title, 1 and 2 the row above, 3 and 4 the heading, 5 and 6 the body. The
    // value of pinnedRow tells the groups apart: 2 above the heading row, 1 in it, 0 for rows that
    // scroll.
    const auto& p = table.GetScreenLayout();
    EXPECT_EQ(p[0].pinnedRow, 2);
    for (int i : {1, 2}) {
        EXPECT_EQ(p[i].pinnedRow, 2) << i;
        EXPECT_EQ(p[i].pinnedColumn, 2) << i;
    }
    EXPECT_EQ(p[3].pinnedRow, 1);
    EXPECT_EQ(p[4].pinnedRow, 1);
    EXPECT_EQ(p[5].pinnedRow, 0);
    EXPECT_EQ(p[5].pinnedColumn, 0);
    EXPECT_EQ(table.GetHeadingLineCount(), 5);
}

TEST(ArticleTable, RowLabelColumnsArePinnedInWideEnoughRows)
{
    // Table kinds 3 and 5 pin the first column. Kind 1, opened after the loop, has the same three
    // cells and pins nothing.
    for (int kind : {3, 5}) {
        const CArticleTable table =
            open(tableOf({row({"label", "b", "c"}), row({"label", "b"})}, kind));
        const auto& p = table.GetScreenLayout();
        EXPECT_EQ(p[0].pinnedColumn, 1) << kind;
        EXPECT_EQ(p[1].pinnedColumn, 0) << kind;
        EXPECT_EQ(p[3].pinnedColumn, 0) << "rows of fewer than 3 cells";
        // The last unit of the first column in a row of three cells: it starts at 10, is 200 wide,
        // and so ends at 209.
        EXPECT_EQ(table.GetPinnedEdge(), 10 + 200 - 1);
    }
    const CArticleTable plain = open(tableOf({row({"label", "b", "c"})}, 1));
    EXPECT_EQ(plain.GetScreenLayout()[0].pinnedColumn, 0);
}

TEST(ArticleTable, CoveredCellsHaveNoLinesNorHotSpotsAndCopyByTheirSpan)
{
    // A span of 1 means one further column. The covered cell keeps a piece of its own, but that
    // piece points at the text of the cell covering it, so the words are stored once.
    Cell wide = cell("Wide");
    wide.span = 1;
    Cell covered = wide;
    covered.covered = true;
    covered.pieces[0].offset = 0;
    Cell wide2 = cell("Full");
    wide2.span = 2;
    Cell covered2 = covered;
    covered2.pieces[0].offset = 7; // "Wide\tx\r" then "Full"
    Table t = tableOf({Row{1, false, {wide, covered, cell("x", '\r')}},
                       Row{1, false, {wide2, covered2, covered2}}});
    // The link starts at piece 0 and runs over three pieces: "Wide", its covered cell and "x". The
    // covered one gets no hot spot and uses up no number, so "x" has hot spot 1.
    t.links = {{0, 3, 123456, 0}};
    const CArticleTable table = open(t);
    const auto& p = table.GetScreenLayout();
    EXPECT_EQ(p[1].lineCount, 0);
    EXPECT_EQ(p[1].firstHotSpot, -1);
    EXPECT_EQ(p[1].linkFlag, 0);
    EXPECT_EQ(p[0].linkFlag, 2);
    EXPECT_EQ(p[0].firstHotSpot, 0);
    EXPECT_EQ(p[2].firstHotSpot, 1);
    EXPECT_EQ(table.GetHotSpots().size(), 2u);

    // The argument is an offset in the text: 0 is "Wide", with one covered column before "x"; 5 is
    // "x" itself; 7 is "Full", whose covered cells run to the end of the row.
    EXPECT_EQ(table.CountCoveredColumns(0), 1);
    EXPECT_EQ(table.CountCoveredColumns(7), 0) << "covered cells reaching the row's end";
    EXPECT_EQ(table.CountCoveredColumns(5), 0);
}

TEST(ArticleTable, HotSpotsFollowLinkLinesAndMarkFootnotes)
{
    Piece note = text("see the note on this", '\r');
    Row noteRow{6, false, {Cell{0, false, 0, {note}}}};
    // The long first cell wraps at offset 15 into two lines, and a link gets one hot spot for each
    // line of its text. The row's three pieces come first, so the note is piece 3, as firstNote
    // and the second link say.
    Table t = tableOf({row({"aaaa bbbb cccc dddd eeee ffff", "b", "c"}), noteRow});
    t.firstNote = 3;
    t.noteCount = 1;
    t.hasNotes = true;
    t.links = {{0, 1, 101, 0}, {3, 1, 102, 200}};
    const CArticleTable table = open(t);
    const auto& spots = table.GetHotSpots();
    ASSERT_EQ(spots.size(), 3u) << "two lines of the first link, one of the note";
    EXPECT_EQ(spots[0].link, 0);
    EXPECT_FALSE(spots[1].footnote);
    EXPECT_EQ(spots[2].link, 1);
    EXPECT_TRUE(spots[2].footnote);
}

TEST(ArticleTable, MarkCodesComeFromTheNibbles)
{
    Piece p = text("x", '\r');
    // In the first byte the lower nibble holds the count of marks and the upper one the first
    // code, 5. The later bytes give two codes each, lower nibble first: 0x21 is 1 then 2, 0x43 is
    // 3 then 4. Index 5 is expected to give 5 again, as index 0 does.
    p.marks[0] = 0x53;
    p.marks[1] = 0x21;
    p.marks[2] = 0x43;
    const CArticleTable table = open(tableOf({Row{1, false, {Cell{0, false, 0, {p}}}}}));
    const int expected[] = {5, 1, 2, 3, 4, 5};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(table.GetMarkCode(0, k), expected[k]) << k;
}

TEST(ArticleTable, RewritesGoToTheModelsOwnCopy)
{
    // The s suffix keeps the zero byte inside the string; a plain literal would end at "a". The
    // first row closes with a tab on purpose, so that the model has a row end to turn into a
    // return.
    Table t = tableOf({Row{1, false, {cell("a\0b"s), cell("cd", '\t')}},
                       Row{1, false, {cell("abcdef"), cell("g\t\t", '\r')}}, row({"z"})});
    t.extraText = std::string(1, '\0');
    const auto area = tableArea({t});
    const auto before = area;
    CArticleTable table(area, 1, 0, nullptr, kFonts);
    const std::string& text = table.GetText();
    EXPECT_EQ(text.substr(0, 7), "a\tb\tcd\r") << "zero byte to tab, row end to return";
    EXPECT_EQ(text.substr(7, 11), "abcdef\tg\r\r\r") << "tabs before a row's last return";
    EXPECT_EQ(text.back(), '\0') << "the last byte stays";
    EXPECT_EQ(area, before);

    // Copies, because text refers to the model's own string and a second layout could change it
    // unseen. Running the layout again must be harmless: the rewrites find nothing more to do, and
    // three rows of two lines still make 6.
    const std::string first = text;
    const auto layout = table.GetScreenLayout();
    EXPECT_EQ(table.LayoutScreen(), 6);
    EXPECT_EQ(table.GetText(), first);
    EXPECT_EQ(table.GetScreenLayout()[3].left, layout[3].left);
}

TEST(ArticleTable, HitsCountNonBlankCharactersOfTheirTable)
{
    // A hit names its table by paragraph 200 plus the table's index, so 201 is the second table
    // here. Lower numbers such as 3 belong to the article's text and are left out.
    const Table other = tableOf({row({"zz"})});
    const Table mine = tableOf({row({"ab", "cd"}), row({"ef gh", "ij"})});
    CHitList hits;
    hits.Add(CHitLocation(200, 0, 1)); // the other table
    hits.Add(CHitLocation(3, 8, 1));   // article text
    hits.Add(CHitLocation(201, 8, 2)); // "ij": non-blank character 8
    hits.Add(CHitLocation(201, 4, 1));
    const CArticleTable table(tableArea({other, mine}), 2, 1, &hits, kFonts);
    ASSERT_EQ(table.GetHits().size(), 2u);
    EXPECT_EQ(table.GetHits()[0].GetParagraph(), 201u);
    // The stored text is "ab", tab, "cd", return, "ef gh", tab, "ij", return. Skipping blanks, "i"
    // is character 8, but its offset in the text is 12. In the same way character 4, the "e", is
    // at offset 6.
    EXPECT_EQ(table.GetHits()[0].GetStart(), 12u);
    EXPECT_EQ(table.GetHits()[0].GetLength(), 2u);
    EXPECT_EQ(table.GetHits()[1].GetStart(), 6u);
    EXPECT_EQ(table.GetFirstHitLine(), 2);
    EXPECT_EQ(table.GetFirstHitLeft(), 310);
    EXPECT_EQ(table.OffsetOfNonBlank(0), 0u);
    // Numbers outside the text are held to its ends: below zero gives 0, past the last character
    // gives the size of the text.
    EXPECT_EQ(table.OffsetOfNonBlank(-3), 0u);
    EXPECT_EQ(table.OffsetOfNonBlank(99), table.GetText().size());

    CHitList many;
    for (int i = 0; i < 250; ++i)
        many.Add(CHitLocation(200, 0, 1));
    EXPECT_EQ(open(mine, &many).GetHits().size(), 199u);
}

namespace {

// Stands in for the printing side: it answers the landscape question as told, counts how often it
// was asked and keeps the font size requested. The fonts it returns are the screen ones, so widths
// remain 10 a character.
struct FakePrintHost : qm::TablePrintHost {
    bool answer = true;
    int advised = 0;
    int sizeValue = 0;
    bool AdviseLandscape(std::string_view text) override
    {
        EXPECT_EQ(text.substr(0, 27), "To print wide tables in Qui");
        ++advised;
        return answer;
    }
    const qm::TableFontSet& CreatePrintFonts(int size) override
    {
        sizeValue = size;
        return kFonts;
    }
};

} // namespace

TEST(ArticleTable, PrintingAWideTableAdvisesLandscape)
{
    const Table wide = tableOf({row(letters(9))});
    CArticleTable table = open(wide);
    const std::string text = table.GetText();
    FakePrintHost host;
    host.answer = false;
    // A refusal ends the layout with 0 lines. The advice comes up when the page is taller than
    // wide and the table is a wide one, so the three calls here ask twice.
    EXPECT_EQ(table.LayoutPrint(600, 800, host), 0) << "cancelled";
    EXPECT_EQ(host.advised, 1);
    host.answer = true;
    EXPECT_EQ(table.LayoutPrint(600, 800, host), 2);
    EXPECT_EQ(host.sizeValue, 80);
    EXPECT_EQ(table.LayoutPrint(800, 600, host), 2);
    EXPECT_EQ(host.advised, 2) << "a landscape page is not advised";
    // Scaled by 800 / 1360 of the screen width: 58 percent.
    EXPECT_EQ(table.GetPrintLayout()[1].left, 160 * 58 / 100);
    // The percentage is cut to a whole number before it is used: 800 * 100 / 1360 gives 58, so
    // 1360 becomes 788 and the second column moves from 160 to 92.
    EXPECT_EQ(table.GetPrintWidth(), 1360 * 58 / 100);
    EXPECT_EQ(table.GetText(), text) << "the printer layout writes nothing back";
    EXPECT_EQ(table.GetScreenLayout()[1].left, 160);
}

TEST(ArticleTable, PrintingASmallTableCentresWithoutPinning)
{
    CArticleTable table = open(tableOf({row({"Title"}, 0), row({"a", "b"})}));
    FakePrintHost host;
    EXPECT_EQ(table.LayoutPrint(610, 800, host), 4);
    EXPECT_EQ(host.advised, 0);
    EXPECT_EQ(host.sizeValue, 90);
    // The same centring as on the screen: 10 + 275 = 285. The pinned column differs, 2 here
    // against 1 in the screen layout.
    const qm::PieceLayout& title = table.GetPrintLayout()[0];
    EXPECT_EQ(title.left, 10 + (600 - 50) / 2);
    EXPECT_EQ(title.pinnedColumn, 2);
    EXPECT_EQ(table.GetHotSpots().size(), 0u);

    CArticleTable empty = open(Table{});
    EXPECT_EQ(empty.LayoutPrint(600, 800, host), 0) << "a table of width 0";
}

TEST(ArticleTable, DamagedRecordsAreRefused)
{
    const Table good = tableOf({row({"ab", "cd"}), row({"ef", "gh"})});
    // The link record goes in between the 40-byte descriptor and the rows, and byte 25 holds the
    // number of links, so the two changes have to go together.
    auto base = tableBytes(good);
    base.insert(base.begin() + 40, {0, 0, 3, 0, 1, 0, 0, 0, 0, 0}); // one link record
    base[25] = 1;
    // The undamaged bytes must open; otherwise the refusals below could come from the base record
    // and prove nothing.
    ASSERT_NO_THROW(CArticleTable(base, 1, 0, nullptr, kFonts));
    // Offsets in the record: links 40, rows 50, cells 58, pieces 82, text 122.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each entry breaks one rule. The record has 4 pieces, 4 cells and 12 characters of text, so a
    // link count of 5, a first cell of 9 and a text offset of 12 each point past the end. 12 is
    // the first bad offset.
    const Case cases[] = {
        {"cut inside the descriptor", [](auto& b) { b.resize(30); }},
        {"cut inside the text", [](auto& b) { b.pop_back(); }},
        {"piece count too high", [](auto& b) { b[36] = 9; }},
        {"link past the pieces", [](auto& b) { b[42] = 5; }},
        {"rows out of order",
         [](auto& b) {
             b[56] = 0;
             b[52] = 1;
         }},
        {"row starting past the cells", [](auto& b) { b[56] = 9; }},
        {"cells out of order", [](auto& b) { b[74] = 0; }},
        {"piece text past the text", [](auto& b) { b[82] = 12; }},
        {"separator past the text", [](auto& b) { b[92 + 4] = 40; }},
        {"text length past the record", [](auto& b) { b[2] = 200; }},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that one damage does not hide another.
        auto bytes = base;
        c.damage(bytes);
        EXPECT_THROW(CArticleTable(bytes, 1, 0, nullptr, kFonts), qm::FormatError) << c.what;
    }
    EXPECT_THROW(CArticleTable(base, 1, 1, nullptr, kFonts), qm::FormatError) << "no table 1";
    auto two = base;
    two[2] = 250; // table 0 claims more text than the area holds: table 1 cannot be reached
    two.insert(two.end(), base.begin(), base.end());
    two.resize(base.size() + 60);
    EXPECT_THROW(CArticleTable(two, 2, 1, nullptr, kFonts), qm::FormatError);
    EXPECT_THROW(open(tableOf({row(letters(21))})), qm::FormatError) << "21 cells";
}

TEST(ArticleTable, OpensTheDocumentsTableFromAWrittenRecord)
{
    using namespace qm::builder;
    ArticleDraft a;
    a.title = "T";
    a.sections.emplace_back().paragraphs.push_back(
        ArticleParagraphDraft::textParagraph({{"Body", kPlain}}));
    for (const char* name : {"First", "Second"}) {
        ArticleTableDraft& t = a.tables.emplace_back();
        t.title = name;
        ArticleTableDraft::Row& r = t.rows.emplace_back();
        // Three cells with the first two holding the same words. The writer stores them once: the
        // text is "Second", tab, "2", return, and piece 1 has offset 0 like piece 0.
        for (const char* s : {name, name, "2"}) {
            ArticleTableDraft::Cell& c = r.cells.emplace_back();
            c.pieces.push_back({s, '\t'});
        }
        // The second cell is covered by the first and shares its text.
        r.cells[0].span = 1;
        r.cells[1].covered = true;
    }
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(writeArticleRecord(a), "written"));
    const CArticleTable table(doc, 1, kFonts);
    EXPECT_EQ(table.GetText(), "Second\t2\r");
    EXPECT_EQ(table.GetRecord().pieces()[1].offset, 0u);
    EXPECT_EQ(table.GetScreenLayout()[1].lineCount, 0);
    // The covered cell still takes its column, so the third cell starts at 10 + 2 * 200.
    EXPECT_EQ(table.GetScreenLayout()[2].left, 410);
    EXPECT_EQ(table.CountCoveredColumns(0), 1);
    EXPECT_EQ(table.GetScreenLineCount(), 2);
}

TEST(ArticleTable, EveryDamagedByteIsRefusedOrLaidOutWithinTheRecord)
{
    // The table mixes the things the decoder and the layout treat specially: a title, a numeric
    // heading, wrapping text, a span, a link and a note with a mark.
    Row head = row({"Name", "Value", "Note"}, 2);
    head.heading = true;
    head.cells[1].alignment = 1;
    Cell wide = cell("spanning text here");
    wide.span = 1;
    Cell covered = wide;
    covered.covered = true;
    covered.pieces[0].offset = 0;
    Piece note = text("a note", '\r');
    note.marks[0] = 0x19;
    Table t = tableOf({row({"Title"}, 0), head, row({"one two three four five six", "12", "x"}),
                       Row{1, false, {wide, covered, cell("y", '\r')}},
                       Row{6, false, {Cell{0, false, 0, {note}}}}},
                      3);
    t.links = {{2, 2, 7, 0}};
    t.firstNote = 12;
    t.noteCount = 1;
    t.hasNotes = true;
    const auto good = tableArea({t});
    FakePrintHost host;
    int refused = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Zero, one, the highest value without the top bit, and all bits set: they turn counts and
        // offsets into nothing, off by a little, or far too large.
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
            auto bytes = good;
            bytes[at] = value;
            // FormatError is the one accepted refusal. Another exception leaves the test body and
            // fails it, and an accepted record must also stand the printer layout, the mark lookup
            // and the covered-column count.
            try {
                CArticleTable table(bytes, 1, 0, nullptr, kFonts);
                table.LayoutPrint(600, 800, host);
                for (int p = 0; p < static_cast<int>(table.GetRecord().pieces().size()); ++p)
                    table.GetMarkCode(p, 0);
                table.CountCoveredColumns(0);
            } catch (const qm::FormatError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(ArticleTable, MarksMakeRoomBeforeAndAfterTheirText)
{
    Piece marked = text("a");
    // The bit 0x08 puts the marks after the text and the low three bits count them. "a" ends at 20
    // and its mark takes 10, so "b" starts at 30. In a footnote row the same mark takes 20,
    // because a space goes with it.
    marked.marks[0] = 0x09; // one mark, after the text
    Piece before = text("c", '\r');
    before.marks[0] = 0x01; // one mark, before the text
    Cell c;
    c.pieces = {marked, text("b")};
    const CArticleTable table = open(tableOf({Row{1, false, {c, Cell{0, false, 0, {before}}}}}));
    const auto& p = table.GetScreenLayout();
    EXPECT_EQ(p[0].left, 10);
    EXPECT_EQ(p[1].left, 10 + 10 + 10) << "room for the marks after the previous run";
    EXPECT_EQ(p[2].left, 310 + 10) << "room for the marks before the text";
}

// Marks after a power stand a space of the mark font apart from it, so "g/cm" raised "3" with
// mark 1 does not read "g/cm" raised "31": the room is kept before the next run of the cell,
// as the panes draw the marks (qm::marksFollowPower, qm::powerMarkGap).
TEST(ArticleTable, MarksAfterAPowerStandApartFromIt)
{
    struct Case {
        const char* what;
        const char* text;
        int style;
        std::uint8_t marks;
        bool apart;
    };
    // Style 3, style 4 or a superscript figure at the end of the text makes a power. The gap also
    // needs marks that come after it: 0x11 puts them before and 0x00 has none, so both leave it
    // out.
    for (const Case& c :
         std::initializer_list<Case>{{"plain text", "km", 0, 0x19, false},
                                     {"a raised run", "3", 3, 0x19, true},
                                     {"the other raised style", "2", 4, 0x19, true},
                                     {"a superscript figure", "km\xB2", 0, 0x19, true},
                                     {"three marks after a superscript", "cm\xB3", 0, 0x1B, true},
                                     {"a raised run with its marks before it", "3", 3, 0x11, false},
                                     {"a raised run without marks", "3", 3, 0x00, false}}) {
        SCOPED_TRACE(c.what);
        Piece marked = text(c.text);
        marked.style = c.style;
        marked.marks[0] = c.marks;
        Cell cell;
        // The run under test is piece 1, between two plain ones. The gap is seen in where "b"
        // starts.
        cell.pieces = {text("a"), marked, text("b", '\r')};
        const CArticleTable table = open(tableOf({Row{1, false, {cell}}}));
        EXPECT_EQ(qm::marksFollowPower(table.GetRecord(), 1), c.apart);
        const auto& p = table.GetScreenLayout();
        // Counted from the run's laid-out left edge, which already includes the room for marks
        // standing before it. strlen gives the width because each character is one byte.
        const int end = p[1].left + 10 * static_cast<int>(std::strlen(c.text));
        const bool after = (c.marks & 0x08) != 0;
        EXPECT_EQ(p[2].left, end + (after ? 10 : 0) + (c.apart ? qm::powerMarkGap(kFonts) : 0));
    }
    EXPECT_EQ(qm::powerMarkGap(kFonts), 10) << "a space of the mark font";
}

TEST(ArticleTable, AtMost498HotSpots)
{
    // Three hundred rows of two cells give 600 linked pieces of one line each. Pieces 0 to 497 use
    // up the limit; piece 498 gets neither a hot spot nor a link flag.
    std::vector<Row> rows(300, row({"a", "b"}));
    Table t = tableOf(rows);
    t.links = {{0, 600, 1, 0}};
    const CArticleTable table = open(t);
    EXPECT_EQ(table.GetHotSpots().size(), 498u);
    EXPECT_EQ(table.GetScreenLayout()[497].firstHotSpot, 497);
    EXPECT_EQ(table.GetScreenLayout()[498].firstHotSpot, -1);
    EXPECT_EQ(table.GetScreenLayout()[498].linkFlag, 0);
}
