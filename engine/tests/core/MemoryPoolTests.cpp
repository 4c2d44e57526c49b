#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <vector>
#include "Tools/MemoryPool.h"

using namespace Tarnwick;

// Each test asks for block sizes of its own: pools live until the process ends.

TEST(MemoryPool, OnePoolPerBlockSize) {
    auto pool = MemoryPool::GetPool(120, 128);
    EXPECT_EQ(MemoryPool::GetPool(120, 128), pool);
    EXPECT_EQ(MemoryPool::GetPool(120, 7), pool);
    EXPECT_EQ(pool->GetBatchCount(), 128u);
    EXPECT_NE(MemoryPool::GetPool(121, 128), pool);
}

TEST(MemoryPool, FirstAllocateRefillsAndBlocksComeBackLastInFirstOut) {
    // A block size no earlier run in this process asked for: a pool of its own, still empty.
    static uint32_t runs = 0;
    auto pool = MemoryPool::GetPool(4000 + 8 * runs++, 4);
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    std::vector<void*> blocks{pool->Allocate()};
    EXPECT_EQ(pool->GetFreeCount(), 3u);
    for (int i = 0; i < 3; ++i) blocks.push_back(pool->Allocate());
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), 4u);
    // Every block holds its full size (the sanitizer build checks the bounds).
    for (void* block : blocks) std::memset(block, 0xAB, pool->GetBlockSize());

    void* fifth = pool->Allocate(); // the second batch
    EXPECT_EQ(pool->GetFreeCount(), 3u);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).count(fifth), 0u);

    pool->Free(blocks[1]);
    pool->Free(blocks[2]);
    EXPECT_EQ(pool->Allocate(), blocks[2]);
    EXPECT_EQ(pool->Allocate(), blocks[1]);

    for (void* block : blocks) pool->Free(block);
    pool->Free(fifth);
}

TEST(MemoryPool, ZeroBatchCountStillHandsOutBlocks) {
    auto pool = MemoryPool::GetPool(24, 0);
    void* a = pool->Allocate();
    void* b = pool->Allocate();
    EXPECT_NE(a, b);
    std::memset(a, 0, 24);
    std::memset(b, 0, 24);
    pool->Free(a);
    pool->Free(b);
}
