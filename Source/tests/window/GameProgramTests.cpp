// The game program itself under a private X server: its window, the menu, a
// level with its clock, quitting, the second start, the language words, mute,
// and the error box.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <csignal>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"
#include "Settings.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

class GameProgramTest : public GameWindowTest {
protected:
    // The menu of one run, parked cursor, then quit.
    fs::path MenuShot(const fs::path& folder, const std::vector<std::string>& args, const std::string& name) {
        GameProcess game(folder, display.Name(), args);
        EXPECT_TRUE(WaitUntilRunning());
        // The root screen's first button, past the intro: its caption in the chosen language.
        Press("Escape");
        Sleep(1.0);
        Park();
        fs::path shot = Shot(name, RootFirstButton);
        EXPECT_TRUE(QuitFromMenu(game));
        return shot;
    }
};

int ScreenSaverTimeout(const std::string& name) {
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return -2;
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(x, &timeout, &interval, &blanking, &exposures);
    XCloseDisplay(x);
    return timeout;
}

void SetScreenSaverTimeout(const std::string& name, int timeout) {
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return;
    XSetScreenSaver(x, timeout, 0, DefaultBlanking, DefaultExposures);
    XCloseDisplay(x);
}

// Whether the screen saver, with a timeout of one second, comes within two idle seconds.
bool ScreenSaverComes(const std::string& name) {
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return false;
    int timeout, interval, blanking, exposures;
    XGetScreenSaver(x, &timeout, &interval, &blanking, &exposures);
    XSetScreenSaver(x, 1, interval, blanking, exposures);
    XResetScreenSaver(x);
    XSync(x, False);
    Sleep(2.2);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(x, DefaultRootWindow(x), info);
    const bool on = info->state == ScreenSaverOn;
    XFree(info);
    XSetScreenSaver(x, timeout, interval, blanking, exposures);
    XResetScreenSaver(x);
    XCloseDisplay(x);
    return on;
}

