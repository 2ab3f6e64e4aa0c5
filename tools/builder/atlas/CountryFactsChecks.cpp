/*
 * Compares the capital, its coordinates and the time zones in each country article's facts table
 * with separate sources and returns one message for each disagreement. Both entry points walk the
 * articles of the book and find the country by its code, passing over an article without one. The
 * capital path looks the country up in the zone tables, asks the capitals list for its capital and
 * hands both to one check, which may add a finding for the name or its label and another for the
 * coordinates. The time zone path needs only the book, as it asks Qt for the country's offsets at
 * the moment of the build.
 */
#include "builder/atlas/CountryFactsChecks.h"

#include "builder/atlas/CountryChecks.h"
#include "builder/atlas/MapCities.h"
#include "builder/generated/CountryNames.h"
#include "builder/generated/PlaceArticles.h"
#include "builder/generated/StandardOffsets.h"
#include "platform/Cp1252.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace qm::atlasdata {

namespace {

// Coordinates are written to two decimals.
constexpr double kSamePlace = 0.006;

QString text(const std::string& cp1252)
{
    return qm::fromCp1252(cp1252);
}

bool near(generated::Coordinates a, double latitude, double longitude)
{
    // Rounding to two decimals moves a value by at most 0.005, so the limit sits just above that:
    // 12.3457 written as 12.35 is 0.0043 off and passes, while 12.34 is 0.0057 off and a value a
    // whole hundredth away fails.
    return std::abs(a.latitude - latitude) < kSamePlace &&
           std::abs(a.longitude - longitude) < kSamePlace;
}

// Whether a city called `city` lies at `at` and belongs to the country `code`: one of its own
// zones' cities, or one of Natural Earth's whose place is the country's.
bool cityOfCountryAt(const std::string& city, generated::Coordinates at, const std::string& code,
                     const generated::ZoneTable& zones, const NaturalEarth* earth,
                     const std::optional<PlaceCountries>& owners)
{
    // Both sides are compared by key, so the spelling in the facts table need not equal the
    // source's letter for letter.
    const QString key = generated::cityKey(city);
    for (const generated::ZoneCity& z : zones.cities) {
        if (z.countryCode == code && generated::cityKey(z.name) == key &&
            near(at, z.latitude, z.longitude))
            return true;
    }
    // This return must come before the search below: `owners` holds a value only when `earth` is
    // given, and the search dereferences both.
    if (!earth)
        return false;
    // The name and position are tested first, so the country lookup runs only for a city that
    // already matches.
    return std::any_of(earth->cities.begin(), earth->cities.end(), [&](const City& c) {
        return generated::cityKey(c.name) == key && near(at, c.at.lat, c.at.lon) &&
               owners->codeAt(c.at) == code;
    });
}

// The findings of one facts table's capital rows.
void checkCapital(QStringList& findings, const QString& where,
                  const generated::ZoneCountry& country, const std::string& stated,
                  const content::Article& article, const generated::ZoneTable& zones,
                  const NaturalEarth* earth, const std::optional<PlaceCountries>& owners)
{
    const std::optional<std::string> one = generated::factOf(article, generated::kCapitalFact);
    const std::optional<std::string> several = generated::factOf(article, generated::kCapitalsFact);
    // The singular row wins when a table has both.
    const std::optional<std::string> shown = one ? one : several;
    const QString name = text(country.name);
    // At most one of these three findings is made. A capital shown where the list states none
    // counts as a difference, and nothing shown with nothing stated passes. The last branch is
    // reached only when the names agree: two cities under the singular label give true == true and
    // one city under the plural label gives false == false, and both are reported.
    if (!shown && !stated.empty())
        findings << QStringLiteral("%1 leaves out %2, the capital the capitals list states for %3")
                        .arg(where, text(stated), name);
    else if (shown && *shown != stated)
        findings << QStringLiteral("%1 names the capital %2 where the capitals list states %3 for "
                                   "%4")
                        .arg(where, text(*shown),
                             stated.empty() ? QStringLiteral("none") : text(stated), name);
    else if (shown && one.has_value() == (capitalCities(stated).size() > 1))
        findings << QStringLiteral("%1 labels %2 \"%3\"")
                        .arg(where, text(*shown),
                             QString::fromLatin1(one ? generated::kCapitalFact.data()
                                                     : generated::kCapitalsFact.data()));

    const std::optional<std::string> place =
        generated::factOf(article, generated::kCapitalPlaceFact);
    // A table without coordinates is not a finding, even when it names a capital.
    if (!place)
        return;
    // One capital's place, where the list states one city.
    const std::optional<generated::Coordinates> at = generated::parseCoordinates(*place);
    // The order matters, as the later tests dereference `at` and `shown`. Unreadable coordinates,
    // coordinates without a capital and coordinates beside several capitals are all findings.
    if (!at || !shown || capitalCities(*shown).size() != 1 ||
        !cityOfCountryAt(*shown, *at, country.code, zones, earth, owners))
        findings << QStringLiteral("%1 gives %2 as its capital's coordinates, which are no place "
                                   "of %3 in %4")
                        .arg(where, text(*place),
                             shown ? text(*shown) : QStringLiteral("a capital"), name);
}

std::set<int> offsetsNow(const std::string& code)
{
    // A set, so that zones sharing an offset count once and the offsets come out in ascending
    // order.
    std::set<int> offsets;
    const QLocale::Territory territory = QLocale::codeToTerritory(QString::fromStdString(code));
    // An unknown code yields no offsets; going on would ask Qt for the zones tied to no territory.
    if (territory == QLocale::AnyTerritory)
        return offsets;
    // One instant serves all the zones, so they are compared at the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The standard offset, in seconds east of UTC, leaves daylight saving out, so the result does
    // not swing with the season.
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds(territory))
        offsets.insert(QTimeZone(id).standardTimeOffset(now));
    return offsets;
}

