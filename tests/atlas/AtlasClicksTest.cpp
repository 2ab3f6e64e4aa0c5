// Clicks on the sample atlas's maps as the discs store them: a click inside a country's outline
// on a continent map (and its density overlay) opens that country's map or article, and a
// click at the centre of a place's spot opens that place.

#include "SampleAtlasDiscs.h"
#include "builder/MapLabels.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/SampleAtlas.h"
#include "data/reference/Reference.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"

#include <QPoint>
#include <QRectF>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

using qm::atlasdata::Country;
using qm::atlasdata::GeoPoint;
using qm::atlasdata::NaturalEarth;
using qm::content::HotSpot;
using qm::content::Picture;
using qmtest::sampleAtlasDiscs;

class AtlasClicksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& d = sampleAtlasDiscs();
        if (!d.complete)
            GTEST_SKIP() << "no Natural Earth data: the sample atlas holds the start map alone";
        qm::setReferenceServices({&*d.romLinks, &d, [] { return QString(); }});
        stores = std::make_unique<CMediaStores>(
            [&d](int disc) { return d.LocateDataPath(DATADIR_CONTENT, disc, false); });
        qm::setMediaServices({stores.get(), nullptr, {}});
    }
    void TearDown() override
    {
        qm::setMediaServices({});
        qm::setReferenceServices({});
    }

    /// The map `code` as the discs store it.
    std::unique_ptr<CGrfDocument> Load(const std::string& code)
    {
        auto doc = std::make_unique<CGrfDocument>();
        EXPECT_TRUE(doc->Create(CReference(qm::content::rinOf(code), std::string()), false))
            << code;
        return doc;
    }

    std::unique_ptr<CMediaStores> stores;
};

std::string mapCode(std::uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "mp%06u", number);
    return text;
}

/// The RIN a click on `country` should open: its own map, else its article; 0 when neither.
std::uint32_t countryTarget(const qm::content::Encyclopedia& book, const Country& country)
{
    for (const auto& [code, picture] : book.pictures) {
        if (picture.map && picture.title == country.name &&
            qm::content::rinOf(code) >=
                qm::content::rinOf(mapCode(qm::atlasdata::kFirstCountryMap)))
            return qm::content::rinOf(code);
    }
    for (const auto& [number, article] : book.articles) {
        if (article.title == country.name)
            return qm::content::rinOf(qm::content::articleCode(number));
    }
    return 0;
}

/// For each pixel of `map`, the country whose outline holds the centres of the pixel and of its
/// eight neighbours, so a click there is plainly on its land; null on a border, the sea or a
/// lake.
std::vector<const Country*> landOf(const NaturalEarth& earth, const Picture& map)
{
    const auto& [west, north, east, south] = *map.area;
    std::vector<const Country*> at(std::size_t(map.width) * std::size_t(map.height));
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const GeoPoint centre{west + (x + 0.5) / map.width * (east - west),
                                  north - (y + 0.5) / map.height * (north - south)};
            at[std::size_t(y) * std::size_t(map.width) + std::size_t(x)] = earth.countryAt(centre);
        }
    }
    std::vector<const Country*> land(at.size());
    for (int y = 1; y + 1 < map.height; ++y) {
        for (int x = 1; x + 1 < map.width; ++x) {
            const Country* c = at[std::size_t(y) * std::size_t(map.width) + std::size_t(x)];
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (at[std::size_t(y + dy) * std::size_t(map.width) + std::size_t(x + dx)] != c)
                        c = nullptr;
                }
            }
            land[std::size_t(y) * std::size_t(map.width) + std::size_t(x)] = c;
        }
    }
    return land;
}

/// The targets a map's small states lead to (a link spot with the frame of the same rectangle)
/// by name, and the centres of their dots.
std::map<std::string, std::pair<std::uint32_t, QPoint>> smallStatesOf(const CGrfDocument& doc,
                                                                      const Picture& map)
{
    std::map<std::string, std::pair<std::uint32_t, QPoint>> states;
    for (std::size_t i = 0; i < map.hotSpots.size(); ++i) {
        const HotSpot& mark = map.hotSpots[i];
        if (mark.kind != HotSpot::Kind::Mark)
            continue;
        for (std::size_t j = 0; j < map.hotSpots.size(); ++j) {
            const HotSpot& link = map.hotSpots[j];
            if (link.kind == HotSpot::Kind::Link && link.left == mark.left &&
                link.top == mark.top && link.right == mark.right && link.bottom == mark.bottom)
                states[mark.place] = {
                    doc.GetHotSpot(int(j))->value,
                    QPoint((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2)};
        }
    }
    return states;
}

// A country's land takes this share of its clicks at least, place dots and small neighbours'
// squares included (Belgium and Switzerland are not their places' dots: Belgium's dots took
// 58 % of its clicks at 11 x 11 pixels a dot).
constexpr double kLeastOwnShare = 0.6;
// A target taking no more clicks than this on a map is a small state's dot or a small
// country's square, which may lie over a neighbour's land.
constexpr int kSmallTarget = 300;

} // namespace

