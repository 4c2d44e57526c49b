#pragma once
#include <CEGUI/String.h>
#include <list>
#include <string>
#include <utility>

namespace CEGUI {
class Font;
class Window;
} // namespace CEGUI

namespace Build {

// Short status lines over the game view, each for a given time, one under
// the other in the order they came, without frame or background and without
// catching the mouse, in an area the settings fix. Owns its text window.
class InfoTextDisplay {
public:
    static constexpr const char* RectKey = "/SETTINGS/INFO/TEXTDISPLAY_RECT";
    static constexpr const char* RectDefault = "20,80,80,95";
    static constexpr const char* FontKey = "/SETTINGS/INFO/TEXTDISPLAY_FONT";
    static constexpr const char* FontDefault = "Tahoma-12";
    static constexpr const char* ColourKey = "/SETTINGS/INFO/TEXTDISPLAY_COLOUR";
    static constexpr const char* ColourDefault = "1.0,1.0,1.0,1.0";
    static constexpr const char* WindowName = "display";

    // The window goes under the parent.
    explicit InfoTextDisplay(CEGUI::Window* parent);
    ~InfoTextDisplay();
    InfoTextDisplay(const InfoTextDisplay&) = delete;
    InfoTextDisplay& operator=(const InfoTextDisplay&) = delete;

    void AddText(const CEGUI::String& text, float seconds);
    // Every frame: the lines, each followed by a line break; a line whose time
    // runs out in this frame is shown once more and then dropped.
    void Update();
    void Update(float frameSeconds);

    // Four comma-separated numbers; a missing or unreadable one is 0.
    static void ParseFourFloats(const std::string& text, float values[4]);

    CEGUI::Window* GetWindow() const { return m_display; }
    // The font of the setting, when CEGUI has one of that name.
    const CEGUI::Font* GetFont() const { return m_font; }

private:
    const CEGUI::Font* m_font = nullptr;
    std::list<std::pair<CEGUI::String, float>> m_lines;
    CEGUI::Window* m_display = nullptr;
};

} // namespace Build