QString offsetsText(const std::set<int>& offsets)
{
    QStringList parts;
    for (const int offset : offsets)
        parts << QString::fromStdString(generated::utcOffsetText(offset));
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(u", ");
}

} // namespace

QStringList capitalFindings(const content::Encyclopedia& book, const CapitalList& list,
                            const generated::ZoneTable& zones, const NaturalEarth* earth)
{
    // Built once for the whole book and filled exactly when `earth` is given, which the city
    // search relies on.
    std::optional<PlaceCountries> owners;
    if (earth)
        owners.emplace(*earth, zones);
    QStringList findings;
    for (const auto& [number, article] : book.articles) {
        const std::string code = generated::countryCodeOf(article);
        const auto country =
            std::find_if(zones.countries.begin(), zones.countries.end(),
                         [&](const generated::ZoneCountry& c) { return c.code == code; });
        if (code.empty() || country == zones.countries.end())
            continue; // an unknown code is the facts check's finding
        // The list is asked with all the names of the country, not just the one in the zone
        // tables. An empty answer means that no capital is stated.
        const std::string stated = list.capitalOf(generated::allCountryNames(country->name));
        checkCapital(findings, articleName(number, article), *country, stated, article, zones,
                     earth, owners);
    }
    return findings;
}

QStringList timeZoneFindings(const content::Encyclopedia& book)
{
    QStringList findings;
    for (const auto& [number, article] : book.articles) {
        const std::string code = generated::countryCodeOf(article);
        const std::optional<std::string> row =
            generated::factOf(article, generated::kTimeZonesFact);
        // A table without a time zone row is passed over here, not reported.
        if (code.empty() || !row)
            continue;
        const std::optional<std::vector<int>> stated = generated::parseUtcOffsets(*row);
        const std::set<int> now = offsetsNow(code);
        // The sets ignore the order in which the row lists its offsets, and the sizes catch
        // repeats: a row giving 3600 twice makes the set {3600}, equal to the database's, but 2
        // differs from 1.
        if (!stated || std::set<int>(stated->begin(), stated->end()) != now ||
            stated->size() != now.size())
            findings << QStringLiteral("%1 gives the time zones %2 where the time-zone database "
                                       "gives %3 the standard times %4")
                            .arg(articleName(number, article), text(*row),
                                 QString::fromStdString(code), offsetsText(now));
    }
    return findings;
}

} // namespace qm::atlasdata
