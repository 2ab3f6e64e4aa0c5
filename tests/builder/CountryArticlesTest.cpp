// The article a click on a country's land opens on the continent maps, over the sample
// encyclopedia as the disc builder makes it: hand-written articles, the generated tier and
// the atlas.

#include "builder/atlas/CountryArticles.h"

#include "builder/ContentReader.h"
#include "builder/MapLabels.h"
#include "builder/atlas/CountrySpots.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/SampleAtlas.h"
#include "builder/generated/GeneratedTier.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

using namespace qm::atlasdata;
using qm::content::Encyclopedia;
using qm::content::HotSpot;

namespace {

std::string mapCode(std::uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "mp%06u", number);
    return text;
}

// A target taking no more clicks than this on a map is a small state's dot or a small
// country's square (or the sliver of a country at the map's edge), which may lie over a
// neighbour's land as a click target of its own.
constexpr int kSmallTarget = 300;

// What a click on a country's land opens: the pixels each target takes, and the middle of the
// land.
struct LandTargets {
    std::map<std::string, int> pixels; // by target; "" for none
    QPoint sum;
    int count = 0;
};

// The small targets of a map, with the middle of the clicks they take.
using SmallTargets = std::map<std::string, QPoint>;

// The target a country's land opens: the one taking most of it but small states' dots and
// small countries' squares lying on it; for a country whose land lies all under such squares,
// the square round its middle.
std::string ownTarget(const LandTargets& land, const SmallTargets& small)
{
    std::string own;
    int most = 0;
    for (const auto& [t, count] : land.pixels) {
        if (!small.contains(t) && count > most)
            std::tie(own, most) = std::pair(t, count);
    }
    if (most > 0)
        return own;
    const QPoint middle = land.sum / land.count;
    int nearest = std::numeric_limits<int>::max();
    for (const auto& [t, count] : land.pixels) {
        if (const int d = (small.at(t) - middle).manhattanLength(); d < nearest)
            std::tie(own, nearest) = std::pair(t, d);
    }
    return own;
}

// What a click on each country's land opens on `code`: every target of the spots over the
// pixels plainly on its land (it holds their eight neighbours too), places' dots aside; and
// the map's small targets.
std::pair<std::map<const Country*, LandTargets>, SmallTargets>
landTargets(const NaturalEarth& earth, const Encyclopedia& book, const std::string& code)
{
    const qm::content::Picture& map = book.pictures.at(code);
    const auto& [west, north, east, south] = *map.area;
    const QSize size(map.width, map.height);
    const std::vector<int> pixels = countryPixels(earth, {west, north, east, south}, size);
    const auto at = [&](int x, int y) {
        return pixels[std::size_t(y) * std::size_t(map.width) + std::size_t(x)];
    };
    const auto spotAt = [&](int x, int y) {
        return std::find_if(map.hotSpots.begin(), map.hotSpots.end(), [&](const HotSpot& h) {
            return h.kind == HotSpot::Kind::Link && h.place.empty() && h.left < x && x < h.right &&
                   h.top < y && y < h.bottom;
        });
    };
    // A click on a written name opens the country it names, whatever land it lies over.
    std::vector<QRectF> names;
    for (const qm::builder::MapName& n :
         qm::builder::layOutMapNames(map, qm::builder::mapPlaces(book, map))) {
        if (n.box && map.drawing[n.command].op == "name")
            names.push_back(*n.box);
    }
    const auto onName = [&](int x, int y) {
        return std::any_of(names.begin(), names.end(), [&](const QRectF& b) {
            return b.adjusted(-1, -1, 1, 1).contains(QPointF(x, y));
        });
    };
    std::map<std::string, std::pair<QPoint, int>> takes; // the clicks each target takes
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (onName(x, y))
                continue;
            if (const auto spot = spotAt(x, y); spot != map.hotSpots.end()) {
                takes[spot->target].first += QPoint(x, y);
                ++takes[spot->target].second;
            }
        }
    }
    SmallTargets small;
    for (const auto& [target, clicks] : takes) {
        if (clicks.second <= kSmallTarget)
            small[target] = clicks.first / clicks.second;
    }
    std::map<const Country*, LandTargets> opened;
    for (int y = 1; y + 1 < map.height; ++y) {
        for (int x = 1; x + 1 < map.width; ++x) {
            const int country = at(x, y);
            bool inland = country >= 0;
            for (int d = 0; d < 9; ++d)
                inland = inland && at(x + d % 3 - 1, y + d / 3 - 1) == country;
            if (!inland || onName(x, y))
                continue;
            const auto spot = spotAt(x, y);
            LandTargets& land = opened[&earth.countries[std::size_t(country)]];
            ++land.pixels[spot == map.hotSpots.end() ? std::string() : spot->target];
            land.sum += QPoint(x, y);
            ++land.count;
        }
    }
    return {opened, small};
}

bool debianData()
{
    return QFile::exists(QStringLiteral("/usr/share/wordnet/data.noun")) &&
           QFile::exists(QStringLiteral("/usr/share/zoneinfo/iso3166.tab"));
}

} // namespace

