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
        State& s = state();
        if (!s.free) {
            auto slab = std::make_unique<Block[]>(PerSlab);
            for (std::size_t i = 0; i < PerSlab; ++i) {
                slab[i].next = s.free;
                s.free = &slab[i];
            }
            s.slabs.push_back(std::move(slab));
        }
        Block* b = s.free;
        s.free = b->next;
        return b;
    }
    static void give(void* p) noexcept
    {
        if (!p)
            return;
        State& s = state();
        auto* b = static_cast<Block*>(p);
        b->next = s.free;
        s.free = b;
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
    static State& state()
    {
        static State s;
        return s;
    }
};

} // namespace qm
