/*
 * Packs squares of different sizes by halving cells, and doubles the root when a holder finds no
 * room. Insert retries TryInsert from the root after each doubling, while MinimumDepth reads the
 * finished tree. Holders are plain pointers that the tree does not own, so it must be cleared when
 * they go.
 */
#include "Graphics/ImpostorQuadTree.h"
#include <cmath>
#include <deque>
#include <utility>
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

// The diagonal is the box's greatest extent from any side: 3 by 4 by 12 gives 13.
float ImpostorQuadTree::Size(SceneGraphNode* node) {
    CornerBox box = node->GetWorldBoundingBox();
    float dx = box.maximum.x - box.minimum.x, dy = box.maximum.y - box.minimum.y, dz = box.maximum.z - box.minimum.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool ImpostorQuadTree::Insert(SceneGraphNode* holder) { return Insert(holder, Size(holder)); }

// A size of 0 would halve the cells down to nothing and double an empty root
// for ever: such a holder is left out, as is one of no finite size.
bool ImpostorQuadTree::Insert(SceneGraphNode* holder, float size) {
    if (!(size > 0) || !std::isfinite(size)) return false;
    if (!m_root) {
        m_root = std::make_unique<Node>();
        m_root->holder = holder;
        m_root->size = size;
        m_rootSize = size;
        return true;
    }
    // The old root becomes one quarter of the new one, so its cells keep their sizes. After a
    // first holder of 10, one of 4 doubles the root to 20 and lands in a cell of 5.
    while (!TryInsert(*m_root, holder, size, m_rootSize)) {
        auto root = std::make_unique<Node>();
        root->children.push_back(std::move(m_root));
        m_root = std::move(root);
        m_rootSize *= 2;
    }
    return true;
}

bool ImpostorQuadTree::TryInsert(Node& node, SceneGraphNode* holder, float holderSize, float size) {
    if (node.holder) return false;
    const float half = size / 2;
    // A size equal to half is refused too, so a cell made here is larger than its picture and at
    // most twice its size.
    if (!(holderSize < half)) return false;
    if (holderSize < half / 2) {
        for (auto& child : node.children)
            if (TryInsert(*child, holder, holderSize, half)) return true;
        if (node.children.size() >= 4) return false;
        node.children.push_back(std::make_unique<Node>());
        // This cannot fail: the new cell is empty and the holder is smaller than half of it.
        return TryInsert(*node.children.back(), holder, holderSize, half);
    }
    if (node.children.size() >= 4) return false;
    node.children.push_back(std::make_unique<Node>());
    node.children.back()->holder = holder;
    node.children.back()->size = holderSize;
    return true;
}

void ImpostorQuadTree::Clear() {
    m_root.reset();
    m_rootSize = 0;
}

// Goes level by level, so the first holder met is the shallowest.
int ImpostorQuadTree::MinimumDepth() const {
    std::deque<std::pair<const Node*, int>> open;
    if (m_root) open.emplace_back(m_root.get(), 1);
    while (!open.empty()) {
        auto [node, depth] = open.front();
        open.pop_front();
        if (node->holder) return depth;
        for (const auto& child : node->children) open.emplace_back(child.get(), depth + 1);
    }
    return 0;
}

} // namespace Tarnwick::Graphics
