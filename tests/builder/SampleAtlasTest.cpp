// The sample atlas: Natural Earth's shapefiles read, and the maps drawn from a two-country
// fixture written here.

#include "builder/atlas/SampleAtlas.h"

#include "builder/ContentReader.h"
#include "builder/ScaleCorpus.h"
#include "builder/atlas/DetailCrowds.h"
#include "builder/atlas/NationalCapitals.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/PlaceLists.h"
#include "builder/generated/WordNet.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace qm::atlasdata;
using qm::content::Encyclopedia;
using qm::content::HotSpot;
using qmtest::Bytes;

namespace {

void f64(Bytes& b, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    for (int i = 0; i < 8; ++i)
        b.u8(std::uint8_t(bits >> (8 * i)));
}

// A ".shp" file of polygons, one ring each (west, north, east, south boxes), or of points.
QByteArray shapefile(const std::vector<GeoBox>& boxes, const std::vector<GeoPoint>& points = {})
{
    Bytes records;
    int number = 1;
    for (const GeoBox& b : boxes) {
        const GeoPoint ring[] = {{b.west, b.north},
                                 {b.east, b.north},
                                 {b.east, b.south},
                                 {b.west, b.south},
                                 {b.west, b.north}};
        Bytes content;
        content.u32le(5);
        for (double v : {b.west, b.south, b.east, b.north})
            f64(content, v);
        content.u32le(1).u32le(5).u32le(0);
        for (const GeoPoint& p : ring) {
            f64(content, p.lon);
            f64(content, p.lat);
        }
        records.u32be(std::uint32_t(number++)).u32be(std::uint32_t(content.size() / 2));
        records.raw(content.data());
    }
    for (const GeoPoint& p : points) {
        Bytes content;
        content.u32le(1);
        f64(content, p.lon);
        f64(content, p.lat);
        records.u32be(std::uint32_t(number++)).u32be(std::uint32_t(content.size() / 2));
        records.raw(content.data());
    }
    Bytes file;
    file.u32be(9994).zeros(20).u32be(std::uint32_t((100 + records.size()) / 2));
    file.u32le(1000).u32le(boxes.empty() ? 1 : 5).zeros(64);
    file.raw(records.data());
    return file.data();
}

// A ".dbf" table of text fields, each `width` wide; a row beginning with '*' is deleted.
QByteArray dbf(const std::vector<std::string>& fields,
               const std::vector<std::vector<std::string>>& rows, int width = 24,
               const std::vector<bool>& deleted = {})
{
    Bytes b;
    b.u8(3).u8(122).u8(1).u8(1).u32le(std::uint32_t(rows.size()));
    b.u16le(std::uint16_t(32 + 32 * fields.size() + 1));
    b.u16le(std::uint16_t(1 + width * fields.size())).zeros(20);
    for (const std::string& f : fields) {
        QByteArray name = QByteArray::fromStdString(f).leftJustified(11, '\0', true);
        b.raw(name).u8('C').zeros(4).u8(std::uint8_t(width)).u8(0).zeros(14);
    }
    b.u8(0x0D);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        b.u8(r < deleted.size() && deleted[r] ? '*' : ' ');
        for (const std::string& v : rows[r])
            b.raw(QByteArray::fromStdString(v).leftJustified(width, ' ', true));
    }
    return b.data();
}

// Squareland in Europe, Triland in Africa, and one city in Squareland.
void writeEarth(const QString& folder)
{
    qmtest::writeFile(folder + "/naturalearth_lowres/naturalearth_lowres.shp",
                      shapefile({{0, 50, 10, 40}, {10, 10, 20, 0}}));
    qmtest::writeFile(folder + "/naturalearth_lowres/naturalearth_lowres.dbf",
                      dbf({"pop_est", "continent", "name", "iso_a3", "gdp_md_est"},
                          {{"1000000", "Europe", "Squareland", "SQL", "1"},
                           {"90000000", "Africa", "Triland", "TRI", "1"}}));
    qmtest::writeFile(folder + "/naturalearth_cities/naturalearth_cities.shp",
                      shapefile({}, {{5, 45}}));
    qmtest::writeFile(folder + "/naturalearth_cities/naturalearth_cities.dbf",
                      dbf({"name"}, {{"Squareville"}}));
}

