/*
 * Drives the game from outside as a separate process on a private X display: pointer and key input
 * go in, and screenshots tell what state the game is in. Targets are given as positions of the
 * game's own cursor, and the clicking, parking and dragging helpers turn them into pointer
 * positions. Start has to succeed first, because it sets the process that the later steps use and
 * lines the cursor up with the pointer. The menu walks then click blind at fixed places, so each
 * needs the screen it begins from to be showing.
 */
#include "GameWindowTest.h"
#include <regex>

namespace fs = std::filesystem;

namespace GameTests {

namespace {
// The game's cursor follows the pointer's motion: pushed into the bottom-right
// corner, it stops there, 8 and 7 pixels past the pointer.
constexpr int CursorDx = 8, CursorDy = 7;
} // namespace

// The probability is pasted into the XML attribute as it stands, so it must be valid attribute
// text and not null; "0" gives probability="0" for all twelve months.
std::string RainyClimate(const char* probability) {
    std::string months;
    for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                              "October", "November", "December"})
        months += std::string("<MONTH name=\"") + month + "\" weather=\"rainy\" probability=\"" + probability + "\"/>";
    return "<LEVEL_CLIMATE><CLIMATE name=\"Temperate\">" + months + "</CLIMATE></LEVEL_CLIMATE>";
}

std::string CandidatesNeedingNoFacilities() {
    // The leading \s* takes the line break and indent along with the element, and \b keeps longer
    // names such as COSTS from matching. Only self-closing elements are removed.
    static const std::regex cost(R"(\s*<COST\b[^>]*/>)");
    return std::regex_replace(ReadFile(fs::path(SOURCE_ROOT) / "Data/Configuration/Worker.xml"), cost, "");
}

void GameWindowTest::SetUp() {
    // A skip raised in SetUp also keeps the test's body from running, so no test goes on without a
    // display.
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
}

::testing::AssertionResult GameWindowTest::Start(const fs::path& folder, const std::vector<std::string>& args) {
    game = std::make_unique<GameProcess>(folder, display.Name(), args);
    return WaitUntilRunning();
}

::testing::AssertionResult GameWindowTest::WaitUntilRunning() {
    if (!WaitForWindow(display.Name(), Title, 30)) return ::testing::AssertionFailure() << "no window";
    const fs::path probe = fs::current_path() / "probe.png";
    const bool drawn = WaitUntil(
        [&] {
            Screenshot(display.Name(), probe);
            // The window exists before the game has drawn into it; more than three colours means a
            // real picture has come up.
            return ColourCount(probe) > 3;
        },
        30);
    if (!drawn) return ::testing::AssertionFailure() << "the window stays blank";
    Sleep(0.5);
    // The cursor ends at 1015 + 8 = 1023 and 760 + 7 = 767, the last pixel of the 1024 x 768
    // window. The fixed offset that every later click subtracts rests on this push into the
    // corner.
    MoveMouse(display.Name(), 1015, 760);
    Sleep(0.3);
    return ::testing::AssertionSuccess();
}

// For RootQuit at 512, 501 the pointer goes to 504, 494.
void GameWindowTest::ClickAt(Point p) { Click(display.Name(), p.x - CursorDx, p.y - CursorDy); }

void GameWindowTest::Park(Point p) {
    MoveMouse(display.Name(), p.x - CursorDx, p.y - CursorDy);
    Sleep(0.5);
}

void GameWindowTest::Drag(Point from, Point to) {
    Park(from);
    const std::string xdotool = "DISPLAY=" + display.Name() + " xdotool ";
    // std::system returns only when xdotool has finished, so the button is down before the first
    // move.
    std::system((xdotool + "mousedown 1").c_str());
    Sleep(0.2);
    constexpr int Steps = 12;
    for (int step = 1; step <= Steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target. From x 100
        // to 390, step 1 gives 100 + 290 / 12 = 124 and step 12 gives 390, each less the cursor's
        // 8.
        MoveMouse(display.Name(), from.x + (to.x - from.x) * step / Steps - CursorDx,
                  from.y + (to.y - from.y) * step / Steps - CursorDy);
        Sleep(0.05);
    }
    Sleep(0.3);
    std::system((xdotool + "mouseup 1").c_str());
    Sleep(0.5);
}

void GameWindowTest::HireFirstCandidate() {
    ClickAt(HudStaff);
    Sleep(0.8);
    ClickAt(StaffCrews);
    Sleep(1.0);
    Drag(OrganisationFirstCV, OrganisationFirstCrew);
    ClickAt(OrganisationClose);
    Sleep(0.5);
    // The staff panel closes again, off the site's view.
    ClickAt(HudStaff);
    Sleep(0.5);
}