// Every country drawn on a continent map, its own continent's or a neighbour's (Russia on
// Asia's, Turkey on Europe's), and on the density overlays: a click on its land opens it, but
// where a place's dot or a small country's or state's target lies over it.
TEST_F(AtlasClicksTest, ACountrysLandOpensThatCountryOnEveryContinentMap)
{
    const auto& book = sampleAtlasDiscs().book;
    const std::optional<NaturalEarth> earth =
        NaturalEarth::read(QString::fromLatin1(qm::atlasdata::kDefaultNaturalEarthFolder));
    ASSERT_TRUE(earth);
    std::map<const Country*, std::uint32_t> targets;
    for (const Country& c : earth->countries)
        targets[&c] = countryTarget(book, c);

    std::ostringstream wrong;
    int maps = 0;
    for (std::uint32_t first :
         {qm::atlasdata::kFirstContinentMap, qm::atlasdata::kFirstDensityMap}) {
        for (std::uint32_t n = first; book.pictures.contains(mapCode(n)); ++n) {
            const Picture& map = book.pictures.at(mapCode(n));
            const auto doc = Load(map.code);
            const std::vector<const Country*> land = landOf(*earth, map);
            ++maps;
            std::map<std::uint32_t, int> takes; // clicks each target takes on the map
            for (int y = 0; y < map.height; ++y) {
                for (int x = 0; x < map.width; ++x) {
                    if (const int hot = doc->HitTest(x, y))
                        ++takes[doc->GetHotSpot(hot - 1)->value];
                }
            }
            // Per country: the clicks on its land, those that open it, and the others.
            struct Clicks {
                int all = 0, own = 0;
                std::map<std::uint32_t, int> others;
            };
            // A click on a written name opens what it names (below), whatever land it lies over.
            std::vector<QRectF> names;
            for (const qm::builder::MapName& name :
                 qm::builder::layOutMapNames(map, qm::builder::mapPlaces(book, map))) {
                if (!name.box || map.drawing[name.command].op != "name")
                    continue;
                names.push_back(name.box->adjusted(-1, -1, 1, 1));
                const QPoint middle = name.box->center().toPoint();
                const int hot = doc->HitTest(middle.x(), middle.y());
                const std::uint32_t opened = hot ? doc->GetHotSpot(hot - 1)->value : 0;
                const auto named = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
                    return t.first->name == name.name;
                });
                if (named != targets.end() && opened != named->second)
                    wrong << map.title << ": the name " << name.name << " opens " << opened << "\n";
            }
            std::map<const Country*, Clicks> clicks;
            for (int y = 0; y < map.height; ++y) {
                for (int x = 0; x < map.width; ++x) {
                    const Country* country =
                        land[std::size_t(y) * std::size_t(map.width) + std::size_t(x)];
                    if (!country || std::any_of(names.begin(), names.end(), [&](const QRectF& b) {
                            return b.contains(QPointF(x, y));
                        }))
                        continue;
                    const int hot = doc->HitTest(x, y);
                    Clicks& c = clicks[country];
                    ++c.all;
                    const std::uint32_t opened = hot ? doc->GetHotSpot(hot - 1)->value : 0;
                    if (opened == targets[country])
                        ++c.own;
                    else if (!(hot && !map.hotSpots[std::size_t(hot - 1)].place.empty()) &&
                             takes[opened] > kSmallTarget)
                        ++c.others[opened];
                }
            }
            for (const auto& [country, c] : clicks) {
                for (const auto& [opened, times] : c.others)
                    wrong << map.title << ": " << country->name << " opens " << opened << " ("
                          << times << " of " << c.all << " clicks)\n";
                if (c.all >= 50 && c.own < kLeastOwnShare * c.all)
                    wrong << map.title << ": " << country->name << " opens itself on " << c.own
                          << " of " << c.all << " clicks\n";
            }
        }
    }
    EXPECT_EQ(maps, 12);
    EXPECT_EQ(wrong.str(), "");
}

