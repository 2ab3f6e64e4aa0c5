// The plain parts of links and the outline: the link table, the timeline viewer's place and the
// outline walk, over records written by the record writer.

#include "article/ArticleDoc.h"
#include "article/ArticleOutline.h"
#include "article/LinkTable.h"
#include "builder/ArticleRecordWriter.h"
#include "ui/TimelineViewerRequest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qm;
using namespace qm::builder;

namespace {

ArticleParagraphDraft text(std::string t)
{
    return ArticleParagraphDraft::textParagraph({{std::move(t), kPlain}});
}

// The titles are taken by value so each can be moved into its section. Every section gets the same
// single 47-character paragraph, so the tests differ in titles and positions, not in text.
ArticleDraft withSections(std::vector<std::string> titles)
{
    ArticleDraft a;
    a.title = "Test";
    for (auto& title : titles) {
        auto& s = a.sections.emplace_back();
        s.title = std::move(title);
        s.paragraphs = {text("Some words of this section for links to sit on.")};
    }
    return a;
}

// The draft goes through the real record writer and is read back by the document, so a test here
// covers both the written layout and the code that walks it.
std::unique_ptr<CArticleDoc> attach(const ArticleDraft& a)
{
    auto doc = std::make_unique<CArticleDoc>();
    doc->Attach(ArticleControlRecord(writeArticleRecord(a)));
    return doc;
}

ArticleTableDraft tableTitled(std::string title, std::uint8_t position)
{
    ArticleTableDraft t;
    t.title = std::move(title);
    t.outlinePosition = position;
    t.rows.push_back({});
    t.rows[0].cells.push_back({});
    t.rows[0].cells[0].pieces.push_back({"cell"});
    return t;
}

/// Kind and index of each outline entry, as "h0", "t1", "m2", "f0".
std::string shape(const std::vector<OutlineItem>& items)
{
    std::string out;
    for (const OutlineItem& item : items) {
        if (!out.empty())
            out += ' ';
        // The kind picks a letter from the string: 1 is a table, 2 a medium, 3 a heading, 4 a Time
        // Frame item, and 0 shows as a question mark. Kind 3 with index 0 becomes "h0". The
        // letters must stay in the order of the kind values.
        out += "?tmhf"[outlineKind(item.value)];
        out += std::to_string(outlineIndex(item.value));
    }
    return out;
}

} // namespace

TEST(LinkTable, TargetsGiveRinsTimeFrameFlagsOrNothing)
{
    auto a = withSections({"Intro"});
    // Each anchor is section, start and length. The four pairs match "Some", "words", "of" and
    // "this" in the helper's sentence, one for each form of target.
    a.links = {{"qm://004711", {{0, 0, 4}}},
               {"qm://000102(3)", {{0, 5, 5}}},
               {"TF:1492", {{0, 11, 2}}},
               {"abc", {{0, 14, 4}}}};
    const auto doc = attach(a);
    const auto links = buildLinkTable(*doc);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].rin, 4711u);
    EXPECT_FALSE(links[0].isTimeFrame);
    EXPECT_EQ(links[1].rin, 102u) << "the number stops at the bracket";
    // This is the index of the link definition, here the second one written.
    EXPECT_EQ(links[1].link, 1);
    EXPECT_TRUE(links[2].isTimeFrame);
    EXPECT_EQ(links[2].rin, 0u) << "a Time Frame target carries no RIN";
    EXPECT_FALSE(links[3].isTimeFrame);
    EXPECT_EQ(links[3].rin, 0u) << "three characters name nothing";
    EXPECT_EQ(links[0].section, 0);
    EXPECT_EQ(links[1].start, 5);
    EXPECT_EQ(links[1].length, 5);
}

TEST(LinkTable, TheWalkStopsOnceTheNextLocationLiesPastTheTextSections)
{
    auto a = withSections({"Intro"});
    a.tables = {tableTitled("T", 2)};
    // The first definition's own locations are all taken, the one in a table too; the next
    // definition starts past section 199 and is not.
    a.links = {{"qm://000101", {{0, 0, 4}, {200, 0, 4}}}, {"qm://000102", {{200, 5, 4}}}};
    const auto doc = attach(a);
    const auto links = buildLinkTable(*doc);
    // Three locations are written and two come back: sections 0 and 200 of the first definition.
    // The stop is tested between definitions, not between the locations of one.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1].section, 200);
}

TEST(LinkTable, LocationsPastTheThousandthAreDropped)
{
    auto a = withSections({"Intro"});
    // All anchors belong to one definition, five more than the limit, so the limit has to count
    // locations and not definitions.
    ArticleLinkDraft many{"qm://000101", {}};
    for (int i = 0; i < kMaxLinkRecords + 5; ++i)
        many.anchors.push_back({0, static_cast<std::uint32_t>(i), 1});
    a.links = {many};
    EXPECT_EQ(buildLinkTable(*attach(a)).size(), static_cast<std::size_t>(kMaxLinkRecords));
}