// What the game wrote back at exit reads again as a whole settings tree.
::testing::AssertionResult SettingsAreWhole(const fs::path& folder) {
    const fs::path file = folder / "Data/Configuration/Settings.xml";
    Tarnwick::Settings settings(file.string());
    if (!settings.IsLoaded() || settings.IsOnDefaults())
        return ::testing::AssertionFailure() << "unreadable settings:\n" << ReadFile(file);
    try {
        settings.GetValue("/SETTINGS/GFX/RENDERER");
        settings.GetValue("/SETTINGS/GFX/FULL_SCREEN");
    } catch (const Tarnwick::Settings::UnknownKey&) {
        return ::testing::AssertionFailure() << "keys missing:\n" << ReadFile(file);
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(GameFolderTest, TheSettingsAreTheTestsOwnNotTheCheckoutsWorkingFile) {
    fs::path folder = MakeGameFolder("own-settings");
    EXPECT_EQ(ReadFile(folder / "Data/Configuration/Settings.xml"), ReadFile(SettingsFixture()));
}

TEST_F(GameProgramTest, MenuStartsTheLevelWhoseClockRunsAndQuitEndsCleanly) {
    fs::path folder = MakeGameFolder("game");
    SetScreenSaverTimeout(display.Name(), 600);
    GameProcess game(folder, display.Name(), {});
    ASSERT_TRUE(WaitUntilRunning());
    EXPECT_FALSE(ScreenSaverComes(display.Name())) << "the screen saver comes while the game runs";
    EXPECT_EQ(ScreenSaverTimeout(display.Name()), 600) << "the player's timeout is changed";
    // Past the intro, on the root screen.
    Press("Escape");
    Sleep(1.0);
    Park();
    fs::path menu = Shot("menu");
    fs::path menuButton = Shot("menu-button", RootFirstButton);
    EXPECT_GT(ColourCount(menu), 3);

    MenuPlay();
    // A loaded machine takes longer to light the whole scene: wait for the roofs too.
    fs::path level;
    for (int tries = 0; tries < 12; ++tries) {
        level = Shot("level");
        if (PixelsNear(level, "#9c7c51", 8) > 100000 && PixelsNear(level, "#a93a29", 5) > 5000) break;
        Sleep(1.5);
    }
    Sleep(0.5);
    level = Shot("level");
    EXPECT_GT(DifferingPixels(menu, level), 100000) << "the level did not open";
    // The site's trodden ground, and beyond it the level's scene: the merged
    // houses' roofs and the pictured trees, lit by the sun and the sky's fill.
    EXPECT_GT(PixelsNear(level, "#9c7c51", 8), 100000) << "the site";
    EXPECT_GT(PixelsNear(level, "#a93a29", 5), 5000) << "roofs";
    EXPECT_GT(PixelsNear(level, "#52a440", 5), 300) << "trees";
    EXPECT_LT(PixelsNear(menuButton, "#a93a29", 5), 10);
    // The clock shows the hour: at Play speed a game hour is six seconds.
    Sleep(6.5);
    fs::path later = Shot("later");
    const fs::path clock = fs::current_path() / "level-clock.png", clockLater = fs::current_path() / "later-clock.png";
    Crop(level, 5, 10, 200, 30, clock);
    Crop(later, 5, 10, 200, 30, clockLater);
    EXPECT_GT(DifferingPixels(clock, clockLater), 0) << "the game clock does not run";
    // An hour later the sun lights the whole scene a little differently.
    EXPECT_LT(DifferingPixels(level, later, 5), 20000) << "only the clock should change";

    LeaveLevel();
    Park();
    fs::path back = Shot("back", RootFirstButton);
    EXPECT_LT(DifferingPixels(menuButton, back), 50) << "back on the menu";

    // A second level run after the first one's tear-down.
    MenuPlay();
    Sleep(1.5);
    fs::path again = Shot("again");
    EXPECT_GT(DifferingPixels(menu, again), 100000) << "the level did not open again";
    LeaveLevel();

    EXPECT_TRUE(QuitFromMenu(game));
    EXPECT_EQ(game.Stderr().find("Application will shutdown"), std::string::npos) << game.Stderr();
    EXPECT_EQ(ReadFile(folder / "tovl.log").find("outlived"), std::string::npos) << "a run left a receiver behind";
    EXPECT_EQ(ScreenSaverTimeout(display.Name()), 600) << "the screen saver is restored at exit";
    EXPECT_TRUE(ScreenSaverComes(display.Name()));
}

TEST_F(GameProgramTest, TheKeysOfKeyboardXmlTakeScreenshotsToggleTheInterfaceAndPauseTheLevel) {
    fs::path folder = MakeGameFolder("keys");
    GameProcess game(folder, display.Name(), {});
    ASSERT_TRUE(WaitUntilRunning());
    MenuPlay();
    Sleep(1.5);
    Park(LevelParked);

    const fs::path first = folder / "Data/Screenshots/screenshot_001.png";
    const fs::path second = folder / "Data/Screenshots/screenshot_002.png";
    PressKeys(display.Name(), Title, "Print");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(first); }, 5)) << "Print took no screenshot";
    PressKeys(display.Name(), Title, "Print");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(second); }, 5)) << "the second screenshot has no number of its own";
    EXPECT_GT(ColourCount(first), 3);

    // F11 hides the interface and shows it again.
    const fs::path bar = fs::current_path() / "bar.png", hidden = fs::current_path() / "bar-hidden.png",
                   back = fs::current_path() / "bar-back.png";
    Crop(Shot("shown"), 320, 5, 420, 40, bar);
    PressKeys(display.Name(), Title, "F11");
    Sleep(0.5);
    Crop(Shot("hidden"), 320, 5, 420, 40, hidden);
    PressKeys(display.Name(), Title, "F11");
    Sleep(0.5);
    Crop(Shot("back"), 320, 5, 420, 40, back);
    EXPECT_GT(DifferingPixels(bar, hidden), 5000) << "the speed buttons are still shown";
    EXPECT_LT(DifferingPixels(bar, back), 100) << "the speed buttons did not come back";

    // Escape pauses the game and keeps a picture for the save's thumbnail: the clock stops.
    PressKeys(display.Name(), Title, "Escape");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder / "Data/Interface/thumbnail.png"); }, 5));
    Sleep(0.5);
    fs::path paused = Shot("paused");
    Sleep(1.5);
    EXPECT_EQ(DifferingPixels(paused, Shot("still-paused")), 0) << "the clock runs on";
    // The second Escape closes the in-game menu: the game goes on at the speed of before.
    PressKeys(display.Name(), Title, "Escape");
    const fs::path clock = fs::current_path() / "clock.png", later = fs::current_path() / "clock-later.png";
    Crop(Shot("resumed"), 5, 10, 200, 30, clock);
    // The clock shows the hour: at Play speed a game hour is six seconds.
    Sleep(6.5);
    Crop(Shot("resumed-later"), 5, 10, 200, 30, later);
    EXPECT_GT(DifferingPixels(clock, later), 0) << "the clock stands still after the second Escape";

    LeaveLevel();
    EXPECT_TRUE(QuitFromMenu(game));
    EXPECT_EQ(ReadFile(folder / "Data/Configuration/Keyboard.xml"),
              ReadFile(fs::path(SOURCE_ROOT) / "Data/Configuration/Keyboard.xml"))
        << "unchanged bindings are not written back";
}

