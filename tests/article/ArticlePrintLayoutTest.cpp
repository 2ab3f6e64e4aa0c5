// The printed layout over a fake measurer and page: every character is 10 pixels wide in
// every font but the fixed one (8), a print line is 20 pixels, an indent unit 5. The page is
// 700 x 300 pixels at 100 pixels an inch: lines run from x 100 to 600 (50 characters) and a
// page holds 300 / 20 - 10 = 5 lines. Pictures take height / 10 + 2 records.

#include "article/ArticlePrintLayout.h"

#include "ArticleOnShow.h"
#include "article/ArticleDoc.h"
#include "builder/ArticleRecordWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace qm;
using namespace qm::builder;

namespace {

class FakeMeasurer : public TextMeasurer {
public:
    int fontLineHeight() override { return 20; }
    int indentUnit() override { return 5; }
    int textWidth(int font, std::string_view text) override
    {
        return (font == kFontFixed ? 8 : 10) * static_cast<int>(text.size());
    }
};

class FakePictures : public LayoutHost {
public:
    std::optional<PixelSize> pictureSize(std::span<const std::uint8_t> gif) override
    {
        if (gif.size() < 10)
            return std::nullopt;
        return PixelSize{gif[6] | (gif[7] << 8), gif[8] | (gif[9] << 8)};
    }
    std::optional<PixelSize> createThumbnail(int, std::uint32_t) override { return std::nullopt; }
};

std::vector<std::uint8_t> gif(int width, int height)
{
    std::vector<std::uint8_t> bytes(20, 0);
    std::memcpy(bytes.data(), "GIF89a", 6);
    bytes[6] = static_cast<std::uint8_t>(width);
    bytes[8] = static_cast<std::uint8_t>(height);
    return bytes;
}

/// A paragraph of `words` five-character words ("wNNN "): ten words a printed line.
ArticleParagraphDraft words(int count, bool blankAfter = true, char mark = 'w')
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += mark + std::to_string(100 + i % 900) + ' ';
    auto p = ArticleParagraphDraft::textParagraph({{text, kPlain}});
    p.noBlankLine = !blankAfter;
    return p;
}

ArticleSectionDraft section(std::vector<ArticleParagraphDraft> paragraphs)
{
    ArticleSectionDraft s;
    s.title = "S";
    s.paragraphs = std::move(paragraphs);
    return s;
}

constexpr PrintPageMetrics kPage{700, 300, 100, 20};

struct Printed {
    CArticleDoc doc;
    FakeMeasurer measurer;
    FakePictures pictures;
    ArticlePrintLayout layout;
    std::vector<PrintedPage> pages;

    explicit Printed(const ArticleDraft& given)
        : layout(doc, kPage, 10, measurer, &pictures)
    {
        articletest::attachWithHits(doc, given, {});
    }
    Printed& print(const ArticlePrintRange& range, ArticlePrintSettings settings = {})
    {
        pages = layout.paginate(range, settings);
        return *this;
    }
    Printed& whole(ArticlePrintSettings settings = {})
    {
        return print(wholeArticleRange(doc), std::move(settings));
    }
    /// Every printed record, pages joined.
    std::vector<TextLine> lines() const
    {
        std::vector<TextLine> all;
        for (const auto& page : pages)
            all.insert(all.end(), page.lines.begin(), page.lines.end());
        return all;
    }
    /// The picture offsets of the blocks printed, in order.
    std::vector<std::uint32_t> pictureBlocks() const
    {
        std::vector<std::uint32_t> blocks;
        for (const auto& rec : lines()) {
            if (rec.kind == kLinePicture && rec.lineInBlock == 0)
                blocks.push_back(rec.offset);
        }
        return blocks;
    }
    /// (section, paragraph) of every text block printed.
    std::vector<std::pair<int, int>> paragraphs() const
    {
        std::vector<std::pair<int, int>> seen;
        for (const auto& rec : lines()) {
            if (seen.empty() || seen.back() != std::pair(rec.section, rec.paragraph))
                seen.emplace_back(rec.section, rec.paragraph);
        }
        return seen;
    }
};

