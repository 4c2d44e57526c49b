/*
 * Registers a manual texture with Ogre under a given name, takes the render target from its
 * buffer, and removes the texture by that name on destruction.
 */
#include "Graphics/RenderTextureHolder.h"
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreTextureManager.h>

namespace Tarnwick::Graphics {

void RenderTextureHolder::Create(unsigned width, unsigned height, const std::string& name) {
    m_texture = Ogre::TextureManager::getSingleton().createManual(name, "General", Ogre::TEX_TYPE_2D, width, height, 1,
                                                                  0, Ogre::PF_A8R8G8B8, Ogre::TU_RENDERTARGET);
    m_target = m_texture->getBuffer(0, 0)->getRenderTarget(0);
    m_name = name;
}

RenderTextureHolder::~RenderTextureHolder() {
    // The name is empty if Create never completed, and the manager may already be gone at
    // shutdown.
    if (!m_name.empty() && Ogre::TextureManager::getSingletonPtr())
        Ogre::TextureManager::getSingleton().remove(m_name, "General");
    m_texture.reset();
}

} // namespace Tarnwick::Graphics
