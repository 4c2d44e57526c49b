/*
 * Joins three systems for one clip at a time: the Theora source decodes into a texture, CEGUI
 * wraps that texture as an image, and a window under the named parent shows it. Play builds this
 * chain with the clip paused until the end, and Stop takes it down starting from the window. In
 * between, frameStarted drives sound and picture, and the clip reports its end through
 * messageEvent. m_clip tells whether there is anything to take down.
 */
#include "Graphics/TheoraMovie.h"
#include <CEGUI/BasicImage.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>
#include <OgreExternalTextureSourceManager.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/MovieAudioDriver.h"
#include "SoundSystem.h"
#include "TheoraMovieClip.h"
#include "TheoraVideoController.h"
#include "Tools/Error.h"

namespace Tarnwick {
namespace Graphics {

namespace {
// The cast is unchecked: CEGUI must already be running on its Ogre renderer.
CEGUI::OgreRenderer& Renderer() {
    return *static_cast<CEGUI::OgreRenderer*>(CEGUI::System::getSingleton().getRenderer());
}
} // namespace

TheoraMovie::TheoraMovie() {
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->addFrameListener(this);
}

// Ogre may have shut down before the movie, so the root is asked for again. Unregistering comes
// first, so that no frame callback arrives during the teardown.
TheoraMovie::~TheoraMovie() {
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) root->removeFrameListener(this);
    if (m_clip) Stop();
}

void TheoraMovie::CheckPlugin() {
    // Our texture source is linked in rather than loaded: it is registered with
    // the running Ogre here, as loading the plug-in would have done.
    Platform::TheoraVideoController::Install();
    auto* manager = Ogre::ExternalTextureSourceManager::getSingletonPtr();
    Ogre::ExternalTextureSource* source = manager ? manager->getExternalTextureSource("ogg_video") : nullptr;
    // A missing manager, a missing source and a source of another class all end up as null here
    // and raise the same error.
    m_videoSource = dynamic_cast<Platform::TheoraVideoController*>(source);
    if (!m_videoSource) throw TARNWICK_ERROR(Error, "Ogg Theora plug-in not available");
}

// Stop a held clip before playing another: the CEGUI texture name is fixed, and CEGUI refuses a
// second texture of the same name.
void TheoraMovie::Play(bool withSound, const std::string& fileName, const std::string& parentName,
                       const std::string& maskImageset, const std::string& maskImage) {
    if (!m_videoSource) CheckPlugin();
    m_videoSource->setInputName(fileName);
    // These settings are picked up by createDefinedTexture below, so they must come before it.
    // Starting paused keeps the clip from running before its window exists.
    m_videoSource->setPlayMode(Ogre::TextureEffectPause);
    // Technique 0, pass 0, unit 0: the same texture unit that is ensured below.
    m_videoSource->setTextureTecPassStateLevel(0, 0, 0);
    m_videoSource->setAutoAudioUpdate(false);

    auto& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName(MaterialName, "General");
    if (!material) material = materials.create(MaterialName, "General");
    // One texture unit for the video; a new one on every play would pile up.
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() == 0) pass->createTextureUnitState();

    m_videoSource->createDefinedTexture(MaterialName, "General");
    m_clip = m_videoSource->getMaterialNameClip(MaterialName);
    if (!m_clip) throw TARNWICK_ERROR(Error, "Movie clip not available");
    m_clip->registerMessageHandler(this);
    // The clip gets a bare pointer while this object keeps ownership. Without sound the driver
    // stays null and frameStarted skips the sound update.
    if (withSound) {
        m_audioDriver = std::make_unique<MovieAudioDriver>();
        m_clip->setAudioDriver(m_audioDriver.get());
    }
    // Stop rebuilds the image name from this copy: a movie named "intro" gives "MoviePlay/intro".
    m_movieName = m_clip->getMovieName();

