#pragma once

// Writes the three dictionary files of disc 1 (layouts in dictionary/DictionaryFormat.h):
// "DICTDEFS.ROM" with the entries' text in key order and 0x1A at the end, "dicmain.ndx" with
// whole entries packed into zero-filled 512-byte blocks, and "dicmstr.ndx" with the last word
// of each block as its key, prefix-compressed. Same entries, same bytes.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace qm::builder {

/// One entry: the compare form it is found by and its bytes in "DICTDEFS.ROM", from its 0xBD
/// to the end of its 0xCA line (as entryText makes them).
struct DictionaryEntry {
    std::string key;
    std::string text;
};

/// The bytes of an entry: 0xBD, the headword in bold, 0xBF, the rest of its first line (no
/// line end), each further line ended by 0x0A, then the closing 0xCA line. The parts must
/// already be Windows-1252 text with their markup (see convertDictionaryText).
std::string entryText(std::string_view headword, std::string_view firstLineRest,
                      const std::vector<std::string>& lines);

/// The start of an entry: 0xBD, the headword in bold, 0xBF.
std::string entryHead(std::string_view headword);
/// The line that closes an entry.
inline constexpr std::string_view kEntryCloseLine = "\xCA\n";

/// `text` between the switches to the bold face and back to the regular face.
std::string boldRun(std::string_view text);

/// Windows-1252 text made fit for "DICTDEFS.ROM": bytes 0xB3-0xDA and 0xFF become plain
/// letters or signs, control bytes (0x1A among them) other than tab are dropped.
std::string plainDictionaryText(std::string_view text);
/// One byte of plainDictionaryText, appended to `out`.
void appendPlainByte(std::string& out, char c);

struct DictionaryFiles {
    std::string definitions;
    std::string blockIndex;
    std::string masterIndex;
};

/// The three files' bytes. `entries` must be sorted by key, the keys unique and 1 to 127
/// characters of A-Z and 0-9; throws std::invalid_argument otherwise.
DictionaryFiles buildDictionaryFiles(const std::vector<DictionaryEntry>& entries);

/// Writes the files into `folder`; throws std::runtime_error when one cannot be written.
/// Returns one report line per file.
QStringList writeDictionaryFiles(const DictionaryFiles& files, const QString& folder);
/// The same files made from `entries` (as buildDictionaryFiles would make them), the
/// definitions written as they are laid out rather than held whole first.
QStringList writeDictionaryFiles(const std::vector<DictionaryEntry>& entries,
                                 const QString& folder);

} // namespace qm::builder
