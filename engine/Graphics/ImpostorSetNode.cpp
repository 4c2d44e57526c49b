#include "Graphics/ImpostorSetNode.h"
#include <OGRE/OgreBillboardSet.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreSceneManager.h>
#include "Graphics/TarnOgreSceneManager_Base.h"

namespace Tarnwick::Graphics {

ImpostorSetNode::ImpostorSetNode() : m_set(nullptr) {
    try {
        m_set = getCreator()->createBillboardSet("impostor set" + getName(), InitialPool);
    } catch (const Ogre::Exception&) {
        return;
    }
    attachObject(m_set);
    m_set->setCullIndividually(true);
    // A group may hold many more copies than the first pool.
    m_set->setAutoextend(true);
    // Blended without depth writes: the far ones are drawn first.
    m_set->setSortingEnabled(true);
}

ImpostorSetNode::~ImpostorSetNode() {
    if (m_set) {
        detachObject(m_set);
        getCreator()->destroyBillboardSet(m_set->getName());
    }
    if (m_parent) m_parent->NotifyChanged(true);
}

void ImpostorSetNode::AddToRenderQueue(Ogre::RenderQueue* queue) {
    if (m_set)
        if (auto* manager = dynamic_cast<TarnOgreSceneManager_Base*>(getCreator()))
            if (Ogre::Camera* camera = manager->GetCameraInProgress()) m_set->_notifyCurrentCamera(camera);
    SceneGraphNode::AddToRenderQueue(queue);
}

} // namespace Tarnwick::Graphics
