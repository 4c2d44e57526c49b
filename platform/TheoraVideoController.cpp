/*
 * Lets Ogre materials show Theora clips, one clip for each material name. Ogre sets the inherited
 * input name, mode and technique, pass and state levels first; createDefinedTexture then opens the
 * resource, builds the clip and points a texture unit at its texture. The clips live in a map, and
 * a single shared controller is registered with Ogre by Install. ShutDownInstalled has to run
 * while Ogre still exists, since clips own Ogre textures.
 */
#include "TheoraVideoController.h"
#include <OgreExternalTextureSourceManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreTechnique.h>

namespace Platform {

namespace {
std::unique_ptr<TheoraVideoController>& Installed() {
    static std::unique_ptr<TheoraVideoController> controller;
    return controller;
}

void Log(const std::string& text) {
    if (Ogre::LogManager::getSingletonPtr()) Ogre::LogManager::getSingleton().logMessage("Theora video: " + text);
}
} // namespace

TheoraVideoController::TheoraVideoController() {
    mPluginName = "TheoraVideoPlugin";
    mDictionaryName = SourceName;
}

TheoraVideoController::~TheoraVideoController() = default;

bool TheoraVideoController::initialise() {
    // Sets up the parameter dictionary under mDictionaryName, which the constructor has filled in
    // by now.
    addBaseParams();
    return true;
}

void TheoraVideoController::shutDown() { m_clips.clear(); }

void TheoraVideoController::createDefinedTexture(const Ogre::String& materialName, const Ogre::String& groupName) {
    // The old clip goes first because the new one creates a texture of the same name. A definition
    // that fails below therefore leaves the material without a clip.
    m_clips.erase(materialName);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName, groupName);
    if (!material) {
        Log("no material " + materialName);
        return;
    }
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::DataStreamPtr stream;
    // The material's own group is preferred; other groups are searched only when it lacks the
    // file.
    if (groups.resourceExists(groupName, mInputFileName))
        stream = groups.openResource(mInputFileName, groupName);
    else if (groups.resourceExistsInAnyGroup(mInputFileName))
        stream = groups.openResource(mInputFileName, Ogre::RGN_AUTODETECT);
    if (!stream) {
        Log("no clip " + mInputFileName);
        return;
    }
    auto decoder = std::make_unique<TheoraDecoder>();
    // The lambda holds its own reference to the stream, which keeps it open after this function
    // returns.
    if (!decoder->Open([stream](char* buffer, size_t size) { return stream->read(buffer, size); })) {
        Log(mInputFileName + " holds no Theora video");
        return;
    }
    const std::string textureName = "TheoraVideo/" + materialName;
    auto clip = std::make_unique<TheoraMovieClip>(mInputFileName, std::move(decoder), textureName, groupName);
    clip->setAutoAudioUpdate(m_autoAudioUpdate);

    // A level is an index, so level 0 needs at least one technique. With no such technique or pass
    // the texture stays unbound, but the clip is still kept.
    Ogre::Technique* technique = material->getNumTechniques() > static_cast<size_t>(mTechniqueLevel)
                                     ? material->getTechnique(static_cast<unsigned short>(mTechniqueLevel))
                                     : nullptr;
    Ogre::Pass* pass = technique && technique->getNumPasses() > static_cast<size_t>(mPassLevel)
                           ? technique->getPass(static_cast<unsigned short>(mPassLevel))
                           : nullptr;
    // Missing units are added up to the index: state level 2 on a pass with one unit creates two
    // more.
    if (pass) {
        while (pass->getNumTextureUnitStates() <= static_cast<size_t>(mStateLevel)) pass->createTextureUnitState();
        pass->getTextureUnitState(static_cast<unsigned short>(mStateLevel))->setTextureName(textureName);
    }
    // A new clip is paused, so only a playing mode needs the call. No handler is registered yet,
    // so nobody receives this start message.
    if (mMode != Ogre::TextureEffectPause) clip->changePlayMode(mMode);
    m_clips[materialName] = std::move(clip);
}

void TheoraVideoController::destroyAdvancedTexture(const Ogre::String& materialName, const Ogre::String& groupName) {
    auto found = m_clips.find(materialName);
    if (found == m_clips.end()) return;
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName, groupName);
    if (!material) material = Ogre::MaterialManager::getSingleton().getByName(materialName, Ogre::RGN_AUTODETECT);
    const std::string textureName = "TheoraVideo/" + materialName;
    // Units that name the clip's texture are blanked before the clip removes it; units with other
    // textures are left alone.
    if (material)
        for (auto* technique : material->getTechniques())
            for (auto* pass : technique->getPasses())
                for (auto* unit : pass->getTextureUnitStates())
                    if (unit->getTextureName() == textureName) unit->setBlank();
    m_clips.erase(found);
}

// The map keeps ownership: the pointer ends when the material is defined again or destroyed, or at
// shutDown.
TheoraMovieClip* TheoraVideoController::getMaterialNameClip(const Ogre::String& materialName) {
    auto found = m_clips.find(materialName);
    return found == m_clips.end() ? nullptr : found->second.get();
}

TheoraVideoController* TheoraVideoController::Install() {
    auto* manager = Ogre::ExternalTextureSourceManager::getSingletonPtr();
    if (!manager) return nullptr;
    auto& controller = Installed();
    if (!controller) {
        controller = std::make_unique<TheoraVideoController>();
        controller->initialise();
    }
    // A new Ogre root brings a manager that does not know the controller yet; with the same
    // manager a repeated call changes nothing.
    if (manager->getExternalTextureSource(SourceName) != controller.get())
        manager->setExternalTextureSource(SourceName, controller.get());
    return controller.get();
}

void TheoraVideoController::ShutDownInstalled() {
    // Only the clips go; the controller itself stays for a later Install.
    if (Installed()) Installed()->shutDown();
}

} // namespace Platform
