/*
 * Runs the search engine set, together with its link-table reader, title reader, date terms, word
 * picking and spelling candidates, against small discs built in temporary folders. Disc gathers
 * articles, pictures and word hits through the index writers, and open() writes them out and
 * starts the set over those files, so content has to be added before open(). wordSearch() turns a
 * result list into "title:hits" strings, so one comparison covers order, selection and hit counts.
 * A few tests call write() themselves, to damage or replace a file before the set opens it.
 * Messages reported on the way are collected in the sink, where tests look for them or check that
 * there are none.
 */
#include "RecordingSink.h"
#include "builder/KeywordIndexWriter.h"
#include "builder/OneFolderLocator.h"
#include "builder/RomLinkWriter.h"
#include "builder/TitleLinkWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "search/RomLinkFile.h"
#include "search/SearchEngineSet.h"
#include "search/TitleLinkFile.h"
#include "search/TopicEngine.h"
#include "search/WordChoices.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using qm::KwOccurrence;
using qm::RomLinkRecord;

namespace {

// A disc with a keyword index, its title links and RIN link table, built from explicit
// occurrences: word -> (title, field, length, position).
struct Disc {
    QTemporaryDir dir;
    qm::KeywordIndexWriter index;
    qm::TitleLinkWriter titles;
    qm::RomLinkWriter romLinks;
    // Tests name titles by their text, so a text has to be unique on a disc: adding it again would
    // overwrite the number and send later hits to the newer title.
    std::map<std::string, std::uint16_t> number; // title text -> title number

    Disc()
    {
        index.setStopWords({"the"});
        // These five rows are the representatives that answer for RINs without a row of their own:
        // 999,999 takes its kind '0' from 20, and 1,000,000 its kind '3' from 2,000,461. They are
        // added for each disc, so tests list just the RINs they care about.
        romLinks.add(20, 1, 0, false, 1);
        romLinks.add(2'000'461, 2, 3, true, 2);
        romLinks.add(3'000'258, 3, 6, false, 1);
        romLinks.add(4'010'010, 4, 1, false, 2);
        romLinks.add(4'020'019, 5, 2, false, 2);
    }
    std::uint16_t article(std::uint32_t rin, const std::string& title)
    {
        // The last two arguments make up the block value: RIN 100 gives block 100 with 2 in the
        // top byte, which reads back as 0x02000064.
        romLinks.add(rin, 1, 0, false, 1, std::int32_t(rin % 1000), 2);
        return number[title] = titles.add(rin, title);
    }
    // The parent article must have been added first: at() throws for a title text not yet known.
    // Its title number goes into the picture's title record, which is what ties the two together.
    std::uint16_t picture(std::uint32_t rin, const std::string& title, const std::string& parent)
    {
        romLinks.add(rin, 2, 3, true, 2);
        return number[title] = titles.add(rin, title, number.at(parent));
    }
    // The title must exist already, or at() throws. The position serves both as the start of the
    // hit and as the word's place in its sentence, and the sentence number is always 0. Fields
    // from 200 up are kept in the packed hit but go into the position as 0.
    void hit(const char* word, const std::string& title, int field, int length, int position = 0,
             int paragraph = 0)
    {
        index.add(word, {number.at(title), qm::packKwHit(field, position, length),
                         qm::packKwPosition(field < 200 ? field : 0, paragraph, 0, position)});
    }
    void hits(const char* word, const std::string& title, int count, int field = 0)
    {
        // Each hit gets its own paragraph and start (0, 2, 4 and so on), so no two are the same
        // record and the count a search reports equals the count asked for.
        for (int k = 0; k < count; ++k)
            hit(word, title, field, 3, k * 2, k);
    }
    QString folder() const { return dir.path() + "/info_dat"; }
    void write()
    {
        // All three index folders are the same one, because the tests find the files through a
        // one-folder locator. The title links go to a separate program folder, which the set is
        // given as a path of its own.
        index.write(folder(), folder(), folder());
        romLinks.write(folder());
        titles.write(dir.path() + "/program");
    }
};

// A topic heading that keeps the references of its articles.
class TopicReference : public CReference {
public:
    // Takes over the list; a list set earlier is destroyed.
    void SetChildList(std::unique_ptr<CReferenceList> list) override
    {
        children_ = std::move(list);
    }
    const CReferenceList* GetChildList() const override { return children_.get(); }

private:
    // Null until SetChildList() is called, and GetChildList() then returns null too.
    std::unique_ptr<CReferenceList> children_;
};

// Answers from a table keyed by the exact query text, case included: with a topic under "LAVA",
// the query "lava" finds nothing. A found topic becomes one heading whose articles hang below it
// as a child list.
class FakeTopics : public qm::TopicEngine {
public:
    std::map<std::string, std::vector<std::uint32_t>> topics; // query -> RINs of articles
    bool Open() override { return true; }
    void Query(std::string_view query, CReferenceList& results) override
    {
        auto it = topics.find(std::string(query));
        // An unknown query leaves the results untouched, which is how a test gets the set to go on
        // to keyword results.
        if (it == topics.end())
            return;
        auto topic = std::make_unique<TopicReference>();
        topic->SetTitle("Topic " + it->first);
        auto children = std::make_unique<CReferenceList>();
        for (std::uint32_t rin : it->second)
            children->AddTail(std::make_unique<CReference>(rin, "child"));
        topic->SetChildList(std::move(children));
        results.AddTail(std::move(topic));
    }
};

class EngineSetTest : public ::testing::Test {
protected:
    // Writes the disc and starts the set over it, with a topic engine if a factory is passed. A
    // failed ASSERT leaves just this function, not the test that called it.
    void open(std::function<std::unique_ptr<qm::TopicEngine>()> topics = {})
    {
        disc.write();
        locator = std::make_unique<qm::builder::OneFolderLocator>(disc.folder() + "/");
        // The set gets a bare pointer to the locator, so the locator must be made first and
        // outlive the set. The swap store works in the disc's temporary folder, which goes away
        // with the disc.
        set = std::make_unique<CSearchEngineSet>(CSearchEngineSet::Config{
            locator.get(), disc.dir.path() + "/program", std::move(topics),
            qm::VmStore::Config{disc.dir.path(), qm::VmStore::kDefaultHeapLimit}});
        ASSERT_TRUE(set->Initialize()) << sink.messages.join("; ").toStdString();
    }
    // "title:hits" per listed reference.
    std::vector<std::string> listed(CReferenceList& list)
    {
        std::vector<std::string> out;
        for (int k = 0; k < list.GetCount(); ++k) {
            const CReference* r = list.GetAt(k);
            // A reference may have no hit list, as an article listed just for its picture may; it
            // then counts as 0 hits.
            const CHitList* hits = r->GetHitList();
            out.push_back(r->GetTitle() + ":" + std::to_string(hits ? hits->GetCount() : 0));
        }
        return out;
    }
    std::vector<std::string> wordSearch(const char* query)
    {
        CReferenceList results;
        // False turns topic mode off, so the expected lists hold keyword results even if a topic
        // engine is present.
        set->Search(QString::fromLatin1(query), results, false);
        return listed(results);
    }

