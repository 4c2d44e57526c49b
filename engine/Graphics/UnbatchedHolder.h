#pragma once
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

// The parent of a group's children. While the group shows its batched form the
// holder is detached, yet it keeps following its group: changes below it reach
// the group and its world transform is taken from the group.
class UnbatchedHolder : public SceneGraphNode {
public:
    UnbatchedHolder() = default;
    // The group while it shows the batched form, else null.
    void SetOwner(SceneGraphNode* owner);
    SceneGraphNode* GetOwner() const { return m_owner; }

    void NotifyChanged(bool changed) override;
    SceneGraphNode* GetParent() override;
    bool HasObjects() override { return false; }
    std::string GetDescription() override { return "special: parent of unbatched nodes"; }

protected:
    void updateFromParentImpl() const override;

private:
    SceneGraphNode* m_owner = nullptr;
};

} // namespace Tarnwick::Graphics
