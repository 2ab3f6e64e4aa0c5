#pragma once

// The countries' hot spots on a map of the sample atlas. A hot spot is a rectangle, and a
// country's box holds its neighbours' land (Russia's holds Ukraine, India's holds Nepal), so
// a country takes its own pixels instead: its land, and the sea within a few pixels of its
// coast, cut into rectangles that each lead to the country's map or article. No two
// countries share a pixel, so a click on a country's land opens that country whatever the
// order of the spots.

#include "builder/Content.h"
#include "builder/atlas/NaturalEarth.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// Sea this many pixels from a coast belongs to the nearest country, so a small island is
/// more than a pixel or two to aim at.
inline constexpr int kCoastReach = 3;

/// For each pixel of a `size` picture of `area`, row by row, the index in `earth.countries`
/// of the country whose outline holds the pixel's centre (as Country::contains tests it), else
/// of a country within kCoastReach pixels, else -1.
std::vector<int> countryPixels(const NaturalEarth& earth, const GeoBox& area, QSize size);

/// The country whose map or article a click on its land opens: its code, or empty for none.
using CountryTarget = std::function<std::string(const Country&)>;

/// A country whose land (with its coast) is narrower or lower than this many pixels takes a
/// square this wide round its middle, over its neighbours' land, so a click can find it.
inline constexpr int kLeastCountryTarget = 11;

/// Link hot spots covering the pixels of every country with a target, in picture pixels
/// (a spot holds the pixels strictly inside it), from the map's `pixels` (countryPixels). They
/// are parts of shapes: not listed.
std::vector<content::HotSpot> countryShapeSpots(const NaturalEarth& earth, std::vector<int> pixels,
                                                QSize size, const CountryTarget& targetOf);

/// The boxes of the countries of `pixels` (countryPixels) narrower or lower than
/// kLeastCountryTarget: the land a click on them must reach.
std::vector<QRect> smallCountryBoxes(const std::vector<int>& pixels, QSize size);

/// A small state drawn as a dot (AtlasDrawing.h's drawSmallState): a square
/// kLeastCountryTarget wide round `at` leading to `target`, cut short of the boxes of
/// `keepOff` (small countries' land beside it, which stays theirs, but for a pixel round the
/// dot), and the frame the map
/// search draws round it. The square names the state's place, so the places' dots beside it
/// share the room with it.
std::vector<content::HotSpot> smallStateSpots(QPoint at, const std::string& name,
                                              const std::string& target,
                                              const std::vector<QRect>& keepOff = {});

} // namespace qm::atlasdata
