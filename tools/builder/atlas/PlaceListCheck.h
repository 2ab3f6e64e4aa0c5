#pragma once

// Checks disc 1's atlas place lists ("map_loc.dat", "distcalc.dat") as the reader reads
// them: the field count of every line, no empty field, the limits of the line and its fields,
// the order by name without regard to case, map RINs that are maps of disc 1's store, and
// hits inside their map's hot spots (kind 220) or caption entries (kind 223 + n).

#include <QString>
#include <QStringList>

namespace qm::builder {

void checkPlaceLists(const QString& disc1Data, QStringList& problems, QStringList& summary);

} // namespace qm::builder
