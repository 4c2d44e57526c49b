#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "GameProcess.h"

// What the window tests of the game share: the title, where the screens'
// buttons are, and a fixture that starts the program on a private display
// and drives it with the pointer and the keys.
namespace GameTests {

inline const char* const Title = "Tervane Demo";

struct Point {
    int x, y;
};
// Positions on the screens, in pixels of the 1024 x 768 window.
inline constexpr Point MenuPlay{512, 354};
inline constexpr Point MenuQuit{512, 424};
inline constexpr Point LevelMenu{964, 25};
inline constexpr Point LevelPause{367, 25};
inline constexpr Point LevelFast{605, 25};
inline constexpr Point LevelTurbo{686, 25};
inline constexpr Point Parked{1023, 767};
// In a level the screen edges scroll the camera: the pointer waits inside them.
inline constexpr Point LevelParked{1000, 740};

struct Area {
    int x, y, w, h;
};
// The site under the level's bar, clear of the parked cursor.
inline constexpr Area LevelView{0, 90, 980, 610};

// A level climate whose every month rains with this probability: with "0"
// the sky stays dry and the view changes only by what the test does.
std::string RainyClimate(const char* probability);
inline std::string DryClimate() { return RainyClimate("0"); }

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the game in the folder; then waits as WaitUntilRunning does.
    ::testing::AssertionResult Start(const std::filesystem::path& folder, const std::vector<std::string>& args = {});
    // Waits for the window and its first drawn frames, then lines the pointer
    // up with the game's cursor.
    ::testing::AssertionResult WaitUntilRunning();
    // Clicks so that the game's cursor is at p.
    void ClickAt(Point p);
    // Moves the game's cursor to p and waits for it to settle.
    void Park(Point p = Parked);
    // A screenshot of the whole screen, or of one area of it.
    std::filesystem::path Shot(const std::string& name);
    std::filesystem::path Shot(const std::string& name, const Area& area);
    void Press(const std::string& keys);
    void Hold(const std::string& key, double seconds);
    // Clicks Quit on the main menu and checks for a clean exit.
    ::testing::AssertionResult QuitFromMenu(GameProcess& process);
    // From a running level: Menu, then Quit, and no error box on the way.
    ::testing::AssertionResult QuitFromLevel();

    PrivateDisplay display;
    std::unique_ptr<GameProcess> game;
};

} // namespace GameTests
