// The level's stage in the real program under a private X server: the ground
// and floors of level001 from its files, the camera moved by the keys of
// Keyboard.xml and at the screen edges, its limits, and a day of rain.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

class LevelStageTest : public GameWindowTest {
protected:
    // Starts the game in its own folder and opens the level; the cursor then
    // waits inside the screen edges. The sky stays dry unless the options give
    // the level a climate of their own.
    ::testing::AssertionResult StartLevel(const std::string& name, FolderOptions options = {}) {
        options.overrides.insert(options.overrides.begin(), {"Data/Configuration/LevelClimate.xml", DryClimate()});
        folder = MakeGameFolder(name, options);
        if (auto started = Start(folder); !started) return started;
        MenuPlay();
        Sleep(2.0);
        GameWindowTest::Park(LevelParked);
        return ::testing::AssertionSuccess();
    }
    void Park() { GameWindowTest::Park(LevelParked); }
    fs::path Shot(const std::string& name, const Area& area = LevelView) { return GameWindowTest::Shot(name, area); }

    fs::path folder;
};

} // namespace

TEST_F(LevelStageTest, TheGroundAndTheFloorsBelowItComeFromTheLevelFiles) {
    ASSERT_TRUE(StartLevel("floors"));
    // Paused, the trucks stand still between the pictures.
    ClickAt(LevelPause);
    Park();
    // The ground floor, then down through the soil, the ground water and the rock.
    std::vector<fs::path> shots{Shot("ground")};
    for (int floor = 4; floor >= 0; --floor) {
        Press("KP_Subtract");
        Sleep(0.5);
        shots.push_back(Shot("floor" + std::to_string(floor)));
    }
    // The ground floor and each change of ground work look different.
    EXPECT_GT(DifferingPixels(shots[0], shots[1]), 50000) << "the soil looks like the ground";
    EXPECT_GT(DifferingPixels(shots[2], shots[3]), 50000) << "the ground water looks like the soil";
    EXPECT_GT(DifferingPixels(shots[4], shots[5]), 50000) << "the rock looks like the ground water";
    // Floor 0 is the lowest: one more press changes nothing; the reset goes back to the ground.
    Press("KP_Subtract");
    Sleep(0.5);
    EXPECT_EQ(DifferingPixels(shots[5], Shot("below")), 0);
    Press("KP_Multiply");
    Sleep(0.5);
    // Back at the ground: little differs, far less than a change of floor.
    EXPECT_LT(DifferingPixels(shots[0], Shot("reset")), 5000);
    EXPECT_TRUE(QuitFromLevel());
}

TEST_F(LevelStageTest, TheKeysOfKeyboardXmlMoveTheCameraWithinTheLevelsLimits) {
    FolderOptions options;
    // A small rectangle for the ground point, reached within a few seconds of scrolling.
    std::string metrics = ReadFile(fs::path(SOURCE_ROOT) / "Data/Configuration/LevelMetrics.xml");
    const std::string limits = R"(<CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>)";
    ASSERT_NE(metrics.find(limits), std::string::npos);
    metrics.replace(metrics.find(limits), limits.size(), R"(<CAM_LIMITS minx="-40" minz="-40" maxx="40" maxz="40"/>)");
    options.overrides = {{"Data/Configuration/LevelMetrics.xml", metrics}};
    ASSERT_TRUE(StartLevel("keys", options));
    // Paused, the trucks stand still: only the camera moves the view.
    ClickAt(LevelPause);
    Park();

    fs::path before = Shot("start");
    const struct {
        const char* key;
        double seconds; // 0: a press
    } moves[] = {{"Up", 0.6}, {"Prior", 1.0}, {"Next", 0.5}, {"End", 1.0}, {"Home", 0.5}, {"Delete", 0}, {"Insert", 0}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.key);
        if (move.seconds > 0)
            Hold(move.key, move.seconds);
        else
            Press(move.key);
        Sleep(1.5); // a quarter turn takes 18 frames
        fs::path after = Shot(std::string("after-") + move.key);
        EXPECT_GT(DifferingPixels(before, after), 5000) << "the view did not change";
        before = after;
    }

    // Scrolling on stops at the limits, in the same place however it comes
    // there: a view that changes by less than a few pixels' noise has stopped.
    const long stillView = 400;
    auto scrollToTheLimit = [&](const std::string& key, const std::string& name) {
        fs::path previous = Shot(name + "-0");
        for (int i = 1; i <= 20; ++i) {
            Hold(key, 1.0);
            fs::path next = Shot(name + "-" + std::to_string(i));
            if (DifferingPixels(previous, next) < stillView) return next;
            previous = next;
        }
        return fs::path();
    };
    const fs::path right = scrollToTheLimit("Right", "right");
    ASSERT_FALSE(right.empty()) << "the camera scrolls on past its limits";
    Hold("Left", 0.5);
    EXPECT_GT(DifferingPixels(right, Shot("back-left")), 5000);
    const fs::path again = scrollToTheLimit("Right", "again");
    ASSERT_FALSE(again.empty());
    EXPECT_LT(DifferingPixels(right, again), stillView) << "the limit is not one place";
    EXPECT_TRUE(QuitFromLevel());
}

