#pragma once

// The subject index engine: a topic search looks the reader's words up in a sorted list of
// headings, each with the articles, sub-headings and cross references filed under it.
//
// SSUBJECT.NDX, the sorted subject index: blocks of 6,144 bytes. "%FIRST-REC%" stands before
// the first record that begins in a block; records follow one another (the size of a record
// reaches to the next one) and may cross block boundaries. Little-endian, upper case.
//   offset   size   field
//   0        2      record size; 0 ends the records
//   2        2      not used
//   4        1      flags (SiRecordFlag)
//   5        1      entry count n (also the heading's base weight)
//   6        4      ordinal of the heading
//   10       h+1    heading: the normalised form queries are matched against
//   11+h     t+1    display title (at most 255 characters, may end in a "[qualifier]")
//   12+h+t   ...    n entries:
//       0    4      RIN key: a RIN (low 24 bits), or 0 sub-heading, -1 "See also ",
//                   -2 "See ", -3 no RIN and no prefix
//       4    4      packed hit
//       8    1      never 0
//       9    1      extra-text code, never 0
//       10   e+1    entry text
//
// MASTER.NDX, the block index: one 6-byte entry per block, front-coded as the keyword page
// index; the keys order the blocks by the headings they hold.
//
// A query reads at most 62,000 bytes per pass: pass A matches the headings against the query
// as typed, pass B against its inverted form. Matches are ranked by class, plural ending,
// score and heading; at most 100 topics of class 1 and 2 are kept.

#include "data/disc/DiscFile.h"
#include "search/KeywordFiles.h"
#include "search/subject/SubjectMatch.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CReferenceList;
class CTPReference;

namespace qm {

inline constexpr std::size_t kSiBlockSize = 6144;
inline constexpr std::size_t kSiMaxRead = 62000;    ///< bytes of SSUBJECT.NDX read per pass
inline constexpr std::size_t kSiMaxQuery = 198;     ///< characters of a query
inline constexpr std::size_t kSiResultSlots = 2000; ///< matches kept while a query runs
inline constexpr std::size_t kSiMaxTopics = 100;
inline constexpr std::size_t kSiRecordHeader = 10;
inline constexpr std::size_t kSiEntryHeader = 10;
inline constexpr std::string_view kSiFirstRecord = "%FIRST-REC%";

inline constexpr const char* kSiMasterFile = "MASTER.NDX";
inline constexpr const char* kSiSubjectFile = "SSUBJECT.NDX";

/// RIN keys of entries without an article of their own.
enum SiRinKey : std::int32_t {
    kSiSubHeading = 0,
    kSiSeeAlso = -1,
    kSiSee = -2,
    kSiNoLink = -3,
};

/// Where the engine finds its files (data folders on disc 1).
struct SiPaths {
    QString indexFolder; ///< MASTER.NDX
    QString listFolder;  ///< SSUBJECT.NDX
};

/// The header fields of one record, read within the record's bounds.
struct SiRecord {
    std::uint8_t flags = 0;
    std::uint8_t count = 0;
    std::string heading;
    std::string title;
    std::size_t entriesOffset = 0;
};

/// The header fields of one record as views into the record's bytes.
struct SiRecordView {
    std::uint8_t flags = 0;
    std::uint8_t count = 0;
    std::string_view heading;
    std::string_view title;
    std::size_t entriesOffset = 0;
};

/// One entry of a record.
struct SiEntry {
    std::int32_t rinKey = 0;
    std::uint32_t hit = 0;
    std::uint8_t extraCode = 0;
    std::string text;
    std::size_t offset = 0; ///< inside the record
};

/// Reads a record's header; nothing when its fields leave the record.
std::optional<SiRecord> siReadRecord(std::string_view record);
/// siReadRecord without copying the texts.
std::optional<SiRecordView> siViewRecord(std::string_view record);
/// Reads the `count` entries from `offset`; those that leave the record are not returned.
std::vector<SiEntry> siReadEntries(std::string_view record, std::size_t offset, int count);

/// One entry as a view into the record's bytes.
struct SiEntryView {
    std::int32_t rinKey = 0;
    std::uint32_t hit = 0;
    std::uint8_t extraCode = 0;
    std::string_view text;
    std::size_t offset = 0; ///< inside the record
    std::size_t end() const { return offset + kSiEntryHeader + text.size() + 1; }
};
/// The entry at `offset`; nothing when it leaves the record.
std::optional<SiEntryView> siEntryAt(std::string_view record, std::size_t offset);

class SubjectIndex {
public:
    /// One ranked match.
    struct Result {
        std::shared_ptr<const std::string> record;
        SiRecordView fields; ///< views into *record
        int cls = 1;
        int plural = 0;
        int score = 0;
    };

