// Each country as a reader meets it in the sample encyclopedia: named in full, one article
// with its own facts, its land opening that article, and the checks that fail the disc build
// when any of that goes wrong.

#include "builder/atlas/CountryChecks.h"

#include "ArticleText.h"
#include "builder/ContentReader.h"
#include "builder/atlas/CountryArticles.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/SampleAtlas.h"
#include "builder/generated/CountryNames.h"
#include "builder/generated/GeneratedTier.h"
#include "builder/generated/PlaceArticles.h"
#include "builder/generated/PresentDayGlosses.h"
#include "builder/generated/WordNet.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

using namespace qm::atlasdata;
using namespace qm::generated;
using qm::content::Article;
using qm::content::Encyclopedia;

namespace {

const QString kZoneInfo = QStringLiteral("/usr/share/zoneinfo");

bool debianData()
{
    return QFile::exists(QStringLiteral("/usr/share/wordnet/data.noun")) &&
           QFile::exists(kZoneInfo + QStringLiteral("/iso3166.tab")) &&
           NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder)).has_value();
}

// The sample encyclopedia as the disc builder makes it, built once for the tests below.
struct SampleBook {
    Encyclopedia book;
    SampleAtlas atlas;
    ZoneTable zones;
    CountryKinds kinds;
};

const SampleBook& sampleBook()
{
    static const std::unique_ptr<SampleBook> sample = [] {
        auto s = std::make_unique<SampleBook>();
        s->book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        addGeneratedTier(s->book, {});
        s->atlas = addSampleAtlas(s->book, {});
        s->zones = ZoneTable::read(kZoneInfo);
        s->kinds = countryKinds(WordNetNouns::read(QStringLiteral("/usr/share/wordnet")));
        return s;
    }();
    return *sample;
}

std::uint32_t numberTitled(const Encyclopedia& book, const std::string& title)
{
    for (const auto& [number, a] : book.articles) {
        if (a.title == title)
            return number;
    }
    return 0;
}

// The articles that carry the facts of each country code.
std::map<std::string, std::vector<std::uint32_t>> factsByCode(const Encyclopedia& book)
{
    std::map<std::string, std::vector<std::uint32_t>> byCode;
    for (const auto& [number, a] : book.articles) {
        if (const std::string code = countryCodeOf(a); !code.empty())
            byCode[code].push_back(number);
    }
    return byCode;
}

} // namespace

// Every shortened, turned-about or styled name the two sources give a country reads in full;
// what is full already stays as it is.
TEST(CountryNames, TheDataShortNamesReadInFull)
{
    const struct {
        const char* data;
        const char* full;
    } cases[] = {
        {"Dem. Rep. Congo", "Democratic Republic of the Congo"},
        {"Congo (Dem. Rep.)", "Democratic Republic of the Congo"},
        {"Congo", "Republic of the Congo"},
        {"Congo (Rep.)", "Republic of the Congo"},
        {"Central African Rep.", "Central African Republic"},
        {"Bosnia and Herz.", "Bosnia and Herzegovina"},
        {"Bosnia & Herzegovina", "Bosnia and Herzegovina"},
        {"eSwatini", "Eswatini"},
        {"Eswatini (Swaziland)", "Eswatini"},
        {"Korea (South)", "South Korea"},
        {"Turks & Caicos Is", "Turks and Caicos Islands"},
        {"St Kitts & Nevis", "Saint Kitts and Nevis"},
        {"St Vincent", "Saint Vincent and the Grenadines"},
        {"French S. Terr.", "French Southern and Antarctic Lands"},
        {"Cocos (Keeling) Islands", "Cocos (Keeling) Islands"},
        {"Austria", "Austria"},
        {"Timor-Leste", "Timor-Leste"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fullCountryName(c.data), c.full) << c.data;
        EXPECT_FALSE(shortenedCountryName(c.full)) << c.full;
    }
    for (const char* shortened : {"Dem. Rep. Congo", "Eq. Guinea", "eSwatini", "St Lucia",
                                  "Korea (North)", "Antigua & Barbuda", "Solomon Is."})
        EXPECT_TRUE(shortenedCountryName(shortened)) << shortened;
}

