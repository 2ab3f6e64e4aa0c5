#include "platform/BlockPool.h"

#include "platform/FreeMemory.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// A block size of these tests' own, so that no other object of the program shares the pool.
using Pool = qm::BlockPool<48, 16>;

std::vector<void*> takeBlocks(std::size_t count)
{
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(Pool::take());
        std::memset(blocks.back(), int(i & 0xFF), 48);
    }
    return blocks;
}

void giveAll(std::vector<void*>& blocks)
{
    for (void* b : blocks)
        Pool::give(b);
    blocks.clear();
}

} // namespace

// A huge result takes many slabs; once it is gone and a small one is alive, the program's
// free memory call keeps only the slabs that small result uses, whatever order the blocks were
// freed in, and the pool serves on from what it kept.
TEST(BlockPool, ReleasingFreeMemoryGivesBackTheSlabsAHugeResultLeftFree)
{
    std::vector<void*> small = takeBlocks(20); // two slabs
    std::vector<void*> huge = takeBlocks(16 * 100);
    EXPECT_EQ(Pool::slabCount(), 102u);
    std::reverse(huge.begin(), huge.end()); // freed in the other order from their making
    for (std::size_t i = 0; i < huge.size(); i += 2)
        Pool::give(huge[i]);
    for (std::size_t i = 1; i < huge.size(); i += 2)
        Pool::give(huge[i]);
    huge.clear();

    qm::releaseFreeMemory();
    EXPECT_EQ(Pool::slabCount(), 2u) << "the slabs of the huge result stay";

    // The small result's blocks are untouched, and new blocks come from the kept slabs first.
    for (std::size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(*static_cast<unsigned char*>(small[i]), i & 0xFF);
    std::vector<void*> more = takeBlocks(12);
    EXPECT_EQ(Pool::slabCount(), 2u);
    std::set<void*> distinct(small.begin(), small.end());
    distinct.insert(more.begin(), more.end());
    EXPECT_EQ(distinct.size(), 32u) << "a block was handed out twice";

    giveAll(more);
    giveAll(small);
    qm::releaseFreeMemory();
    EXPECT_EQ(Pool::slabCount(), 0u);
    giveAll(more = takeBlocks(17)); // a pool trimmed to nothing takes slabs again
    EXPECT_EQ(Pool::slabCount(), 2u);
}
