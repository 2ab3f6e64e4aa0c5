// The full results of topic queries over a seeded index of a few thousand headings, reduced to
// one digest: a change to the engine's reading, matching or ranking that alters any topic, its
// order, class, score or entries shows here. Change the digest only with a change of results
// that is meant.

#include "RecordingSink.h"
#include "builder/SubjectIndexWriter.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "search/subject/SearchHitQuery.h"
#include "search/subject/SubjectIndex.h"
#include "search/subject/TPReference.h"

#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The words are chosen to collide: Ka, Kal and Kalo begin alike, Fox/Foxes and Lilly/Lillies
// differ by a plural, and Jr and Sr double as name suffixes. The length of this list is the
// modulus in pick(), so adding or removing a word changes nearly all the generated headings and
// with them both digests.
const char* const kWords[] = {"Kalo",  "Mire",    "Tasen",  "Vopel", "Dun", "Sibra",  "Netor",
                              "Ulwen", "Gafi",    "Marost", "Ka",    "Kal", "Fox",    "Foxes",
                              "Lilly", "Lillies", "Ben",    "Jr",    "Sr",  "George", "Washington"};
// Zero stands three times among the ten values, so about three headings in ten carry no flag at
// all.
const std::uint8_t kFlags[] = {0,
                               0,
                               0,
                               qm::kSiScoreBonus,
                               qm::kSiNoBonus,
                               qm::kSiWeakWithJr,
                               qm::kSiWeakWithSr,
                               qm::kSiNoPlural,
                               qm::kSiPreferExact,
                               qm::kSiScoreBonus | qm::kSiNoBonus};

// Takes the raw generator output modulo the list size. The sequence of std::mt19937 is fixed by
// the standard, while the standard distributions may differ between libraries and would make the
// digests depend on the toolchain. Each call uses one draw, so the order of calls is part of the
// test data.
std::string pick(std::mt19937& random)
{
    return kWords[random() % (sizeof(kWords) / sizeof(kWords[0]))];
}

// The title's own draws are done before the body starts, since arguments are evaluated first. The
// body then draws the flags, the entry count and the entries, in that order.
qm::SubjectHeadingDraft heading(std::string title, std::mt19937& random)
{
    qm::SubjectHeadingDraft h;
    h.displayTitle = std::move(title);
    h.flags = kFlags[random() % (sizeof(kFlags) / sizeof(kFlags[0]))];
    // Gives 0 to 13 entries, so headings without any entry occur too.
    const int entries = int(random() % 14);
    for (int i = 0; i < entries; ++i) {
        const int kind = int(random() % 12);
        // Three kinds in twelve become cross references or subheadings. The rest get a number from
        // 20 to 5019, and only they take the extra draw, so the kind decides how far the generator
        // moves.
        const std::int32_t key = kind == 0   ? qm::kSiSeeAlso
                                 : kind == 1 ? qm::kSiSee
                                 : kind == 2 ? qm::kSiSubHeading
                                             : std::int32_t(20 + random() % 5000);
        // A braced list is evaluated from left to right, which keeps these draws in a fixed order;
        // as plain function arguments their order would be unspecified.
        h.entries.push_back({key, std::uint32_t(random() % 1000), std::uint8_t(random() % 20),
                             pick(random) + " " + std::to_string(i)});
    }
    return h;
}

// Every kind of heading the engine ranks differently, in runs that share first words.
void addHeadings(qm::SubjectIndexWriter& writer)
{
    std::mt19937 random(7);
    for (int i = 0; i < 2200; ++i) // more matches for "River" than the engine keeps
        writer.add(heading("River " + pick(random) + " " + std::to_string(i % 300), random));
    for (int i = 0; i < 1500; ++i) {
        // Both words are drawn in separate statements before the switch, even for the cases that
        // use only one. Joining the two into one expression could swap the draws.
        const std::string a = pick(random);
        const std::string b = pick(random);
        switch (random() % 9) {
        case 0:
            writer.add(heading(a, random));
            break;
        case 1:
            writer.add(heading(a + " " + b, random));
            break;
        case 2:
            writer.add(heading(a + ", " + b, random));
            break;
        case 3:
            writer.add(heading(a + "-" + b, random));
            break;
        case 4:
            writer.add(heading(a + " " + b + " [" + pick(random) + "]", random));
            break;
        case 5:
            writer.add(heading("Battle of " + a, random));
            break;
        case 6:
            writer.add(heading(a + ", " + b + " III", random));
            break;
        case 7:
            writer.add(heading(a + " " + b + ", Jr.", random));
            break;
        default:
            writer.add(heading(a + "s " + b, random));
            break;
        }
    }
}

