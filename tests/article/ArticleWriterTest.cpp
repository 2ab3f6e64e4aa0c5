/*
 * Checks writeArticleRecord by reading its output back. Each test fills an ArticleDraft in memory,
 * turns it into record bytes and, where the draft is valid, attaches those bytes to a CArticleDoc
 * through an ArticleControlRecord, so the reading code judges the writing code. One test compares
 * a text dump of the result with that of a hand-made record, and others query the document for
 * layout, strings and style runs. The last one feeds drafts that the record format cannot hold and
 * expects an exception instead of bytes.
 */
#include "ArticleFixtures.h"
#include "article/ArticleDoc.h"
#include "article/ArticleDump.h"
#include "builder/ArticleRecordWriter.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qm::builder;

namespace {

std::unique_ptr<CArticleDoc> docOf(std::vector<std::uint8_t> bytes)
{
    auto doc = std::make_unique<CArticleDoc>();
    doc->Attach(ArticleControlRecord(std::move(bytes), "written"));
    return doc;
}

// Turns a record into text, so that two records can be compared with one string equality and a
// mismatch is readable in the test output.
std::string describe(std::vector<std::uint8_t> bytes)
{
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(std::move(bytes), "written"));
    return qm::describeArticle(doc);
}

// Exactly six characters of sig are copied, without its terminator, so sig must hold at least six.
// For example, gif({5}, "GIF87a") gives seven bytes: the signature and then 5.
std::vector<std::uint8_t> gif(std::initializer_list<std::uint8_t> tail, const char* sig = "GIF89a")
{
    std::vector<std::uint8_t> bytes;
    for (const char c : std::string_view(sig, 6))
        bytes.push_back(static_cast<std::uint8_t>(c));
    for (const auto b : tail)
        bytes.push_back(b);
    return bytes;
}

/// The article of articletest::currentRecord(), described for the writer.
ArticleDraft currentDraft()
{
    // These values must agree with the hand-made record one by one, because the first test
    // compares the complete dumps; a change here needs the same change there.
    ArticleDraft a;
    a.version = 2002;
    // Month, day and year take two digits each. The refusal cases include "1/2/2002", which is
    // also eight characters long, so length alone does not make a date valid.
    a.revisionDate = "03/15/02";
    a.title = "Title";
    ArticleSectionDraft& s0 = a.sections.emplace_back();
    s0.title = "Intro";
    s0.number = 1;
    // Two pieces form the single paragraph "Hello", with the style changing after four characters.
    s0.paragraphs.push_back(
        ArticleParagraphDraft::textParagraph({{"Hell", kPlain}, {"o", kSmall}}));
    s0.paragraphs.push_back(ArticleParagraphDraft::inlinePicture(1234567));
    ArticleParagraphDraft world = ArticleParagraphDraft::textParagraph({{"World!", kPlain}});
    world.centered = true;
    world.indented = true;
    s0.paragraphs.push_back(world);
    s0.indents.push_back({2, 2, 3, 1});
    ArticleSectionDraft& s1 = a.sections.emplace_back();
    s1.title = "  Sub";
    s1.number = 3;
    s1.paragraphs.push_back(ArticleParagraphDraft::mediaRow(0, 2));
    ArticleParagraphDraft timeline =
        ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kTimelineIcon, 0, 7);
    timeline.noBlankLine = true;
    timeline.text = {{"TL", kPlain}};
    s1.paragraphs.push_back(timeline);

    ArticleTableDraft& t = a.tables.emplace_back();
    t.title = "Stats";
    t.number = 5;
    t.outlinePosition = 3;
    ArticleTableDraft::Row& row = t.rows.emplace_back();
    row.kind = 1;
    ArticleTableDraft::Piece ab;
    ab.text = "ab";
    ab.separator = '\0';
    // Copying ab keeps its '\0' separator; only the text and the style differ.
    ArticleTableDraft::Piece cd = ab;
    cd.text = "cd";
    cd.style = 1;
    row.cells.push_back({0, false, 0, {ab}});
    row.cells.push_back({0, false, 0, {cd}});
    t.links.push_back({0, 1, 12345, 2});

    a.media = {{6000001, 'S', 1, "Sound"}, {2012345, 'P', 2, "Picture"}};
    a.timelineTitles = {"Era"};
    a.links = {{"qm://012345(3)", {{1, 0, 2}}}};
    a.related = {{"Heading", true, false, {}}, {"Related one", false, true, "qm://054321"}};
    a.inlinePictures = {gif({1, 2, 3, 4})};
    return a;
}

} // namespace

