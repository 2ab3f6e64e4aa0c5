#include "builder/generated/GeneratedTier.h"

#include "builder/ContentReader.h"
#include "builder/SearchFiles.h"
#include "builder/generated/GlossYears.h"
#include "builder/generated/PlaceArticles.h"
#include "search/subject/SubjectIndex.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qm::generated;
using qm::content::Article;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

// The fixtures: WordNet's Vienna, Austria and Mozart; zones of Austria and France with their
// files; Austria's capital placed a little off its zone's city, France's not known.
GeneratedSources fixtureSources()
{
    const QString folder = qmtest::testRoot() + QStringLiteral("/builder/fixtures/generated");
    return {folder,
            folder,
            folder + QStringLiteral("/elements.dict"),
            {{"AT", {"Vienna", false, Coordinates{48.2, 16.37}}}}};
}

Encyclopedia handWritten()
{
    Encyclopedia book;
    ContentReader::parse(
        "@article 000101\ntitle: Mars\ncategory: PHY\n\n= Introduction\nA planet.\n"
        "@article 000129\ntitle: Iron\ncategory: PHY\n\n= Introduction\nA metal.\n",
        "core.txt", book);
    return book;
}

const Article& titled(const Encyclopedia& book, const std::string& title)
{
    const auto it = std::find_if(book.articles.begin(), book.articles.end(),
                                 [&](const auto& entry) { return entry.second.title == title; });
    if (it == book.articles.end())
        throw std::runtime_error("no article titled " + title);
    return it->second;
}

bool has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The articles the first paragraph of `a` links to.
std::vector<std::uint32_t> linksOf(const Article& a)
{
    std::vector<std::uint32_t> targets;
    for (const auto& link : a.sections.front().paragraphs.front().body.links)
        targets.push_back(link.target.article);
    return targets;
}

} // namespace

