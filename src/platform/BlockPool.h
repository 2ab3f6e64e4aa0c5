#pragma once

// Memory for small objects that searches make and free by the thousand (topic references,
// hit lists): blocks of one size are taken a slab at a time and kept on a free list for the
// next object, so neither making nor freeing one calls the system allocator. A huge search
// takes many slabs; releaseFreeMemory() gives back every slab whose blocks are all free once
// that search's objects are gone, so the pool holds what the objects alive need, not the
// most they ever needed. Used only from the user-interface thread, like those objects.

#include "platform/FreeMemory.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace qm {

template <std::size_t Size, std::size_t PerSlab = 256> class BlockPool {
public:
    static void* take()
    {
        Block* b = state_.free;
        if (!b)
            b = refill();
        state_.free = b->next;
        --state_.freeCount;
        return b;
    }
    static void give(void* p) noexcept
    {
        if (!p)
            return;
        auto* b = static_cast<Block*>(p);
        b->next = state_.free;
        state_.free = b;
        ++state_.freeCount;
    }

    /// Frees the slabs whose blocks are all on the free list.
    static void trim()
    {
        if (state_.freeCount < PerSlab)
            return; // no slab can be wholly free
        auto& slabs = state_.slabs;
        std::sort(slabs.begin(), slabs.end(), std::less<>());
        std::vector<std::size_t> freeIn(slabs.size(), 0);
        for (Block* b = state_.free; b; b = b->next)
            ++freeIn[slabOf(b)];
        // The free list again without the blocks of the slabs that go.
        Block** link = &state_.free;
        for (Block* b = state_.free; b; b = b->next) {
            if (freeIn[slabOf(b)] == PerSlab) {
                --state_.freeCount;
                continue;
            }
            *link = b;
            link = &b->next;
        }
        *link = nullptr;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slabs.size(); ++i)
            if (freeIn[i] != PerSlab)
                std::swap(slabs[kept++], slabs[i]);
        slabs.resize(kept);
        slabs.shrink_to_fit();
    }

    /// The slabs the pool holds.
    static std::size_t slabCount() { return state_.slabs.size(); }

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[Size];
    };
    struct State {
        Block* free = nullptr;
        std::size_t freeCount = 0;
        bool registered = false;
        std::vector<std::unique_ptr<Block[]>> slabs;
    };
    /// A new slab's blocks on the free list; kept out of take() so that take stays a few
    /// instructions.
    [[gnu::noinline]] static Block* refill()
    {
        if (!state_.registered) {
            registerPoolTrim(&trim);
            state_.registered = true;
        }
        auto slab = std::make_unique_for_overwrite<Block[]>(PerSlab);
        for (std::size_t i = 0; i < PerSlab; ++i) {
            slab[i].next = state_.free;
            state_.free = &slab[i];
        }
        state_.freeCount += PerSlab;
        state_.slabs.push_back(std::move(slab));
        return state_.free;
    }
    /// The index of the slab that holds `b`, the slabs sorted by address.
    static std::size_t slabOf(const Block* b)
    {
        const auto& slabs = state_.slabs;
        const auto after =
            std::upper_bound(slabs.begin(), slabs.end(), b,
                             [](const Block* p, const std::unique_ptr<Block[]>& slab) {
                                 return std::less<>()(p, slab.get());
                             });
        return std::size_t(after - slabs.begin()) - 1;
    }

    // Constant-initialized, so it is ready before any other static object may take a block.
    static constinit inline State state_;
};

} // namespace qm