TEST(ArticleWriter, WrittenAndHandMadeRecordsOpenTheSameWay)
{
    const std::string hand = describe(articletest::toVector(articletest::currentRecord()));
    const std::string written = describe(writeArticleRecord(currentDraft()));
    EXPECT_EQ(written, hand);
    // Guards against a hollow match: two equal dumps that lacked the article's content would pass
    // the comparison above.
    EXPECT_NE(hand.find("paragraph 2: text centred indented at 5 \"World!\""), std::string::npos)
        << hand;
}

TEST(ArticleWriter, EarlyLayoutRoundTrip)
{
    ArticleDraft a;
    a.version = 1996;
    a.revisionDate = "07/04/96";
    a.title = "Old";
    ArticleSectionDraft& s = a.sections.emplace_back();
    s.title = "Body";
    ArticleParagraphDraft picture = ArticleParagraphDraft::inlinePicture();
    picture.clickable = true;
    s.paragraphs.push_back(picture);
    s.paragraphs.push_back(ArticleParagraphDraft::mediaRow(4, 1, 1));
    s.paragraphs.back().text = {{"Row", kPlain}};
    s.paragraphs.push_back(ArticleParagraphDraft::textParagraph({{"Text", kBold}}));
    a.media = {{2000001, 'P', 1, "One"}, {2000002, 'M', 2, "Two"}};
    a.related = {{"Head", true, false, {}}, {"Art", false, false, "qm://000777"}};
    a.extraStrings = {"link:2000001", "more"};
    a.inlinePictures = {gif({5}, "GIF87a")};

    const auto doc = docOf(writeArticleRecord(a));
    const auto* r = doc->GetRecord();
    EXPECT_TRUE(r->isEarlyLayout());
    // The entry count is 4 while only two titles come back, so it must not be used as the length
    // of the title list.
    EXPECT_EQ(doc->GetMediaEntryCount(), 4);
    EXPECT_EQ(*doc->GetMediaTitles(), (CArticleDoc::StringList{"One", "Two"}));
    EXPECT_EQ(doc->GetMediaRin(1), 2000002u);
    // The heading "Head" has no link and leaves no empty entry in the list.
    EXPECT_EQ(*doc->GetRelatedLinks(), CArticleDoc::StringList{"qm://000777"});
    EXPECT_EQ(*doc->GetExtraStrings(), CArticleDoc::StringList{"link:2000001"});
    EXPECT_EQ(doc->GetTimelineOutlineSlot(), 1);
    const auto section = doc->GetSection(0);
    EXPECT_TRUE(section->GetParagraph(0)->IsInlinePicture());
    EXPECT_TRUE(section->GetParagraph(0)->HasLink());
    EXPECT_TRUE(section->GetParagraph(1)->IsMediaRow());
    EXPECT_EQ(section->GetParagraph(1)->GetRowForm(), 1);
    EXPECT_EQ(section->GetParagraph(1)->GetIndex(), 4);
    EXPECT_EQ(section->GetParagraph(2)->GetText(), "Text");
    // Runs are numbered through the whole section, not per paragraph. The inline picture has no
    // text and takes no run, so run 0 is "Row" and run 1 is "Text".
    EXPECT_EQ(section->GetStyleRun(1).style, kBold);
    EXPECT_EQ(r->inlinePictures().size(), 1u);
}

TEST(ArticleWriter, NumberMapFollowsTheTitleWhenThereAreNoSectionsOrTables)
{
    ArticleDraft a;
    a.version = 2001;
    a.title = "Empty";
    a.media = {{2000001, 'P', 0, "Only"}};
    const auto bytes = writeArticleRecord(a);
    const auto doc = docOf(bytes);
    const auto* r = doc->GetRecord();
    // The title is the only string before the map here: five letters and the terminating NUL put
    // the map 6 bytes into the string pool.
    EXPECT_EQ(r->numberMap().data(), r->data().data() + r->stringPool() + 6); // "Empty\0"
    EXPECT_EQ(*doc->GetMediaTitle(0), "Only");
    EXPECT_EQ(doc->GetSectionCount(), 0);
    // Absent tables give a null list, whereas absent sections give an empty one, so callers must
    // test the table titles before dereferencing them.
    EXPECT_FALSE(doc->GetTableTitles());
    EXPECT_EQ(*doc->GetSectionTitles(), CArticleDoc::StringList{});
}

