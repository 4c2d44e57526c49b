#pragma once
#include <boost/pool/pool.hpp>
#include <cstddef>
#include <mutex>
#include <vector>
#include "PathFinding/PathNode.h"

namespace Tarnwick {
namespace PathFinding {

// The one store of path nodes: fixed-size blocks in chunks that start at 32
// nodes and double as the store grows. Nodes given back are reused; the memory
// itself goes back to the system once no node is held (Trim).
class PathNodeStore {
public:
    static PathNodeStore& GetInstance();

    // A node with defined values (no parent, no sector, at the origin).
    PathNode* Take();
    // Appends `count` nodes under one lock.
    void Take(size_t count, std::vector<PathNode*>& out);
    // Gives a node back; nodes that do not come from the store are ignored.
    void Give(PathNode* node);
    void Give(const std::vector<PathNode*>& nodes);
    // Gives back every node of the path and empties it.
    void Give(Path& path);

    size_t GetHeldCount() const;
    // Frees the store's memory when no node is held; true when it did.
    bool Trim();

    PathNodeStore(const PathNodeStore&) = delete;
    PathNodeStore& operator=(const PathNodeStore&) = delete;

private:
    PathNodeStore();
    void GiveLocked(PathNode* node);

    mutable std::mutex m_lock;
    boost::pool<> m_pool;
    size_t m_held;
};

} // namespace PathFinding
} // namespace Tarnwick
