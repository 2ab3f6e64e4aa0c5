// Line layout over a fake measurer: every character of the plain font is 10 pixels wide, bold
// 12, the fixed font 8; a line is 17 pixels; an indent unit is 5 pixels. Pictures and
// thumbnails have the sizes the fake host gives.

#include "article/ArticleLayout.h"

#include "ArticleFixtures.h"
#include "ArticleOnShow.h"
#include "article/ArticleDoc.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace qm;
using namespace qm::builder;

namespace {

// Checks how an article record is broken into display lines by comparing line records with values
// worked out by hand. Tests build a draft with small helpers, and a holder struct writes it to a
// record, attaches it to a document and lays it out over a fake measurer and host. The fakes are
// plain arithmetic, so an expected offset, position or line count follows from character counts
// and picture sizes alone. Line numbers run on through the whole article, so an extra or lost line
// in one block shifts the expectations for the blocks after it.
class FakeMeasurer : public TextMeasurer {
public:
    // The layout makes its 17-pixel line from this 16 and one pixel more, and the tests divide
    // picture heights by 17. Changing the value moves the expected block heights with it.
    int fontLineHeight() override { return 16; }
    int indentUnit() override { return 5; }
    // Width is strictly proportional to length, so a 300-pixel line holds 30 plain, 25 bold or 37
    // fixed characters whatever the letters are.
    int textWidth(int font, std::string_view text) override
    {
        const int per = font == kFontBold ? 12 : font == kFontFixed ? 8 : 10;
        return per * static_cast<int>(text.size());
    }
};

class FakeHost : public LayoutHost {
public:
    std::optional<PixelSize> pictureSize(std::span<const std::uint8_t> gif) override
    {
        // What a decoder takes: GIF87 or GIF89 and a screen size.
        if (gif.size() < 10 ||
            (std::memcmp(gif.data(), "GIF87", 5) != 0 && std::memcmp(gif.data(), "GIF89", 5) != 0))
            return std::nullopt;
        // Width and height are 16-bit little-endian values at bytes 6 to 9. A width of 500 is
        // stored as 244 and 1 and read back as 244 + 256.
        return PixelSize{gif[6] | (gif[7] << 8), gif[8] | (gif[9] << 8)};
    }
    std::optional<PixelSize> createThumbnail(int slot, std::uint32_t rin) override
    {
        // The request is noted before the refusal below, so a failed thumbnail also shows up in
        // the map. The relayout check relies on this to see that a failed one is not asked for
        // again.
        made[slot] = rin;
        if (rin == 999)
            return std::nullopt;
        return thumbSize;
    }
    // Keyed by slot, so a second request for the same slot overwrites the first and cannot be
    // counted. Clear the map before a step to see whether that step asked for anything.
    std::map<int, std::uint32_t> made;
    // 105 pixels need 7 lines of 17, since 6 lines give only 102. Text beside a thumbnail loses
    // 145 pixels, the width of 140 and a gap of 5.
    PixelSize thumbSize{140, 105};
};

// Makes the smallest thing the fake host accepts: a signature and a screen size, the rest zeros.
// The size must be at least 10, because bytes 6 to 9 are written without a check, and the zero
// filling never looks like the start of another picture.
std::vector<std::uint8_t> gif(int width, int height, std::size_t size = 20)
{
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), "GIF89a", 6);
    bytes[6] = static_cast<std::uint8_t>(width);
    bytes[7] = static_cast<std::uint8_t>(width >> 8);
    bytes[8] = static_cast<std::uint8_t>(height);
    bytes[9] = static_cast<std::uint8_t>(height >> 8);
    return bytes;
}

ArticleParagraphDraft para(std::string text)
{
    return ArticleParagraphDraft::textParagraph({{std::move(text), kPlain}});
}

// Owns the document, the layout and both fakes together, so a test can lay out again with the same
// objects after construction.
struct Laid {
    CArticleDoc doc;
    ArticleLayout layout;
    FakeMeasurer measurer;
    FakeHost host;

