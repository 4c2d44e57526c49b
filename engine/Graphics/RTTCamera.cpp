/*
 * Renders a camera's view into a texture and offers that texture to CEGUI as an image. The
 * constructor works in layers, each needing the one before: render texture, camera binding, GUI
 * texture, image. The destructor takes them down from the image backwards.
 */
#include "Graphics/RTTCamera.h"
#include <CEGUI/BasicImage.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Texture.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OGRE/OgreViewport.h>
#include "Graphics/Engine.h"

namespace Tarnwick::Graphics {

namespace {
unsigned g_count = 0; // never goes down: names are never reused
}

RTTCamera::RTTCamera(unsigned width, unsigned height)
    : m_number(++g_count), m_camera("RTTCamera_" + std::to_string(m_number), "", 0) {
    std::string name = "RTT_" + std::to_string(m_number);
    // Must come before SetRenderTarget, since the holder has no target until then.
    Create(width, height, name);
    m_camera.SetRenderTarget(this);
    if (Ogre::Viewport* viewport = m_camera.GetViewport()) {
        viewport->setOverlaysEnabled(false);
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        viewport->setBackgroundColour(Ogre::ColourValue(1, 0, 0, 1));
    }
    m_camera.SetPosition(Point3(0, 0, 0));
    m_camera.LookAt(Point3(0, 0, -1));

    CEGUI::OgreRenderer* renderer = Engine::GetInstance().GetGUIRenderer();
    // Without a GUI renderer the camera still renders into its texture; the two GUI members stay
    // unset, and the destructor skips them.
    if (!renderer) return;
    Ogre::TexturePtr texture = GetTexture();
    m_guiTexture = &renderer->createTexture(name, texture);
    auto& image =
        static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", GetGUIImageName()));
    m_imageset = true;
    image.setTexture(m_guiTexture);
    const CEGUI::Sizef& size = m_guiTexture->getSize();
    image.setArea(CEGUI::Rectf(0, 0, size.d_width, size.d_height));
    image.setOffset(CEGUI::Vector2f(0, 0));
    image.setAutoScaled(CEGUI::ASM_Disabled);
}

RTTCamera::~RTTCamera() {
    // The image refers to the GUI texture, so it goes first.
    if (m_imageset) CEGUI::ImageManager::getSingleton().destroyImageCollection(GetImagesetName());
    if (m_guiTexture)
        if (CEGUI::OgreRenderer* renderer = Engine::GetInstance().GetGUIRenderer())
            renderer->destroyTexture(*m_guiTexture);
    // The camera lets go of the target before the base class destructor removes the texture.
    m_camera.SetRenderTarget(nullptr);
}

} // namespace Tarnwick::Graphics