TEST_F(GameProgramTest, AKilledGameLeavesTheScreenSaverAsItWas) {
    SetScreenSaverTimeout(display.Name(), 600);
    GameProcess game(MakeGameFolder("killed"), display.Name(), {});
    ASSERT_TRUE(WaitUntilRunning());
    ::kill(game.Pid(), SIGKILL);
    ASSERT_TRUE(game.WaitForExit(10));
    EXPECT_EQ(ScreenSaverTimeout(display.Name()), 600);
    EXPECT_TRUE(ScreenSaverComes(display.Name()));
}

// What a window manager sends when the player presses the window's close button.
void SendCloseRequest(const std::string& name, unsigned long window) {
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XCloseDisplay(x);
}

TEST_F(GameProgramTest, BloomChosenInTheSettingsGlowsOverTheWholeLevel) {
    auto levelShot = [&](const fs::path& folder, const std::string& name) {
        GameProcess game(folder, display.Name(), {});
        EXPECT_TRUE(WaitUntilRunning());
        MenuPlay();
        Park(LevelParked);
        Sleep(0.5);
        fs::path shot = Shot(name);
        LeaveLevel();
        EXPECT_TRUE(QuitFromMenu(game));
        return shot;
    };
    std::string settings = ReadFile(fs::path(SOURCE_ROOT) / "Data/Configuration/Settings.xml");
    const std::string off = "<BLOOM>Disabled</BLOOM>";
    ASSERT_NE(settings.find(off), std::string::npos);
    fs::path plain = levelShot(MakeGameFolder("plain"), "level_plain");
    FolderOptions options;
    options.overrides = {{"Data/Configuration/Settings.xml",
                          settings.replace(settings.find(off), off.size(), "<BLOOM>Enabled</BLOOM>")}};
    fs::path bloom = levelShot(MakeGameFolder("bloom", options), "level_bloom");
    // The glow brightens the sunlit parts of the scene, the site's ground above all.
    EXPECT_GT(DifferingPixels(plain, bloom, 5), 1000) << "nothing glows";
    EXPECT_LT(DifferingPixels(plain, bloom, 30), 20000) << "the same level, whole, under the same bar";
}

TEST_F(GameProgramTest, TheCloseButtonEndsTheGameFromTheMenuAndFromALevel) {
    fs::path folder = MakeGameFolder("close");
    for (bool inLevel : {false, true}) {
        SCOPED_TRACE(inLevel ? "in a level" : "in the menu");
        GameProcess game(folder, display.Name(), {});
        ASSERT_TRUE(WaitUntilRunning());
        if (inLevel) {
            MenuPlay();
            Sleep(1.5);
        }
        std::vector<std::string> windows = FindWindows(display.Name(), Title);
        ASSERT_FALSE(windows.empty());
        SendCloseRequest(display.Name(), std::stoul(windows.front()));
        ASSERT_TRUE(game.WaitForExit(60)) << "still running after the close request";
        EXPECT_TRUE(game.ExitedNormally());
        EXPECT_EQ(game.ExitStatus(), 0);
    }
}

