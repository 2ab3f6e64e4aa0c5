#pragma once

// Creates the recordset classes of the content database by class name, and sets the
// parameters each one takes from name=value pairs; used by qmtool to run any recordset.

#include <QString>
#include <QStringList>
#include <memory>

class CXDatabase;
class CXRecordset;

namespace qm {

/// The class names CreateRecordset knows.
QStringList recordsetClassNames();

/// A new recordset of class `name` (exact class name) on `database`; null for an unknown name.
std::unique_ptr<CXRecordset> CreateRecordset(const QString& name, CXDatabase* database);

/// Applies one "name=value" setting to a recordset before it opens:
///   filter=<where>, sort=<order by> for every class;
///   keywords=<words> (CFlagSet); mtl=<number> (CFlagExtrasSet: opens it);
///   category=<0..8>, content=<0..12>, bottom=<n>, top=<n> (CVozeDuvizadRandomSet);
///   content=<0..12> (CVozeDuvizadStatsSet).
/// Returns an error text, empty on success.
QString applyRecordsetSetting(CXRecordset& set, const QString& setting);

} // namespace qm