    Platform::TheoraVideoDriver* video = m_clip->getVideoDriver();
    Ogre::TexturePtr texture = video->getTexture();
    // False leaves ownership of the Ogre texture with the video side; destroying the CEGUI texture
    // later removes only the wrapper.
    m_texture = &Renderer().createTexture(ImagesetName, texture, false);
    auto& image = static_cast<CEGUI::BasicImage&>(
        CEGUI::ImageManager::getSingleton().create("BasicImage", std::string(ImagesetName) + "/" + m_movieName));
    // Set only once the image exists, so Stop won't destroy one that was never created.
    m_imageDefined = true;
    image.setTexture(m_texture);
    // The area is the video's size, not the texture's: a 640x480 video in a 1024x512 texture would
    // show only its 640x480 corner.
    image.setArea(CEGUI::Rectf(0, 0, static_cast<float>(video->getWidth()), static_cast<float>(video->getHeight())));
    image.setOffset(CEGUI::Vector2f(0, 0));
    image.setAutoScaled(CEGUI::ASM_Disabled);

    GUIWidgetHandler& widgets = GUIWidgetHandler::GetInstance();
    // The parent must already exist under this name, as it is used right below.
    m_parentWindow = widgets.GetWidget(parentName);
    m_playerWindow = widgets.CreateWidget("TambleLook/StaticImage", parentName + "_MoviePlayerWindow");
    m_parentWindow->addChild(m_playerWindow);
    m_playerWindow->setProperty("FrameEnabled", "False");
    m_playerWindow->setProperty("BackgroundEnabled", "False");
    m_playerWindow->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
    // Scale 1 with offset 0 makes the window follow the parent's size, also when that changes.
    m_playerWindow->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    m_playerWindow->setProperty("Image", std::string(ImagesetName) + "/" + m_movieName);

    if (!maskImageset.empty()) {
        m_maskWindow = widgets.CreateWidget("TambleLook/StaticImage", parentName + "_MaskPlayerWindow");
        m_maskWindow->setProperty("FrameEnabled", "False");
        m_maskWindow->setProperty("Image", maskImageset + "/" + maskImage);
        m_maskWindow->setProperty("BackgroundEnabled", "False");
        m_maskWindow->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
        m_maskWindow->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        // As a child of the player window, the mask is drawn over the video and leaves the parent
        // together with it.
        m_playerWindow->addChild(m_maskWindow);
    }
    // Last, when texture, image and windows are all in place.
    m_clip->changePlayMode(Ogre::TextureEffectPlay_ASAP);
}

// Without a clip this only clears the pointers, so a repeated call changes nothing.
void TheoraMovie::Stop() {
    if (m_clip) {
        m_clip->changePlayMode(Ogre::TextureEffectPause);
        if (m_playerWindow) {
            // Kept by the widget handler for the next play under the same parent.
            GUIWidgetHandler::GetInstance().DestroyWidget(m_playerWindow, true);
            // The window may have been moved elsewhere, so it is detached only if this parent
            // still holds it.
            if (m_parentWindow && m_playerWindow->getParent() == m_parentWindow)
                m_parentWindow->removeChild(m_playerWindow);
        }
        // The order follows the references: the image uses the CEGUI texture, which wraps the Ogre
        // texture released last with the clip. m_videoSource stays for the next play.
        if (m_imageDefined) CEGUI::ImageManager::getSingleton().destroy(std::string(ImagesetName) + "/" + m_movieName);
        if (m_texture) Renderer().destroyTexture(*m_texture);
        m_videoSource->destroyAdvancedTexture(MaterialName, Ogre::RGN_DEFAULT);
        m_audioDriver.reset(); // after the clip, which closes it
    }
    m_clip = nullptr;
    m_texture = nullptr;
    m_imageDefined = false;
    m_playerWindow = nullptr;
    m_maskWindow = nullptr;
    m_parentWindow = nullptr;
}

int TheoraMovie::messageEvent(Platform::TheoraMessage message) {
    if (message == Platform::TheoraClipEnded) MovieFinished();
    return 0;
}

bool TheoraMovie::frameStarted(const Ogre::FrameEvent&) {
    // The movie's sound stream is fed from the sound system's update.
    if (m_audioDriver) Platform::GetSoundSystem().Update();
    // Last: the end of the clip raises MovieFinished, whose listeners may stop,
    // replay or destroy this movie.
    if (m_parentWindow && m_clip) m_clip->blitFrameCheck();
    // No member may be touched after the clip check, since this object may be gone. Returning true
    // keeps Ogre's render loop running.
    return true;
}

} // namespace Graphics
} // namespace Tarnwick
