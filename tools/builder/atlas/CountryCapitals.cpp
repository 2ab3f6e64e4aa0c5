/*
 * Turns the XML of map files into pairs of country and capital, then joins them to the countries
 * of the time-zone tables. The path runs from withCapitals through readCountryCapitals to
 * CapitalList::read, whose parse filters and merges the maps; countryCapitals then asks capitalOf
 * for each country and looks up a place. Names are QString while the XML is read and Windows-1252
 * once in the list. Countries are matched with namesTheSame, cities by equal cityKey. A
 * std::runtime_error on the way ends as an empty result in readCountryCapitals.
 */
#include "builder/atlas/CountryCapitals.h"

#include "builder/atlas/CountryArticles.h"
#include "builder/atlas/MapCities.h"
#include "builder/generated/CountryNames.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qm::atlasdata {

namespace {

constexpr QStringView kCountries = u"Countries";
constexpr const char* kWorldMap = "world.kgm";

// A country as the maps name it, without its sovereign ("Greenland (Denmark)", "Greenland
// [Denmark]") or a leading "The".
QString bareCountry(QString name)
{
    name = name.trimmed();
    // The pattern takes the blanks before the bracket too, so "Greenland (Denmark)" is cut at 9 to
    // "Greenland". A name that begins with a bracket gives 0 and stays whole, as cutting it would
    // leave nothing.
    const qsizetype bracket = name.indexOf(QRegularExpression(QStringLiteral(R"(\s*[\(\[])")));
    if (bracket > 0)
        name.truncate(bracket);
    // The blank belongs to the test, so "Thailand" keeps its first letters.
    if (name.startsWith(u"The "))
        name.remove(0, 4);
    return name;
}

struct Division {
    QString name, capital;
    bool ignored = false;
};

// The text of the element the reader stands on, its children's texts left out.
QString elementText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

Division readDivision(QXmlStreamReader& xml)
{
    Division d;
    // Each branch must read its element to the end; otherwise the next call would step into that
    // element's children instead of on to its sibling. The loop ends at the division's own end
    // tag.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name")
            d.name = elementText(xml);
        else if (xml.name() == u"capital")
            d.capital = elementText(xml);
        else if (xml.name() == u"ignore")
            d.ignored = elementText(xml) == u"yes";
        else
            xml.skipCurrentElement();
    }
    return d;
}

// The divisions of one map of countries; none for another map or a malformed one.
std::vector<Division> countryDivisions(const QByteArray& map)
{
    QXmlStreamReader xml(map);
    std::vector<Division> divisions;
    bool countries = false;
    if (!xml.readNextStartElement() || xml.name() != u"map")
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"divisionsName")
            countries = elementText(xml) == kCountries;
        else if (xml.name() == u"division")
            divisions.push_back(readDivision(xml));
        else
            xml.skipCurrentElement();
    }
    // Decided only after the whole map is read: divisionsName may follow the divisions, and an
    // error late in the text also drops the divisions gathered before it.
    if (xml.hasError() || !countries)
        return {};
    return divisions;
}

std::optional<generated::Coordinates> tablesPlace(const generated::ZoneTable& zones,
                                                  const generated::ZoneCountry& country,
                                                  const QString& key)
{
    // The country's cities are indexes into the shared zones.cities. `key` must already be a
    // cityKey; the first city that matches wins.
    for (const std::size_t i : country.cities) {
        const generated::ZoneCity& city = zones.cities[i];
        if (generated::cityKey(city.name) == key)
            return generated::Coordinates{city.latitude, city.longitude};
    }
    return std::nullopt;
}

std::optional<generated::Coordinates> earthPlace(const NaturalEarth& earth,
                                                 const PlaceCountries& owners,
                                                 const std::string& code, const QString& key)
{
    for (const City& city : earth.cities) {
        // The name is compared first, so the owner of a point is looked up just for cities of that
        // name. A namesake in another country is passed over.
        if (generated::cityKey(city.name) == key && owners.codeAt(city.at) == code)
            return generated::Coordinates{city.at.lat, city.at.lon};
    }
    return std::nullopt;
}

} // namespace

