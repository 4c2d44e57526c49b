/*
 * Offers the ways to start a new game: career leads to the city map, while the sandbox button is
 * disabled.
 */
#include "UI/Menu/ScreenNewGame.h"
#include <CEGUI/Window.h>
#include "Mechanics/Projects/ProjectManager.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

ScreenNewGame::ScreenNewGame(Menu& menu) : Screen(menu, true) { LoadImageset("NewGameMenu"); }

void ScreenNewGame::Wire() {
    Screen::Wire();
    OnLeftClick("NewGame_BackToRoot", [this] { m_menu.ShowScreen(Menu::RootScreen); });
    OnLeftClick("NewGame_Career", [this] {
        // Set before the screen changes, so the city map is already shown in career mode.
        ProjectManager::GetInstance().SetMode(ProjectManager::CareerMode);
        m_menu.ShowScreen(Menu::CityMapScreen);
    });
    GetWidget("NewGame_Sandbox")->setEnabled(false);
}

void ScreenNewGame::Escape() { m_menu.ShowScreen(Menu::RootScreen); }

} // namespace Build::Menu
