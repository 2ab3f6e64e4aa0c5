/*
 * Runs topic queries against small indexes and compares the ranked titles, scores and references
 * with expected values. Most tests build headings as drafts, have the writer turn them into index
 * files in a temporary folder, then open and query those files. Two tests lay down the bytes by
 * hand, to fix the file layout and the handling of damaged data apart from the writer. Headings
 * must be added before the files are written, and results read from an index belong to its latest
 * query. The final test exercises the topic reference alone, without an index.
 */
#include "search/subject/SubjectIndex.h"

#include "RecordingSink.h"
#include "builder/SubjectIndexWriter.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "search/subject/SearchHitQuery.h"
#include "search/subject/TPReference.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::SubjectEntryDraft;
using qm::SubjectHeadingDraft;
using qmtest::Bytes;

namespace {

// Entry i gets the number firstRin + i and the hit value i, so two headings with the same count
// and the same firstRin hold identical entries. The engine can then treat them as one topic filed
// twice; pass another firstRin, as with 500 and 501 below, to keep them apart.
SubjectHeadingDraft heading(std::string title, int entries, std::uint8_t flags = 0,
                            std::int32_t firstRin = 100)
{
    SubjectHeadingDraft h;
    h.displayTitle = std::move(title);
    h.flags = flags;
    for (int i = 0; i < entries; ++i)
        h.entries.push_back({firstRin + i, std::uint32_t(i), 0, "entry " + std::to_string(i)});
    return h;
}

// A subject index written by the builder into a temporary folder.
struct Index {
    // Comes before the index so that it is destroyed after it, and the folder stays while the
    // files are in use.
    QTemporaryDir dir;
    qm::SubjectIndexWriter writer;
    qm::SubjectIndex index;

    // Writes whatever has been added so far, so every add() must come first. A failed ASSERT here
    // returns only from this helper, and the calling test carries on.
    void open()
    {
        writer.write(dir.path(), dir.path());
        ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    }
    // Runs a fresh query, so later checks through index.result() see the results of the latest
    // titles() call. The titles are copied into strings and outlive the next query.
    std::vector<std::string> titles(const char* query)
    {
        index.query(query);
        std::vector<std::string> out;
        for (int i = 0; i < index.count(); ++i)
            out.emplace_back(index.result(i).fields.title);
        return out;
    }
};

using Titles = std::vector<std::string>;

} // namespace

// "Georgia" has the most entries, 20, yet must stay out of the results: a shared beginning is not
// a matching word.
TEST(SubjectIndex, RanksByClassPluralAndScore)
{
    Index x;
    x.writer.add(heading("George Washington", 3));
    x.writer.add(heading("George Washington Bridge", 9));
    x.writer.add(heading("Washington, George", 2, 0, 500));
    x.writer.add(heading("Washington", 7));
    x.writer.add(heading("George Washington Carver", 4));
    x.writer.add(heading("Georgia", 20));
    x.open();
    // Class 1 as typed and inverted (score 2 x 10 x 1.2 below 3 x 10 x 1.2), then class 2.
    EXPECT_EQ(x.titles("George Washington"),
              (Titles{"George Washington", "Washington, George", "George Washington Bridge",
                      "George Washington Carver"}));
    // 3 entries x 10 x 1.2 = 36.
    EXPECT_EQ(x.index.result(0).score, 36);
    EXPECT_EQ(x.index.result(0).cls, 1);
    EXPECT_EQ(x.index.result(2).cls, 2);
    // A query already in inverted form is matched only that way.
    EXPECT_EQ(x.titles("Washington, George"), (Titles{"Washington, George"}));
    EXPECT_EQ(x.titles("Washington, G"), (Titles{"Washington, George"}));
    EXPECT_EQ(x.index.result(0).cls, 1);
    // "Georgia" alone does not match either, since the heading ends before the query's second
    // word.
    EXPECT_EQ(x.titles("Georgia Washington"), Titles{});
}

// "Oaks" with 2400 stands above "Oak Leaf" with 2500, which shows that class is compared before
// score. "Oak" and "Oaks" are both class 1 and are parted by the plural ending.
TEST(SubjectIndex, ScoresAboveTheRankWordStayInOrder)
{
    Index x;
    x.writer.add(heading("Oak", 255, qm::kSiScoreBonus)); // 255 x 10 x 1.1 x 1.2 = 3366
    x.writer.add(heading("Oaks", 200));                   // 200 x 10 x 1.2 = 2400
    x.writer.add(heading("Oak Tree", 100));
    x.writer.add(heading("Oak Leaf", 250, qm::kSiNoBonus)); // 2500
    x.open();
    // Class 1 before class 2, no plural before a plural ending, then the score in full.
    EXPECT_EQ(x.titles("oak"), (Titles{"Oak", "Oaks", "Oak Leaf", "Oak Tree"}));
    EXPECT_EQ(x.index.result(0).score, 3366);
    EXPECT_EQ(x.index.result(1).plural, 1);
    EXPECT_EQ(x.index.result(2).score, 2500);
}