// FNV-1a over the text of every result.
struct Digest {
    // Start value and multiplier are the standard 64-bit FNV-1a constants. The product wraps
    // modulo 2^64, which unsigned arithmetic guarantees.
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(std::string_view text)
    {
        for (const char c : text) {
            // Without the cast a char above 127 could be sign-extended and flip the upper bits, so
            // the digest would depend on whether char is signed.
            value ^= std::uint8_t(c);
            value *= 0x100000001b3ull;
        }
        // Closes each text with a byte that does not occur in UTF-8, so that "ab" then "c" differs
        // from "a" then "bc".
        value ^= 0xFF;
        value *= 0x100000001b3ull;
    }
    // Numbers are hashed as decimal text, which makes the digest independent of byte order.
    void add(std::int64_t number) { add(std::to_string(number)); }
};

const char* const kQueries[] = {
    "River",
    "rivers",
    "River Kalo",
    "river kalo 12",
    "Kalo",
    "kalos",
    "Kalo River",
    "Washington, G",
    "George Washington",
    "Fox",
    "foxes",
    "Lilly",
    "lillies",
    "Ka",
    "Kalo-Mire",
    "Kalo Mire",
    "Mire, Kalo",
    "Kalo Mire, Jr.",
    "Ben Sr",
    "Battle of Dun",
    "Dun, Battle of",
    "Kalo Mire [Fox]",
    "Gafi [dun",
    "the Netor",
    "Sibra III",
    "Tasen Ulwen III",
    "nothing at all",
    "K",
    "Marost's",
};

} // namespace

TEST(SubjectIndexResults, QueriesOverASeededIndexGiveTheKnownResults)
{
    // Declared first and so destroyed last: the folder outlives the query object that reads from
    // it.
    QTemporaryDir dir;
    qm::SubjectIndexWriter writer;
    addHeadings(writer);
    writer.write(dir.path(), dir.path());
    RecordingSink sink;
    CSearchHitQuery topics;
    ASSERT_TRUE(topics.Open(qm::SiPaths{dir.path(), dir.path()}));

    Digest digest;
    int topicsSeen = 0;
    for (const char* query : kQueries) {
        CReferenceList list;
        topics.Query(query, list);
        // The query goes in even when it finds nothing, so results that move from one query to
        // another change the digest.
        digest.add(query);
        const qm::SubjectIndex& index = topics.index();
        for (int i = 0; i < index.count(); ++i) {
            const qm::SubjectIndex::Result& r = index.result(i);
            digest.add(r.fields.heading);
            digest.add(r.fields.title);
            digest.add(std::int64_t(r.fields.flags));
            // Packs two small numbers into one: class 2 with plural 1 gives 21000.
            digest.add(std::int64_t(r.cls * 10000 + r.plural * 1000));
            digest.add(std::int64_t(r.score));
        }
        for (int i = 0; i < list.GetCount(); ++i) {
            const auto* topic = dynamic_cast<const CTPReference*>(list.GetAt(i));
            ASSERT_NE(topic, nullptr);
            ++topicsSeen;
            digest.add(topic->GetTitle());
            digest.add(std::int64_t(topic->GetEntryCount()));
            const CReferenceList* entries = topic->GetChildList();
            ASSERT_NE(entries, nullptr);
            for (int e = 0; e < entries->GetCount(); ++e) {
                const auto* entry = dynamic_cast<const CTPReference*>(entries->GetAt(e));
                ASSERT_NE(entry, nullptr);
                digest.add(entry->GetTitle());
                digest.add(std::int64_t(entry->GetListLevel()));
                digest.add(std::int64_t(entry->GetExtraCode()));
                digest.add(std::int64_t(entry->GetHitList()->GetAt(0)->GetPacked()));
                digest.add(std::int64_t(entry->GetEntriesOffset()));
            }
        }
    }
    for (const QString& message : sink.messages)
        digest.add(message.toStdString());
    EXPECT_EQ(topicsSeen, 1097);
    EXPECT_EQ(digest.value, 12848698431262473104u);
}

