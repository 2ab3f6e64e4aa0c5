#pragma once

// Reads GCIDE, the Collaborative International Dictionary of English, from the dictd files
// that Debian's dict-gcide package installs ("gcide.index" and the gzip-compressed
// "gcide.dict.dz"), into dictionary entries: one entry per compare form, the definitions
// whose headwords normalise alike merged in the order of the index. Index lines that name a
// phrase inside another definition ("Glass cloth" in "Glass") make no entry of their own.
// The source's wrapped paragraphs are joined, so the reader's pane wraps them to its width;
// the lines of verse in quotations keep their breaks.

#include "builder/DictionaryWriter.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::builder {

/// Where Debian installs the dictd files.
inline constexpr const char* kDefaultGcideFolder = "/usr/share/dictd";

/// The entries of GCIDE in `folder`, sorted by key; nullopt when its files are not there.
/// Throws std::runtime_error when they cannot be read or do not agree.
std::optional<std::vector<DictionaryEntry>> readGcide(const QString& folder);

/// One line of GCIDE's text in the definitions' form: "{word}" in bold, "\De*sert"\" in
/// italic (a lone backslash stays), its escapes ("[ae]", "[=a]") as Windows-1252 text
/// (GcideEscapes.h), and the bytes with a role made plain (plainDictionaryText). Where a word
/// is spelled (in those runs and in the pronunciation that follows "\...\"), the syllable
/// mark "*" is dropped and the primary accent '"' written "'": "\De*sert"\ (d[-e]*z[~e]rt")"
/// reads "Desert' (dezert')"; the secondary accent "`" stays. Elsewhere a Greek word in the
/// source's letter code takes its Latin spelling: "fh`r" reads "pher" (GcideGreek.h). Faces
/// open at the end of the line are closed there.
std::string convertGcideLine(std::string_view line);
/// convertGcideLine, appended to `out`.
void appendGcideLine(std::string& out, std::string_view line);

} // namespace qm::builder
