/*
 * Translates between the stored graphics settings and the configuration options of the render
 * system, with a table tying each setting key to its Ogre option name. Reading turns the render
 * system's options into lists of values in settings form, and adds texture quality and bloom from
 * the settings alone. Applying goes the other way: it selects the render system first, as the
 * options on offer depend on it, then fits each setting to the offered values, stores the outcome
 * and passes it on. Resetting stores the reset values and then applies them.
 */
#include "Graphics/GraphicsOptions.h"

namespace Tarnwick::Graphics {

GraphicsOptions::GraphicsOptions(IRenderSystemAccess& renderSystem, Services services)
    : m_renderSystem(renderSystem), m_services(std::move(services)) {
    // Each entry holds the Ogre option name, the value assumed when none is stored and the value
    // written by a reset. The last two differ only for VSync.
    m_optionNames = {
        {DisplayFrequency, {"Display Frequency", "-", "-"}},
        {Resolution, {"Video Mode", "1024 x 768", "1024 x 768"}},
        {ColorDepth, {"Colour Depth", "32", "32"}},
        {Fsaa, {"FSAA", "2", "2"}},
        {VerticalSynchronization, {"VSync", "Enabled", "Disabled"}},
        {FullScreen, {"Full Screen", "Enabled", "Enabled"}},
        {TextureQuality, {"Texture Quality", "Med", "Med"}},
        {Bloom, {"Bloom", "Enabled", "Enabled"}},
        {PreferredOffscreenRenderSurface, {"RTT Preferred Mode", "FBO", "FBO"}},
    };
}

std::string GraphicsOptions::ToSettingsForm(const std::string& ogreValue) {
    if (ogreValue == "Yes") return "Enabled";
    if (ogreValue == "No") return "Disabled";
    if (ogreValue.empty()) return "-";
    return ogreValue;
}

CEGUI::String GraphicsOptions::DisplayText(const std::string& value) {
    static const std::map<std::string, int> ids = {{"Enabled", 1900}, {"Disabled", 1901}, {"-", 1921},
                                                   {"High", 1903},    {"Med", 1904},      {"Low", 1905}};
    auto it = ids.find(value);
    // Values without a text id, such as "1024 x 768", are shown as they are.
    std::string text = it != ids.end() ? m_services.getText(it->second) : value;
    // The cast makes CEGUI decode the text as UTF-8; given plain chars, it would take each byte
    // for a character of its own.
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

GraphicsOptionList GraphicsOptions::GetOptions() {
    GraphicsOptionList list;
    Ogre::ConfigOptionMap options = m_renderSystem.GetConfigOptions();
    bool windowed = false;
    auto fullScreen = options.find("Full Screen");
    if (fullScreen != options.end()) windowed = fullScreen->second.currentValue == "No";
    for (const auto& [name, option] : options) {
        const std::string* key = nullptr;
        for (const auto& [k, n] : m_optionNames)
            if (n.ogreName == name) {
                key = &k;
                break;
            }
        if (!key) continue;
        GraphicsOption& entry = list[*key];
        for (const std::string& possible : option.possibleValues) {
            std::string value = possible;
            // A window has no frequency of its own, so each possible value becomes "-" and the
            // map, which ignores repeated keys, ends up with that single entry.
            if (name == "Display Frequency" && windowed) value.clear();
            value = ToSettingsForm(value);
            if (possible == option.currentValue) entry.current = value;
            entry.values.emplace(value, DisplayText(value));
        }
    }
    GraphicsOption& texture = list[TextureQuality];
    for (const char* v : {"High", "Med", "Low"}) texture.values.emplace(v, DisplayText(v));
    texture.current = GetSetting(TextureQuality, "Med");
    GraphicsOption& bloom = list[Bloom];
    for (const char* v : {"Enabled", "Disabled"}) bloom.values.emplace(v, DisplayText(v));
    bloom.current = GetSetting(Bloom, "Enabled");
    return list;
}

namespace {
// "1024 x 768" and GL's "1024 x  768" name the same mode.
std::string CollapseBlanks(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != ' ' || (!result.empty() && result.back() != ' ')) result.push_back(c);
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}
} // namespace

// Fits the stored setting to the offered values: an exact match wins, then one that differs only
// in blanks, and failing both the current value stands. The result is stored, so this call writes
// as well as reads. With "1024 x 768" stored and "1024 x  768" offered, the offered spelling is
// returned and saved.
std::string GraphicsOptions::GetOptionValue(const std::string& key, const std::string& defaultValue) {
    GraphicsOptionList list = GetOptions();
    GraphicsOption entry;
    auto it = list.find(key);
    if (it != list.end()) entry = it->second;
    std::string value = GetSetting(key, defaultValue);
    if (entry.values.count(value)) {
        entry.current = value;
    } else {
        for (const auto& [offered, text] : entry.values)
            if (CollapseBlanks(offered) == CollapseBlanks(value)) entry.current = offered;
    }
    SetSetting(key, entry.current);
    return entry.current;
}

bool GraphicsOptions::ApplyGraphicsSettings() {
    std::string name = GetSetting(Renderer, DefaultRenderer);
    // With an unknown renderer nothing is selected and no setting is changed; the log tells
    // whether another render system is in use.
    if (!m_renderSystem.HasRenderSystem(name)) {
        std::string current = m_renderSystem.GetCurrentRenderSystemName();
        if (!current.empty())
            m_renderSystem.LogMessage("WARNING: Renderer \"" + name +
                                      "\" (specified in Settings.xml) not found. Trying to use render system \"" +
                                      current + "\"");
        else
            m_renderSystem.LogMessage("FATAL ERROR: Renderer \"" + name + "\" (specified in Settings.xml) not found.");
        return false;
    }
    SetSetting(Renderer, name);
    m_renderSystem.SelectRenderSystem(name);
    // Full Screen must come before Display Frequency, because GetOptions reads the render system's
    // current mode to decide whether the frequencies turn into "-".
    for (const char* key : {Resolution, ColorDepth, VerticalSynchronization, FullScreen, DisplayFrequency, Fsaa,
                            PreferredOffscreenRenderSurface}) {
        const OptionName& option = m_optionNames.at(key);
        std::string value = GetOptionValue(key, option.readDefault);
        std::string ogreValue = value;
        if (option.ogreName == "VSync" || option.ogreName == "Full Screen")
            ogreValue = value == "Enabled" ? "Yes" : "No";
        else if (option.ogreName == "Display Frequency" && value == "-")
            ogreValue.clear();
        // Ogre throws on an option its render system does not have.
        Ogre::ConfigOptionMap options = m_renderSystem.GetConfigOptions();
        // The options are fetched anew in each round, as setting one can change what the render
        // system offers for the others.
        if (!options.count(option.ogreName)) continue;
        m_renderSystem.SetConfigOption(option.ogreName, ogreValue);
    }
    // These two are not passed to the render system; the calls are made because they store the
    // setting, or its default when there is none.
    GetOptionValue(TextureQuality, m_optionNames.at(TextureQuality).readDefault);
    GetOptionValue(Bloom, m_optionNames.at(Bloom).readDefault);
    return true;
}

bool GraphicsOptions::ResetGraphicsSettings() {
    std::string current = m_renderSystem.GetCurrentRenderSystemName();
    if (!current.empty()) {
        for (const auto& [key, option] : m_optionNames) SetSetting(key, option.resetValue);
        // The renderer in use is stored along with the reset values, so that applying them selects
        // it again and not another one named in the settings.
        SetSetting(Renderer, current);
    }
    ApplyGraphicsSettings();
    return true;
}

} // namespace Tarnwick::Graphics
