#include "builder/generated/PlaceArticles.h"

#include "builder/generated/CountryNames.h"
#include "builder/generated/StandardOffsets.h"
#include "builder/generated/WordNetArticles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace qm::generated {
namespace {

using namespace content;

// What a WordNet place must be an instance of to take a zone's city.
constexpr std::array<std::string_view, 5> kCityKinds = {"national capital", "city", "capital",
                                                        "port", "town"};

// Whether `text` holds `name` as whole words.
bool holdsName(std::string_view text, std::string_view name)
{
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end])))
            return true;
    }
    return false;
}

// What an article's first paragraph defines it as: the text after "Title: " up to the first
// semicolon, and the clauses after it.
std::vector<std::string_view> definitionClauses(const Article& article)
{
    if (article.sections.empty() || article.sections.front().paragraphs.empty())
        return {};
    std::string_view lead = article.sections.front().paragraphs.front().body.text;
    if (const std::size_t colon = lead.find(": "); colon != std::string_view::npos)
        lead.remove_prefix(colon + 2);
    std::vector<std::string_view> clauses;
    while (!lead.empty()) {
        const std::size_t semicolon = lead.find(';');
        std::string_view clause = lead.substr(0, semicolon);
        while (clause.starts_with(' '))
            clause.remove_prefix(1);
        clauses.push_back(clause);
        if (semicolon == std::string_view::npos)
            break;
        lead.remove_prefix(semicolon + 1);
    }
    return clauses;
}

constexpr std::array<std::string_view, 3> kPastOpenings = {"a former ", "an ancient ",
                                                           "a defunct "};
// Words that name a state, as a definition of one ends its first phrase ("a former communist
// country in ...").
constexpr std::array<std::string_view, 14> kStateWords = {
    "country",    "republic", "kingdom",      "state",     "empire",  "nation",        "union",
    "federation", "monarchy", "principality", "sultanate", "emirate", "confederation", "khanate"};
// Clauses that say the state came to an end ("officially dissolved 31 December 1991").
constexpr std::array<std::string_view, 4> kEndings = {"dissolved ", "officially dissolved ",
                                                      "it was dissolved ", "it ended "};

// Whether the definition opens as one of a place of the past ("a former ...").
std::optional<std::string_view> pastOpening(const std::vector<std::string_view>& clauses)
{
    if (clauses.empty())
        return std::nullopt;
    for (const std::string_view opening : kPastOpenings) {
        if (clauses.front().starts_with(opening))
            return clauses.front().substr(opening.size());
    }
    return std::nullopt;
}

// Whether `phrase` names a state in its first words, before what follows them ("of", "in",
// "that", a comma): "communist country in eastern Europe" does, "Portuguese colony that was
// annexed" does not.
bool namesAState(std::string_view phrase)
{
    while (!phrase.empty()) {
        const std::size_t end = phrase.find_first_of(" ,");
        const std::string_view word = phrase.substr(0, end);
        if (std::find(kStateWords.begin(), kStateWords.end(), word) != kStateWords.end())
            return true;
        if (word == "of" || word == "in" || word == "on" || word == "that" || word == "which" ||
            end == std::string_view::npos || phrase[end] == ',')
            return false;
        phrase.remove_prefix(end + 1);
    }
    return false;
}

