#pragma once
#include <OGRE/OgreConfigOptionMap.h>
#include <functional>
#include <map>
#include <string>
#include "Graphics/GraphicsOption.h"

namespace Tarnwick::Graphics {

// What the graphics options need of Ogre's root and its render system.
class IRenderSystemAccess {
public:
    virtual ~IRenderSystemAccess() = default;
    virtual bool HasRenderSystem(const std::string& name) = 0;
    virtual void SelectRenderSystem(const std::string& name) = 0;
    // The render system in use, empty when none.
    virtual std::string GetCurrentRenderSystemName() = 0;
    virtual Ogre::ConfigOptionMap GetConfigOptions() = 0;
    virtual void SetConfigOption(const std::string& name, const std::string& value) = 0;
    virtual void LogMessage(const std::string& message) = 0;
};

// The bridge between the graphics settings, kept in the player's words under
// /SETTINGS/GFX/, and the render system's configuration options.
class GraphicsOptions {
public:
    struct Services {
        std::function<std::string(const std::string& key, const std::string& defaultValue)> getSetting;
        std::function<void(const std::string& key, const std::string& value)> setSetting;
        std::function<std::string(int id)> getText; // UTF-8
    };

    static constexpr const char* Renderer = "/SETTINGS/GFX/RENDERER";
    // The render system of settings that name none: the GL one that plugins.cfg loads.
    static constexpr const char* DefaultRenderer = "OpenGL Rendering Subsystem";
    static constexpr const char* DisplayFrequency = "/SETTINGS/GFX/DISPLAY_FREQUENCY";
    static constexpr const char* Resolution = "/SETTINGS/GFX/RESOLUTION";
    static constexpr const char* ColorDepth = "/SETTINGS/GFX/COLOR_DEPTH";
    static constexpr const char* Fsaa = "/SETTINGS/GFX/FSAA";
    static constexpr const char* VerticalSynchronization = "/SETTINGS/GFX/VERTICAL_SYNCHRONIZATION";
    static constexpr const char* FullScreen = "/SETTINGS/GFX/FULL_SCREEN";
    static constexpr const char* TextureQuality = "/SETTINGS/GFX/TEXTURE_QUALITY";
    static constexpr const char* Bloom = "/SETTINGS/GFX/BLOOM";
    static constexpr const char* PreferredOffscreenRenderSurface = "/SETTINGS/GFX/PREFERRED_OFFSCREEN_RENDERSURFACE";

    struct OptionName {
        std::string ogreName;
        std::string readDefault;
        std::string resetValue;
    };

    GraphicsOptions(IRenderSystemAccess& renderSystem, Services services);

    GraphicsOptionList GetOptions();
    std::string GetOptionValue(const std::string& key, const std::string& defaultValue);
    bool ApplyGraphicsSettings();
    bool ResetGraphicsSettings();

    const std::map<std::string, OptionName>& GetOptionNames() const { return m_optionNames; }
    // "Enabled"/"Disabled" for Ogre's "Yes"/"No", "-" for an empty value.
    static std::string ToSettingsForm(const std::string& ogreValue);
    CEGUI::String DisplayText(const std::string& value);
    std::string GetSetting(const std::string& key, const std::string& defaultValue) {
        return m_services.getSetting(key, defaultValue);
    }
    void SetSetting(const std::string& key, const std::string& value) { m_services.setSetting(key, value); }
    std::string GetText(int id) { return m_services.getText(id); }

private:
    IRenderSystemAccess& m_renderSystem;
    Services m_services;
    std::map<std::string, OptionName> m_optionNames;
};

} // namespace Tarnwick::Graphics
