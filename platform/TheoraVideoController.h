#pragma once
#include <OgreExternalTextureSource.h>
#include <map>
#include <memory>
#include <string>
#include "TheoraMovieClip.h"

namespace Platform {

// The external texture source "ogg_video": plays the clip named by the input
// name into a texture of the material it is defined for.
class TheoraVideoController : public Ogre::ExternalTextureSource {
public:
    static constexpr const char* SourceName = "ogg_video";

    TheoraVideoController();
    ~TheoraVideoController() override;

    bool initialise() override;
    void shutDown() override; // destroys every clip

    // Opens the input name as a resource of the group and binds a clip to the material.
    void createDefinedTexture(const Ogre::String& materialName, const Ogre::String& groupName) override;
    void destroyAdvancedTexture(const Ogre::String& materialName, const Ogre::String& groupName) override;

    void setAutoAudioUpdate(bool on) { m_autoAudioUpdate = on; }
    bool getAutoAudioUpdate() const { return m_autoAudioUpdate; }
    // The clip of the material, or null.
    TheoraMovieClip* getMaterialNameClip(const Ogre::String& materialName);

    // Registers the source with the running Ogre under its name, as loading
    // the plug-in would; made again after a new Ogre root. Null without Ogre.
    static TheoraVideoController* Install();
    // Destroys the clips; before the Ogre root goes.
    static void ShutDownInstalled();

private:
    std::map<std::string, std::unique_ptr<TheoraMovieClip>> m_clips; // by material
    bool m_autoAudioUpdate = true;
};

} // namespace Platform
