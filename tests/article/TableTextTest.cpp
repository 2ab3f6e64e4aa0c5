// What the table panes compute without widgets: a run split into plain, selected and hit
// pieces, selection ends snapped to words, link texts, the clipboard form of a spanned table,
// the bare word of a double-click, the scroll ranges and the split of a printed table into pages.
#include "article/table/TableText.h"

#include "TableBytes.h"
#include "article/table/ArticleTable.h"
#include "article/table/TablePaging.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace tabletest;
using qm::RunPiece;
using qm::RunPieceKind;

namespace {

constexpr auto P = RunPieceKind::Plain;
constexpr auto S = RunPieceKind::Selected;
constexpr auto H = RunPieceKind::Hit;

} // namespace

TEST(TableRun, SplitsIntoSelectionHitAndPlainPieces)
{
    struct Case {
        const char* what;
        std::uint32_t start;
        int length;
        std::optional<qm::TextSelection> selection;
        std::vector<CHitLocation> hits;
        std::vector<RunPiece> pieces;
        int hitCursor;
    };
    const std::vector<Case> cases = {
        {"nothing marked", 10, 5, std::nullopt, {}, {{10, 5, P}}, 0},
        {"a selection inside the run",
         0,
         20,
         qm::TextSelection{5, 9},
         {},
         {{0, 5, P}, {5, 5, S}, {10, 10, P}},
         0},
        {"a selection from before the run to past it",
         4,
         6,
         qm::TextSelection{0, 30},
         {},
         {{4, 6, S}},
         0},
        {"a selection ending in the run",
         4,
         6,
         qm::TextSelection{0, 6},
         {},
         {{4, 3, S}, {7, 3, P}},
         0},
        {"a hit starting before the run",
         5,
         10,
         std::nullopt,
         {CHitLocation(200, 2, 6)},
         {{5, 3, H}, {8, 7, P}},
         1},
        {"hits ending at or before the run are passed",
         5,
         4,
         std::nullopt,
         {CHitLocation(200, 0, 3), CHitLocation(200, 3, 2)},
         {{5, 4, P}},
         2},
        {"two hits in the run",
         0,
         12,
         std::nullopt,
         {CHitLocation(200, 2, 2), CHitLocation(200, 8, 2)},
         {{0, 2, P}, {2, 2, H}, {4, 4, P}, {8, 2, H}, {10, 2, P}},
         2},
        {"a hit past the end of the run",
         0,
         4,
         std::nullopt,
         {CHitLocation(200, 6, 2)},
         {{0, 4, P}},
         0},
        {"a selection hides the hits under it",
         0,
         6,
         qm::TextSelection{0, 10},
         {CHitLocation(200, 1, 2)},
         {{0, 6, S}},
         0},
    };
    for (const Case& c : cases) {
        int cursor = 0;
        EXPECT_EQ(qm::splitTableRun(c.start, c.length, c.selection, c.hits, cursor), c.pieces)
            << c.what;
        EXPECT_EQ(cursor, c.hitCursor) << c.what;
    }
}

TEST(TableRun, SelectionEndsSnapToWholeWordsWithinTheirPiece)
{
    const std::string text = "alpha beta\tgamma";
    EXPECT_EQ(qm::snapToWordStart(text, 8, 0), 6u) << "from mid-word to the word's start";
    EXPECT_EQ(qm::snapToWordStart(text, 3, 2), 2u) << "never before the piece";
    EXPECT_EQ(qm::snapToWordEnd(text, 7, 9), 9u) << "to the word's last character";
    EXPECT_EQ(qm::snapToWordEnd(text, 12, 13), 13u) << "never past the piece's last";
    EXPECT_EQ(qm::snapToWordEnd(text, 15, 40), 15u) << "never past the text";
}

TEST(TableLinks, LinkTextsByAnchor)
{
    EXPECT_EQ(qm::tableLinkText(42, 0), "qm://000042");
    EXPECT_EQ(qm::tableLinkText(42, 7), "qm://000042(7)");
    EXPECT_EQ(qm::tableLinkText(42, 199), "qm://000042(199)");
    EXPECT_EQ(qm::tableLinkText(42, 200), "qm://000042(T)");
    EXPECT_EQ(qm::tableLinkText(42, 230), "qm://000042(T)");
    EXPECT_EQ(qm::tableLinkText(1234567, 0), "qm://1234567");
}

TEST(TableText, BareWordOfADoubleClick)
{
    EXPECT_EQ(qm::bareWord("(glass),"), "glass");
    EXPECT_EQ(qm::bareWord("\"caf\xE9\""), "caf\xE9");
    EXPECT_EQ(qm::bareWord("--"), "");
    EXPECT_EQ(qm::bareWord("1,234"), "1,234");
}