Encyclopedia bookWithPlaces()
{
    Encyclopedia book;
    qm::content::ContentReader::parse(
        "@article 000101\ntitle: Old Mill\ncategory: HIS\nplace: Mill | 44 | 3\n"
        "place: Mill pond | 46 | 7\n\n= Introduction\nA mill.\n"
        "@article 000255\ntitle: Map\ncategory: GEO\n\n= Introduction\nMaps.\n",
        "core.txt", book);
    return book;
}

const qm::content::Picture& map(const Encyclopedia& book, const char* code)
{
    const auto it = book.pictures.find(code);
    if (it == book.pictures.end())
        throw std::runtime_error(std::string("no map ") + code);
    return it->second;
}

bool linksTo(const qm::content::Picture& p, const std::string& target)
{
    return std::any_of(p.hotSpots.begin(), p.hotSpots.end(), [&](const HotSpot& h) {
        return h.kind == HotSpot::Kind::Link && h.target == target;
    });
}

} // namespace

TEST(NaturalEarth, ReadsPolygonsPointsAndAttributes)
{
    const auto shapes = parseShapes(shapefile({{0, 50, 10, 40}}, {{5, 45}}));
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0].rings.size(), 1u);
    EXPECT_EQ(shapes[0].rings[0].size(), 5u);
    EXPECT_DOUBLE_EQ(shapes[0].rings[0][1].lon, 10);
    ASSERT_TRUE(shapes[1].point);
    EXPECT_DOUBLE_EQ(shapes[1].point->lat, 45);

    std::vector<std::string> fields;
    const auto rows =
        dbf({"name", "continent"}, {{"A", "Asia"}, {"B", "Europe"}, {"Washington,  D.C.", "Asia"}},
            24, {false, true, false});
    const auto parsed = parseDbf(rows, &fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"name", "continent"}));
    ASSERT_EQ(parsed.size(), 2u);                // the deleted row is skipped
    EXPECT_EQ(parsed[1][0], "Washington, D.C."); // a run of blanks made one
    EXPECT_EQ(parsed[1][1], "Asia");
}

TEST(NaturalEarth, MalformedFilesAreRefused)
{
    QByteArray shp = shapefile({{0, 50, 10, 40}});
    EXPECT_THROW(parseShapes(shp.left(shp.size() - 9)), ShapeError); // a record cut short
    EXPECT_THROW(parseShapes(QByteArray(120, '\0')), ShapeError);    // not a shapefile
    QByteArray bigParts = shp;
    bigParts[100 + 8 + 36] = char(0x7f); // a part count far past the record
    EXPECT_THROW(parseShapes(bigParts), ShapeError);
    const QByteArray table = dbf({"name"}, {{"A"}, {"B"}});
    EXPECT_THROW(parseDbf(table.left(table.size() - 5), nullptr), ShapeError);
    EXPECT_THROW(parseDbf(QByteArray(10, '\0'), nullptr), ShapeError);
}

TEST(NaturalEarth, CountriesKnowTheirPlacesAndAreas)
{
    QTemporaryDir dir;
    writeEarth(dir.path());
    const auto earth = NaturalEarth::read(dir.path());
    ASSERT_TRUE(earth);
    ASSERT_EQ(earth->countries.size(), 2u);
    EXPECT_EQ(earth->countryAt({5, 45}), earth->find("Squareland"));
    EXPECT_EQ(earth->countryAt({15, 5}), earth->find("Triland"));
    EXPECT_EQ(earth->countryAt({-30, 0}), nullptr);
    // 10 by 10 degrees at the equator: about 1.23 million square kilometres.
    EXPECT_NEAR(earth->find("Triland")->areaKm2(), 1.23e6, 0.02e6);
    ASSERT_EQ(earth->cities.size(), 1u);
    EXPECT_EQ(earth->cities[0].name, "Squareville");
    EXPECT_FALSE(NaturalEarth::read(dir.filePath("nowhere")));
}

