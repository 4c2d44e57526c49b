/*
 * Hands out raw memory blocks from a free list, with one shared pool per block size. Allocate
 * takes the last block of the list and refills an empty list by a batch; Free puts a block back at
 * the end, so the latest one is reused first. The destructor deletes only blocks that are on the
 * list.
 */
#include "Tools/MemoryPool.h"
#include <map>

namespace Tarnwick {

namespace {
std::map<uint32_t, std::shared_ptr<MemoryPool>>& Registry() {
    static std::map<uint32_t, std::shared_ptr<MemoryPool>> registry;
    return registry;
}
} // namespace

std::shared_ptr<MemoryPool> MemoryPool::GetPool(uint32_t blockSize, uint32_t batchCount) {
    auto& registry = Registry();
    auto found = registry.find(blockSize);
    // An existing pool keeps its own batch size; batchCount matters only for the first request of
    // a block size.
    if (found != registry.end()) return found->second;
    std::shared_ptr<MemoryPool> pool(new MemoryPool(batchCount, blockSize));
    registry.emplace(blockSize, pool);
    return pool;
}

// A batch of at least one block, so that Allocate always has one to hand out.
MemoryPool::MemoryPool(uint32_t batchCount, uint32_t blockSize)
    : m_batchCount(batchCount ? batchCount : 1), m_blockSize(blockSize) {}

MemoryPool::~MemoryPool() {
    for (void* block : m_free) delete[] static_cast<char*>(block);
}

void MemoryPool::Refill() {
    for (uint32_t i = 0; i < m_batchCount; ++i) {
        // Owns the block until the list has taken it, so a throwing push_back does not leak it.
        std::unique_ptr<char[]> block(new char[m_blockSize]);
        m_free.push_back(block.get());
        block.release();
    }
}

void* MemoryPool::Allocate() {
    if (m_free.empty()) Refill();
    void* block = m_free.back();
    m_free.pop_back();
    return block;
}

void MemoryPool::Free(void* block) { m_free.push_back(block); }

} // namespace Tarnwick
