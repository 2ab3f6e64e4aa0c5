#pragma once

// The countries' capitals as a list of capitals states them: the maps of countries of the
// KGeography learning aid (Debian's kgeography-data, its ".kgm" files), each country a
// "division" with its "capital". The continents' maps come first and the world's last; the
// first capital a map states for a country counts. The maps name some countries with their
// sovereign in brackets ("Greenland (Denmark)") or after "The" ("The Gambia"); a country is
// found under any of its names (CountryNames.h). Each country of the time-zone tables takes
// the capital the list states for it, and that city's place: the tables' own city of that name
// in the country, else Natural Earth's city of that name that belongs to it (MapCities.h).
// WordNet's "national capital" entries (NationalCapitals.h) date from the early 2000s and name
// no capital of several countries, so the facts do not take theirs.

#include "builder/atlas/NaturalEarth.h"
#include "builder/generated/CountryCapital.h"
#include "builder/generated/GeneratedTier.h"
#include "builder/generated/ZoneTable.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace qm::atlasdata {

inline constexpr const char* kDefaultCapitalsFolder = "/usr/share/kgeography";

class CapitalList {
public:
    /// Reads the maps of countries among the ".kgm" files in `folder`. Throws
    /// std::runtime_error when it holds none.
    static CapitalList read(const QString& folder);
    /// The list from the maps' texts (XML), earlier maps first; a map of anything but
    /// countries, and a malformed one, adds nothing.
    static CapitalList parse(const std::vector<QByteArray>& maps);

    /// The capital the list states for the country called by `names` (Windows-1252, its full
    /// name first), as the list states it; empty when it states none.
    std::string capitalOf(const std::vector<std::string>& names) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string country; ///< Windows-1252, without its sovereign or a leading "The"
        std::string capital; ///< Windows-1252
    };
    std::vector<Entry> entries_;
};

/// The cities a capital as the list states it names: "Colombo and Sri Jayewardenepura" two,
/// "Pretoria, Bloemfontein and Cape Town" three.
std::vector<std::string> capitalCities(const std::string& capital);

/// Each country of `zones` with the capital `list` states for it, and for one capital its
/// place where the tables or `earth`'s cities (null: none) put it inside the country.
generated::CountryCapitals countryCapitals(const CapitalList& list,
                                           const generated::ZoneTable& zones,
                                           const NaturalEarth* earth);

/// The capitals for the generated tier from the list in `capitalsFolder`, the time-zone tables
/// in `zoneInfo` and Natural Earth's data in its default folder; none when the list or the
/// tables cannot be read.
generated::CountryCapitals readCountryCapitals(const QString& capitalsFolder,
                                               const QString& zoneInfo);

/// `sources` with the capitals readCountryCapitals reads from the default folder and the
/// sources' time-zone tables: what the disc build gives the generated tier.
generated::GeneratedSources withCapitals(generated::GeneratedSources sources);

} // namespace qm::atlasdata
