#pragma once

// Countries and cities with coordinates from the time-zone database's tables: iso3166.tab
// (country codes and names) and zone.tab (each zone's country, principal city and its
// coordinates), and the standard time each zone keeps now from its compiled file
// (StandardOffsets.h). Countries go by their full names (CountryNames.h).

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace qm::generated {

struct ZoneCity {
    std::string name;        ///< "Buenos Aires", Windows-1252
    std::string zone;        ///< "America/Argentina/Buenos_Aires"
    std::string countryCode; ///< "AR"
    double latitude = 0;     ///< degrees, north positive
    double longitude = 0;    ///< degrees, east positive
    /// Seconds east of UTC of the zone's standard time now; none when its file was not read.
    std::optional<int> standardOffset;
};

struct ZoneCountry {
    std::string code;                ///< "AT"
    std::string name;                ///< "Austria", Windows-1252, in full (CountryNames.h)
    std::string continent;           ///< "Europe", "South America", ... or an ocean for islands
    std::vector<std::size_t> cities; ///< its zones' cities, the principal one first
};

struct ZoneTable {
    std::vector<ZoneCountry> countries; ///< by code
    std::vector<ZoneCity> cities;       ///< in the order of zone.tab

    /// Reads `folder`/iso3166.tab and `folder`/zone.tab, and each zone's standard time from its
    /// file under `folder` where that can be read. Throws std::runtime_error when either table
    /// cannot be read.
    static ZoneTable read(const QString& folder);
    /// Parses the two files' texts (UTF-8); malformed lines are skipped. No zone's standard
    /// time is known.
    static ZoneTable parse(const std::string& iso3166, const std::string& zones);
};

} // namespace qm::generated
