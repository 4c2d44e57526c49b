#include "Graphics/WindowTargetHolder.h"
#include <OGRE/OgreException.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreRenderWindow.h>
#include <algorithm>
#include "Graphics/RenderTextureHolder.h"

namespace Tarnwick::Graphics {

WindowTargetHolder::WindowTargetHolder(Ogre::RenderWindow* window) : RenderTargetHolder(window), m_window(window) {}

bool WindowTargetHolder::CopyToTexture(RenderTextureHolder& holder) {
    try {
        const Ogre::TexturePtr& texture = holder.GetTexture();
        if (!texture || !m_window) return false;
        // The image goes to the texture's top-left corner, upside down: the
        // post-processing chain's first step shows that corner flipped.
        uint32_t width = std::min(m_window->getWidth(), texture->getWidth());
        uint32_t height = std::min(m_window->getHeight(), texture->getHeight());
        Ogre::Image image(Ogre::PF_BYTE_RGBA, width, height);
        m_window->copyContentsToMemory(Ogre::Box(0, 0, width, height), image.getPixelBox(),
                                       Ogre::RenderTarget::FB_BACK);
        image.flipAroundX();
        texture->getBuffer()->blitFromMemory(image.getPixelBox(), Ogre::Box(0, 0, width, height));
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

} // namespace Tarnwick::Graphics
