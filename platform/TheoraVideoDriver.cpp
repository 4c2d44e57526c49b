/*
 * Owns a manually created Ogre texture of the clip's size and copies whole BGRA frames into it.
 */
#include "TheoraVideoDriver.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureManager.h>

namespace Platform {

TheoraVideoDriver::TheoraVideoDriver(const std::string& textureName, const std::string& group, int width, int height)
    : m_width(width), m_height(height) {
    m_texture = Ogre::TextureManager::getSingleton().createManual(
        textureName, group, Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(width), static_cast<Ogre::uint>(height), 0,
        Ogre::PF_BYTE_BGRA, Ogre::TU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
}

TheoraVideoDriver::~TheoraVideoDriver() {
    // The manager may already be gone when Ogre was shut down first.
    if (m_texture && Ogre::TextureManager::getSingletonPtr()) Ogre::TextureManager::getSingleton().remove(m_texture);
}

void TheoraVideoDriver::Upload(const std::vector<uint8_t>& pixels) {
    // Four bytes a pixel: 640 x 480 needs 1228800 bytes. A shorter buffer is skipped, so the copy
    // never reads past its end.
    if (pixels.size() < static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4) return;
    // PixelBox takes a non-const pointer, but the blit only reads from it.
    const Ogre::PixelBox box(static_cast<Ogre::uint32>(m_width), static_cast<Ogre::uint32>(m_height), 1,
                             Ogre::PF_BYTE_BGRA, const_cast<uint8_t*>(pixels.data()));
    m_texture->getBuffer()->blitFromMemory(box);
}

} // namespace Platform