TEST(SampleAtlas, DrawsTheWorldContinentsDensityAndCountryMaps)
{
    QTemporaryDir dir;
    writeEarth(dir.path());
    Encyclopedia book = bookWithPlaces();
    const SampleAtlas atlas =
        addSampleAtlas(book, {dir.path(), dir.filePath("no-zones"), dir.filePath("no-wordnet")});
    // World, six continents, six density maps, and Squareland (two article places in it).
    EXPECT_EQ(atlas.maps, 14);

    const auto& world = map(book, "mp000258");
    EXPECT_EQ(world.title, "Flat World Map");
    EXPECT_TRUE(world.map);
    EXPECT_EQ(world.hotSpots.size(), 6u);
    EXPECT_TRUE(linksTo(world, "mp000260")); // Europe
    EXPECT_TRUE(world.zoomOut.empty());

    const auto& europe = map(book, "mp000260");
    EXPECT_EQ(europe.title, "Europe");
    EXPECT_EQ(europe.zoomOut, "mp000258");
    EXPECT_TRUE(linksTo(europe, "mp000300")); // Squareland's own map
    EXPECT_EQ(europe.article, 255u);          // no article "Europe": the article "Map"
    ASSERT_EQ(europe.overlays.size(), 2u);
    EXPECT_EQ(europe.overlays[0].name, "Political");
    EXPECT_EQ(europe.overlays[1].code, "mp000270");
    EXPECT_FALSE(europe.legendDrawing.empty()); // the locator

    const auto& density = map(book, "mp000270");
    EXPECT_EQ(density.title, "Population density of Europe");
    EXPECT_EQ(density.overlays.size(), 2u);
    EXPECT_EQ(density.legendHeight, 150);

    const auto& country = map(book, "mp000300");
    EXPECT_EQ(country.title, "Squareland");
    EXPECT_EQ(country.zoomOut, "mp000260");
    EXPECT_TRUE(linksTo(country, "000101"));
    EXPECT_TRUE(std::any_of(country.hotSpots.begin(), country.hotSpots.end(), [](const HotSpot& h) {
        return h.kind == HotSpot::Kind::Caption && h.text.find("Squareville") == 0;
    }));
    // A place's dot leads to its article on every map that draws it, the continent's too: the
    // first spot under the dot is the place's own, not the country's around it.
    EXPECT_TRUE(linksTo(europe, "000101"));
    EXPECT_FALSE(linksTo(density, "000101")); // the density overlay draws no places
    for (const auto& [code, p] : book.pictures) {
        for (const HotSpot& h : p.hotSpots) {
            if (h.place.empty() || h.kind != HotSpot::Kind::Link)
                continue;
            const int x = (h.left + h.right) / 2, y = (h.top + h.bottom) / 2;
            const auto first =
                std::find_if(p.hotSpots.begin(), p.hotSpots.end(), [&](const HotSpot& o) {
                    return o.left <= x && x < o.right && o.top <= y && y < o.bottom;
                });
            ASSERT_NE(first, p.hotSpots.end()) << code;
            EXPECT_EQ(first->target, h.target) << code << " " << h.place;
        }
    }
    // Hot spots lie inside their maps.
    for (const auto& [code, p] : book.pictures) {
        for (const HotSpot& h : p.hotSpots) {
            EXPECT_GE(h.left, 0) << code;
            EXPECT_LE(h.right, p.width) << code;
            EXPECT_LT(h.left, h.right) << code;
        }
    }
}

// Squareland's cities as Natural Earth lists them (a small state first) and the time-zone
// tables: Tiny is a state of its own inside Squareland's outline, "Square Ville" the tables'
// spelling of Squareville, Other Town a zone of Squareland alone. WordNet, in `folder`/`wordNet`,
// knows Squareland with the national capital `capital` (none when it is empty).
QString writeEnclave(const QString& folder, const std::string& capital = {})
{
    std::string nouns = "00000100 15 n 01 national_capital 0 000 | the capital city of a nation\n"
                        "00000200 15 n 01 country 0 000 | a nation\n"
                        "00000300 15 n 02 Squareland 0 Kingdom_of_Squareland 0 001 @i 00000200 n "
                        "0000 | a kingdom\n";
    if (!capital.empty())
        nouns += "00000400 15 n 01 " + capital + " 0 002 @i 00000100 n 0000 #p 00000300 n 0000 " +
                 "| the capital of Squareland\n";
    qmtest::writeFile(folder + "/wordnet/data.noun", QByteArray::fromStdString(nouns));
    writeEarth(folder);
    qmtest::writeFile(folder + "/naturalearth_cities/naturalearth_cities.shp",
                      shapefile({}, {{8, 48}, {5, 45}}));
    qmtest::writeFile(folder + "/naturalearth_cities/naturalearth_cities.dbf",
                      dbf({"name"}, {{"Tiny"}, {"Squareville"}}));
    qmtest::writeFile(folder + "/zones/iso3166.tab", "SQ\tSquareland\nTY\tTiny State\n");
    qmtest::writeFile(folder + "/zones/zone.tab", "TY\t+4800+00800\tEurope/Tiny\n"
                                                  "SQ\t+4502+00501\tEurope/Square_Ville\n"
                                                  "SQ\t+4230+00230\tEurope/Other_Town\n");
    return folder + "/zones";
}