TEST(CountryArticles, AShortenedNameNamesTheFullOne)
{
    const struct {
        const char* name;
        const char* full;
        bool same;
    } cases[] = {
        {"Dem. Rep. Congo", "Democratic Republic of the Congo", true},
        {"Bosnia and Herz.", "Bosnia and Herzegovina", true},
        {"S. Sudan", "South Sudan", true},
        {"eSwatini", "Eswatini", true},
        {"C\xF4te d'Ivoire", "Cote d'Ivoire", true},
        {"Congo", "Republic of the Congo", false},
        {"Congo", "Democratic Republic of the Congo", false},
        {"Sudan", "South Sudan", false},
        {"Niger", "Nigeria", false},
        {"Guinea", "Guinea-Bissau", false},
        {"Eq. Guinea", "Guinea", false},
        {"Czechia", "Czech Republic", false},
        {"Dem. Rep. Congo", "Congo", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesTheSame(c.name, c.full), c.same) << c.name << " / " << c.full;
}

// The ways an article is found, on a small book whose numbers put the wrong article first
// wherever a rule did not tell them apart.
TEST(CountryArticles, TheArticleThatStandsForACountryUnderItsNamesAndKinds)
{
    Encyclopedia book;
    const auto add = [&book](std::uint32_t number, std::string title,
                             std::vector<std::string> topics = {}) {
        book.articles[number].title = std::move(title);
        book.articles[number].topics = std::move(topics);
    };
    add(1, "Congo (African country)", {"Democratic Republic of the Congo", "Zaire"});
    add(2, "Congo (African country, Africa)", {"Republic of the Congo"});
    add(3, "Congo (river)");
    add(4, "Israel (kingdom)");
    add(5, "Israel (country)");
    add(6, "Guyana (Guyana)"); // a city of Guyana
    add(7, "Guyana (South American country)");
    add(8, "Michael Jordan", {"Jordan", "basketball player"});
    add(9, "Jordan (Asian country)");
    add(10, "Czech Republic", {"European country"});
    add(11, "Ireland (island)", {"Hibernia"});
    add(12, "Ireland (European country)", {"Eire"});
    add(13, "Bosnia & Herzegovina");
    add(14, "Bosnia and Herzegovina", {"European country"});
    add(15, "Georgia (American state)");
    add(16, "Soviet Union", {"Russia", "country"});
    book.articles[16].sections.resize(1);
    book.articles[16].sections[0].paragraphs.resize(1);
    book.articles[16].sections[0].paragraphs[0].body.text =
        "Soviet Union: a former communist country; officially dissolved 31 December 1991.";
    const CountryKinds kinds = {
        {"country", 0},          {"African country", 1},        {"Asian country", 1},
        {"European country", 1}, {"South American country", 1}, {"kingdom", 1}};
    const struct {
        std::vector<std::string> names;
        std::uint32_t article;
    } cases[] = {
        {{"Dem. Rep. Congo", "Congo (Dem. Rep.)"}, 1}, // also called by its full name
        {{"Congo", "Congo (Rep.)"}, 2},                // the other Congo names article 1 more fully
        {{"Israel"}, 5},                     // "country" is nearer "country" than "kingdom"
        {{"Guyana"}, 7},                     // not its city
        {{"Jordan"}, 9},                     // not a person also called Jordan
        {{"Czechia", "Czech Republic"}, 10}, // the tables' name
        {{"Ireland"}, 12},
        {{"Bosnia and Herz.", "Bosnia & Herzegovina"}, 14}, // its own name before the tables'
        {{"Georgia"}, 0},                                   // no country of that kind
        {{"Russia"}, 0}, // a former state also called so stands for no present one
    };
    std::vector<std::vector<std::string>> countries;
    for (const auto& c : cases)
        countries.push_back(c.names);
    const std::vector<std::uint32_t> found = countryArticles(book, kinds, countries);
    ASSERT_EQ(found.size(), countries.size());
    for (std::size_t i = 0; i < countries.size(); ++i)
        EXPECT_EQ(found[i], cases[i].article) << countries[i].front();
}

// Every country drawn on every continent map and density overlay: its land opens its own map
// or the one article that stands for it, never a neighbour's, a city's, an island's or a
// person's; the countries whose articles carry other titles included.
TEST(CountryArticles, ACountrysLandOpensItsArticleUnderAnyOfItsTitles)
{
    const std::optional<NaturalEarth> earth =
        NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder));
    if (!earth || !debianData())
        GTEST_SKIP() << "no Natural Earth data, WordNet or time-zone tables";
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    qm::generated::addGeneratedTier(book, {});
    addSampleAtlas(book, {});
    const CountryKinds kinds = qm::generated::countryKinds(
        qm::generated::WordNetNouns::read(QStringLiteral("/usr/share/wordnet")));

    std::map<std::string, std::string> opened; // country: what its land opens, by title
    std::ostringstream wrong;
    for (std::uint32_t first : {kFirstContinentMap, kFirstDensityMap}) {
        for (std::uint32_t n = first; book.pictures.contains(mapCode(n)); ++n) {
            const auto [lands, small] = landTargets(*earth, book, mapCode(n));
            for (const auto& [country, land] : lands) {
                const auto titleOf = [&](const std::string& t) {
                    if (t.empty())
                        return std::string("nothing");
                    if (t.starts_with("mp"))
                        return "map " + book.pictures.at(t).title;
                    return book.articles.at(std::uint32_t(std::stoul(t))).title;
                };
                // The land opens one target; a small state's dot or a small country's square
                // may lie on it, nothing larger.
                const std::string own = ownTarget(land, small);
                const std::string title = titleOf(own);
                for (const auto& [t, count] : land.pixels) {
                    if (t != own && !small.contains(t))
                        wrong << mapCode(n) << ": " << country->name << " opens " << titleOf(t)
                              << " on " << count << " pixels\n";
                }
                if (opened.contains(country->name) && opened.at(country->name) != title)
                    wrong << mapCode(n) << ": " << country->name << " opens " << title
                          << ", elsewhere " << opened.at(country->name) << "\n";
                opened[country->name] = title;
            }
        }
    }
    // The countries a tester found opening nothing, and those whose names could take another
    // country's article (the two Congos; Israel, also a kingdom of old).
    const std::map<std::string, std::string> expected = {
        {"Estonia", "Estonia"},
        {"Latvia", "Latvia"},
        {"Lithuania", "Lithuania"},
        {"Serbia", "Serbia"},
        {"Montenegro", "Montenegro"},
        {"Bosnia and Herzegovina", "Bosnia and Herzegovina"},
        {"Czechia", "Czech Republic"},
        {"Ireland", "Ireland (European country)"},
        {"Mongolia", "Mongolia (Asian country)"},
        {"Japan", "Japan (Asian country)"},
        {"Taiwan", "Taiwan (country)"},
        {"Sudan", "Sudan (African country)"},
        {"South Sudan", "South Sudan"},
        {"Democratic Republic of the Congo", "Democratic Republic of the Congo"},
        {"Republic of the Congo", "Republic of the Congo"},
        {"Central African Republic", "Central African Republic"},
        {"Guyana", "Guyana"}, // no city of its zone beside it
        {"Cuba", "Cuba (country)"},
        {"Israel", "Israel (country)"},
        {"Brunei", "Brunei"},
        {"Timor-Leste", "East Timor"},
        {"Eswatini", "Eswatini"},
        {"North Macedonia", "North Macedonia"},
        {"China", "map China"},
    };
    for (const auto& [country, title] : expected) {
        ASSERT_TRUE(opened.contains(country)) << country;
        EXPECT_EQ(opened.at(country), title) << country;
    }
    // Every other country too: one article a country (of its own, but Northern Cyprus,
    // which the tables count in Cyprus), titled by a name alone or with a kind of country;
    // only Somaliland, which no source names, opens nothing.
    std::map<std::string, std::string> byArticle;
    for (const auto& [country, title] : opened) {
        const std::size_t open = title.find(" (");
        const std::string kind = open == std::string::npos ? "" : title.substr(open);
        const std::string bareKind = kind.empty() ? "" : kind.substr(2, kind.size() - 3);
        if (title == "nothing" ? country != "Somaliland"
                               : !kind.empty() && !kinds.contains(bareKind))
            wrong << country << " opens " << title << "\n";
        if (title.starts_with("map ") || title == "nothing")
            continue;
        if (const auto [it, fresh] = byArticle.emplace(title, country);
            !fresh && country != "Northern Cyprus" && it->second != "Northern Cyprus")
            wrong << country << " and " << it->second << " both open " << title << "\n";
    }
    EXPECT_GT(opened.size(), 150u);
    EXPECT_EQ(wrong.str(), "");
}

