/*
 * Hands out path nodes from one shared pool and counts those in use. GiveLocked relies on its
 * caller holding the lock, as the mutex is not recursive. The count must match the nodes handed
 * out, since Trim decides by it alone.
 */
#include "PathFinding/PathNodeStore.h"
#include <new>

namespace Tarnwick {
namespace PathFinding {

PathNodeStore& PathNodeStore::GetInstance() {
    static PathNodeStore store;
    return store;
}

PathNodeStore::PathNodeStore() : m_pool(sizeof(PathNode), 32), m_held(0) {}

PathNode* PathNodeStore::Take() {
    std::lock_guard<std::mutex> guard(m_lock);
    void* block = m_pool.malloc();
    if (!block) throw std::bad_alloc();
    ++m_held;
    return new (block) PathNode();
}

void PathNodeStore::Take(size_t count, std::vector<PathNode*>& out) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = 0; i < count; ++i) {
        void* block = m_pool.malloc();
        // A failure part-way leaves the earlier nodes in `out`, already counted, so they still
        // have to be given back.
        if (!block) throw std::bad_alloc();
        ++m_held;
        out.push_back(new (block) PathNode());
    }
}

void PathNodeStore::GiveLocked(PathNode* node) {
    if (!node || !m_pool.is_from(node)) return;
    m_pool.free(node);
    --m_held;
}

void PathNodeStore::Give(PathNode* node) {
    std::lock_guard<std::mutex> guard(m_lock);
    GiveLocked(node);
}

void PathNodeStore::Give(const std::vector<PathNode*>& nodes) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (PathNode* node : nodes) GiveLocked(node);
}

void PathNodeStore::Give(Path& path) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (PathNode* node : path) GiveLocked(node);
    }
    path.clear();
}

size_t PathNodeStore::GetHeldCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_held;
}

bool PathNodeStore::Trim() {
    std::lock_guard<std::mutex> guard(m_lock);
    // purge_memory frees every chunk, even one with nodes in use, so a single held node forbids
    // it.
    if (m_held != 0) return false;
    m_pool.purge_memory();
    return true;
}

} // namespace PathFinding
} // namespace Tarnwick
