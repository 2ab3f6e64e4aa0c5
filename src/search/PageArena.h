#pragma once

// Memory in whole pages for the keyword engine's sets and working arrays, carved from regions
// of 2 MB that the system is asked to back with transparent huge pages. On a virtual machine
// whose page tables are shadowed by its host, every page a process touches for the first time
// costs an exit to the host; a huge page brings 512 of them in with one. A region is reserved
// when a block does not fit the ones before it and is touched only as blocks are written, so
// an arena that has given out nothing holds no memory. Blocks come from the newest region in
// turn; a block given back waits on a list of its size for the next block of that size.
// Regions go back to the system with the arena. Single-threaded, like the store.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qm {

class PageArena {
public:
    static constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

    PageArena() = default;
    ~PageArena();
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;

    static std::size_t pageBytes();
    /// `bytes` rounded up to whole pages.
    static std::size_t pagesFor(std::size_t bytes);

    /// A block of pagesFor(bytes) bytes, or null when it is larger than a region or the system
    /// gives no memory. A block never given out before reads as zeros.
    std::uint8_t* take(std::size_t bytes);
    /// Gives back a block that take(bytes) gave out.
    void give(std::uint8_t* block, std::size_t bytes);
    /// Whether `p` lies in one of the arena's regions.
    bool owns(const void* p) const;
    std::size_t regionCount() const { return regions_.size(); }
    /// Bytes of blocks given out for the first time so far: memory not touched before.
    std::size_t newBytes() const { return newBytes_; }

private:
    std::vector<std::uint8_t*> regions_;
    std::size_t used_ = 0; ///< bytes of the newest region given out
    std::size_t newBytes_ = 0;
    std::unordered_map<std::size_t, std::vector<std::uint8_t*>> free_;
};

/// An allocator of arrays whose elements start uninitialised (memory is touched only where it
/// is written), taken from an arena when they fill at least a page and from the system
/// allocator otherwise (or without an arena).
template <typename T> struct PageArenaAllocator {
    using value_type = T;
    template <typename U> struct rebind {
        using other = PageArenaAllocator<U>;
    };

    PageArena* arena = nullptr;

    PageArenaAllocator() = default;
    explicit PageArenaAllocator(PageArena* a)
        : arena(a)
    {
    }
    template <typename U>
    PageArenaAllocator(const PageArenaAllocator<U>& other)
        : arena(other.arena)
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (arena && bytes >= PageArena::pageBytes()) {
            if (std::uint8_t* p = arena->take(bytes))
                return reinterpret_cast<T*>(p);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (arena && arena->owns(p))
            arena->give(reinterpret_cast<std::uint8_t*>(p), n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <typename U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }

    friend bool operator==(const PageArenaAllocator& a, const PageArenaAllocator& b)
    {
        return a.arena == b.arena;
    }
};

} // namespace qm
