#include "builder/atlas/SampleAtlas.h"

#include "builder/MapLabels.h"
#include "builder/atlas/AtlasDrawing.h"
#include "builder/atlas/CountryArticles.h"
#include "builder/atlas/CountryChecks.h"
#include "builder/atlas/CountryFactsChecks.h"
#include "builder/atlas/CountrySpots.h"
#include "builder/atlas/DetailCrowds.h"
#include "builder/atlas/LandNames.h"
#include "builder/atlas/MapCities.h"
#include "builder/atlas/NationalCapitals.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/PlaceSpots.h"
#include "builder/generated/CountryNames.h"
#include "builder/generated/ZoneTable.h"
#include "data/store/CompressedGraphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace qm::atlasdata {

namespace {

using content::Encyclopedia;
using content::HotSpot;
using content::ListMember;
using content::Picture;

constexpr std::uint32_t kMapArticle = 255;
// Rounds of detail maps: a crowd a detail map cannot spread enough gets one of its own.
constexpr int kDetailRounds = 10;
constexpr std::uint32_t kEarthArticle = 135;
constexpr const char* kCredit = "Drawn for Quillmark from Natural Earth's public-domain data.";

struct Continent {
    const char* name; ///< as Natural Earth names it
    GeoBox area;
};
// Smaller areas first: the world map's hot spots are tested in this order.
const std::array<Continent, 6> kContinents = {{
    {"Europe", {-25, 72, 45, 34}},
    {"Africa", {-20, 38, 55, -36}},
    {"South America", {-85, 14, -30, -56}},
    {"Oceania", {110, 0, 180, -50}},
    {"North America", {-170, 84, -50, 7}},
    {"Asia", {25, 80, 180, -12}},
}};

std::string code(std::uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "mp%06u", number);
    return text;
}

std::uint32_t articleTitled(const Encyclopedia& book, const std::string& title)
{
    for (const auto& [number, article] : book.articles) {
        if (article.title == title)
            return number;
    }
    return 0;
}

// The map's article: one titled with its subject, else "Map" when the book has it.
std::uint32_t mapArticle(const Encyclopedia& book, const std::string& subject)
{
    if (const std::uint32_t n = articleTitled(book, subject))
        return n;
    return book.articles.contains(kMapArticle) ? kMapArticle : 0;
}

Picture newMap(std::uint32_t number, const std::string& title, const GeoBox& area, QSize size)
{
    Picture map;
    map.code = code(number);
    map.map = true;
    map.title = title;
    map.disc = 1;
    map.width = size.width();
    map.height = size.height();
    map.area = std::array<double, 4>{area.west, area.north, area.east, area.south};
    map.credit = kCredit;
    map.sourceFile = "sample atlas";
    return map;
}

HotSpot linkSpot(QRect r, const std::string& target)
{
    HotSpot h;
    h.kind = HotSpot::Kind::Link;
    h.left = r.left();
    h.top = r.top();
    h.right = r.right();
    h.bottom = r.bottom();
    h.target = target;
    return h;
}

HotSpot captionSpot(QRect r, const std::string& text)
{
    HotSpot h = linkSpot(r, {});
    h.kind = HotSpot::Kind::Caption;
    h.text = text;
    return h;
}

// The frame the map search draws round `place`; it takes no clicks.
HotSpot markSpot(QRect r, const std::string& place)
{
    HotSpot h = linkSpot(r, {});
    h.kind = HotSpot::Kind::Mark;
    h.place = place;
    return h;
}

// A place of a hand-written article, with the article it belongs to.
struct ArticlePlace {
    std::uint32_t article = 0;
    content::Place place;
};

std::vector<ArticlePlace> articlePlaces(const Encyclopedia& book)
{
    std::vector<ArticlePlace> out;
    for (const auto& [number, article] : book.articles) {
        if (article.generated)
            continue;
        for (const content::Place& p : article.places)
            out.push_back({number, p});
    }
    return out;
}

