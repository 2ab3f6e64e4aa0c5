#include "builder/generated/PlaceArticles.h"

#include "builder/generated/CountryNames.h"
#include "builder/generated/WordNetArticles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

namespace qm::generated {
namespace {

using namespace content;

// What a WordNet place must be an instance of to take a zone's city.
constexpr std::array<std::string_view, 5> kCityKinds = {"national capital", "city", "capital",
                                                        "port", "town"};

// Whether the article's text tells of a place of the past ("Palestine: an ancient country").
bool pastPlace(const Article& article)
{
    if (article.sections.empty() || article.sections.front().paragraphs.empty())
        return false;
    const std::string& lead = article.sections.front().paragraphs.front().body.text;
    return lead.find(": an ancient ") != std::string::npos ||
           lead.find(": a former ") != std::string::npos;
}

// WordNet places by each of their names.
class PlaceIndex {
public:
    explicit PlaceIndex(Drafts& drafts)
    {
        for (auto& [number, d] : drafts) {
            if (!d.location)
                continue;
            index_.emplace(d.base, &d);
            for (const std::string& name : d.names)
                index_.emplace(name, &d);
        }
    }

    // The first place named `name` that is an instance of a kind of `kinds`, earlier kinds
    // first; taken, so no other zone joins it.
    template <std::size_t N>
    Draft* take(const std::string& name, const std::array<std::string_view, N>& kinds)
    {
        const auto [from, to] = index_.equal_range(name);
        for (const std::string_view kind : kinds) {
            for (auto it = from; it != to; ++it) {
                Draft* d = it->second;
                const bool fits = std::any_of(d->kinds.begin(), d->kinds.end(), [&](const auto& k) {
                    return k.find(kind) != std::string::npos;
                });
                if (fits && !taken_.count(d)) {
                    taken_.insert(d);
                    return d;
                }
            }
        }
        return nullptr;
    }

    // The article of the country `names` name (its full name first): the first WordNet country
    // called by one of them, earlier names first; else the WordNet place of another kind
    // titled with its full name that tells of a present place (WordNet counts Lithuania among
    // the "Baltic States" and Montenegro among the "geographical areas"); taken.
    Draft* takeCountry(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            if (Draft* d = takeNearestCountry(name))
                return d;
        }
        return takeFirst(names.front(), [&](const Draft& d) {
            return d.base == names.front() && !pastPlace(d.article);
        });
    }

private:
    // The WordNet country called `name` whose kind is nearest "country" ("Israel (country)",
    // not the kingdom of old), the first of those; taken.
    Draft* takeNearestCountry(const std::string& name)
    {
        Draft* nearest = nullptr;
        const auto [from, to] = index_.equal_range(name);
        for (auto it = from; it != to; ++it) {
            Draft* d = it->second;
            if (d->countrySteps >= 0 && !taken_.count(d) &&
                (!nearest || d->countrySteps < nearest->countrySteps))
                nearest = d;
        }
        if (nearest)
            taken_.insert(nearest);
        return nearest;
    }

    template <typename Fits> Draft* takeFirst(const std::string& name, Fits fits)
    {
        const auto [from, to] = index_.equal_range(name);
        for (auto it = from; it != to; ++it) {
            if (fits(*it->second) && !taken_.count(it->second)) {
                taken_.insert(it->second);
                return it->second;
            }
        }
        return nullptr;
    }

    std::multimap<std::string, Draft*> index_; // by name, then number
    std::set<const Draft*> taken_;
};

// A country's full name, then the names it once bore ("Eswatini", "Swaziland").
std::vector<std::string> countryNames(const std::string& name)
{
    std::vector<std::string> names = {name};
    for (std::string& other : otherCountryNames(name))
        names.push_back(std::move(other));
    return names;
}

// "48.22° N", in Windows-1252.
std::string coordinate(double value, char positive, char negative)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f\xB0 %c", std::abs(value),
                  value < 0 ? negative : positive);
    return text;
}

std::string zonesText(std::size_t zones)
{
    return zones == 1 ? "one time zone" : std::to_string(zones) + " time zones";
}

constexpr std::string_view kFactsTable = "facts";
constexpr std::string_view kCountryCodeFact = "Country code";
constexpr std::string_view kTimeZones = "time zones";

void addCountryTable(Article& a, const ZoneCountry& country, const ZoneCity& principal,
                     std::uint32_t principalArticle)
{
    Table t;
    t.name = kFactsTable;
    t.title = country.name + " at a glance";
    t.section = a.sections.size() - 1;
    t.rows.push_back(tableRow(TableRow::Kind::Heading, {tableCell("Fact"), tableCell("Value")}));
    auto row = [&t](std::string fact, std::string value, std::uint32_t link = 0) {
        t.rows.push_back(tableRow(TableRow::Kind::Body,
                                  {tableCell(std::move(fact)), tableCell(std::move(value), link)}));
    };
    row(std::string(kCountryCodeFact), country.code);
    if (!country.continent.empty())
        row("Continent", country.continent);
    row("Time zones", std::to_string(country.cities.size()));
    row("Principal city", principal.name, principalArticle);
    row("Latitude", coordinate(principal.latitude, 'N', 'S'));
    row("Longitude", coordinate(principal.longitude, 'E', 'W'));
    Paragraph icon;
    icon.kind = Paragraph::Kind::TableIcon;
    icon.table = t.name;
    a.sections.back().paragraphs.push_back(std::move(icon));
    a.tables.push_back(std::move(t));
}

Place placeOf(const std::string& name, const ZoneCity& city)
{
    return {name, std::round(city.latitude * 100) / 100, std::round(city.longitude * 100) / 100};
}