// A small state's square stops short of a small country's land beside it, wherever the dot lies
// by that land (even inside its box, which reaches a few pixels into the sea): Bahrain's dot
// does not take the top of Qatar.
TEST(CountrySpots, ASmallStatesSquareLeavesASmallCountrysLandToIt)
{
    const QRect qatar(QPoint(100, 100), QPoint(108, 116));
    const struct {
        QPoint dot;
        const char* where;
    } cases[] = {
        {{96, 104}, "left of the land"},
        {{104, 96}, "above it"},
        {{112, 104}, "right of it"},
        {{104, 120}, "below it"},
        {{101, 103}, "inside its box, by its left edge"},
        {{104, 101}, "inside its box, by its top"},
    };
    for (const auto& c : cases) {
        const auto spots = qm::atlasdata::smallStateSpots(c.dot, "Bahrain", "000001", {qatar});
        ASSERT_EQ(spots.size(), 2u);
        const HotSpot& link = spots[0];
        // Pixels strictly inside the spot; it may take the land a pixel round the dot, no more.
        const QRect taken(QPoint(link.left + 1, link.top + 1),
                          QPoint(link.right - 1, link.bottom - 1));
        const QRect beyondDot = qatar.intersected(taken);
        EXPECT_TRUE(beyondDot.isEmpty() || beyondDot.width() <= 3 || beyondDot.height() <= 3)
            << c.where << ": the square takes " << beyondDot.width() << " x " << beyondDot.height();
        EXPECT_TRUE(taken.contains(c.dot)) << c.where;
    }
}
