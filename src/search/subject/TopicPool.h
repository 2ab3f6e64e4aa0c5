#pragma once

// Memory for topic references, which a topic search makes by the thousand (a heading and each
// of its entries) and the next search frees: blocks of one size are taken a slab at a time
// and kept on a free list for the next reference, so neither making nor freeing one calls the
// system allocator. Used only from the user-interface thread, like the references themselves.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace qm {

template <std::size_t Size, std::size_t PerSlab = 256> class TopicPool {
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