// Over both sources' every country: the name a reader sees is never a shortened one.
TEST(CountryNames, EveryCountryOfTheDataIsNamedInFull)
{
    const auto earth = NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder));
    if (!earth || !QFile::exists(kZoneInfo + QStringLiteral("/iso3166.tab")))
        GTEST_SKIP() << "no Natural Earth data or time-zone tables";
    std::ostringstream shortened;
    for (const Country& c : earth->countries) {
        if (shortenedCountryName(c.name))
            shortened << c.name << "\n";
    }
    for (const ZoneCountry& c : ZoneTable::read(kZoneInfo).countries) {
        if (shortenedCountryName(c.name))
            shortened << c.code << " " << c.name << "\n";
    }
    EXPECT_EQ(shortened.str(), "");
}

// The whole sample encyclopedia: the disc build's checks find nothing over every country and
// every Map Search row; each country of the tables has one facts table; the Congos are told
// apart by their names; a renamed country is one article under its present name.
TEST(CountryChecks, EveryCountryHasOneArticleWithItsOwnFacts)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet or time-zone tables";
    const SampleBook& s = sampleBook();
    EXPECT_EQ(s.atlas.faults.join('\n').toStdString(), "");

    std::ostringstream wrong;
    const auto byCode = factsByCode(s.book);
    for (const ZoneCountry& c : s.zones.countries) {
        const auto facts = byCode.find(c.code);
        if (c.cities.empty())
            continue;
        if (facts == byCode.end() || facts->second.size() != 1)
            wrong << c.code << " has " << (facts == byCode.end() ? 0 : facts->second.size())
                  << " facts tables\n";
        // A zone named after its country (Europe/Andorra) makes no city article beside the
        // country's: "Andorra is a city of Andorra" would be a second card of one place.
        for (const auto& [number, a] : s.book.articles) {
            if (number >= kFirstCityArticle && number < kFirstWordNetArticle &&
                (a.title == c.name || a.title.starts_with(c.name + " (")))
                wrong << c.name << " has the city article " << a.title << "\n";
        }
    }
    EXPECT_EQ(wrong.str(), "");

    const struct {
        const char* code;
        const char* title;
    } named[] = {
        {"CD", "Democratic Republic of the Congo"},
        {"CG", "Republic of the Congo"},
        {"CF", "Central African Republic"},
        {"SZ", "Eswatini"},
        {"MK", "North Macedonia"},
        {"LT", "Lithuania"},
        {"LV", "Latvia"},
        {"EE", "Estonia"},
        {"ME", "Montenegro"},
        {"RS", "Serbia"},
    };
    for (const auto& n : named) {
        ASSERT_TRUE(byCode.contains(n.code)) << n.code;
        const Article& a = s.book.articles.at(byCode.at(n.code).front());
        EXPECT_EQ(a.title, n.title) << n.code;
        EXPECT_FALSE(isCountryStub(byCode.at(n.code).front(), a)) << n.title;
    }
    // Swaziland and Macedonia are the same articles under their former names.
    EXPECT_EQ(numberTitled(s.book, "Swaziland"), 0u);
    EXPECT_EQ(numberTitled(s.book, "Eswatini (Swaziland)"), 0u);
    const Article& eswatini = s.book.articles.at(byCode.at("SZ").front());
    EXPECT_NE(std::find(eswatini.topics.begin(), eswatini.topics.end(), "Swaziland"),
              eswatini.topics.end());
}

