#include "Graphics/WindowTargetHolder.h"
#include <OGRE/OgreException.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreRenderWindow.h>
#include "Graphics/RenderTextureHolder.h"

namespace Tarnwick::Graphics {

WindowTargetHolder::WindowTargetHolder(Ogre::RenderWindow* window) : RenderTargetHolder(window), m_window(window) {}

bool WindowTargetHolder::CopyToTexture(RenderTextureHolder& holder) {
    try {
        const Ogre::TexturePtr& texture = holder.GetTexture();
        if (!texture || !m_window) return false;
        Ogre::Image image(Ogre::PF_BYTE_RGBA, m_window->getWidth(), m_window->getHeight());
        m_window->copyContentsToMemory(image.getPixelBox(), image.getPixelBox(), Ogre::RenderTarget::FB_BACK);
        texture->getBuffer()->blitFromMemory(image.getPixelBox());
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

} // namespace Tarnwick::Graphics