TEST(TimelineViewerPlace, InsetFromTheWindowAndNeverBelow200)
{
    // The place is inset by 40 from the left and 10 from the top, and the size shrinks by 80 and
    // 40: 100 + 40 = 140, 50 + 10 = 60, 1000 - 80 = 920, 700 - 40 = 660. The right and bottom
    // fields carry width and height, not edges.
    const auto big = timelineViewerOver({100, 50}, {1000, 700}, QStringLiteral("TM000007"));
    EXPECT_EQ(big.left, 140);
    EXPECT_EQ(big.top, 60);
    EXPECT_EQ(big.right, 920) << "the width";
    EXPECT_EQ(big.bottom, 660) << "the height";
    EXPECT_EQ(big.name, QStringLiteral("TM000007"));
    // Here 250 - 80 = 170 and 200 - 40 = 160 both fall under the minimum, so each is raised to
    // 200.
    const auto small = timelineViewerOver({0, 0}, {250, 200}, {});
    EXPECT_EQ(small.right, 200);
    EXPECT_EQ(small.bottom, 200);
}

TEST(ArticleOutline, HeadingsOnlyByTheirLeadingBlanks)
{
    const auto doc =
        attach(withSections({"Intro  ", " One blank", "  Sub", "   Three", "    Deep "}));
    const auto items = buildOutline(*doc);
    // This must be an ASSERT: the loop below runs over the items and indexes the five expected
    // rows with the same counter.
    ASSERT_EQ(shape(items), "h0 h1 h2 h3 h4");
    // Two leading blanks make one level: 0 and 1 give level 0, 2 and 3 give level 1, 4 gives level
    // 2. Only level 0 is bold. Trailing blanks go from both texts. The tree text keeps the leading
    // blanks, while the plain text loses them from level 1 on; a single blank stays.
    const struct {
        const char* tree;
        const char* text;
        int level;
        bool bold;
    } expected[] = {
        {"Intro", "Intro", 0, true},    {" One blank", " One blank", 0, true},
        {"  Sub", "Sub", 1, false},     {"   Three", "Three", 1, false},
        {"    Deep", "Deep", 2, false},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].treeText, expected[i].tree) << i;
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].level, expected[i].level) << i;
        EXPECT_EQ(items[i].bold, expected[i].bold) << i;
        EXPECT_EQ(items[i].image, 0) << i;
        EXPECT_EQ(items[i].printIcon, 0) << i;
    }
}

TEST(ArticleOutline, TablesAndMediaAtTheirPositionsWithTheirIcons)
{
    // Headings and items share one count of positions, and a heading takes the next position
    // nobody claims. Intro gets 0, the items 1, 2 and 3, Body 4, and the last two media 5 and 6.
    auto a = withSections({"Intro", "Body"});
    a.tables = {tableTitled("  Facts ", 1), tableTitled("Clash", 3)};
    a.media = {{1'000'001, 'P', 2, " A picture"},
               {3'000'001, 'M', 3, "Loses to the table"},
               {6'000'001, 'S', 5, "A sound"},
               {1'000'002, 'X', 6, "Odd letter"}};
    a.sections[1].paragraphs.push_back(
        ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kMediaIcon, 2));
    const auto items = buildOutline(*attach(a));
    // Position 3 is claimed by a table and a map: the table wins, the map is never listed.
    ASSERT_EQ(shape(items), "h0 t0 m0 t1 h1 m2 m3");
    // The title's own blanks are trimmed first and four blanks put in front, whatever the draft
    // held.
    EXPECT_EQ(items[1].treeText, "    Facts");
    EXPECT_EQ(items[1].text, "Facts");
    EXPECT_EQ(items[1].image, 4034);
    EXPECT_EQ(items[1].printIcon, 203);
    EXPECT_EQ(items[1].level, 2);
    EXPECT_EQ(items[2].image, 4032);
    EXPECT_EQ(items[2].printIcon, 201);
    EXPECT_EQ(items[5].image, 187);
    EXPECT_EQ(items[5].printIcon, 205);
    EXPECT_EQ(items[6].image, 0) << "a letter without a picture";
    EXPECT_EQ(items[6].printIcon, 0);
}

TEST(ArticleOutline, TimeFrameItemsTogetherAtTheirPosition)
{
    for (const int count : {1, 3}) {
        auto a = withSections({"Intro", "Middle", "End"});
        for (int i = 0; i < count; ++i)
            a.timelineTitles.push_back(" Item " + std::to_string(i) + " ");
        // The draft gives the items no position of their own, and they are expected straight after
        // the first heading.
        const auto items = buildOutline(*attach(a));
        const std::string expected = count == 1 ? "h0 f0 h1 h2" : "h0 f0 f1 f2 h1 h2";
        ASSERT_EQ(shape(items), expected) << count;
        EXPECT_EQ(items[1].treeText, "    Item 0");
        EXPECT_EQ(items[1].image, 330);
        EXPECT_EQ(items[1].printIcon, 330);
        EXPECT_EQ(items[1].level, 2);
    }
}

TEST(ArticleOutline, DataBefore1998HalvesTheMedia)
{
    auto a = withSections({"Intro", "Body"});
    a.version = 1997;
    // The early layout stores twice the entries; the second half (zeros here) is not read.
    a.media = {{1'000'001, 'P', 1, "First"}, {1'000'002, 'P', 2, "Second"}};
    // Intro is at position 0, the media at 1 and 2, and Body moves to 3. Two of the four stored
    // entries are listed.
    EXPECT_EQ(shape(buildOutline(*attach(a))), "h0 m0 m1 h1");
}

TEST(ArticleOutline, NoHeadingPastTheLastSectionTitle)
{
    auto a = withSections({"Intro", "Body"});
    a.media = {{1'000'001, 'P', 40, "Claims a position never visited"}};
    // The headings take positions 0 and 1 and the walk ends with the last title, so position 40 is
    // not reached and its medium is left out without an error.
    EXPECT_EQ(shape(buildOutline(*attach(a))), "h0 h1");
}