fs::path GameWindowTest::Shot(const std::string& name) {
    fs::path file = fs::current_path() / (name + ".png");
    Screenshot(display.Name(), file);
    return file;
}

fs::path GameWindowTest::Shot(const std::string& name, const Area& area) {
    // The uncropped picture stays beside the cropped one, under its own name.
    const fs::path whole = fs::current_path() / (name + "-whole.png"), part = fs::current_path() / (name + ".png");
    Screenshot(display.Name(), whole);
    Crop(whole, area.x, area.y, area.w, area.h, part);
    return part;
}

void GameWindowTest::Press(const std::string& keys) { PressKeys(display.Name(), Title, keys); }

void GameWindowTest::Hold(const std::string& key, double seconds) { HoldKey(display.Name(), Title, key, seconds); }

void GameWindowTest::MenuPlay(const std::function<void()>& atCityMap, Point project) {
    Press("Escape");
    Sleep(0.8);
    ClickAt(RootNewGame);
    Sleep(0.8);
    ClickAt(NewGameCareer);
    Sleep(1.0);
    ClickAt(project);
    Sleep(0.5);
    // An empty function must not be called, as that throws. The callback has to leave the city map
    // showing, since the next click is meant for its start button.
    if (atCityMap) atCityMap();
    ClickAt(CityMapStart);
    for (int briefing = 0; briefing < 3; ++briefing) {
        Sleep(0.8);
        ClickAt(BriefingForward);
    }
    Sleep(1.0);
    Press("space");
    // The level is up once its site's trodden ground shows.
    const fs::path probe = fs::current_path() / "level-probe.png";
    WaitUntil(
        [&] {
            Screenshot(display.Name(), probe);
            // 100000 pixels is about an eighth of the 1024 x 768 screen.
            return PixelsNear(probe, "#9c7c51", 8) > 100000;
        },
        30);
    Sleep(1.0);
}

::testing::AssertionResult GameWindowTest::QuitFromMenu(GameProcess& process) {
    // On a loaded machine the menu may come after the keys and clicks meant
    // for it: the quit is tried again while the game runs.
    bool exited = false;
    for (int attempt = 0; attempt < 3 && !exited; ++attempt) {
        Press("Escape");
        Sleep(0.8);
        ClickAt(RootQuit);
        Sleep(0.8);
        ClickAt(QuestionYes);
        for (int picture = 0; picture < 2; ++picture) {
            Sleep(0.8);
            Press("space");
        }
        exited = process.WaitForExit(60);
    }
    if (!exited) return ::testing::AssertionFailure() << "still running after quit";
    // A death by signal is held as a negative status, so -11 is reported as signal 11; this case
    // is told apart before the plain exit status is compared.
    if (!process.ExitedNormally()) return ::testing::AssertionFailure() << "ended by signal " << -process.ExitStatus();
    if (process.ExitStatus() != 0) return ::testing::AssertionFailure() << "exit status " << process.ExitStatus();
    return ::testing::AssertionSuccess();
}

bool GameWindowTest::UntilScreenChanges(const std::function<void()>& action, double seconds) {
    // The reference picture must be taken before the action, or a quick change would already be in
    // it and never be seen.
    const fs::path before = Shot("until-before");
    action();
    // A window or a menu covers far more than what moves on the site.
    return WaitUntil([&] { return DifferingPixels(before, Shot("until-after"), 5) > 20000; }, seconds);
}

void GameWindowTest::LeaveLevel() {
    UntilScreenChanges([&] { ClickAt(LevelMenu); });
    Sleep(0.5);
    UntilScreenChanges([&] { ClickAt(InGameQuit); });
    Sleep(0.5);
    UntilScreenChanges([&] { ClickAt(QuestionYes); }, 30.0);
    Sleep(2.5);
}

::testing::AssertionResult GameWindowTest::QuitFromLevel() {
    // At a screen edge the camera would scroll, and the moving view could pass for the menu
    // opening in the comparison below.
    Park(LevelParked);
    UntilScreenChanges([&] { Press("Escape"); });
    Sleep(0.5);
    UntilScreenChanges([&] { ClickAt(InGameQuit); });
    Sleep(0.5);
    UntilScreenChanges([&] { ClickAt(QuestionYes); }, 30.0);
    Sleep(2.5);
    if (auto quit = QuitFromMenu(*game); !quit) return quit;
    // The error output is read after the process has ended, so messages written during shutdown
    // are included.
    if (game->Stderr().find("Application will shutdown") != std::string::npos)
        return ::testing::AssertionFailure() << game->Stderr();
    return ::testing::AssertionSuccess();
}

} // namespace GameTests
