// The pavilion played as a player plays it, by the pointer and the keys only:
// from the main menu into its level, workers hired into a crew in the
// organisation window, the ground floor traced with the architect's tools and
// confirmed, a crane placed, Turbo, a quick save, back to the main menu and
// the save loaded from the root screen's load window.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// The buttons below the bar: the architect's, which enters the sector mode
// on the floor being designed, and the crane's.
constexpr Point HudArchitect{70, 112};
constexpr Point HudCrane{70, 192};
// The root screen's load button, and in its window the first save and Load.
constexpr Point RootLoadGame{512, 325};
constexpr Point LoadFirstSave{300, 188};
constexpr Point LoadButton{794, 581};
// The west and east corners of the pavilion's building zone, a little outside
// it: a trace between them covers the whole zone of the ground floor's view.
constexpr Point ZoneWest{380, 385};
constexpr Point ZoneEast{680, 370};
// Where a crane may stand east of the plot, and the area round it.
constexpr Point CraneBase{850, 400};
constexpr Area CraneSpot{780, 330, 140, 140};
const Area Bar{0, 0, 1024, 60};
// The window that offers to end the project, and its validation button; the
// end-of-project window's OK.
constexpr Area EndOffer{307, 269, 410, 207};
constexpr Point EndOfferValidation{512, 449};
constexpr Point EndWindowOk{749, 666};
// The bar's clock.
constexpr Area Clock{5, 10, 200, 30};

// What the log says of a hire.
const char* const Hired = "Hired ";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class PlaythroughTest : public GameWindowTest {
protected:
    std::string Log() { return fs::exists(folder / "tovl.log") ? ReadFile(folder / "tovl.log") : std::string(); }
    fs::path Saved(const std::string& name) const { return folder / "Data" / "Savegame" / name; }
    // A picture of the screen, or of an area of it, with the pointer out of the way.
    fs::path Picture(const std::string& name) {
        Park(LevelParked);
        return Keep(Shot("playthrough-" + name));
    }
    fs::path Picture(const std::string& name, const Area& area) {
        Park(LevelParked);
        return Keep(Shot("playthrough-" + name, area));
    }
    // Kept in TERVANE_SCREENSHOT_DIR, when it names a folder.
    static fs::path Keep(const fs::path& shot) {
        if (const char* keep = std::getenv("TERVANE_SCREENSHOT_DIR"))
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
        return shot;
    }

    fs::path folder;
};

} // namespace