TEST_F(GameProgramTest, SecondStartEndsAtOnceAndHandsItsCommandLineToTheRunningGame) {
    fs::path folder = MakeGameFolder("game");
    GameProcess first(folder, display.Name(), {});
    ASSERT_TRUE(WaitUntilRunning());
    {
        GameProcess second(folder, display.Name(), {"-l", "level002", "-mute"});
        ASSERT_TRUE(second.WaitForExit(10)) << "the second start keeps running";
        EXPECT_TRUE(second.ExitedNormally());
        EXPECT_EQ(second.ExitStatus(), 0);
    }
    EXPECT_EQ(FindWindows(display.Name(), Title).size(), 1u);
    const std::string expected = std::string(GAME_PROGRAM) + " -l level002 -mute";
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(folder / "tovl.log").find(expected) != std::string::npos; }, 5))
        << ReadFile(folder / "tovl.log");
    // The running game goes on as before.
    Park();
    EXPECT_GT(ColourCount(Shot("still")), 3);
    EXPECT_TRUE(QuitFromMenu(first));
}

TEST_F(GameProgramTest, LanguageWordsChooseTheTexts) {
    fs::path folder = MakeGameFolder("game");
    fs::path english = MenuShot(folder, {"english"}, "english");
    fs::path french = MenuShot(folder, {"francais"}, "french");
    EXPECT_GT(DifferingPixels(english, french), 0) << "both languages look the same";
    // `l` ends the interpretation: the English word after it is not read.
    fs::path level = MenuShot(folder, {"-l", "level002", "english"}, "level");
    EXPECT_EQ(DifferingPixels(level, french), 0);
}

// The in-game bar speaks the chosen language: its speed buttons and its clock.
TEST_F(GameProgramTest, TheInGameBarSpeaksTheChosenLanguage) {
    fs::path folder = MakeGameFolder("bar");
    auto bar = [&](const std::string& language) {
        GameProcess game(folder, display.Name(), {language});
        EXPECT_TRUE(WaitUntilRunning());
        MenuPlay();
        Sleep(1.5);
        Park(LevelParked);
        fs::path shot = Shot("bar-" + language);
        LeaveLevel();
        EXPECT_TRUE(QuitFromMenu(game));
        std::pair<fs::path, fs::path> parts{fs::current_path() / ("speeds-" + language + ".png"),
                                            fs::current_path() / ("clock-" + language + ".png")};
        Crop(shot, 330, 10, 390, 30, parts.first);
        Crop(shot, 10, 10, 60, 30, parts.second); // the first word, which the running time leaves alone
        return parts;
    };
    auto english = bar("english");
    auto french = bar("francais");
    EXPECT_GT(DifferingPixels(english.first, french.first), 100) << "the speed buttons do not follow the language";
    EXPECT_GT(DifferingPixels(english.second, french.second), 20) << "the clock does not follow the language";
}

