/*
 * Lets the player pair a project with an estate and take them to the first briefing. Activate
 * copies the project lists from ProjectManager and builds radio buttons for projects and estates;
 * Deactivate destroys them, while the fixed buttons stay wired from Wire on. List and map are
 * linked by a row number in each button's user data: tutorials first, then available projects. A
 * click on one side may select the matching button on the other and fills the description panels.
 * Start reads the selection back from the buttons, as no separate copy of it is kept.
 */
#include "UI/Menu/ScreenCityMap.h"
#include <CEGUI/CEGUI.h>
#include <cmath>
#include "ButtonEx.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "RadioButtonEx.h"
#include "Settings.h"
#include "StaticLayout.h"
#include "TLFrame.h"
#include "TLMetrics.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

namespace TL = CEGUI::TLMetrics;

namespace {
Tarnwick::LocalizedWidgetManager& Texts() { return Tarnwick::LocalizedWidgetManager::GetInstance(); }

CEGUI::String TextWith(const char* id, const char* placeholder, long value) {
    return Texts().GetTextWithValue(id, placeholder, std::to_string(value));
}

// The buttons of a layout window, in child order.
template <class Visit> void ForEachButton(CEGUI::Window* parent, Visit visit) {
    // The visitor gets the child index, which also counts children that are not radio buttons.
    // There is no early stop.
    for (size_t i = 0; i < parent->getChildCount(); ++i)
        if (auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(parent->getChildAtIdx(i))) visit(i, *button);
}

// The row number itself is kept in the pointer, so nothing is owned or freed.
uintptr_t RowOf(const CEGUI::Window& button) { return reinterpret_cast<uintptr_t>(button.getUserData()); }
} // namespace

ScreenCityMap::ScreenCityMap(Menu& menu) : Screen(menu, true) {
    LoadImageset("CityMap");
    LoadImageset("Map");
}

void ScreenCityMap::Wire() {
    Screen::Wire();
    // Wired once: these clicks leave the screen, and a CEGUI event must not
    // lose the slot it is calling.
    OnLeftClick(StartButton, [this] { Start(); });
    OnLeftClick("CM_Back_Button", [this] { m_menu.ShowScreen(Menu::NewGameScreen); });
    OnAnyClick("CM_History_Button", [this] { m_menu.ShowScreen(Menu::HistoryScreen); });
}

void ScreenCityMap::Activate() {
    Screen::Activate();
    GetWidget(StartButton)->setEnabled(false);
    GetWidget("CM_Viewer_Button")->setVisible(false);
    GetWidget("CM_History_Button")->setVisible(true);

    ProjectManager& projects = ProjectManager::GetInstance();
    // These copies stay fixed until the next activation. Button rows index into them, so changing
    // them without filling the list and map again would make rows name other projects.
    m_available = projects.GetAvailableProjects();
    m_tutorials = projects.GetTutorialProjects();
    if (projects.GetMode() == ProjectManager::CareerMode) {
        // The notice appears when none of the available projects is a campaign or has a tutorial,
        // which includes an empty list.
        bool offered = false;
        for (const std::string& name : m_available) {
            const Project& project = projects.GetProject(name);
            offered = offered || project.IsCampaign() || project.HasTutorial();
        }
        if (!offered) new InfoBox(InfoBox::Notice, "", Texts().GetText(std::string("_2077")));
    }
    FillProjectList();
    FillMap();
    ShowEnterprisePoints();
}

void ScreenCityMap::Deactivate() {
    Screen::Deactivate();
    // The handlers are dropped before their buttons are destroyed. Child 0 is taken each time
    // since the remaining children move down.
    m_buttonConnections.DisconnectAll();
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    for (const char* parent : {ListName, MapName}) {
        CEGUI::Window* window = GetWidget(parent);
        while (window->getChildCount() > 0) widgets.DestroyWidget(window->getChildAtIdx(0), true);
    }
    m_mapButtons.clear();
}

void ScreenCityMap::Escape() { m_menu.ShowScreen(Menu::NewGameScreen); }

