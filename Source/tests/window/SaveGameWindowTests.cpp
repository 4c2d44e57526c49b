// Quick saves and quick loads in the real program: the keys of Keyboard.xml
// write a save with its thumbnail, a load puts the level back as it was saved
// and paused, and a damaged save is refused with the level left running.
#include <gtest/gtest.h>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "GameProcess.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

const char* const Title = "Tervane Demo";
struct Point {
    int x, y;
};
struct Area {
    int x, y, w, h;
};
const Point MenuPlay{512, 354};
const Point LevelMenu{964, 25};
const Point LevelTurbo{687, 25};
const Point LevelPause{367, 25};
const Point MenuQuit{512, 424};
const Point LevelParked{1000, 740};
const Area Bar{0, 0, 1024, 60};
const Area View{0, 90, 980, 610};

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    }
    ::testing::AssertionResult StartLevel(const std::string& name) {
        FolderOptions options;
        options.overrides.push_back(
            {"Data/Configuration/LevelClimate.xml", "<LEVEL_CLIMATE><CLIMATE name=\"Temperate\"/></LEVEL_CLIMATE>"});
        folder = MakeGameFolder(name, options);
        game = std::make_unique<GameProcess>(folder, display.Name(), std::vector<std::string>{});
        if (!WaitForWindow(display.Name(), Title, 30)) return ::testing::AssertionFailure() << "no window";
        const fs::path probe = fs::current_path() / "probe.png";
        if (!WaitUntil(
                [&] {
                    Screenshot(display.Name(), probe);
                    return ColourCount(probe) > 3;
                },
                30))
            return ::testing::AssertionFailure() << "the window stays blank";
        Sleep(0.5);
        MoveMouse(display.Name(), 1015, 760);
        Sleep(0.3);
        ClickAt(MenuPlay);
        Sleep(2.0);
        Park();
        return ::testing::AssertionSuccess();
    }
    void ClickAt(Point p) { Click(display.Name(), p.x - 8, p.y - 7); }
    void Park() {
        MoveMouse(display.Name(), LevelParked.x - 8, LevelParked.y - 7);
        Sleep(0.5);
    }
    // Kept for a look when TERVANE_SCREENSHOT_DIR names a folder.
    fs::path Shot(const std::string& name, const Area& area) {
        fs::path whole = fs::current_path() / (name + "-whole.png"), part = fs::current_path() / (name + ".png");
        Screenshot(display.Name(), whole);
        if (const char* kept = std::getenv("TERVANE_SCREENSHOT_DIR"))
            fs::copy_file(whole, fs::path(kept) / ("save-" + name + ".png"), fs::copy_options::overwrite_existing);
        Crop(whole, area.x, area.y, area.w, area.h, part);
        return part;
    }
    void Press(const std::string& key) { PressKeys(display.Name(), Title, key); }
    fs::path Saved(const std::string& name) const { return folder / "Data" / "Savegame" / name; }
    ::testing::AssertionResult Quit() {
        ClickAt(LevelMenu);
        Sleep(1.5);
        ClickAt(MenuQuit);
        if (!game->WaitForExit(20)) return ::testing::AssertionFailure() << "still running after quit";
        if (game->ExitStatus() != 0) return ::testing::AssertionFailure() << "exit status " << game->ExitStatus();
        if (game->Stderr().find("Application will shutdown") != std::string::npos)
            return ::testing::AssertionFailure() << game->Stderr();
        return ::testing::AssertionSuccess();
    }

    PrivateDisplay display;
    fs::path folder;
    std::unique_ptr<GameProcess> game;
};

} // namespace

TEST_F(SaveGameTest, AQuickSaveComesBackPausedAndADamagedOneIsRefused) {
    ASSERT_TRUE(StartLevel("quicksave"));
    ClickAt(LevelTurbo);
    Sleep(1.5);
    ClickAt(LevelPause);
    Park();
    Sleep(0.5);
    const fs::path savedBar = Shot("saved-bar", Bar);
    const fs::path savedView = Shot("saved-view", View);
    Press("shift+F1");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Saved("quicksave_01.sav")); }, 10)) << game->Stderr();
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Saved("quicksave_01.png")); }, 5));
    EXPECT_GT(fs::file_size(Saved("quicksave_01.sav")), 100u);

    // Loaded into the level and saved again at once, the save is the same.
    // (The view's pose goes through the camera's orientation on a load, so
    // the first load may round it once.)
    auto saveAgain = [&](const char* loadKey, const char* saveKey, const std::string& file) {
        Press(loadKey);
        Sleep(1.0);
        Press(saveKey);
        return WaitUntil([&] { return fs::exists(Saved(file)); }, 10);
    };
    ASSERT_TRUE(saveAgain("ctrl+F1", "shift+F3", "quicksave_03.sav")) << game->Stderr();
    ASSERT_TRUE(saveAgain("ctrl+F3", "shift+F4", "quicksave_04.sav")) << game->Stderr();
    Sleep(0.5);
    const std::string third = ReadFile(Saved("quicksave_03.sav").string());
    const std::string fourth = ReadFile(Saved("quicksave_04.sav").string());
    EXPECT_TRUE(third == fourth) << "the saves differ; sizes " << third.size() << " and " << fourth.size();

    // Time goes on and the view goes a floor down; the load brings back the saved time and floor, paused.
    ClickAt(LevelTurbo);
    Park();
    Press("KP_Subtract");
    Sleep(2.0);
    EXPECT_GT(DifferingPixels(savedBar, Shot("later-bar", Bar), 10), 100) << "the clock stood still";
    EXPECT_GT(DifferingPixels(savedView, Shot("later-view", View), 10), 10000) << "the floor did not change";
    Press("ctrl+F1");
    Sleep(1.5);
    const fs::path loadedBar = Shot("loaded-bar", Bar);
    EXPECT_LT(DifferingPixels(savedBar, loadedBar, 10), 50) << game->Stderr();
    EXPECT_LT(DifferingPixels(savedView, Shot("loaded-view", View), 10), 2000);
    Sleep(1.0);
    EXPECT_LT(DifferingPixels(loadedBar, Shot("paused-bar", Bar), 10), 50) << "the game runs after the load";

    // A save cut short is refused with a message; the level goes on as it was.
    std::string bytes = ReadFile(Saved("quicksave_01.sav").string());
    std::ofstream(Saved("quicksave_02.sav"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    Press("ctrl+F2");
    EXPECT_TRUE(
        WaitUntil([&] { return game->Stderr().find("is damaged and was not loaded") != std::string::npos; }, 10))
        << game->Stderr();
    Sleep(0.5);
    EXPECT_LT(DifferingPixels(loadedBar, Shot("refused-bar", Bar), 10), 50);
    EXPECT_TRUE(Quit());
    EXPECT_NE(ReadFile((folder / "Data/Configuration/Settings.xml").string()).find("quicksave_04.sav"),
              std::string::npos);
}