// The states no outline draws are dots with their names, and the countries whose land is a few
// pixels take a square: a click on the dot or square, or a few pixels from its middle, opens
// that country on every continent map that draws it.
TEST_F(AtlasClicksTest, SmallStatesAndSmallCountriesOpenWhereTheyAreDrawn)
{
    const auto& book = sampleAtlasDiscs().book;
    const std::optional<NaturalEarth> earth =
        NaturalEarth::read(QString::fromLatin1(qm::atlasdata::kDefaultNaturalEarthFolder));
    ASSERT_TRUE(earth);
    std::ostringstream wrong;
    std::set<std::string> seen;
    for (std::uint32_t first :
         {qm::atlasdata::kFirstContinentMap, qm::atlasdata::kFirstDensityMap}) {
        for (std::uint32_t n = first; book.pictures.contains(mapCode(n)); ++n) {
            const Picture& map = book.pictures.at(mapCode(n));
            const auto doc = Load(map.code);
            std::map<std::string, std::pair<std::uint32_t, QPoint>> small =
                smallStatesOf(*doc, map);
            // Countries of a few pixels: the middle of the pixels their outline holds.
            const auto& [west, north, east, south] = *map.area;
            struct Pixels {
                QPoint sum;
                int count = 0;
                QRect box;
            };
            std::map<const Country*, Pixels> middles;
            for (int y = 0; y < map.height; ++y) {
                for (int x = 0; x < map.width; ++x) {
                    const Country* c =
                        earth->countryAt({west + (x + 0.5) / map.width * (east - west),
                                          north - (y + 0.5) / map.height * (north - south)});
                    if (c) {
                        middles[c].sum += QPoint(x, y);
                        ++middles[c].count;
                        middles[c].box |= QRect(x, y, 1, 1);
                    }
                }
            }
            // A few pixels, or a strip narrower than a square round it (Qatar, The Gambia), not a
            // land the map's edge cuts.
            const QRect inside(1, 1, map.width - 2, map.height - 2);
            const auto isSmall = [&](const Pixels& p) {
                return p.count <= 12 ||
                       (std::min(p.box.width(), p.box.height()) < 8 && inside.contains(p.box));
            };
            for (const auto& [country, pixels] : middles) {
                const std::uint32_t target = countryTarget(book, *country);
                if (isSmall(pixels) && target)
                    small[country->name] = {target, pixels.sum / pixels.count};
            }
            // A place's dot may take a click; another small state's or country's square not.
            const auto byPlace = [&](int hot) {
                const std::string& place = map.hotSpots[std::size_t(hot - 1)].place;
                return !place.empty() && !small.contains(place);
            };
            for (const auto& [name, place] : small) {
                seen.insert(name);
                const auto& [target, at] = place;
                for (const QPoint d :
                     {QPoint(0, 0), QPoint(-4, 0), QPoint(4, 0), QPoint(0, -4), QPoint(0, 4)}) {
                    const int hot = doc->HitTest(at.x() + d.x(), at.y() + d.y());
                    const std::uint32_t opened = hot ? doc->GetHotSpot(hot - 1)->value : 0;
                    if (opened != target && !(hot && byPlace(hot)))
                        wrong << map.title << ": " << name << " at " << (at + d).x() << ","
                              << (at + d).y() << " opens " << opened << "\n";
                }
            }
            // Every pixel of a small country's own land opens it (Qatar's beside Bahrain).
            for (int y = 0; y < map.height; ++y) {
                for (int x = 0; x < map.width; ++x) {
                    const Country* c =
                        earth->countryAt({west + (x + 0.5) / map.width * (east - west),
                                          north - (y + 0.5) / map.height * (north - south)});
                    if (!c || !isSmall(middles[c]) || !small.contains(c->name))
                        continue;
                    const int hot = doc->HitTest(x, y);
                    const std::uint32_t opened = hot ? doc->GetHotSpot(hot - 1)->value : 0;
                    if (opened != small[c->name].first && !(hot && byPlace(hot)))
                        wrong << map.title << ": " << c->name << "'s land at " << x << "," << y
                              << " opens " << opened << "\n";
                }
            }
        }
    }
    EXPECT_EQ(wrong.str(), "");
    // The small states and countries named in the atlas's reports, where they have an article.
    for (const std::string name : {"Liechtenstein", "Andorra", "Monaco", "San Marino", "Malta",
                                   "Singapore", "Bahrain", "Luxembourg", "Qatar"}) {
        const bool article = std::any_of(book.articles.begin(), book.articles.end(),
                                         [&](const auto& a) { return a.second.title == name; });
        EXPECT_TRUE(!article || seen.contains(name)) << name;
    }
}

// However places crowd (Tokyo, Mount Fuji and Kamakura on Asia's map; London's sights at one
// pixel), a click at the centre of a place's spot, the frame the map search draws, opens it,
// and the frame is large enough to be seen.
TEST_F(AtlasClicksTest, AClickAtTheCentreOfAPlacesFrameOpensThatPlaceOnEveryMap)
{
    const auto& book = sampleAtlasDiscs().book;
    std::ostringstream wrong;
    int places = 0;
    for (const auto& [code, map] : book.pictures) {
        if (!map.map || !map.area)
            continue;
        const auto doc = Load(code);
        for (std::size_t i = 0; i < map.hotSpots.size(); ++i) {
            const HotSpot& h = map.hotSpots[i];
            if (h.place.empty() || h.kind == HotSpot::Kind::Mark)
                continue;
            ++places;
            const int hot = doc->HitTest((h.left + h.right) / 2, (h.top + h.bottom) / 2);
            if (hot != int(i) + 1)
                wrong << map.title << ": " << h.place << " opens "
                      << (hot ? map.hotSpots[std::size_t(hot - 1)].place : "nothing") << "\n";
            // Its frame is large enough to be seen: at least 5 pixels a side inside.
            if (h.right - h.left - 1 < 5 || h.bottom - h.top - 1 < 5)
                wrong << map.title << ": " << h.place << " is framed by " << h.right - h.left
                      << " x " << h.bottom - h.top << "\n";
        }
    }
    EXPECT_GT(places, 500);
    EXPECT_EQ(wrong.str(), "");
}
