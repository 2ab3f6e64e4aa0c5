// The pieces a country's facts are made of, each from a source that states it: the standard
// time of a zone from its compiled file, the capitals list and where a capital lies, and
// whether an article tells of a state that no longer stands.

#include "builder/atlas/CountryCapitals.h"
#include "builder/generated/PlaceArticles.h"
#include "builder/generated/StandardOffsets.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qm::atlasdata;
using namespace qm::generated;
using qm::content::Article;
using qm::content::Section;

namespace {

// A map of the capitals list: `divisions` between the map's head and end.
QByteArray kgm(const char* divisionsName, const std::string& divisions)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE kgeographyMap>\n"
                      "<map>\n<mapFile>x.png</mapFile>\n<name>X</name>\n<divisionsName>") +
           divisionsName + "</divisionsName>\n" + QByteArray::fromStdString(divisions) + "</map>\n";
}

std::string division(const std::string& name, const std::string& capital, bool ignored = false)
{
    return "<division>\n<name>" + name + "</name>\n" + (ignored ? "<ignore>yes</ignore>\n" : "") +
           (capital.empty() ? "" : "<capital>" + capital + "</capital>\n") +
           "<color><red>1</red><green>2</green><blue>3</blue></color>\n</division>\n";
}

Country square(const std::string& name, double west, double south, double east, double north)
{
    Country c;
    c.name = name;
    c.rings = {{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
    for (const GeoPoint& p : c.rings.front())
        c.box.add(p);
    c.mainBox = c.box;
    return c;
}

Article articleDefining(const std::string& lead)
{
    Article a;
    Section s;
    s.paragraphs.push_back(textParagraph(plainText(lead)));
    a.sections.push_back(std::move(s));
    return a;
}

} // namespace

// The rule a compiled zone file ends with gives its standard time, whatever its summer time;
// a file without one (version 1) or a text that is no rule gives none.
TEST(StandardOffsets, TheZoneFilesLastRuleGivesItsStandardTime)
{
    const struct {
        const char* rule;
        std::optional<int> seconds;
    } rules[] = {
        {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 3600},
        {"IST-1GMT0,M10.5.0,M3.5.0/1", 3600}, // Ireland's standard time is its summer's
        {"<+0545>-5:45", 5 * 3600 + 45 * 60},
        {"<-03>3", -3 * 3600},
        {"NST3:30NDT,M3.2.0,M11.1.0", -(3 * 3600 + 30 * 60)},
        {"UTC0", 0},
        {"", std::nullopt},
        {"X5", std::nullopt},
        {"<+05", std::nullopt},
        {"EST", std::nullopt},
        {"EST5:70", std::nullopt},
    };
    for (const auto& r : rules)
        EXPECT_EQ(standardOffsetOfRule(r.rule), r.seconds) << r.rule;

    QFile vienna(QStringLiteral("/usr/share/zoneinfo/Europe/Vienna"));
    if (vienna.open(QIODevice::ReadOnly)) {
        const std::string bytes = vienna.readAll().toStdString();
        EXPECT_EQ(standardOffsetOfZoneFile(bytes), 3600);
        std::string version1 = bytes;
        version1[4] = '\0';
        EXPECT_EQ(standardOffsetOfZoneFile(version1), std::nullopt);
    }
    EXPECT_EQ(standardOffsetOfZoneFile("TZif2\nEST5\n"), -5 * 3600);
    EXPECT_EQ(standardOffsetOfZoneFile("TZif2 no rule"), std::nullopt);
    EXPECT_EQ(standardOffsetOfZoneFile("EST5\n"), std::nullopt);
}

// The offsets read back as written; a text a reader would misread is refused.
TEST(StandardOffsets, OffsetTextsReadBackAsWritten)
{
    const std::vector<int> offsets = {-(9 * 3600 + 30 * 60), -5 * 3600,          0,
                                      5 * 3600 + 20 * 60,    5 * 3600 + 45 * 60, 14 * 3600};
    std::string text;
    for (const int o : offsets)
        text += (text.empty() ? "" : ", ") + utcOffsetText(o);
    EXPECT_EQ(text, "UTC\x96"
                    "9\xBD, UTC\x96"
                    "5, UTC+0, UTC+5:20, UTC+5\xBE, UTC+14");
    EXPECT_EQ(parseUtcOffsets(text), offsets);
    for (const char* bad : {"UTC+05", "UTC-5", "UTC+5:3", "UTC+5:00", "UTC+5:30",
                            "UTC+5\xBD"
                            "0",
                            "UTC+5,UTC+6", "GMT+1", "29", "UTC+5, "})
        EXPECT_EQ(parseUtcOffsets(bad), std::nullopt) << bad;
}

// The list's countries are found by any of their names, not by their sovereign's; the first
// map that states a country's capital counts, and maps of anything but countries add nothing.
TEST(CapitalList, StatesEachCountrysCapitalUnderItsNames)
{
    const CapitalList list = CapitalList::parse({
        kgm("Countries", division("Greenland (Denmark)", "Nuuk") +
                             division("The Gambia", "Banjul") + division("Water", "", true) +
                             division("Tanzania", "") + division("Greenland [Denmark]", "Godthab")),
        kgm("Provinces", division("Canada", "Toronto")),
        kgm("Countries", "<division><name>Broken"),
        kgm("Countries", division("Tanzania", "Dodoma") + division("Gambia", "Banjul City") +
                             division("The United States of America", "Washington D.C.") +
                             division("C\xC3\xB4te d'Ivoire", "Yamoussoukro")),
    });
    const struct {
        std::vector<std::string> names;
        const char* capital;
    } cases[] = {
        {{"Greenland"}, "Nuuk"},
        {{"Gambia"}, "Banjul"},
        {{"Tanzania"}, "Dodoma"},
        {{"Denmark"}, ""},
        {{"Canada"}, ""},
        {{"United States", "United States of America"}, "Washington D.C."},
        {{"C\xF4te d'Ivoire"}, "Yamoussoukro"},
        {{"Cote d'Ivoire"}, "Yamoussoukro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.capitalOf(c.names), c.capital) << c.names.front();
    EXPECT_EQ(list.size(), 5u);

    EXPECT_EQ(capitalCities("Pretoria, Bloemfontein and Cape Town"),
              (std::vector<std::string>{"Pretoria", "Bloemfontein", "Cape Town"}));
    EXPECT_EQ(capitalCities("Colombo and Sri Jayewardenepura"),
              (std::vector<std::string>{"Colombo", "Sri Jayewardenepura"}));
    EXPECT_EQ(capitalCities("Port of Spain"), std::vector<std::string>{"Port of Spain"});
}

// A capital takes the place of a city of its name that lies in its country: the zone's city, or
// Natural Earth's where no zone is named after it. Jamaica's Kingston is not Norfolk Island's,
// and a country with several capitals gets no one place.
TEST(CapitalList, ACapitalTakesThePlaceOfItsOwnCountrysCity)
{
    const ZoneTable zones = ZoneTable::parse(
        "JM\tJamaica\nNF\tNorfolk Island\nUS\tUnited States\nAT\tAustria\nLK\tSri Lanka\n",
        "JM\t+175805-0764736\tAmerica/Jamaica\nNF\t-2903+16758\tPacific/Norfolk\n"
        "US\t+404251-0740023\tAmerica/New_York\nAT\t+4813+01620\tEurope/Vienna\n"
        "LK\t+0656+07951\tAsia/Colombo\n");
    NaturalEarth earth;
    earth.countries = {square("United States of America", -125, 25, -66, 49),
                       square("Jamaica", -78.4, 17.7, -76.2, 18.5),
                       square("Austria", 9.5, 46.4, 17.2, 49.0),
                       square("Sri Lanka", 79.6, 5.9, 81.9, 9.9)};
    earth.cities = {{"Washington, D.C.", {-77.01, 38.90}},
                    {"Kingston", {-76.77, 17.98}},
                    {"Vienna", {16.37, 48.2}}};
    const CapitalList list = CapitalList::parse(
        {kgm("Countries", division("The United States of America", "Washington D.C.") +
                              division("Jamaica", "Kingston") +
                              division("Norfolk island (Australia)", "Kingston") +
                              division("Austria", "Vienna") +
                              division("Sri Lanka", "Colombo and Sri Jayewardenepura"))});
    const CountryCapitals capitals = countryCapitals(list, zones, &earth);
    ASSERT_EQ(capitals.size(), 5u);
    const auto placed = [&](const char* code) {
        const std::optional<Coordinates>& at = capitals.at(code).place;
        return at ? std::optional(std::pair(at->latitude, at->longitude)) : std::nullopt;
    };
    EXPECT_EQ(placed("US"), std::pair(38.90, -77.01));
    EXPECT_EQ(placed("JM"), std::pair(17.98, -76.77));
    EXPECT_EQ(placed("NF"), std::nullopt);
    EXPECT_NEAR(placed("AT")->first, 48.2167, 0.001); // the zone's city before Natural Earth's
    EXPECT_TRUE(capitals.at("LK").several);
    EXPECT_EQ(placed("LK"), std::nullopt);
    EXPECT_EQ(capitals.at("NF").name, "Kingston");
    // Without Natural Earth only the zones' cities place a capital.
    EXPECT_EQ(countryCapitals(list, zones, nullptr).at("US").place.has_value(), false);
}

// An article tells of a former state when it defines itself as one, or says it was dissolved
// or ended; a present state that was once something else does not.
TEST(FormerStates, AnArticleIsAFormerStateByItsOwnWords)
{
    const struct {
        const char* lead;
        bool former;
    } cases[] = {
        {"Soviet Union: a former communist country in eastern Europe and northern Asia; "
         "established in 1922; officially dissolved 31 December 1991.",
         true},
        {"Czechoslovakia: a former republic in central Europe; divided into Czech Republic and "
         "Slovakia in 1993.",
         true},
        {"Yugoslavia: a former country of southeastern Europe bordering the Adriatic Sea.", true},
        {"Israel: an ancient kingdom of the Hebrew tribes.", true},
        {"Serbia and Montenegro: a union of two republics in the Balkans; it ended in 2006.", true},
        {"Russia: a federation in northeastern Europe and northern Asia; formerly Soviet Russia; "
         "since 1991 an independent state.",
         false},
        {"East Timor: a former Portuguese colony that was annexed by Indonesia in 1976; in May "
         "2002 became an independent nation.",
         false},
        {"Belarus: a landlocked republic in eastern Europe; formerly a European soviet.", false},
        {"Georgia: a republic on the Black Sea; formerly an Asian soviet; the Soviet Union "
         "dissolved in 1991.",
         false},
        {"Troy: an ancient city in Asia Minor.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tellsOfAFormerState(articleDefining(c.lead)), c.former) << c.lead;
    EXPECT_FALSE(tellsOfAFormerState(Article{}));
}
