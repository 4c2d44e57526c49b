/*
 * Adds to the shared menu what a pause needs: Open raises the root window once the first screen is
 * active, and Close ends the current screen before hiding that window and resuming the game.
 */
#include "UI/Menu/InGameMenu.h"
#include <CEGUI/Window.h>
#include "Core/Shell/GameEngine.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

InGameMenu::InGameMenu() : InGameMenu(&CreateScreen) {}

InGameMenu::InGameMenu(const ScreenFactory& factory)
    : Menu(Name, InGameRootScreen, InGameShortcutsScreen + 1, true, factory) {}

void InGameMenu::Open() {
    Menu::Open();
    CEGUI::Window* root = Screen::GetWidget(RootWindowName);
    root->setVisible(true);
    root->setAlwaysOnTop(true);
}

void InGameMenu::Close() {
    Menu::Close();
    Screen::GetWidget(RootWindowName)->setVisible(false);
    GameEngine::GetInstance().Resume();
}

} // namespace Build::Menu