// The project's money and working days stand in the bar below the clock; at
// Turbo speed a working day passes in about two seconds, the trucks' drops of
// the weekly delivery and each five-day collection lower the money, and each
// day the time left.
TEST_F(GameProgramTest, TheBudgetShowsInTheBarAndFallsWithPaymentsAndCollections) {
    fs::path folder = MakeGameFolder("budget");
    GameProcess game(folder, display.Name(), {"english"});
    ASSERT_TRUE(WaitUntilRunning());
    MenuPlay();
    Sleep(1.5);
    Park();
    auto budgetParts = [&](const std::string& name) {
        fs::path shot = Shot(name);
        std::pair<fs::path, fs::path> parts{fs::current_path() / ("money-" + name + ".png"),
                                            fs::current_path() / ("delay-" + name + ".png")};
        Crop(shot, 10, 48, 300, 30, parts.first);
        Crop(shot, 330, 48, 390, 30, parts.second);
        return parts;
    };
    auto start = budgetParts("start");
    EXPECT_GT(ColourCount(start.first), 2) << "no money shown";
    EXPECT_GT(ColourCount(start.second), 2) << "no time shown";

    ClickAt(LevelTurbo);
    Park();
    // On a loaded machine the days pass slower than the clock on the wall:
    // the bar is looked at every two seconds until the changes came.
    int moneyChanges = 0, delayChanges = 0;
    auto before = start;
    for (int i = 0; i < 40 && (moneyChanges < 2 || delayChanges < 4); ++i) {
        Sleep(2.0);
        const auto now = budgetParts("turbo-" + std::to_string(i));
        if (DifferingPixels(before.first, now.first) > 0) ++moneyChanges;
        if (DifferingPixels(before.second, now.second) > 0) ++delayChanges;
        before = now;
    }
    // In eight days: a delivery's purchase and a collection at least.
    EXPECT_GE(moneyChanges, 2) << "the money does not fall";
    EXPECT_GE(delayChanges, 4) << "the days left do not fall";

    LeaveLevel();
    EXPECT_TRUE(QuitFromMenu(game));
    EXPECT_EQ(ReadFile(folder / "tovl.log").find("outlived"), std::string::npos) << "a run left a receiver behind";
}

TEST_F(GameProgramTest, FrenchFallsBackToEnglishWhenOnlyEnglishTextsExist) {
    fs::path folder = MakeGameFolder("english-only", FolderOptions{{"1033"}, {}, true});
    fs::path fallback = MenuShot(folder, {}, "default");
    fs::path english = MenuShot(folder, {"english"}, "english");
    EXPECT_EQ(DifferingPixels(fallback, english), 0);
}

TEST_F(GameProgramTest, MuteSilencesTheMenuAndEveryLevel) {
    auto clicks = [&](const fs::path& folder, const std::vector<std::string>& args) {
        GameProcess game(folder, display.Name(), args);
        EXPECT_TRUE(WaitUntilRunning());
        MenuPlay();
        Sleep(1.5);
        ClickAt(LevelFast);
        LeaveLevel();
        EXPECT_TRUE(QuitFromMenu(game));
        return PeakOfWav(folder / "sound.wav");
    };
    int loud = clicks(MakeGameFolder("sound"), {});
    int muted = clicks(MakeGameFolder("muted"), {"mute"});
    EXPECT_GT(loud, 100) << "the interface sounds were not heard";
    EXPECT_EQ(muted, 0) << "a muted game made a sound";
}

TEST_F(GameProgramTest, EveryFailureShowsTheErrorBoxAndEndsTheProgram) {
    struct Case {
        const char* name;
        FolderOptions options;
        const char* introduction;
    };
    const Case cases[] = {
        {"no-plugins", FolderOptions{{"1033", "1036"}, {}, false}, "The Tarnwick engine throwed an exception.\n\n"},
        {"bad-xml",
         FolderOptions{{"1033", "1036"}, {{"Data/Configuration/graphics.xml", "<GRAPHICS><DATASOURCE"}}, true},
         "Zobrel, the little mouse, throwed an exception.\n\n"},
        {"bad-layout",
         FolderOptions{{"1033", "1036"}, {{"Data/Interface/MainMenu.layout", "<GUILayout><Window"}}, true},
         "The game throwed an exception.\n\n"},
    };
    for (const Case& c : cases) {
        GameProcess game(MakeGameFolder(c.name, c.options), display.Name(), {});
        ASSERT_TRUE(game.WaitForExit(60)) << c.name;
        EXPECT_TRUE(game.ExitedNormally()) << c.name << ": ended by signal " << -game.ExitStatus();
        EXPECT_EQ(game.ExitStatus(), 0) << c.name;
        const std::string err = game.Stderr();
        const std::string box = std::string("Error: ") + c.introduction;
        size_t at = err.find(box);
        EXPECT_NE(at, std::string::npos) << c.name << ":\n" << err;
        if (at != std::string::npos) {
            EXPECT_NE(err.find("\nApplication will shutdown", at), std::string::npos) << c.name;
        }
    }
}

