/*
 * Sets up the menu for the ids RootScreen to ShortcutsScreen and opens it at the root.
 */
#include "UI/Menu/MainMenu.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

MainMenu::MainMenu() : MainMenu(&CreateScreen) {}

MainMenu::MainMenu(const ScreenFactory& factory) : Menu(Name, RootScreen, ShortcutsScreen + 1, false, factory) {}

void MainMenu::Open() { ShowScreen(RootScreen); }

} // namespace Build::Menu
