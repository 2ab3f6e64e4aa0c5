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

} // namespace

TEST_F(SampleDiscSearch, WordSearchRanksTheArticlesByHitsThenTitleOrder)
{
    const struct {
        const char* query;
        Listed expected;
    } cases[] = {
        // Neptune names the planet nine times; Uranus five times and its picture's caption
        // once; Mars, Jupiter, Mercury, Saturn and Kepler four times each, in article order.
        {"planet",
         {"Neptune:9", "Uranus:5", "Uranus and its thin rings:1", "Mars:4", "Jupiter:4",
          "Mercury:4", "Saturn:4", "Johannes Kepler:4", "Venus:2", "Sun:1", "Iron:1", "Earth:1",
          "Solar system:1", "Light:1", "Water:1", "Nicolaus Copernicus:1", "Meteor:1",
          "Satellite:1"}},
        // The Mississippi's text names the river ten times, the Yangtze's seven, Amazon's six;
        // Danube's four times and the Congo's five: the caption of Danube's picture adds one hit
        // of its own, listed right behind it, and the article stays ahead by number.
        {"river",
         {"Mississippi River:10",
          "Yangtze:7",
          "Amazon:6",
          "Danube:4",
          "The Danube Bend:1",
          "Congo River:5",
          "Nile:3",
          "Fields along the Nile:1",
          "Grand Canyon:4",
          "Salmon:3",
          "Victoria Falls:3",
          "Cairo:2",
          "Rhine:2",
          "Bridge:2",
          "Niagara Falls:2",
          "Dolphin:2",
          "Lake Victoria:2",
          "Dead Sea:2",
          "Nicolaus Copernicus:1",
          "Julius Caesar:1",
          "Sahara:1",
          "Paris:1",
          "Rome:1",
          "United Nations:1",
          "London:1",
          "Alexander the Great:1",
          "City:1",
          "Inca Empire:1",
          "New York City:1",
          "Magna Carta:1",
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
        {"paper",
         {"Paper:7",           "Printing press:2", "A hand press:1",  "Money:3",
          "Hot-air balloon:3", "Playing cards:2",  "Kite:2",          "Newspaper:2",
          "Hieroglyphs:2",     "Egypt:1",          "Oak:1",           "Johannes Gutenberg:1",
          "Photography:1",     "Plastic:1",        "Bamboo:1",        "Painting:1",
          "Typewriter:1",      "Fireworks:1",      "Radioactivity:1", "Salt:1"}},
        {"no-such-word", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(c.query, false), c.expected) << c.query;
}

TEST_F(SampleDiscSearch, WordSearchReferencesTakeTheirAttributesFromTheRinLinkTable)
{
    search("river", false);
    ASSERT_EQ(results_.GetCount(), 38);
    const CReference* danube = results_.GetAt(3); // after Mississippi River, Yangtze, Amazon
    EXPECT_EQ(danube->GetRin(), 104u);
    EXPECT_EQ(danube->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
    EXPECT_EQ(danube->GetCategory(), 0x01u); // GEO
    EXPECT_EQ(danube->GetDisc(), 1);
    // The hits lie in Danube's first section, as the article text window counts them.
    const CHitLocation* first = danube->GetHitList()->GetAt(0);
    EXPECT_EQ(first->GetParagraph(), 0u);
    EXPECT_EQ(first->GetLength(), 5u);

    const CReference* bend = results_.GetAt(4);
    EXPECT_EQ(bend->GetRin(), CRin("pc001041", false).GetRin());
    EXPECT_EQ(bend->GetMediaType(), std::uint32_t(MEDIA_PICTURE));
    EXPECT_EQ(bend->GetHitList()->GetAt(0)->GetParagraph(), 221u); // the caption
}

// Every hit of an article lies on the word in the section text its article record holds,
// also in the later paragraphs of a section.
TEST_F(SampleDiscSearch, WordSearchHitsLieOnTheWordInTheArticleText)
{
    const CCompressedStore store(QDir(qm::builder::DiscBuilder::dataFolder(root_->path(), 1))
                                     .filePath("CompressedArticles"));
    for (const char* word : {"river", "planet", "water"}) {
        search(word, false);
        int checked = 0;
        for (int k = 0; k < results_.GetCount(); ++k) {
            const CReference* r = results_.GetAt(k);
            if (r->GetMediaType() != MEDIA_ARTICLE)
                continue;
            auto bytes = store.Lookup(r->GetRin());
            ASSERT_TRUE(bytes) << r->GetTitle();
            const ArticleControlRecord record(std::move(*bytes));
            for (int h = 0; h < r->GetHitList()->GetCount(); ++h) {
                const CHitLocation* hit = r->GetHitList()->GetAt(std::uint32_t(h));
                const std::string_view text =
                    CArticleSection(record, int(hit->GetParagraph())).GetText();
                ASSERT_LE(hit->GetStart() + hit->GetLength(), text.size()) << r->GetTitle();
                std::string found(text.substr(hit->GetStart(), hit->GetLength()));
                std::transform(found.begin(), found.end(), found.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                // A possessive is indexed under its word and highlighted whole.
                EXPECT_TRUE(found == word || found == std::string(word) + "'s")
                    << r->GetTitle() << " hit " << h << ": " << found;
                ++checked;
            }
        }
        EXPECT_GT(checked, 3) << word;
    }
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
