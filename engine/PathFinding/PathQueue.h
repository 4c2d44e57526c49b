#pragma once
#include <cstddef>
#include <vector>

namespace Tarnwick {
namespace PathFinding {

class PathNode;
class PathNodeStore;

// The open list of one search: a binary heap with the smallest g + h on top.
// Portals take the nodes they make through it, so that the search can give
// back every node that does not end on the route.
class PathQueue {
public:
    explicit PathQueue(PathNodeStore& store);
    // Gives back the nodes it took ahead and never handed out.
    ~PathQueue();
    PathQueue(const PathQueue&) = delete;
    PathQueue& operator=(const PathQueue&) = delete;

    PathNode* TakeNode();
    void Push(PathNode* node);
    PathNode* Pop();
    bool IsEmpty() const { return m_heap.empty(); }
    size_t GetSize() const { return m_heap.size(); }

    // Every node taken through this queue, in the order taken.
    const std::vector<PathNode*>& GetTakenNodes() const { return m_taken; }

private:
    PathNodeStore& m_store;
    std::vector<PathNode*> m_heap;
    std::vector<PathNode*> m_taken;
    std::vector<PathNode*> m_spare; // taken from the store in batches, one lock each
};

} // namespace PathFinding
} // namespace Tarnwick