    // Members are destroyed in reverse order: the set goes before the locator it points to, and
    // both go before the disc whose files they use.
    RecordingSink sink;
    Disc disc;
    std::unique_ptr<qm::builder::OneFolderLocator> locator;
    std::unique_ptr<CSearchEngineSet> set;
};

using Titles = std::vector<std::string>;

} // namespace

TEST(RomLinkFileTest, TokensRecordsAndLimits)
{
    const auto two = qm::parseRomLinks("101|1|0|0|1|4660|3\r\n2000500|2|3|1|2|-1|255\r\n");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].rin, 101u);
    EXPECT_EQ(two[0].category, '1');
    EXPECT_EQ(two[0].kind, '0');
    EXPECT_EQ(two[0].link, '0');
    EXPECT_EQ(two[0].disc, '1');
    // 4660 is 0x1234 and fills the low 24 bits, while the last field, 3, fills the top 8: together
    // 0x03001234.
    EXPECT_EQ(two[0].blocks, 0x03001234u);
    EXPECT_EQ(two[1].blocks, 0xFFFFFFFFu); // -1 keeps 24 bits, 255 the top 8
    EXPECT_EQ(two[1].link, '1');

    // Two separators in a row are one: the fields after the empty one move up.
    const auto shifted = qm::parseRomLinks("101||1|0|0|1|7|0\n");
    // Seven fields are left once the empty one is skipped, so the row still makes one whole
    // record, with 7 and 0 as its block fields.
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_EQ(shifted[0].category, '1');
    EXPECT_EQ(shifted[0].blocks, 7u);

    // Line breaks mean nothing; a trailing fragment is no record.
    EXPECT_EQ(qm::parseRomLinks("5|0|0\n|0|1|0|0|6|0").size(), 1u);

    std::string full;
    for (int k = 1; k <= 3; ++k)
        full += std::to_string(k) + "|0|0|0|1|0|0\n";
    // The limit itself is allowed. A fourth record under a limit of 3 throws instead of being
    // dropped, so a table cannot be cut short unnoticed.
    EXPECT_EQ(qm::parseRomLinks(full, 3).size(), 3u);
    EXPECT_THROW(qm::parseRomLinks(full + "4|0|0|0|1|0|0\n", 3), qm::RomLinkOverflow);
}

TEST(RomLinkFileTest, ExactlyTheLimitLoadsAndOneMoreIsRefused)
{
    qm::RomLinkWriter writer;
    for (std::uint32_t rin = 1; rin <= qm::kMaxRomRecords; ++rin)
        writer.add(rin, 0, 0, false, 1);
    QTemporaryDir dir;
    writer.write(dir.path());
    QFile file(dir.path() + "/ROM_LINK.DAT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(qm::parseRomLinks({text.constData(), std::size_t(text.size())}).size(),
              qm::kMaxRomRecords);
    // The writer keeps to the same limit and refuses at write(), not at add().
    writer.add(qm::kMaxRomRecords + 1, 0, 0, false, 1);
    EXPECT_THROW(writer.write(dir.path()), std::runtime_error);
    // Since the writer will not produce an overlong table, the extra row is appended by hand to
    // the full text read before.
    const std::string more = text.toStdString() + "40001|0|0|0|1|0|0\r\n";
    EXPECT_THROW(qm::parseRomLinks(more), qm::RomLinkOverflow);
}