    // The default of 10000 sections is far above what a draft here holds, so the whole article is
    // laid out at once. Pass a small number to stop early, as the first-hit test does.
    explicit Laid(const ArticleDraft& given, int width = 300, int sections = 10000,
                  std::vector<CHitLocation> hits = {})
        : Laid(writeArticleRecord(given), width, sections, std::move(hits))
    {
    }
    // Takes a finished record, so a test can damage its bytes after writing and still go through
    // the same path as a draft.
    Laid(std::vector<std::uint8_t> record, int width = 300, int sections = 10000,
         std::vector<CHitLocation> hits = {})
    {
        articletest::attachWithHits(doc, std::move(record), hits);
        layout.reset();
        layout.layOutSections(doc, sections, width, measurer, &host);
    }
    // Not range-checked, so assert the line count before reading. The layout's own lineAt() is the
    // one that accepts an index past the end.
    const TextLine& at(int i) const { return layout.lines()[static_cast<std::size_t>(i)]; }
};

// Pictures, media, indents and the version are left for the caller to add to the returned draft
// before it is laid out.
ArticleDraft oneSection(std::vector<ArticleParagraphDraft> paragraphs)
{
    ArticleDraft given;
    given.title = "T";
    auto& s = given.sections.emplace_back();
    s.title = "T";
    s.paragraphs = std::move(paragraphs);
    return given;
}

/// offset, length, x of a text line.
struct Expect {
    std::uint32_t offset;
    std::uint32_t length;
    int x;
};

struct TextCase {
    const char* name;
    ArticleParagraphDraft paragraph;
    std::vector<Expect> lines; ///< without the spacing line
};

// Sets all three flags at once, so a flag passed as false is cleared even if the paragraph had it
// set.
ArticleParagraphDraft flags(ArticleParagraphDraft p, bool centred, bool fixed, bool indented)
{
    p.centered = centred;
    p.fixedPitch = fixed;
    p.indented = indented;
    return p;
}

} // namespace