// The same queries with a RIN link table in place: every field of every topic and entry the
// wrapper hands on, links included.
TEST(SubjectIndexResults, LinkedEntriesGiveTheKnownReferences)
{
    QTemporaryDir dir;
    qm::SubjectIndexWriter writer;
    addHeadings(writer);
    writer.write(dir.path(), dir.path());
    std::vector<qm::RomLinkRecord> rows;
    // Every third number from 20 to 5018 gets a row, so entries with and without a link both
    // occur. The last field holds a value below 100000, which fits under bit 24, and a top byte
    // below 200, so the two never overlap: number 20 gives 740 with a top byte of 20.
    for (std::uint32_t rin = 20; rin < 5020; rin += 3)
        rows.push_back({rin, char('0' + rin % 9), char('0' + rin % 10), rin % 4 == 0 ? '1' : '0',
                        char('1' + rin % 2), rin * 37 % 100000 | (rin % 200) << 24});
    const qm::RomLinkTable table(std::move(rows));
    qm::ReferenceServices services;
    services.romLinks = &table;
    // The table is reached through shared services, not passed to the query object, so it has to
    // be in place before the first query.
    qm::setReferenceServices(services);
    RecordingSink sink;
    CSearchHitQuery topics;
    ASSERT_TRUE(topics.Open(qm::SiPaths{dir.path(), dir.path()}));

    Digest digest;
    auto addReference = [&digest](const CTPReference& r) {
        digest.add(r.GetTitle());
        digest.add(r.GetHeadingText());
        for (const std::int64_t n :
             {std::int64_t(r.GetOrigin()), std::int64_t(r.GetListLevel()),
              std::int64_t(r.GetCategory()), std::int64_t(r.GetMediaType()),
              std::int64_t(r.GetRin()), std::int64_t(r.GetBlockNumber()),
              std::int64_t(r.GetBlockCount()), std::int64_t(r.GetDisc()), std::int64_t(r.GetLink()),
              std::int64_t(r.GetEntryCount()), std::int64_t(r.GetExtraCode()),
              std::int64_t(r.GetEntriesOffset()),
              std::int64_t(r.GetIndexRecord() ? r.GetIndexRecord()->size() : 0)})
            digest.add(n);
        const CHitList* hits = r.GetHitList();
        // -1 marks a missing hit list and keeps it apart from an empty one, which adds 0.
        digest.add(std::int64_t(hits ? hits->GetCount() : -1));
        for (int h = 0; hits && h < hits->GetCount(); ++h)
            digest.add(std::int64_t(hits->GetAt(std::uint32_t(h))->GetPacked()));
    };
    int references = 0;
    for (const char* query : kQueries) {
        CReferenceList list;
        topics.Query(query, list);
        digest.add(query);
        for (int i = 0; i < list.GetCount(); ++i) {
            const auto* topic = dynamic_cast<const CTPReference*>(list.GetAt(i));
            ASSERT_NE(topic, nullptr);
            addReference(*topic);
            const CReferenceList* entries = topic->GetChildList();
            ASSERT_NE(entries, nullptr);
            for (int e = 0; e < entries->GetCount(); ++e) {
                const auto* entry = dynamic_cast<const CTPReference*>(entries->GetAt(e));
                ASSERT_NE(entry, nullptr);
                addReference(*entry);
                ++references;
            }
        }
    }
    // The services hold a pointer to the local table, which dies with this test; later tests must
    // not find it there.
    qm::setReferenceServices({});
    EXPECT_EQ(references, 7939);
    EXPECT_EQ(digest.value, 11401932746756706958u);
}
