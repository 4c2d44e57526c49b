#pragma once
#include <OGRE/OgreMaterial.h>
#include <memory>
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class Frustum;
}

namespace Tarnwick::Graphics {

// A projector: a frustum from which a material's texture is projected.
class FrustumNode : public SceneGraphNode {
public:
    FrustumNode();
    ~FrustumNode() override;
    std::string GetDescription() override { return "projector"; }
    // Projects the material's texture unit of that index from this node.
    void ApplyToMaterial(const Ogre::MaterialPtr& material, unsigned short textureUnit);
    Ogre::Frustum* GetFrustum() const { return m_frustum.get(); }

private:
    std::shared_ptr<Ogre::Frustum> m_frustum;
};

} // namespace Tarnwick::Graphics
