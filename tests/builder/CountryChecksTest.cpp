// Each country as a reader meets it in the sample encyclopedia: named in full, one article
// with its own facts, its land opening that article, and the checks that fail the disc build
// when any of that goes wrong.

#include "builder/atlas/CountryChecks.h"

#include "ArticleText.h"
#include "builder/ContentReader.h"
#include "builder/atlas/CountryArticles.h"
#include "builder/atlas/CountryCapitals.h"
#include "builder/atlas/CountryFactsChecks.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/SampleAtlas.h"
#include "builder/generated/CountryNames.h"
#include "builder/generated/GeneratedTier.h"
#include "builder/generated/PlaceArticles.h"
#include "builder/generated/PresentDayGlosses.h"
#include "builder/generated/StandardOffsets.h"
#include "builder/generated/WordNet.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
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
           QFile::exists(QString::fromLatin1(kDefaultCapitalsFolder) + "/world.kgm") &&
           NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder)).has_value();
}

// The sample encyclopedia as the disc builder makes it, built once for the tests below.
struct SampleBook {
    Encyclopedia book;
    SampleAtlas atlas;
    ZoneTable zones;
    CountryKinds kinds;
    CapitalList capitals;
    std::optional<NaturalEarth> earth;
};

const SampleBook& sampleBook()
{
    static const std::unique_ptr<SampleBook> sample = [] {
        auto s = std::make_unique<SampleBook>();
        s->book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        addGeneratedTier(s->book, withCapitals({}));
        s->atlas = addSampleAtlas(s->book, {});
        s->zones = ZoneTable::read(kZoneInfo);
        s->kinds = countryKinds(WordNetNouns::read(QStringLiteral("/usr/share/wordnet")));
        s->capitals = CapitalList::read(QString::fromLatin1(kDefaultCapitalsFolder));
        s->earth = NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder));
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

std::uint32_t factsOfCode(const Encyclopedia& book, const std::string& code)
{
    const auto byCode = factsByCode(book);
    return byCode.contains(code) ? byCode.at(code).front() : 0;
}

// Sets the row `fact` of the facts table of `article`; adds it when it has none, and takes it
// out for an empty value.
void setFact(Article& article, std::string_view fact, const std::string& value)
{
    auto& rows = article.tables.front().rows;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const auto& r) { return r.cells[0].body.text == fact; });
    if (value.empty() && row != rows.end())
        rows.erase(row);
    else if (row != rows.end())
        row->cells[1] = tableCell(value);
    else
        rows.push_back(tableRow(qm::content::TableRow::Kind::Body,
                                {tableCell(std::string(fact)), tableCell(value)}));
}

