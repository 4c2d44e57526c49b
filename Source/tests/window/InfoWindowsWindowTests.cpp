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
    // The console's keys must not reach the site: on a loaded machine it
    // opens late.
    Sleep(2.0);
    Press("d a t e space 1 space 2 Return");
    int clockPixels = 0;
    WaitUntil([&] { return (clockPixels = DifferingPixels(before, Shot("clock-after", Clock), 5)) > 20; }, 10.0);
    EXPECT_GT(clockPixels, 20) << "the date line did not move the clock";
    Press("grave");
    // The console must be gone before the save's key, or it takes the key.
    Sleep(2.0);

    const fs::path quiet = Shot("text-before", InfoText);
    // The save takes a while on a loaded machine, and a key the closing
    // console still took is pressed again.
    int saidPixels = 0;
    for (int attempt = 0; attempt < 3 && saidPixels <= 50; ++attempt) {
        Press("shift+F1");
        WaitUntil([&] { return (saidPixels = DifferingPixels(quiet, Shot("text-saved", InfoText), 5)) > 50; }, 10.0);
    }
    EXPECT_GT(saidPixels, 50) << "no text said the game was saved";
    int leftPixels = 0;
    WaitUntil([&] { return (leftPixels = DifferingPixels(quiet, Shot("text-gone", InfoText), 5)) < 50; }, 20.0);
    EXPECT_LT(leftPixels, 50) << "the text stayed";
    EXPECT_TRUE(QuitFromLevel());
}