TEST(TableText, CopyPutsTabsForCoveredColumnsWhereverTheSelectionStarts)
{
    // "Name\tAlpha\tBeta\tGamma\r" then "Span\t" covering two columns, then "z\r".
    Cell wide = cell("Span");
    wide.span = 2;
    Cell covered = wide;
    covered.covered = true;
    covered.pieces[0].offset = 22;
    const qm::FixedPitchTableFonts fonts;
    Table t;
    t.rows = {row({"Name", "Alpha", "Beta", "Gamma"}),
              Row{1, false, {wide, covered, covered, cell("z", '\r')}}};
    const CArticleTable table(tableArea({t}), 1, 0, nullptr, fonts);
    ASSERT_EQ(table.GetText(), "Name\tAlpha\tBeta\tGamma\rSpan\tz\r");
    const std::string& text = table.GetText();
    const std::string whole = qm::tableCopyText(table, text, 0);
    EXPECT_EQ(whole, "Name\tAlpha\tBeta\tGamma\r\n\t\tSpan\tz\r\n\r\n");
    const std::string part = qm::tableCopyText(table, std::string_view(text).substr(22), 22);
    EXPECT_EQ(part, "\t\tSpan\tz\r\n\r\n") << "the same tabs as in the whole table's copy";
    const std::string big(5000, 'x');
    EXPECT_EQ(qm::tableCopyText(table, big, 100000).size(), 5002u) << "grows as needed";
}

// A cell written in runs of several styles ("about 5,500 " "\xB0" "C") is one cell on the
// clipboard: its pieces are joined as the cell reads, and tabs stand between cells only,
// wherever the cell lies in its row and wherever the selection starts.
TEST(TableText, CopyJoinsThePiecesOfOneCell)
{
    // Every piece ends with a tab, as the discs write them; the layout ends each row.
    const auto runs = [](const std::vector<std::string>& parts) {
        Cell c;
        for (const std::string& part : parts)
            c.pieces.push_back(text(part));
        return c;
    };
    Cell wide = runs({"spans ", "two"});
    wide.span = 1;
    Cell covered = cell("");
    covered.covered = true;
    covered.pieces[0].offset = 47; // the spanning cell's text
    Table t;
    t.rows = {
        Row{1, false, {cell("Surface"), runs({"about 5,500 ", "\xB0", "C"})}}, // last in its row
        Row{1, false, {runs({"0.69 g/cm", "3"}), cell("x")}},                  // first
        Row{1, false, {cell("a"), runs({"b", "c"}), cell("d")}},               // in the middle
        Row{1, false, {wide, covered, cell("e")}},                             // spanning
        Row{6, false, {runs({"1 ", "Water ", "is 1 g/cm", "3"})}},             // a footnote
    };
    const qm::FixedPitchTableFonts fonts;
    const CArticleTable table(tableArea({t}), 1, 0, nullptr, fonts);
    const std::string& block = table.GetText();
    ASSERT_EQ(block.substr(47, 6), "spans ");
    EXPECT_EQ(qm::tableCopyText(table, block, 0), "Surface\tabout 5,500 \xB0"
                                                  "C\r\n0.69 g/cm3\tx\r\na\tbc\td\r\n"
                                                  "\tspans two\te\r\n1 Water is 1 g/cm3\r\n\r\n");
    struct Start {
        const char* at;
        const char* copied;
    };
    for (const Start& s : std::initializer_list<Start>{{"5,500", "5,500 \xB0"
                                                                 "C"},
                                                       {"g/cm", "g/cm3\tx"},
                                                       {"c\t", "c\td"},
                                                       {"two", "two\te"},
                                                       {"Water", "Water is 1 g/cm3"}}) {
        SCOPED_TRACE(s.at);
        const std::size_t from = block.find(s.at);
        ASSERT_NE(from, std::string::npos);
        const std::size_t end = block.find('\r', from);
        const std::string copied =
            qm::tableCopyText(table, std::string_view(block).substr(from, end - from + 1),
                              static_cast<std::uint32_t>(from));
        EXPECT_EQ(copied, std::string(s.copied) + "\r\n\r\n");
    }
}