// The standard times Qt gives the country `code` now, written as the facts write them.
std::string offsetsNow(const char* code)
{
    std::set<int> offsets;
    for (const QByteArray& id :
         QTimeZone::availableTimeZoneIds(QLocale::codeToTerritory(QString::fromLatin1(code))))
        offsets.insert(QTimeZone(id).standardTimeOffset(QDateTime::currentDateTimeUtc()));
    std::string text;
    for (const int o : offsets)
        text += (text.empty() ? "" : ", ") + utcOffsetText(o);
    return text;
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

// Over every country: its facts state its standard times, and its capital exactly where the
// capitals list states one; none calls a city the "principal city". The countries a reader
// opens first read true: each capital lies where the city is, its country's time zones are
// the ones it keeps.
TEST(CountryFacts, EveryCountrysFactsAreTheSourcesFacts)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet, time-zone tables or capitals list";
    const SampleBook& s = sampleBook();
    std::ostringstream wrong;
    int capitals = 0;
    for (const ZoneCountry& c : s.zones.countries) {
        const std::uint32_t n = factsOfCode(s.book, c.code);
        if (c.cities.empty() || !n)
            continue;
        const Article& a = s.book.articles.at(n);
        if (factOf(a, kTimeZonesFact) != offsetsNow(c.code.c_str()))
            wrong << c.code << " time zones " << factOf(a, kTimeZonesFact).value_or("none") << "\n";
        const std::string stated = s.capitals.capitalOf(allCountryNames(c.name));
        const auto capital =
            factOf(a, kCapitalFact) ? factOf(a, kCapitalFact) : factOf(a, kCapitalsFact);
        if (capital.value_or("") != stated)
            wrong << c.code << " capital " << capital.value_or("none") << "\n";
        capitals += capital.has_value();
        if (factOf(a, "Principal city") || factOf(a, "Latitude"))
            wrong << c.code << " still names a principal city\n";
    }
    EXPECT_EQ(wrong.str(), "");
    EXPECT_GT(capitals, 200);

    const struct {
        const char* code;
        const char* capital;
        double latitude, longitude; // where the capital lies
        const char* zones;          // "" where the database's changes make it no fixed text
    } named[] = {
        {"US", "Washington D.C.", 38.9, -77.04,
         "UTC\x96"
         "10, UTC\x96"
         "9, UTC\x96"
         "8, "
         "UTC\x96"
         "7, UTC\x96"
         "6, UTC\x96"
         "5"},
        {"RU", "Moscow", 55.75, 37.62,
         "UTC+2, UTC+3, UTC+4, UTC+5, UTC+6, UTC+7, UTC+8, UTC+9, "
         "UTC+10, UTC+11, UTC+12"},
        {"CA", "Ottawa", 45.42, -75.7, ""},
        {"BR", "Brasilia", -15.79, -47.88, ""},
        {"AU", "Canberra", -35.28, 149.13, "UTC+8, UTC+8\xBE, UTC+9\xBD, UTC+10, UTC+10\xBD"},
        {"CN", "Beijing", 39.9, 116.4, "UTC+6, UTC+8"},
        {"IN", "New Delhi", 28.61, 77.21, "UTC+5\xBD"},
        {"FR", "Paris", 48.86, 2.35, "UTC+1"},
        {"EC", "Quito", -0.22, -78.51, ""},
        {"KZ", "Astana", 51.17, 71.43, ""},
        {"LU", "Luxembourg", 49.61, 6.13, "UTC+1"},
        {"MT", "Valletta", 35.9, 14.51, "UTC+1"},
        {"TV", "Funafuti", -8.52, 179.2, "UTC+12"},
    };
    for (const auto& n : named) {
        const Article& a = s.book.articles.at(factsOfCode(s.book, n.code));
        EXPECT_EQ(factOf(a, kCapitalFact), n.capital) << n.code;
        if (const auto at = factOf(a, kCapitalPlaceFact)) {
            const auto place = parseCoordinates(*at);
            ASSERT_TRUE(place) << *at;
            EXPECT_NEAR(place->latitude, n.latitude, 0.3) << n.code;
            EXPECT_NEAR(place->longitude, n.longitude, 0.3) << n.code;
        } else {
            EXPECT_STREQ(n.code, "KZ"); // the places at hand call it Nur-Sultan
        }
        if (*n.zones) {
            EXPECT_EQ(factOf(a, kTimeZonesFact), n.zones) << n.code;
        }
    }
}

// Each facts check fails the build on a table spoiled the way a reader met it, with exactly
// that finding.
TEST(CountryFacts, EachFactsCheckFindsItsFault)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet, time-zone tables or capitals list";
    const SampleBook& s = sampleBook();
    const NaturalEarth* earth = &*s.earth;
    ASSERT_TRUE(capitalFindings(s.book, s.capitals, s.zones, earth).isEmpty());
    ASSERT_TRUE(timeZoneFindings(s.book).isEmpty());

    using Facts = std::vector<std::pair<std::string_view, const char*>>;
    const struct {
        const char* code;
        Facts facts;
        const char* finding;
    } capitalSpoils[] = {
        // The first zone's city for the capital, at its own place.
        {"RU",
         {{kCapitalFact, "Kaliningrad"}, {kCapitalPlaceFact, "54.72\xB0 N, 20.50\xB0 E"}},
         "names the capital Kaliningrad where the capitals list states Moscow for Russia"},
        // The capital at the first zone's place.
        {"RU",
         {{kCapitalPlaceFact, "54.72\xB0 N, 20.50\xB0 E"}},
         "are no place of Moscow in Russia"},
        // A city of the capital's name in another country.
        {"NF",
         {{kCapitalPlaceFact, "17.98\xB0 N, 76.77\xB0 W"}},
         "are no place of Kingston in Norfolk Island"},
        {"CA",
         {{kCapitalFact, ""}, {kCapitalPlaceFact, ""}},
         "leaves out Ottawa, the capital the capitals list states for Canada"},
        {"HK",
         {{kCapitalFact, "Victoria"}},
         "names the capital Victoria where the capitals list states none for Hong Kong"},
        {"LK", {{kCapitalsFact, "Colombo"}}, "names the capital Colombo where"},
        // One city under the label of several.
        {"IE", {{kCapitalFact, ""}, {kCapitalsFact, "Dublin"}}, "labels Dublin \"Capitals\""},
        // A place for several capitals.
        {"LK",
         {{kCapitalPlaceFact, "6.93\xB0 N, 79.85\xB0 E"}},
         "as its capital's coordinates, which are no place of Colombo and Sri Jayewardenepura"},
    };
    for (const auto& spoil : capitalSpoils) {
        Encyclopedia book = s.book;
        for (const auto& [fact, value] : spoil.facts)
            setFact(book.articles.at(factsOfCode(book, spoil.code)), fact, value);
        const QStringList found = capitalFindings(book, s.capitals, s.zones, earth);
        EXPECT_EQ(found.size(), 1) << spoil.code << ": " << found.join('\n').toStdString();
        EXPECT_TRUE(found.join('\n').contains(qm::fromCp1252(spoil.finding)))
            << found.join('\n').toStdString();
    }

    const struct {
        const char* code;
        const char* zones;
    } zoneSpoils[] = {
        {"US", "29"},            // a count of the database's zones
        {"RU", "UTC+2"},         // the first zone's alone
        {"IN", "UTC+5"},         // a half hour lost
        {"FR", "UTC+1, UTC+1"},  // one zone twice
        {"AU", "UTC+8, UTC+10"}, // some left out
    };
    for (const auto& spoil : zoneSpoils) {
        Encyclopedia book = s.book;
        setFact(book.articles.at(factsOfCode(book, spoil.code)), kTimeZonesFact, spoil.zones);
        const QStringList found = timeZoneFindings(book);
        EXPECT_EQ(found.size(), 1) << spoil.code << ": " << found.join('\n').toStdString();
        EXPECT_TRUE(found.join('\n').contains(QStringLiteral("where the time-zone database gives "
                                                             "%1")
                                                  .arg(QString::fromLatin1(spoil.code))))
            << found.join('\n').toStdString();
    }
}

