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

    // Starts the game with these settings, opens the level and takes a picture
    // of the view, then one after each of the keys.
    std::vector<fs::path> ShotsOfLevel(const std::string& name, const std::string& settings,
                                       const std::vector<std::string>& keys = {}) {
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
        std::vector<fs::path> shots;
        for (size_t i = 0; i <= keys.size(); ++i) {
            if (i > 0) {
                PressKeys(display.Name(), Title, keys[i - 1]);
                Sleep(1.0);
            }
            const std::string shot = name + (i > 0 ? "-" + keys[i - 1] : "");
            const fs::path whole = fs::current_path() / (shot + "-whole.png"),
                           part = fs::current_path() / (shot + ".png");
            Screenshot(display.Name(), whole);
            Crop(whole, 0, 90, 980, 610, part);
            if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
                fs::copy_file(whole, fs::path(keep) / whole.filename(), fs::copy_options::overwrite_existing);
            shots.push_back(part);
        }
        Click(display.Name(), LevelMenu.x - 8, LevelMenu.y - 7);
        Sleep(1.5);
        Click(display.Name(), MenuQuit.x - 8, MenuQuit.y - 7);
        EXPECT_TRUE(game.WaitForExit(20)) << name;
        EXPECT_EQ(game.ExitStatus(), 0) << name;
        const std::string log = ReadFile(folder / "tovl.log");
        EXPECT_EQ(log.find("DemoBuilding"), std::string::npos) << log;
        return shots;
    }

    PrivateDisplay display;
};

} // namespace

TEST_F(BuildingWindowTest, TheDemoBuildingShowsOnItsLayersAndTheOtherLayersHide) {
    const std::string file = "Data/Configuration/DemoBuilding.xml";
    const fs::path empty = ShotsOfLevel("empty", Settings({}))[0];
    // The level opens on its ground floor: the first floor shows once the view goes up.
    const std::vector<fs::path> building =
        ShotsOfLevel("building", Settings({{"DEMO_BUILDING", file}}), {"KP_Add", "KP_Multiply"});
    const fs::path blueprint =
        ShotsOfLevel("blueprint", Settings({{"DEMO_BUILDING", file}, {"DISPLAYED_LAYER", "blueprint"}}))[0];
    const fs::path future =
        ShotsOfLevel("future", Settings({{"DEMO_BUILDING", file}, {"DISPLAYED_LAYER", "future"}}))[0];
    // The building stands on the site; on the Blueprint layer it is gone and
    // the annex's plan shows, on the Future layer its partition walls.
    EXPECT_GT(DifferingPixels(empty, building[0], 10), 5000) << "no building";
    EXPECT_GT(DifferingPixels(building[0], building[1], 10), 1000) << "no first floor";
    EXPECT_LT(DifferingPixels(building[0], building[2], 10), 500) << "the ground floor's view is not the same again";
    EXPECT_GT(DifferingPixels(building[0], blueprint, 10), 5000) << "the Building layer is not hidden";
    EXPECT_GT(DifferingPixels(empty, blueprint, 10), 1000) << "no plan on the Blueprint layer";
    EXPECT_GT(DifferingPixels(blueprint, future, 10), 1000) << "the Future layer looks like the Blueprint layer";
}
