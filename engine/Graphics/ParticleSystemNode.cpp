/*
 * Ties one Ogre particle system to a scene node. The system is made by the node's creator,
 * attached and left silent, and the destructor gives it back to that same creator. A node whose
 * creation failed keeps a null m_system, which the methods that use the system test for first.
 */
#include "Graphics/ParticleSystemNode.h"
#include <OGRE/OgreException.h>
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include <cstdio>
#include "Graphics/TarnOgreSceneManager_Base.h"

namespace Tarnwick::Graphics {

ParticleSystemNode::ParticleSystemNode() : m_system(nullptr) { m_typeText = "particleSystem"; }

ParticleSystemNode::~ParticleSystemNode() {
    if (!m_system) return;
    // Detached first, so that the node never holds a system that is already destroyed.
    detachObject(m_system);
    getCreator()->destroyParticleSystem(m_system);
}

bool ParticleSystemNode::CreateParticleSystem(const std::string& templateName) {
    try {
        m_system = getCreator()->createParticleSystem(getName(), templateName);
    } catch (...) {
        m_system = nullptr;
        return false;
    }
    attachObject(m_system);
    SetEmittersEnabled(false);
    return true;
}

void ParticleSystemNode::SetEmittersEnabled(bool enabled) {
    if (!m_system) return;
    for (unsigned short i = 0; i < m_system->getNumEmitters(); ++i) m_system->getEmitter(i)->setEnabled(enabled);
}

void ParticleSystemNode::SetScale(const Point3& size) {
    if (!m_system) return;
    char width[32], height[32], depth[32];
    // Ogre takes emitter parameters as text: 2.5 becomes "2.500000".
    std::snprintf(width, sizeof width, "%f", size.x);
    std::snprintf(height, sizeof height, "%f", size.y);
    std::snprintf(depth, sizeof depth, "%f", size.z);
    for (unsigned short i = 0; i < m_system->getNumEmitters(); ++i) {
        Ogre::ParticleEmitter* emitter = m_system->getEmitter(i);
        emitter->setParameter("width", width);
        emitter->setParameter("height", height);
        emitter->setParameter("depth", depth);
    }
}

void ParticleSystemNode::AddToRenderQueue(Ogre::RenderQueue* queue) {
    // The system is told which camera is rendering before the base class queues it. With another
    // type of scene manager, or no camera in progress, that step is skipped.
    if (m_system)
        if (auto* manager = dynamic_cast<TarnOgreSceneManager_Base*>(getCreator()))
            if (Ogre::Camera* camera = manager->GetCameraInProgress()) m_system->_notifyCurrentCamera(camera);
    SceneGraphNode::AddToRenderQueue(queue);
}

Ogre::MovableObject* ParticleSystemNode::GetMovableObject() { return m_system; }

std::string ParticleSystemNode::GetDescription() {
    return "particle system: " + (m_system ? m_system->getName() : std::string());
}

} // namespace Tarnwick::Graphics