TEST(TitleLinkFileTest, ReadsHandMadeRecordsAndRefusesShortOnes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/TITLELNK.DAT";
    // Title 1 takes two slots ("A long title here" + LF runs past 16 bytes), title 3 one.
    qmtest::Bytes bytes;
    // A title's number is its offset divided by 16, so slot 0 is left blank. A record is a 4-byte
    // link, a 2-byte parent and text ended by LF: here 4 + 2 + 18 = 24 bytes, which run from
    // offset 16 to 40.
    bytes.zeros(16).u32le(0x01000065).u16le(0).text("A long title here\n");
    // Records start on a 16-byte boundary. The first ends at 40, so 8 zero bytes lead up to 48,
    // which is 3 * 16 and makes this title 3.
    bytes.zeros(48 - bytes.size()).u32le(2000500).u16le(1).text("Pic\n");
    qmtest::writeFile(path, bytes);
    qm::TitleLinkFile file;
    ASSERT_TRUE(file.open(path));
    const auto first = file.read(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->link, 0x01000065u);
    EXPECT_EQ(first->title, "A long title here");
    const auto third = file.read(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->parent, 1);
    EXPECT_EQ(third->title, "Pic");
    // The file ends at 48 + 10 = 58, and title 4 would start at 64.
    EXPECT_FALSE(file.read(4)); // beyond the end
    EXPECT_FALSE(file.read(60000));

    // The writer lays the same records out.
    qm::TitleLinkWriter writer;
    EXPECT_EQ(writer.add(0x65, "A long title here"), 1);
    // The number handed out is 3, not 2, because the first title fills slots 1 and 2. Numbers
    // depend on the lengths of the titles before, so callers have to keep what add() returns.
    EXPECT_EQ(writer.add(2000500, "Pic", 1), 3);
    // LF marks the end of a title in the file, so a title containing one could not be read back
    // whole.
    EXPECT_THROW(writer.add(1, "two\nlines"), std::invalid_argument);
    EXPECT_THROW(writer.add(1, std::string(255, 'x')), std::invalid_argument);
}

TEST(TitleLinkFileTest, ReadsAnyOrderAcrossAFileOfManyRecords)
{
    // Enough titles, of varied lengths, that records straddle the reader's read-ahead and the
    // last one ends the file mid-text read.
    QTemporaryDir dir;
    qm::TitleLinkWriter writer;
    std::vector<std::pair<std::uint16_t, std::string>> titles;
    // The padding of 0 to 22 letters makes records of 14 to 38 bytes, that is one to three slots,
    // so title numbers are not evenly spaced. The parent, 0 to 6, is a plain number here and need
    // not name a real title.
    for (int i = 0; i < 700; ++i) {
        const std::string title =
            "Title " + std::to_string(i) + std::string(std::size_t(i % 23), 'x');
        titles.emplace_back(writer.add(std::uint32_t(100 + i), title, std::uint16_t(i % 7)), title);
    }
    writer.write(dir.path());
    qm::TitleLinkFile file;
    ASSERT_TRUE(file.open(dir.path() + "/TITLELNK.DAT"));
    auto check = [&](std::size_t i) {
        const auto link = file.read(titles[i].first);
        ASSERT_TRUE(link) << i;
        // The RIN stands in the low 24 bits of the link; the top byte is masked off and not
        // compared.
        EXPECT_EQ(link->link & 0xFFFFFF, 100 + i);
        EXPECT_EQ(link->parent, i % 7);
        EXPECT_EQ(link->title, titles[i].second);
    };
    for (std::size_t i = 0; i < titles.size(); ++i)
        check(i);
    // The index is unsigned, so the test comes before the decrement: the loop visits 699 down to 0
    // and stops without wrapping.
    for (std::size_t i = titles.size(); i-- > 0;)
        check(i);
    // Jumps between the two ends, 699, 0, 602, 97 and so on, so that each read lies far from the
    // one before.
    for (std::size_t i = 0; i < titles.size(); i += 97) {
        check(titles.size() - 1 - i);
        check(i);
    }
    EXPECT_FALSE(file.read(std::uint16_t(titles.back().first + 40)));
    // A read past the end must leave the reader usable, so the first title is read once more after
    // the failed one.
    check(0);
}

