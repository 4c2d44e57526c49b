#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Graphics/BatchRenderable.h"
#include "Graphics/GroupNode.h"

namespace Tarnwick::Graphics {

// A group whose visible meshes are drawn merged: one renderable per material,
// rebuilt at the frame start after anything below the group changed.
class BatchGroupNode : public GroupNode {
public:
    using PieceLists = std::map<std::string, std::vector<BatchRenderable::Piece>>;

    BatchGroupNode();
    ~BatchGroupNode() override;

    void Rebuild() override;
    void Unbatch() override;

    // The batches by material name.
    const std::map<std::string, std::unique_ptr<BatchRenderable>>& GetBatches() const { return m_batches; }

protected:
    // The pieces of the visible entities at and below the node, per material.
    void Collect(SceneGraphNode* node, PieceLists& pieces);

    std::map<std::string, std::unique_ptr<BatchRenderable>> m_batches;
};

} // namespace Tarnwick::Graphics
