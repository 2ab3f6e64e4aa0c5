#pragma once

// The Browse Media window's lists of every media item of a disc: "Jlookcd1.dat" and
// "Jlookcd2.dat", each with its page index (".ndx"), in the title-file form of the browsing
// lists: a kind code, the RIN, the disc digit and the title, one item a line, sorted by title.

#include "builder/Content.h"

#include <QString>

namespace qm::builder {

inline constexpr char kMediaListFileNames[2][13] = {"Jlookcd1.dat", "Jlookcd2.dat"};

/// Writes both list files and their indexes into `folder`; one report line. Throws
/// std::runtime_error when a file cannot be written.
QString writeMediaListFiles(const content::Encyclopedia& book, const QString& folder);

} // namespace qm::builder
