/*
 * Acts as a junction between the option pages and the menu above them. Each button hands
 * ShowScreenFor a pair of screens, the in-game one first and the main menu's second, so one window
 * serves both menus. Both ways back, the button and Escape, save the settings first.
 */
#include "UI/Menu/ScreenOptions.h"
#include <CEGUI/CEGUI.h>
#include "Core/Shell/GameEngine.h"
#include "Settings.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

ScreenOptions::ScreenOptions(Menu& menu) : Screen(menu, true) {
    // Only the main menu's hub has its picture.
    if (GameEngine::GetInstance().GetCurrentLevelName().empty()) LoadImageset("OptionsMap");
}

void ScreenOptions::Wire() {
    Screen::Wire();
    OnLeftClick("OW_Video", [this] { m_menu.ShowScreenFor(Menu::InGameVideoScreen, Menu::VideoScreen); });
    OnLeftClick("OW_Audio", [this] { m_menu.ShowScreenFor(Menu::InGameAudioScreen, Menu::AudioScreen); });
    OnLeftClick("OW_Game", [this] { m_menu.ShowScreenFor(Menu::InGameGameOptionsScreen, Menu::GameOptionsScreen); });
    OnLeftClick("OW_KeyShortCuts",
                [this] { m_menu.ShowScreenFor(Menu::InGameShortcutsScreen, Menu::ShortcutsScreen); });
    AddConnection(GetWidget("OW_Back")->subscribeEvent(CEGUI::Window::EventMouseClick, [this](const CEGUI::EventArgs& args) {
        Tarnwick::Settings::GetInstance().Save();
        if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton)
            m_menu.ShowScreenFor(Menu::InGameRootScreen, Menu::RootScreen);
        return true;
    }));
}

void ScreenOptions::Escape() {
    // Escape leaves without passing through the Back button's handler, so it needs its own save;
    // without it, changes made on the pages would not be written on this way out.
    Tarnwick::Settings::GetInstance().Save();
    m_menu.ShowScreenFor(Menu::InGameRootScreen, Menu::RootScreen);
}

} // namespace Build::Menu
