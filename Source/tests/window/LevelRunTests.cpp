// Two runs of level001 in the real program under a private X server: Play
// builds the level, a worker hired in the organisation window (one who needs
// no huts) comes in and walks to the delivery area's arrival strip, Menu tears
// the level down, and a second Play builds it again with nothing of the first
// run left behind.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// What the log says of a hire.
const char* const Hired = "Hired ";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LevelRunTest : public GameWindowTest {
protected:
    std::string Log() { return fs::exists(folder / "tovl.log") ? ReadFile(folder / "tovl.log") : std::string(); }

    fs::path folder;
};

} // namespace

TEST_F(LevelRunTest, TheHiredWorkersWalkInAndASecondPlayBuildsTheLevelAgain) {
    FolderOptions options;
    options.overrides = HiringBeforeTheHuts();
    folder = MakeGameFolder("runs", options);
    ASSERT_TRUE(Start(folder));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string prefix = "run" + std::to_string(run);
        MenuPlay();
        Sleep(1.0);
        // A new level hires nobody: the player takes the first CV.
        EXPECT_EQ(Count(Log(), Hired), size_t(run - 1)) << Log();
        HireFirstCandidate();
        Park(LevelParked);
        EXPECT_EQ(Count(Log(), Hired), size_t(run)) << Log();
        // On his way in the worker is somewhere else in every picture.
        std::vector<fs::path> shots;
        for (int i = 0; i < 3; ++i) {
            shots.push_back(Shot(prefix + "-walk" + std::to_string(i), LevelView));
            if (i > 0) {
                EXPECT_GT(DifferingPixels(shots[size_t(i) - 1], shots.back(), 10), 20) << "shot " << i;
            }
            Sleep(2.0);
        }
        LeaveLevel();
        Park();
    }
    // Nothing that the first level subscribed outlived it.
    EXPECT_EQ(Log().find("outlived"), std::string::npos) << Log();
    EXPECT_TRUE(QuitFromMenu(*game));
    EXPECT_EQ(game->Stderr().find("Application will shutdown"), std::string::npos) << game->Stderr();
}
