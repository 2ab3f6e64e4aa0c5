#pragma once

// Memory for small objects that searches make and free by the thousand (topic references,
// hit lists): blocks of one size are taken a slab at a time and kept on a free list for the
// next object, so neither making nor freeing one calls the system allocator. The slabs stay
// for the rest of the run. Used only from the user-interface thread, like those objects.

#include <cstddef>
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
        return b;
    }
    static void give(void* p) noexcept
    {
        if (!p)
            return;
        auto* b = static_cast<Block*>(p);
        b->next = state_.free;
        state_.free = b;
    }

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[Size];
    };
    struct State {
        Block* free = nullptr;
        std::vector<std::unique_ptr<Block[]>> slabs;
    };
    /// A new slab's blocks on the free list; kept out of take() so that take stays a few
    /// instructions.
    [[gnu::noinline]] static Block* refill()
    {
        auto slab = std::make_unique_for_overwrite<Block[]>(PerSlab);
        for (std::size_t i = 0; i < PerSlab; ++i) {
            slab[i].next = state_.free;
            state_.free = &slab[i];
        }
        state_.slabs.push_back(std::move(slab));
        return state_.free;
    }

    // Constant-initialized, so it is ready before any other static object may take a block.
    static constinit inline State state_;
};

} // namespace qm