// The tier from small data: one article per named entry, country and city of their own, the
// elements and the sources; names become topics, years dates, zones places, words links.
TEST(GeneratedTier, ArticlesCarryDatesPlacesLinksAndTopics)
{
    Encyclopedia book = handWritten();
    const GeneratedTier tier = addGeneratedTier(book, fixtureSources());
    EXPECT_EQ(tier.counts.wordNet, 7);
    EXPECT_EQ(tier.counts.countries, 1); // France; Austria is WordNet's
    EXPECT_EQ(tier.counts.cities, 1);    // Paris; Vienna is WordNet's
    EXPECT_EQ(tier.counts.total, 11);
    EXPECT_EQ(book.articles.size(), 13u);
    EXPECT_TRUE(tier.report.join('\n').contains("generated tier: 11 articles"))
        << tier.report.join('\n').toStdString();
    const auto problems = ContentReader::check(book);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const auto& [number, a] : book.articles) {
        if (number >= kFirstGeneratedArticle) {
            EXPECT_LE(number, kLastGeneratedArticle);
            EXPECT_EQ(a.sections.front().title, a.title);
        }
    }

    const Article& lincoln = titled(book, "Abraham Lincoln");
    EXPECT_EQ(lincoln.category, "HIS");
    ASSERT_EQ(lincoln.dates.size(), 2u);
    EXPECT_EQ(lincoln.dates[0].year, 1809);
    EXPECT_EQ(lincoln.dates[0].text, "Birth of Abraham Lincoln");
    EXPECT_EQ(lincoln.dates[1].year, 1865);
    EXPECT_TRUE(has(lincoln.topics, "Lincoln"));
    EXPECT_TRUE(has(lincoln.topics, "president"));
    EXPECT_EQ(titled(book, "Battle of Jena").dates.at(0).year, 1806);
    EXPECT_EQ(titled(book, "Battle of Jena").category, "HIS");
    EXPECT_EQ(titled(book, "Wolfgang Amadeus Mozart").category, "HUM");

    // Vienna takes the zone's coordinates, Austria its country's table and place.
    const Article& vienna = titled(book, "Vienna");
    const Article& austria = titled(book, "Austria");
    ASSERT_EQ(vienna.places.size(), 1u);
    EXPECT_NEAR(vienna.places[0].latitude, 48.22, 0.01);
    EXPECT_NEAR(vienna.places[0].longitude, 16.33, 0.01);
    EXPECT_EQ(vienna.category, "GEO");
    EXPECT_EQ(linksOf(vienna), std::vector<std::uint32_t>{austria.number});
    EXPECT_TRUE(std::any_of(vienna.related.begin(), vienna.related.end(),
                            [&](const auto& r) { return r.article == austria.number; }));
    EXPECT_EQ(linksOf(titled(book, "Wolfgang Amadeus Mozart")),
              std::vector<std::uint32_t>{vienna.number});
    // Austria's facts: its zone's standard time from the zone's file, its capital as given,
    // linked to the city's article, and the capital's own place, which is also the country's.
    ASSERT_EQ(austria.tables.size(), 1u);
    EXPECT_EQ(factOf(austria, kTimeZonesFact), "UTC+1");
    EXPECT_EQ(factOf(austria, kCapitalFact), "Vienna");
    EXPECT_EQ(factOf(austria, kCapitalPlaceFact), "48.20\xB0 N, 16.37\xB0 E");
    EXPECT_EQ(factOf(austria, "Principal city"), std::nullopt);
    const auto capitalRow =
        std::find_if(austria.tables[0].rows.begin(), austria.tables[0].rows.end(),
                     [](const auto& r) { return r.cells[0].body.text == kCapitalFact; });
    EXPECT_EQ(capitalRow->cells[1].body.links.at(0).target.article, vienna.number);
    EXPECT_EQ(austria.places.at(0).name, "Austria");
    EXPECT_NEAR(austria.places.at(0).latitude, 48.2, 0.001);

    // Paris and France have articles of their own, the city linked to its country. No capital
    // is known for France: its facts and text name none, and no zone's city stands in.
    const Article& paris = titled(book, "Paris");
    const Article& france = titled(book, "France");
    EXPECT_EQ(linksOf(paris), std::vector<std::uint32_t>{france.number});
    EXPECT_EQ(paris.places.size(), 1u);
    EXPECT_EQ(factOf(france, kCapitalFact), std::nullopt);
    EXPECT_EQ(factOf(france, kCapitalPlaceFact), std::nullopt);
    EXPECT_EQ(france.sections.front().paragraphs.front().body.text,
              "France is a country or territory of Europe. Its standard time is UTC+1.");

    // A title another article has is told apart; the bare one stays a topic and the planet
    // relates to the hand-written Mars.
    const Article& planet = titled(book, "Mars (terrestrial planet)");
    EXPECT_TRUE(has(planet.topics, "Mars"));
    EXPECT_TRUE(has(titled(book, "Mars (Roman deity)").topics, "Mars"));
    EXPECT_EQ(planet.related.at(0).article, 101u);
    EXPECT_EQ(titled(book, "Mars").number, 101u);

    const Article& elements = titled(book, "Chemical elements");
    ASSERT_EQ(elements.tables.at(0).rows.size(), 3u);
    EXPECT_EQ(elements.tables[0].rows[2].cells[2].body.links.at(0).target.article, 129u);
    EXPECT_EQ(titled(book, "About the generated articles").sections.size(), 2u);
}

