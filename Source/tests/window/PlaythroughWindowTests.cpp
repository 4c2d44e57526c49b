// The pavilion played as a player plays it, by the pointer and the keys only:
// from the main menu into its level, workers hired into a crew in the
// organisation window (candidates who need no huts: no facility is placed),
// the dig traced over the plot with its two linkings and confirmed, the pit's
// floor traced with the architect's tools, a crane placed, Turbo, a quick
// save, back to the main menu and the save loaded from the root screen's load
// window. Three playthroughs in one process keep its memory; a quick save
// outlives a termination signal or a lost display. The shed's tutorial starts
// from its start save and goes on as the player clicks.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// The architect's button at the bottom, its window's trace branch and in it
// the foundation's node, which enters the scouring mode.
constexpr Point ArchitectButton{295, 730};
constexpr Point ArchitectTracables{335, 670};
constexpr Point ArchitectFoundation{509, 598};
constexpr Point ArchitectRooms{509, 622};
// The plot's north-west and south-east cells in the level's first view: a
// drag between them traces the dig over the whole plot.
constexpr Point PlotFirstCell{620, 434};
constexpr Point PlotLastCell{524, 456};
// The dig's check list: its two linking lines, where each linking is laid
// between the dig and the site's north edge, and its validation button.
constexpr Area DigCheckList{700, 140, 260, 280};
constexpr Point LinkingLines[] = {{804, 168}, {826, 186}};
constexpr Point LinkingPlaces[] = {{756, 574}, {721, 612}};
constexpr Point DigValidation{853, 387};
// The crane's button below the bar.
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
// The tutorial's arrow over the bar's Play button, and the Pause button.
constexpr Area PlayArrow{497, 0, 60, 16};
constexpr Area PauseButton{337, 16, 60, 24};
const char* const PauseLit = "#ECD6A0";

// What the log says of a hire.
const char* const Hired = "Hired ";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The resident memory of a process in kilobytes, from /proc; 0 when unknown.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return 0;
}

class PlaythroughTest : public GameWindowTest {
protected:
    // The game's resident memory once it has stopped moving (two readings a
    // second apart within a hundredth), or the last reading after a minute.
    long SettledResident() {
        long last = ResidentKilobytes(game->Pid());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            Sleep(1.0);
            const long now = ResidentKilobytes(game->Pid());
            if (now > 0 && std::labs(now - last) * 100 <= last) return now;
            last = now;
        }
        return last;
    }
    // The level's site is up once its trodden ground shows.
    bool SiteShows(double seconds) {
        return WaitUntil([&] { return PixelsNear(Shot("site-probe"), "#9c7c51", 8) > 100000; }, seconds);
    }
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
    options.overrides = HiringBeforeTheHuts();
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

    // The dig over the plot: the architect's foundation node opens the
    // scouring mode and its check list; a drag traces the dig, each linking
    // line of the list lays its linking with a click north of the dig, and
    // the validation confirms it.
    ClickAt(ArchitectButton);
    Sleep(1.0);
    ClickAt(ArchitectTracables);
    Sleep(0.5);
    ClickAt(ArchitectFoundation);
    Sleep(1.0);
    const fs::path undug = Picture("dig", LevelView);
    Drag(PlotFirstCell, PlotLastCell);
    const fs::path dig = Picture("dig-traced", LevelView);
    EXPECT_GT(DifferingPixels(undug, dig, 10), 300) << "no dig traced";
    for (int linking = 0; linking < 2; ++linking) {
        ClickAt(LinkingLines[linking]);
        Sleep(0.5);
        ClickAt(LinkingPlaces[linking]);
        Sleep(0.5);
    }
    Picture("dig-linked");
    const fs::path listed = Picture("dig-list", DigCheckList);
    ClickAt(DigValidation);
    Sleep(1.0);
    EXPECT_GT(DifferingPixels(listed, Picture("dig-confirmed-list", DigCheckList), 10), 20000)
        << "the dig's check list stayed";
    Picture("dig-confirmed");

    // The pit's lowest floor, the first to design: the architect's trace
    // branch again (the confirmation closed its panel), its rooms' node and a
    // trace over the floor's whole zone make it cellar. (Its confirmation
    // waits for the stair core, a sector placed whole, that the cellar must
    // open onto.)
    ClickAt(ArchitectButton);
    Sleep(1.0);
    ClickAt(ArchitectTracables);
    Sleep(0.5);
    ClickAt(ArchitectRooms);
    Sleep(1.0);
    const fs::path cellarPlan = Picture("architect", LevelView);
    Drag(ZoneWest, ZoneEast);
    EXPECT_GT(DifferingPixels(cellarPlan, Picture("traced", LevelView), 10), 5000) << "nothing traced on the pit's floor";
    Press("Escape");
    Sleep(1.0);

    // A crane rented and placed beside the plot; the quick save below holds it.
    const fs::path before = Picture("before-crane", CraneSpot);
    ClickAt(HudCrane);
    Sleep(1.0);
    Park(CraneBase);
    Keep(Shot("playthrough-crane-placing"));
    ClickAt(CraneBase);
    Sleep(1.0);
    EXPECT_GT(DifferingPixels(before, Picture("crane", CraneSpot), 10), 100) << "no crane placed";

    // At Turbo the site's days go by.
    ClickAt(LevelTurbo);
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
    EXPECT_GT(DifferingPixels(before, Picture("loaded-crane", CraneSpot), 10), 100) << "the crane did not come back";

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
    ASSERT_TRUE(game->WaitForExit(60)) << Log();
    EXPECT_TRUE(game->ExitedNormally());
}