TEST(ArticleLayout, BreakRuleTable)
{
    // Width 300: 30 plain characters a line.
    const std::string a40(40, 'a');
    // Spaces at a break stay with the line before it: 28 letters and 4 spaces make a line of 32
    // although 30 fit, and the next starts at 32. The seven four-letter words take 34 characters;
    // six words with their spaces fill exactly 30. Centred text of 50 pixels starts at (300 - 50)
    // / 2 = 125. The fixed line is 50 * 8 = 400 pixels wide and still not wrapped.
    const std::vector<TextCase> cases = {
        {"short line", para("hello world"), {{0, 11, 0}}},
        {"long word gets a line of its own, with the spaces after it",
         para(a40 + "  bb"),
         {{0, 42, 0}, {42, 2, 0}}},
        {"fit inside a run of spaces keeps them all",
         para(std::string(28, 'x') + "    yy"),
         {{0, 32, 0}, {32, 2, 0}}},
        {"break after a hyphen",
         para(std::string(25, 'a') + "-" + std::string(10, 'b')),
         {{0, 26, 0}, {26, 10, 0}}},
        {"break at the last space before the fit",
         para("aaaa bbbb cccc dddd eeee ffff gggg"),
         {{0, 30, 0}, {30, 4, 0}}},
        {"centred over the full width, indent ignored",
         flags(para("hello"), true, false, true),
         {{0, 5, 125}}},
        {"fixed width is one line, never wrapped",
         flags(para(std::string(50, 'f')), false, true, false),
         {{0, 50, 0}}},
        {"indents in space units",
         flags(para(std::string(29, 'a') + " " + "bb"), false, false, true),
         {{0, 30, 10}, {30, 2, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto given = oneSection({c.paragraph});
        // Each case gets the same indents, but only a paragraph flagged as indented and not
        // centred uses them: 2 units of 5 pixels put its first line at 10, and 4 units put the
        // following line at 20.
        given.sections[0].indents = {{0, 0, 2, 4}};
        Laid laid(given);
        // The extra line is the spacing line, which these paragraphs have because none of them
        // sets noBlankLine.
        ASSERT_EQ(laid.layout.lineCount(), static_cast<int>(c.lines.size()) + 1);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& line = laid.at(static_cast<int>(i));
            EXPECT_EQ(line.offset, c.lines[i].offset);
            EXPECT_EQ(line.length, c.lines[i].length);
            EXPECT_EQ(line.x, c.lines[i].x);
            EXPECT_EQ(line.lineInBlock, static_cast<int>(i));
            // Each line of a block carries the height of the whole block, with the spacing line
            // counted in.
            EXPECT_EQ(line.blockLines, laid.layout.lineCount());
        }
        const auto& spacing = laid.at(laid.layout.lineCount() - 1);
        EXPECT_EQ(spacing.length, 0u);
        // The spacing line holds no text but sits just past the paragraph's last character, at 11
        // for "hello world".
        EXPECT_EQ(spacing.offset, laid.at(0).offset + c.paragraph.text[0].text.size());
    }
}

TEST(ArticleLayout, StyleRunsMeasureInTheirFonts)
{
    // 10 bold characters (120 px) then plain: 18 plain characters fit in the 180 left.
    auto given = oneSection({ArticleParagraphDraft::textParagraph(
        {{std::string(10, 'B'), kBold}, {std::string(30, 'p') + " x", kPlain}})});
    Laid laid(given);
    EXPECT_EQ(laid.at(0).length, 41u); // the long word runs on to its space
    EXPECT_EQ(laid.at(1).offset, 41u);
    // The second line begins at 41, but its run began at 10, right after the bold characters. The
    // two offsets differ whenever a run is carried over a line break.
    EXPECT_EQ(laid.at(1).runIndex, 1);
    EXPECT_EQ(laid.at(1).runStart, 10);
}

TEST(ArticleLayout, ParagraphLineCounts)
{
    auto noSpace = para("abc");
    noSpace.noBlankLine = true;
    auto emptyNoSpace = para("");
    emptyNoSpace.noBlankLine = true;
    // No single flag hides a paragraph. Here centred, fixed pitch, indented and no blank line are
    // set together, and that combination gives no lines at all.
    auto hidden = flags(para("hidden"), true, true, true);
    hidden.noBlankLine = true;
    auto given = oneSection({para(""), noSpace, emptyNoSpace, hidden, para("z")});
    Laid laid(given);
    // empty: 1 blank; no spacing: 1 text line; empty without spacing: still 1; hidden: 0;
    // "z": text and spacing.
    ASSERT_EQ(laid.layout.lineCount(), 5);
    // Paragraph 3 is missing because it is the hidden one. Its 6 characters still count, so "z"
    // starts at 3 + 6 = 9.
    const int paragraphs[] = {0, 1, 2, 4, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(laid.at(i).paragraph, paragraphs[i]) << i;
    EXPECT_EQ(laid.at(1).length, 3u);
    EXPECT_EQ(laid.at(3).offset, 9u); // the hidden text still takes its place
}

TEST(ArticleLayout, IconLinesFollowTextWithABlankLine)
{
    // Without a spacing line of its own, the text shows that the blank line before the first icon
    // comes from the icon's block.
    auto textNoSpace = para("text");
    textNoSpace.noBlankLine = true;
    auto given = oneSection(
        {textNoSpace, ArticleParagraphDraft::iconLine(4, 1), ArticleParagraphDraft::iconLine(5, 0),
         ArticleParagraphDraft::iconLine(6, 2, 4242), ArticleParagraphDraft::iconLine(9, 0)});
    given.media = {{2000001, 'P', 1, "m0"}, {6000123, 'A', 2, "clip"}};
    Laid laid(given);
    // text, blank, media icon, spacing, table icon, spacing, time-frame icon, spacing, bad, spacing
    ASSERT_EQ(laid.layout.lineCount(), 10);
    EXPECT_EQ(laid.at(1).kind, kLineText);
    EXPECT_EQ(laid.at(1).length, 0u);
    EXPECT_EQ(laid.at(2).kind, kLineMediaIcon);
    // On an icon line the offset is not a text position but the index given to the icon, here
    // entry 1 of the media list.
    EXPECT_EQ(laid.at(2).offset, 1u);
    EXPECT_EQ(laid.at(2).x, kIconTextX);
    // Blank line, icon and spacing make 3. The table icon follows a spacing line already, so its
    // block has only 2.
    EXPECT_EQ(laid.at(2).blockLines, 3);
    EXPECT_EQ(laid.at(4).kind, kLineTableIcon);
    EXPECT_EQ(laid.at(4).blockLines, 2);
    EXPECT_EQ(laid.at(6).kind, kLineTimeFrameIcon);
    // An icon kind with no meaning to the layout is not dropped: it keeps a line and a spacing
    // line, so the lines after it stay in step.
    EXPECT_EQ(laid.at(8).kind, 11);
    EXPECT_EQ(laid.layout.timeFrameItem(2), 4242u);
    // Only media with an icon line in the text are listed, so the picture in slot 0 is left out.
    ASSERT_EQ(laid.layout.inTextMedia().size(), 1u);
    EXPECT_EQ(laid.layout.inTextMedia()[0], 6000123u);
}

TEST(ArticleLayout, PicturesTakeTheirHeightInLinesAndNameTheLeadPicture)
{
    auto given = oneSection({ArticleParagraphDraft::inlinePicture(3001234), para("after"),
                             ArticleParagraphDraft::inlinePicture()});
    given.inlinePictures = {gif(100, 40), gif(500, 17, 70000)};
    Laid laid(given);
    // 40 / 17 + 2 = 4 lines centred in 300; then text and spacing; then 17 / 17 + 2 = 3 lines.
    ASSERT_EQ(laid.layout.lineCount(), 4 + 2 + 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(laid.at(i).kind, kLinePicture);
        EXPECT_EQ(laid.at(i).x, 100);
        EXPECT_EQ(laid.at(i).offset, laid.layout.pictureOffsets()[0]);
        // The block's last line is the gap below the picture and has length 0. The three others
        // carry the picture's size in bytes, 20 here.
        EXPECT_EQ(laid.at(i).length, i < 3 ? 20u : 0u);
        EXPECT_EQ(laid.at(i).blockLines, 4);
    }
    EXPECT_EQ(laid.layout.leadPictureRin(), 3001234u);
    EXPECT_EQ(laid.at(4).length, 5u);
    // A picture of 64 KB and more keeps its whole size; a wide one starts at the left.
    EXPECT_EQ(laid.at(6).length, 70000u);
    // Centring 500 pixels in 300 would give -100, so the position is held at 0.
    EXPECT_EQ(laid.at(6).x, 0);
}

// This draft of version 1997 names no picture number in the paragraph. The number comes from the
// extra string, where it follows five other characters.
TEST(ArticleLayout, EarlyLeadPictureComesFromTheExtraString)
{
    auto given = oneSection({ArticleParagraphDraft::inlinePicture()});
    given.version = 1997;
    given.sections[0].paragraphs[0].clickable = true;
    given.inlinePictures = {gif(10, 10)};
    given.extraStrings = {"xxxxx3007777"};
    Laid laid(given);
    EXPECT_EQ(laid.layout.leadPictureRin(), 3007777u);
}

TEST(ArticleLayout, PictureScan)
{
    auto bytes = [](std::string s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    {
        const auto area = bytes("..GIF89a....GIF87a..");
        const auto scan = scanPictureArea(area);
        EXPECT_EQ(scan.count, 2);
        EXPECT_EQ(scan.offsets[0], 2u);
        EXPECT_EQ(scan.offsets[1], 12u);
        // One offset more than there are pictures is filled in, and it marks the end of the area.
        // A picture's size is the distance to the next offset, so the first one here is 12 - 2 =
        // 10 bytes.
        EXPECT_EQ(scan.offsets[2], 20u);
    }
    {
        // Another signature keeps its place as a picture of its own.
        const auto scan = scanPictureArea(bytes("GIF89a..GIF90a.."));
        EXPECT_EQ(scan.count, 2);
        EXPECT_TRUE(scan.badSignature);
        EXPECT_EQ(scan.offsets[1], 8u);
        EXPECT_EQ(scan.offsets[2], 16u);
    }
    {
        std::string many;
        for (int i = 0; i < 120; ++i)
            many += "GIF89a..";
        const auto scan = scanPictureArea(bytes(many));
        EXPECT_EQ(scan.count, 99);
        EXPECT_TRUE(scan.cut);
        // At most 99 pictures are kept. The closing offset is then where the hundredth begins, 99
        // * 8 = 792, and not the end of the area at 960, so the last picture keeps its own size.
        EXPECT_EQ(scan.offsets[99], 99u * 8);
    }
}

TEST(ArticleLayout, ThumbnailBlocks)
{
    // The arguments are the first media slot, the number of items and the side, 0 for left and 1
    // for right. The first row takes slots 0 and 1, the second slot 2 and the third slot 3, whose
    // number the fake host refuses.
    auto left = ArticleParagraphDraft::mediaRow(0, 2, 0);
    left.text = {{"beside", kPlain}};
    auto right = ArticleParagraphDraft::mediaRow(2, 1, 1);
    right.text = {{std::string(12, 'r') + " " + std::string(10, 's'), kPlain}};
    auto failed = ArticleParagraphDraft::mediaRow(3, 1, 0);
    failed.text = {{"alone", kPlain}};
    auto given = oneSection({left, right, failed});
    given.media = {{2000001, 'P', 1, "a"},
                   {2000002, 'P', 2, "b"},
                   {2000003, 'P', 3, "c"},
                   {999, 'P', 4, "bad"}};
    Laid laid(given);

    // Two 105-pixel thumbnails: 7 lines each, then one filler line.
    const TextLine& first = laid.at(0);
    EXPECT_EQ(first.kind, kLineThumbLeft);
    EXPECT_EQ(first.x, 145);
    EXPECT_EQ(first.length, 6u);
    EXPECT_EQ(first.blockLines, 15);
    EXPECT_EQ(laid.at(7).thumb, 1);
    EXPECT_EQ(laid.at(7).media, 1);
    EXPECT_EQ(laid.at(14).kind, kLineText);
    // Right: the text is wrapped to 300 - 145 and starts at the left edge.
    const TextLine& r = laid.at(15);
    EXPECT_EQ(r.kind, kLineThumbRight);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.length, 13u);
    // 155 pixels hold 15 characters, so the break comes after the 12 letters and their space. The
    // offset also counts the 6 characters of "beside" from the row before.
    EXPECT_EQ(laid.at(16).offset, 6u + 13u);
    EXPECT_EQ(laid.at(16).length, 10u);
    EXPECT_EQ(r.blockLines, 8);
    // The failed item takes no lines and is not tried again.
    EXPECT_TRUE(laid.layout.thumbnailFailed(3));
    EXPECT_EQ(laid.at(23).kind, kLineText);
    EXPECT_EQ(laid.at(23).length, 5u);
    EXPECT_EQ(laid.layout.lineCount(), 25);
    // The refused item keeps its slot in the count. The lines add up as 15 for the left row, 8 for
    // the right one, and a text and a spacing line for the last.
    EXPECT_EQ(laid.layout.thumbnailCount(), 4);

    laid.host.made.clear();
    // Unlike a reset, this keeps what is known about thumbnails: the second layout asks the host
    // for none, neither those it has nor the one that failed, and ends with the same 25 lines.
    laid.layout.prepareRelayout();
    laid.layout.layOutSections(laid.doc, 1, 300, laid.measurer, &laid.host);
    EXPECT_TRUE(laid.host.made.empty());
    EXPECT_EQ(laid.layout.lineCount(), 25);
}

TEST(ArticleLayout, FirstHitLine)
{
    ArticleDraft given;
    given.title = "T";
    for (int s = 0; s < 3; ++s) {
        auto& sec = given.sections.emplace_back();
        sec.title = "S";
        sec.paragraphs = {para("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), para("second")};
    }
    {
        // A hit from line 0 into line 1 of section 1 (lines 3 and 4): the line of its end.
        Laid laid(given, 300, 10000, {CHitLocation(1, 25, 10), CHitLocation(2, 0, 4)});
        EXPECT_EQ(laid.layout.firstHitLine(), 6);
        EXPECT_EQ(laid.at(5).firstHit, 0);
        EXPECT_EQ(laid.at(6).firstHit, 0);
        EXPECT_EQ(laid.at(8).firstHit, 1); // past the first hit, before the next
        EXPECT_EQ(laid.at(10).firstHit, 1);
        EXPECT_EQ(laid.at(11).firstHit, 2); // past every hit
    }
    {
        // One position hit (length 0): the line holding it; a paragraph starting there is
        // targeted with its first line.
        Laid laid(given, 300, 10000, {CHitLocation(2, 34, 0)});
        EXPECT_EQ(laid.layout.firstHitLine(), 10 + 1);
        Laid atStart(given, 300, 10000, {CHitLocation(2, 39, 0)});
        // Offset 39 is also that of the spacing line before "second", at 10 + 2. The paragraph's
        // own first line is chosen instead.
        EXPECT_EQ(atStart.layout.firstHitLine(), 10 + 3);
    }
    {
        // Later sections laid out at idle do not move the first-hit line.
        Laid laid(given, 300, 1, {CHitLocation(0, 0, 4)});
        EXPECT_EQ(laid.layout.firstHitLine(), 0);
        laid.layout.layOutSections(laid.doc, 3, 300, laid.measurer, &laid.host);
        EXPECT_EQ(laid.layout.firstHitLine(), 0);
        EXPECT_EQ(laid.layout.sectionsLaidOut(), 3);
        EXPECT_EQ(laid.layout.lineCount(), 15);
    }
}

TEST(ArticleLayout, AnArticleOfMoreThanSevenThousandLinesIsLaidOutWhole)
{
    ArticleDraft given;
    given.title = "T";
    auto& sec = given.sections.emplace_back();
    sec.title = "S";
    for (int i = 0; i < 3600; ++i)
        sec.paragraphs.push_back(para("x"));
    // Two lines of text and its spacing line, past line 7200.
    sec.paragraphs.push_back(para(std::string(25, 'a') + " " + std::string(25, 'b')));
    Laid laid(given);
    EXPECT_EQ(laid.layout.lineCount(), 3600 * 2 + 3);
    EXPECT_EQ(laid.at(7200).offset, 3600u);
    EXPECT_EQ(laid.at(7200).length, 26u);
    EXPECT_EQ(laid.at(7201).length, 25u);
    EXPECT_EQ(laid.at(7202).blockLines, 3);
    EXPECT_TRUE(laid.layout.notes().empty());
    // Past the records, a line reads as a blank line of section 0.
    EXPECT_EQ(laid.layout.lineAt(7203).length, 0u);
    EXPECT_EQ(laid.layout.lineAt(7203).section, 0);
}

TEST(ArticleLayout, APictureThatDoesNotDecodeKeepsItsPlaceAsTheErrorFace)
{
    auto given = oneSection({ArticleParagraphDraft::inlinePicture(), para("between"),
                             ArticleParagraphDraft::inlinePicture(), para("after")});
    given.inlinePictures = {gif(40, 30), gif(40, 34)};
    Laid laid(articletest::recordWithDamagedFirstPicture(given, {{4, '0'}})); // "GIF80a"
    // The damaged signature is still counted, because dropping it would hand the second paragraph
    // the wrong picture.
    ASSERT_EQ(laid.layout.pictureCount(), 2);
    const int errorLines = kPictureErrorHeight / 17 + 2;
    for (int i = 0; i < errorLines; ++i) {
        EXPECT_EQ(laid.at(i).kind, kLinePicture);
        EXPECT_EQ(laid.at(i).blockLines, errorLines);
        EXPECT_EQ(laid.at(i).x, (300 - kPictureErrorWidth) / 2);
        EXPECT_EQ(laid.at(i).offset, laid.layout.pictureOffsets()[0]);
    }
    // The text between and the second picture follow in their own places.
    EXPECT_EQ(laid.at(errorLines).length, 7u);
    // Two lines are skipped for "between" and its spacing line.
    const TextLine& second = laid.at(errorLines + 2);
    EXPECT_EQ(second.kind, kLinePicture);
    EXPECT_EQ(second.offset, laid.layout.pictureOffsets()[1]);
    EXPECT_EQ(second.blockLines, 34 / 17 + 2);
    EXPECT_EQ(laid.at(errorLines + 2 + second.blockLines).length, 5u);
    // The failure is also noted, while a clean layout leaves the notes empty.
    EXPECT_FALSE(laid.layout.notes().empty());
}

TEST(ArticleLayout, LayoutWidthIsAtLeast300)
{
    EXPECT_EQ(ArticleLayout::layoutWidth(100), 300);
    // 12 pixels are taken off the given width before the minimum of 300 applies.
    EXPECT_EQ(ArticleLayout::layoutWidth(512), 500);
}