// The Soviet Union is its own article under its own name, with no present state's facts; the
// present-day Russia carries Russia's facts, and its land on the maps of Europe and Asia, its
// name and its own map open it.
TEST(FormerStates, TheSovietUnionIsNotRussia)
{
    if (!debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet, time-zone tables or capitals list";
    const SampleBook& s = sampleBook();
    const std::uint32_t soviet = numberTitled(s.book, "Soviet Union");
    ASSERT_NE(soviet, 0u);
    EXPECT_TRUE(tellsOfAFormerState(s.book.articles.at(soviet)));
    EXPECT_EQ(countryCodeOf(s.book.articles.at(soviet)), "");
    const std::uint32_t russia = factsOfCode(s.book, "RU");
    const Article& present = s.book.articles.at(russia);
    EXPECT_TRUE(present.title.starts_with("Russia")) << present.title;
    EXPECT_NE(textOf(present).find("since 1991 an independent state"), std::string::npos);

    // Russia's land and name open its map, and the map Russia's article.
    std::string russiasMap;
    for (const auto& [code, map] : s.book.pictures) {
        if (map.map && map.title == "Russia")
            russiasMap = code;
    }
    ASSERT_FALSE(russiasMap.empty());
    EXPECT_EQ(s.book.pictures.at(russiasMap).article, russia);
    std::map<std::string, int> russiasLand; // by map title: unlisted spots opening Russia
    for (const auto& [code, map] : s.book.pictures) {
        for (const auto& h : map.hotSpots) {
            EXPECT_NE(h.target, qm::content::articleCode(soviet)) << code;
            if (h.kind == qm::content::HotSpot::Kind::Link && !h.listed && h.target == russiasMap)
                ++russiasLand[map.title];
        }
    }
    EXPECT_GT(russiasLand["Europe"], 0);
    EXPECT_GT(russiasLand["Asia"], 0);
    EXPECT_TRUE(formerStateFindings(s.book).isEmpty())
        << formerStateFindings(s.book).join('\n').toStdString();

    // Russia's facts on the Soviet Union, its land on a continent's map opening it, its map
    // tied to it: each is found.
    {
        Encyclopedia book = s.book;
        std::swap(book.articles.at(soviet).tables, book.articles.at(russia).tables);
        EXPECT_EQ(formerStateFindings(book),
                  QStringList{qm::atlasdata::articleName(soviet, book.articles.at(soviet)) +
                              " tells of a former state yet carries the facts of RU"});
    }
    for (const bool land : {true, false}) {
        Encyclopedia book = s.book;
        for (auto& [code, map] : book.pictures) {
            if (land && map.title == "Europe") {
                for (auto& h : map.hotSpots) {
                    if (h.target == russiasMap)
                        h.target = qm::content::articleCode(soviet);
                }
            }
            if (!land && map.title == "Russia")
                map.article = soviet;
        }
        const QStringList found = formerStateFindings(book);
        EXPECT_EQ(found.size(), 1) << found.join('\n').toStdString();
        EXPECT_TRUE(
            found.join('\n').contains(land ? "a country's land or name on the map" : "is tied to"))
            << found.join('\n').toStdString();
    }
}