// A player who plays the pavilion, goes back to the main menu and starts it
// again twice: the third time leaves the program within a tenth of the
// memory the first left it with.
TEST_F(PlaythroughTest, ThreePlaythroughsInOneProcessKeepItsResidentMemoryWithinATenth) {
    FolderOptions options;
    options.overrides = HiringBeforeTheHuts();
    folder = MakeGameFolder("playthroughs", options);
    ASSERT_TRUE(Start(folder, {"english"}));
    std::vector<long> resident;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        MenuPlay();
        ASSERT_TRUE(SiteShows(30)) << Log();
        HireFirstCandidate();
        ClickAt(LevelTurbo);
        Park(LevelParked);
        // A few game hours with the hired worker walking in.
        Sleep(5.0);
        LeaveLevel();
        resident.push_back(SettledResident());
        ASSERT_GT(resident.back(), 0);
    }
    EXPECT_LE(resident[2], resident[0] + resident[0] / 10) << "after the first " << resident[0] << " kB, the second "
                                                           << resident[1] << " kB, the third " << resident[2] << " kB";
    EXPECT_TRUE(QuitFromMenu(*game)) << Log();
}

// A quick save made in the level, then the game ended by SIGTERM or by the
// loss of its X server: the next start loads the save from the root screen.
TEST_F(PlaythroughTest, AQuickSaveOutlivesATerminationSignalOrALostDisplay) {
    for (const bool lostDisplay : {false, true}) {
        SCOPED_TRACE(lostDisplay ? "display lost" : "SIGTERM");
        FolderOptions options;
        options.overrides = HiringBeforeTheHuts();
        folder = MakeGameFolder(lostDisplay ? "saved-display" : "saved-signal", options);
        ASSERT_TRUE(Start(folder, {"english"}));
        MenuPlay();
        ASSERT_TRUE(SiteShows(30)) << Log();
        HireFirstCandidate();
        ClickAt(LevelTurbo);
        Park(LevelParked);
        Press("shift+F1");
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(Saved("quicksave_01.sav")); }, 30)) << Log();
        // The site goes on after the save, until the end comes.
        Sleep(2.0);
        const std::string saved = ReadFile(Saved("quicksave_01.sav"));
        if (lostDisplay) {
            display.Stop(SIGKILL);
        } else {
            ::kill(game->Pid(), SIGTERM);
        }
        ASSERT_TRUE(game->WaitForExit(60)) << "still running";
        EXPECT_TRUE(game->ExitedNormally()) << "ended by signal " << -game->ExitStatus();
        EXPECT_EQ(ReadFile(Saved("quicksave_01.sav")), saved) << "the save changed at the end";
        if (lostDisplay) display.Start();
        ASSERT_FALSE(display.Name().empty());

        ASSERT_TRUE(Start(folder, {"english"}));
        Press("Escape");
        Sleep(1.0);
        ClickAt(RootLoadGame);
        Sleep(1.0);
        ClickAt(LoadFirstSave);
        Sleep(0.5);
        ClickAt(LoadButton);
        EXPECT_TRUE(SiteShows(60)) << "the save did not load\n" << game->Stderr() << Log();
        EXPECT_TRUE(QuitFromLevel()) << Log();
    }
}

// The shed, the demo's tutorial, chosen in the city map's list: its level is
// read from the tutorial's start save (a loaded level comes paused), the
// tutorial's steps run to the arrow over Play, whose click takes the arrow
// away and runs the clock; the tutorial forbids saving, so a quick save
// writes nothing.
TEST_F(PlaythroughTest, TheShedsTutorialStartsFromItsSaveAndGoesOnWithTheClickOnPlay) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("tutorial", options);
    ASSERT_TRUE(fs::exists(Saved("Shed.tut")));
    ASSERT_TRUE(Start(folder, {"english"}));
    MenuPlay({}, CityMapShed);
    ASSERT_TRUE(SiteShows(30)) << Log();
    EXPECT_EQ(Log().find("was not loaded"), std::string::npos) << Log();
    // A paused bar's Pause button is dark, its face lit once the clock runs.
    EXPECT_LT(PixelsNear(Picture("tutorial-paused", PauseButton), PauseLit, 8), 50) << "the start save was not read";
    bool arrow = false;
    for (int tries = 0; tries < 10 && !arrow; ++tries) {
        arrow = PixelsNear(Picture("tutorial-arrow", PlayArrow), "#C82828", 8) > 50;
        if (!arrow) Sleep(0.5);
    }
    ASSERT_TRUE(arrow) << "no arrow over Play";
    Picture("tutorial");

    ClickAt(LevelPlay);
    Sleep(1.5);
    EXPECT_LT(PixelsNear(Picture("tutorial-played", PlayArrow), "#C82828", 8), 10) << "the arrow stays";
    EXPECT_GT(PixelsNear(Picture("tutorial-running", PauseButton), PauseLit, 8), 200) << "still paused";
    Press("shift+F1");
    Sleep(1.5);
    EXPECT_FALSE(fs::exists(Saved("quicksave_01.sav")));
    EXPECT_TRUE(QuitFromLevel());
}