// Without data the builder keeps the hand-written articles alone and says what it left out;
// hand-written numbers must stay below the tier's.
TEST(GeneratedTier, MissingDataLeavesTheHandWrittenArticles)
{
    Encyclopedia book = handWritten();
    const GeneratedTier tier = addGeneratedTier(book, {QStringLiteral("/no/such/wordnet"),
                                                       QStringLiteral("/no/such/zones"),
                                                       QStringLiteral("/no/such/elements.dict.dz"),
                                                       {}});
    EXPECT_EQ(tier.counts.total, 0);
    EXPECT_EQ(book.articles.size(), 2u);
    EXPECT_EQ(tier.report.size(), 3) << tier.report.join('\n').toStdString();
    EXPECT_TRUE(tier.report.join('\n').contains("articles from WordNet left out: cannot read"));

    // Only the fallback and the contributors pages may stand above the tier's first number.
    const struct {
        const char* number;
        bool allowed;
    } numbers[] = {{"100000", false}, {"199999", true},  {"900001", true},
                   {"900004", true},  {"900005", false}, {"899999", false}};
    for (const auto& n : numbers) {
        Encyclopedia high;
        ContentReader::parse(std::string("@article ") + n.number +
                                 "\ntitle: High\ncategory: PHY\n\n= Introduction\nText.\n",
                             "high.txt", high);
        if (n.allowed)
            EXPECT_NO_THROW(addGeneratedTier(high, fixtureSources())) << n.number;
        else
            EXPECT_THROW(addGeneratedTier(high, fixtureSources()), std::invalid_argument)
                << n.number;
    }
}

// A person's short article from WordNet never comes before the hand-written article on that
// person: under each of the names it is filed by, the hand-written one is listed first, also
// where a topic search finds only that name ("Lincoln", not "Lincoln, Abraham"). A place or a
// thing lends no names: its title may be another's of that name.
TEST(GeneratedTier, APersonsStubFollowsTheHandWrittenArticleUnderEachOfItsNames)
{
    Encyclopedia book = handWritten();
    ContentReader::parse("@article 000130\ntitle: Abraham Lincoln\ncategory: HIS\ntopic: "
                         "Lincoln, Abraham\n\n= Introduction\nA president.\n"
                         "@article 000131\ntitle: Wolfgang Amadeus Mozart\ncategory: HUM\n\n"
                         "= Introduction\nA composer.\n",
                         "people.txt", book);
    addGeneratedTier(book, fixtureSources());
    QTemporaryDir dir;
    qm::builder::writeSearchFiles(book, dir.path());
    qm::SubjectIndex index;
    ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    // The first entry of the first topic a query finds.
    const auto first = [&](const char* query) {
        index.query(query);
        if (index.count() == 0)
            return std::int32_t(-1);
        const auto& r = index.result(0);
        return qm::siReadEntries(*r.record, r.fields.entriesOffset, r.fields.count).front().rinKey;
    };
    const std::uint32_t stubMars = titled(book, "Mars (terrestrial planet)").number;
    const struct {
        const char* query;
        std::uint32_t article;
    } cases[] = {
        {"lincoln", 130},         {"president lincoln", 130},
        {"abraham lincoln", 130}, {"president abraham lincoln", 130},
        {"mozart", 131},          {"wolfgang amadeus mozart", 131},
        {"red planet", stubMars}, // a planet's name: the hand-written Mars does not take it
    };
    for (const auto& c : cases)
        EXPECT_EQ(first(c.query), std::int32_t(c.article)) << c.query;
    EXPECT_FALSE(has(titled(book, "Mars").topics, "Red Planet"));
}

TEST(GeneratedTier, YearsOfAGloss)
{
    const struct {
        const char* gloss;
        std::vector<int> years;
    } cases[] = {
        {"United States writer (1809-1865)", {1809, 1865}},
        {"the historic period (1793-94) of the Terror", {1793, 1794}},
        {"Greek philosopher (384-322 BC)", {-384, -322}},
        {"the battle in 1806 in which Napoleon won", {1806}},
        {"English poet (born 1946)", {1946}},
        {"a peak 8848 feet high, climbed in 1953", {1953}},
        {"a city of 1,500 people founded in 1200", {1200}},
        {"route 66 and 4th from the sun", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> years;
        for (const GlossYear& y : yearsIn(c.gloss))
            years.push_back(y.year);
        EXPECT_EQ(years, c.years) << c.gloss;
    }
    EXPECT_EQ(lifeSpanIn("poet (born 1946)").born, 1946);
    EXPECT_EQ(lifeSpanIn("poet (born 1946)").died, 0);
    EXPECT_EQ(lifeSpanIn("president (1809-1865)").died, 1865);
}
