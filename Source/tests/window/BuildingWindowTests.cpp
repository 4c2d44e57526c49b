// The demo building in the real program under a private X server: placed
// through the lego protocol at the level's start, drawn in its partitions, and
// its rooms shown and hidden by the displayed layer (Blueprint, Building,
// Future).
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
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
const Point MenuPlay{512, 354};
const Point LevelMenu{964, 25};
const Point MenuQuit{512, 424};
const Point LevelParked{1000, 740};

class BuildingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    }

    // The test settings with the debug words given (key under /SETTINGS/DEBUG -> value).
    static std::string Settings(const std::vector<std::pair<std::string, std::string>>& debug) {
        std::string settings = ReadFile(SettingsFixture());
        std::string words;
        for (const auto& [key, value] : debug) words += "<" + key + ">" + value + "</" + key + ">";
        settings.insert(settings.rfind("</SETTINGS>"), "<DEBUG>" + words + "</DEBUG>");
        return settings;
    }

    // Starts the game with these settings, opens the level and takes a picture of the view.
    fs::path ShotOfLevel(const std::string& name, const std::string& settings) {
        FolderOptions options;
        // A dry sky: rain would make every picture differ.
        std::string months;
        for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                                  "October", "November", "December"})
            months += std::string("<MONTH name=\"") + month + "\" weather=\"rainy\" probability=\"0\"/>";
        options.overrides = {{"Data/Configuration/Settings.xml", settings},
                             {"Data/Configuration/LevelClimate.xml",
                              "<LEVEL_CLIMATE><CLIMATE name=\"Temperate\">" + months + "</CLIMATE></LEVEL_CLIMATE>"}};
        const fs::path folder = MakeGameFolder(name, options);
        GameProcess game(folder, display.Name(), {});
        EXPECT_TRUE(WaitForWindow(display.Name(), Title, 30)) << name;
        const fs::path probe = fs::current_path() / "probe.png";
        EXPECT_TRUE(WaitUntil(
            [&] {
                Screenshot(display.Name(), probe);
                return ColourCount(probe) > 3;
            },
            30));
        Sleep(0.5);
        MoveMouse(display.Name(), 1015, 760);
        Sleep(0.3);
        Click(display.Name(), MenuPlay.x - 8, MenuPlay.y - 7);
        Sleep(3.0);
        MoveMouse(display.Name(), LevelParked.x - 8, LevelParked.y - 7);
        Sleep(1.0);
        const fs::path whole = fs::current_path() / (name + "-whole.png"), part = fs::current_path() / (name + ".png");
        Screenshot(display.Name(), whole);
        Crop(whole, 0, 90, 980, 610, part);
        if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
            fs::copy_file(whole, fs::path(keep) / whole.filename(), fs::copy_options::overwrite_existing);
        Click(display.Name(), LevelMenu.x - 8, LevelMenu.y - 7);
        Sleep(1.5);
        Click(display.Name(), MenuQuit.x - 8, MenuQuit.y - 7);
        EXPECT_TRUE(game.WaitForExit(20)) << name;
        EXPECT_EQ(game.ExitStatus(), 0) << name;
        const std::string log = ReadFile(folder / "tovl.log");
        EXPECT_EQ(log.find("DemoBuilding"), std::string::npos) << log;
        return part;
    }

    PrivateDisplay display;
};

} // namespace

TEST_F(BuildingWindowTest, TheDemoBuildingShowsOnItsLayersAndTheOtherLayersHide) {
    const std::string file = "Data/Configuration/DemoBuilding.xml";
    const fs::path empty = ShotOfLevel("empty", Settings({}));
    const fs::path building = ShotOfLevel("building", Settings({{"DEMO_BUILDING", file}}));
    const fs::path blueprint =
        ShotOfLevel("blueprint", Settings({{"DEMO_BUILDING", file}, {"DISPLAYED_LAYER", "blueprint"}}));
    const fs::path future = ShotOfLevel("future", Settings({{"DEMO_BUILDING", file}, {"DISPLAYED_LAYER", "future"}}));
    // The building stands on the site; on the Blueprint layer it is gone and
    // the annex's plan shows, on the Future layer its partition walls.
    EXPECT_GT(DifferingPixels(empty, building, 10), 5000) << "no building";
    EXPECT_GT(DifferingPixels(building, blueprint, 10), 5000) << "the Building layer is not hidden";
    EXPECT_GT(DifferingPixels(empty, blueprint, 10), 1000) << "no plan on the Blueprint layer";
    EXPECT_GT(DifferingPixels(blueprint, future, 10), 1000) << "the Future layer looks like the Blueprint layer";
}