// A country's own article, for a country no drafted article names.
Draft countryDraft(const ZoneCountry& country, std::size_t i, const ZoneCity& principal)
{
    Draft own;
    own.article.number = kFirstCountryArticle + static_cast<std::uint32_t>(i);
    own.article.category = "GEO";
    own.article.sourceFile = kTimeZones;
    own.base = country.name;
    own.qualifier = "country";
    own.names = countryNames(country.name);
    own.names.erase(own.names.begin());
    own.article.topics = own.names;
    std::string text = " is a country or territory";
    if (!country.continent.empty())
        text += (country.continent.ends_with("Ocean") ? " in the " : " of ") + country.continent;
    text += ". Its clocks keep " + zonesText(country.cities.size()) + "; the principal city is " +
            principal.name + ".";
    Section s;
    s.paragraphs.push_back(textParagraph(boldLead(country.name, text)));
    own.article.sections.push_back(std::move(s));
    return own;
}

// Fills in the article of a city no drafted article names: one paragraph that links its
// country.
void writeCityArticle(Draft& d, const ZoneCity& city, const ZoneCountry& country,
                      std::uint32_t countryArticle)
{
    Article& a = d.article;
    a.category = "GEO";
    a.sourceFile = kTimeZones;
    a.places.push_back(placeOf(city.name, city));
    d.qualifier = country.name;
    RichText text = boldLead(city.name, " is a city of ");
    const std::size_t at = text.text.size();
    text.text += country.name;
    text.links.push_back(
        {{LinkTarget::Kind::Article, countryArticle, {}, 0}, at, country.name.size()});
    if (!country.continent.empty())
        text.text +=
            (country.continent.ends_with("Ocean") ? ", in the " : ", in ") + country.continent;
    text.text += ". It gives its name to the time zone " + city.zone + ".";
    Section s;
    s.paragraphs.push_back(textParagraph(std::move(text)));
    a.sections.push_back(std::move(s));
}

} // namespace

void addPlaceDrafts(const ZoneTable& zones, Drafts& drafts, GeneratedCounts& counts)
{
    PlaceIndex places(drafts);

    // Cities first, so a country's table can link its principal city.
    std::vector<std::uint32_t> cityArticle(zones.cities.size(), 0);
    std::vector<Draft> ownCities;
    for (std::size_t i = 0; i < zones.cities.size(); ++i) {
        const ZoneCity& city = zones.cities[i];
        if (Draft* d = places.take(city.name, kCityKinds)) {
            d->article.places.push_back(placeOf(d->base, city));
            cityArticle[i] = d->article.number;
            continue;
        }
        Draft d;
        d.article.number = kFirstCityArticle + static_cast<std::uint32_t>(i);
        d.base = city.name;
        cityArticle[i] = d.article.number;
        ownCities.push_back(std::move(d));
    }

    std::map<std::string, std::uint32_t> countryArticle; // by code
    for (std::size_t i = 0; i < zones.countries.size(); ++i) {
        const ZoneCountry& country = zones.countries[i];
        if (country.cities.empty())
            continue;
        const ZoneCity& principal = zones.cities[country.cities.front()];
        std::uint32_t& principalArticle = cityArticle[country.cities.front()];
        // A zone named after its country (Europe/Andorra, Asia/Hong_Kong) names no city of its
        // own: the country's article is its place.
        const bool cityState = principal.name == country.name;
        Draft* d = places.takeCountry(countryNames(country.name));
        if (d) {
            retitleDraft(*d, country.name); // the country's present name ("Eswatini")
            // Told apart as the country it now is: "Monaco (European country)", not
            // "(principality)"; "Taiwan (country)", not "(island)".
            d->qualifier = d->countryKind.empty() ? "country" : d->countryKind;
        } else if (const auto city = drafts.find(principalArticle);
                   cityState && city != drafts.end()) {
            d = &city->second; // WordNet's city of that name: it has the place already
        } else {
            Draft own = countryDraft(country, i, principal);
            d = &drafts.emplace(own.article.number, std::move(own)).first->second;
            ++counts.countries;
        }
        if (cityState && std::erase_if(ownCities, [&](const Draft& c) {
                             return c.article.number == principalArticle;
                         }) > 0)
            principalArticle = d->article.number;
        if (d->article.number != principalArticle || d->article.places.empty())
            d->article.places.push_back(placeOf(country.name, principal));
        Section facts;
        facts.title = "Facts";
        facts.level = 1;
        d->article.sections.push_back(std::move(facts));
        addCountryTable(d->article, country, principal,
                        principalArticle == d->article.number ? 0 : principalArticle);
        countryArticle[country.code] = d->article.number;
    }

    for (Draft& d : ownCities) {
        const std::size_t i = d.article.number - kFirstCityArticle;
        const ZoneCity& city = zones.cities[i];
        const auto country =
            std::find_if(zones.countries.begin(), zones.countries.end(),
                         [&](const ZoneCountry& c) { return c.code == city.countryCode; });
        writeCityArticle(d, city, *country, countryArticle.at(city.countryCode));
        drafts.emplace(d.article.number, std::move(d));
        ++counts.cities;
    }
}

std::string countryCodeOf(const content::Article& article)
{
    for (const Table& t : article.tables) {
        if (t.name != kFactsTable)
            continue;
        for (const TableRow& r : t.rows) {
            if (r.cells.size() == 2 && r.cells[0].body.text == kCountryCodeFact)
                return r.cells[1].body.text;
        }
    }
    return {};
}

bool isCountryStub(std::uint32_t number, const content::Article& article)
{
    return number >= kFirstCountryArticle && number < kFirstCityArticle &&
           article.sourceFile == kTimeZones;
}

bool tellsOfThePast(const content::Article& article)
{
    return pastPlace(article);
}

} // namespace qm::generated
