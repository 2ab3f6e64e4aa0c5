#pragma once

// A country's capital as its facts state it: named as a list of capitals names it, with the
// city's own place where a source puts that city inside the country (atlas/CountryCapitals.h
// finds both).

#include <QString>
#include <map>
#include <optional>
#include <string>

namespace qm::generated {

struct Coordinates {
    double latitude = 0;  ///< degrees, north positive
    double longitude = 0; ///< degrees, east positive
};

struct CountryCapital {
    /// As the list states it, Windows-1252: "Vienna"; "Colombo and Sri Jayewardenepura" for
    /// a country with two.
    std::string name;
    bool several = false; ///< the list names more than one city
    /// The city's place, for a country with one capital whose place a source gives.
    std::optional<Coordinates> place;
};

/// The capitals of the countries by their codes ("AT").
using CountryCapitals = std::map<std::string, CountryCapital>;

/// A city's name (Windows-1252) as capitals are compared: its letters and digits, accents
/// off, in upper case ("Port of Spain" is "Port-of-Spain", "Asuncion" "Asunción").
QString cityKey(const std::string& name);

/// "48.21° N, 16.37° E" (Windows-1252), to two decimals.
std::string coordinatesText(Coordinates at);
/// The place a `coordinatesText` gives; nullopt for any other text.
std::optional<Coordinates> parseCoordinates(const std::string& text);

} // namespace qm::generated