ArticleDraft article(std::vector<ArticleSectionDraft> sections)
{
    ArticleDraft given;
    given.title = "Comets";
    given.sections = std::move(sections);
    return given;
}

} // namespace

TEST(ArticlePrintLayout, PageLimitOfTheSettings)
{
    // Ten one-line paragraphs with their spacing: 20 records, four pages of five.
    std::vector<ArticleParagraphDraft> ten(10, words(3));
    Printed printed(article({section(ten)}));
    const struct {
        std::optional<int> limit;
        std::size_t pages;
    } cases[] = {{std::nullopt, 4}, {0, 1}, {1, 1}, {3, 3}, {10, 4}};
    for (const auto& c : cases) {
        ArticlePrintSettings settings;
        settings.pageLimit = c.limit;
        printed.whole(settings);
        EXPECT_EQ(printed.pages.size(), c.pages) << c.limit.value_or(-1);
        for (const auto& page : printed.pages)
            EXPECT_EQ(page.lines.size(), 5u);
    }
}

TEST(ArticlePrintLayout, LongSectionPrintsWhole)
{
    // 200 paragraphs of two lines each: 400 records in one section, more than a buffer of
    // 300 would hold; every line is printed, in order, five to a page.
    std::vector<ArticleParagraphDraft> many(200, words(20, false));
    Printed printed(article({section(many)}));
    printed.whole();
    ASSERT_EQ(printed.pages.size(), 80u);
    const auto all = printed.lines();
    ASSERT_EQ(all.size(), 400u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].paragraph, static_cast<int>(i / 2));
        EXPECT_EQ(all[i].lineInBlock, static_cast<int>(i % 2));
        EXPECT_EQ(all[i].length, 50u);
    }
}

TEST(ArticlePrintLayout, PageLabelsOnlyForTheWholeArticleFromPageTwo)
{
    std::vector<ArticleParagraphDraft> ten(10, words(3));
    Printed printed(article({section(ten)}));
    printed.whole();
    ASSERT_EQ(printed.pages.size(), 4u);
    EXPECT_EQ(printed.pages[0].label, "");
    EXPECT_EQ(printed.pages[1].label, "Page 2");
    EXPECT_EQ(printed.pages[3].label, "Page 4");
    printed.print(sectionRange(printed.doc, 0));
    ASSERT_EQ(printed.pages.size(), 4u);
    for (const auto& page : printed.pages)
        EXPECT_EQ(page.label, "");
}

TEST(ArticlePrintLayout, PictureThatDoesNotFitStartsTheNextPage)
{
    // Two one-line paragraphs (4 records), then a 4-record picture that would cross the
    // foot of the first page at record 5.
    auto given = article({section({words(3), words(3), ArticleParagraphDraft::inlinePicture()})});
    given.inlinePictures = {gif(40, 20)};
    Printed printed(given);
    printed.whole();
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].lines.size(), 4u);
    const TextLine& top = printed.pages[1].lines.front();
    EXPECT_EQ(top.kind, kLinePicture);
    EXPECT_EQ(top.lineInBlock, 0);
    EXPECT_EQ(top.blockLines, 4);
    EXPECT_EQ(top.x, 100);
    EXPECT_EQ(printed.lines().size(), 8u);
}

