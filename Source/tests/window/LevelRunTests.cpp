// Two runs of level001 in the real program under a private X server: Play
// builds the level, its demo worker walks to the platform up the stair with
// its walk animation, Menu tears the level down, and a second Play builds it
// again with nothing of the first run left behind.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// The demo worker's goal, on the platform one floor up (the ground floor is 5),
// and where the log says it arrived (its world feet, the platform at height 30).
const char* const Goal = "35,6,11";
const char* const Arrival = "The demo worker arrived at (155.0, 30.0, -85.0)";
// The part of the default view that holds the worker's way from its start to
// the platform, clear of the ambient passer-by and truck at the site's edge.
constexpr Area Way{240, 200, 330, 520};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The test settings with the demo building placed.
std::string SettingsWithDemoBuilding() {
    std::string settings = ReadFile(SettingsFixture());
    settings.insert(settings.rfind("</SETTINGS>"),
                    "<DEBUG><DEMO_BUILDING>Data/Configuration/DemoBuilding.xml</DEMO_BUILDING></DEBUG>");
    return settings;
}

class LevelRunTest : public GameWindowTest {
protected:
    std::string Log() { return fs::exists(folder / "tovl.log") ? ReadFile(folder / "tovl.log") : std::string(); }

    fs::path folder;
};

} // namespace

TEST_F(LevelRunTest, TheDemoWorkerClimbsToThePlatformAndASecondPlayBuildsTheLevelAgain) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("runs", options);
    setenv("TERVANE_DEMO_WORKER_GOAL", Goal, 1);
    const auto started = Start(folder);
    unsetenv("TERVANE_DEMO_WORKER_GOAL");
    ASSERT_TRUE(started);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string prefix = "run" + std::to_string(run);
        MenuPlay();
        Sleep(2.0);
        Park(LevelParked);
        // Along the way the worker is somewhere else in every picture: it walks.
        std::vector<fs::path> shots;
        for (int i = 0; i < 3; ++i) {
            shots.push_back(Shot(prefix + "-walk" + std::to_string(i), Way));
            if (i > 0) EXPECT_GT(DifferingPixels(shots[size_t(i) - 1], shots.back(), 10), 20) << "shot " << i;
            Sleep(4.0);
        }
        ASSERT_TRUE(WaitUntil([&] { return Count(Log(), Arrival) == size_t(run); }, 90))
            << "the worker did not reach the platform:\n"
            << Log();
        const fs::path up = Shot(prefix + "-arrived", Way);
        EXPECT_GT(DifferingPixels(shots.front(), up, 10), 20);
        // Resting on the platform, it stays where it is.
        Sleep(1.0);
        EXPECT_LT(DifferingPixels(up, Shot(prefix + "-resting", Way), 10), 200);

        LeaveLevel();
        Park();
    }
    // Nothing that the first level subscribed outlived it.
    EXPECT_EQ(Log().find("outlived"), std::string::npos) << Log();
    EXPECT_TRUE(QuitFromMenu(*game));
    EXPECT_EQ(game->Stderr().find("Application will shutdown"), std::string::npos) << game->Stderr();
}

// Inside the demo building's first floor the only way up is its own stair,
// behind its only door: a worker sent there walks in and climbs.
TEST_F(LevelRunTest, TheDemoWorkerWalksInThroughTheBuildingsDoorAndUpItsStair) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()},
                         {"Data/Configuration/Settings.xml", SettingsWithDemoBuilding()}};
    folder = MakeGameFolder("building", options);
    setenv("TERVANE_DEMO_WORKER_GOAL", "18,6,14", 1);
    const auto started = Start(folder);
    unsetenv("TERVANE_DEMO_WORKER_GOAL");
    ASSERT_TRUE(started);
    MenuPlay();
    Sleep(2.0);
    Park(LevelParked);
    const fs::path start = Shot("building-start", LevelView);
    ASSERT_TRUE(WaitUntil([&] { return Log().find("The demo worker arrived at (") != std::string::npos; }, 120))
        << "the worker did not arrive:\n"
        << Log();
    EXPECT_NE(Log().find("The demo worker arrived at (-15.0, 30.0, -55.0)"), std::string::npos) << Log();
    // With the first floor shown the worker stands in its room.
    Press("KP_Add");
    Sleep(1.0);
    EXPECT_GT(DifferingPixels(start, Shot("building-arrived", LevelView), 10), 1000);
    LeaveLevel();
    Park();
    EXPECT_TRUE(QuitFromMenu(*game));
}
