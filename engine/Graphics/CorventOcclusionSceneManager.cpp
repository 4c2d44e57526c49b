#include "Graphics/CorventOcclusionSceneManager.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreRenderQueue.h>
#include "Graphics/SceneGraphNode.h"

namespace Tarnwick::Graphics {

const std::string CorventOcclusionSceneManager::TypeName = "CorventOcclusionSceneManager";

// The camera's own node is walked even while hidden: a one-shot render request
// renders a hidden camera.
void CorventOcclusionSceneManager::RenderFrom(SceneGraphNode* node) { Visit(node, false); }

void CorventOcclusionSceneManager::Visit(Ogre::SceneNode* node, bool checkSelf) {
    auto* engineNode = dynamic_cast<SceneGraphNode*>(node);
    if (engineNode && checkSelf) {
        if (!engineNode->IsVisible()) return;
        if (static_cast<unsigned>(engineNode->GetDetailLevel()) > m_sceneDetail) return;
    }
    Ogre::Camera* camera = GetCameraInProgress();
    for (Ogre::MovableObject* object : node->getAttachedObjects()) {
        if (camera) object->_notifyCurrentCamera(camera);
        if (!object->isVisible()) continue;
        if (camera && !camera->isVisible(object->getWorldBoundingBox(true))) continue;
        object->_updateRenderQueue(getRenderQueue());
        ++m_statistics[0];
    }
    for (Ogre::Node* child : node->getChildren())
        if (auto* sceneChild = dynamic_cast<Ogre::SceneNode*>(child)) Visit(sceneChild, true);
}

} // namespace Tarnwick::Graphics
