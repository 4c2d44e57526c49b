#pragma once
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

// A node shown either through its real children or through a substitute that
// is rebuilt once per frame after a change (batching and impostor groups).
// A group that asked for a rebuild takes itself out of the engine's set of
// groups to rebuild before it dies.
class GroupNode : public SceneGraphNode {
public:
    using SceneGraphNode::SceneGraphNode;
    virtual void Rebuild() = 0;
    virtual void Unbatch() = 0;
};

} // namespace Tarnwick::Graphics
