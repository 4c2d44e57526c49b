/*
 * Fills two text widgets from the current project each time the screen is shown, so a project
 * chosen on the city map appears without wiring again. Its two buttons are wired with the second
 * briefing and the city map, where Escape also goes.
 */
#include "UI/Menu/ScreenBriefingAlpha.h"
#include <CEGUI/Window.h>
#include "Mechanics/Projects/ProjectManager.h"
#include "UI/Menu/BriefingButtons.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

namespace {
// The cast selects the CEGUI constructor that decodes UTF-8 rather than taking each byte as a
// character.
CEGUI::String Utf8(const std::string& text) { return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str())); }
} // namespace

ScreenBriefingAlpha::ScreenBriefingAlpha(Menu& menu) : Screen(menu, true) { LoadImageset("BriefingMap"); }

void ScreenBriefingAlpha::Wire() {
    Screen::Wire();
    BriefingButtons::Wire(*this, {"SCA_Yes", "ButtonProjectArrowRight", Menu::BriefingBetaScreen},
                          {"SCA_No", "ButtonProjectCross", Menu::CityMapScreen});
}

void ScreenBriefingAlpha::Activate() {
    Screen::Activate();
    const Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    GetWidget("SC_Alpha")->setText(Utf8(project.GetName()));
    GetWidget("SCA_Text")->setText(Utf8(project.GetDescription()));
}

void ScreenBriefingAlpha::Escape() { m_menu.ShowScreen(Menu::CityMapScreen); }

} // namespace Build::Menu
