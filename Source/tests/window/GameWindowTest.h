#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
// The main menu's screens: the root, the choice of game, the city map with
// the pavilion's square, the briefings' forward button, the quit question.
inline constexpr Point RootNewGame{512, 237};
inline constexpr Point RootQuit{512, 501};
inline constexpr Point NewGameCareer{512, 297};
inline constexpr Point CityMapPavilion{224, 214};
// The shed's row in the project list, first as a tutorial's.
inline constexpr Point CityMapShed{828, 89};
inline constexpr Point CityMapStart{913, 726};
inline constexpr Point BriefingForward{833, 656};
inline constexpr Point QuestionYes{698, 542};
// The in-game menu's buttons.
inline constexpr Point InGameResume{511, 284};
inline constexpr Point InGameSave{511, 372};
inline constexpr Point InGameLoad{511, 328};
inline constexpr Point InGameQuit{511, 460};
inline constexpr Point LevelMenu{964, 25};
inline constexpr Point LevelPause{367, 25};
inline constexpr Point LevelPlay{527, 25};
inline constexpr Point LevelFast{605, 25};
inline constexpr Point LevelTurbo{686, 25};
inline constexpr Point Parked{1023, 767};
// In a level the screen edges scroll the camera: the pointer waits inside them.
inline constexpr Point LevelParked{1000, 740};
// The staff advisor's HUD button and its crews node, which opens the
// organisation window; in it the first CV, the first crew's column and the
// close button.
inline constexpr Point HudStaff{64, 728};
inline constexpr Point StaffCrews{104, 645};
inline constexpr Point OrganisationFirstCV{100, 289};
inline constexpr Point OrganisationFirstCrew{390, 400};
// The 16-pixel close button spans 973-989 and 67-83: a point that the
// pointer, set 8 and 7 pixels before it, reaches whether the game's cursor
// stands on the pointer or past it (see GameWindowTest.cpp).
inline constexpr Point OrganisationClose{985, 79};

struct Area {
    int x, y, w, h;
};
// The root screen's first button, over its moving background.
inline constexpr Area RootFirstButton{416, 224, 192, 26};
// The site under the level's bar, clear of the parked cursor.
inline constexpr Area LevelView{0, 90, 980, 610};

// A level climate whose every month rains with this probability: with "0"
// the sky stays dry and the view changes only by what the test does.
std::string RainyClimate(const char* probability);
inline std::string DryClimate() { return RainyClimate("0"); }
// The demo's workers without their facility needs: the real program's tests
// that hire before any hut stands on the site.
std::string CandidatesNeedingNoFacilities();
// The folder's files of those tests: the dry climate and those workers.
inline std::vector<std::pair<std::string, std::string>> HiringBeforeTheHuts() {
    return {{"Data/Configuration/LevelClimate.xml", DryClimate()},
            {"Data/Configuration/Worker.xml", CandidatesNeedingNoFacilities()}};
}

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
    // Holds the left button at `from` and lets it go at `to`, moving in steps
    // that the game reads as a drag.
    void Drag(Point from, Point to);
    // In a running level: opens the organisation window (which pauses the
    // game), drags the first CV onto the first crew and closes the window.
    void HireFirstCandidate();
    void Press(const std::string& keys);
    void Hold(const std::string& key, double seconds);
    // Takes the action (a key or a click that opens or closes a window or a
    // menu), then waits at most `seconds` until the screen shows it: on a
    // loaded machine it comes frames later than a fixed pause allows.
    bool UntilScreenChanges(const std::function<void()>& action, double seconds = 15.0);
    // From the main menu (its intro skipped), the pavilion's level: new game,
    // career, the pavilion's square, start, the three briefings and the
    // cinematic skipped; returns once the level runs. `atCityMap`, when
    // given, is called on the city map with the pavilion (or `project`) chosen.
    void MenuPlay(const std::function<void()>& atCityMap = {}, Point project = CityMapPavilion);
    // Quits from the main menu (its intro skipped): Quit, yes, the demo
    // pictures skipped; and checks for a clean exit.
    ::testing::AssertionResult QuitFromMenu(GameProcess& process);
    // From a running level back to the main menu's root screen: the bar's
    // "Menu", the in-game menu's quit and yes.
    void LeaveLevel();
    // From a running level: Escape, the in-game menu's quit, yes, then Quit
    // from the main menu, and no error box on the way.
    ::testing::AssertionResult QuitFromLevel();

    PrivateDisplay display;
    std::unique_ptr<GameProcess> game;
};

} // namespace GameTests