// A copied table keeps the footnote marks that tie its cells to its notes, each in brackets so
// that a mark after a power ("g/cm" raised "3", mark 1) does not read as part of it; a note
// keeps its own mark before its text. Marks go with the text that carries them: a selection
// that leaves out the end of a marked text leaves out its marks.
TEST(TableText, CopyKeepsTheFootnoteMarks)
{
    Piece power = text("3");
    power.style = 3;       // raised
    power.marks[0] = 0x19; // one mark after the text, code 1
    Piece distance = text("149.6 million km");
    distance.marks[0] = 0x1A; // two marks after the text, codes 1 and 2
    distance.marks[1] = 0x02;
    Piece before = text("c");
    before.marks[0] = 0x11; // one mark before the text, code 1
    Piece note = text("Light covers this distance in 8 minutes.", '\r');
    note.marks[0] = 0x11; // the note's own number, 1
    Cell density;
    density.pieces = {text("0.69 g/cm"), power};
    Table t;
    t.rows = {Row{1, false, {cell("Mean density"), density}},
              Row{1, false, {Cell{0, false, 0, {distance}}, Cell{0, false, 0, {before}}}},
              Row{6, false, {Cell{0, false, 0, {note}}}}};
    t.firstNote = 5;
    t.noteCount = 1;
    t.hasNotes = true;
    const qm::FixedPitchTableFonts fonts;
    const CArticleTable table(tableArea({t}), 1, 0, nullptr, fonts);
    const std::string& block = table.GetText();
    EXPECT_EQ(qm::tableCopyText(table, block, 0),
              "Mean density\t0.69 g/cm3[1]\r\n149.6 million km[1][2]\t[1] c\r\n"
              "[1] Light covers this distance in 8 minutes.\r\n\r\n");
    struct Selection {
        const char* text; ///< the block's text around the selection
        std::size_t skip; ///< characters of it before the selection
        const char* copied;
    };
    for (const Selection& s :
         std::initializer_list<Selection>{{"million km", 0, "million km[1][2]"},
                                          {"149.6 million", 0, "149.6 million"},
                                          {"g/cm\t3", 0, "g/cm3[1]"},
                                          {"\tc", 0, "\t[1] c"},
                                          {"\tc", 1, "[1] c"},
                                          {"Light covers this distance in 8 minutes.", 0,
                                           "[1] Light covers this distance in 8 minutes."},
                                          {"Light covers", 6, "covers"}}) {
        SCOPED_TRACE(s.text);
        const std::size_t at = block.find(s.text);
        ASSERT_NE(at, std::string::npos);
        const std::string_view selected =
            std::string_view(block).substr(at + s.skip, std::strlen(s.text) - s.skip);
        EXPECT_EQ(qm::tableCopyText(table, selected, static_cast<std::uint32_t>(at + s.skip)),
                  std::string(s.copied) + "\r\n");
    }
}

TEST(TableScrolling, RangesAndTheFirstHit)
{
    EXPECT_EQ(qm::footnoteScrollMax(0, 100, 15), 0) << "no footnotes";
    EXPECT_EQ(qm::footnoteScrollMax(6, 60, 15), 3 * 15);
    EXPECT_EQ(qm::footnoteScrollMax(4, 60, 15), 0);
    EXPECT_EQ(qm::bodyScrollMax(30, 20, 15, 1), 11 * 15);
    EXPECT_EQ(qm::bodyScrollMax(20, 20, 15, 4), 0);
    EXPECT_EQ(qm::sidewaysRange(1010, 700, 200), 400) << "rounded up to the step";
    EXPECT_EQ(qm::sidewaysRange(1010, 610, 200), 600) << "a multiple gets a full extra step";
    EXPECT_EQ(qm::sidewaysRange(610, 700, 200), 0);
    EXPECT_EQ(qm::firstHitTopLine(20, 2), 15) << "three lines below the heading area";
    EXPECT_EQ(qm::firstHitTopLine(3, 2), 0);
}

TEST(TablePaging, PagesHoldTheTableLinesAndStopAtTheLimit)
{
    // 100 lines a page; 2 heading lines, 3 footnote lines: 100 - 2 - 3 - 7 = 88 a page.
    const auto plan = [](int printed, int limit) {
        return qm::planTablePages(1000, 10, printed, 2, 3, limit);
    };
    const qm::TablePagePlan four = plan(2 + 88 * 3 + 10, 0);
    EXPECT_EQ(four.tableLinesPerPage, 88);
    EXPECT_EQ(four.pageCount, 4);
    ASSERT_EQ(four.pages.size(), 4u);
    EXPECT_EQ(four.pages[3].firstLine, 2 + 88 * 3);
    EXPECT_EQ(four.pages[3].lastLine, 2 + 88 * 3 + 9) << "the last page carries the rest";
    EXPECT_EQ(four.footnoteOffset, 100 - 4);

    const qm::TablePagePlan limited = plan(2 + 88 * 3 + 10, 2);
    EXPECT_EQ(limited.pageCount, 4);
    EXPECT_EQ(limited.pages.size(), 2u);

    const qm::TablePagePlan exact = plan(2 + 88 * 2, 0);
    ASSERT_EQ(exact.pages.size(), 2u);
    EXPECT_EQ(exact.pages[0].lastLine - exact.pages[0].firstLine + 1, 88);
    EXPECT_EQ(exact.pages[1].lastLine - exact.pages[1].firstLine + 1, 88);

    const qm::TablePagePlan crowded = qm::planTablePages(200, 10, 30, 2, 40, 0);
    EXPECT_EQ(crowded.tableLinesPerPage, 1) << "long footnotes still leave a table line";
    EXPECT_EQ(crowded.pageCount, 28);
    EXPECT_TRUE(qm::planTablePages(1000, 10, 2, 2, 0, 0).pages.empty()) << "headings only";
}
