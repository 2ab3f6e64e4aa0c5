#pragma once

// The dictionary of the sample discs: GCIDE converted from Debian's dict-gcide package when
// it is installed, otherwise a small built-in word list, so that the reader always has a
// dictionary to show.

#include "builder/DictionaryWriter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qm::builder {

/// A few dozen words with short definitions of the project's own, sorted by key.
std::vector<DictionaryEntry> builtInDictionary();

/// Writes "DICTDEFS.ROM", "dicmain.ndx" and "dicmstr.ndx" into `folder` from GCIDE's dictd
/// files in `gcideFolder` or, when they are not there (or the folder is empty), from the
/// built-in list, telling `say` which. Returns one report line per file.
QStringList writeSampleDictionary(const QString& folder, const QString& gcideFolder,
                                  const std::function<void(const QString&)>& say);

} // namespace qm::builder
