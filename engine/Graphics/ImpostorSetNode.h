#pragma once
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class BillboardSet;
}

namespace Tarnwick::Graphics {

// The billboards of an impostor group: one per copy, all of one material.
class ImpostorSetNode : public SceneGraphNode {
public:
    static constexpr unsigned InitialPool = 50;

    ImpostorSetNode();
    ~ImpostorSetNode() override;

    bool HasObjects() override { return true; }
    // The billboards face the camera being rendered.
    void AddToRenderQueue(Ogre::RenderQueue* queue) override;
    std::string GetDescription() override { return "impostor set"; }

    // Null when the set could not be made.
    Ogre::BillboardSet* GetBillboardSet() const { return m_set; }

private:
    Ogre::BillboardSet* m_set;
};

} // namespace Tarnwick::Graphics
