#pragma once
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <string>
#include <utility>
#include "UI/Menu/Screen.h"

namespace Build {
class Project;
}

namespace Build::Menu {

// The city map (screen 3): the projects on offer in a list (tutorials first,
// with the deactivated look), their estates as buttons on the map, the
// figures of the project and estate chosen, the enterprise points; its start
// leads to the first briefing. Its buttons are made on every activation and
// kept aside on deactivation.
class ScreenCityMap : public Screen {
public:
    static constexpr const char* WindowName = "CityMap";
    static constexpr const char* ListName = "CM_ProjectList_PseudoList";
    static constexpr const char* MapName = "CM_Map_Layout";
    static constexpr const char* StartButton = "CM_Start_Button";
    // The user data of a map button that stands for no project row.
    static constexpr uintptr_t NoRow = 0xdeadbeef;
    static constexpr float RowHeight = 55.0f;
    // The map's squares: 8 columns.
    static constexpr float CellWidth = 0.12232416f, CellHeight = 0.19323671f;
    static constexpr float CellMarginX = 0.013761468f, CellMarginY = 0.02173913f;

    class NoProjectSelected : public std::exception {};
    class NoEstateSelected : public std::exception {};

    explicit ScreenCityMap(Menu& menu);
    void Wire() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    // The relative place of a map square's button.
    static std::pair<float, float> MapButtonPosition(int32_t cell);
    // Throw NoProjectSelected and NoEstateSelected.
    Project& GetSelectedProject() const;
    int32_t GetSelectedEstate() const;
    void OnProjectClicked();
    void OnMapButtonClicked(uintptr_t row);
    void Start();
    const std::map<size_t, int32_t>& GetMapButtons() const { return m_mapButtons; }

private:
    void FillProjectList();
    void AddProjectButton(const std::string& name, int row, bool tutorial, float width);
    void FillMap();
    void AddMapButton(int32_t estate, uintptr_t row);
    void ShowProject(const Project& project);
    void ShowEstate(int32_t estate, bool priceHidden);
    void ShowEnterprisePoints();

    std::list<std::string> m_available;
    std::list<std::string> m_tutorials;
    std::map<size_t, int32_t> m_mapButtons; // child index in the map -> estate
    // The made buttons' clicks, which never leave the screen.
    Tarnwick::GUIEventSubscriber m_buttonConnections;
};

} // namespace Build::Menu
