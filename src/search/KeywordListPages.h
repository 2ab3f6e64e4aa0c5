#pragma once

// The pages of a keyword list (KEYWORD.LST or KEYWORD.REV) that look-ups have read, kept for
// the look-ups after them. A look-up reads only the pages the page index names for its word,
// and only those not read before, so the first query after opening reads what it needs and
// no more. Memory is taken for the whole list when the engine opens but only touched page by
// page.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

class KwListPages {
public:
    /// Starts over for the open file `fd` of `fileSize` bytes (its pages are read lazily).
    void reset(int fd, std::size_t fileSize);
    void clear() { reset(-1, 0); }

    /// The bytes of pages first..last (whole pages; pages past the end of the file are left
    /// out, so `bytes` may be short or 0). Null after a read error.
    const std::uint8_t* read(int first, int last, std::size_t& bytes);

private:
    int fd_ = -1;
    std::size_t pageCount_ = 0;
    std::unique_ptr<std::uint8_t[]> pages_; ///< not initialised: a page is filled when read
    std::vector<bool> loaded_;
};

} // namespace qm