// The exact heading has one entry against five, so it can lead only through its class. With the
// no-bonus flag on the sole class-1 match that lead is lost.
TEST(SubjectIndex, ClassOneOnlyFromNoBonusRecordsIsDemoted)
{
    Index x;
    x.writer.add(heading("Lake", 1, qm::kSiNoBonus));
    x.writer.add(heading("Lake Erie", 5));
    x.open();
    // Demoted to class 2 and sorted by score: the larger class-2 heading comes first.
    EXPECT_EQ(x.titles("lake"), (Titles{"Lake Erie", "Lake"}));
    EXPECT_EQ(x.index.result(1).cls, 2);

    // The same two headings without the flag: class 1 holds, and the smaller heading stays in
    // front.
    Index y;
    y.writer.add(heading("Lake", 1));
    y.writer.add(heading("Lake Erie", 5));
    y.open();
    EXPECT_EQ(y.titles("lake"), (Titles{"Lake", "Lake Erie"}));
}

TEST(SubjectIndex, PreferredAndQualifiedHeadingsComeFirst)
{
    Index x;
    x.writer.add(heading("Mercury [element]", 9));
    x.writer.add(heading("Mercury [planet]", 2));
    x.writer.add(heading("Mercury [god]", 5));
    x.open();
    // The qualifier lifts the planet, with only 2 entries, above headings with 9 and 5. Those that
    // do not fit it are still listed, in score order.
    EXPECT_EQ(x.titles("mercury [planet]"),
              (Titles{"Mercury [planet]", "Mercury [element]", "Mercury [god]"}));
    EXPECT_EQ(x.index.qualifier(), "PLANET");
    // Cutting the last character leaves a single P, which still picks out the planet: the
    // beginning of a qualifier is enough.
    EXPECT_EQ(x.titles("mercury [pl"), // no closing bracket: the last character is cut all the same
              (Titles{"Mercury [planet]", "Mercury [element]", "Mercury [god]"}));
    // With no qualifier the order is by score alone: 9, 5, then 2 entries.
    EXPECT_EQ(x.titles("mercury"),
              (Titles{"Mercury [element]", "Mercury [god]", "Mercury [planet]"}));

    // "Seals" has one entry against nine and leads only because of its flag. "Seal" comes last, as
    // it matches through a plural ending.
    Index y;
    y.writer.add(heading("Seals, animal", 9));
    y.writer.add(heading("Seals", 1, qm::kSiPreferExact));
    y.writer.add(heading("Seal", 9));
    y.open();
    // The heading equal to the query is preferred over the larger class-1 match.
    EXPECT_EQ(y.titles("seals"), (Titles{"Seals", "Seals, animal", "Seal"}));
}

TEST(SubjectIndex, JuniorAndSeniorRecordsAreWeak)
{
    Index x;
    x.writer.add(heading("King", 2, qm::kSiWeakWithJr));
    x.writer.add(heading("King, Billie Jean", 3));
    x.open();
    // The suffix is taken off the query, leaving KING. The heading flagged as weak with Jr is then
    // dropped, though it equals that word.
    EXPECT_EQ(x.titles("King, Jr."), (Titles{"King, Billie Jean"}));
    // Without the suffix the flag has no effect, and 3 entries rank above 2.
    EXPECT_EQ(x.titles("King"), (Titles{"King, Billie Jean", "King"}));
}

// Numbering from 1000 gives all titles the same length, so their text order is also their number
// order.
TEST(SubjectIndex, AtMostOneHundredTopics)
{
    Index x;
    for (int i = 0; i < 150; ++i)
        x.writer.add(heading("Bird " + std::to_string(1000 + i), 1));
    x.open();
    x.index.query("bird");
    EXPECT_EQ(x.index.count(), 100);
}

