// The demo level's tower crane in the real program: it stands beside the plot
// folded, then unfolds part by part (mast, pivot, body, jib, tip, trolley,
// cable) at Fast speed, and then swings, runs its trolley and lowers its
// cable for its lift to the plot's upper floor.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

class CraneWindowTest : public GameWindowTest {
protected:
    // The site after the seconds at Fast speed, paused again.
    fs::path Run(const std::string& name, double seconds) {
        ClickAt(LevelFast);
        Park(LevelParked);
        Sleep(seconds);
        ClickAt(LevelPause);
        Park(LevelParked);
        Sleep(1.0);
        return Shot(name, LevelView);
    }
    fs::path folder;
};

} // namespace

TEST_F(CraneWindowTest, TheCraneBesideThePlotUnfoldsPartByPartThenSwingsForItsLift) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("crane", options);
    ASSERT_TRUE(Start(folder));
    MenuPlay();
    ClickAt(LevelPause);
    Park(LevelParked);
    Sleep(1.0);
    const fs::path folded = Shot("crane-folded", LevelView);
    const fs::path rising = Run("crane-rising", 1.0);
    const fs::path standing = Run("crane-standing", 8.0);
    // The lift starts a while after the crane stands: give it the time.
    const fs::path lifting = Run("crane-lifting", 14.0);
    EXPECT_GT(DifferingPixels(folded, rising, 10), 200) << "the crane did not start to unfold";
    EXPECT_GT(DifferingPixels(rising, standing, 10), 200) << "the crane did not go on unfolding";
    // The jib turns slowly: a thin line sweeping a few degrees.
    EXPECT_GT(DifferingPixels(standing, lifting, 10), 50) << "the crane did not move for its lift";
    EXPECT_TRUE(QuitFromLevel());
}
