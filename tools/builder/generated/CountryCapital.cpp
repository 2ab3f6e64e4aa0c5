/*
 * Normalises city names for comparison and turns coordinates into text and back, the sign
 * travelling as the hemisphere letter: latitude -33.87 is written as 33.87 with S and read back
 * negative.
 */
#include "builder/generated/CountryCapital.h"

#include "atlas/PlaceNames.h"
#include "platform/Cp1252.h"

#include <cmath>
#include <cstdio>

namespace qm::generated {

QString cityKey(const std::string& name)
{
    QString key = qm::atlas::placeNameKey(qm::fromCp1252(name));
    key.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return key;
}

std::string coordinatesText(Coordinates at)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f\xB0 %c, %.2f\xB0 %c", std::abs(at.latitude),
                  at.latitude < 0 ? 'S' : 'N', std::abs(at.longitude),
                  at.longitude < 0 ? 'W' : 'E');
    return text;
}

std::optional<Coordinates> parseCoordinates(const std::string& text)
{
    double latitude = 0, longitude = 0;
    char north = 0, east = 0;
    int end = 0;
    // %n stores how many characters were read and does not count towards the 4; comparing it with
    // the size rejects text with anything after the last letter.
    if (std::sscanf(text.c_str(), "%lf\xB0 %c, %lf\xB0 %c%n", &latitude, &north, &longitude, &east,
                    &end) != 4 ||
        std::size_t(end) != text.size() || (north != 'N' && north != 'S') ||
        (east != 'E' && east != 'W'))
        return std::nullopt;
    return Coordinates{north == 'S' ? -latitude : latitude, east == 'W' ? -longitude : longitude};
}

} // namespace qm::generated
