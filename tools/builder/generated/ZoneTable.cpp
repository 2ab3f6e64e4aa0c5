/*
 * Builds a table of countries and their time zone cities from two tab-separated files, then adds
 * to each city the standard offset read from its zone's own file. parse sets up the countries
 * first, because a zone line is kept only if its country code is known. Countries and cities refer
 * to each other by code and by index, so the vectors may grow while the table is filled. read
 * needs the folder to hold the zone files under their zone names.
 */
#include "builder/generated/ZoneTable.h"

#include "builder/generated/CountryNames.h"
#include "builder/generated/DataText.h"
#include "builder/generated/StandardOffsets.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace qm::generated {
namespace {

// Countries of South America; the rest of the "America" zones lie in North America.
constexpr std::array<std::string_view, 14> kSouthAmerica = {
    "AR", "BO", "BR", "CL", "CO", "EC", "FK", "GF", "GY", "PE", "PY", "SR", "UY", "VE"};

struct AreaContinent {
    std::string_view area;
    const char* continent;
};
constexpr std::array<AreaContinent, 8> kAreas = {{
    {"Europe", "Europe"},
    {"Asia", "Asia"},
    {"Africa", "Africa"},
    {"Australia", "Oceania"},
    {"Pacific", "Oceania"},
    {"Antarctica", "Antarctica"},
    {"Atlantic", "Atlantic Ocean"},
    {"Indian", "Indian Ocean"},
}};

std::string continentOf(const std::string& code, std::string_view zone)
{
    // Only the part before the first slash decides, so "America/Argentina/Buenos_Aires" counts as
    // "America" and its code "AR" then picks South America.
    const std::string_view area = zone.substr(0, zone.find('/'));
    if (area == "America")
        return std::find(kSouthAmerica.begin(), kSouthAmerica.end(), code) != kSouthAmerica.end()
                   ? "South America"
                   : "North America";
    for (const AreaContinent& a : kAreas) {
        if (a.area == area)
            return a.continent;
    }
    // An area outside the table gives an empty continent.
    return {};
}

std::vector<std::string_view> columns(std::string_view line)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t tab = line.find('\t');
        // At the last column tab is npos, and substr then takes all that is left. An empty line
        // would give one empty column.
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return out;
        line.remove_prefix(tab + 1);
    }
}

template <typename Each> void eachLine(const std::string& text, Each each)
{
    forEachLine(text, [&each](std::string_view line) {
        if (!line.empty() && line.front() != '#')
            each(columns(line));
    });
}

// "+DDMM" or "+DDMMSS" (latitude), "+DDDMM" or "+DDDMMSS" (longitude), in degrees.
std::optional<double> degrees(std::string_view text, std::size_t degreeDigits)
{
    // A sign, the degrees, two digits of minutes and perhaps two of seconds: 5 or 7 characters for
    // a latitude, 6 or 8 for a longitude. This also keeps p below 3 in the loop.
    if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4)
        return std::nullopt;
    if (text[0] != '+' && text[0] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    std::size_t at = 1;
    for (int p = 0; at < text.size(); ++p) {
        const std::size_t n = p == 0 ? degreeDigits : 2;
        for (std::size_t k = 0; k < n; ++k, ++at) {
            if (text[at] < '0' || text[at] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[at] - '0');
        }
    }
    // "+5130" gives 51 + 30/60 = 51.5. The sign is applied to the sum, since in "-00007" the
    // degrees are 0 and could not carry it; the result is about -0.117.
    const double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    return text[0] == '-' ? -value : value;
}

std::string cp1252(std::string_view utf8)
{
    return toCp1252(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace

ZoneTable ZoneTable::read(const QString& folder)
{
    ZoneTable table = parse(readDataFile(folder + QStringLiteral("/iso3166.tab")),
                            readDataFile(folder + QStringLiteral("/zone.tab")));
    for (ZoneCity& city : table.cities) {
        if (city.zone.find("..") != std::string::npos)
            continue; // a zone's file stays inside the folder
        QFile file(folder + u'/' + QString::fromStdString(city.zone));
        // A file that cannot be opened or has no rule leaves the offset as nullopt, and the city
        // stays in the table.
        if (file.open(QIODevice::ReadOnly))
            city.standardOffset = standardOffsetOfZoneFile(file.readAll().toStdString());
    }
    return table;
}

ZoneTable ZoneTable::parse(const std::string& iso3166, const std::string& zones)
{
    ZoneTable table;
    std::map<std::string, std::size_t> byCode;
    std::map<std::string, std::string> names;
    eachLine(iso3166, [&](const std::vector<std::string_view>& c) {
        // Names pass through a map, so countries come out in order of code, and a code given twice
        // keeps its last name.
        if (c.size() >= 2 && c[0].size() == 2)
            names[std::string(c[0])] = fullCountryName(cp1252(c[1]));
    });
    for (const auto& [code, name] : names) {
        byCode[code] = table.countries.size();
        table.countries.push_back({code, name, {}, {}});
    }
    eachLine(zones, [&](const std::vector<std::string_view>& c) {
        if (c.size() < 3)
            return;
        const std::string code(c[0]);
        const auto country = byCode.find(code);
        const std::string_view coordinates = c[1];
        // Searching from 1 passes over the latitude's own sign: "+5130-00007" splits at 5, where
        // the longitude begins.
        const std::size_t split = coordinates.find_first_of("+-", 1);
        if (country == byCode.end() || split == std::string_view::npos)
            return;
        const auto latitude = degrees(coordinates.substr(0, split), 2);
        const auto longitude = degrees(coordinates.substr(split), 3);
        const std::string_view zone = c[2];
        // The last slash, not the first, so that "America/Argentina/Buenos_Aires" gives the city
        // "Buenos Aires". Zones without a slash are skipped.
        const std::size_t slash = zone.rfind('/');
        if (!latitude || !longitude || slash == std::string_view::npos)
            return;
        std::string name = cp1252(zone.substr(slash + 1));
        std::replace(name.begin(), name.end(), '_', ' ');
        ZoneCountry& owner = table.countries[country->second];
        // The first zone listed for a country sets its continent, even if later ones lie in other
        // areas.
        if (owner.cities.empty())
            owner.continent = continentOf(code, zone);
        // The index is taken before the city is appended, so it is the one the city is about to
        // get.
        owner.cities.push_back(table.cities.size());
        table.cities.push_back(
            {std::move(name), std::string(zone), code, *latitude, *longitude, std::nullopt});
    });
    return table;
}

} // namespace qm::generated
