// The game's messages and debug console under a private X server: the
// pavilion's welcome opens with the level and its close button hides it, the
// console's key opens the console, whose date line moves the clock, and a
// quick save's text stays about two seconds.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

class InfoWindowsTest : public GameWindowTest {};

// The welcome message's window and its close button.
constexpr Area Message{644, 420, 290, 240};
constexpr Point MessageClose{892, 635};
// The welcome's button under the project advisor's button: it waits there until clicked.
constexpr Point WelcomeButton{535, 698};
// The clock in the bar, and the info text's lines.
constexpr Area Clock{0, 0, 320, 45};
constexpr Area InfoText{205, 614, 614, 115};

} // namespace

TEST_F(InfoWindowsTest, TheWelcomeOpensTheConsoleSetsTheDateAndASaveIsSaid) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    ASSERT_TRUE(Start(MakeGameFolder("infowindows", options)));
    MenuPlay();
    Park(LevelParked);
    ClickAt(LevelPause);
    Park(LevelParked);
    ClickAt(WelcomeButton);
    Park(LevelParked);
    const fs::path open = Shot("welcome", Message);
    ClickAt(MessageClose);
    Park(LevelParked);
    const fs::path closed = Shot("closed", Message);
    EXPECT_GT(DifferingPixels(open, closed, 5), 20000) << "the welcome did not show, or did not close";

    const fs::path before = Shot("clock-before", Clock);
    Press("grave");
    Sleep(0.5);
    Press("d a t e space 1 space 2 Return");
    Sleep(0.5);
    const fs::path after = Shot("clock-after", Clock);
    EXPECT_GT(DifferingPixels(before, after, 5), 20) << "the date line did not move the clock";
    Press("grave");
    // The console must be gone before the save's key, or it takes the key.
    Sleep(1.0);

    const fs::path quiet = Shot("text-before", InfoText);
    Press("shift+F1");
    // The save itself takes a while on a loaded machine: watch for its text.
    int saidPixels = 0;
    WaitUntil([&] { return (saidPixels = DifferingPixels(quiet, Shot("text-saved", InfoText), 5)) > 50; }, 3.0);
    EXPECT_GT(saidPixels, 50) << "no text said the game was saved";
    Sleep(3.0);
    const fs::path gone = Shot("text-gone", InfoText);
    EXPECT_LT(DifferingPixels(quiet, gone, 5), 50) << "the text stayed";
    EXPECT_TRUE(QuitFromLevel());
}
