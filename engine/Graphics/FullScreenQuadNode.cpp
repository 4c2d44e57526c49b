/*
 * Owns a screen-space rectangle that stays attached for the node's whole life, and passes shader
 * parameters on to it.
 */
#include "Graphics/FullScreenQuadNode.h"
#include <OGRE/OgreRectangle2D.h>

namespace Tarnwick::Graphics {

FullScreenQuadNode::FullScreenQuadNode() : m_rectangle(new Ogre::Rectangle2D(true)) {
    m_typeText = "quad";
    // Left, top, right and bottom in normalised screen coordinates, where -1 to 1 spans the
    // viewport.
    m_rectangle->setCorners(-1, 1, 1, -1);
    m_rectangle->setBoundingBox(Ogre::AxisAlignedBox(-10000, -10000, -10000, 10000, 10000, 10000));
    attachObject(m_rectangle);
}

FullScreenQuadNode::~FullScreenQuadNode() {
    // Detached first, so that the node holds no pointer to the deleted rectangle.
    detachObject(m_rectangle);
    delete m_rectangle;
}

Ogre::MovableObject* FullScreenQuadNode::GetMovableObject() { return m_rectangle; }

std::string FullScreenQuadNode::GetDescription() { return "quad: " + m_rectangle->getName(); }

void FullScreenQuadNode::SetShaderParameter(size_t index, float a, float b, float c, float d) {
    m_rectangle->setCustomParameter(index, Ogre::Vector4(a, b, c, d));
}

} // namespace Tarnwick::Graphics
