/*
 * Checks how the bytes of an article control record become titles, directories, section blocks and
 * pictures, and how CArticleSection reads paragraphs, style runs and indents out of the decoded
 * record. The fixtures supply whole records as byte arrays, and a layout with the offsets of their
 * parts, so a test can compare positions or patch one field and decode again. The record is
 * checked in its constructor, which throws FormatError for bytes it refuses; sections are then
 * built on a record that is still alive. The later tests cut, patch and overwrite records to hold
 * that boundary. Each test decodes its own copy, so they can run in any order.
 */
#include "ArticleFixtures.h"
#include "article/ArticleControlRecord.h"
#include "article/ArticleDoc.h"
#include "article/ArticleDump.h"
#include "article/ArticleSection.h"

#include <functional>
#include <gtest/gtest.h>

using articletest::toVector;
using qm::FormatError;

namespace {

// Decodes a fixture or throws FormatError. The second argument names the source, and error
// messages start with it, as CorruptedFieldsAreRefusedWithTheirName checks.
ArticleControlRecord decode(const QByteArray& bytes)
{
    return ArticleControlRecord(toVector(bytes), "fixture");
}

// Copies the views into strings of their own, so a result can be compared with a literal list in
// one expectation.
std::vector<std::string> strings(const std::vector<std::string_view>& views)
{
    return {views.begin(), views.end()};
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ArticleRecord, DecodesTheCurrentLayoutWithNumberMap)
{
    const auto r = decode(articletest::currentRecord());
    EXPECT_EQ(r.dataVersion(), 2002);
    EXPECT_FALSE(r.isEarlyLayout());
    EXPECT_EQ(r.revisionStamp(), 31502);
    EXPECT_EQ(r.title(), "Title");
    EXPECT_EQ(strings(r.sectionTitles()), (Strings{"Intro", "  Sub"}));
    EXPECT_EQ(strings(r.tableTitles()), Strings{"Stats"});
    EXPECT_EQ(strings(r.timelineTitles()), Strings{"Era"});
    EXPECT_EQ(strings(r.mediaTitles()), (Strings{"Sound", "Picture"}));
    EXPECT_EQ(strings(r.linkTargets()), Strings{"qm://012345(3)"});
    EXPECT_EQ(strings(r.relatedTitles()), (Strings{"Heading", "Related one"}));
    // H = 1: at most two strings, the second (empty) one ends the group.
    EXPECT_EQ(strings(r.relatedLinks()), (Strings{"qm://054321", ""}));
    EXPECT_EQ(r.relatedLinkCount(), 2);

    // The fixture's offsets are held against the positions the decoder worked out, so a shift in
    // the reading of an earlier part shows up here even if the strings still look right.
    const auto layout = articletest::currentLayout();
    EXPECT_EQ(r.stringPool(), static_cast<std::size_t>(layout.poolStart));
    EXPECT_EQ(r.bodyStart(), static_cast<std::size_t>(layout.bodyStart));
    EXPECT_EQ(r.firstTableBlock(), static_cast<std::size_t>(layout.table0));

    // The size checks stop the test before an element is read, since indexing past the end would
    // be undefined.
    ASSERT_EQ(r.tableEntries().size(), 1u);
    EXPECT_EQ(r.tableEntries()[0].number, 5);
    EXPECT_EQ(r.tableEntries()[0].outlinePosition, 3);
    ASSERT_EQ(r.mediaEntries().size(), 2u);
    EXPECT_EQ(r.mediaEntries()[0].rin, 6000001u);
    EXPECT_TRUE(r.mediaEntries()[0].isInTextMedia());
    EXPECT_EQ(r.mediaEntries()[1].kind, 'P');
    EXPECT_EQ(r.mediaEntries()[1].outlinePosition, 2);
    EXPECT_FALSE(r.mediaEntries()[1].isInTextMedia());
    ASSERT_EQ(r.linkEntries().size(), 1u);
    EXPECT_EQ(r.linkEntries()[0].anchorCount, 1);
    ASSERT_EQ(r.anchors().size(), 1u);
    EXPECT_EQ(r.anchors()[0].section(), 1);
    EXPECT_EQ(r.anchors()[0].start(), 0);
    EXPECT_EQ(r.anchors()[0].length(), 2);
    ASSERT_EQ(r.relatedEntries().size(), 2u);
    EXPECT_TRUE(r.relatedEntries()[0].heading);
    EXPECT_TRUE(r.relatedEntries()[1].nested);
}

TEST(ArticleRecord, RelatedLinksEndAtTheFirstEmptyString)
{
    // H = 5 allows six strings, but the second one is empty and ends the group.
    auto bytes = toVector(articletest::currentRecord());
    // Byte 74 of the header holds H, the count that relatedLinkHeaderCount returns. Raising it
    // leaves the string pool untouched, so the result can only stay at two strings if the empty
    // one ends the reading.
    bytes[74] = 5;
    const ArticleControlRecord r(std::move(bytes), "fixture");
    EXPECT_EQ(r.relatedLinkHeaderCount(), 5);
    EXPECT_EQ(strings(r.relatedLinks()), (Strings{"qm://054321", ""}));
}

TEST(ArticleRecord, NumberMapTranslatesSectionAndTableNumbers)
{
    const auto r = decode(articletest::currentRecord());
    EXPECT_EQ(r.numberMap().size(), 220u);
    EXPECT_EQ(r.mapSectionNumber(3), 1);
    EXPECT_EQ(r.mapSectionNumber(1), 0);
    EXPECT_EQ(r.mapSectionNumber(0), 0); // never translated
    EXPECT_EQ(r.mapSectionNumber(9), 9); // no map byte: the number itself
    EXPECT_EQ(r.mapTableNumber(5), 0);
    EXPECT_EQ(r.mapTableNumber(0x105), 0); // compared by its low byte
    EXPECT_EQ(r.mapTableNumber(7), 7);

    // With no map, numbers pass through whole: 0x105 stays 0x105 here, while the mapped record
    // above looks only at its low byte, 5, and finds table 0.
    const auto before = decode(articletest::record2000());
    EXPECT_TRUE(before.numberMap().empty());
    EXPECT_EQ(before.mapSectionNumber(3), 3);
    EXPECT_EQ(before.mapTableNumber(0x105), 0x105);
}

TEST(ArticleRecord, SectionsParagraphsRunsAndIndents)
{
    const auto r = decode(articletest::currentRecord());
    CArticleSection s0(r, 0);
    EXPECT_EQ(s0.GetParagraphCount(), 3);
    EXPECT_EQ(s0.GetRunCount(), 3);
    EXPECT_EQ(s0.GetIndentCount(), 1);
    EXPECT_EQ(s0.GetText(), "HelloWorld!");

    const auto p0 = s0.GetParagraph(0);
    const auto p1 = s0.GetParagraph(1);
    const auto p2 = s0.GetParagraph(2);
    // GetParagraph gives an empty result for an index past the end, so the three are checked
    // before they are dereferenced.
    ASSERT_TRUE(p0 && p1 && p2);
    EXPECT_FALSE(s0.GetParagraph(3));
    EXPECT_EQ(p0->GetText(), "Hello");
    EXPECT_TRUE(p0->HasBlankLineAfter());
    EXPECT_TRUE(p1->IsInlinePicture());
    EXPECT_TRUE(p1->HasLink());
    EXPECT_EQ(p1->GetValue(), 1234567u);
    EXPECT_EQ(p1->GetText(), "");
    EXPECT_EQ(p2->GetTextPosition(), 5); // the picture takes no room in the text
    EXPECT_EQ(p2->GetText(), "World!");
    EXPECT_TRUE(p2->IsCentered());
    EXPECT_TRUE(p2->IsIndented());
    EXPECT_FALSE(p2->IsFixedPitch());

    // 0x0008: 4 plain; 0x0029: 1 character of style 4; 0x000C: 6 plain.
    EXPECT_EQ(s0.GetStyleRun(0).style, qm::StyleRun::kPlain);
    EXPECT_EQ(s0.GetStyleRun(0).length, 4);
    EXPECT_EQ(s0.GetStyleRun(1).style, 4);
    EXPECT_EQ(s0.GetStyleRun(1).length, 1);
    EXPECT_EQ(s0.GetStyleRun(2).length, 6);
    // A clear lowest bit means plain text, and the remaining bits are the length: 0x28 is 40,
    // halved 20. Setting that bit, as in 0x0029 above, gives a styled run with a different split
    // of the bits. The section's runs add up to 4 + 1 + 6 = 11, the length of "HelloWorld!".
    EXPECT_EQ(qm::decodeStyleRun(0x0028).length, 20);
    EXPECT_EQ(qm::decodeStyleRun(0x0028).style, qm::StyleRun::kPlain);

    const auto indent = s0.FindIndent(2);
    ASSERT_TRUE(indent);
    EXPECT_EQ(indent->firstLineIndent, 3);
    EXPECT_EQ(indent->otherLinesIndent, 1);
    EXPECT_FALSE(s0.FindIndent(1)); // the first record reaching 1 starts after it
    EXPECT_FALSE(s0.FindIndent(3));

    CArticleSection s1(r, 1);
    const auto row = s1.GetParagraph(0);
    const auto icon = s1.GetParagraph(1);
    ASSERT_TRUE(row && icon);
    EXPECT_TRUE(row->IsMediaRow());
    EXPECT_EQ(row->GetRowForm(), 0);
    EXPECT_EQ(row->GetMediaCount(), 2);
    EXPECT_TRUE(icon->IsIconLine());
    EXPECT_EQ(icon->GetKind(), CParagraphInfo::kTimelineIcon);
    EXPECT_EQ(icon->GetValue(), 7u);
    EXPECT_FALSE(icon->HasBlankLineAfter());
    EXPECT_EQ(icon->GetText(), "TL");
}

TEST(ArticleRecord, LastSectionEndsAtTheFirstTableAndHoldsThePictures)
{
    const auto r = decode(articletest::currentRecord());
    const auto layout = articletest::currentLayout();
    // No further section follows to mark the end of the last one, so the start of the first table
    // does.
    EXPECT_EQ(r.sectionBlocks()[1].end, static_cast<std::size_t>(layout.table0));
    ASSERT_EQ(r.inlinePictures().size(), 1u);
    EXPECT_EQ(r.inlinePictures()[0].size(), 10u);
    // The picture's bytes begin with its signature: G, I, F and then the 8 at index 3.
    EXPECT_EQ(r.inlinePictures()[0][3], '8');

    ASSERT_EQ(r.tableBlocks().size(), 1u);
    const auto& t = r.tableBlocks()[0];
    EXPECT_EQ(t.linkCount, 1);
    EXPECT_EQ(t.rowCount, 1);
    EXPECT_EQ(t.cellCount, 2);
    EXPECT_EQ(t.pieceCount, 2);
    EXPECT_EQ(t.end, r.data().size());
    // A NUL inside the table text reads as a tab; the last byte stays.
    const std::string text(reinterpret_cast<const char*>(r.data().data()) + t.text, 6);
    // The length is passed explicitly because the expected text ends in a NUL, which would
    // otherwise be cut off.
    EXPECT_EQ(text, std::string("ab\tcd\0", 6));
}

TEST(ArticleRecord, DecodesTheEarlyLayout)
{
    const auto r = decode(articletest::earlyRecord());
    EXPECT_TRUE(r.isEarlyLayout());
    EXPECT_EQ(r.revisionStamp(), 123196);
    // M = 7: three media items, four media titles.
    EXPECT_EQ(r.mediaEntryCount(), 7);
    EXPECT_EQ(r.mediaItemCount(), 3);
    EXPECT_EQ(r.mediaEntries()[2].rin, 2000003u);
    EXPECT_EQ(strings(r.mediaTitles()), (Strings{"M1", "M2", "M3", "M4"}));
    EXPECT_EQ(strings(r.relatedLinks()), Strings{"qm://000777"});
    EXPECT_EQ(strings(r.extraStrings()), (Strings{"xxxxx1234567890", "second"}));
    EXPECT_TRUE(r.timelineTitles().empty());
    // No tables: the section ends at header field 50.
    EXPECT_EQ(r.sectionBlocks()[0].end, r.data().size());
    ASSERT_EQ(r.inlinePictures().size(), 1u);

    CArticleSection s(r, 0);
    const auto both = s.GetParagraph(0);
    const auto row = s.GetParagraph(1);
    const auto picture = s.GetParagraph(2);
    const auto text = s.GetParagraph(3);
    ASSERT_TRUE(both && row && picture && text);
    // Flags 0x0050: an inline picture for text positions, a media row for media queries.
    EXPECT_TRUE(both->IsInlinePicture());
    EXPECT_TRUE(both->IsMediaRow());
    EXPECT_EQ(both->GetMediaCount(), 1);
    EXPECT_EQ(both->GetKind(), 0);
    EXPECT_EQ(row->GetTextPosition(), 0);
    EXPECT_EQ(row->GetText(), "Row");
    EXPECT_EQ(row->GetRowForm(), 1);
    EXPECT_EQ(row->GetIndex(), 2);
    EXPECT_FALSE(row->HasBlankLineAfter());
    EXPECT_FALSE(row->IsIconLine());
    // Flags 0x0030 with value 0: the early click-target bit alone makes the link.
    EXPECT_TRUE(picture->HasLink());
    EXPECT_EQ(picture->GetValue(), 0u);
    EXPECT_EQ(text->GetText(), "Hello");
    // Only "Row" takes room before this paragraph. The two pictures count as zero characters, so
    // the position is 0 + 3 + 0 = 3.
    EXPECT_EQ(text->GetTextPosition(), 3);
}

TEST(ArticleRecord, Version2000HasNoMapAndAnUnknownGifSignatureKeepsItsPlace)
{
    const auto r = decode(articletest::record2000());
    EXPECT_EQ(strings(r.timelineTitles()), Strings{"Time1"}); // right after the section title
    EXPECT_EQ(strings(r.relatedLinks()), Strings{""});        // H = 0 reads one string
    EXPECT_EQ(r.inlinePictureArea().size(), 8u);
    // An entry that can't be decoded is still listed, so the pictures after such a one would keep
    // their index.
    ASSERT_EQ(r.inlinePictures().size(), 1u); // it will not decode
    EXPECT_EQ(r.inlinePictures()[0].size(), 8u);
    EXPECT_EQ(CArticleSection(r, 0).GetParagraph(0)->GetText(), "abc");
}

TEST(ArticleRecord, CurrentLayoutParagraphFlagsTable)
{
    // First byte of a current-layout entry and what the descriptor makes of it.
    struct Case {
        std::uint8_t flags;
        bool hidden, picture, row, icon, centred, blankAfter;
        int form;
    };
    // The row form is the high half of the byte less one: 0x3F gives 3 - 1 = 2, 0x70 gives 6, and
    // 0x0F gives -1, no form. Forms 0 and 1 are media rows here, 2 is a picture and 6 an icon
    // line. Bit 0x08 suppresses the blank line after, so 0x10 has one and 0x28 has none.
    const Case cases[] = {
        {0x3F, true, true, false, false, true, false, 2},
        {0x10, false, false, true, false, false, true, 0},
        {0x28, false, false, true, false, false, false, 1},
        {0x70, false, false, false, true, false, true, 6},
        {0x0F, true, false, false, false, true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flags));
        qmtest::Bytes s;
        // A section starts with a 10-byte head holding the paragraph count and the text length,
        // both 2 here. Two paragraph entries of 10 bytes follow, with the text length at offset 4
        // of each, and then the text, 32 bytes in all.
        s.u16le(2).u16le(2).u16le(0).u16le(0).u8(0).u8(0);
        s.u8(c.flags).u8(0).u16le(1).u16le(1).u32le(0);
        s.u8(0).u8(0).u16le(0).u16le(1).u32le(0);
        s.text("xy");
        articletest::Header h;
        h.version = "1999";
        h.sections = 1;
        h.sectionEnd = static_cast<std::uint32_t>(s.size());
        const auto r = decode(articletest::assemble(
            h, qmtest::Bytes().u32le(0).zeros(4), qmtest::Bytes().cstr("T").cstr("S").cstr(""), s));
        // The sections are temporaries that are gone after each statement, so a paragraph
        // descriptor must not refer back to its section. The record `r` does stay alive while they
        // are used.
        const auto p = CArticleSection(r, 0).GetParagraph(0);
        const auto next = CArticleSection(r, 0).GetParagraph(1);
        EXPECT_EQ(p->IsHidden(), c.hidden);
        EXPECT_EQ(p->IsInlinePicture(), c.picture);
        EXPECT_EQ(p->IsMediaRow(), c.row);
        EXPECT_EQ(p->IsIconLine(), c.icon);
        EXPECT_EQ(p->IsCentered(), c.centred);
        EXPECT_EQ(p->HasBlankLineAfter(), c.blankAfter);
        EXPECT_EQ(p->GetRowForm(), c.form);
        // The next paragraph's text starts after this one's unless this one is a picture.
        EXPECT_EQ(next->GetText(), c.picture ? "x" : "y");
    }
}