TEST_F(EngineSetTest, RinRangesTakeTheirRepresentatives)
{
    disc.article(100, "First");
    disc.article(4'999'999, "Last");
    disc.hits("WORD", "First", 1);
    open();
    struct Case {
        std::uint32_t rin;
        char kind;
    };
    // The first two RINs have rows of their own, which win over the range: 4,999,999 is an article
    // of kind '0', though its neighbour 5,000,000 gets '2'. The others sit at the edges of ranges,
    // such as 4,009,999 ('6') and 4,010,000 ('1').
    for (const Case& c : {Case{100, '0'},
                          {4'999'999, '0'},
                          {999'999, '0'},
                          {1'000'000, '3'},
                          {4'009'999, '6'},
                          {4'010'000, '1'},
                          {4'020'000, '2'},
                          {5'000'000, '2'}}) {
        RomLinkRecord r;
        ASSERT_TRUE(set->LookupRomLink(c.rin, r));
        // A record taken from a representative carries the RIN asked for, not the representative's
        // own.
        EXPECT_EQ(r.rin, c.rin);
        EXPECT_EQ(r.kind, c.kind) << c.rin;
    }
    RomLinkRecord r;
    set->LookupRomLink(100, r);
    EXPECT_EQ(r.blocks, 0x02000064u);

    // References made from RINs anywhere take the table installed as the look-up.
    qm::setReferenceServices({set.get(), nullptr, {}});
    EXPECT_EQ(CReference(3'500'000, "map").GetMediaType(), std::uint32_t(MEDIA_MAP));
    // The services are global and hold a bare pointer to this test's set, so they must be cleared
    // before the set is destroyed.
    qm::setReferenceServices({});
}

TEST_F(EngineSetTest, MissingFilesFailInitialization)
{
    disc.write();
    QFile::remove(disc.folder() + "/ROM_LINK.DAT");
    qm::builder::OneFolderLocator folder(disc.folder() + "/");
    CSearchEngineSet noRomLinks({&folder, disc.dir.path() + "/program", {}, {}});
    EXPECT_FALSE(noRomLinks.Initialize());
    RomLinkRecord r;
    // RIN 20 had a row on the disc, but with no table loaded the look-up reports failure and does
    // not fall back on a representative.
    EXPECT_FALSE(noRomLinks.LookupRomLink(20, r));

    CSearchEngineSet noTitles({&folder, disc.dir.path() + "/nowhere", {}, {}});
    EXPECT_FALSE(noTitles.Initialize());
    // ROM_LINK.DAT is still gone at this point, so a false result alone would not show which file
    // was missed. The message is what proves that the title file was tried.
    EXPECT_TRUE(sink.messages.contains("Cannot open TITLELNK.DAT"));
}

TEST_F(EngineSetTest, TitlesRankByScoreThenTitleNumber)
{
    for (const char* t : {"Five", "Three", "FourA", "FourB", "Empty"})
        disc.article(100 + std::uint32_t(disc.number.size()), t);
    // Scores are 5, 3, 4 and 4. FourA and FourB tie, and FourA comes first because it was added
    // first and has the lower title number.
    disc.hits("ZEBRA", "Five", 5);
    disc.hits("ZEBRA", "Three", 3);
    disc.hits("ZEBRA", "FourA", 4);
    disc.hits("ZEBRA", "FourB", 4);
    disc.hit("ZEBRA", "Empty", 0, 0); // records of length 0 are no hits
    open();
    EXPECT_EQ(wordSearch("zebra"), (Titles{"Five:5", "FourA:4", "FourB:4", "Three:3"}));

    CReferenceList results;
    set->KeywordQuery("zebra", results);
    ASSERT_EQ(results.GetCount(), 4);
    const CReference* top = results.GetAt(0);
    EXPECT_EQ(top->GetOrigin(), CReference::kOriginKeyword);
    EXPECT_EQ(top->GetReserved(), CKWReference::kListLevel);
    EXPECT_EQ(top->GetRin(), 100u);
    EXPECT_EQ(top->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
    // The block number comes from the link table: article() stored 100 % 1000 there.
    EXPECT_EQ(top->GetBlockNumber(), 100);
    const auto* kw = dynamic_cast<const CKWReference*>(top);
    ASSERT_NE(kw, nullptr);
    EXPECT_EQ(kw->GetScore(), 5);
    EXPECT_EQ(kw->GetTitleNumber(), disc.number["Five"]);
}

TEST_F(EngineSetTest, PicturesFollowTheArticleThatShowsThem)
{
    disc.article(110, "Lions");
    disc.picture(2'000'500, "Lion picture", "Lions");
    disc.article(111, "Savanna");
    disc.picture(2'000'501, "Savanna picture", "Savanna");
    disc.article(112, "Cats");
    disc.hits("LION", "Lions", 2);
    // A picture's hits are recorded under its own title number, in fields such as 221 and 223.
    // They add to the score of the article that shows it but not to that article's own hit count:
    // Lions ranks with 5 yet is listed with 2. Cats, with 4, therefore comes after both Lions and
    // its picture.
    disc.hits("LION", "Lion picture", 3, 221);
    disc.hits("LION", "Savanna picture", 1, 223);
    disc.hits("LION", "Cats", 4);
    open();
    // Lions scores 2 + 3 and leads; the savanna article has no hit of its own.
    EXPECT_EQ(wordSearch("lion"),
              (Titles{"Lions:2", "Lion picture:3", "Cats:4", "Savanna:0", "Savanna picture:1"}));
}

TEST_F(EngineSetTest, LateTablesOfAnArticleAreNoPictures)
{
    // Table 25 of an article puts its hits in field 225, among the picture fields.
    disc.article(120, "Tables");
    disc.article(121, "Other");
    disc.hits("TABLEWORD", "Tables", 2, 225);
    disc.hits("TABLEWORD", "Other", 1);
    open();
    EXPECT_EQ(wordSearch("tableword"), (Titles{"Tables:2", "Other:1"}));
    auto found = set->KeywordFind("tableword", 120);
    ASSERT_NE(found, nullptr);
    // hit() stores 0 in the position for field 225, so the 225 reported here can come from the
    // packed hit alone.
    EXPECT_EQ(found->GetHitList()->GetAt(0)->GetParagraph(), 225u);
}

TEST_F(EngineSetTest, FindReturnsOneArticleNeverAPicture)
{
    disc.article(130, "Owls");
    disc.picture(2'000'600, "Owl picture", "Owls");
    disc.article(131, "Birds");
    disc.hits("OWL", "Owls", 2);
    disc.hits("OWL", "Owl picture", 2, 221);
    disc.hits("OWL", "Birds", 1);
    open();
    auto owls = set->KeywordFind("owl", 130);
    ASSERT_NE(owls, nullptr);
    EXPECT_EQ(owls->GetTitle(), "Owls");
    // The two hits of the picture are not added to the article's own two.
    EXPECT_EQ(owls->GetHitList()->GetCount(), 2);
    // Null comes back in three cases: the RIN is a picture, even one with hits; no found article
    // has the RIN; or the word is not in the index.
    EXPECT_EQ(set->KeywordFind("owl", 2'000'600), nullptr);
    EXPECT_EQ(set->KeywordFind("owl", 999), nullptr);
    EXPECT_EQ(set->KeywordFind("nothing", 130), nullptr);
}

TEST_F(EngineSetTest, UnreadableTitleIsLeftOutNotShownWithAnotherText)
{
    disc.article(140, "Kept");
    disc.article(141, "Lost");
    disc.hits("WORD", "Kept", 2);
    disc.hits("WORD", "Lost", 1);
    disc.write();
    // Cut the title-link file inside the second record.
    QFile file(disc.dir.path() + "/program/TITLELNK.DAT");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A record starts at its title number times 16, so this keeps 3 of the 4 link bytes of "Lost"
    // and leaves "Kept" whole.
    file.resize(qint64(disc.number["Lost"]) * 16 + 3);
    file.close();
    locator = std::make_unique<qm::builder::OneFolderLocator>(disc.folder() + "/");
    set = std::make_unique<CSearchEngineSet>(
        CSearchEngineSet::Config{locator.get(), disc.dir.path() + "/program", {}, {}});
    // Starting succeeds, since the title file can still be opened. The damage shows when a search
    // reads the title: that one reference is dropped with a message and the rest are listed.
    ASSERT_TRUE(set->Initialize());
    EXPECT_EQ(wordSearch("word"), (Titles{"Kept:2"}));
    EXPECT_TRUE(sink.messages.contains("Cannot read TITLELNK.DAT"));
}

TEST_F(EngineSetTest, TopicsComeFirstAndKeywordResultsOnlyWithoutThem)
{
    disc.article(150, "Volcano");
    disc.article(151, "Lava");
    disc.hits("LAVA", "Volcano", 1);
    disc.hits("LAVA", "Lava", 3);
    open([] {
        auto topics = std::make_unique<FakeTopics>();
        topics->topics["LAVA"] = {151};
        return topics;
    });
    auto titles = [&](const char* query, bool topicMode) {
        CReferenceList results;
        set->Search(QString::fromLatin1(query), results, topicMode);
        Titles out;
        for (int k = 0; k < results.GetCount(); ++k)
            out.push_back(results.GetAt(k)->GetTitle());
        return out;
    };
    // The topic engine added just the heading; the article below it is counted in the finished
    // list as well, right after its heading.
    EXPECT_EQ(titles("LAVA", true), (Titles{"Topic LAVA", "child"}));
    EXPECT_EQ(titles("lava", true), (Titles{"Lava", "Volcano"})); // no topic: keyword results
    EXPECT_EQ(titles("LAVA", false), (Titles{"Lava", "Volcano"}));
}

TEST_F(EngineSetTest, PhrasesAndWordsStandingTogether)
{
    disc.article(160, "Big red dog");
    disc.article(161, "Red big dog");
    // "the big red dog" and "red big dog": positions of words in one sentence.
    disc.hit("BIG", "Big red dog", 0, 3, 1);
    disc.hit("RED", "Big red dog", 0, 3, 2);
    disc.hit("DOG", "Big red dog", 0, 3, 3);
    disc.hit("RED", "Red big dog", 0, 3, 0);
    disc.hit("BIG", "Red big dog", 0, 3, 1);
    disc.hit("DOG", "Red big dog", 0, 3, 2);
    open();
    struct Case {
        const char* query;
        Titles expected;
    };
    // BIG and DOG stand at 1 and 3 in the first article and at 1 and 2 in the second, so "big dog"
    // finds the second alone. A stop word between them allows a distance of 2, which lets the
    // first in. Inside quotes the stop word holds a place exactly: RED and DOG must be 2 apart, as
    // at 0 and 2, not at 2 and 3. A phrase of stop words alone lists no titles.
    for (const Case& c : std::vector<Case>{
             {"big dog", {"Red big dog:2"}},
             {"big the dog", {"Big red dog:2", "Red big dog:2"}},
             {"\"big red dog\"", {"Big red dog:3"}},
             {"\"red the dog\"", {"Red big dog:2"}},
             {"\"the the\"", {}},
         })
        EXPECT_EQ(wordSearch(c.query), c.expected) << c.query;
}

namespace {

class StubPicker : public qm::WordPicker {
public:
    std::vector<QStringList> offered;
    std::vector<std::string> keep; // words to tick; empty: cancel
    // Counts the calls that switch the busy state on; switching it off is not recorded.
    int busy = 0;
    bool pick(qm::WordChoices& choices) override
    {
        // Recorded before the cancel check, so a cancelled choice still shows in the number of
        // times the picker was asked.
        offered.push_back(choices.shownWords());
        if (keep.empty())
            return false;
        // chosen runs parallel to words, and each entry is set anew, so no earlier tick survives.
        for (std::size_t k = 0; k < choices.words.size(); ++k)
            choices.chosen[k] =
                std::find(keep.begin(), keep.end(), choices.words[k].word) != keep.end();
        return true;
    }
    void setBusy(bool on) override { busy += on ? 1 : 0; }
};

} // namespace

// A word holding "#" states a year's digits and its era: "a" or "b" before them, "c" or "d"
// after them.
TEST(DateTermTest, DigitsAndEra)
{
    struct Case {
        const char* word;
        const char* indexForm; // null: incorrect
    };
    // Digits without an era count as A.D. One letter is enough, before or after, and two are
    // accepted if they agree: "b5##C" is good, while "a17##c" and "b5##d" contradict themselves.
    // The index form is in capitals with both letters.
    for (const Case& c : {Case{"17##", "A17##D"},
                          {"a17##", "A17##D"},
                          {"A17##d", "A17##D"},
                          {"b5##", "B5##C"},
                          {"17##c", "B17##C"},
                          {"b5##C", "B5##C"},
                          {"17##x", nullptr},
                          {"B5##", nullptr}, // only a lower-case b stands for B.C.
                          {"a17##c", nullptr},
                          {"b5##d", nullptr},
                          {"17#*", nullptr},
                          {"1x##", nullptr},
                          {"b#d", nullptr}}) {
        const auto got = qm::parseDateTerm(c.word);
        // The fallback text "(none)" makes a wrongly refused word fail with a readable message
        // instead of reading an empty optional.
        if (c.indexForm)
            EXPECT_EQ(got ? got->indexForm() : "(none)", c.indexForm) << c.word;
        else
            EXPECT_FALSE(got) << c.word;
    }
}

TEST_F(EngineSetTest, WildcardWordsArePickedBeforeTheSearch)
{
    disc.article(170, "Cars");
    disc.article(171, "Cats");
    disc.article(172, "History");
    disc.hits("CAR", "Cars", 2);
    disc.hits("CAT", "Cats", 1);
    disc.article(173, "Clocks");
    disc.hits("A1750D", "History", 1); // Time Frame's dates
    disc.hits("A1760D", "History", 1);
    disc.hits("A1850D", "History", 1);
    disc.hits("1760", "Clocks", 2); // years in the text
    disc.hits("1780", "Clocks", 1);
    open();
    StubPicker picker;
    // The set is handed the picker's address, so the picker has to live as long as searches are
    // run with it.
    set->SetWordPicker(&picker);

    picker.keep = {"CAR"};
    EXPECT_EQ(wordSearch("ca*"), (Titles{"Cars:2"}));
    EXPECT_EQ(picker.offered.back(), (QStringList{"CAR", "CAT"}));
    EXPECT_GE(picker.busy, 1);
    picker.keep = {"CAT", "CAR"};
    EXPECT_EQ(wordSearch("ca*"), (Titles{"Cars:2", "Cats:1"}));

    // A date term offers the years the text writes, not Time Frame's dates, and searches the
    // year ticked.
    picker.keep = {"1760"};
    // A1760D also falls within 17##, but ticking 1760 searches the plain number, so History is not
    // found.
    EXPECT_EQ(wordSearch("17##"), (Titles{"Clocks:2"}));
    EXPECT_EQ(picker.offered.back(), (QStringList{"1760", "1780"}));

    picker.keep.clear(); // cancel
    const auto before = picker.offered.size();
    EXPECT_EQ(wordSearch("ca* and 17##"), Titles{});
    // The query has two words to pick from. Cancelling the first ends the search, so the picker is
    // asked once more, not twice.
    EXPECT_EQ(picker.offered.size(), before + 1);

    picker.keep = {"CAR"};
    EXPECT_EQ(wordSearch("17##x"), Titles{});
    EXPECT_TRUE(sink.messages.contains("Incorrect date search term, 17##x\n"));

    // Without the front end every match counts; only wildcard characters match everything.
    CReferenceList all;
    set->KeywordQuery("ca*", all);
    EXPECT_EQ(all.GetCount(), 2);
    CKeywordSearch& keyword = *set->GetKeywordSearch();
    // A lone "*" is not looked up word by word but gives a set marked as matching everything.
    // "*a*" has no literal text at either end to look up from and gives no set.
    EXPECT_EQ(keyword.Engine().search("*")->state, qm::KwResult::Everything);
    EXPECT_EQ(keyword.Engine().search("*a*"), nullptr);
}

// An index that holds years as plain numbers: a date term offers the numbers it matches as
// typed and finds what the engine finds for it straight, alone and with other words.
TEST_F(EngineSetTest, DateTermsOverPlainYearsFindWhatTheEngineFinds)
{
    disc.article(180, "Moon landing");
    disc.article(181, "Sixties");
    disc.hits("1969", "Moon landing", 1);
    disc.hits("MOON", "Moon landing", 1);
    disc.hits("1965", "Sixties", 2);
    disc.hits("1871", "Sixties", 1);
    open();
    StubPicker picker;
    set->SetWordPicker(&picker);
    picker.keep = {"1965", "1969"};
    for (const char* query : {"19##", "196#", "moon and 19##"}) {
        CReferenceList direct;
        set->KeywordQuery(query, direct);
        // Guards the comparison below, which two empty lists would pass as well.
        EXPECT_FALSE(direct.IsEmpty()) << query;
        EXPECT_EQ(wordSearch(query), listed(direct)) << query;
    }
    // The first query was "19##", so 1871 is not offered. Both offered years are in keep, which is
    // why the picked search has to equal the direct one.
    EXPECT_EQ(picker.offered.front(), (QStringList{"1965", "1969"}));
    // A new choice for the same word replaces the old one; other cached sets stay.
    picker.keep = {"1965"};
    EXPECT_EQ(wordSearch("19##"), (Titles{"Sixties:2"}));

    EXPECT_EQ(wordSearch("B5##"), Titles{});
    EXPECT_TRUE(sink.messages.contains("Incorrect date search term, B5##\n"));
}

// The five representatives are taken when the table is loaded; one that the table lacks is a
// record of zero bytes (or a copy of its range's representative as it stood then).
TEST_F(EngineSetTest, AMissingRepresentativeIsARecordOfZeroBytes)
{
    disc.article(100, "First");
    disc.hits("WORD", "First", 1);
    disc.write();
    QFile romLinks(disc.folder() + "/" + qm::kRomLinkFile);
    ASSERT_TRUE(romLinks.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Replaces the whole table: of the five representatives, just 20 and 3,000,258 are left.
    romLinks.write("20|1|0|0|1|0|0\r\n100|1|0|0|1|100|2\r\n3000258|3|6|0|1|0|0\r\n");
    romLinks.close();
    locator = std::make_unique<qm::builder::OneFolderLocator>(disc.folder() + "/");
    set = std::make_unique<CSearchEngineSet>(CSearchEngineSet::Config{
        locator.get(),
        disc.dir.path() + "/program",
        {},
        qm::VmStore::Config{disc.dir.path(), qm::VmStore::kDefaultHeapLimit}});
    ASSERT_TRUE(set->Initialize());
    struct Case {
        std::uint32_t rin;
        char kind;
        char disc;
    };
    // 500 and 3,500,000 still find their representatives. The other three fall in the ranges of
    // 2,000,461, 4,010,010 and 4,020,019, which are gone. The look-up still succeeds for them and
    // fills in the RIN, so callers must be ready for a zero kind and disc.
    for (const Case& c : {Case{500, '0', '1'},
                          {1'500'000, '\0', '\0'},
                          {3'500'000, '6', '1'},
                          {4'015'000, '\0', '\0'},
                          {4'500'000, '\0', '\0'}}) {
        RomLinkRecord r;
        ASSERT_TRUE(set->LookupRomLink(c.rin, r));
        EXPECT_EQ(r.rin, c.rin);
        EXPECT_EQ(r.kind, c.kind) << c.rin;
        EXPECT_EQ(r.disc, c.disc) << c.rin;
        if (c.kind == '\0') {
            EXPECT_EQ(r.category, '\0') << c.rin;
        }
    }
}

// A result set holds every occurrence, however many: every title is listed, nothing is said.
TEST_F(EngineSetTest, EveryTitleOfAVeryCommonWordIsListed)
{
    std::vector<std::uint16_t> titles;
    for (std::uint32_t a = 0; a < 310; ++a)
        titles.push_back(disc.article(1000 + a, "Article " + std::to_string(a)));
    // With 200 occurrences a title, number 61,440 falls to titles[307], so 308 of the 310 articles
    // have hits; the last of these has 41.
    for (std::uint32_t i = 0; i < 61441; ++i)
        disc.index.add("COMMON", {titles[i / 200], qm::packKwHit(0, 0, 6),
                                  qm::packKwPosition(0, 0, 0, i % 200)});
    open();
    EXPECT_EQ(wordSearch("common").size(), 308u); // 200 occurrences a title
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(EngineSetTest, SpellingCandidatesMostFrequentFirstAtMost25)
{
    disc.article(180, "Words");
    disc.hits("CART", "Words", 3);
    disc.hits("CAST", "Words", 5);
    disc.hits("CAT", "Words", 1);
    // Makes 26 words, QUIA to QUIZ, and QUIAB follows as the 27th, so there are more words
    // beginning with QUI than one list of candidates may hold.
    for (char c = 'A'; c <= 'Z'; ++c)
        disc.hits(("QUI" + std::string(1, c)).c_str(), "Words", 1);
    disc.hits("QUIAB", "Words", 1);
    open();
    qm::KeywordEngine& engine = set->GetKeywordSearch()->Engine();
    const auto cat = qm::spellingCandidates(engine, "caxt");
    ASSERT_TRUE(cat);
    std::vector<std::string> words;
    for (const auto& e : cat->words)
        words.push_back(e.word);
    EXPECT_EQ(words, (std::vector<std::string>{"CAST", "CART"}));

    const auto many = qm::spellingCandidates(engine, "quiz");
    ASSERT_TRUE(many);
    EXPECT_EQ(many->words.size(), qm::kMaxSpellingCandidates);
    // With nothing to suggest, the result is empty rather than a list without words.
    EXPECT_FALSE(qm::spellingCandidates(engine, "zzzz"));

    // The chosen candidates stand for the misspelt word.
    qm::WordChoices choices = *cat;
    // The flags follow the order of the words, CAST then CART, so this picks CART, with its 3
    // hits.
    choices.chosen = {false, true};
    // Files the chosen words' result in the engine under the misspelt word, so the query for
    // "caxt" below finds it although the index has no such word.
    ASSERT_NE(qm::applyChoices(engine, choices), nullptr);
    CReferenceList results;
    set->KeywordQuery("caxt", results);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results.GetAt(0)->GetHitList()->GetCount(), 3);
}

TEST_F(EngineSetTest, AFullRankingPushesOutItsLastAndOverflowsLowPictures)
{
    for (int k = 0; k < CKeywordSearch::kMaxRanked; ++k) {
        const std::string title = "T" + std::to_string(k);
        disc.article(1000 + std::uint32_t(k), title);
        disc.hits("MANY", title, 2);
    }
    // Best enters last with score 3 and takes the first place, which pushes out the last of the
    // 700 equal T titles.
    disc.article(2000, "Best");
    disc.hits("MANY", "Best", 3);
    disc.article(2001, "Low");
    disc.picture(2'001'000, "Low picture", "Low");
    disc.hits("MANY", "Low", 1);
    disc.hits("MANY", "Low picture", 1, 221); // score 2, behind every T of score 2
    open();
    const Titles titles = wordSearch("many");
    // One more than the ranking holds: Low itself is not listed, but its picture is added after
    // the ranked titles.
    ASSERT_EQ(titles.size(), std::size_t(CKeywordSearch::kMaxRanked) + 1);
    EXPECT_EQ(titles.front(), "Best:3");
    EXPECT_EQ(titles[1], "T0:2");
    EXPECT_EQ(titles[699], "T698:2"); // T699 was pushed out
    EXPECT_EQ(titles.back(), "Low picture:1");
}

TEST_F(EngineSetTest, ParagraphGroupsListTheFirstGroupOfEachArticle)
{
    disc.article(190, "Two groups");
    disc.article(191, "Apart");
    // In each paragraph of the first article DOG stands well after RED, at 5 and at 9, so an
    // ordinary phrase would not match; "@" asks just that the words share a paragraph. The article
    // has two such groups, but the first alone is listed, giving 2 hits and not 4. In "Apart" the
    // words are in different paragraphs and form no group.
    disc.hit("RED", "Two groups", 0, 3, 0, 0);
    disc.hit("DOG", "Two groups", 0, 3, 5, 0);
    disc.hit("RED", "Two groups", 0, 3, 0, 1);
    disc.hit("DOG", "Two groups", 0, 3, 9, 1);
    disc.hit("RED", "Apart", 0, 3, 0, 0);
    disc.hit("DOG", "Apart", 0, 3, 0, 1);
    open();
    EXPECT_EQ(wordSearch("\"@red dog\""), (Titles{"Two groups:2"}));
    qm::KwResult* set2 = set->GetKeywordSearch()->Engine().search("\"@red dog\"");
    ASSERT_NE(set2, nullptr);
    // bestArticle is a title number, not a RIN.
    EXPECT_EQ(set2->bestArticle, disc.number["Two groups"]);
    EXPECT_EQ(set->GetKeywordSearch()->Engine().search("\"@the\"")->state,
              qm::KwResult::Everything);
}
