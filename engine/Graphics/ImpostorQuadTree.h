#pragma once
#include <memory>
#include <vector>

namespace Tarnwick::Graphics {

class SceneGraphNode;

// Packs square pictures into an atlas: each tree node is a square cell that
// holds one picture or is cut in four. A picture takes a cell at least twice
// its size's half; the root doubles until everything fits.
class ImpostorQuadTree {
public:
    struct Node {
        SceneGraphNode* holder = nullptr;
        float size = 0; // of the holder
        std::vector<std::unique_ptr<Node>> children;
    };

    // The size is the diagonal of the holder's world bounding box. A holder
    // without size (nothing to picture) takes no cell: false.
    bool Insert(SceneGraphNode* holder);
    bool Insert(SceneGraphNode* holder, float size);
    void Clear();

    const Node* GetRoot() const { return m_root.get(); }
    float GetRootSize() const { return m_rootSize; }
    // The smallest depth (the root is 1) of a cell holding a picture; 0 when none does.
    int MinimumDepth() const;

    static float Size(SceneGraphNode* node);

private:
    static bool TryInsert(Node& node, SceneGraphNode* holder, float holderSize, float size);

    std::unique_ptr<Node> m_root;
    float m_rootSize = 0;
};

} // namespace Tarnwick::Graphics