TEST(ArticlePrintLayout, WhichPicturesPrint)
{
    // Section 0: the lead picture (linked to 5001) and text; section 1: text, a picture,
    // text. The pictures are told apart by their place in the picture area.
    auto given = article({section({ArticleParagraphDraft::inlinePicture(5001), words(3)}),
                          section({words(3), ArticleParagraphDraft::inlinePicture(), words(3)})});
    given.inlinePictures = {gif(40, 20), gif(60, 30)};
    Printed printed(given);
    const auto offsets = scanPictureArea(printed.doc.GetInlinePictureArea());
    const std::uint32_t lead = offsets.offsets[0];
    const std::uint32_t second = offsets.offsets[1];

    std::vector<std::uint32_t> asked;
    ArticlePrintSettings allowed;
    allowed.leadPictureCanPrint = [&](std::uint32_t rin) {
        asked.push_back(rin);
        return true;
    };
    ArticlePrintSettings refused;
    refused.leadPictureCanPrint = [](std::uint32_t) { return false; };
    ArticlePrintSettings noPictures = allowed;
    noPictures.noPictures = true;

    using Blocks = std::vector<std::uint32_t>;
    EXPECT_EQ(printed.whole(allowed).pictureBlocks(), (Blocks{lead, second}));
    EXPECT_EQ(asked, std::vector<std::uint32_t>{5001});
    EXPECT_EQ(printed.layout.leadPictureRin(), 5001u);
    // A refused lead picture leaves the next picture its own place in the area.
    EXPECT_EQ(printed.whole(refused).pictureBlocks(), Blocks{second});
    EXPECT_TRUE(printed.whole(noPictures).pictureBlocks().empty());
    EXPECT_EQ(printed.print(sectionRange(printed.doc, 0), allowed).pictureBlocks(), Blocks{lead});
    EXPECT_TRUE(printed.print(sectionRange(printed.doc, 1), allowed).pictureBlocks().empty());
    const auto selection = textRange(printed.doc, kPrintSelection, 0, 0, 1, 30);
    EXPECT_TRUE(printed.print(selection, allowed).pictureBlocks().empty());
    EXPECT_FALSE(printed.lines().empty());

    // A lead picture without a link is not printed; the other pictures still are.
    auto unlinked = given;
    unlinked.sections[0].paragraphs[0] = ArticleParagraphDraft::inlinePicture();
    Printed plain(unlinked);
    EXPECT_EQ(plain.whole(allowed).pictureBlocks(), Blocks{second});
}

TEST(ArticlePrintLayout, SelectionPrintsWholeParagraphs)
{
    // Paragraphs of 30 characters (six words) each: paragraph p of a section starts at 30 p.
    auto given = article({section({words(6, true, 'a'), words(6, true, 'b'), words(6, true, 'c'),
                                   words(6, true, 'd')}),
                          section({words(6, true, 'e'), words(6, true, 'f')})});
    Printed printed(given);
    using Seen = std::vector<std::pair<int, int>>;
    // From the middle of paragraph 1 to the middle of paragraph 2.
    printed.print(textRange(printed.doc, kPrintSelection, 0, 45, 0, 70));
    EXPECT_EQ(printed.paragraphs(), (Seen{{0, 1}, {0, 2}}));
    EXPECT_EQ(printed.lines().front().offset, 30u);
    EXPECT_EQ(printed.lines().front().length, 30u);
    // Backwards across sections: the rest of section 0 from paragraph 3, section 1 to its first.
    printed.print(textRange(printed.doc, kPrintSelection, 1, 10, 0, 95));
    EXPECT_EQ(printed.paragraphs(), (Seen{{0, 3}, {1, 0}}));
    // A selection ending on the first character of a paragraph takes none of it.
    printed.print(textRange(printed.doc, kPrintSelection, 0, 0, 0, 30));
    EXPECT_EQ(printed.paragraphs(), (Seen{{0, 0}}));
    // Nothing selected prints nothing.
    EXPECT_TRUE(textRange(printed.doc, kPrintSelection, 0, 40, 0, 40).isEmpty());
    EXPECT_TRUE(printed.print(textRange(printed.doc, kPrintSelection, 0, 40, 0, 40)).pages.empty());
}