// Both headings hold entries 100 to 102. The one matching as typed is kept, and the inverted one,
// found second, is left out. In the first test the entries differ and both forms are listed.
TEST(SubjectIndex, PassBSkipsHeadingsFiledWithTheSameEntries)
{
    Index x;
    x.writer.add(heading("George Washington", 3));
    x.writer.add(heading("Washington, George", 3)); // the same articles under the other form
    x.open();
    EXPECT_EQ(x.titles("george washington"), (Titles{"George Washington"}));
}

TEST(SubjectIndex, LongFirstWordIsSearchedWhole)
{
    // Many "TOWN ..." headings with big records: "TOWN" alone spans more than 10 blocks.
    Index x;
    for (int i = 0; i < 400; ++i)
        x.writer.add(heading("Town " + std::to_string(1000 + i), 30));
    x.open();
    // The wanted heading is the last of the 400, so it is out of reach unless the number helps to
    // choose where reading starts.
    x.index.query("town 1399");
    ASSERT_EQ(x.index.count(), 1);
    EXPECT_EQ(x.index.result(0).fields.title, "Town 1399");
    EXPECT_LE(x.index.bytesRead(), qm::kSiMaxRead * 2);
}

// Two limits apply one after the other: 2100 matches are cut to 2000 with a message, and then to
// 100 topics.
TEST(SubjectIndex, BoundsAreCutAndSaid)
{
    Index x;
    for (int i = 0; i < 2100; ++i)
        x.writer.add(heading("Ant " + std::to_string(10000 + i), 0));
    x.writer.add(heading("Zebra", 1));
    x.open();
    RecordingSink sink;
    x.index.query("ant");
    EXPECT_EQ(x.index.count(), 100);
    EXPECT_EQ(sink.messages.filter("only the best 2000").size(), 1);
    // Without entries all scores are 0, so the tie leaves the headings in text order.
    EXPECT_EQ(x.index.result(0).fields.title, "Ant 10000");

    sink.messages.clear();
    // The query is 304 characters long, 4 for "ant " and 300 more, so it is shortened and
    // reported. The long run of x then matches no heading.
    x.index.query("ant " + std::string(300, 'x'));
    EXPECT_EQ(sink.messages.filter("first 198 characters").size(), 1);
    EXPECT_EQ(x.index.count(), 0);
}

TEST(SubjectIndex, ReadsHandMadeBytes)
{
    // Block 0: a tail of nothing, the marker, then two records; the second one is followed by a
    // record size of 0. The master index has one key, "ZEBRA".
    Bytes subject;
    subject.zeros(3).text("%FIRST-REC%");
    Bytes first;
    // The first two bytes hold the record size and stay 0 until the record is complete. The byte
    // before the 32-bit number is the entry count: 1 here, 0 in the second record.
    first.u16le(0)
        .u16le(0)
        .u8(0)
        .u8(1)
        .u32le(1)
        .cstr("APPLE")
        .cstr("Apple")
        .u32le(20)
        .u32le(0x0A000102)
        .u8(1)
        .u8(3)
        .cstr("Apples of the world");
    QByteArray r1 = first.data();
    // Fills in the low byte of the little-endian size, which counts the size field itself. This
    // works only while a record is shorter than 256 bytes.
    r1[0] = char(r1.size());
    Bytes second;
    second.u16le(0).u16le(0).u8(0).u8(0).u32le(2).cstr("ZEBRA").cstr("Zebra");
    QByteArray r2 = second.data();
    r2[0] = char(r2.size());
    subject.raw(r1).raw(r2).u16le(0);
    Bytes master;
    // "apple" sorts before this only key and "zebra" equals it, so the two queries cover both
    // sides of the block choice.
    master.u8(0).text("ZEBRA");

    QTemporaryDir dir;
    // Written in lower case here and in upper case in the damaged-files test: the file is found
    // under either spelling.
    qmtest::writeFile(dir.path() + "/master.ndx", master);
    qmtest::writeFile(dir.path() + "/SSUBJECT.NDX", subject);
    CSearchHitQuery q;
    ASSERT_TRUE(q.Open(qm::SiPaths{dir.path(), dir.path()}));
    CReferenceList list;
    q.Query("apple", list);
    ASSERT_EQ(list.GetCount(), 1);
    auto* topic = dynamic_cast<CTPReference*>(list.GetAt(0));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->GetTitle(), "Apple");
    EXPECT_EQ(topic->GetOrigin(), CReference::kOriginTopic);
    EXPECT_EQ(topic->GetListLevel(), 0);
    ASSERT_EQ(topic->GetChildList()->GetCount(), 1);
    auto* entry = dynamic_cast<const CTPReference*>(topic->GetChildList()->GetAt(0));
    EXPECT_EQ(entry->GetTitle(), "Apples of the world");
    EXPECT_EQ(entry->GetExtraText(), ", with picture and map");
    EXPECT_EQ(entry->GetHitList()->GetAt(0)->GetPacked(), 0x0A000102u);

    // Empties the list so that the next count covers the second query alone.
    list.DeleteAll();
    q.Query("zebra", list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetChildList()->GetCount(), 0); // listed, with an empty list
}

