#pragma once

// Drawing commands of the sample atlas's maps (content/README.md's picture commands, in
// picture pixels): countries as filled polygons with their borders, cities, the grid, the
// locator and the population-density legend.

#include "builder/Content.h"
#include "builder/atlas/NaturalEarth.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// An equirectangular frame: `area` stretched over `width` x `height` pixels from `origin`,
/// as the picture drawer projects a map's area.
class MapFrame {
public:
    MapFrame(const GeoBox& area, int width, int height, QPointF origin = {})
        : area_(area)
        , width_(width)
        , height_(height)
        , origin_(origin)
    {
    }
    QPointF pointF(GeoPoint p) const;
    QPoint point(GeoPoint p) const { return pointF(p).toPoint(); }
    /// The pixels of `box`, clipped to the picture.
    QRect rect(const GeoBox& box) const;
    const GeoBox& area() const { return area_; }

private:
    GeoBox area_;
    int width_;
    int height_;
    QPointF origin_;
};

/// The picture size, at most `maxWidth` x `maxHeight`, that shows `area` with its east-west
/// distances shortened by the cosine of its middle latitude.
QSize fitSize(const GeoBox& area, int maxWidth, int maxHeight);

/// A fill colour ("#rrggbb") for each country, by index into NaturalEarth::countries.
using CountryColours = std::vector<std::string>;
/// Neighbouring countries (their boxes touch) get different colours of a pastel set.
CountryColours politicalColours(const NaturalEarth& earth);
/// Six steps of people per square kilometre.
CountryColours densityColours(const NaturalEarth& earth);
/// `focus` in its political colour, every other country grey.
CountryColours focusColours(const NaturalEarth& earth, const Country& focus);

/// The sea, then every country inside the frame filled and bordered.
std::vector<content::DrawCommand> drawCountries(const NaturalEarth& earth, const MapFrame& frame,
                                                const CountryColours& colours);
content::DrawCommand graticule(double step);
/// The places of the hand-written articles, with names or dots alone.
content::DrawCommand placesCommand(bool named);
/// A dot and a name for each city.
void drawCities(std::vector<content::DrawCommand>& drawing, const MapFrame& frame,
                const std::vector<City>& cities);
/// The name of an area (a continent) over the middle of `box`, as much of it as the frame
/// shows, `pixels` high; a line or two up or down where that is taken.
content::DrawCommand areaName(const MapFrame& frame, const GeoBox& box, const std::string& name,
                              double pixels, bool bold);
/// A "name" command writing `name` `pixels` high at the first free one of `corners`, naming the
/// point `mark`.
content::DrawCommand nameAt(QPointF mark, const std::vector<QPointF>& corners,
                            const std::string& name, double pixels, bool bold);
/// A small state drawn where no outline draws it: a dot with its name beside it.
void drawSmallState(std::vector<content::DrawCommand>& drawing, QPointF at,
                    const std::string& name);

/// Gives `map` a locator: the world with the map's area outlined in red.
void locator(content::Picture& map, const GeoBox& area, const NaturalEarth& earth);
/// Gives `map` the legend of the population-density colours.
void densityLegend(content::Picture& map);

/// The density step (0 to 5) of a country.
int densityStep(const Country& country);

} // namespace qm::atlasdata
