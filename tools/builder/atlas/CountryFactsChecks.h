#pragma once

// What each country's facts table states, checked once the atlas is made against the sources
// by another road than the one that wrote it; the disc build fails on any finding. A capital
// must be the one the capitals list states for the country of the table's code (and stated
// where the list states one), under "Capital" for one city and "Capitals" for several; its
// coordinates those of a city of that name, in Natural Earth or the time-zone tables, that
// belongs to the country. The time zones must be the standard times Qt's own reading of the
// time-zone database gives the country's territory now (QTimeZone), where the generated tier
// read each zone's file itself.

#include "builder/Content.h"
#include "builder/atlas/CountryCapitals.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/generated/ZoneTable.h"

#include <QStringList>

namespace qm::atlasdata {

/// Every facts table whose capital or its coordinates `list`, `zones` and `earth`'s cities
/// (null: none) do not state so.
QStringList capitalFindings(const content::Encyclopedia& book, const CapitalList& list,
                            const generated::ZoneTable& zones, const NaturalEarth* earth);

/// Every facts table whose time zones are not its country's standard times now.
QStringList timeZoneFindings(const content::Encyclopedia& book);

} // namespace qm::atlasdata
