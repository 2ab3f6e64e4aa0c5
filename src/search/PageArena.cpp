#include "search/PageArena.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace qm {

namespace {

// A region of kRegionBytes at an address that is a multiple of its size, as a huge page
// needs, advised for huge pages; null when the system gives no memory.
std::uint8_t* reserveRegion()
{
    constexpr std::size_t size = PageArena::kRegionBytes;
    void* p = ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto* raw = static_cast<std::uint8_t*>(p);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw);
    auto* base = reinterpret_cast<std::uint8_t*>((at + size - 1) & ~(size - 1));
    if (base > raw)
        ::munmap(raw, std::size_t(base - raw));
    if (base + size < raw + 2 * size)
        ::munmap(base + size, std::size_t(raw + 2 * size - (base + size)));
    // Without huge pages (a system that does not offer them) the region is ordinary memory.
    ::madvise(base, size, MADV_HUGEPAGE);
    return base;
}

} // namespace

PageArena::~PageArena()
{
    for (std::uint8_t* region : regions_)
        ::munmap(region, kRegionBytes);
}

std::size_t PageArena::pageBytes()
{
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t PageArena::pagesFor(std::size_t bytes)
{
    const std::size_t page = pageBytes();
    return (bytes + page - 1) / page * page;
}

std::uint8_t* PageArena::take(std::size_t bytes)
{
    const std::size_t size = pagesFor(bytes);
    if (size == 0 || size > kRegionBytes)
        return nullptr;
    if (auto it = free_.find(size); it != free_.end() && !it->second.empty()) {
        std::uint8_t* block = it->second.back();
        it->second.pop_back();
        return block;
    }
    if (regions_.empty() || used_ + size > kRegionBytes) {
        std::uint8_t* region = reserveRegion();
        if (!region)
            return nullptr;
        regions_.push_back(region);
        used_ = 0;
    }
    std::uint8_t* block = regions_.back() + used_;
    used_ += size;
    newBytes_ += size;
    return block;
}

void PageArena::give(std::uint8_t* block, std::size_t bytes)
{
    if (block)
        free_[pagesFor(bytes)].push_back(block);
}

bool PageArena::owns(const void* p) const
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    return std::any_of(regions_.begin(), regions_.end(), [&](const std::uint8_t* region) {
        return b >= region && b < region + kRegionBytes;
    });
}

} // namespace qm
