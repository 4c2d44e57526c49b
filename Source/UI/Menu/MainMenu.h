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

    explicit MainMenu(GameEngine& engine);
    ~MainMenu() override;

    // 0 root, 3 city map, 10 demo information, 11 intro.
    void ShowScreen(int screen);
    int GetScreen() const { return m_screen; }

private:
    GameEngine& m_engine;
    std::unique_ptr<ShellLayout> m_layout;
    int m_screen = -1;
};

} // namespace Build
