#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The in-game menu's root (screen 19): resume, load, save, options and quit
// to the main menu. Load and save follow the engine's save permission as it
// was when the menu was first opened in the level.
class ScreenInGameRoot : public Screen {
public:
    static constexpr const char* WindowName = "InGameMenu";

    explicit ScreenInGameRoot(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
};

} // namespace Build::Menu
