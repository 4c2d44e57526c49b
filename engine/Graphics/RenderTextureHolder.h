/*
 * Starts out empty: until Create has run, the name, the texture and the inherited target are all
 * unset. The name is stored here, so GetName does not have to ask the target as the base class
 * does.
 */
#pragma once
#include <OGRE/OgreTexture.h>
#include <string>
#include "Graphics/RenderTargetHolder.h"

namespace Tarnwick::Graphics {

// A holder that owns an off-screen render texture.
class RenderTextureHolder : public RenderTargetHolder {
public:
    RenderTextureHolder() = default;
    ~RenderTextureHolder() override;
    void Create(unsigned width, unsigned height, const std::string& name);

    std::string GetName() override { return m_name; }
    bool IsTexture() override { return true; }
    bool CopyToTexture(RenderTextureHolder&) override { return false; }
    const Ogre::TexturePtr& GetTexture() const { return m_texture; }

private:
    std::string m_name;
    Ogre::TexturePtr m_texture;
};

} // namespace Tarnwick::Graphics
