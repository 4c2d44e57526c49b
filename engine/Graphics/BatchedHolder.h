#pragma once
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

// What a group draws in its batched form hangs here.
class BatchedHolder : public SceneGraphNode {
public:
    BatchedHolder() = default;
    bool HasObjects() override { return true; }
    std::string GetDescription() override { return "special: parent of batched nodes"; }
};

} // namespace Tarnwick::Graphics