// Each place of a hand-written article that `map` draws leads to its article. The spots go
// before the map's others (but the `keptFirst` first, the small states' drawn over them), so a
// click on a place's dot takes its article rather than the country or continent around it;
// where places crowd together, separatePlaceSpots shares the room between them. `ofMapCountry`
// tells the places of the country a map shows.
void addPlaceSpots(Picture& map, const std::vector<ArticlePlace>& places,
                   const std::function<bool(const content::Place&)>& ofMapCountry = {},
                   int reach = 5, std::size_t keptFirst = 0)
{
    const auto& [west, north, east, south] = *map.area;
    const GeoBox area{west, north, east, south};
    const MapFrame frame(area, map.width, map.height);
    std::vector<HotSpot> spots;
    for (const ArticlePlace& p : places) {
        const GeoPoint at{p.place.longitude, p.place.latitude};
        if (!area.contains(at))
            continue;
        const QPoint pt = frame.point(at);
        HotSpot spot =
            linkSpot(QRect(pt - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)),
                     content::articleCode(p.article));
        spot.place = p.place.name;
        spot.ofMapCountry = ofMapCountry && ofMapCountry(p.place);
        spots.push_back(std::move(spot));
    }
    map.hotSpots.insert(map.hotSpots.begin() + std::ptrdiff_t(keptFirst),
                        std::make_move_iterator(spots.begin()),
                        std::make_move_iterator(spots.end()));
}

// The maps of the content that draw the articles' places (a "places" command) get a hot spot
// for each, as the atlas's own maps do.
void addContentPlaceSpots(Encyclopedia& book)
{
    const std::vector<ArticlePlace> places = articlePlaces(book);
    for (auto& [code, map] : book.pictures) {
        const bool drawsPlaces = std::any_of(map.drawing.begin(), map.drawing.end(),
                                             [](const auto& d) { return d.op == "places"; });
        if (map.map && map.area && map.width > 0 && map.height > 0 && drawsPlaces) {
            addPlaceSpots(map, places);
            separatePlaceSpots(map.hotSpots);
        }
    }
}

// A city's caption: the country it belongs to. A city that bears its country's name (Andorra,
// Hong Kong, Monaco) stands for a small country or territory of its own.
std::string cityCaption(const MapCity& c, bool chief)
{
    if (c.city.name == c.country)
        return c.city.name + ", a country or territory of its own.";
    return c.city.name + (chief ? ", a chief city of " : ", a city of ") + c.country + ".";
}

// The cities a country map names; the first is the chief city when `chiefFirst`.
struct NamedCities {
    std::vector<MapCity> cities;
    bool chiefFirst = false;
};

class AtlasBuilder {
public:
    AtlasBuilder(Encyclopedia& book, const NaturalEarth& earth, const generated::ZoneTable& zones,
                 const NationalCapitals& capitals, const CountryKinds& countryKinds)
        : book_(book)
        , earth_(earth)
        , capitals_(capitals)
        , countryOf_(earth, zones)
        , places_(articlePlaces(book))
    {
        std::vector<std::vector<std::string>> names;
        for (const Country& c : earth.countries) {
            names.push_back({c.name});
            if (std::string other = countryOf_.tablesName(c); !other.empty())
                names.back().push_back(std::move(other));
        }
        countryArticles_ = countryArticles(book, countryKinds, names);
        std::vector<std::vector<std::string>> stateNames;
        for (const SmallState& s : countryOf_.statesWithoutOutline()) {
            smallStates_.push_back(s);
            stateNames.push_back({s.name});
        }
        smallStateArticles_ = countryArticles(book, countryKinds, stateNames);
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::string& other : generated::otherCountryNames(names[i].front()))
                names[i].push_back(std::move(other));
        }
        names_ = std::move(names);
    }

    int build()
    {
        chooseCountries();
        addWorld();
        for (std::size_t i = 0; i < kContinents.size(); ++i)
            addContinent(i);
        for (std::size_t i = 0; i < countries_.size(); ++i)
            addCountry(i);
        addDetailMaps();
        return made_;
    }

    // Each country with the article its land opens.
    std::vector<ShownCountry> shownCountries() const
    {
        std::vector<ShownCountry> shown;
        for (std::size_t i = 0; i < earth_.countries.size(); ++i) {
            const auto article = content::articleNumber(countryTarget(earth_.countries[i]));
            shown.push_back({names_[i], article.value_or(0)});
        }
        return shown;
    }

