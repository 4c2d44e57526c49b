#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace Tarnwick {

// Fixed-size memory blocks from a free list refilled in batches; one pool per
// block size, shared process-wide. Blocks handed out belong to their user until
// freed; the pool frees only what is in its free list.
class MemoryPool {
public:
    // The pool of this block size; the batch count is used only when it is created.
    static std::shared_ptr<MemoryPool> GetPool(uint32_t blockSize, uint32_t batchCount);

    void* Allocate();
    // The next Allocate hands this block out first.
    void Free(void* block);
    // Adds one batch of new blocks to the free list, in creation order.
    void Refill();

    uint32_t GetBlockSize() const { return m_blockSize; }
    uint32_t GetBatchCount() const { return m_batchCount; }
    size_t GetFreeCount() const { return m_free.size(); }

    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

private:
    MemoryPool(uint32_t batchCount, uint32_t blockSize);

    uint32_t m_batchCount;
    uint32_t m_blockSize;
    std::deque<void*> m_free; // used as a stack: the back goes out first
};

} // namespace Tarnwick
