#pragma once

// Where a country's name stands on a map: over its own land, where a box of the name fits
// wholly on it, nearest the middle of that land first, so the name reads as the land's and a
// click on it is a click on the country; where the land is too small for it, beside the land.

#include "builder/Content.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

namespace qm::atlasdata {

/// The "name" command writing `name`, `pixels` high, for the country `country` of a map whose
/// pixels `land` holds row by row (countryPixels), over or beside its land inside `mainland`
/// (the picture rectangle of its largest ring) and naming the middle of that land; beside it,
/// clear of `keepOff` (small countries' land, which a name over it would hide from clicks).
/// Nothing when the country has no pixel there.
std::optional<content::DrawCommand> countryName(const std::vector<int>& land, QSize size,
                                                int country, const QRect& mainland,
                                                const std::string& name, double pixels, bool bold,
                                                const std::vector<QRect>& keepOff);

} // namespace qm::atlasdata