private:
    void add(Picture map)
    {
        if (book_.pictures.contains(map.code))
            throw std::invalid_argument("the sample atlas's map " + map.code +
                                        " is taken by the content");
        separatePlaceSpots(map.hotSpots);
        addNameSpots(map);
        ++made_;
        const std::string key = map.code;
        book_.pictures.emplace(key, std::move(map));
    }

    // A click on the name of a country or small state opens it, wherever the name stands:
    // its box goes before the countries' land (names keep clear of the places' dots).
    void addNameSpots(Picture& map) const
    {
        std::vector<HotSpot> spots;
        for (const qm::builder::MapName& n :
             qm::builder::layOutMapNames(map, qm::builder::mapPlaces(book_, map))) {
            const auto target = nameTargets_.find(n.name);
            if (!n.box || map.drawing[n.command].op != "name" || target == nameTargets_.end() ||
                target->second == map.code)
                continue;
            const QRectF& box = *n.box;
            HotSpot h = linkSpot(
                QRect(QPoint(int(std::floor(box.left())) - 1, int(std::floor(box.top())) - 1),
                      QPoint(int(std::ceil(box.right())), int(std::ceil(box.bottom())))),
                target->second);
            h.listed = false;
            spots.push_back(std::move(h));
        }
        // After the places' own spots, which lead the list: a place's dot is its own.
        const auto places =
            std::find_if(map.hotSpots.begin(), map.hotSpots.end(), [](const auto& h) {
                return h.place.empty() ||
                       (h.kind != HotSpot::Kind::Link && h.kind != HotSpot::Kind::Caption);
            });
        map.hotSpots.insert(places, spots.begin(), spots.end());
    }

    std::size_t continentIndex(const std::string& name) const
    {
        for (std::size_t i = 0; i < kContinents.size(); ++i) {
            if (name == kContinents[i].name)
                return i;
        }
        return kContinents.size();
    }

    // The countries with the most places of the hand-written articles get maps of their own.
    void chooseCountries()
    {
        std::map<const Country*, int> counts;
        for (const ArticlePlace& p : places_) {
            if (const Country* c = earth_.countryAt({p.place.longitude, p.place.latitude}))
                ++counts[c];
        }
        std::vector<std::pair<int, const Country*>> ranked;
        for (const auto& [country, n] : counts) {
            if (n >= 2 && continentIndex(country->continent) < kContinents.size())
                ranked.push_back({n, country});
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second->name < b.second->name;
        });
        for (const auto& r : ranked) {
            if (countries_.size() < std::size_t(kMostCountryMaps))
                countries_.push_back(r.second);
        }
        std::sort(countries_.begin(), countries_.end(),
                  [](const Country* a, const Country* b) { return a->name < b->name; });
    }

    int countryMapNumber(const Country* c) const
    {
        const auto it = std::find(countries_.begin(), countries_.end(), c);
        return it == countries_.end() ? -1 : int(kFirstCountryMap + (it - countries_.begin()));
    }

    // What a click on a country opens: its own map, else its article; empty for neither.
    std::string countryTarget(const Country& country) const
    {
        if (const int n = countryMapNumber(&country); n >= 0)
            return code(std::uint32_t(n));
        const std::uint32_t a = countryArticles_[std::size_t(&country - earth_.countries.data())];
        return a ? content::articleCode(a) : std::string();
    }

    void addWorld()
    {
        const GeoBox world{-180, 90, 180, -90};
        Picture map = newMap(kStartMapNumber, "Flat World Map", world, QSize(720, 360));
        map.article =
            book_.articles.contains(kEarthArticle) ? kEarthArticle : mapArticle(book_, "Earth");
        map.caption = "The countries of the world. Click a continent to see it larger.";
        const MapFrame frame(world, map.width, map.height);
        map.drawing = drawCountries(earth_, frame, politicalColours(earth_));
        map.drawing.push_back(graticule(30));
        for (const Continent& c : kContinents) {
            const std::size_t i = continentIndex(c.name);
            map.hotSpots.push_back(linkSpot(frame.rect(c.area), code(kFirstContinentMap + i)));
            map.drawing.push_back(areaName(frame, c.area, c.name, 13, true));
        }
        add(std::move(map));
    }

    std::vector<ListMember> overlayGroup(std::size_t i) const
    {
        return {{code(kFirstContinentMap + i), "Political"},
                {code(kFirstDensityMap + i), "Population density"}};
    }

    void addContinent(std::size_t i)
    {
        const Continent& c = kContinents[i];
        const QSize size = fitSize(c.area, 640, 470);
        const MapFrame frame(c.area, size.width(), size.height());

        Picture political = newMap(kFirstContinentMap + i, c.name, c.area, size);
        political.article = mapArticle(book_, c.name);
        political.zoomOut = code(kStartMapNumber);
        political.overlays = overlayGroup(i);
        political.drawing = drawCountries(earth_, frame, politicalColours(earth_));
        political.drawing.push_back(graticule(10));
        political.drawing.push_back(placesCommand(false));
        locator(political, c.area, earth_);

        // Every country drawn takes the clicks on its own land; the continent's own are
        // framed by their boxes when the map search opens them here.
        const std::vector<int> land = countryPixels(earth_, c.area, size);
        const std::vector<QRect> smallLands = smallCountryBoxes(land, size);
        political.hotSpots = countryShapeSpots(
            earth_, land, size, [this](const Country& country) { return countryTarget(country); });
        int withMaps = 0;
        std::vector<content::DrawCommand> names;
        for (const Country& country : earth_.countries) {
            if (country.continent != c.name || !c.area.intersects(country.mainBox) ||
                countryTarget(country).empty())
                continue;
            if (!addCountryName(names, land, smallLands, size, country, frame, 9, false))
                continue;
            political.hotSpots.push_back(markSpot(frame.rect(country.mainBox), country.name));
            withMaps += countryMapNumber(&country) >= 0;
        }
        const std::size_t stateSpots =
            addSmallStates(political.hotSpots, names, c.area, frame, smallLands);
        political.drawing.insert(political.drawing.end(), names.begin(), names.end());
        political.caption = std::string(c.name) + " and its countries. " +
                            (withMaps ? "Click a country to see its own map, or open the "
                                        "overlays on the control pad."
                                      : "Open the overlays on the control pad.");
        // The density overlay draws no places: it takes the countries' spots alone.
        const auto hotSpots = political.hotSpots;
        // The continent's dots take no more than their own pixels from the countries' land.
        addPlaceSpots(political, places_, {}, 2, stateSpots);
        add(std::move(political));

        Picture density = newMap(kFirstDensityMap + i,
                                 std::string("Population density of ") + c.name, c.area, size);
        density.article = mapArticle(book_, c.name);
        density.zoomOut = code(kStartMapNumber);
        density.overlays = overlayGroup(i);
        density.drawing = drawCountries(earth_, frame, densityColours(earth_));
        density.drawing.push_back(graticule(10));
        density.drawing.insert(density.drawing.end(), names.begin(), names.end());
        // The map search opens its places on the political map or a detail map, not on the
        // overlay: no frames here.
        density.hotSpots = hotSpots;
        std::erase_if(density.hotSpots,
                      [](const HotSpot& h) { return h.kind == HotSpot::Kind::Mark; });
        density.caption = std::string("People per square kilometre in the countries of ") + c.name +
                          ", from each country's estimated population and its area.";
        densityLegend(density);
        add(std::move(density));
    }

    // Leaves out the cities whose names find no room on `map` (drawn with its cities and
    // places): a city's dot and caption without its name would be a place the map search
    // cannot show.
    void keepCitiesWithRoom(const Picture& map, const MapFrame& frame, NamedCities& named) const
    {
        Picture drawn = map;
        std::vector<City> cities;
        for (const MapCity& c : named.cities)
            cities.push_back(c.city);
        drawCities(drawn.drawing, frame, cities);
        drawn.drawing.push_back(placesCommand(true));
        std::set<std::string> unnamed;
        for (const qm::builder::MapName& n :
             qm::builder::layOutMapNames(drawn, qm::builder::mapPlaces(book_, drawn))) {
            if (!n.box && drawn.drawing[n.command].op == "label")
                unnamed.insert(n.name);
        }
        if (!named.cities.empty() && unnamed.contains(named.cities.front().city.name))
            named.chiefFirst = false;
        std::erase_if(named.cities,
                      [&](const MapCity& c) { return unnamed.contains(c.city.name); });
    }

    // The name of `country` over its land on a map of `land`'s pixels (beside it where it is too
    // small), a click on it opening the country; false where the map shows none of its land.
    bool addCountryName(std::vector<content::DrawCommand>& drawing, const std::vector<int>& land,
                        const std::vector<QRect>& smallLands, QSize size, const Country& country,
                        const MapFrame& frame, double pixels, bool bold)
    {
        const int index = int(&country - earth_.countries.data());
        auto name = countryName(land, size, index, frame.rect(country.mainBox), country.name,
                                pixels, bold, smallLands);
        if (!name)
            return false;
        drawing.push_back(std::move(*name));
        nameTargets_[country.name] = countryTarget(country);
        return true;
    }

    // The small states inside `area` that have an article: a dot and a name each, and hot
    // spots before the countries' own (a click on Monaco is not a click on France), short of
    // the land of the small countries in `keepOff`. Returns how many link spots went first.
    std::size_t addSmallStates(std::vector<HotSpot>& spots,
                               std::vector<content::DrawCommand>& drawing, const GeoBox& area,
                               const MapFrame& frame, const std::vector<QRect>& keepOff = {})
    {
        std::vector<HotSpot> links, frames;
        for (std::size_t i = 0; i < smallStates_.size(); ++i) {
            const SmallState& state = smallStates_[i];
            if (!area.contains(state.at) || !smallStateArticles_[i])
                continue;
            drawSmallState(drawing, frame.pointF(state.at), state.name);
            const std::string target = content::articleCode(smallStateArticles_[i]);
            nameTargets_[state.name] = target;
            for (HotSpot& h : smallStateSpots(frame.point(state.at), state.name, target, keepOff))
                (h.kind == HotSpot::Kind::Mark ? frames : links).push_back(std::move(h));
        }
        // The links first; the frames, which open nothing, after them (and after the places'
        // spots that go between).
        spots.insert(spots.begin(), frames.begin(), frames.end());
        spots.insert(spots.begin(), links.begin(), links.end());
        return links.size();
    }

    // Whether `city` is a small state this map draws as one.
    bool drawnAsSmallState(const City& city, const GeoBox& area) const
    {
        for (std::size_t i = 0; i < smallStates_.size(); ++i) {
            if (smallStateArticles_[i] && area.contains(smallStates_[i].at) &&
                (smallStates_[i].name == city.name ||
                 std::hypot(smallStates_[i].at.lon - city.at.lon,
                            smallStates_[i].at.lat - city.at.lat) < 0.05))
                return true;
        }
        return false;
    }

    // The cities a country map names, each with a caption: the chief city first, the
    // country's capital (where the data records none, the first of Natural Earth's cities that
    // belongs to the country). A picture holds at most 19 captions, so a country with more
    // cities names the first 19 only.
    NamedCities namedCities(const Country& country, const GeoBox& area) const
    {
        NamedCities named;
        std::vector<MapCity>& cities = named.cities;
        for (MapCity& c : countryOf_.mapCities(country)) {
            if (area.contains(c.city.at))
                cities.push_back(std::move(c));
        }
        const bool capitalKnown = capitals_.knowsCapitalOf(country.name);
        const auto chief = std::find_if(cities.begin(), cities.end(), [&](const MapCity& c) {
            return c.own && (!capitalKnown || capitals_.isCapitalOf(c.city.name, country.name));
        });
        if (chief != cities.end()) {
            std::rotate(cities.begin(), chief, chief + 1);
            named.chiefFirst = true;
        }
        if (cities.size() > std::size_t(PictureDescriptor::kMaxTextEntries))
            cities.resize(std::size_t(PictureDescriptor::kMaxTextEntries));
        return named;
    }

    void addCountry(std::size_t i)
    {
        const Country& country = *countries_[i];
        GeoBox area = country.mainBox;
        const double padLon = std::max(1.0, (area.east - area.west) * 0.15);
        const double padLat = std::max(1.0, (area.north - area.south) * 0.15);
        area = {area.west - padLon, std::min(89.0, area.north + padLat), area.east + padLon,
                std::max(-89.0, area.south - padLat)};
        const QSize size = fitSize(area, 600, 450);
        const MapFrame frame(area, size.width(), size.height());

        Picture map = newMap(kFirstCountryMap + std::uint32_t(i), country.name, area, size);
        const std::uint32_t own = countryArticles_[std::size_t(&country - earth_.countries.data())];
        map.article = own ? own : mapArticle(book_, country.name);
        map.zoomOut = code(kFirstContinentMap + continentIndex(country.continent));
        map.drawing = drawCountries(earth_, frame, focusColours(earth_, country));
        map.drawing.push_back(graticule(area.east - area.west > 25 ? 10 : 2));
        const std::vector<int> land = countryPixels(earth_, area, size);
        addCountryName(map.drawing, land, smallCountryBoxes(land, size), size, country, frame, 16,
                       true);
        // The small states on it are drawn as on the continent's map, not as cities.
        std::vector<content::DrawCommand> states;
        const std::size_t stateSpots = addSmallStates(map.hotSpots, states, area, frame);
        map.drawing.insert(map.drawing.end(), states.begin(), states.end());

        NamedCities named = namedCities(country, area);
        std::erase_if(named.cities,
                      [&](const MapCity& c) { return drawnAsSmallState(c.city, area); });
        keepCitiesWithRoom(map, frame, named);
        const std::vector<MapCity>& cities = named.cities;
        std::vector<City> drawn;
        for (const MapCity& c : cities)
            drawn.push_back(c.city);
        drawCities(map.drawing, frame, drawn);
        map.drawing.push_back(placesCommand(true));
        addPlaceSpots(
            map, places_,
            [&](const content::Place& p) {
                return countryOf_.belongsTo(country, p.name, {p.longitude, p.latitude});
            },
            5, stateSpots);
        // The cities' captions come after the places: a city an article's place names is that
        // place's.
        for (std::size_t n = 0; n < cities.size(); ++n) {
            const QPoint at = frame.point(cities[n].city.at);
            map.hotSpots.push_back(captionSpot(QRect(at - QPoint(6, 6), QSize(13, 13)),
                                               cityCaption(cities[n], n == 0 && named.chiefFirst)));
            map.hotSpots.back().place = cities[n].city.name;
            map.hotSpots.back().ofMapCountry = cities[n].own;
        }
        // The map search opens the country on its own map, framed.
        map.hotSpots.push_back(markSpot(frame.rect(country.mainBox), country.name));
        map.caption = country.name + ", its chief cities and the places of the encyclopedia's "
                                     "articles. Click a place to read about it.";
        locator(map, area, earth_);
        add(std::move(map));
    }

    // Places whose names no map has room for get maps of their own: each crowd of them (places
    // within a few degrees of one another) at a scale that spreads them out.
    void addDetailMaps()
    {
        std::uint32_t next = kFirstDetailMap;
        for (int round = 0; round < kDetailRounds; ++round) {
            const std::vector<Crowd> crowds =
                crowdsOf(qm::builder::rowsWithoutNames(book_), book_, earth_,
                         [this](const std::string& name) { return rowCountry(name); });
            for (std::size_t n = 0; n < crowds.size() && next < kFirstDetailMap + kMostDetailMaps;
                 ++n)
                addDetailMap(next++, crowds[n]);
        }
    }

    // The country a row of the place lists names, when it is one a click can open.
    const Country* rowCountry(const std::string& name) const
    {
        for (const Country& c : earth_.countries) {
            if (c.name == name && !countryTarget(c).empty())
                return &c;
        }
        return nullptr;
    }

    void addDetailMap(std::uint32_t number, const Crowd& crowd)
    {
        const GeoBox& box = crowd.box;
        // A crowd of one place spans the reach that joined its neighbours, no more.
        const double pad = std::max(std::min(0.15, crowd.reach),
                                    std::max(box.east - box.west, box.north - box.south) * 0.15);
        const GeoBox area{box.west - pad, box.north + pad, box.east + pad, box.south - pad};
        const GeoPoint middle{(area.west + area.east) / 2, (area.north + area.south) / 2};
        const std::string title = detailMapTitle(crowd, area, earth_, detailTitles_);
        const QSize size = fitSize(area, 600, 450);
        const MapFrame frame(area, size.width(), size.height());
        Picture map = newMap(number, title, area, size);
        // The article of the place it is around; zooming out shows the country's own map where
        // there is one, else the continent's.
        map.article = mapArticle(book_, title.substr(std::string("Around ").size()));
        std::size_t continent = 0;
        while (continent + 1 < kContinents.size() && !kContinents[continent].area.contains(middle))
            ++continent;
        const Country* country = earth_.countryAt(middle);
        const int countryMap = country ? countryMapNumber(country) : -1;
        map.zoomOut = countryMap >= 0 ? code(std::uint32_t(countryMap))
                                      : code(kFirstContinentMap + continent);
        map.drawing = drawCountries(earth_, frame, politicalColours(earth_));
        std::vector<content::DrawCommand> states;
        const std::size_t stateSpots = addSmallStates(map.hotSpots, states, area, frame);
        map.drawing.insert(map.drawing.end(), states.begin(), states.end());
        // The countries of the crowd, named over their land and framed by the map search.
        const std::vector<int> land = countryPixels(earth_, area, size);
        const std::vector<QRect> smallLands = smallCountryBoxes(land, size);
        for (const Country* country : crowd.countries) {
            if (addCountryName(map.drawing, land, smallLands, size, *country, frame, 10, false))
                map.hotSpots.push_back(markSpot(frame.rect(country->mainBox), country->name));
        }
        map.drawing.push_back(placesCommand(true));
        addPlaceSpots(map, places_, {}, 5, stateSpots);
        map.caption = "The places a" + title.substr(1) + ". Click a place to read about it.";
        locator(map, area, earth_);
        add(std::move(map));
    }

    Encyclopedia& book_;
    const NaturalEarth& earth_;
    const NationalCapitals& capitals_;
    PlaceCountries countryOf_;
    std::vector<ArticlePlace> places_;
    std::vector<const Country*> countries_;
    std::vector<std::uint32_t> countryArticles_;     ///< by index in earth_.countries; 0 for none
    std::vector<SmallState> smallStates_;            ///< states no outline draws
    std::vector<std::uint32_t> smallStateArticles_;  ///< by index in smallStates_; 0 for none
    std::vector<std::vector<std::string>> names_;    ///< by index in earth_.countries
    std::set<std::string> detailTitles_;             ///< the titles of the detail maps so far
    std::map<std::string, std::string> nameTargets_; ///< what a click on a written name opens
    int made_ = 0;
};

