// Word and topic searches through the search engine set over the sample discs built from
// content/. The expected lists follow from the articles' texts and the ranking rules: a word
// search ranks articles by the hits in their text plus the caption hits of their pictures,
// equal scores in title order (the articles' number order), each picture right behind its
// article; a topic search lists each matching heading followed by its entries and lists
// keyword results only when no heading matches.

#include "RecordingSink.h"
#include "article/ArticleControlRecord.h"
#include "article/ArticleSection.h"
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/OneFolderLocator.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"
#include "search/SearchEngineSet.h"
#include "search/WordChoices.h"
#include "search/subject/SearchHitQuery.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SampleDiscSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new QTemporaryDir;
        const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        qm::builder::DiscBuilder(book).build(root_->path());
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }

    void SetUp() override
    {
        // The title links lie beside the program; here the disc's copy stands in for it.
        const QString data = qm::builder::DiscBuilder::dataFolder(root_->path(), 1) + u'/';
        folder_ = std::make_unique<qm::builder::OneFolderLocator>(data);
        qm::setReferenceServices({nullptr, folder_.get(), {}});
        set_ = std::make_unique<CSearchEngineSet>(CSearchEngineSet::Config{
            folder_.get(), data, [] { return std::make_unique<CSearchHitQuery>(); },
            qm::VmStore::Config{root_->path()}});
        ASSERT_TRUE(set_->Initialize()) << sink_.messages.join("; ").toStdString();
        qm::setReferenceServices({set_.get(), folder_.get(), {}});
    }
    void TearDown() override
    {
        qm::setReferenceServices({});
        set_.reset();
        EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.join("; ").toStdString();
    }

    // "title:hits" per listed reference.
    std::vector<std::string> search(const char* query, bool topics)
    {
        results_.DeleteAll();
        set_->Search(QString::fromLatin1(query), results_, topics);
        std::vector<std::string> out;
        for (int k = 0; k < results_.GetCount(); ++k) {
            const CReference* r = results_.GetAt(k);
            const CHitList* hits = r->GetHitList();
            out.push_back(r->GetTitle() + ":" + std::to_string(hits ? hits->GetCount() : 0));
        }
        return out;
    }

    static QTemporaryDir* root_;
    RecordingSink sink_;
    std::unique_ptr<qm::builder::OneFolderLocator> folder_;
    std::unique_ptr<CSearchEngineSet> set_;
    CReferenceList results_;
};

QTemporaryDir* SampleDiscSearch::root_ = nullptr;

using Listed = std::vector<std::string>;

/// Word searches over the sample discs and the ranked "title:score" rows they list.
const struct {
    const char* query;
    Listed expected;
} kWordRanking[] = {
    // Hits in the text, in headings and in tables count alike; equal scores keep article
    // order. Steam engine names the planet only in its table's note.
    {"planet",
     {"Neptune:10", "Uranus:6", "Uranus and its thin rings:1", "Mars:5", "Mercury:5",
      "Johannes Kepler:5", "Jupiter:4", "Saturn:4",
      // The caption of its movie adds to its score: 2 + 1.
      "Solar system:2", "A planet on its orbit:1", "Venus:2", "Earth:2", "Nicolaus Copernicus:2",
      "Sun:1", "Steam engine:1", "Iron:1", "Light:1", "Water:1", "Meteor:1", "Satellite:1"}},
    // A picture's caption hits are listed right behind its article and add to its score:
    // Danube (6 + 1) ties with Amazon's 7 and stays ahead by number, as Nile (5 + 1) does
    // with the Congo's 6.
    {"river",
     {"Mississippi River:10",
      "Yangtze:8",
      "Danube:6",
      "The Danube Bend:1",
      "Amazon:7",
      "Nile:5",
      "Fields along the Nile:1",
      "Congo River:6",
      "Salmon:5",
      "Grand Canyon:4",
      "Dolphin:3",
      "Victoria Falls:3",
      "Cairo:2",
      "Rhine:2",
      "Bridge:2",
      "Niagara Falls:2",
      "Lake Victoria:2",
      "Dead Sea:2",
      "Egypt:1",
      "Nicolaus Copernicus:1",
      "Julius Caesar:1",
      "Sahara:1",
      "Paris:1",
      "Rome:1",
      "Mediterranean Sea:1",
      "Postal service:1",
      "United Nations:1",
      "London:1",
      "Alexander the Great:1",
      "Australia:1",
      "City:1",
      "Inca Empire:1",
      "New York City:1",
      "Magna Carta:1",
      "George Frideric Handel:1",
      "Dam:1",
      "Amsterdam:1",
      "Caspian Sea:1",
      "Great Fire of London:1",
      "Tunnel:1",
      "Moscow:1",
      "Hadrian's Wall:1",
      "Lake Geneva:1"}},
    // Printing press scores 2 + 1 with its picture's caption and comes before Money's
    // 3 by article order.
    {"paper", {"Paper:8",           "Printing press:2",
               "A hand press:1",    "Money:3",
               "Hot-air balloon:3", "Johannes Gutenberg:2",
               "Playing cards:2",   "Kite:2",
               "Newspaper:2",       "Painting:2",
               "Radioactivity:2",   "Hieroglyphs:2",
               "Egypt:1",           "Oak:1",
               "Neptune:1",         "Marco Polo:1",
               "Photography:1",     "Silk Road:1",
               "Trade:1",           "Plastic:1",
               "Bamboo:1",          "Typewriter:1",
               "Fireworks:1",       "Salt:1"}},
    {"no-such-word", {}},
};

} // namespace