TEST_F(LevelStageTest, TheScreenEdgesScrollTheViewWithTheirCursors) {
    ASSERT_TRUE(StartLevel("edges"));
    // The arrow, inside the view.
    MoveMouse(display.Name(), 500, 400);
    Sleep(0.5);
    const fs::path arrow = Shot("arrow", Area{480, 380, 40, 40});
    // In an order that brings the view back before it could reach the limits.
    const struct {
        const char* name;
        Point pointer;
        Area cursor;
    } edges[] = {
        {"left", {0, 400}, {0, 370, 40, 60}},        {"right", {1023, 400}, {984, 370, 40, 60}},
        {"bottom", {500, 767}, {470, 728, 60, 40}},  {"top", {500, 0}, {470, 0, 60, 40}},
        {"bottom-left", {0, 767}, {0, 728, 40, 40}},
    };
    std::vector<fs::path> cursors;
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        MoveMouse(display.Name(), edge.pointer.x, edge.pointer.y);
        Sleep(0.5);
        const Area view{60, 90, 900, 580};
        const fs::path first = Shot(std::string(edge.name) + "-first", view);
        cursors.push_back(Shot(std::string(edge.name) + "-cursor", edge.cursor));
        Sleep(1.0);
        EXPECT_GT(DifferingPixels(first, Shot(std::string(edge.name) + "-later", view)), 5000) << "no scrolling";
        EXPECT_GT(DifferingPixels(arrow, cursors.back()), 40) << "the cursor stays the arrow";
    }
    // Each edge shows a cursor of its own.
    for (size_t i = 0; i < cursors.size(); ++i)
        for (size_t j = i + 1; j < cursors.size(); ++j)
            EXPECT_GT(DifferingPixels(cursors[i], cursors[j]), 40) << edges[i].name << " and " << edges[j].name;
    Park();
    EXPECT_TRUE(QuitFromLevel());
}

TEST_F(LevelStageTest, ADayOfRainShowsItsParticles) {
    // The same level under a sky that always rains and one that never does:
    // the first game hour draws the day's weather.
    auto day = [&](const char* name, const char* probability) {
        FolderOptions options;
        options.overrides = {{"Data/Configuration/LevelClimate.xml", RainyClimate(probability)}};
        EXPECT_TRUE(StartLevel(name, options));
        ClickAt(LevelTurbo);
        Park();
        Sleep(3.0);
        // Paused, the particles stand still for the picture.
        ClickAt(LevelPause);
        Park();
        Sleep(1.0);
        fs::path shot = Shot(name);
        EXPECT_TRUE(QuitFromLevel());
        return shot;
    };
    const fs::path dry = day("dry", "0");
    const fs::path rain = day("rain", "1");
    EXPECT_GT(DifferingPixels(dry, rain), 3000) << "no rain to be seen";
}
