// The demo building in the real program under a private X server: placed
// through the lego protocol at the level's start, drawn in its partitions, its
// first floor shown once the view goes up, and its rooms shown and hidden by
// the displayed layer (Blueprint, Building, Future).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

class BuildingWindowTest : public GameWindowTest {
protected:
    // The test settings with these words under /SETTINGS/DEBUG (key, value).
    static std::string Settings(const std::vector<std::pair<std::string, std::string>>& debug) {
        std::string settings = ReadFile(SettingsFixture());
        std::string words;
        for (const auto& [key, value] : debug) words += "<" + key + ">" + value + "</" + key + ">";
        settings.insert(settings.rfind("</SETTINGS>"), "<DEBUG>" + words + "</DEBUG>");
        return settings;
    }

    // Starts the game with these settings under a dry sky, opens the level and
    // takes a picture of the view, then one after each of the keys.
    std::vector<fs::path> ShotsOfLevel(const std::string& name, const std::string& settings,
                                       const std::vector<std::string>& keys = {}) {
        FolderOptions options;
        options.overrides = {{"Data/Configuration/Settings.xml", settings},
                             {"Data/Configuration/LevelClimate.xml", DryClimate()}};
        const fs::path folder = MakeGameFolder(name, options);
        EXPECT_TRUE(Start(folder)) << name;
        MenuPlay();
        Sleep(3.0);
        Park(LevelParked);
        Sleep(0.5);
        std::vector<fs::path> shots;
        for (size_t i = 0; i <= keys.size(); ++i) {
            if (i > 0) {
                Press(keys[i - 1]);
                Sleep(1.0);
            }
            const std::string shot = name + (i > 0 ? "-" + keys[i - 1] : "");
            shots.push_back(Shot(shot, LevelView));
            if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
                fs::copy_file(fs::current_path() / (shot + "-whole.png"), fs::path(keep) / (shot + ".png"),
                              fs::copy_options::overwrite_existing);
        }
        LeaveLevel();
        EXPECT_TRUE(QuitFromMenu(*game)) << name;
        return shots;
    }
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
    // Back on the ground floor only the site's people, who walked on meanwhile, differ.
    EXPECT_LT(DifferingPixels(building[0], building[2], 10), 5000) << "the ground floor's view is not the same again";
    EXPECT_GT(DifferingPixels(building[0], blueprint, 10), 5000) << "the Building layer is not hidden";
    EXPECT_GT(DifferingPixels(empty, blueprint, 10), 1000) << "no plan on the Blueprint layer";
    EXPECT_GT(DifferingPixels(blueprint, future, 10), 1000) << "the Future layer looks like the Blueprint layer";
}
