/*
 * Feeds content texts to the reader and compares the parsed book, the refusals and the reference
 * check with what each text should give. Syntax faults surface while parsing, as a ContentError
 * that names file and line, whereas references are judged afterwards by a separate check over the
 * finished book, so a text with a dangling link still parses. One large sample article drives the
 * main test through the helper functions, and small texts built on a shared article head drive the
 * tables of faults. The last test reads the real content folder and tallies which features its
 * articles use.
 */
#include "builder/ContentReader.h"

#include "builder/MediaRecords.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace qm::content;

namespace {

// Every call fills a new book, so cases cannot disturb each other. A ContentError passes through
// to the caller, and the name "t.txt" is what the expected messages start with.
Encyclopedia parse(std::string_view text)
{
    Encyclopedia book;
    ContentReader::parse(text, "t.txt", book);
    return book;
}

// The sample must stay free of dangling references, since the test also expects an empty check:
// its links, media codes and footnote marks all have their targets in this same text. Section, row
// and run positions are checked by index, so inserting a line here shifts the numbers expected
// below.
constexpr std::string_view kArticle = R"(; a comment
@article 000042
title: River Test
category: GEO
revised: 2001-05-17
media: pc000002
related: # See also
related: > 000043
related: 000043
date: -44-03-15 | An old date
date: 1900 | A year
place: Mouth | 31.5 | -29.25
topic: rivers
topic: Test, River

= Course {#course}
[indent 0 4 tight] The **river** runs *north*: H{sub:2}O and
km{sm:2}, see [[000043#sources|the sources]] and [[time:1900|1900]].

!media pc000001 pc000002
!inline pc000001
== Delta
!icon pc000001
!timeline tm000007 The river's year
!table flow flow by month
title: Monthly flow
head: Month | >Flow
row: May | 12{^1}{^A}
row: [[000043|June]] | 15
note: 1 | Measured.
note: A | Estimated.
!end
=== Birds
[centre fixed] x \* y

@article 000043
title: Other
category: SOC
= Sources {#sources}
Text.

@picture pc000001
title: A picture
disc: 2
article: 000042
size: 200 100
caption: First half,
caption: second half.
credit: Drawn.
print: no
hotspot: 1 2 30 40 link 000043
hotspot: 5 5 10 10 caption 5 captions
background #ffffff
rect 0 0 10 10 #ff0000 none
text 5 50 12 #000000 bold "Label with spaces"
polygon #00ff00 1,1 5,5 1,5

@picture pc000002
title: Second
)";

// A content text and the part of the message it must give.
struct Case {
    // Shown through SCOPED_TRACE, so a failure inside the loop tells which case it belongs to.
    const char* name;
    std::string text;
    // Searched for anywhere in the message, so it may be just the telling part of it.
    const char* expected;
};

const std::string kHead = "@article 000001\ntitle: T\ncategory: GEO\n";

/// The first paragraph of the sample article: its styles, indent and links.
void expectFirstParagraph(const Paragraph& p)
{
    // The style marks and link brackets are gone from the text, and the two source lines are
    // joined by one space, giving "and km2".
    EXPECT_EQ(p.body.text, "The river runs north: H2O and km2, see the sources and 1900.");
    EXPECT_TRUE(p.tight);
    ASSERT_TRUE(p.indent);
    EXPECT_EQ(*p.indent, std::pair(0, 4));
    // Runs stand in text order: bold "river", italic "north", the lowered 2 of H2O and the small 2
    // of km2. The fatal form stops the helper before it would index past the end.
    ASSERT_EQ(p.body.runs.size(), 4u);
    EXPECT_EQ(p.body.runs[0].style, Style::Bold);
    // Start and length count in the stripped text, not in the source: "river" starts at 4, after
    // "The ", although the source has two asterisks before it.
    EXPECT_EQ(p.body.text.substr(p.body.runs[0].start, p.body.runs[0].length), "river");
    EXPECT_EQ(p.body.runs[2].style, Style::Lowered);
    EXPECT_EQ(p.body.runs[3].style, Style::Small);
    ASSERT_EQ(p.body.links.size(), 2u);
    EXPECT_EQ(p.body.links[0].target.kind, LinkTarget::Kind::Section);
    EXPECT_EQ(p.body.links[0].target.name, "sources");
    // A link covers its shown words, while the part before the bar in the source goes into the
    // target.
    EXPECT_EQ(p.body.text.substr(p.body.links[0].start, p.body.links[0].length), "the sources");
    EXPECT_EQ(p.body.links[1].target.kind, LinkTarget::Kind::TimeFrame);
    EXPECT_EQ(p.body.links[1].target.year, 1900);
}

/// The sample article's table: title row, numeric column, marks, a link and a note.
void expectFlowTable(const Table& t)
{
    // The table's own title comes from the "!table" line. The "title:" row, "Monthly flow", is a
    // row of its own and does not replace it.
    EXPECT_EQ(t.title, "flow by month");
    // Sections count from 0 here, so the table under Delta, the second heading, belongs to section
    // 1.
    EXPECT_EQ(t.section, 1u);
    EXPECT_EQ(t.columns(), 2u);
    // One title, one head, two plain rows and two notes, kept in the order written.
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0].kind, TableRow::Kind::Title);
    EXPECT_TRUE(t.rows[1].cells[1].numeric);
    EXPECT_EQ(t.rows[2].cells[1].body.text, "12");
    // The marks are taken out of the cell's text and collected in order as one character each, so
    // "12{^1}{^A}" becomes the text "12" with the marks "1A".
    EXPECT_EQ(t.rows[2].cells[1].marks, "1A");
    EXPECT_EQ(t.rows[3].cells[0].body.links.size(), 1u);
    EXPECT_EQ(t.rows[5].kind, TableRow::Kind::Note);
    // A note row holds its mark as the text of its first cell, which is how a mark in another cell
    // can be matched to it.
    EXPECT_EQ(t.rows[5].cells[0].body.text, "A");
}

/// The sample article's first picture: its head, hot spots and drawing.
void expectFirstPicture(const Picture& pic)
{
    EXPECT_EQ(pic.disc, 2);
    EXPECT_EQ(pic.article, 42u);
    EXPECT_EQ(pic.width, 200);
    // Two caption lines in a row join with a space into one paragraph.
    EXPECT_EQ(pic.caption, "First half, second half.");
    EXPECT_FALSE(pic.printable);
    ASSERT_EQ(pic.hotSpots.size(), 2u);
    EXPECT_EQ(pic.hotSpots[0].target, "000043");
    EXPECT_EQ(pic.hotSpots[1].kind, HotSpot::Kind::Caption);
    // All that follows the word "caption" is the text, even when it starts with a digit as here,
    // so the 5 is not taken for another coordinate.
    EXPECT_EQ(pic.hotSpots[1].text, "5 captions");
    // Four commands in the order written: background, rect, text and polygon, which is why the
    // label is at index 2.
    ASSERT_EQ(pic.drawing.size(), 4u);
    EXPECT_EQ(pic.drawing[2].text, "Label with spaces");
    EXPECT_TRUE(pic.drawing[2].bold);
    // Three points of the polygon, x and y each, give six numbers.
    EXPECT_EQ(pic.drawing[3].numbers.size(), 6u);
}

} // namespace

TEST(ContentReader, ParsesEveryPartOfAnArticle)
{
    const Encyclopedia book = parse(kArticle);
    EXPECT_TRUE(ContentReader::check(book).empty());
    ASSERT_EQ(book.articles.size(), 2u);
    const Article& a = book.articles.at(42);
    EXPECT_EQ(a.title, "River Test");
    EXPECT_EQ(a.category, "GEO");
    EXPECT_EQ(a.revisedYear, 2001);
    EXPECT_EQ(a.revisedMonth, 5);
    EXPECT_EQ(a.revisedDay, 17);

    ASSERT_EQ(a.sections.size(), 3u);
    EXPECT_EQ(a.sections[0].name, "course");
    // The level is the number of equals signs less one: "==" gives 1 and "===" gives 2.
    EXPECT_EQ(a.sections[1].level, 1);
    EXPECT_EQ(a.sections[2].level, 2);
    EXPECT_EQ(a.sections[2].title, "Birds");

    // A fatal failure inside a helper returns from the helper alone. This wrapper ends the test as
    // well, so later lines do not run on a book already known to be wrong.
    ASSERT_NO_FATAL_FAILURE(expectFirstParagraph(a.sections[0].paragraphs[0]));
    EXPECT_EQ(a.sections[0].paragraphs[1].kind, Paragraph::Kind::MediaRow);
    EXPECT_EQ(a.sections[0].paragraphs[2].kind, Paragraph::Kind::InlinePicture);
    const auto& delta = a.sections[1].paragraphs;
    ASSERT_EQ(delta.size(), 3u);
    EXPECT_EQ(delta[0].kind, Paragraph::Kind::MediaIcon);
    EXPECT_EQ(delta[1].kind, Paragraph::Kind::TimelineIcon);
    EXPECT_EQ(delta[2].kind, Paragraph::Kind::TableIcon);
    // The paragraph keeps the key written after "!table", while the rows lie in the article's
    // table list.
    EXPECT_EQ(delta[2].table, "flow");
    const Paragraph& last = a.sections[2].paragraphs[0];
    EXPECT_TRUE(last.centred && last.fixedPitch);
    // A backslash before the asterisk keeps it as a plain character instead of opening a style.
    EXPECT_EQ(last.body.text, "x * y");

    // Media list: first use in the text, then the head's media lines.
    EXPECT_EQ(a.media, (std::vector<std::string>{"pc000001", "pc000002"}));
    ASSERT_EQ(a.timelines.size(), 1u);
    EXPECT_EQ(a.timelines[0].code, "tm000007");
    EXPECT_EQ(a.timelines[0].title, "The river's year");

    ASSERT_EQ(a.tables.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectFlowTable(a.tables[0]));

    // A "#" marks a heading, which carries text, and ">" marks a nested entry. The last line has
    // neither and names an article directly.
    ASSERT_EQ(a.related.size(), 3u);
    EXPECT_TRUE(a.related[0].heading);
    EXPECT_EQ(a.related[0].text, "See also");
    EXPECT_TRUE(a.related[1].nested);
    EXPECT_EQ(a.related[2].article, 43u);

    ASSERT_EQ(a.dates.size(), 2u);
    // Only the leading minus belongs to the year. The other hyphens separate the fields, so
    // "-44-03-15" reads as year -44, month 3, day 15.
    EXPECT_EQ(a.dates[0].year, -44);
    EXPECT_EQ(a.dates[0].month, 3);
    EXPECT_EQ(a.dates[0].day, 15);
    ASSERT_EQ(a.places.size(), 1u);
    // The numbers of a place are written latitude first, so the longitude is the last field.
    EXPECT_DOUBLE_EQ(a.places[0].longitude, -29.25);
    // A comma does not split a topic: each "topic:" line gives exactly one entry.
    EXPECT_EQ(a.topics, (std::vector<std::string>{"rivers", "Test, River"}));

    ASSERT_NO_FATAL_FAILURE(expectFirstPicture(book.pictures.at("pc000001")));
}

TEST(ContentReader, ReadsMoviesAndSoundClips)
{
    const Encyclopedia book = parse("@movie am000007\ntitle: M\nscene: orbit 3\n"
                                    "notes: A4:2 - C#5 Bb3\nbeat: 100\nbackground #000000\n"
                                    "@sound au000002\ntitle: S\nnotes: A3\n");
    const Picture& movie = book.pictures.at("am000007");
    EXPECT_EQ(movie.clip.kind, Clip::Kind::Animation);
    EXPECT_EQ(movie.clip.scene, "orbit");
    // The number after the scene's name is its length in seconds.
    EXPECT_EQ(movie.clip.seconds, 3);
    EXPECT_EQ(movie.clip.beatMs, 100);
    // The rest written as "-" counts as a note, so "A4:2 - C#5 Bb3" gives four.
    ASSERT_EQ(movie.clip.notes.size(), 4u);
    // Pitches follow equal temperament from A4 at 440 Hz, a semitone being a factor of 2^(1/12).
    // C#5 lies 4 semitones above, 440 * 2^(4/12) = 554.37, and Bb3 lies 11 below, 440 * 2^(-11/12)
    // = 233.08.
    EXPECT_DOUBLE_EQ(movie.clip.notes[0].hz, 440.0);
    EXPECT_EQ(movie.clip.notes[0].beats, 2);
    EXPECT_EQ(movie.clip.notes[1].hz, 0.0); // a rest
    EXPECT_NEAR(movie.clip.notes[2].hz, 554.37, 0.01);
    EXPECT_NEAR(movie.clip.notes[3].hz, 233.08, 0.01);
    EXPECT_EQ(movie.drawing.size(), 1u);
    EXPECT_EQ(book.pictures.at("au000002").clip.kind, Clip::Kind::Sound);
    EXPECT_DOUBLE_EQ(book.pictures.at("au000002").clip.notes[0].hz, 220.0);
}

TEST(ContentReader, TextIsStoredAsWindows1252)
{
    // The input is UTF-8 and the stored text has one byte a character: the two bytes C3 A9 become
    // E9, and the three bytes E2 80 93 of the en dash become 96. Offsets of runs and links can
    // therefore count bytes and characters alike.
    const Encyclopedia book = parse("@article 000001\ntitle: Caf\xC3\xA9 \xE2\x80\x93 A\n"
                                    "category: HUM\n= S\nx\n");
    EXPECT_EQ(book.articles.at(1).title, "Caf\xE9 \x96 A");
}

TEST(ContentReader, OnlineArticlesOfOtherKindsAreNumberedByTheirRin)
{
    // A two-letter prefix moves the number into a range of its own: "yb001903" becomes 5,000,000 +
    // 1903 and "sy000001" becomes 7,000,000 + 1. A plain six-digit code is its number as it
    // stands.
    const struct {
        const char* code;
        std::uint32_t number;
    } cases[] = {{"000950", 950}, {"yb001903", 5'001'903}, {"sy000001", 7'000'001}};
    for (const auto& c : cases) {
        const Encyclopedia book =
            parse(std::string("@article ") + c.code + "\ntitle: T\ncategory: HIS\n= S\nx\n");
        ASSERT_EQ(book.articles.count(c.number), 1u) << c.code;
        // The way back must give the same code, leading zeros included, so 950 comes out as
        // "000950".
        EXPECT_EQ(articleCode(c.number), c.code);
    }
}

TEST(ContentReader, RefusesBadInputWithFileAndLine)
{
    const std::string& head = kHead;
    // Each text has one fault, placed so that the lines before it are accepted. A second fault
    // higher up would be reported first and hide the one the case is for.
    const Case cases[] = {
        {"no block", "title: T\n", "t.txt:1: expected @article"},
        {"no title", "@article 000001\ncategory: GEO\n= S\n", "without a title"},
        {"bad category", "@article 000001\ntitle: T\ncategory: XYZ\n", "t.txt:3: unknown category"},
        {"bad number", "@article 12345\ntitle: T\n", "bad article number"},
        {"picture code", "@article pc000001\ntitle: T\n", "bad article number"},
        {"short online code", "@article yb1903\ntitle: T\n", "bad article number"},
        {"text before heading", head + "Text\n", "t.txt:4: expected \"key: value\""},
        {"unclosed bold", head + "= S\nA **b\n", "t.txt:5: '**' without"},
        {"unknown style", head + "= S\n{big:x}\n", "unknown style"},
        {"link without text", head + "= S\n[[000002]]\n", "[[target|text]]"},
        {"bad link", head + "= S\n[[12|x]]\n", "bad article number"},
        {"table without end", head + "= S\n!table t T\nrow: a\n", "without !end"},
        {"bad mark", head + "= S\n!table t T\nrow: a{^Z}\n!end\n", "bad footnote mark"},
        {"not cp1252", head + "= S\n\xE4\xB8\xAD\n", "t.txt:5: character without"},
        {"bad colour", "@picture pc000001\ntitle: P\nrect 0 0 1 1 red\n", "bad colour"},
        {"empty hotspot", "@picture pc000001\ntitle: P\nhotspot: 5 5 5 9 link 000001\n", "empty"},
        {"graticule on picture", "@picture pc000001\ntitle: P\ngraticule #000000 10\n",
         "bad drawing command"},
        {"label on picture", "@picture pc000001\ntitle: P\nlabel 5 5 10 #000000 \"X\"\n",
         "bad drawing command"},
        {"label without name", "@map mp000001\ntitle: M\nlabel 5 5 10 #000000\n",
         "bad drawing command"},
        {"map with pc code", "@map pc000001\ntitle: P\n", "mp codes"},
        {"twice", head + "= S\n" + head + "= S\n", "defined twice"},
        {"empty topic", head + "topic:\n= S\n", "topic wants"},
        {"caption link", "@picture pc000001\ntitle: P\ncaption: [[000001|x]]\n", "no links"},
        {"caption style", "@picture pc000001\ntitle: P\ncaption: km{sm:2}\n", "bold and italic"},
        {"sound 0", "@picture pc000001\ntitle: P\nhotspot: 0 0 5 5 sound 0\n", "above 0"},
        {"hotspot kind", "@picture pc000001\ntitle: P\nhotspot: 0 0 5 5 jump 000001\n",
         "link, caption or sound"},
        {"unnamed member", "@picture pc000001\ntitle: P\ngroup: pc000002\n", "CODE and a name"},
        {"bad member", "@picture pc000001\ntitle: P\noverlay: xx000002 X\n", "bad media code"},
        {"sound with picture code", "@sound pc000001\ntitle: S\nnotes: C4\n", "au00 codes"},
        {"picture with movie code", "@picture vd000001\ntitle: P\n", "am00 or vd00"},
        {"movie without scene", "@movie vd000001\ntitle: M\n", "has no scene"},
        {"sound without notes", "@sound au000001\ntitle: S\n", "has no notes"},
        {"bad note", "@sound au000001\ntitle: S\nnotes: C4 H4\n", "bad note \"H4\""},
        {"long note", "@sound au000001\ntitle: S\nnotes: C4:17\n", "1 to 16 beats"},
        {"sound on disc 2", "@sound au000001\ntitle: S\ndisc: 2\nnotes: C4\n", "disc 1"},
        {"scene on a sound", "@sound au000001\ntitle: S\nscene: orbit 2\n", "unknown picture key"},
        {"copy", "@picture pc000001\ntitle: P\ncopy: maybe\n", "copy is yes or no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reaching the next line means that nothing was thrown, so the case fails there. Only
            // ContentError is caught: an exception of another type is no proper refusal and fails
            // the whole test.
            parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ContentReader, CheckFindsDanglingReferences)
{
    const std::string& head = kHead;
    // These texts are all well formed, since parsing happens outside any try block and a
    // ContentError would end the test. What is wrong with each shows only when its references are
    // looked up.
    const Case cases[] = {
        {"missing article", head + "= S\n[[000009|x]]\n", "missing article 000009"},
        {"missing section", head + "= S\n[[000001#nope|x]]\n", "missing section 000001#nope"},
        {"missing table", head + "= S\n[[000001#table:t|x]]\n", "missing table"},
        {"no tables", head + "= S\n[[000001#tables|x]]\n", "which has none"},
        {"missing picture", head + "= S\n!media pc000005\n", "missing picture pc000005"},
        {"missing related", head + "related: 000007\n= S\nx\n", "related article 000007"},
        {"note missing", head + "= S\n!table t T\nrow: a{^3}\n!end\n", "mark 3 has no note"},
        {"hot spot", "@picture pc000001\ntitle: P\nhotspot: 0 0 5 5 link 000003\n",
         "missing 000003"},
        {"group member", "@picture pc000001\ntitle: P\ngroup: pc000004 Four\n",
         "group names missing pc000004"},
        {"overlay member", "@picture pc000001\ntitle: P\noverlay: 000004 Four\n",
         "overlay list names missing 000004"},
        {"timeline twice", head + "= S\n!timeline tm000001 A\n!timeline tm000001 B\n",
         "used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = ContentReader::check(parse(c.text));
        // Exactly one problem is wanted, so a fault that is reported twice, or that draws a
        // further complaint, fails too. The fatal form also guards the index on the next line.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST(ContentReader, CaptionsKeepParagraphsStylesAndLists)
{
    // The group and overlay lines name items that this text does not define. Parsing accepts that,
    // and the test does not call the reference check.
    const Encyclopedia book = parse("@picture pc000001\n"
                                    "title: P\n"
                                    "caption: One *two*\n"
                                    "caption: **three**.\n"
                                    "caption:\n"
                                    "caption:\n"
                                    "caption: Four *five*\n"
                                    "copy: no\n"
                                    "hotspot: 0 0 5 5 sound 17\n"
                                    "group: 000001 The article\n"
                                    "overlay: pc000002 A layer\n");
    const Picture& pic = book.pictures.at("pc000001");
    // In the plain caption a paragraph break shows as a single space, and the styles are dropped.
    EXPECT_EQ(pic.caption, "One two three. Four five");
    // The break is an offset into the plain caption: "One two three." is 14 characters long. The
    // two empty caption lines in a row make one break, not two.
    EXPECT_EQ(pic.captionBreaks, (std::vector<std::size_t>{14}));
    // In the bytes, 81 opens italic, 82 opens bold and 80 closes either, and the break at 14
    // becomes two line ends in place of the space. The literal is split before "five" because a
    // hex escape takes in every hex digit that follows, and the f would be read as part of it.
    EXPECT_EQ(qm::builder::captionBytes(pic), "One \x81two\x80 \x82three\x80.\r\n\r\nFour \x81"
                                              "five\x80");
    // The text has no "print:" line, so this is the default. Copying is refused separately and
    // does not affect printing.
    EXPECT_TRUE(pic.printable);
    EXPECT_FALSE(pic.copyable);
    ASSERT_EQ(pic.hotSpots.size(), 1u);
    EXPECT_EQ(pic.hotSpots[0].kind, HotSpot::Kind::Sound);
    EXPECT_EQ(pic.hotSpots[0].sound, 17u);
    ASSERT_EQ(pic.group.size(), 1u);
    // The member's code ends at the first space and the rest of the line is its name, spaces
    // included.
    EXPECT_EQ(pic.group[0].name, "The article");
    ASSERT_EQ(pic.overlays.size(), 1u);
    EXPECT_EQ(pic.overlays[0].code, "pc000002");
}

// The sample encyclopedia itself: it reads clean and has what the reader's features need, and
// across its articles it uses every paragraph kind, style, table row kind and link kind.
TEST(SampleContent, ReadsCleanAndCoversEveryFeature)
{
    // The folder comes from a macro that the build must define as a string literal.
    const Encyclopedia book = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    EXPECT_TRUE(ContentReader::check(book).empty());
    EXPECT_GE(book.articles.size(), 120u);
    // These count articles, not items: an article with five tables adds one to withTables.
    std::size_t withTables = 0, withDates = 0, withPlaces = 0, withInline = 0, withRelated = 0,
                withTopics = 0;
    std::set<std::string> categories;
    // The sets keep distinct values, so their sizes below tell how many different kinds occur,
    // however often each is used.
    std::set<Paragraph::Kind> paragraphKinds;
    std::set<Style> styles;
    std::set<LinkTarget::Kind> linkKinds;
    std::set<TableRow::Kind> rowKinds;
    std::set<int> levels;
    bool centred = false, fixedPitch = false, tight = false, indented = false, marked = false;
    // Shared by paragraphs and table cells, so a style or link kind that occurs only inside a
    // table still counts as covered.
    auto collect = [&](const RichText& t) {
        for (const qm::content::Run& r : t.runs)
            styles.insert(r.style);
        for (const Link& l : t.links)
            linkKinds.insert(l.target.kind);
    };
    for (const auto& [n, a] : book.articles) {
        categories.insert(a.category);
        withTables += !a.tables.empty();
        withDates += !a.dates.empty();
        withPlaces += !a.places.empty();
        withRelated += !a.related.empty();
        withTopics += !a.topics.empty();
        EXPECT_GE(a.sections.size(), 2u) << a.title;
        // The contributors pages are plain credits.
        if (n < kFirstContributorsPage) {
            EXPECT_FALSE(a.media.empty()) << a.title;
        }
        // Started afresh for each article, unlike the flags declared before the loop, which gather
        // over the whole book.
        bool inlinePicture = false, linked = false;
        for (const Section& s : a.sections) {
            levels.insert(s.level);
            for (const Paragraph& p : s.paragraphs) {
                paragraphKinds.insert(p.kind);
                inlinePicture |= p.kind == Paragraph::Kind::InlinePicture;
                linked |= !p.body.links.empty();
                centred |= p.centred;
                fixedPitch |= p.fixedPitch;
                tight |= p.tight;
                indented |= p.indent.has_value();
                collect(p.body);
            }
        }
        for (const Table& t : a.tables) {
            for (const TableRow& r : t.rows) {
                rowKinds.insert(r.kind);
                for (const TableCell& c : r.cells) {
                    marked |= !c.marks.empty();
                    collect(c.body);
                }
            }
        }
        withInline += inlinePicture;
        // Only links in paragraphs set this flag. An article whose links all stand in table cells
        // would fail here.
        EXPECT_TRUE(linked) << a.title << " links nowhere";
    }
    EXPECT_EQ(categories.size(), 8u);
    EXPECT_GE(withTables, 100u);
    EXPECT_GE(withDates, 100u);
    EXPECT_GE(withPlaces, 60u);
    EXPECT_GE(withInline, 40u);
    EXPECT_GE(withRelated, 120u);
    EXPECT_GE(withTopics, 120u);
    // Exact sizes, not minimums: dropping the last use of a kind from the sample content fails the
    // test.
    EXPECT_EQ(paragraphKinds.size(), 6u);
    EXPECT_EQ(styles.size(), 8u); // every style but plain
    EXPECT_EQ(linkKinds.size(), 5u);
    EXPECT_EQ(rowKinds.size(), 5u);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(centred && fixedPitch && tight && indented && marked);
    // At least one picture must be on disc 2 and, below, at least one must be a map. A single
    // entry could meet both.
    EXPECT_TRUE(std::any_of(book.pictures.begin(), book.pictures.end(),
                            [](const auto& p) { return p.second.disc == 2; }));
    EXPECT_TRUE(std::any_of(book.pictures.begin(), book.pictures.end(),
                            [](const auto& p) { return p.second.map; }));
}