// The start map alone, for a build without Natural Earth's data.
Picture plainWorld(const Encyclopedia& book)
{
    const GeoBox world{-180, 90, 180, -90};
    Picture map = newMap(kStartMapNumber, "Flat World Map", world, QSize(720, 360));
    map.article = mapArticle(book, "Earth");
    map.caption = "The world's oceans and its grid of latitudes and longitudes.";
    content::DrawCommand background;
    background.op = "background";
    background.colours = {"#a9cbe8"};
    map.drawing = {background, graticule(30), placesCommand(false)};
    return map;
}

} // namespace

SampleAtlas addSampleAtlas(content::Encyclopedia& book, const AtlasSources& sources)
{
    SampleAtlas result;
    addContentPlaceSpots(book);
    const QString folder = sources.naturalEarth.isEmpty()
                               ? QString::fromLatin1(kDefaultNaturalEarthFolder)
                               : sources.naturalEarth;
    const std::optional<NaturalEarth> earth = NaturalEarth::read(folder);
    if (!earth) {
        if (book.pictures.contains(code(kStartMapNumber)))
            throw std::invalid_argument("the atlas's start map is taken by the content");
        book.pictures.emplace(code(kStartMapNumber), plainWorld(book));
        result.maps = 1;
        result.report << QStringLiteral("sample atlas: no Natural Earth data in %1; the start "
                                        "map alone")
                             .arg(folder);
        return result;
    }
    generated::ZoneTable zones;
    try {
        zones = generated::ZoneTable::read(sources.zoneInfo);
    } catch (const std::runtime_error&) {
        result.report << QStringLiteral("sample atlas: no time-zone tables; Natural Earth's "
                                        "cities alone");
    }
    NationalCapitals capitals;
    CountryKinds kinds = generated::countryKinds();
    try {
        const generated::WordNetNouns nouns = generated::WordNetNouns::read(sources.wordNet);
        capitals = NationalCapitals(nouns);
        kinds = generated::countryKinds(nouns);
    } catch (const std::runtime_error&) {
        result.report << QStringLiteral("sample atlas: no WordNet; each country's first city "
                                        "stands for its capital");
    }
    CapitalList capitalList;
    try {
        capitalList = CapitalList::read(sources.capitals);
    } catch (const std::runtime_error&) {
        result.report << QStringLiteral("sample atlas: no capitals list; no facts name a capital");
    }
    AtlasBuilder atlas(book, *earth, zones, capitals, kinds);
    result.maps = atlas.build();
    result.faults << factsFindings(book, kinds, zones) << stubFindings(book, atlas.shownCountries())
                  << shortNameFindings(book) << formerStateFindings(book)
                  << capitalFindings(book, capitalList, zones, &*earth) << timeZoneFindings(book);
    result.report << QStringLiteral("sample atlas: %1 maps from Natural Earth (%2 countries)")
                         .arg(result.maps)
                         .arg(earth->countries.size());
    return result;
}

} // namespace qm::atlasdata
