#pragma once
#include "Graphics/RenderTargetHolder.h"

namespace Ogre {
class RenderWindow;
}

namespace Tarnwick::Graphics {

// The holder of the render window, to which the game camera binds itself.
class WindowTargetHolder : public RenderTargetHolder {
public:
    explicit WindowTargetHolder(Ogre::RenderWindow* window);
    // Copies the window's current image into the holder's texture.
    bool CopyToTexture(RenderTextureHolder& holder) override;
    Ogre::RenderWindow* GetWindow() const { return m_window; }

private:
    Ogre::RenderWindow* m_window;
};

} // namespace Tarnwick::Graphics
