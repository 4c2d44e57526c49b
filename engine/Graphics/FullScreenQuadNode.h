#pragma once
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class Rectangle2D;
}

namespace Tarnwick::Graphics {

// A rectangle covering the whole viewport, never culled; the post-processing
// steps draw through it.
class FullScreenQuadNode : public SceneGraphNode {
public:
    FullScreenQuadNode();
    ~FullScreenQuadNode() override;
    bool HasObjects() override { return true; }
    Ogre::MovableObject* GetMovableObject() override;
    std::string GetDescription() override;
    void SetShaderParameter(size_t index, float a, float b, float c, float d) override;
    Ogre::Rectangle2D* GetRectangle() const { return m_rectangle; }

private:
    Ogre::Rectangle2D* m_rectangle;
};

} // namespace Tarnwick::Graphics
