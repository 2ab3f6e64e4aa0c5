#include "builder/ArticleRecords.h"

#include "article/ArticleControlRecord.h"
#include "builder/ContentReader.h"

#include <gtest/gtest.h>

using namespace qm::builder;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

constexpr std::string_view kBook = R"(@article 000042
title: River
category: GEO
revised: 2001-05-17
media: mp000003
related: # See also
related: > 000043
= Course
See [[000043#mouth|the mouth]] and [[time:1900|1900]].
!inline pc000001
!media pc000001 pc000002
== Delta
!icon pc000002
!timeline tm000007 The river's year
!table flow Flow
head: Month | >Flow
row: May | 12{^1}{^A}
note: 1 | Measured.
note: A | Estimated.
!end
=== Birds
[indent 0 4] One.

[indent 0 4] Two [[000043#table:t|there]].

@article 000043
title: Sea
category: GEO
= Shore
Text.
= Mouth {#mouth}
!table t T
row: [[000042#tables|back]]
!end

@picture pc000001
title: One
@picture pc000002
title: Two
@map mp000003
title: Map
)";

ArticleControlRecord build(const Encyclopedia& book, std::uint32_t number,
                           const std::map<std::string, PictureGifs>& gifs)
{
    return ArticleControlRecord(
        writeArticleRecord(articleDraft(book.articles.at(number), book, gifs)));
}

} // namespace

// The record the builder writes for an article, read back by the reader's own decoder.
TEST(ArticleRecords, ArticleReadsBackAsWritten)
{
    Encyclopedia book;
    ContentReader::parse(kBook, "t.txt", book);
    ASSERT_TRUE(ContentReader::check(book).empty());
    // A tiny stand-in picture: the decoder only looks for the GIF signature.
    std::map<std::string, PictureGifs> gifs;
    gifs["pc000001"].small = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    const ArticleControlRecord r = build(book, 42, gifs);

    EXPECT_EQ(r.title(), "River");
    EXPECT_EQ(r.dataVersion(), kArticleDataVersion);
    EXPECT_EQ(r.revisionStamp(), 51701); // 05/17/01
    ASSERT_EQ(r.sectionCount(), 3);
    EXPECT_EQ(r.sectionTitles()[0], "Course");
    EXPECT_EQ(r.sectionTitles()[1], "  Delta");
    EXPECT_EQ(r.sectionTitles()[2], "    Birds");
    // Sections are named by their place counted from 1.
    EXPECT_EQ(r.mapSectionNumber(2), 1);

    // Links in text order; a section link names the target's section number.
    ASSERT_EQ(r.linkTargets().size(), 3u);
    EXPECT_EQ(r.linkTargets()[0], "qm://000043(2)");
    EXPECT_EQ(r.linkTargets()[1], "tf://A1900D");
    EXPECT_EQ(r.linkTargets()[2], "qm://000043(T1)");
    ASSERT_EQ(r.anchors().size(), 3u);
    EXPECT_EQ(r.anchors()[0].section(), 0);
    EXPECT_EQ(r.anchors()[0].start(), 4);
    EXPECT_EQ(r.anchors()[0].length(), 9);
    EXPECT_EQ(r.anchors()[2].section(), 2);
    EXPECT_EQ(r.anchors()[2].start(), 4 + 4); // after "One." of the same section

    // Media list: first use in the text, then the head's; outline places after each
    // section's tables.
    ASSERT_EQ(r.mediaItemCount(), 3);
    EXPECT_EQ(r.mediaEntries()[0].rin, 1000001u);
    EXPECT_EQ(r.mediaEntries()[0].kind, 'P');
    EXPECT_EQ(r.mediaEntries()[2].kind, 'M');
    EXPECT_EQ(r.mediaEntries()[0].outlinePosition, 1); // Course=0, pc000001, pc000002
    EXPECT_EQ(r.mediaEntries()[1].outlinePosition, 2);
    ASSERT_EQ(r.tableEntries().size(), 1u);
    EXPECT_EQ(r.tableEntries()[0].outlinePosition, 4); // Delta=3, then its table
    EXPECT_EQ(r.tableEntries()[0].number, 0) << "numbers equal indexes, as table icons name them";
    EXPECT_EQ(r.mediaEntries()[2].outlinePosition, 6); // Birds=5, then the head's media
    EXPECT_EQ(r.mediaTitles()[2], "Map");

    // Footnote marks: the cell "12" carries 1 and A after its text; note A's piece has its
    // mark before the text.
    const qm::ArticleTableBlock& table = r.tableBlocks().at(0);
    ASSERT_EQ(table.pieceCount, 6); // Month, Flow, May, 12, two notes
    auto piece = [&](int i) { return r.data().subspan(table.pieces + std::size_t(i) * 10, 10); };
    EXPECT_EQ(piece(3)[7], 0x02 | 0x08 | (1 << 4));
    EXPECT_EQ(piece(3)[8] & 0x0F, 0xA);
    EXPECT_EQ(piece(5)[7], 0x01 | (0xA << 4));

    ASSERT_EQ(r.timelineCount(), 1);
    EXPECT_EQ(r.timelineTitles()[0], "The river's year");
    EXPECT_EQ(r.inlinePictures().size(), 1u);
    ASSERT_EQ(r.relatedTitles().size(), 2u);
    EXPECT_EQ(r.relatedTitles()[1], "Sea");
    EXPECT_EQ(r.relatedEntries()[1].nested, true);
    EXPECT_EQ(r.relatedLinks()[0], "qm://000043");

    // The table of the other article links back to this one's tables.
    const ArticleControlRecord sea = build(book, 43, gifs);
    ASSERT_EQ(sea.tableBlocks().size(), 1u);
    EXPECT_EQ(sea.tableBlocks()[0].linkCount, 1);
}

// Each kind of table row is written with its row kind, heading flag and the style of its plain
// text; notes go after the other rows.
TEST(ArticleRecords, TableRowKindsAndTheirPlainStyles)
{
    Encyclopedia book;
    ContentReader::parse("@article 000001\ntitle: T\ncategory: GEO\n= S\n!table k K\n"
                         "note: 1 | Measured.\ntitle: Levels\nhead: Month\nrow: May\n"
                         "wide: All year\n!end\n",
                         "t.txt", book);
    const ArticleControlRecord r = build(book, 1, {});
    const qm::ArticleTableBlock& table = r.tableBlocks().at(0);
    ASSERT_EQ(table.rowCount, 5);
    ASSERT_EQ(table.pieceCount, 5);
    struct Case {
        const char* row;
        int kind;
        int heading;
        int style;
    };
    const Case cases[] = {
        {"title", 0, 0, 6}, {"head", 2, 1, 1}, {"row", 1, 0, 0},
        {"wide", 3, 0, 0},  {"note", 6, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row);
        const auto row = r.data().subspan(table.rows + i * qm::ArticleTableBlock::kRowSize);
        const auto piece = r.data().subspan(table.pieces + i * qm::ArticleTableBlock::kPieceSize);
        EXPECT_EQ(row[0], cases[i].kind);
        EXPECT_EQ(row[1], cases[i].heading);
        EXPECT_EQ(piece[6], cases[i].style);
    }
}

TEST(ArticleRecords, RefusesWhatARecordCannotHold)
{
    Encyclopedia book;
    std::string text = "@article 000001\ntitle: T\ncategory: GEO\n= S\nSee [[000001|" +
                       std::string(128, 'x') + "]].\n";
    ContentReader::parse(text, "t.txt", book);
    EXPECT_THROW(articleDraft(book.articles.at(1), book, {}), std::invalid_argument);

    // An inline picture that was not drawn.
    Encyclopedia other;
    ContentReader::parse("@article 000001\ntitle: T\ncategory: GEO\n= S\n!inline pc000001\n"
                         "@picture pc000001\ntitle: P\n",
                         "t.txt", other);
    EXPECT_THROW(articleDraft(other.articles.at(1), other, {}), std::invalid_argument);
}
