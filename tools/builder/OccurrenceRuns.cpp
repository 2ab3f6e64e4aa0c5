/*
 * Sorts more keyword occurrences than memory should hold. Records gather in memory up to a budget;
 * each full batch is sorted and appended to a temporary file as a run, while a small table of
 * where each word begins stays in memory. At the end each requested word's pieces are collected
 * from the runs and put in order. When the budget was never reached, the file is not used at all.
 */
#include "builder/OccurrenceRuns.h"

#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

bool inOrder(const KwOccurrence& a, const KwOccurrence& b)
{
    return a.article < b.article || (a.article == b.article && a.position < b.position);
}

} // namespace

// The budget counts records, not bytes. Zero is raised to 1, so every record then becomes a run of
// its own.
OccurrenceRuns::OccurrenceRuns(std::size_t budget)
    : budget_(std::max<std::size_t>(budget, 1))
{
}

void OccurrenceRuns::add(std::uint32_t word, const KwOccurrence& occurrence)
{
    // Room for a whole run at once: growing by doubling would hold the old and the new
    // storage together.
    if (pending_.capacity() == 0)
        pending_.reserve(budget_);
    pending_.push_back({word, occurrence});
    if (pending_.size() >= budget_)
        spill();
}

void OccurrenceRuns::sortPending()
{
    std::stable_sort(pending_.begin(), pending_.end(), [](const Record& a, const Record& b) {
        return a.word < b.word || (a.word == b.word && inOrder(a.occurrence, b.occurrence));
    });
}

// Needs pending_ sorted, since the last record's word sets the table's size. Counts are stored one
// place up and then summed: words 0, 2, 2 give 0, 1, 0, 2 and then 0, 1, 1, 3, so word 2 owns
// records 1 up to but not including 3, and word 1 owns none.
OccurrenceRuns::Run OccurrenceRuns::indexPending() const
{
    Run run;
    const std::uint32_t words = pending_.empty() ? 0 : pending_.back().word + 1;
    run.begin.assign(std::size_t(words) + 1, 0);
    for (const Record& r : pending_)
        ++run.begin[std::size_t(r.word) + 1];
    for (std::size_t w = 1; w < run.begin.size(); ++w)
        run.begin[w] += run.begin[w - 1];
    return run;
}

void OccurrenceRuns::spill()
{
    if (pending_.empty())
        return;
    if (!file_.isOpen() && !file_.open())
        throw std::runtime_error("cannot make a temporary file for the keyword index");
    sortPending();
    Run run = indexPending();
    // The run begins at the current end of the file, so this must be read before the write below.
    run.start = file_.size();
    std::vector<char> bytes(pending_.size() * kRecordSize);
    char* p = bytes.data();
    for (const Record& r : pending_) {
        // The word goes first, low byte first, in four bytes; readSegment skips them because the
        // run's table already tells the word.
        for (int i = 0; i < 4; ++i)
            *p++ = char((r.word >> (8 * i)) & 0xFF);
        encodeOccurrence(reinterpret_cast<std::uint8_t*>(p), r.occurrence);
        p += kKwOccurrenceSize;
    }
    if (!file_.seek(run.start) ||
        file_.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot write the keyword index's temporary file");
    runs_.push_back(std::move(run));
    pending_.clear();
    // Gives the storage back, so that add() reserves a whole run again only if more records come.
    pending_.shrink_to_fit();
}

void OccurrenceRuns::readSegment(const Run& run, std::uint32_t word,
                                 std::vector<KwOccurrence>& into)
{
    // The table ends at the run's highest word, so a later word has no records here.
    if (std::size_t(word) + 1 >= run.begin.size())
        return;
    const std::uint32_t first = run.begin[word];
    const std::uint32_t count = run.begin[std::size_t(word) + 1] - first;
    if (count == 0)
        return;
    std::vector<char> bytes(std::size_t(count) * kRecordSize);
    if (!file_.seek(run.start + qint64(first) * qint64(kRecordSize)) ||
        file_.read(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot read the keyword index's temporary file");
    for (std::size_t i = 0; i < count; ++i)
        into.push_back(decodeOccurrence(
            reinterpret_cast<const std::uint8_t*>(bytes.data() + i * kRecordSize + 4)));
}

void OccurrenceRuns::forEachWord(
    const std::vector<std::uint32_t>& order,
    const std::function<void(std::uint32_t, const std::vector<KwOccurrence>&)>& f)
{
    // With runs on disk every record goes there; otherwise they are read in memory.
    const bool onDisk = !runs_.empty();
    Run inMemory;
    if (onDisk) {
        // Moves the last, partly filled batch to disk too, so that the loop below has one source
        // to read.
        spill();
    } else {
        sortPending();
        inMemory = indexPending();
    }
    std::vector<KwOccurrence> list;
    // A word without occurrences still reaches f, with an empty list. The list is reused for the
    // next word, so f must copy what it wants to keep.
    for (std::uint32_t word : order) {
        list.clear();
        if (onDisk) {
            for (const Run& run : runs_)
                readSegment(run, word, list);
            // Each run is ordered only within itself. Runs are read in the order they were
            // written, so the stable sort leaves equal occurrences in the order they were added,
            // as in memory.
            std::stable_sort(list.begin(), list.end(), inOrder);
        } else if (std::size_t(word) + 1 < inMemory.begin.size()) {
            for (std::uint32_t i = inMemory.begin[word]; i < inMemory.begin[word + 1]; ++i)
                list.push_back(pending_[i].occurrence);
        }
        f(word, list);
    }
}

} // namespace qm