TEST_F(SampleDiscSearch, WordSearchRanksTheArticlesByHitsThenTitleOrder)
{
    for (const auto& c : kWordRanking)
        EXPECT_EQ(search(c.query, false), c.expected) << c.query;
}

TEST_F(SampleDiscSearch, WordSearchReferencesTakeTheirAttributesFromTheRinLinkTable)
{
    search("river", false);
    ASSERT_EQ(results_.GetCount(), 43);
    const CReference* danube = results_.GetAt(2); // after Mississippi River and Yangtze
    EXPECT_EQ(danube->GetRin(), 104u);
    EXPECT_EQ(danube->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
    EXPECT_EQ(danube->GetCategory(), 0x01u); // GEO
    EXPECT_EQ(danube->GetDisc(), 1);
    // The hits lie in Danube's first section, as the article text window counts them.
    const CHitLocation* first = danube->GetHitList()->GetAt(0);
    EXPECT_EQ(first->GetParagraph(), 0u);
    EXPECT_EQ(first->GetLength(), 5u);

    const CReference* bend = results_.GetAt(3);
    EXPECT_EQ(bend->GetRin(), CRin("pc001041", false).GetRin());
    EXPECT_EQ(bend->GetMediaType(), std::uint32_t(MEDIA_PICTURE));
    EXPECT_EQ(bend->GetHitList()->GetAt(0)->GetParagraph(), 221u); // the caption
}

namespace {

// The text a hit marks in an article record: in a section's text; past it, in the section's
// heading; in a table's text, its start counting non-blank characters.
std::string hitText(const ArticleControlRecord& record, const CHitLocation& hit)
{
    const int field = int(hit.GetParagraph());
    std::string_view text;
    std::size_t start = hit.GetStart();
    if (field >= 200) {
        const qm::ArticleTableBlock& block = record.tableBlocks().at(std::size_t(field - 200));
        const auto bytes = record.data().subspan(block.text, std::size_t(block.textSize));
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::size_t nonBlank = 0;
        std::size_t at = 0;
        for (; at < text.size(); ++at) {
            if (std::string_view(" \t\r\n", 5).find(text[at]) != std::string_view::npos)
                continue;
            if (nonBlank++ == start)
                break;
        }
        start = at;
    } else {
        text = CArticleSection(record, field).GetText();
        if (start >= text.size()) {
            start -= text.size();
            text = record.sectionTitles().at(std::size_t(field));
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        }
    }
    if (start + hit.GetLength() > text.size())
        return "(past the text)";
    std::string found(text.substr(start, hit.GetLength()));
    std::transform(found.begin(), found.end(), found.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return found;
}

// Calls f(article, hit index, the word the hit marks in lower case) for every hit of the
// articles in `list`. A possessive is indexed under its word and highlighted whole: its "'s"
// is dropped.
template <typename F> void forEachArticleHit(const CReferenceList& list, const QString& root, F&& f)
{
    const CCompressedStore store(
        QDir(qm::builder::DiscBuilder::dataFolder(root, 1)).filePath("CompressedArticles"));
    for (int k = 0; k < list.GetCount(); ++k) {
        const CReference* r = list.GetAt(k);
        if (r->GetMediaType() != MEDIA_ARTICLE)
            continue;
        auto bytes = store.Lookup(r->GetRin());
        ASSERT_TRUE(bytes) << r->GetTitle();
        const ArticleControlRecord record(std::move(*bytes));
        const CHitList* hits = r->GetHitList(); // none: listed for its pictures' hits
        for (int h = 0; hits && h < hits->GetCount(); ++h) {
            std::string found = hitText(record, *hits->GetAt(std::uint32_t(h)));
            if (found.ends_with("'s"))
                found.resize(found.size() - 2);
            f(r->GetTitle(), h, found);
        }
    }
}

} // namespace

// Every hit of an article lies on the word in the text its article record holds: in the later
// paragraphs of a section, in a heading, in a table.
TEST_F(SampleDiscSearch, WordSearchHitsLieOnTheWordInTheArticleText)
{
    for (const char* word : {"river", "planet", "water", "introduction", "belgrade"}) {
        search(word, false);
        int checked = 0;
        forEachArticleHit(results_, root_->path(),
                          [&](const std::string& title, int h, const std::string& found) {
                              EXPECT_EQ(found, word) << title << " hit " << h;
                              ++checked;
                          });
        EXPECT_GT(checked, 1) << word;
    }
}

// "/t" keeps the hits in tables: a word of the Danube table's cells, and one that stands only
// there, are found with their hits in the table, field 200.
TEST_F(SampleDiscSearch, TablesOnlySearchesListTableHits)
{
    for (const char* query : {"belgrade /t", "moldova", "river /t"}) {
        search(query, false);
        ASSERT_FALSE(results_.IsEmpty()) << query;
        EXPECT_EQ(results_.GetAt(0)->GetTitle(), "Danube") << query;
        for (int k = 0; k < results_.GetCount(); ++k) {
            const CHitList& hits = *results_.GetAt(k)->GetHitList();
            for (int h = 0; h < hits.GetCount(); ++h) {
                const std::uint32_t field = hits.GetAt(std::uint32_t(h))->GetParagraph();
                EXPECT_TRUE(field >= 200 && field < 220) << query << " " << field;
            }
        }
    }
}

namespace {

// Ticks the offered words it is told (all when told none) and keeps what it was offered.
struct TickingPicker : qm::WordPicker {
    std::vector<std::string> tick;
    QStringList offered;
    bool pick(qm::WordChoices& choices) override
    {
        offered = choices.shownWords();
        for (int k = 0; k < offered.size(); ++k)
            choices.chosen[std::size_t(k)] =
                tick.empty() ||
                std::find(tick.begin(), tick.end(), offered[k].toStdString()) != tick.end();
        return true;
    }
};

std::vector<std::string> listedWithHits(const CReferenceList& list)
{
    std::vector<std::string> out;
    for (int k = 0; k < list.GetCount(); ++k) {
        std::string row = list.GetAt(k)->GetTitle();
        const CHitList* hits = list.GetAt(k)->GetHitList();
        for (int h = 0; hits && h < hits->GetCount(); ++h)
            row += " " + std::to_string(hits->GetAt(std::uint32_t(h))->GetPacked());
        out.push_back(row);
    }
    return out;
}

} // namespace

// The words ticked in the word list of a wildcard or date term are what the search tab's road
// searches: it lists what those words searched straight list (a B.C. year as the phrase the
// list shows), with the same hits, each on a ticked word in the article's text. Items dated
// 1905 whose text names no such year (Light, Energy) are not listed for 1905.
TEST_F(SampleDiscSearch, TheTickedWordsOfAWildcardAreWhatIsSearched)
{
    struct Case {
        const char* before; // the query before the wildcard word
        const char* word;
        std::vector<std::string> tick; // none: every offered word
    };
    const Case cases[] = {
        {"", "19##", {"1905"}},
        {"", "19##", {"1905", "1969"}},
        {"", "19##", {}},
        {"", "190#", {"1903"}},
        {"", "190#", {}},
        {"", "1#0#", {"1609", "1905"}},
        {"", "b5##", {"530 BC"}},
        {"", "b5##", {}},
        {"", "17##c", {}},
        {"", "ener*", {"ENERGY"}},
        {"", "ener*", {}},
        // A new choice is searched in place of the last one, whatever letters state the era.
        {"moon or ", "19##", {"1969"}},
        {"moon or ", "19##d", {"1905"}},
    };
    TickingPicker picker;
    set_->SetWordPicker(&picker);
    for (const Case& c : cases) {
        const std::string query = std::string(c.before) + c.word;
        picker.tick = c.tick;
        picker.offered.clear();
        search(query.c_str(), false);
        ASSERT_FALSE(picker.offered.isEmpty()) << query;
        QStringList ticked;
        for (const QString& w : picker.offered)
            if (c.tick.empty() ||
                std::find(c.tick.begin(), c.tick.end(), w.toStdString()) != c.tick.end())
                ticked << (w.contains(u' ') ? u'"' + w + u'"' : w);
        ASSERT_EQ(ticked.size(), c.tick.empty() ? picker.offered.size() : qsizetype(c.tick.size()))
            << query;
        CReferenceList straight;
        set_->KeywordQuery(QString::fromLatin1(c.before) + u'(' +
                               ticked.join(QStringLiteral(" or ")) + u')',
                           straight);
        ASSERT_FALSE(straight.IsEmpty()) << query;
        EXPECT_EQ(listedWithHits(results_), listedWithHits(straight)) << query;

        QStringList words = ticked.join(u' ').remove(u'"').toLower().split(u' ');
        if (*c.before)
            words << QString::fromLatin1(c.before).split(u' ').first();
        forEachArticleHit(results_, root_->path(),
                          [&](const std::string& title, int h, const std::string& found) {
                              EXPECT_TRUE(words.contains(QString::fromStdString(found)))
                                  << query << ": " << title << " hit " << h << ": " << found;
                          });
    }
    set_->SetWordPicker(nullptr);
}

// A B.C. date term offers the years the text writes before "BC"; one whose letters disagree, or
// that puts a capital B first, is refused.
TEST_F(SampleDiscSearch, ABcDateTermOffersTheYearsWrittenBeforeBc)
{
    TickingPicker picker;
    set_->SetWordPicker(&picker);
    search("17##c", false);
    EXPECT_EQ(picker.offered, QStringList{"1754 BC"});
    EXPECT_EQ(search("17##c", false), (Listed{"Law:2"}));
    // After a word that finds nothing no list is offered: every year written before "BC" is
    // searched, not Time Frame's dates of the period.
    picker.offered.clear();
    const Listed all = search("zzzz* or b5##", false);
    EXPECT_TRUE(picker.offered.isEmpty());
    CReferenceList straight;
    set_->KeywordQuery(QStringLiteral("\"508 BC\" or \"509 BC\" or \"530 BC\""), straight);
    EXPECT_EQ(listedWithHits(results_), listedWithHits(straight));
    for (const char* wrong : {"B5##", "b5##d", "a17##c"}) {
        EXPECT_TRUE(search(wrong, false).empty()) << wrong;
        EXPECT_EQ(sink_.messages,
                  QStringList{QStringLiteral("Incorrect date search term, %1\n").arg(wrong)});
        sink_.messages.clear();
    }
    set_->SetWordPicker(nullptr);
}

TEST_F(SampleDiscSearch, TopicSearchListsHeadingsFirstEachWithItsArticles)
{
    // Mars is filed under its own title with its related articles and their headings; the
    // keyword engine would find Mars in other articles too, but a matching topic lists no
    // keyword results.
    EXPECT_EQ(search("mars", true),
              (Listed{"Mars:0", "Mars:1", "The solar system:1", "Sun:1", "Jupiter:1",
                      "Looking and travelling:1", "Telescope:1", "Apollo 11:1"}));
    ASSERT_EQ(results_.GetCount(), 8);
    const CReference* heading = results_.GetAt(0);
    EXPECT_EQ(heading->GetOrigin(), 1);
    EXPECT_EQ(heading->GetReserved(), 0); // a heading
    EXPECT_EQ(results_.GetAt(1)->GetRin(), 101u);
    EXPECT_EQ(results_.GetAt(1)->GetReserved(), 3); // an entry
    EXPECT_EQ(results_.GetAt(2)->GetRin(), 0u);
    EXPECT_EQ(results_.GetAt(2)->GetReserved(), 2); // a sub-heading without article
    EXPECT_GT(search("mars", false).size(), 1u);

    // A section heading lists the articles that hold such a section, each pointing at it, then
    // the articles with a topic of that text; the headings that only begin with the word follow.
    EXPECT_EQ(search("climbing", true),
              (Listed{"Climbing:0", "Kilimanjaro:1", "Alps:1", "Mountaineering:1",
                      "Climbing Everest:0", "Mount Everest:1", "Climbing Fuji:0", "Mount Fuji:1"}));
    EXPECT_EQ(results_.GetAt(1)->GetHitList()->GetAt(0)->GetParagraph(), 2u); // its third
}

// The topics of the articles make headings a reader would type: "planet" lists every planet
// under one heading, merged with the section headings "The planet", and people are found by
// surname.
TEST_F(SampleDiscSearch, TopicSearchFindsTheHeadingsOfTopics)
{
    const Listed planet = search("planet", true);
    ASSERT_FALSE(planet.empty());
    EXPECT_EQ(planet.front(), "The planet:0");
    const std::vector<std::string> planets = {"Mercury", "Venus",  "Earth",  "Mars",
                                              "Jupiter", "Saturn", "Uranus", "Neptune"};
    const auto end = std::find(planet.begin() + 1, planet.end(), "The planets:0");
    for (const std::string& name : planets)
        EXPECT_NE(std::find(planet.begin() + 1, end, name + ":1"), end) << name;

    const Listed curie = search("curie", true);
    ASSERT_GE(curie.size(), 2u);
    EXPECT_EQ(curie[0], "Curie, Marie:0");
    EXPECT_EQ(curie[1], "Marie Curie:1");
}

TEST_F(SampleDiscSearch, TopicSearchWithoutAMatchingHeadingListsTheKeywordResults)
{
    const Listed words = search("sand", false);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(search("sand", true), words);
}