TEST(ArticlePrintLayout, TextLinesAtThePrinterWidth)
{
    auto centred = words(2);
    centred.centered = true;
    auto fixed = words(12, false); // 60 characters: one line however wide
    fixed.fixedPitch = true;
    auto indented = words(15, false);
    indented.indented = true;
    auto hidden = words(2);
    hidden.centered = hidden.fixedPitch = hidden.indented = hidden.noBlankLine = true;
    auto s = section({words(15), centred, fixed, indented, hidden,
                      ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kTableIcon, 0)});
    s.indents = {{3, 3, 4, 2}};
    Printed printed(article({s}));
    printed.whole();
    const auto all = printed.lines();
    struct Expect {
        int paragraph;
        std::uint32_t offset;
        std::uint32_t length;
        int x;
    };
    const Expect expected[] = {
        {0, 0, 50, 100},   {0, 50, 25, 100},  {0, 75, 0, 100}, // two lines and the spacing
        {1, 75, 10, 312},  {1, 85, 0, 100},                    // (600 - 100 + 125) >> 1
        {2, 85, 60, 100},                                      // fixed: one line
        {3, 145, 45, 120}, {3, 190, 30, 110},                  // indents 4 and 2 blanks of 5
    };
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].kind, kLineText);
        EXPECT_EQ(all[i].paragraph, expected[i].paragraph);
        EXPECT_EQ(all[i].offset, expected[i].offset);
        EXPECT_EQ(all[i].length, expected[i].length);
        EXPECT_EQ(all[i].x, expected[i].x);
    }
    EXPECT_EQ(all[0].blockLines, 3);
    EXPECT_EQ(all[3].blockLines, 2);
}

TEST(ArticlePrintLayout, TitleFallsBackToSmallerFonts)
{
    // Widths by font: the title font, bold, plain.
    const struct {
        bool labelled;
        int title, bold, plain;
        int font;
    } cases[] = {
        {false, 500, 400, 300, kPrintTitleFont}, {true, 500, 400, 300, kFontBold},
        {false, 700, 500, 400, kFontBold},       {false, 700, 650, 550, kFontPlain},
        {true, 700, 650, 550, kFontPlain},
    };
    for (const auto& c : cases) {
        const int font = ArticlePrintLayout::titleFont(c.labelled, 600, [&](int f) {
            return f == kPrintTitleFont ? c.title : f == kFontBold ? c.bold : c.plain;
        });
        EXPECT_EQ(font, c.font) << c.title << " " << c.labelled;
    }
}

TEST(ArticlePrintLayout, HighlightedTextPrintsUnderlined)
{
    // "Hello " plain, "bold" bold, " world" plain, "x2" small; highlights over "lo bol" and
    // over the small text, which has no underlined form.
    auto p = ArticleParagraphDraft::textParagraph(
        {{"Hello ", kPlain}, {"bold", kBold}, {" world", kPlain}, {"x2", kSmall}});
    Printed printed(article({section({p})}));
    printed.whole();
    const TextLine line = printed.lines().front();
    const auto section0 = printed.doc.GetSection(0);
    const std::vector<CStoredHilite> marks = {{0, 3, 6, 0}, {1, 0, 16, 0}, {0, 16, 2, 0}};
    const auto pieces = printPieces(*section0, 0, line, marks);
    struct Expect {
        int offset, length, font;
    };
    const Expect expected[] = {{0, 3, kFontPlain},
                               {3, 3, kPrintUnderlinedPlain},
                               {6, 3, kPrintUnderlinedPlain + kFontBold},
                               {9, 1, kFontBold},
                               {10, 6, kFontPlain},
                               {16, 2, kFontSmall}};
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].offset, expected[i].offset) << i;
        EXPECT_EQ(pieces[i].length, expected[i].length) << i;
        EXPECT_EQ(pieces[i].font, expected[i].font) << i;
    }
}

TEST(ArticlePrintLayout, PrintFontsOfStyles)
{
    const struct {
        int style;
        int plainFont, underlinedFont;
    } cases[] = {{StyleRun::kPlain, 0, 10},
                 {0, 1, 11},
                 {2, 2, 12},
                 {3, 2, 12},
                 {4, 4, 4},
                 {5, 5, 5},
                 {6, 6, 6},
                 {7, 7, 7},
                 {8, 8, 8},
                 {9, 9, 9},
                 {1, 0, 10},
                 {12, 0, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrintFont({c.style, 1}, false), c.plainFont) << c.style;
        EXPECT_EQ(GetPrintFont({c.style, 1}, true), c.underlinedFont) << c.style;
    }
}