TEST(SubjectIndex, DamagedFilesAreReported)
{
    RecordingSink sink;
    QTemporaryDir dir;
    qm::SubjectIndex index;
    // The folder is empty, so opening stops at the master file and reports only that. Once that
    // file exists, the second attempt gets as far as the subject file.
    EXPECT_FALSE(index.open({dir.path(), dir.path()}));
    qmtest::writeFile(dir.path() + "/MASTER.NDX", Bytes().u8(0).text("ZZZZZ"));
    EXPECT_FALSE(index.open({dir.path(), dir.path()}));
    EXPECT_EQ(sink.messages, (QStringList{">>> Error opening master index file",
                                          ">>> Error opening sorted subject index file"}));

    // No marker; then a record whose size runs past the bytes read.
    sink.messages.clear();
    qmtest::writeFile(dir.path() + "/SSUBJECT.NDX", Bytes().zeros(100));
    // Opening succeeds on 100 zero bytes because the content is not looked at until a query reads
    // it.
    ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    index.query("apple");
    EXPECT_EQ(sink.messages, QStringList{">>> First record indicator not found in subject index"});
    EXPECT_EQ(index.count(), 0);
    sink.messages.clear();
    // The record claims 5000 bytes in a file of a few dozen. It is passed over without a message,
    // unlike the missing marker.
    qmtest::writeFile(dir.path() + "/SSUBJECT.NDX", Bytes()
                                                        .text("%FIRST-REC%")
                                                        .u16le(5000)
                                                        .u16le(0)
                                                        .u8(0)
                                                        .u8(0)
                                                        .u32le(0)
                                                        .cstr("APPLE")
                                                        .cstr("Apple"));
    ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    index.query("apple");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(index.count(), 0);
}

TEST(SubjectIndex, EntriesTakeTheirLinksFromTheRinTable)
{
    Index x;
    SubjectHeadingDraft h;
    h.displayTitle = "Volcano";
    // Covers each kind of key: a linked article, a subheading, both cross references, plain text,
    // and a number with extra bits above the usual range. The last must lose those bits and be
    // looked up as 20.
    h.entries = {
        {2000123, 0x02000305, 17, "Volcano"}, {qm::kSiSubHeading, 0, 0, "Famous eruptions"},
        {qm::kSiSee, 0, 0, "Mountain"},       {qm::kSiSeeAlso, 0, 0, "Lava"},
        {qm::kSiNoLink, 0, 0, "Plain text"},  {std::int32_t(0x05000000 | 20), 0, 0, "High bits"},
    };
    x.writer.add(h);
    x.open();
    // In the second row, 0x05000040 splits into block count 5 and block number 0x40, and the
    // character before it is the disc, '2'.
    qm::RomLinkTable table(
        {{20, '2', '0', '0', '1', 7}, {2000123, '3', '6', '1', '2', 0x05000040}});
    qm::ReferenceServices services;
    services.romLinks = &table;
    qm::setReferenceServices(services);

    x.index.query("volcano");
    ASSERT_EQ(x.index.count(), 1);
    CTPReference topic;
    x.index.fillTopic(0, topic);
    EXPECT_EQ(topic.GetEntryCount(), 6);
    EXPECT_EQ(topic.GetHeadingText(), "Volcano");
    CReferenceList entries;
    // Needs only the filled topic, not a result number, which is why it can be repeated after
    // another query below.
    x.index.fillEntries(topic, entries);
    // Links are copied from the table while the entries are filled, so it can be taken away before
    // the checks.
    qm::setReferenceServices({});
    ASSERT_EQ(entries.GetCount(), 6);

    struct Want {
        const char* title;
        std::uint32_t rin;
        std::uint32_t kind;
        int level;
        int disc;
    };
    // Cross references gain "See" or "See also" in front of their text. Subheadings sit at level 2
    // and the rest at level 3; entries without a link fall back to number 0, disc 0 and the
    // article type.
    const Want want[] = {
        {"Volcano", 2000123, MEDIA_MAP, 3, 2},    {"Famous eruptions", 0, MEDIA_ARTICLE, 2, 0},
        {"See Mountain", 0, MEDIA_ARTICLE, 3, 0}, {"See also Lava", 0, MEDIA_ARTICLE, 3, 0},
        {"Plain text", 0, MEDIA_ARTICLE, 3, 0},   {"High bits", 20, MEDIA_ARTICLE, 3, 1},
    };
    for (int i = 0; i < 6; ++i) {
        auto* e = dynamic_cast<CTPReference*>(entries.GetAt(i));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetTitle(), want[i].title);
        EXPECT_EQ(e->GetRin(), want[i].rin) << i;
        EXPECT_EQ(e->GetMediaType(), want[i].kind) << i;
        EXPECT_EQ(e->GetListLevel(), want[i].level) << i;
        EXPECT_EQ(e->GetDisc(), want[i].disc) << i;
        EXPECT_EQ(e->GetOrigin(), CReference::kOriginTopic);
        ASSERT_EQ(e->GetHitList()->GetCount(), 1);
    }
    auto* first = dynamic_cast<CTPReference*>(entries.GetAt(0));
    EXPECT_EQ(first->GetCategory(), 0x04u);
    EXPECT_EQ(first->GetBlockNumber(), 0x40);
    EXPECT_EQ(first->GetBlockCount(), 5);
    EXPECT_EQ(first->GetLink(), -1);
    EXPECT_EQ(first->GetHitList()->GetAt(0)->GetPacked(), 0x02000305u);
    EXPECT_EQ(first->GetExtraText(), ", with map");
    // Code 0 in the writer is stored as 19: no phrase.
    EXPECT_FALSE(dynamic_cast<CTPReference*>(entries.GetAt(1))->GetExtraObject());

    // The records stay with the references after the next query.
    x.index.query("nothing");
    EXPECT_EQ(x.index.count(), 0);
    CReferenceList again;
    x.index.fillEntries(topic, again);
    EXPECT_EQ(again.GetCount(), 6);
}

