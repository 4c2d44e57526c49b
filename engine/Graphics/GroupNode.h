#pragma once
#include <memory>
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

class BatchedHolder;
class UnbatchedHolder;

// A node shown either through its real children (the unbatched form) or
// through a substitute built from them (the batched form), rebuilt once per
// frame after a change: batching and impostor groups. The children live under
// the unbatched holder; exactly one holder hangs under the group at a time.
// A group that asked for a rebuild takes itself out of the engine's set of
// groups to rebuild before it dies.
class GroupNode : public SceneGraphNode {
public:
    GroupNode();
    ~GroupNode() override;

    virtual void Rebuild() = 0;
    virtual void Unbatch() = 0;

    SceneGraphNode* AddChild(SceneGraphNode* node) override;
    void RemoveChild(SceneGraphNode* node) override;
    void RemoveAllChildren() override;
    // The group's parent hears of it; the group itself is not rebuilt.
    void Show() override;
    void Hide() override;
    bool HasObjects() override { return false; }
    std::string GetDescription() override { return "group"; }
    // True schedules a rebuild at the next frame start, false cancels it.
    void NotifyChanged(bool changed) override;

    // Shows the batched holder or the unbatched one. Switching forms is no
    // change of content: it leaves no rebuild scheduled.
    void ShowForm(bool batched);
    bool IsBatchedFormShown();

    SceneGraphNode& GetBatchedHolder();
    UnbatchedHolder& GetUnbatchedHolder();

protected:
    std::shared_ptr<BatchedHolder> m_batched;
    std::shared_ptr<UnbatchedHolder> m_unbatched;
};

} // namespace Tarnwick::Graphics