TEST(ArticleRecord, EveryTruncationIsRefused)
{
    const auto whole = toVector(articletest::currentRecord());
    // Tries each shorter length from zero up to one byte less than the whole. The full length is
    // left out because it decodes.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
        EXPECT_THROW(ArticleControlRecord(std::move(cut), "cut"), FormatError);
    }
}

TEST(ArticleRecord, CorruptedFieldsAreRefusedWithTheirName)
{
    const auto layout = articletest::currentLayout();
    // Writes a 16-bit value low byte first, as the record stores it: 5000 is 0x1388 and goes in as
    // 0x88, 0x13. Higher bits of `v` are dropped.
    auto put16 = [](std::vector<std::uint8_t>& b, int at, int v) {
        b[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
        b[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // `patch` damages one field in a good record, and `message` is a piece of the error text that
    // must name the field or part concerned.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> patch;
        const char* message;
    };
    // The offsets follow the record's structure. Directory entries of 8 bytes start at 82, so 82 +
    // 8 is section 1 and 82 + 16, after the two sections, is the first table. In section 0 the
    // 10-byte head and three 10-byte paragraph entries put the first style run at section0 + 40. A
    // change to the fixture's sections or paragraphs means working these out again.
    const Case cases[] = {
        {"version not digits", [](auto& b) { b[27] = 'x'; }, "data version"},
        {"date not digits", [](auto& b) { b[36] = '?'; }, "revision date"},
        {"too many sections", [](auto& b) { b[40] = 201; }, "section count 201"},
        {"too many tables", [](auto& b) { b[41] = 21; }, "table count 21"},
        {"negative seventh count", [](auto& b) { b[55] = 0xFF; }, "seventh directory"},
        {"too many timeline titles", [&](auto& b) { put16(b, 76, 21); }, "timeline count"},
        {"pool past the end", [&](auto& b) { put16(b, 48, 0xFFFF); }, "string pool"},
        {"pool string unterminated", [&](auto& b) { put16(b, 48, 3); }, "title"},
        {"related links unterminated", [&](auto& b) { put16(b, 48, 309); }, "related link"},
        {"link target out of range", [&](auto& b) { put16(b, layout.linkDirectory, 1); }, "link 0"},
        {"link anchors out of range", [&](auto& b) { put16(b, layout.linkDirectory + 2, 2); },
         "link 0"},
        {"section beyond the section part", [&](auto& b) { put16(b, 82 + 8, 5000); }, "section 1"},
        {"sections out of order", [&](auto& b) { put16(b, 82, 70); }, "section 1 starts before"},
        {"paragraph text too long", [&](auto& b) { put16(b, layout.section0 + 10 + 4, 60); },
         "paragraph 0"},
        {"paragraph table too long", [&](auto& b) { put16(b, layout.section0, 900); }, "skip"},
        {"section text longer than block", [&](auto& b) { put16(b, layout.section0 + 2, 500); },
         "section 0 text"},
        {"style runs too long", [&](auto& b) { put16(b, layout.section0 + 40, 0x7FFE); },
         "style runs"},
        {"picture area too large", [&](auto& b) { b[80] = 0x7F; }, "inline-picture area"},
        {"table beyond the record", [&](auto& b) { put16(b, 82 + 16, 0xFFF0); }, "section part"},
        {"table text too long", [&](auto& b) { put16(b, layout.table0 + 2, 0x1000); },
         "past the end"},
        {"table cell count too large", [&](auto& b) { put16(b, layout.table0 + 34, 0x1000); },
         "past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case patches a new copy, so damage from one can't hide or cause the error of the
        // next.
        auto bytes = toVector(articletest::currentRecord());
        c.patch(bytes);
        try {
            ArticleControlRecord r(std::move(bytes), "fixture");
            // Reached only if the constructor didn't throw; without it a record wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the message begins with the source name.
            EXPECT_EQ(std::string(e.what()).rfind("fixture: ", 0), 0u) << e.what();
        }
    }
}

TEST(ArticleRecord, TooManyInlinePicturesAreRefused)
{
    qmtest::Bytes s;
    s.u16le(0).u16le(0).u16le(0).u16le(0).u8(0).u8(0);
    // A hundred bare signatures of 6 bytes fill exactly the 600 bytes given as the picture area
    // below. The section is otherwise empty, so the number of pictures is what the decoder objects
    // to.
    for (int i = 0; i < 100; ++i)
        s.text("GIF89a");
    articletest::Header h;
    h.version = "1999";
    h.sections = 1;
    h.sectionEnd = static_cast<std::uint32_t>(s.size());
    h.pictureArea = 600;
    const auto bytes = articletest::assemble(h, qmtest::Bytes().u32le(0).zeros(4),
                                             qmtest::Bytes().cstr("T").cstr("S").cstr(""), s);
    try {
        decode(bytes);
        ADD_FAILURE() << "decoded";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("inline picture count 100"), std::string::npos)
            << e.what();
    }
}

// Any byte of a record changed to any of a few values either is refused or decodes into a
// document whose every answer stays inside the record (the sanitizer build checks the reads).
TEST(ArticleRecord, CorruptedBytesAreRefusedOrStayInsideTheRecord)
{
    for (const auto& original : {articletest::currentRecord(), articletest::earlyRecord()}) {
        const auto whole = toVector(original);
        int refused = 0;
        for (std::size_t at = 0; at < whole.size(); ++at) {
            // Zero, one, the largest positive signed byte and all bits set, which is -1 when read
            // as signed, push counts and offsets to their extremes. Where the value equals the
            // byte already there, the record is unchanged and decodes.
            for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
                auto bytes = whole;
                bytes[at] = value;
                try {
                    CArticleDoc doc;
                    doc.Attach(ArticleControlRecord(std::move(bytes), "changed"));
                    // Describing the article makes the decoded document answer for its contents,
                    // so a bad offset that slipped through is followed here and not just stored.
                    // Only FormatError is caught; another exception fails the test.
                    EXPECT_FALSE(qm::describeArticle(doc).empty());
                } catch (const FormatError&) {
                    ++refused;
                }
            }
        }
        // Guards against a loop that passes because no change was ever refused.
        EXPECT_GT(refused, 0);
    }
}