    SubjectIndex() = default;
    SubjectIndex(const SubjectIndex&) = delete;
    SubjectIndex& operator=(const SubjectIndex&) = delete;

    /// Reads MASTER.NDX and opens SSUBJECT.NDX; false (reported) when they cannot be used.
    bool open(const SiPaths& paths);
    void close();
    bool isOpen() const { return open_; }

    /// Runs a topic query (Windows-1252 text), replacing the previous results.
    void query(std::string_view text);
    int count() const { return int(results_.size()); }
    const Result& result(int index) const { return results_[std::size_t(index)]; }

    /// Fills a topic heading from result `index`: entry count, heading text, record.
    void fillTopic(int index, CTPReference& topic) const;
    /// Appends one topic reference per entry of the topic's record, from the entry count and
    /// first entry that fillTopic gave the topic.
    void fillEntries(const CTPReference& topic, CReferenceList& list) const;

    /// What the last query searched for.
    const SiNormalised& normalised() const { return normalised_; }
    const std::optional<std::string>& inverted() const { return inverted_; }
    const std::string& qualifier() const { return qualifier_; }
    /// Bytes of SSUBJECT.NDX read by the last query.
    std::size_t bytesRead() const { return bytesRead_; }

private:
    /// A match while the query runs: views into the pass's buffer, so that only the topics
    /// kept are copied.
    struct Candidate {
        std::string_view record;
        SiRecordView fields;
        std::uint64_t rank = 0;          ///< class, plural ending and score in ranking order
        std::uint64_t headingPrefix = 0; ///< the heading's first 8 bytes in comparing order
        int cls = 1;
        int plural = 0;
        int score = 0;
    };

    std::optional<std::pair<int, int>> findBlocks(std::string_view text) const;
    /// Reads the blocks for `text` into the buffer of `pass` (0 or 1) and calls
    /// visit(record, fields) for each record in them.
    template <typename F> void readBlocks(std::string_view text, int pass, F&& visit);
    void insert(std::string_view record, const SiRecordView& fields, SiMatch match);
    /// True when `c` ranks before a match of that rank, heading prefix and heading.
    static bool ranksBefore(const Candidate& c, std::uint64_t rank, std::uint64_t prefix,
                            std::string_view heading);
    /// Sorts the matches appended unsorted; later matches are inserted in their places.
    void settleRanking();
    /// The topic reference of one entry of `record`.
    static std::unique_ptr<CTPReference>
    entryReference(const std::shared_ptr<const std::string>& record, const SiEntryView& e,
                   bool linked);
    bool sameEntriesAsLeader(std::string_view record, const SiRecordView& fields) const;
    void finish();

    bool open_ = false;
    KwPageIndex master_;
    CDiscFile subject_;
    std::vector<Result> results_;
    std::string buffers_[2]; ///< the bytes each pass read
    std::vector<Candidate> candidates_;
    std::vector<std::uint32_t> ranked_; ///< indices of candidates_, best first
    /// A match's ranking numbers, sorted in its place (settleRanking).
    struct SortKey {
        std::uint64_t rank;
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<SortKey> sortKeys_;
    SiNormalised normalised_;
    std::optional<std::string> inverted_;
    std::string qualifier_;
    bool demote_ = true;
    bool unsorted_ = true; ///< ranked_ holds matches in the order found (first pass)
    bool overflowSaid_ = false;
    std::size_t bytesRead_ = 0;
};

} // namespace qm
