#pragma once
#include <string>
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class ParticleSystem;
}

namespace Tarnwick::Graphics {

// A scene node carrying one particle system made from a template; its
// emitters stay off until they are switched on.
class ParticleSystemNode : public SceneGraphNode {
public:
    ParticleSystemNode();
    ~ParticleSystemNode() override;

    // False, leaving the node without system, when the template cannot be made.
    bool CreateParticleSystem(const std::string& templateName);
    void SetEmittersEnabled(bool enabled);
    // Sizes the emitters ("width", "height", "depth"); the node keeps its scale.
    void SetScale(const Point3& size) override;
    void AddToRenderQueue(Ogre::RenderQueue* queue) override;
    bool HasObjects() override { return true; }
    Ogre::MovableObject* GetMovableObject() override;
    std::string GetDescription() override;

    Ogre::ParticleSystem* GetParticleSystem() const { return m_system; }

protected:
    Ogre::ParticleSystem* m_system;
};

} // namespace Tarnwick::Graphics