void ScreenCityMap::FillProjectList() {
    auto* list = static_cast<CEGUI::StaticLayout*>(GetWidget(ListName));
    const float width = std::floor(GetWidget("CM_ProjectList_Layout")->getPixelSize().d_width - 40.0f);
    int row = 0;
    // Tutorials come first and the row runs on into the available projects. FillMap numbers in the
    // same order, and GetSelectedProject undoes it.
    for (const std::string& name : m_tutorials) AddProjectButton(name, row++, true, width);
    for (const std::string& name : m_available) AddProjectButton(name, row++, false, width);
    const float total = float(m_tutorials.size() + m_available.size());
    list->setMaxSize(TL::AbsoluteSize(width, total * 2 * RowHeight));
    list->setSize(TL::AbsoluteSize(width, total * RowHeight));
    if (total > 0)
        list->SetGridSize(unsigned(total), 1);
    else
        list->SetGridSize(1, 1);
    list->DoLayout();
}

void ScreenCityMap::AddProjectButton(const std::string& name, int row, bool tutorial, float width) {
    // OnProjectClicked finds this button again by the project's key and the same suffix, so the
    // listed names have to be the keys.
    auto* button = static_cast<CEGUI::RadioButtonEx*>(
        Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget("TambleLook/RadioButton", name + "_button_city"));
    const Project& project = ProjectManager::GetInstance().GetProject(name);
    button->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(project.GetName().c_str())));
    button->setSelected(false);
    button->setUserData(reinterpret_cast<void*>(uintptr_t(row)));
    button->SetVerticalTextAlignment(CEGUI::ButtonEx::VerticalTextAlignment(1));
    button->setSize(TL::AbsoluteSize(width, RowHeight));
    // Tutorials wear the frames and fill named as deactivated in both normal and hover state, yet
    // stay enabled and clickable.
    if (tutorial) {
        const char* const names[8] = {"ButtonDesactivedTopLeft",     "ButtonDesactivedTopRight",
                                      "ButtonDesactivedBottomLeft",  "ButtonDesactivedBottomRight",
                                      "ButtonDesactivedLeft",        "ButtonDesactivedTop",
                                      "ButtonDesactivedRight",       "ButtonDesactivedBottom"};
        const CEGUI::TLFrame frame = CEGUI::TLFrameOfImages("TambleLook", names);
        button->SetNormalFrame(frame);
        button->SetHoverFrame(frame);
        const CEGUI::Image* fill = &CEGUI::ImageManager::getSingleton().get("TambleLook/ButtonDesactivedFill");
        button->SetNormalBackground(fill);
        button->SetHoverBackground(fill);
    }
    m_buttonConnections.AddConnection(
        button->subscribeEvent(CEGUI::Window::EventMouseClick, [this](const CEGUI::EventArgs& args) {
            if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) OnProjectClicked();
            return true;
        }));
    GetWidget(ListName)->addChild(button);
}

void ScreenCityMap::FillMap() {
    m_mapButtons.clear();
    ProjectManager& projects = ProjectManager::GetInstance();
    auto addFor = [&](const std::string& name, uintptr_t row) {
        const Project& project = projects.GetProject(name);
        // Only a project with a single estate can be told from its map button; several estates get
        // NoRow, and a click on one leaves the list's selection alone.
        if (project.HasSingleEstate()) {
            AddMapButton(project.GetEstate(), row);
        } else {
            for (int32_t estate : project.GetEstates()) AddMapButton(estate, NoRow);
        }
    };
    // Free mode gives its map buttons NoRow and does not add the tutorials' estates.
    if (projects.GetMode() == ProjectManager::FreeMode) {
        for (const std::string& name : m_available) addFor(name, NoRow);
        return;
    }
    uintptr_t row = 0;
    // The row advances for projects of several estates too, or the numbers would drift from those
    // of the list.
    for (const std::string& name : m_tutorials) addFor(name, row++);
    for (const std::string& name : m_available) addFor(name, row++);
}

// Cells run left to right in rows of eight: cell 19 is column 19 % 8 = 3 of row 19 / 8 = 2, both
// counted from 0.
std::pair<float, float> ScreenCityMap::MapButtonPosition(int32_t cell) {
    return {float(cell % 8) * CellWidth + CellMarginX, float(cell / 8) * CellHeight + CellMarginY};
}

