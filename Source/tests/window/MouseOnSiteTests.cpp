// The mouse on the level's site in the real program under a private X
// server: clicks on the ground name the block under the pointer, the wheel
// zooms, the rotate mode and right drags turn the view.
#include <gtest/gtest.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

struct Block {
    int x, floor, z;
};

class MouseOnSiteTest : public GameWindowTest {
protected:
    ::testing::AssertionResult StartLevel(const std::string& name) {
        FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
        folder = MakeGameFolder(name, options);
        if (auto started = Start(folder); !started) return started;
        MenuPlay();
        Sleep(2.0);
        Park(LevelParked);
        return ::testing::AssertionSuccess();
    }
    void X(const std::string& command) { std::system(("DISPLAY=" + display.Name() + " xdotool " + command).c_str()); }
    fs::path Shot(const std::string& name) { return GameWindowTest::Shot(name, LevelView); }
    // The blocks the clicks on the site asked about, in order.
    std::vector<Block> InspectedBlocks() {
        std::vector<Block> blocks;
        const std::string log = ReadFile(folder / "tovl.log");
        const std::regex line("Block inspected: (-?\\d+) (-?\\d+) (-?\\d+)");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
            blocks.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
        return blocks;
    }
    // Clicks there and answers the block it asked about.
    ::testing::AssertionResult ClickBlock(Point p, Block& block) {
        const size_t before = InspectedBlocks().size();
        ClickAt(p);
        if (!WaitUntil([&] { return InspectedBlocks().size() > before; }, 5))
            return ::testing::AssertionFailure() << "no block asked about at " << p.x << "," << p.y;
        block = InspectedBlocks().back();
        return ::testing::AssertionSuccess();
    }

    fs::path folder;
};

} // namespace

TEST_F(MouseOnSiteTest, AClickOnTheGroundAsksAboutTheBlockUnderThePointer) {
    ASSERT_TRUE(StartLevel("blocks"));
    // The pointer's ray from the level's first view: the camera 550 above the
    // displayed floor's level, turned 45 degrees and looking 62 degrees down
    // at the site's middle, 40 degrees of view over a 4:3 window. The ground
    // floor 5 is met 10 under its level, where the ground's surface lies.
    auto expected = [](Point pointer, int floor) {
        const double radian = 3.14159265358979 / 180, c = std::cos(62 * radian), s = std::sin(62 * radian);
        const double a = std::sqrt(0.5), height = 550 + 30.0 * (floor - 5);
        const double forward[3] = {-a * c, -s, a * c}, right[3] = {-a, 0, -a};
        const double up[3] = {right[1] * forward[2] - right[2] * forward[1],
                              right[2] * forward[0] - right[0] * forward[2],
                              right[0] * forward[1] - right[1] * forward[0]};
        const double eye[3] = {-forward[0] * 550 / s, height, -forward[2] * 550 / s};
        const double half = std::tan(20 * radian);
        const double nx = (pointer.x / 1024.0 * 2 - 1) * half * 1024 / 768, ny = (1 - pointer.y / 768.0 * 2) * half;
        double d[3];
        for (int i = 0; i < 3; ++i) d[i] = forward[i] + nx * right[i] + ny * up[i];
        const double plane = (3 * floor + 0.015) * 10 - 150 - (floor == 5 ? 10 : 0);
        const double t = (eye[1] - plane) / -d[1];
        return Block{int((eye[0] + t * d[0] + 200) / 10), floor, int((eye[2] + t * d[2] + 200) / 10)};
    };
    // Within a cell: the pointer is placed to a few pixels.
    auto check = [&](Point pointer, int floor) {
        Block block;
        ASSERT_TRUE(ClickBlock(pointer, block));
        const Block want = expected(pointer, floor);
        EXPECT_EQ(block.floor, floor);
        EXPECT_NEAR(block.x, want.x, 1) << pointer.x << "," << pointer.y;
        EXPECT_NEAR(block.z, want.z, 1) << pointer.x << "," << pointer.y;
    };
    // The site's middle, then far up the screen, right and left.
    for (Point pointer : {Point{512, 384}, Point{512, 200}, Point{800, 384}, Point{224, 384}, Point{300, 600}})
        check(pointer, 5);
    // With the floor below shown, the same pointer meets that floor.
    Press("KP_Subtract");
    Sleep(0.5);
    check({512, 384}, 4);
    check({700, 250}, 4);
    Park(LevelParked);
    EXPECT_TRUE(QuitFromLevel());
}

TEST_F(MouseOnSiteTest, TheWheelZoomsAndTheRotateModeAndRightDragsTurnTheView) {
    ASSERT_TRUE(StartLevel("wheel"));
    Park({512, 400});
    Sleep(0.5);
    const fs::path start = Shot("start");
    // Wheel up comes closer, down goes away again.
    X("click 4");
    Sleep(0.5);
    const fs::path closer = Shot("closer");
    EXPECT_GT(DifferingPixels(start, closer), 20000) << "the wheel does not zoom";
    X("click 5");
    X("click 5");
    Sleep(0.5);
    const fs::path farther = Shot("farther");
    EXPECT_GT(DifferingPixels(closer, farther), 20000);
    EXPECT_GT(DifferingPixels(start, farther), 20000);
    // The right Control key's rotate mode turns the view as the mouse moves.
    X("keydown Control_R");
    Sleep(0.3);
    for (int i = 0; i < 10; ++i) X("mousemove_relative -- 15 0");
    Sleep(0.3);
    X("keyup Control_R");
    Sleep(0.5);
    const fs::path turned = Shot("turned");
    EXPECT_GT(DifferingPixels(farther, turned), 20000) << "the rotate mode turns nothing";
    // A right drag turns it too, and its release clicks nothing.
    Park({512, 400});
    Sleep(0.3);
    const fs::path before = Shot("before-drag");
    X("mousedown 3");
    Sleep(0.2);
    for (int i = 0; i < 10; ++i) X("mousemove_relative -- -15 5");
    X("mouseup 3");
    Sleep(0.5);
    EXPECT_GT(DifferingPixels(before, Shot("dragged")), 20000) << "the right drag turns nothing";
    // While the view turns the game's cursor stays where it was, so it no
    // longer stands beside the pointer: the game ends as on a termination request.
    kill(game->Pid(), SIGTERM);
    ASSERT_TRUE(game->WaitForExit(60));
    EXPECT_EQ(game->ExitStatus(), 0);
}
