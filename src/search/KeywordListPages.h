#pragma once

// A keyword list (KEYWORD.LST or KEYWORD.REV) mapped read-only into memory, so that a look-up
// reads the pages the page index names for its word in place. The first look-up after opening
// costs the mapping of the pages it touches from the system's file cache, not a read into
// fresh memory; nothing of the list takes memory of the store's heap.

#include <cstddef>
#include <cstdint>

namespace qm {

class KwListPages {
public:
    KwListPages() = default;
    ~KwListPages() { clear(); }
    KwListPages(const KwListPages&) = delete;
    KwListPages& operator=(const KwListPages&) = delete;

    /// Maps the open file `fd` of `fileSize` bytes. False when it cannot be mapped (nothing is
    /// mapped then, and the caller reads its pages itself); an empty file maps to no pages.
    bool map(int fd, std::size_t fileSize);
    void clear();

    /// The bytes of pages first..last (whole pages: pages past the end of the file are left
    /// out, so `bytes` may be short or 0; the rest of the file's last page reads as 0, which
    /// holds no entries).
    const std::uint8_t* read(int first, int last, std::size_t& bytes) const;

private:
    const std::uint8_t* bytes_ = nullptr;
    std::size_t fileSize_ = 0;
    std::size_t pageCount_ = 0;
};

} // namespace qm
