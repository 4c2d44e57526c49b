#pragma once
#include <string>
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class Light;
}

namespace Tarnwick::Graphics {

// A scene node carrying one Ogre light. The light goes with the node, so that
// a scene's lights do not light the next scene or take its lights' names.
class LightNode : public SceneGraphNode {
public:
    enum Kind { Directional = 0, Point = 1, Spot = 2 };

    LightNode();
    ~LightNode() override;

    // Any other kind leaves the renderer's default. False, with no light, when
    // the light cannot be made (a name taken).
    bool CreateLight(const std::string& name, int kind);
    void SetDiffuseColour(float red, float green, float blue);
    // The light's own direction; nothing without a light.
    void SetDirection(const Point3& direction) override;
    using SceneGraphNode::SetDirection;
    Ogre::MovableObject* GetMovableObject() override;
    std::string GetDescription() override { return "light"; }

    Ogre::Light* GetLight() const { return m_light; }

private:
    void DestroyLight();

    Ogre::Light* m_light;
};

} // namespace Tarnwick::Graphics
