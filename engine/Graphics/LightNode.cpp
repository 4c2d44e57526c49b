/*
 * Ties the life of one Ogre light to its scene node: the node's own scene manager makes the light
 * and destroys it when another replaces it or the node goes, and while there is none the pointer
 * is null and the setters do nothing.
 */
#include "Graphics/LightNode.h"
#include <OGRE/OgreException.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneManager.h>

namespace Tarnwick::Graphics {

LightNode::LightNode() : m_light(nullptr) { m_typeText = "light"; }

LightNode::~LightNode() { DestroyLight(); }

void LightNode::DestroyLight() {
    if (!m_light) return;
    detachObject(m_light);
    getCreator()->destroyLight(m_light);
    m_light = nullptr;
}

// The old light is destroyed before the new one is made, so its name is free again, and a failed
// creation leaves the pointer null.
bool LightNode::CreateLight(const std::string& name, int kind) {
    DestroyLight();
    try {
        m_light = getCreator()->createLight(name);
    } catch (const Ogre::Exception&) {
        return false;
    }
    switch (kind) {
    case Directional: m_light->setType(Ogre::Light::LT_DIRECTIONAL); break;
    case Point: m_light->setType(Ogre::Light::LT_POINT); break;
    case Spot: m_light->setType(Ogre::Light::LT_SPOTLIGHT); break;
    default: break;
    }
    attachObject(m_light);
    return true;
}

void LightNode::SetDiffuseColour(float red, float green, float blue) {
    if (m_light) m_light->setDiffuseColour(red, green, blue);
}

void LightNode::SetDirection(const Point3& direction) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The light turns, not the node: what hangs below the node keeps its place.
    if (m_light) m_light->setDirection(ToOgreValue(direction).normalisedCopy());
#pragma GCC diagnostic pop
}

Ogre::MovableObject* LightNode::GetMovableObject() { return m_light; }

} // namespace Tarnwick::Graphics
