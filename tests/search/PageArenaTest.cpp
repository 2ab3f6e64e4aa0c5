#include "search/PageArena.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using qm::PageArena;
using qm::PageArenaAllocator;

namespace {

bool aligned(const void* p, std::size_t to)
{
    return reinterpret_cast<std::uintptr_t>(p) % to == 0;
}

} // namespace

TEST(PageArenaTest, BlocksComeFromAlignedRegionsAndReturnForTheirSize)
{
    PageArena arena;
    std::uint8_t* a = arena.take(20480);
    std::uint8_t* b = arena.take(20000); // rounded up to whole pages
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(aligned(a, PageArena::kRegionBytes)); // a region's first block
    EXPECT_TRUE(aligned(b, PageArena::pageBytes()));
    EXPECT_EQ(b - a, 20480);
    EXPECT_TRUE(arena.owns(a) && arena.owns(b + 20479));
    EXPECT_TRUE(std::all_of(a, a + 20480, [](std::uint8_t x) { return x == 0; }));
    EXPECT_EQ(arena.newBytes(), 2u * 20480);

    arena.give(a, 20480);
    EXPECT_EQ(arena.take(20480), a);
    EXPECT_EQ(arena.newBytes(), 2u * 20480);

    // A block that does not fit the rest of the region takes a new one; no block is larger
    // than a region.
    std::uint8_t* whole = arena.take(PageArena::kRegionBytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(aligned(whole, PageArena::kRegionBytes));
    EXPECT_EQ(arena.regionCount(), 2u);
    EXPECT_EQ(arena.take(PageArena::kRegionBytes + 1), nullptr);
    int onStack = 0;
    EXPECT_FALSE(arena.owns(&onStack));
}

TEST(PageArenaTest, ArraysOfAPageOrMoreLiveInTheArena)
{
    PageArena arena;
    using Bytes = std::vector<std::uint8_t, PageArenaAllocator<std::uint8_t>>;
    struct Case {
        PageArena* arena;
        std::size_t bytes;
        bool inArena;
    };
    for (const Case& c :
         {Case{&arena, PageArena::pageBytes(), true}, Case{&arena, 100 * 1024, true},
          Case{&arena, 100, false}, Case{nullptr, 100 * 1024, false}}) {
        SCOPED_TRACE(testing::Message() << c.bytes << (c.arena ? " bytes, arena" : " bytes"));
        const std::uint8_t* data = nullptr;
        {
            Bytes v{PageArenaAllocator<std::uint8_t>(c.arena)};
            v.resize(c.bytes);
            data = v.data();
            EXPECT_EQ(arena.owns(data), c.inArena);
        }
        // An array's block goes back to the arena for the next of its size.
        if (c.inArena) {
            EXPECT_EQ(arena.take(c.bytes), data);
        }
    }
}
