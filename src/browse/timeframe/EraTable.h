#pragma once

// The era table: the named periods Time Frame offers, read from "ERASORT.dat" in disc 1's
// index folder. The file is Windows-1252 text, every line ending in CR LF:
//
//     [Title of the era]          a section header
//     RIN|Name of the item        an entry of the section above
//
// Entries are numbered in slots as the reader has always numbered them: a header takes the
// next slot (its section's first and last slot, with an empty name and RIN 0 until an entry
// line fills it), each entry line fills the current slot and moves on to the next. A section's
// entries are its slots from `first` to `last`, `last` being the last slot a line with "|"
// filled; so two sections of three entries are slots 0-2 and 4-6.
//
// The table has 125 slots for every section, used by all sections together: a section of n
// entry lines takes n slots and one more when a section follows, so a file whose sections
// hold at most 124 entries always fits and one of 125 fits when the slots add up.
//
// The parser checks every bound of the format and refuses a file that breaks it with an
// EraFileError naming the line: nothing before the first header, no blank lines, nothing after
// "]", no "[", "]" or second "|" in an entry, fields shorter than 300 characters, no entry
// past the table's slots (the section named), fewer than 65,536 bytes in all.

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qm {

class EraFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CEraSection {
    QString title;
    int first = 0; ///< slot of the first entry
    int last = 0;  ///< slot of the last entry, inclusive
};

struct CEraEntry {
    QString name;
    std::int32_t rin = 0;
};

class CEraTable {
public:
    static constexpr std::size_t kMaxFileBytes = 65535;
    static constexpr int kSlotsPerSection = 125;
    static constexpr int kMaxField = 299;

    /// Parses the bytes of an era file; throws EraFileError when they break the format.
    static CEraTable Parse(std::string_view bytes);

    int GetSectionCount() const { return int(sections_.size()); }
    /// Section `n` counted from 1, as the era list numbers them; null when out of range.
    const CEraSection* GetSection(int n) const;
    /// The entry in slot `slot`; null for a slot no header or line reached.
    const CEraEntry* GetEntry(int slot) const;
    const std::vector<CEraSection>& sections() const { return sections_; }

private:
    std::vector<CEraSection> sections_;
    std::vector<CEraEntry> entries_;
};

/// The era's caption for a tile or the status strip: the title unchanged when it holds no
/// colon, else the text through the first colon, a line feed and the rest.
QString FormatEraCaption(const QString& title);

} // namespace qm