CapitalList CapitalList::parse(const std::vector<QByteArray>& maps)
{
    CapitalList list;
    for (const QByteArray& map : maps) {
        for (const Division& d : countryDivisions(map)) {
            if (d.ignored || d.capital.isEmpty() || d.name.isEmpty())
                continue;
            const std::string country = toCp1252(bareCountry(d.name));
            // A linear search, since namesTheSame compares word by word and allows abbreviations,
            // which a lookup by equal text could not do. A country already held keeps its capital,
            // so the order of `maps` decides.
            const bool known =
                std::any_of(list.entries_.begin(), list.entries_.end(),
                            [&](const Entry& e) { return namesTheSame(country, e.country); });
            if (!known)
                list.entries_.push_back({country, toCp1252(d.capital)});
        }
    }
    return list;
}

CapitalList CapitalList::read(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.kgm")}, QDir::Files, QDir::Name);
    // The continents' maps name more small countries and spell some capitals more fully.
    files.removeAll(QString::fromLatin1(kWorldMap));
    // Added back at the end even if the folder has no such file; opening it then fails and it is
    // skipped like any unreadable map.
    files.push_back(QString::fromLatin1(kWorldMap));
    std::vector<QByteArray> maps;
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            maps.push_back(file.readAll());
    }
    CapitalList list = parse(maps);
    if (list.entries_.empty())
        throw std::runtime_error("no maps of countries with capitals in " + folder.toStdString());
    return list;
}

std::string CapitalList::capitalOf(const std::vector<std::string>& names) const
{
    // Names form the outer loop, so an earlier name wins over a later one wherever their entries
    // stand in the list.
    for (const std::string& name : names) {
        for (const Entry& e : entries_) {
            if (namesTheSame(name, e.country))
                return e.capital;
        }
    }
    return {};
}

std::vector<std::string> capitalCities(const std::string& capital)
{
    std::vector<std::string> cities;
    std::string_view rest = capital;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(", ");
        const std::size_t andWord = rest.find(" and ");
        // npos is the largest value, so min picks whichever separator comes first. "Pretoria,
        // Bloemfontein and Cape Town" is cut at 8 and drops 8 + 2, then at 12 and drops 12 + 5;
        // "Cape Town" has no separator, is taken whole and ends the loop.
        const std::size_t end = std::min(comma, andWord);
        cities.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + (end == comma ? 2 : 5));
    }
    return cities;
}

generated::CountryCapitals countryCapitals(const CapitalList& list,
                                           const generated::ZoneTable& zones,
                                           const NaturalEarth* earth)
{
    // Built once for all countries, and only with `earth`; a filled `owners` therefore also means
    // that `earth` may be dereferenced below.
    std::optional<PlaceCountries> owners;
    if (earth)
        owners.emplace(*earth, zones);
    generated::CountryCapitals capitals;
    for (const generated::ZoneCountry& country : zones.countries) {
        generated::CountryCapital capital;
        capital.name = list.capitalOf(generated::allCountryNames(country.name));
        // A country without a stated capital gets no entry at all, rather than one with an empty
        // name.
        if (capital.name.empty())
            continue;
        const std::vector<std::string> cities = capitalCities(capital.name);
        capital.several = cities.size() > 1;
        // Several capitals have no single point, so no place is looked for. For one, Natural Earth
        // is asked only when the tables fail.
        if (!capital.several) {
            const QString key = generated::cityKey(capital.name);
            capital.place = tablesPlace(zones, country, key);
            if (!capital.place && owners)
                capital.place = earthPlace(*earth, *owners, country.code, key);
        }
        capitals.emplace(country.code, std::move(capital));
    }
    return capitals;
}

generated::CountryCapitals readCountryCapitals(const QString& capitalsFolder,
                                               const QString& zoneInfo)
{
    try {
        const CapitalList list = CapitalList::read(capitalsFolder);
        const generated::ZoneTable zones = generated::ZoneTable::read(zoneInfo);
        const std::optional<NaturalEarth> earth =
            NaturalEarth::read(QString::fromLatin1(kDefaultNaturalEarthFolder));
        // Without Natural Earth's data the capitals are still returned, placed by the tables
        // alone.
        return countryCapitals(list, zones, earth ? &*earth : nullptr);
    } catch (const std::runtime_error&) {
        return {};
    }
}

generated::GeneratedSources withCapitals(generated::GeneratedSources sources)
{
    // Replaces whatever capitals `sources` held; its zoneInfo must be set before the call.
    sources.capitals =
        readCountryCapitals(QString::fromLatin1(kDefaultCapitalsFolder), sources.zoneInfo);
    return sources;
}

} // namespace qm::atlasdata
