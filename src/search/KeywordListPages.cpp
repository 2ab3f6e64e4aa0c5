#include "search/KeywordListPages.h"

#include "search/KeywordFiles.h"

#include <algorithm>
#include <sys/mman.h>

namespace qm {

bool KwListPages::map(int fd, std::size_t fileSize)
{
    clear();
    if (fd < 0)
        return false;
    if (fileSize == 0)
        return true;
    void* p = ::mmap(nullptr, fileSize, PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return false;
    bytes_ = static_cast<const std::uint8_t*>(p);
    fileSize_ = fileSize;
    // A system page holds whole list pages, so the list page the file ends in lies within
    // the mapping, and its bytes past the end of the file read as 0.
    static_assert(4096 % kKwPageSize == 0);
    pageCount_ = (fileSize + kKwPageSize - 1) / kKwPageSize;
    return true;
}

void KwListPages::clear()
{
    if (bytes_)
        ::munmap(const_cast<std::uint8_t*>(bytes_), fileSize_);
    bytes_ = nullptr;
    fileSize_ = 0;
    pageCount_ = 0;
}

const std::uint8_t* KwListPages::read(int first, int last, std::size_t& bytes) const
{
    const std::size_t from = std::size_t(std::max(first, 0));
    const std::size_t to = std::min(pageCount_, std::size_t(std::max(last + 1, 0)));
    bytes = from < to ? (to - from) * kKwPageSize : 0;
    return bytes ? bytes_ + from * kKwPageSize : nullptr;
}

} // namespace qm
