/*
 * Connects the buttons of the in-game menu to the other menu screens, to closing the menu and to
 * the way back to the main menu.
 */
#include "UI/Menu/ScreenInGameRoot.h"
#include <CEGUI/Window.h>
#include "Core/Shell/GameEngine.h"
#include "Sound/SoundManager.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

void ScreenInGameRoot::Wire() {
    Screen::Wire();
    // Read once, here: nothing in this class sets the two buttons again on a later activation.
    const bool saveAllowed = GameEngine::GetInstance().IsSaveAllowed();
    OnLeftClick("IGM_Resume", [this] { m_menu.Close(); });
    OnLeftClick("IGM_Load", [this] { m_menu.ShowScreen(Menu::InGameLoadScreen); });
    OnLeftClick("IGM_Save", [this] { m_menu.ShowScreen(Menu::SaveScreen); });
    GetWidget("IGM_Load")->setEnabled(saveAllowed);
    GetWidget("IGM_Save")->setEnabled(saveAllowed);
    OnLeftClick("IGM_Option", [this] { m_menu.ShowScreen(Menu::InGameOptionsScreen); });
    OnLeftClick("IGM_Quit", [] {
        Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
        // Quitting only asks at first. The level is left and the music stopped in the yes handler,
        // which captures nothing and so does not depend on this screen.
        auto* box = new InfoBox(InfoBox::Question, texts.GetTextForName("566"), texts.GetTextForName("2127"));
        box->yesSignal.connect([](const CEGUI::EventArgs&) {
            GameEngine::GetInstance().SetNextState(GameEngine::StateMainMenu);
            Tarnwick::Sound::SoundManager::GetInstance().StopMusic();
        });
    });
}

void ScreenInGameRoot::Escape() { m_menu.Close(); }

} // namespace Build::Menu
