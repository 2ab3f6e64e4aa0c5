#pragma once

// Writes the subject index of a disc: SSUBJECT.NDX (the headings in sorted blocks) and
// MASTER.NDX (their block index), in the layouts the subject index engine reads
// (search/subject/SubjectIndex.h).
//
// Usage: add one SubjectHeading per heading, with its display title, flags and entries, then
// write(indexFolder, listFolder). The heading's normalised form is made from the display title
// unless given; headings are sorted by it.

#include "search/subject/SubjectIndex.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct SubjectEntryDraft {
    /// A RIN (low 24 bits used), or kSiSubHeading, kSiSeeAlso, kSiSee, kSiNoLink.
    std::int32_t rinKey = kSiNoLink;
    /// Packed hit: where the article treats the topic (packKwHit).
    std::uint32_t hit = 0;
    /// 1-18 a phrase appended in lists ("with map", ...); 0 = none (stored as 19, since the
    /// file never holds 0).
    std::uint8_t extraCode = 0;
    std::string text; ///< Windows-1252, without the "See " prefixes
};

struct SubjectHeadingDraft {
    std::string displayTitle; ///< Windows-1252, at most 255 characters, may end in "[...]"
    std::string heading;      ///< normalised form; empty: made from the display title
    std::uint8_t flags = 0;   ///< SiRecordFlag bits
    std::vector<SubjectEntryDraft> entries; ///< at most 255
};

class SubjectIndexWriter {
public:
    void add(SubjectHeadingDraft heading);
    std::size_t headingCount() const { return headings_.size(); }

    /// The heading a display title is filed under: its normalised form.
    static std::string headingFor(std::string_view displayTitle);

    /// The two files' bytes.
    void build(std::string& subject, std::string& master) const;
    /// Writes MASTER.NDX to `indexFolder` and SSUBJECT.NDX to `listFolder` (folders are
    /// created). Throws std::runtime_error on a write error.
    void write(const QString& indexFolder, const QString& listFolder) const;

private:
    std::vector<SubjectHeadingDraft> headings_;
};

} // namespace qm