// Each check fails the build on a book spoiled the way a reader met it.
TEST(CountryChecks, EachCheckFindsItsFault)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet or time-zone tables";
    const SampleBook& s = sampleBook();
    const auto byCode = factsByCode(s.book);

    // The two Congos carry each other's facts.
    {
        Encyclopedia book = s.book;
        Article& rc = book.articles.at(byCode.at("CG").front());
        Article& drc = book.articles.at(byCode.at("CD").front());
        std::swap(rc.tables, drc.tables);
        const QStringList found = factsFindings(book, s.kinds, s.zones);
        EXPECT_EQ(found.size(), 2) << found.join('\n').toStdString();
        EXPECT_TRUE(found.join('\n').contains("Republic of the Congo (CD)"));
        EXPECT_TRUE(factsFindings(s.book, s.kinds, s.zones).isEmpty());
    }
    // A country's land opens the tables' stub though a fuller article of it exists: under its
    // present name, a former one, or with a kind in brackets.
    {
        Encyclopedia book = s.book;
        const std::uint32_t stub = kFirstCountryArticle + 999 - 100;
        ASSERT_FALSE(book.articles.contains(stub));
        book.articles[stub].sourceFile = "time zones";
        book.articles[stub].title = "Eswatini (country)";
        for (const std::vector<std::string>& names : std::vector<std::vector<std::string>>{
                 {"Eswatini", "Swaziland"}, {"North Macedonia", "Macedonia"}, {"Lithuania"}}) {
            const QStringList found = stubFindings(book, {{names, stub}});
            EXPECT_FALSE(found.isEmpty()) << names.front();
            const std::uint32_t own = byCode
                                          .at(names.front() == "Eswatini"    ? "SZ"
                                              : names.front() == "Lithuania" ? "LT"
                                                                             : "MK")
                                          .front();
            EXPECT_TRUE(stubFindings(book, {{names, own}}).isEmpty()) << names.front();
        }
    }
    // A Map Search row, a map or a country's article named in short.
    {
        Encyclopedia book = s.book;
        EXPECT_TRUE(shortNameFindings(book).isEmpty());
        for (auto& [code, map] : book.pictures) {
            for (auto& h : map.hotSpots) {
                if (h.kind == qm::content::HotSpot::Kind::Mark &&
                    h.place == "Democratic Republic of the Congo")
                    h.place = "Dem. Rep. Congo";
            }
        }
        book.articles.at(byCode.at("LC").front()).title = "St Lucia";
        const QString found = shortNameFindings(book).join('\n');
        EXPECT_TRUE(found.contains("\"Dem. Rep. Congo\" in short")) << found.toStdString();
        EXPECT_TRUE(found.contains("\"St Lucia\" is a country's article")) << found.toStdString();
    }
}

// No generated article keeps WordNet's dated words for peoples, and a country's article
// tells of it as it now stands: one Montenegro, independent.
TEST(PresentDayGlosses, NoGeneratedArticleKeepsDatedWording)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet or time-zone tables";
    const SampleBook& s = sampleBook();
    std::ostringstream dated;
    for (const auto& [number, a] : s.book.articles) {
        if (!a.generated)
            continue;
        std::string text = textOf(a);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        for (const std::string_view word : datedWords()) {
            if (std::regex_search(text, std::regex("\\b" + std::string(word) + "\\b")))
                dated << a.title << ": " << word << "\n";
        }
    }
    EXPECT_EQ(dated.str(), "");

    int montenegro = 0;
    for (const auto& [number, a] : s.book.articles)
        montenegro += a.title == "Montenegro" || a.title.starts_with("Montenegro (");
    EXPECT_EQ(montenegro, 1);
    const std::string text = textOf(s.book.articles.at(factsByCode(s.book).at("ME").front()));
    EXPECT_NE(text.find("independent in 2006"), std::string::npos) << text;
    EXPECT_EQ(text.find("now part of"), std::string::npos) << text;
    for (const auto& [title, now] :
         std::map<std::string, std::string>{{"Serbia and Montenegro", "it ended in 2006"},
                                            {"Belgrade", "capital and largest city of Serbia;"},
                                            {"Kosovo", "declared its independence in 2008"},
                                            {"Eswatini", "took the name Eswatini"}}) {
        const std::uint32_t n = numberTitled(s.book, title);
        ASSERT_NE(n, 0u) << title;
        EXPECT_NE(textOf(s.book.articles.at(n)).find(now), std::string::npos) << title;
    }
}

// A rewritten gloss is found by its entry's first word and the start of its own gloss: an
// entry of that word with another gloss keeps its own.
TEST(PresentDayGlosses, RewritesOnlyTheEntryItNames)
{
    Synset xhosa;
    xhosa.words = {"Xhosa"};
    xhosa.gloss = "a community of Negroid people in southern South Africa";
    EXPECT_EQ(presentDayGloss(xhosa).find("Negroid"), std::string::npos);
    EXPECT_NE(presentDayGloss(xhosa).find("Bantu-speaking"), std::string::npos);
    Synset other = xhosa;
    other.gloss = "the language of the Xhosa";
    EXPECT_EQ(presentDayGloss(other), other.gloss);
}