// The X server goes away under a running game (in a level, where the most is
// going on): the game ends at once with a non-zero status, says so in its
// log, leaves its settings whole, and the next start works.
TEST_F(GameProgramTest, LosingTheDisplayEndsTheGameAndLeavesItsSettingsWhole) {
    fs::path folder = MakeGameFolder("lost");
    {
        GameProcess game(folder, display.Name(), {});
        ASSERT_TRUE(WaitUntilRunning());
        MenuPlay();
        Sleep(1.5);
        display.Stop(SIGKILL);
        ASSERT_TRUE(game.WaitForExit(60)) << "still running without its display";
        EXPECT_TRUE(game.ExitedNormally()) << "ended by signal " << -game.ExitStatus() << "\n" << game.Stderr();
        EXPECT_NE(game.ExitStatus(), 0);
    }
    const std::string log = ReadFile(folder / "tovl.log");
    EXPECT_NE(log.find("Warning in module"), std::string::npos) << log;
    EXPECT_NE(log.find("The connection to the display was lost; the game ends at once and the settings were saved"),
              std::string::npos)
        << log;
    EXPECT_TRUE(SettingsAreWhole(folder));

    display.Start();
    ASSERT_FALSE(display.Name().empty());
    GameProcess next(folder, display.Name(), {});
    ASSERT_TRUE(WaitUntilRunning());
    EXPECT_TRUE(QuitFromMenu(next));
}

// SIGTERM, SIGINT and SIGHUP end the game as its Quit does, from the menu and from a level.
TEST_F(GameProgramTest, TerminationSignalsEndTheGameAsQuitDoes) {
    const struct {
        int signal;
        bool inLevel;
    } cases[] = {{SIGTERM, true}, {SIGINT, false}, {SIGHUP, true}};
    SetScreenSaverTimeout(display.Name(), 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        fs::path folder = MakeGameFolder("signal-" + std::to_string(c.signal));
        GameProcess game(folder, display.Name(), {});
        ASSERT_TRUE(WaitUntilRunning());
        if (c.inLevel) {
            MenuPlay();
            Sleep(1.5);
        }
        ::kill(game.Pid(), c.signal);
        ASSERT_TRUE(game.WaitForExit(60)) << "still running after the signal";
        EXPECT_TRUE(game.ExitedNormally()) << "ended by signal " << -game.ExitStatus();
        EXPECT_EQ(game.ExitStatus(), 0);
        EXPECT_NE(ReadFile(folder / "tovl.log").find("Signal " + std::to_string(c.signal) + " received: the game ends"),
                  std::string::npos);
        EXPECT_TRUE(SettingsAreWhole(folder));
        EXPECT_EQ(ScreenSaverTimeout(display.Name()), 600);
    }
}

// With its settings file missing, empty or cut short the game starts on the
// defaults; a missing or empty file is written from them at exit, a cut one
// is kept as it is for the player to mend.
TEST_F(GameProgramTest, TheGameStartsWithoutAGoodSettingsFile) {
    const struct {
        const char* name;
        const char* contents; // null: no file
        bool writtenAtExit;
    } cases[] = {
        {"no-settings", nullptr, true},
        {"empty-settings", "", true},
        {"cut-settings", "<SETTINGS>\n\t<GFX>\n\t\t\t<BLOOM>Disa", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = MakeGameFolder(c.name);
        const fs::path file = folder / "Data/Configuration/Settings.xml";
        fs::remove(file);
        if (c.contents) TestFiles::WriteFile(file, c.contents);
        GameProcess game(folder, display.Name(), {});
        ASSERT_TRUE(WaitUntilRunning()) << game.Stderr();
        Park();
        EXPECT_GT(ColourCount(Shot(c.name)), 3);
        EXPECT_TRUE(QuitFromMenu(game));
        if (c.writtenAtExit)
            EXPECT_TRUE(SettingsAreWhole(folder));
        else
            EXPECT_EQ(ReadFile(file), c.contents);
    }
}
