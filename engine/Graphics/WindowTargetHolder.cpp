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
        // post-processing chain's first step shows that corner flipped. A row
        // and a column more repeat its edges, so that filtering at the edge
        // of the corner reads the image and not the rest of the texture.
        uint32_t width = std::min(m_window->getWidth(), texture->getWidth());
        uint32_t height = std::min(m_window->getHeight(), texture->getHeight());
        Ogre::Image image(Ogre::PF_BYTE_RGBA, width, height);
        m_window->copyContentsToMemory(Ogre::Box(0, 0, width, height), image.getPixelBox(),
                                       Ogre::RenderTarget::FB_BACK);
        image.flipAroundX();
        uint32_t paddedWidth = std::min(width + 1, texture->getWidth());
        uint32_t paddedHeight = std::min(height + 1, texture->getHeight());
        Ogre::Image padded(Ogre::PF_BYTE_RGBA, paddedWidth, paddedHeight);
        for (uint32_t y = 0; y < paddedHeight; ++y) {
            const uint8_t* from = image.getData() + 4 * width * std::min(y, height - 1);
            uint8_t* to = padded.getData() + 4 * paddedWidth * y;
            std::copy(from, from + 4 * width, to);
            if (paddedWidth > width) std::copy(from + 4 * (width - 1), from + 4 * width, to + 4 * width);
        }
        texture->getBuffer()->blitFromMemory(padded.getPixelBox(), Ogre::Box(0, 0, paddedWidth, paddedHeight));
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

} // namespace Tarnwick::Graphics
