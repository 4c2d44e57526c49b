#pragma once
#include "UI/Menu/Menu.h"

namespace Build::Menu {

// The pause menu of a level (screens 19 to 26) under the in-game interface's
// root window, shown with "InGameMenuRootWindow" on top; closing it resumes the game.
class InGameMenu : public Menu {
public:
    static constexpr const char* Name = "InGameMenu";
    static constexpr const char* RootWindowName = "InGameMenuRootWindow";

    // The screens of the table, or those of the factory.
    InGameMenu();
    explicit InGameMenu(const ScreenFactory& factory);
    void Open() override;
    void Close() override;
};

} // namespace Build::Menu
