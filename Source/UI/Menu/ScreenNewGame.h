#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The choice of game (screen 1): the career leads to the city map; the
// sandbox button stays disabled.
class ScreenNewGame : public Screen {
public:
    static constexpr const char* WindowName = "NewGameMenu";

    explicit ScreenNewGame(Menu& menu);
    void Wire() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;
};

} // namespace Build::Menu
