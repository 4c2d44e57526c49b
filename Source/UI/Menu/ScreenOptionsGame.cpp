/*
 * Keeps three check boxes, their settings and the running game in step. A box's change event
 * passes the new state to the message manager or the game interface, while Apply sets the boxes
 * and writes the settings. Activate takes a snapshot of the settings, which Escape applies again.
 */
#include "UI/Menu/ScreenOptionsGame.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Shell/GameEngine.h"
#include "Settings.h"
#include <CEGUI/widgets/ToggleButton.h>
#include "UI/Interface/GameUI.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

// The boxes are the widget set's check boxes, on CEGUI's own toggle button.
using CEGUI::ToggleButton;

namespace {
ToggleButton& Box(const char* name) { return *static_cast<ToggleButton*>(Screen::GetWidget(name)); }
} // namespace

void ScreenOptionsGame::Wire() {
    Screen::Wire();
    OnLeftClick("OGW_Cancel", [this] { Escape(); });
    OnLeftClick("OGW_Ok", [this] {
        // Ticking a box has so far reached the running game but not the settings; this call stores
        // the three states.
        Apply(Box("OGW_Advisor").isSelected(), Box("OGW_Arrow").isSelected(), Box("OGW_Help").isSelected());
        m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
    });
    // Reset writes the settings straight away, but leaves the snapshot alone. With the arrow
    // stored as false, Reset makes it true and a following Cancel makes it false again.
    OnLeftClick("OGW_Reset", [this] { Apply(true, true, true); });
    OnEvent("OGW_Advisor", ToggleButton::EventSelectStateChanged,
            [] { InfoMessageManager::GetInstance().SetShowFlag(Box("OGW_Advisor").isSelected()); });
    OnEvent("OGW_Arrow", ToggleButton::EventSelectStateChanged, [] {
        // There may be no game interface, in which case the choice waits in the box until OK
        // stores it.
        if (std::shared_ptr<GameUI> ui = GameEngine::GetInstance().GetGameUI())
            ui->SetArrowsShown(Box("OGW_Arrow").isSelected());
    });
    OnEvent("OGW_Help", ToggleButton::EventSelectStateChanged, [] {
        if (std::shared_ptr<GameUI> ui = GameEngine::GetInstance().GetGameUI())
            ui->SetHighlightShown(Box("OGW_Help").isSelected());
    });
}

void ScreenOptionsGame::Activate() {
    Screen::Activate();
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // A missing key counts as true. The values must be read before Apply, which writes to the same
    // keys.
    m_advisor = settings.GetBool(AdvisorKey, true);
    m_arrow = settings.GetBool(ArrowKey, true);
    m_help = settings.GetBool(HelpKey, true);
    Apply(m_advisor, m_arrow, m_help);
}

void ScreenOptionsGame::Escape() {
    Apply(m_advisor, m_arrow, m_help);
    m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
}

// The running game is reached through the boxes: setSelected raises the change event when the
// state differs, and the handlers from Wire pass it on. A box already in the wanted state raises
// nothing, though its setting is still written.
void ScreenOptionsGame::Apply(bool advisor, bool arrow, bool help) {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    Box("OGW_Advisor").setSelected(advisor);
    settings.SetBool(AdvisorKey, advisor);
    Box("OGW_Arrow").setSelected(arrow);
    settings.SetBool(ArrowKey, arrow);
    Box("OGW_Help").setSelected(help);
    settings.SetBool(HelpKey, help);
}

} // namespace Build::Menu