TEST(TopicReference, ExtraTextAssignAndClone)
{
    CTPReference r;
    // Codes 1 to 18 count as having an object even where no phrase exists, as with 5 and 12; 0 and
    // 19 lie outside that range.
    const std::pair<int, const char*> phrases[] = {
        {0, ""},  {1, ", with portrait"}, {3, ", with picture and map"}, {5, ""},
        {12, ""}, {13, ", with picture"}, {18, ", with maps"},           {19, ""}};
    for (const auto& [code, phrase] : phrases) {
        r.SetExtraCode(std::uint8_t(code));
        EXPECT_EQ(r.GetExtraText(), phrase) << code;
        EXPECT_EQ(r.GetExtraObject(), code >= 1 && code <= 18) << code;
    }

    CTPReference heading;
    heading.SetTitle("Heading");
    heading.SetHeadingText(std::string(300, 'h'));
    EXPECT_EQ(heading.GetHeadingText().size(), 255u);
    auto children = std::make_unique<CReferenceList>();
    children->AddTail(std::make_unique<CTPReference>());
    children->AddTail(std::make_unique<CTPReference>());
    heading.SetChildList(std::move(children));

    CTPReference other;
    // Gives the target a child of its own, so that a count of 2 after Assign proves the old list
    // was replaced and not extended to 3.
    auto old = std::make_unique<CReferenceList>();
    old->AddTail(std::make_unique<CReference>());
    other.SetChildList(std::move(old));
    other.Assign(heading);
    ASSERT_EQ(other.GetChildList()->GetCount(), 2);
    EXPECT_EQ(other.GetTitle(), "Heading");
    // Children are copied as plain references.
    EXPECT_EQ(dynamic_cast<const CTPReference*>(other.GetChildList()->GetAt(0)), nullptr);
    EXPECT_EQ(other.GetChildList()->GetAt(0)->GetOrigin(), CReference::kOriginTopic);

    // The qualified name bypasses virtual dispatch and runs the base version, which yields a plain
    // reference without children. CloneTopic() below keeps both the type and the two children.
    std::unique_ptr<CReference> plain = heading.CReference::Clone();
    EXPECT_EQ(dynamic_cast<CTPReference*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetOrigin(), CReference::kOriginTopic);
    EXPECT_EQ(plain->GetReserved(), 0);
    EXPECT_EQ(plain->GetChildList(), nullptr);
    EXPECT_EQ(heading.CloneTopic()->GetChildList()->GetCount(), 2);
}
