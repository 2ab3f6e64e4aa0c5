#pragma once

// The pages of a keyword list (KEYWORD.LST or KEYWORD.REV) that look-ups have read, kept for
// the look-ups after them. A look-up reads only the pages the page index names for its word,
// and only those not read before, so the first query after opening reads what it needs and
// no more. Pages are kept in slots, in blocks of 16 taken as they fill; the first block is
// taken and touched when the list opens, so that the first look-ups after opening read into
// memory the process already holds (a first touch of fresh memory is a page fault, which can
// cost more than the read).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sys/uio.h>
#include <vector>

namespace qm {

/// Reads into `parts` from `offset` on, in as few reads as the system allows, until they are
/// full or the file ends; the bytes read, or -1 on an error. `parts` is used up: what is left
/// of it is what the file did not fill.
long long kwReadParts(int fd, std::vector<iovec>& parts, long long offset);

class KwListPages {
public:
    static constexpr std::size_t kSlotsPerBlock = 16;

    /// Starts over for the open file `fd` of `fileSize` bytes (its pages are read lazily).
    void reset(int fd, std::size_t fileSize);
    void clear() { reset(-1, 0); }

    /// The addresses of pages first..last in order (whole pages; pages past the end of the
    /// file are left out, so the list may be short or empty), valid until the next call.
    /// Null after a read error.
    const std::vector<const std::uint8_t*>* read(int first, int last);

private:
    std::uint8_t* slot(std::size_t s) const;
    /// Reads file pages from..to-1, none of them read before, into new slots; false after a
    /// read error (the slots are given back).
    bool readRun(std::size_t from, std::size_t to);

    int fd_ = -1;
    std::size_t pageCount_ = 0;
    std::vector<std::uint16_t> slotOf_; ///< a page's slot + 1; 0 when not read
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t slotsUsed_ = 0;
    std::vector<const std::uint8_t*> view_;
    std::vector<iovec> parts_;
};

} // namespace qm
