#pragma once

// Fills the content database of disc 1 from the encyclopedia: the first lines that thumbnails
// show, the items of the Voze Duvizad browsing feature with their random-order numbers and
// counts, the timelines, and the system row.

#include "builder/Content.h"

#include <QString>

namespace qm::builder {

/// The first sentence of `s`: up to its first ".", "!" or "?" followed by a blank, or all of
/// it. A full stop that ends no sentence (SentenceEnd.h: "W. H. Hudson", "Mrs. Henry Wood",
/// "Lake St. Clair") does not end it.
std::string firstSentence(std::string_view s);

/// The seed of the Voze Duvizad random-order numbers the discs are built with.
inline constexpr std::uint32_t kVozeDuvizadOrderSeed = 1;

/// "[Rin Code]" of an item: its RIN in seven decimal digits.
QString rinCode(std::uint32_t rin);

/// The first sentence of the article's text (at most 255 characters), for [First Line].
std::string firstLine(const content::Article& article);

/// Writes the database file at `path` (replaced only when complete). Throws
/// qm::DatabaseError or std::runtime_error.
void writeContentDatabase(const content::Encyclopedia& book, const QString& path);

} // namespace qm::builder