// The chief city is the capital WordNet records for the country, the first of its own cities
// where it records none, and no city when the capital is not among them; Tiny's caption names
// its own state.
TEST(SampleAtlas, EachCityIsNamedOnceWithItsOwnCountryAndEveryNameIsListed)
{
    const struct {
        const char* wordNet;
        std::string capital;
        std::vector<std::string> captions;
    } cases[] = {
        {"no-wordnet",
         {},
         {"Squareville, a chief city of Squareland.", "Tiny, a city of Tiny State.",
          "Other Town, a city of Squareland."}},
        {"wordnet",
         {},
         {"Squareville, a chief city of Squareland.", "Tiny, a city of Tiny State.",
          "Other Town, a city of Squareland."}},
        {"wordnet",
         "Other_Town",
         {"Other Town, a chief city of Squareland.", "Tiny, a city of Tiny State.",
          "Squareville, a city of Squareland."}},
        {"wordnet",
         "Far_Town",
         {"Tiny, a city of Tiny State.", "Squareville, a city of Squareland.",
          "Other Town, a city of Squareland."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capital);
        QTemporaryDir dir;
        const QString zones = writeEnclave(dir.path(), c.capital);
        Encyclopedia book = bookWithPlaces();
        addSampleAtlas(book, {dir.path(), zones, dir.filePath(c.wordNet)});
        std::vector<std::string> captions;
        for (const HotSpot& h : map(book, "mp000300").hotSpots) {
            if (h.kind == HotSpot::Kind::Caption)
                captions.push_back(h.text);
        }
        EXPECT_EQ(captions, c.captions);
    }

    QTemporaryDir dir;
    const QString zones = writeEnclave(dir.path());
    Encyclopedia book = bookWithPlaces();
    addSampleAtlas(book, {dir.path(), zones, dir.filePath("no-wordnet")});
    const auto& country = map(book, "mp000300");
    std::vector<std::string> labels;
    for (const qm::content::DrawCommand& d : country.drawing) {
        if (d.op == "label")
            labels.push_back(d.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Squareville", "Tiny", "Other Town"}));

    // Every name the map shows, the cities' and the article places', has its row.
    std::set<std::string> listed;
    for (const auto& row : qm::builder::collectPlaceRows(book))
        listed.insert(row.name);
    for (const char* name : {"Tiny", "Squareville", "Other Town", "Mill", "Mill pond"})
        EXPECT_TRUE(listed.contains(name)) << name;
}

TEST(SampleAtlas, TheSampleListsEveryPlaceItsMapsName)
{
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    if (addSampleAtlas(book, {}).maps <= 1)
        GTEST_SKIP() << "no Natural Earth data";
    std::set<std::string> listed;
    for (const auto& row : qm::builder::collectPlaceRows(book))
        listed.insert(row.name);
    for (const auto& [code, m] : book.pictures) {
        if (!m.map || !m.area)
            continue;
        const auto& [west, north, east, south] = *m.area;
        for (const qm::content::DrawCommand& d : m.drawing) {
            EXPECT_TRUE(d.op != "label" || listed.contains(d.text)) << d.text << " on " << code;
            if (d.op != "places" || !d.bold)
                continue;
            for (const auto& [number, article] : book.articles) {
                for (const qm::content::Place& p : article.places) {
                    const bool shown = !article.generated && p.longitude >= west &&
                                       p.longitude <= east && p.latitude <= north &&
                                       p.latitude >= south;
                    EXPECT_TRUE(!shown || listed.contains(p.name)) << p.name << " on " << code;
                }
            }
        }
        // The small states and territories inside a larger outline are not that country's
        // cities (the time-zone tables tell), and their one city bears their name.
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/zone.tab")))
            continue;
        for (const HotSpot& h : m.hotSpots) {
            for (const std::string state :
                 {"Monaco", "Vatican City", "San Marino", "Andorra", "Hong Kong"}) {
                EXPECT_TRUE(!h.text.starts_with(state + ",") ||
                            h.text == state + ", a country or territory of its own.")
                    << h.text;
            }
        }
    }
}

// The places a map marks with a hot spot and shows the names of beside their frames, as the
// map's commands lay the names out.
std::set<std::string> namesOn(qm::builder::AtlasNames& names, const qm::content::Picture& m)
{
    std::set<std::string> marked;
    for (const HotSpot& h : m.hotSpots) {
        if (!h.place.empty() && names.shownName(m, h, h.place))
            marked.insert(h.place);
    }
    return marked;
}

// The country a caption says its city belongs to: "Geneva, a city of Switzerland." gives
// "Switzerland"; empty for a city of its own.
std::string captionCountry(const std::string& text)
{
    for (const std::string lead : {", a chief city of ", ", a city of "}) {
        if (const std::size_t at = text.find(lead); at != std::string::npos && text.ends_with("."))
            return text.substr(at + lead.size(), text.size() - at - lead.size() - 1);
    }
    return {};
}

TEST(SampleAtlas, TheMapSearchOpensAPlaceOnTheMapOfItsOwnCountryWhenThatNamesIt)
{
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    if (addSampleAtlas(book, {}).maps <= 1)
        GTEST_SKIP() << "no Natural Earth data";
    // place -> the maps of disc 1 (which opens without a change of disc) that write it, and
    // those of them that show the place's own country: a caption names the country a city
    // belongs to, and the builder marks the article places of the country a map shows.
    std::map<std::string, std::set<std::string>> namedOn, ownNamedOn;
    std::map<std::string, std::string> countryOf;
    for (const auto& [code, m] : book.pictures) {
        if (!m.map || !m.area)
            continue;
        for (const HotSpot& h : m.hotSpots) {
            if (h.kind == HotSpot::Kind::Caption && !captionCountry(h.text).empty())
                countryOf[h.place] = captionCountry(h.text);
        }
    }
    qm::builder::AtlasNames shown(book);
    for (const auto& [code, m] : book.pictures) {
        if (!m.map || !m.area || m.disc != 1)
            continue;
        const std::set<std::string> names = namesOn(shown, m);
        for (const std::string& name : names)
            namedOn[name].insert(code);
        for (const HotSpot& h : m.hotSpots) {
            const auto country = countryOf.find(h.place);
            const bool own =
                h.ofMapCountry || (country != countryOf.end() && country->second == m.title);
            if (own && names.contains(h.place))
                ownNamedOn[h.place].insert(code);
        }
    }
    std::map<std::string, std::string> opensOn;
    for (const auto& row : qm::builder::collectPlaceRows(book)) {
        opensOn[row.name] = row.mapCode;
        // Never on a density overlay: the political map or a detail map shows the place.
        EXPECT_FALSE(row.mapCode >= "mp000270" && row.mapCode < "mp000280")
            << row.name << " opens on the overlay " << row.mapCode;
        const auto maps = namedOn.find(row.name);
        EXPECT_TRUE(maps == namedOn.end() || maps->second.contains(row.mapCode))
            << row.name << " opens on " << row.mapCode << " among its unnamed dots, not on "
            << *maps->second.begin();
        const auto own = ownNamedOn.find(row.name);
        EXPECT_TRUE(own == ownNamedOn.end() || own->second.contains(row.mapCode))
            << row.name << " opens on " << row.mapCode << ", not on its own country's "
            << *own->second.begin();
    }
    // Places the continent maps show as unnamed dots, on the country maps that name them: their
    // own country's where it has one, else the one showing them nearest its middle.
    const auto countryMap = [&](const std::string& title) {
        for (std::uint32_t n = kFirstCountryMap; n < kFirstCountryMap + kMostCountryMaps; ++n) {
            const auto m = book.pictures.find("mp000" + std::to_string(n));
            if (m != book.pictures.end() && m->second.title == title)
                return m->first;
        }
        return std::string("no map of ") + title;
    };
    for (const auto& [place, title] : std::map<std::string, std::string>{
             {"Paris", "France"},
             {"London", "United Kingdom"},
             {"Tokyo", "China"},        // Japan has no map of its own; China's reaches Tokyo
             {"Geneva", "Switzerland"}, // inside France's coarse outline, named on both maps
             {"Ajaccio", "France"},     // Corsica, nearer the middle of Italy's map
             {"Assam", "India"},
             {"Eddystone", "United Kingdom"}, // at sea off England's coast
             {"Beijing", "China"},
             {"Boston", "United States of America"},
             {"France", "France"},
             {"Peru", "Peru"}})
        EXPECT_EQ(opensOn[place], countryMap(title)) << place;
}

// Every row of the map search, and every country and small state a continent map draws, opens
// on a map that writes its name beside its frame, in view with it at the atlas window's
// smallest and largest, clear of its caption box (the check the disc build runs).
TEST(SampleAtlas, EveryRowOfTheMapSearchOpensWhereItsNameIsShown)
{
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    if (addSampleAtlas(book, {}).maps <= 1)
        GTEST_SKIP() << "no Natural Earth data";
    QTemporaryDir dir;
    qm::builder::writePlaceLists(book, dir.path());
    EXPECT_EQ(qm::builder::checkPlaceNames(book, dir.path()).join(u'\n').toStdString(), "");

    std::set<std::string> listed;
    for (const auto& row : qm::builder::collectPlaceRows(book))
        listed.insert(row.name);
    int marks = 0;
    for (std::uint32_t n = kFirstContinentMap; n < kFirstContinentMap + 6; ++n) {
        for (const HotSpot& h : book.pictures.at("mp000" + std::to_string(n)).hotSpots) {
            if (h.kind != HotSpot::Kind::Mark)
                continue;
            ++marks;
            EXPECT_TRUE(listed.contains(h.place)) << h.place;
        }
    }
    EXPECT_GT(marks, 15);
    // The small states and countries the atlas's reports name, where they have an article.
    for (const std::string state : {"Liechtenstein", "Andorra", "Monaco", "San Marino", "Malta",
                                    "Singapore", "Bahrain", "Luxembourg", "Qatar"}) {
        const bool article = std::any_of(book.articles.begin(), book.articles.end(),
                                         [&](const auto& a) { return a.second.title == state; });
        EXPECT_TRUE(!article || listed.contains(state)) << state;
    }
}

// Every caption that calls a city its country's chief city names the capital WordNet records
// for the country, and a captioned capital is called so.
// Debian's WordNet, or nothing when it is not installed.
std::optional<qm::generated::WordNetNouns> debianWordNet()
{
    try {
        return qm::generated::WordNetNouns::read(QStringLiteral("/usr/share/wordnet"));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

TEST(SampleAtlas, TheChiefCityOfACountryIsItsCapital)
{
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    const std::optional<qm::generated::WordNetNouns> nouns = debianWordNet();
    if (!nouns || addSampleAtlas(book, {}).maps <= 1)
        GTEST_SKIP() << "no Natural Earth data or no WordNet";
    const NationalCapitals capitals(*nouns);
    int countries = 0;
    for (std::uint32_t n = kFirstCountryMap; n < kFirstCountryMap + kMostCountryMaps; ++n) {
        const auto found = book.pictures.find("mp000" + std::to_string(n));
        if (found == book.pictures.end())
            continue;
        const qm::content::Picture& m = found->second;
        ASSERT_TRUE(capitals.knowsCapitalOf(m.title)) << m.title;
        ++countries;
        for (const HotSpot& h : m.hotSpots) {
            if (h.kind != HotSpot::Kind::Caption)
                continue;
            const bool chief = h.text.find(", a chief city of ") != std::string::npos;
            EXPECT_EQ(chief, capitals.isCapitalOf(h.place, m.title)) << h.text;
        }
    }
    EXPECT_GE(countries, 10);
}

// WordNet's capitals of the countries with maps, by its part holonyms or its "capital of"
// names; cities that are not and countries it gives none.
TEST(SampleAtlas, NationalCapitalsFromWordNet)
{
    const std::optional<qm::generated::WordNetNouns> nouns = debianWordNet();
    if (!nouns)
        GTEST_SKIP() << "no WordNet";
    const NationalCapitals capitals(*nouns);
    const struct {
        const char* city;
        const char* country;
        bool capital;
    } cases[] = {
        {"Beijing", "China", true},
        {"\xDCr\xFCmqi", "China", false},
        {"Taipei", "China", false}, // Taiwan, which WordNet also calls China
        {"Washington,  D.C.", "United States of America", true},
        {"London", "United Kingdom", true},
        {"New Delhi", "India", true},
        {"Amsterdam", "Netherlands", true},
        {"The Hague", "Netherlands", false},
        {"Moscow", "Russia", true},
        {"Bern", "Switzerland", true},
        {"Canberra", "Australia", true},
        {"Sydney", "Australia", false},
        {"Andorra", "Andorra", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capitals.isCapitalOf(c.city, c.country), c.capital) << c.city;
    EXPECT_FALSE(capitals.knowsCapitalOf("Andorra"));
    EXPECT_FALSE(capitals.knowsCapitalOf("Squareland"));
}

TEST(SampleAtlas, WithoutTheDataTheStartMapStandsAlone)
{
    Encyclopedia book = bookWithPlaces();
    QTemporaryDir dir;
    const SampleAtlas atlas = addSampleAtlas(book, {dir.filePath("missing"), {}});
    EXPECT_EQ(atlas.maps, 1);
    EXPECT_EQ(map(book, "mp000258").title, "Flat World Map");
    EXPECT_TRUE(atlas.report.join(u' ').contains(QStringLiteral("no Natural Earth data")));
}

TEST(SampleAtlas, RefusesAMapNumberTheContentTook)
{
    QTemporaryDir dir;
    writeEarth(dir.path());
    Encyclopedia book = bookWithPlaces();
    qm::content::ContentReader::parse("@map mp000260\ntitle: Mine\nbackground #ffffff\n",
                                      "maps.txt", book);
    EXPECT_THROW(addSampleAtlas(book, {dir.path(), {}, dir.filePath("no-wordnet")}),
                 std::invalid_argument);
}

// The discs built with the benchmarks' synthetic corpus show the same atlas: its thousands of
// random places are drawn on no map, so every map writes the names it writes without them and
// every row of the map search still opens where its name is shown.
TEST(SampleAtlas, TheSyntheticCorpusLeavesTheMapsAndTheirNamesAlone)
{
    Encyclopedia book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    if (addSampleAtlas(book, {}).maps <= 1)
        GTEST_SKIP() << "no Natural Earth data";
    const auto namesOf = [](const Encyclopedia& b) {
        std::map<std::string, std::vector<std::string>> written;
        for (const auto& [code, map] : b.pictures) {
            if (!map.map)
                continue;
            for (const qm::builder::MapName& n :
                 qm::builder::layOutMapNames(map, qm::builder::mapPlaces(b, map)))
                written[code].push_back(n.box ? n.name : "-" + n.name);
        }
        return written;
    };
    const auto before = namesOf(book);
    qm::builder::ScaleOptions options;
    options.articles = 3000;
    qm::builder::addScaleCorpus(book, options);
    EXPECT_TRUE(namesOf(book) == before);
    QTemporaryDir dir;
    qm::builder::writePlaceLists(book, dir.path());
    EXPECT_EQ(qm::builder::checkPlaceNames(book, dir.path()).join(u'\n').toStdString(), "");
}

// A detail map is titled after the city nearest its middle, else its own place nearest it, and
// no two maps share a title; a city name the data lost letters of titles none.
TEST(DetailCrowds, EachDetailMapHasATitleOfItsOwn)
{
    NaturalEarth earth;
    earth.cities = {{"Chi?in?u", {28.85, 47.0}}, {"Bender", {29.45, 46.85}}, {"Far", {40, 40}}};
    Crowd crowd;
    crowd.places = {{"Old Fort", {29.0, 46.95}}, {"Mill", {29.3, 46.9}}};
    const GeoBox area{28.5, 47.2, 29.8, 46.6};
    std::set<std::string> taken;
    std::vector<std::string> titles;
    for (int i = 0; i < 5; ++i)
        titles.push_back(detailMapTitle(crowd, area, earth, taken));
    EXPECT_EQ(titles, (std::vector<std::string>{"Around Bender", "Around Mill", "Around Old Fort",
                                                "Around Bender (2)", "Around Bender (3)"}));
}
