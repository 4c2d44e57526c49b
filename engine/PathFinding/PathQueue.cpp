/*
 * Keeps a search's open nodes in a heap and draws new ones from the store in batches. A node from
 * TakeNode enters the heap only with Push, after which its g and h must not change until Pop.
 */
#include "PathFinding/PathQueue.h"
#include <algorithm>
#include "PathFinding/PathNode.h"
#include "PathFinding/PathNodeStore.h"

namespace Tarnwick {
namespace PathFinding {

namespace {
// A node sinks below another when its g + h is not smaller.
bool Sinks(const PathNode* a, const PathNode* b) { return a->g + a->h > b->g + b->h; }
} // namespace

PathQueue::PathQueue(PathNodeStore& store) : m_store(store) {}

PathQueue::~PathQueue() { m_store.Give(m_spare); }

PathNode* PathQueue::TakeNode() {
    // The first call takes 64 and leaves 63 spare, so the store is next locked on the 65th.
    if (m_spare.empty()) m_store.Take(64, m_spare);
    PathNode* node = m_spare.back();
    m_spare.pop_back();
    m_taken.push_back(node);
    return node;
}

void PathQueue::Push(PathNode* node) {
    m_heap.push_back(node);
    // Sinks reverses the standard largest-first heap: of the sums 7 and 5, 5 comes out first.
    std::push_heap(m_heap.begin(), m_heap.end(), Sinks);
}

PathNode* PathQueue::Pop() {
    if (m_heap.empty()) return nullptr;
    std::pop_heap(m_heap.begin(), m_heap.end(), Sinks);
    PathNode* node = m_heap.back();
    m_heap.pop_back();
    return node;
}

} // namespace PathFinding
} // namespace Tarnwick
