#pragma once
#include <string>

namespace Ogre {
class RenderTarget;
}

namespace Tarnwick::Graphics {

class CameraNode;
class RenderTextureHolder;

// A place the engine renders into; camera nodes are bound to holders.
class RenderTargetHolder {
public:
    explicit RenderTargetHolder(Ogre::RenderTarget* target = nullptr) : m_target(target) {}
    virtual ~RenderTargetHolder() = default;
    virtual std::string GetName();
    virtual bool IsTexture() { return false; }
    // Hands the image the target has just rendered to the holder's texture.
    virtual bool CopyToTexture(RenderTextureHolder& holder) = 0;

    // The engine camera of the target's first viewport, or null.
    CameraNode* GetCameraNode();
    Ogre::RenderTarget* GetRenderTarget() const { return m_target; }

protected:
    Ogre::RenderTarget* m_target;
};

} // namespace Tarnwick::Graphics
