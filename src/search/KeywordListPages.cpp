#include "search/KeywordListPages.h"

#include "search/KeywordFiles.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace qm {

void KwListPages::reset(int fd, std::size_t fileSize)
{
    fd_ = fd;
    pageCount_ = (fileSize + kKwPageSize - 1) / kKwPageSize;
    // Taken when the engine opens, for the whole list, so that the first look-up pays for
    // nothing but its pages; no value-initialisation, so the system hands the memory out
    // untouched (it takes no resident memory) until a page is read.
    pages_.reset(pageCount_ ? new std::uint8_t[pageCount_ * kKwPageSize] : nullptr);
    loaded_.assign(pageCount_, false);
}

const std::uint8_t* KwListPages::read(int first, int last, std::size_t& bytes)
{
    bytes = 0;
    const std::size_t from = std::size_t(std::max(first, 0));
    const std::size_t to = std::min(pageCount_, std::size_t(std::max(last + 1, 0)));
    if (from >= to) {
        static const std::uint8_t nothing = 0; // no pages there: nothing read, and no error
        return &nothing;
    }
    for (std::size_t page = from; page < to;) {
        if (loaded_[page]) {
            ++page;
            continue;
        }
        // One read for each run of pages not read yet.
        std::size_t end = page + 1;
        while (end < to && !loaded_[end])
            ++end;
        std::uint8_t* p = pages_.get() + page * kKwPageSize;
        const std::size_t want = (end - page) * kKwPageSize;
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd_, p + got, want - got, off_t(page * kKwPageSize + got));
            if (n < 0)
                return nullptr;
            if (n == 0)
                break;
            got += std::size_t(n);
        }
        // The list's last page may be short: the rest reads as filler, which holds no entries.
        std::memset(p + got, 0, want - got);
        std::fill(loaded_.begin() + std::ptrdiff_t(page), loaded_.begin() + std::ptrdiff_t(end),
                  true);
        page = end;
    }
    bytes = (to - from) * kKwPageSize;
    return pages_.get() + from * kKwPageSize;
}

} // namespace qm
