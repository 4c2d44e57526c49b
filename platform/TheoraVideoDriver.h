#pragma once
#include <OgreTexture.h>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The Ogre texture that a clip's frames are written into.
class TheoraVideoDriver {
public:
    TheoraVideoDriver(const std::string& textureName, const std::string& group, int width, int height);
    ~TheoraVideoDriver(); // removes the texture
    TheoraVideoDriver(const TheoraVideoDriver&) = delete;
    TheoraVideoDriver& operator=(const TheoraVideoDriver&) = delete;

    const Ogre::TexturePtr& getTexture() const { return m_texture; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // One frame of width x height BGRA pixels.
    void Upload(const std::vector<uint8_t>& pixels);

private:
    Ogre::TexturePtr m_texture;
    int m_width, m_height;
};

} // namespace Platform
