#pragma once

// The occurrences of the keyword index while it is built: kept in memory up to a budget and in
// sorted runs in a temporary file beyond it, so that indexing a large corpus takes bounded
// memory. Each run holds its records sorted by word, then article, then position, with an
// index of where each word's records begin.

#include "search/KeywordFiles.h"

#include <QTemporaryFile>
#include <cstdint>
#include <functional>
#include <vector>

namespace qm {

class OccurrenceRuns {
public:
    /// Records held in memory before they go to a run on disk (16 bytes each, and as much
    /// again while a run is sorted).
    static constexpr std::size_t kDefaultBudget = std::size_t(1) << 20;

    explicit OccurrenceRuns(std::size_t budget = kDefaultBudget);

    void add(std::uint32_t word, const KwOccurrence& occurrence);
    /// Calls `f` for each word of `order` with its occurrences sorted by article, then position.
    /// Throws std::runtime_error when a run cannot be written or read back.
    void forEachWord(const std::vector<std::uint32_t>& order,
                     const std::function<void(std::uint32_t, const std::vector<KwOccurrence>&)>& f);
    std::size_t runCount() const { return runs_.size(); }

private:
    struct Record {
        std::uint32_t word;
        KwOccurrence occurrence;
    };
    struct Run {
        qint64 start = 0;                 ///< in the file
        std::vector<std::uint32_t> begin; ///< word w's records: begin[w] to begin[w + 1]
    };
    static constexpr std::size_t kRecordSize = 4 + kKwOccurrenceSize;

    void sortPending();
    Run indexPending() const;
    void spill();
    void readSegment(const Run& run, std::uint32_t word, std::vector<KwOccurrence>& into);

    std::size_t budget_;
    std::vector<Record> pending_;
    QTemporaryFile file_;
    std::vector<Run> runs_;
};

} // namespace qm
