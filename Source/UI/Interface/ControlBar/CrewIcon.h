#pragma once
#include <cstdint>
#include <string>

namespace CEGUI {
class Window;
}

namespace Build::BuildingConstruction {

// The icon of one crew on the crew bar: its number, its picture in the
// "Advisors" imageset and its window's name. Owns the window it makes, which
// it gives back to the widget handler (kept) when it goes.
class CrewIcon {
public:
    static constexpr float Size = 19.0f;
    static constexpr const char* ImagesetName = "Advisors";

    CrewIcon(uint8_t crewNumber, std::string imageName, std::string windowName);
    ~CrewIcon();
    CrewIcon(const CrewIcon&) = delete;
    CrewIcon& operator=(const CrewIcon&) = delete;

    // "_crewIcon_" and the number in two places: crew 5 is "_crewIcon_ 5".
    static std::string WindowNameOf(uint8_t crewNumber);

    // A static image of 19 x 19 pixels showing the picture.
    CEGUI::Window* CreateWindow();
    // Null before CreateWindow.
    CEGUI::Window* GetWindow() const;
    uint8_t GetCrewNumber() const { return m_crew; }
    const std::string& GetImageName() const { return m_image; }
    const std::string& GetWindowName() const { return m_window; }

private:
    uint8_t m_crew;
    std::string m_image;
    std::string m_window;
    bool m_made = false;
};

} // namespace Build::BuildingConstruction