void ScreenCityMap::AddMapButton(int32_t estate, uintptr_t row) {
    const LevelMetrics& metrics = m_menu.GetLevelMetrics();
    // An estate the level metrics do not hold has no square on the map.
    if (estate < 0 || size_t(estate) >= metrics.GetSize() || metrics.GetEntry(estate).name.empty()) return;
    CEGUI::Window* map = GetWidget(MapName);
    // The widget name depends on the estate alone, so a second project on it asks for the same
    // widget, which keeps the row of the first.
    auto* button = static_cast<CEGUI::RadioButtonEx*>(Tarnwick::GUIWidgetHandler::GetInstance().CreateWidget(
        "TambleLook/RadioButton", std::to_string(estate) + "_button_map"));
    // A kept button comes back: the same estate for two projects is one button.
    if (button->getParent() == map) return;
    map->addChild(button);
    const auto [x, y] = MapButtonPosition(metrics.GetEntry(estate).mapCase);
    button->setSelected(false);
    button->setPosition(TL::RelativePoint(x, y));
    button->setSize(TL::RelativeSize(CellWidth, CellHeight));
    button->SetStandardizedFrame("Map", "ButtonSiteProject", 7);
    button->setUserData(reinterpret_cast<void*>(row));
    m_buttonConnections.AddConnection(
        button->subscribeEvent(CEGUI::Window::EventMouseClick, [this, button](const CEGUI::EventArgs& args) {
            if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton)
                OnMapButtonClicked(RowOf(*button));
            return true;
        }));
    // addChild puts the button last, so its index is the count less one: the tenth child gets key
    // 9. The keys hold as long as no child is removed before Deactivate.
    m_mapButtons[map->getChildCount() - 1] = estate;
}

// Throws NoProjectSelected rather than returning null, also when a row lies past both lists. With
// 2 tutorials and 3 available projects, row 3 becomes index 3 - 2 = 1 of the available ones.
Project& ScreenCityMap::GetSelectedProject() const {
    CEGUI::Window* list = GetWidget(ListName);
    for (size_t i = 0; i < list->getChildCount(); ++i) {
        auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(list->getChildAtIdx(i));
        if (!button || !button->isSelected()) continue;
        size_t row = RowOf(*button);
        auto name = m_tutorials.begin();
        if (row < m_tutorials.size()) {
            std::advance(name, long(row));
        } else {
            name = m_available.begin();
            row -= m_tutorials.size();
            if (row >= m_available.size()) break;
            std::advance(name, long(row));
        }
        return ProjectManager::GetInstance().GetProject(*name);
    }
    throw NoProjectSelected();
}

int32_t ScreenCityMap::GetSelectedEstate() const {
    CEGUI::Window* map = GetWidget(MapName);
    for (size_t i = 0; i < map->getChildCount(); ++i) {
        auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(map->getChildAtIdx(i));
        auto estate = m_mapButtons.find(i);
        if (button && button->isSelected() && estate != m_mapButtons.end()) return estate->second;
    }
    throw NoEstateSelected();
}

void ScreenCityMap::OnProjectClicked() {
    // Enabled ahead of the checks and taken back at the end for a project of several estates with
    // none picked on the map.
    GetWidget(StartButton)->setEnabled(true);
    Project* project = nullptr;
    try {
        project = &GetSelectedProject();
    } catch (const NoProjectSelected&) {
        return;
    }
    ShowProject(*project);
    if (project->HasSingleEstate()) {
        const uintptr_t row = RowOf(*GetWidget(project->GetKey() + "_button_city"));
        // The visit cannot stop early, so the flag makes the first button of the row the only one
        // selected here.
        bool found = false;
        ForEachButton(GetWidget(MapName), [&](size_t, CEGUI::RadioButtonEx& button) {
            if (found || RowOf(button) != row) return;
            found = true;
            if (!button.isSelected()) button.setSelected(true);
        });
        if (found) ShowEstate(project->GetEstate(), true);
        return;
    }
    bool anySelected = false;
    ForEachButton(GetWidget(MapName),
                  [&](size_t, CEGUI::RadioButtonEx& button) { anySelected = anySelected || button.isSelected(); });
    if (!anySelected) GetWidget(StartButton)->setEnabled(false);
}

