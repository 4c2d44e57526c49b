#pragma once
#include <memory>
#include <string>
#include "Core/Input/IInputManager.h"

namespace Build {

class GameEngine;
class LevelMetrics;
class ShellLayout;

// The menu while the menu screens are being built: one root screen that
// starts the current project's level or quits, whichever screen is asked for.
// It holds the estates of the city map.
class MainMenu : public IInputManager {
public:
    // The screens the main loop opens the menu on.
    enum Screen { RootScreen = 0, CityMapScreen = 3, DemoInfoScreen = 10, IntroScreen = 11 };
    // The root screen's buttons in ShellMenu.layout.
    static constexpr const char* PlayButton = "Play_1923";
    static constexpr const char* QuitButton = "Quit_2105";

    explicit MainMenu(GameEngine& engine);
    ~MainMenu() override;

    void ShowScreen(int screen);
    int GetScreen() const { return m_screen; }
    const LevelMetrics& GetLevelMetrics() const { return *m_metrics; }

private:
    GameEngine& m_engine;
    std::unique_ptr<ShellLayout> m_layout;
    std::unique_ptr<LevelMetrics> m_metrics;
    std::string m_level;
    int m_screen = -1;
};

} // namespace Build
