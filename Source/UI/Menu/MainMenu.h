#pragma once
#include "UI/Menu/Menu.h"

namespace Build::Menu {

// The menu outside a level (screens 0 to 17), the GUI sheet while the main
// loop is in a menu state. Opening it shows the root screen alone.
class MainMenu : public Menu {
public:
    static constexpr const char* Name = "MainMenu";

    // The screens of the table, or those of the factory.
    MainMenu();
    explicit MainMenu(const ScreenFactory& factory);
    void Open() override;
};

} // namespace Build::Menu
