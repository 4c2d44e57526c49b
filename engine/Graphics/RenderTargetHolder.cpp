/*
 * Finds the engine's camera node for a render target by way of its first viewport and the name of
 * the Ogre camera there; a missing target, viewport or camera gives null, so callers must check.
 */
#include "Graphics/RenderTargetHolder.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreViewport.h>
#include "Graphics/Engine.h"

namespace Tarnwick::Graphics {

std::string RenderTargetHolder::GetName() { return m_target ? m_target->getName() : std::string(); }

CameraNode* RenderTargetHolder::GetCameraNode() {
    if (!m_target || m_target->getNumViewports() == 0) return nullptr;
    Ogre::Viewport* viewport = m_target->getViewport(0);
    Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr;
    if (!camera) return nullptr;
    return Engine::GetInstance().FindCamera(camera->getName());
}

} // namespace Tarnwick::Graphics