TEST(ArticleWriter, LongPiecesAreSplitIntoRunsThatCoverTheText)
{
    ArticleDraft a;
    a.title = "Long";
    ArticleSectionDraft& s = a.sections.emplace_back();
    // The longest run depends on the style: 32767 characters for plain text, 2047 for italic. The
    // pieces therefore become 32767 + 7233 and 2047 + 953, four runs that add up to the
    // paragraph's 43000 characters.
    s.paragraphs.push_back(ArticleParagraphDraft::textParagraph(
        {{std::string(40000, 'p'), kPlain}, {std::string(3000, 'i'), kItalic}}));
    const auto doc = docOf(writeArticleRecord(a));
    const auto section = doc->GetSection(0);
    ASSERT_EQ(section->GetRunCount(), 4);
    EXPECT_EQ(section->GetStyleRun(0).length, 32767);
    EXPECT_EQ(section->GetStyleRun(1).length, 40000 - 32767);
    EXPECT_EQ(section->GetStyleRun(2).length, 2047);
    EXPECT_EQ(section->GetStyleRun(3).style, kItalic);
    EXPECT_EQ(section->GetStyleRun(3).length, 3000 - 2047);
    EXPECT_EQ(section->GetParagraph(0)->GetTextLength(), 43000);
}

TEST(ArticleWriter, RefusesWhatTheRecordCannotExpress)
{
    struct Case {
        const char* name;
        std::function<void(ArticleDraft&)> change;
    };
    // Each change should break one rule only, since the loop below cannot tell which rule caused
    // the exception.
    const Case cases[] = {
        {"201 sections", [](ArticleDraft& a) { a.sections.resize(201); }},
        {"21 tables", [](ArticleDraft& a) { a.tables.resize(21); }},
        {"picture not a GIF", [](ArticleDraft& a) { a.inlinePictures = {gif({1}, "PNG89a")}; }},
        {"GIF bytes inside a picture",
         [](ArticleDraft& a) {
             // The signature at the start is valid here; it is the second "GIF" in the body that
             // gets the picture refused.
             a.inlinePictures = {gif({'G', 'I', 'F'})};
         }},
        {"icon line in the early layout",
         [](ArticleDraft& a) {
             a.version = 1997;
             a.sections.resize(1);
             a.sections[0].paragraphs = {ArticleParagraphDraft::iconLine(4, 0)};
         }},
        {"timeline titles in the early layout",
         [](ArticleDraft& a) {
             a.version = 1997;
             a.timelineTitles = {"x"};
         }},
        {"section text over 65,535",
         [](ArticleDraft& a) {
             a.sections.resize(1);
             a.sections[0].paragraphs = {
                 ArticleParagraphDraft::textParagraph({{std::string(70000, 'x'), kPlain}})};
         }},
        {"table anchor before a section anchor",
         [](ArticleDraft& a) {
             // The first number of an anchor tells its target: 200 stands for a table here and 0
             // for a section. Links to sections have to come first.
             a.links = {{"qm://1", {{200, 0, 1}}}, {"qm://2", {{0, 0, 1}}}};
         }},
        {"anchor start too large",
         [](ArticleDraft& a) {
             a.links = {{"qm://1", {{0, 1u << 17, 1}}}};
         }},
        {"bad style code",
         [](ArticleDraft& a) {
             a.sections.resize(1);
             a.sections[0].paragraphs = {ArticleParagraphDraft::textParagraph({{"x", 16}})};
         }},
        {"revision date", [](ArticleDraft& a) { a.revisionDate = "1/2/2002"; }},
        {"NUL in a title", [](ArticleDraft& a) { a.title = std::string("a\0b", 3); }},
        {"text on an inline picture",
         [](ArticleDraft& a) {
             a.sections.resize(1);
             a.sections[0].paragraphs = {ArticleParagraphDraft::inlinePicture()};
             a.sections[0].paragraphs[0].text = {{"x", kPlain}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh draft for each case keeps an earlier invalid change from causing the exception
        // expected of a later one.
        ArticleDraft a;
        a.title = "T";
        c.change(a);
        EXPECT_THROW(writeArticleRecord(a), std::invalid_argument);
    }
}