void ScreenCityMap::OnMapButtonClicked(uintptr_t row) {
    bool priceHidden = false;
    // The list's selection stays as it is in this branch; a project already selected makes Start
    // available, and with none the throw comes before setEnabled.
    if (ProjectManager::GetInstance().GetMode() != ProjectManager::CareerMode || row == NoRow) {
        try {
            const Project& project = GetSelectedProject();
            GetWidget(StartButton)->setEnabled(true);
            ShowProject(project);
        } catch (const NoProjectSelected&) {
        }
    } else {
        ForEachButton(GetWidget(ListName), [&](size_t, CEGUI::RadioButtonEx& button) {
            if (RowOf(button) == row && !button.isSelected()) {
                // Selecting by code does not loop back into OnProjectClicked, which is subscribed
                // to mouse clicks.
                button.setSelected(true);
                GetWidget(StartButton)->setEnabled(true);
            }
        });
        try {
            const Project& project = GetSelectedProject();
            ShowProject(project);
            priceHidden = project.HasSingleEstate();
        } catch (const NoProjectSelected&) {
        }
    }
    // The estate is shown even when no project is selected; its price is hidden only when this
    // click led to a project with a single estate.
    try {
        ShowEstate(GetSelectedEstate(), priceHidden);
    } catch (const NoEstateSelected&) {
    }
}

void ScreenCityMap::ShowProject(const Project& project) {
    GetWidget("CM_Project_TextDesc")->setText(
        CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(project.GetName().c_str())));
    GetWidget("CM_Project_TextBudget")->setText(TextWith("_1654", "%budget", long(project.GetBudget())));
    GetWidget("CM_Project_TextDelay")->setText(TextWith("_1655", "%months", long(project.GetTime())));
    GetWidget("CM_Project_Layout")->setEnabled(true);
}

void ScreenCityMap::ShowEstate(int32_t estate, bool priceHidden) {
    const LevelMetrics& metrics = m_menu.GetLevelMetrics();
    // An estate may come straight from a project here, not from a map button, so its range is
    // checked again.
    if (estate < 0 || size_t(estate) >= metrics.GetSize()) return;
    const LevelMetricsEntry& entry = metrics.GetEntry(estate);
    const long unit = Tarnwick::Settings::GetInstance().GetInt("/SETTINGS/ENVIRONMENT/BLOCK_UNITHEIGHT", 3);
    // The depth is multiplied by the unit: with a unit of 3 and a depth of 4 the text says 3 * 4 -
    // 1 = 11.
    GetWidget("CM_Project_TextWater")->setText(TextWith("_1657", "%water_depth", unit * entry.groundWaterDepth - 1));
    GetWidget("CM_Project_TextRock")->setText(TextWith("_1658", "%rock_depth", unit * entry.hardRockDepth - 1));
    GetWidget("CM_Project_TextEstateCost")->setText(TextWith("_1659", "%price", 1000));
    // The area picks the text by offset: area 2 gives _1682.
    GetWidget("CM_Project_TextEstateType")->setText(Texts().GetText("_" + std::to_string(entry.area + 1680)));
    GetWidget("CM_Estate_Layout")->setEnabled(true);
    GetWidget("CM_Project_TextEstateCost")->setVisible(!priceHidden);
}

void ScreenCityMap::ShowEnterprisePoints() {
    ProjectManager& projects = ProjectManager::GetInstance();
    const long points = projects.GetMode() == ProjectManager::FreeMode
                            ? 1000
                            : long(GameEngine::GetInstance().GetPlayerProfile().GetPoints());
    CEGUI::Window* label = GetWidget("CM_TextZone_Label");
    label->setText(TextWith("_1652", "%entreprise_pts", points));
    label->setVisible(projects.GetMode() != ProjectManager::FreeMode);
}

void ScreenCityMap::Start() {
    try {
        Project& project = GetSelectedProject();
        // Without a selected estate the project keeps the one it has.
        try {
            const int32_t estate = GetSelectedEstate();
            if (project.GetEstate() != estate) project.SetChosenEstate(estate);
        } catch (const NoEstateSelected&) {
        }
        // The project becomes current before the briefing is shown, because that screen's Activate
        // reads the current project.
        ProjectManager::GetInstance().SetCurrentProject(project.GetKey());
        if (ProjectManager::GetInstance().GetMode() != 1) m_menu.ShowScreen(Menu::BriefingAlphaScreen);
    } catch (const NoProjectSelected&) {
    }
}

} // namespace Build::Menu
