// The in-game menu of the interface.
#include "UI/Interface/GameUI.h"
#include "UI/Menu/InGameMenu.h"

namespace Build {

void GameUI::OpenInGameMenu() {
    const bool made = !m_inGameMenu;
    if (made) m_inGameMenu = std::make_unique<Menu::InGameMenu>();
    if (m_inGameMenu->IsOpen()) return;
    // The escape key that opens the menu reaches the menu's own slot too,
    // but only once that slot is older than this raise of the key signal: a
    // slot connected while the signal runs is not called in that run.
    if (!made) m_inGameMenu->SuppressNextEscape();
    m_inGameMenu->Open();
}

bool GameUI::IsInGameMenuOpen() const { return m_inGameMenu && m_inGameMenu->IsOpen(); }

} // namespace Build