TEST_F(PlaythroughTest, ThePavilionFromTheMainMenuToItsQuickSaveLoadedFromTheRootScreen) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("playthrough", options);
    ASSERT_TRUE(Start(folder, {"english"}));
    Press("Escape");
    Sleep(1.0);
    Park();
    const fs::path menu = Picture("menu");

    MenuPlay([&] { Picture("city-map"); });
    const fs::path site = Picture("site");
    EXPECT_GT(DifferingPixels(menu, site), 100000) << "the level did not open";

    // Three workers hired into the first crew.
    for (int hire = 1; hire <= 3; ++hire) {
        HireFirstCandidate();
        EXPECT_EQ(Count(Log(), Hired), size_t(hire)) << Log();
    }

    // The ground floor and the first: on each the architect's trace over the
    // whole zone, then Return, which validates the floor and goes up a floor.
    ClickAt(HudArchitect);
    Sleep(1.0);
    const fs::path groundPlan = Picture("architect", LevelView);
    Drag(ZoneWest, ZoneEast);
    const fs::path groundTraced = Picture("traced", LevelView);
    EXPECT_GT(DifferingPixels(groundPlan, groundTraced, 10), 5000) << "nothing traced on the ground floor";
    Press("Return");
    Sleep(1.0);
    const fs::path firstPlan = Picture("first-floor", LevelView);
    EXPECT_GT(DifferingPixels(groundTraced, firstPlan, 10), 5000) << "the view stayed on the ground floor";
    Drag(ZoneWest, ZoneEast);
    EXPECT_GT(DifferingPixels(firstPlan, Picture("first-traced", LevelView), 10), 3000)
        << "nothing traced on the first floor";
    Press("Return");
    Sleep(1.0);
    Press("Escape");
    Sleep(1.0);

    // At Turbo the site's days go by; back on the ground floor to watch it.
    ClickAt(LevelTurbo);
    Press("KP_Subtract KP_Subtract");
    Sleep(15.0);
    ClickAt(LevelPause);
    Sleep(1.0);
    const fs::path savedBar = Picture("saved-bar", Bar);
    Picture("turbo");
    Press("shift+F1");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Saved("quicksave_01.sav")); }, 10)) << game->Stderr() << Log();
    Sleep(1.0);

    // Back on the main menu, the save from the root screen's load window:
    // the level comes back paused at the saved time.
    LeaveLevel();
    Park();
    ClickAt(RootLoadGame);
    Sleep(1.0);
    ClickAt(LoadFirstSave);
    Sleep(0.5);
    const fs::path loadWindow = Picture("load-window");
    EXPECT_GT(DifferingPixels(menu, loadWindow), 10000) << "no load window";
    ClickAt(LoadButton);
    bool loaded = false;
    for (int tries = 0; tries < 20 && !loaded; ++tries) {
        Sleep(1.0);
        loaded = DifferingPixels(savedBar, Picture("loaded-bar", Bar), 10) < 50;
    }
    EXPECT_TRUE(loaded) << game->Stderr() << Log();
    Picture("loaded");

    // A crane rented and placed beside the plot.
    const fs::path before = Picture("before-crane", CraneSpot);
    ClickAt(HudCrane);
    Sleep(1.0);
    Park(CraneBase);
    Keep(Shot("playthrough-crane-placing"));
    ClickAt(CraneBase);
    Sleep(1.0);
    EXPECT_GT(DifferingPixels(before, Picture("crane", CraneSpot), 10), 100) << "no crane placed";
    EXPECT_TRUE(QuitFromLevel()) << Log();
}

// The site's end brought on after a few game hours: the window that offers
// to end the project comes alone, its validation opens the end-of-project
// window, whose OK leads to the demo's closing pictures and the program's end.
TEST_F(PlaythroughTest, TheSitesEndOffersToEndTheProjectAndTheEndOfProjectWindowJudgesIt) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("playthrough-end", options);
    const char* const hours = "TERVANE_DEMO_END_AFTER_HOURS";
    ASSERT_EQ(std::getenv(hours), nullptr);
    setenv(hours, "3", 1);
    const bool started = Start(folder, {"english"});
    unsetenv(hours);
    ASSERT_TRUE(started);
    MenuPlay();
    const fs::path site = Picture("end-site", EndOffer);
    fs::path offer;
    bool offered = false;
    for (int tries = 0; tries < 20 && !offered; ++tries) {
        Sleep(1.0);
        offer = Picture("end-offer", EndOffer);
        offered = DifferingPixels(site, offer, 10) > 20000;
    }
    ASSERT_TRUE(offered) << Log();
    // No in-game menu comes with it to pause the game: the clock runs on
    // (at Play a game hour is six seconds).
    const fs::path clock = Picture("end-clock", Clock);
    Sleep(6.5);
    EXPECT_GT(DifferingPixels(clock, Picture("end-clock-later", Clock)), 0) << "the game was paused";
    Picture("end-offer-whole");
    ClickAt(EndOfferValidation);
    Sleep(3.0);
    const fs::path judged = Picture("end-window");
    EXPECT_GT(DifferingPixels(offer, Picture("end-window-offer-area", EndOffer), 10), 20000) << Log();
    ClickAt(EndWindowOk);
    for (int picture = 0; picture < 2; ++picture) {
        Sleep(1.5);
        Picture("end-demo" + std::to_string(picture));
        Press("space");
    }
    ASSERT_TRUE(game->WaitForExit(20)) << Log();
    EXPECT_TRUE(game->ExitedNormally());
}
