// Quick saves and quick loads in the real program, on the site of the demo
// building: the keys of Keyboard.xml write a save with its thumbnail, a load
// puts the level back as it was saved and paused, and a damaged save is
// refused with the level left running.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

const Area Bar{0, 0, 1024, 60};

class SaveGameTest : public GameWindowTest {
protected:
    // Starts the game in its own folder under a dry sky and opens the level,
    // with the demo building on its site.
    ::testing::AssertionResult StartLevel(const std::string& name) {
        std::string settings = ReadFile(SettingsFixture());
        settings.insert(settings.rfind("</SETTINGS>"),
                        "<DEBUG><DEMO_BUILDING>Data/Configuration/DemoBuilding.xml</DEMO_BUILDING></DEBUG>");
        FolderOptions options;
        options.overrides = {
            {"Data/Configuration/Settings.xml", settings},
            {"Data/Configuration/LevelClimate.xml", "<LEVEL_CLIMATE><CLIMATE name=\"Temperate\"/></LEVEL_CLIMATE>"}};
        folder = MakeGameFolder(name, options);
        if (auto started = Start(folder); !started) return started;
        MenuPlay();
        Sleep(2.0);
        Park();
        return ::testing::AssertionSuccess();
    }
    void Park() { GameWindowTest::Park(LevelParked); }
    fs::path Saved(const std::string& name) const { return folder / "Data" / "Savegame" / name; }

    fs::path folder;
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
    const fs::path savedView = Shot("saved-view", LevelView);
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
    EXPECT_GT(DifferingPixels(savedView, Shot("later-view", LevelView), 10), 10000) << "the floor did not change";
    Press("ctrl+F1");
    Sleep(1.5);
    const fs::path loadedBar = Shot("loaded-bar", Bar);
    EXPECT_LT(DifferingPixels(savedBar, loadedBar, 10), 50) << game->Stderr();
    EXPECT_LT(DifferingPixels(savedView, Shot("loaded-view", LevelView), 10), 2000);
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
    EXPECT_TRUE(QuitFromLevel());
    EXPECT_NE(ReadFile((folder / "Data/Configuration/Settings.xml").string()).find("quicksave_04.sav"),
              std::string::npos);
}
