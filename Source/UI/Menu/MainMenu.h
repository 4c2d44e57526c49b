#pragma once
#include <memory>
#include "Core/Input/IInputManager.h"

namespace Build {

class GameEngine;
class ShellLayout;

// The menu while the menu screens are being built: one root screen that
// starts the demo level or quits, whichever screen is asked for.
class MainMenu : public IInputManager {
public:
    static constexpr const char* DefaultLevel = "level001";
    // The screens the main loop opens the menu on.
    enum Screen { RootScreen = 0, CityMapScreen = 3, DemoInfoScreen = 10, IntroScreen = 11 };

    explicit MainMenu(GameEngine& engine);
    ~MainMenu() override;

    void ShowScreen(int screen);
    int GetScreen() const { return m_screen; }

private:
    GameEngine& m_engine;
    std::unique_ptr<ShellLayout> m_layout;
    int m_screen = -1;
};

} // namespace Build
