#pragma once

// Writes the title file of the Voze Duvizad FIND list ("Jlshow.dat") and its index
// ("Jlshow.ndx"): every shown row of [Voze Duvizad Data] in title order, one line each in the
// form CVozeDuvizadFileVirtualList reads. The builder writes it for the discs; an update that
// adds or removes items writes it again beside the database, so that FIND lists what Random
// picks.

#include <QString>
#include <stdexcept>

class CXDatabase;

namespace qm {

inline constexpr char kVozeDuvizadTitleFile[] = "Jlshow.dat";
inline constexpr char kVozeDuvizadTitleIndex[] = "Jlshow.ndx";

/// A title file or its index that could not be written; the message names the file and the
/// system's reason.
class TitleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes the title file and its index into `folder` from the shown rows of `database`;
/// returns the number of titles. The title file is written whole or not at all (the old one
/// stays); the old index goes first, so that no index outlives the file it was made for.
/// Throws qm::DatabaseError when the table cannot be read, TitleFileError when a file cannot
/// be written.
int writeVozeDuvizadTitleFile(CXDatabase& database, const QString& folder);

} // namespace qm
