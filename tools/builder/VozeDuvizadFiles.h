#pragma once

// The Voze Duvizad files of disc 1 beside its content database: the title file "Jlshow.dat"
// (every shown title in the order of the FIND list) with its index "Jlshow.ndx", and the check
// that the random-order numbers of [Voze Duvizad Data] agree with [Voze Duvizad Stats].

#include "data/listdata/VozeDuvizadTitleFile.h"

#include <QString>
#include <QStringList>

namespace qm::builder {

inline constexpr const char* kTitleFileName = kVozeDuvizadTitleFile;
inline constexpr const char* kTitleIndexName = kVozeDuvizadTitleIndex;

/// Writes kTitleFileName and its index into `folder` from the shown rows of the content
/// database at `databasePath` (qm::writeVozeDuvizadTitleFile); one report line. Throws
/// std::runtime_error when a file cannot be written.
QString writeVozeDuvizadTitleFile(const QString& databasePath, const QString& folder);

/// Problems of the random-order numbers: each group must number its rows 0 to count - 1, the
/// count being the one [Voze Duvizad Stats] keeps, and a row outside a group holds -1. The
/// title file in `folder`, when there, must list every shown row.
void checkVozeDuvizad(const QString& databasePath, const QString& folder, QStringList& problems,
                      QStringList& summary);

} // namespace qm::builder