// Whether the article's text tells of a place of the past ("Palestine: an ancient country").
bool pastPlace(const Article& article)
{
    return pastOpening(definitionClauses(article)).has_value();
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

    // The WordNet capital named `name` whose text names one of `countryNames`; null for none.
    // Not taken: a capital that is also a zone's city keeps its place for it.
    const Draft* findCapital(const std::string& name,
                             const std::vector<std::string>& countryNames) const
    {
        const auto [from, to] = index_.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Draft* d = it->second;
            const std::string& lead = d->article.sections.front().paragraphs.front().body.text;
            const bool capital = std::any_of(d->kinds.begin(), d->kinds.end(), [](const auto& k) {
                return k.find("capital") != std::string::npos;
            });
            if (capital && std::any_of(countryNames.begin(), countryNames.end(),
                                       [&](const std::string& n) { return holdsName(lead, n); }))
                return d;
        }
        return nullptr;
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
            // A state of the past is never a present one's ("Russia", also called the Soviet
            // Union, is not the Russian Federation).
            if (d->countrySteps >= 0 && !taken_.count(d) && !tellsOfAFormerState(d->article) &&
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

std::string offsetsText(const std::vector<int>& offsets)
{
    std::string text;
    for (const int offset : offsets)
        text += (text.empty() ? "" : ", ") + utcOffsetText(offset);
    return text;
}

// What a country's facts state, each from a source that states it.
struct CountryFacts {
    const ZoneCountry* country = nullptr;
    /// The distinct standard times of its zones, west to east; none unless each is known.
    std::vector<int> offsets;
    const CountryCapital* capital = nullptr; ///< none where the capitals list states none
    std::uint32_t capitalArticle = 0;        ///< 0 for none
};

CountryFacts factsOf(const ZoneTable& zones, const ZoneCountry& country,
                     const CountryCapitals& capitals)
{
    CountryFacts facts;
    facts.country = &country;
    std::set<int> offsets;
    for (const std::size_t i : country.cities) {
        const std::optional<int> offset = zones.cities[i].standardOffset;
        if (!offset) {
            offsets.clear();
            break;
        }
        offsets.insert(*offset);
    }
    facts.offsets.assign(offsets.begin(), offsets.end());
    if (const auto capital = capitals.find(country.code); capital != capitals.end())
        facts.capital = &capital->second;
    return facts;
}

constexpr std::string_view kFactsTable = "facts";
constexpr std::string_view kTimeZones = "time zones";

void addCountryTable(Article& a, const CountryFacts& facts)
{
    const ZoneCountry& country = *facts.country;
    Table t;
    t.name = kFactsTable;
    t.title = country.name + " at a glance";
    t.section = a.sections.size() - 1;
    t.rows.push_back(tableRow(TableRow::Kind::Heading, {tableCell("Fact"), tableCell("Value")}));
    auto row = [&t](std::string_view fact, std::string value, std::uint32_t link = 0) {
        t.rows.push_back(tableRow(TableRow::Kind::Body, {tableCell(std::string(fact)),
                                                         tableCell(std::move(value), link)}));
    };
    row(kCountryCodeFact, country.code);
    if (!country.continent.empty())
        row("Continent", country.continent);
    if (!facts.offsets.empty())
        row(kTimeZonesFact, offsetsText(facts.offsets));
    if (const CountryCapital* capital = facts.capital) {
        row(capital->several ? kCapitalsFact : kCapitalFact, capital->name, facts.capitalArticle);
        if (capital->place)
            row(kCapitalPlaceFact, coordinatesText(*capital->place));
    }
    Paragraph icon;
    icon.kind = Paragraph::Kind::TableIcon;
    icon.table = t.name;
    a.sections.back().paragraphs.push_back(std::move(icon));
    a.tables.push_back(std::move(t));
}

Place placeAt(const std::string& name, double latitude, double longitude)
{
    return {name, std::round(latitude * 100) / 100, std::round(longitude * 100) / 100};
}

Place placeOf(const std::string& name, const ZoneCity& city)
{
    return placeAt(name, city.latitude, city.longitude);
}

// A country's place: its capital's where a source gives it, else its first zone's city's.
Place countryPlace(const CountryFacts& facts, const ZoneCity& principal)
{
    const std::string& name = facts.country->name;
    if (facts.capital && facts.capital->place)
        return placeAt(name, facts.capital->place->latitude, facts.capital->place->longitude);
    return placeOf(name, principal);
}

// A country's own article, for a country no drafted article names.
Draft countryDraft(const CountryFacts& facts, std::size_t i)
{
    const ZoneCountry& country = *facts.country;
    Draft own;
    own.article.number = kFirstCountryArticle + static_cast<std::uint32_t>(i);
    own.article.category = "GEO";
    own.article.sourceFile = kTimeZones;
    own.base = country.name;
    own.qualifier = "country";
    own.names = allCountryNames(country.name);
    own.names.erase(own.names.begin());
    own.article.topics = own.names;
    std::string text = " is a country or territory";
    if (!country.continent.empty())
        text += (country.continent.ends_with("Ocean") ? " in the " : " of ") + country.continent;
    text += ".";
    if (!facts.offsets.empty())
        text += facts.offsets.size() == 1
                    ? " Its standard time is " + offsetsText(facts.offsets) + "."
                    : " Its standard times are " + offsetsText(facts.offsets) + ".";
    if (facts.capital)
        text += (facts.capital->several ? " Its capitals are " : " Its capital is ") +
                facts.capital->name + ".";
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

// The article the capital row links: the capital's zone's city's article, else WordNet's
// capital of that name whose text names the country; 0 for none.
std::uint32_t capitalArticle(const ZoneTable& zones, const ZoneCountry& country,
                             const CountryCapital& capital,
                             const std::vector<std::uint32_t>& cityArticle,
                             const PlaceIndex& places)
{
    const QString key = cityKey(capital.name);
    for (const std::size_t i : country.cities) {
        if (cityKey(zones.cities[i].name) == key)
            return cityArticle[i];
    }
    const Draft* d = places.findCapital(capital.name, allCountryNames(country.name));
    return d ? d->article.number : 0;
}

} // namespace

void addPlaceDrafts(const ZoneTable& zones, const CountryCapitals& capitals, Drafts& drafts,
                    GeneratedCounts& counts)
{
    PlaceIndex places(drafts);

    // Cities first, so a country's table can link its capital.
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
        CountryFacts facts = factsOf(zones, country, capitals);
        const ZoneCity& principal = zones.cities[country.cities.front()];
        std::uint32_t& principalArticle = cityArticle[country.cities.front()];
        // A zone named after its country (Europe/Andorra, Asia/Hong_Kong) names no city of its
        // own: the country's article is its place.
        const bool cityState = principal.name == country.name;
        Draft* d = places.takeCountry(allCountryNames(country.name));
        if (d) {
            retitleDraft(*d, country.name); // the country's present name ("Eswatini")
            // Told apart as the country it now is: "Monaco (European country)", not
            // "(principality)"; "Taiwan (country)", not "(island)".
            d->qualifier = d->countryKind.empty() ? "country" : d->countryKind;
        } else if (const auto city = drafts.find(principalArticle);
                   cityState && city != drafts.end()) {
            d = &city->second; // WordNet's city of that name: it has the place already
        } else {
            Draft own = countryDraft(facts, i);
            d = &drafts.emplace(own.article.number, std::move(own)).first->second;
            ++counts.countries;
        }
        if (cityState && std::erase_if(ownCities, [&](const Draft& c) {
                             return c.article.number == principalArticle;
                         }) > 0)
            principalArticle = d->article.number;
        if (d->article.number != principalArticle || d->article.places.empty())
            d->article.places.push_back(countryPlace(facts, principal));
        if (facts.capital && !facts.capital->several)
            facts.capitalArticle =
                capitalArticle(zones, country, *facts.capital, cityArticle, places);
        if (facts.capitalArticle == d->article.number)
            facts.capitalArticle = 0; // a city state's capital is the article itself
        Section section;
        section.title = "Facts";
        section.level = 1;
        d->article.sections.push_back(std::move(section));
        addCountryTable(d->article, facts);
        countryArticle[country.code] = d->article.number;
        counts.capitals += facts.capital ? 1 : 0;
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

std::optional<std::string> factOf(const content::Article& article, std::string_view fact)
{
    for (const Table& t : article.tables) {
        if (t.name != kFactsTable)
            continue;
        for (const TableRow& r : t.rows) {
            if (r.cells.size() == 2 && r.cells[0].body.text == fact)
                return r.cells[1].body.text;
        }
    }
    return std::nullopt;
}

std::string countryCodeOf(const content::Article& article)
{
    return factOf(article, kCountryCodeFact).value_or(std::string());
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

bool tellsOfAFormerState(const content::Article& article)
{
    const std::vector<std::string_view> clauses = definitionClauses(article);
    if (const auto phrase = pastOpening(clauses); phrase && namesAState(*phrase))
        return true;
    return std::any_of(clauses.begin(), clauses.end(), [](std::string_view clause) {
        return std::any_of(kEndings.begin(), kEndings.end(),
                           [&](std::string_view e) { return clause.starts_with(e); });
    });
}

} // namespace qm::generated
