// The organisation window in the real program under a private X server, driven
// by the pointer and the keys: the staff advisor's crews node on the HUD opens
// it and the clock stands, the first CV dragged onto the first crew's column
// hires the worker, who needs no huts here (the log names the hire, the CV
// leaves its column and the worker shows in the crew's), and the crews' key,
// pressed twice, shuts it: the money has fallen, and once the staff panel is
// closed too the clock runs again.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// What the log says of a hire.
const char* const Hired = "Hired ";
// The bar's clock and money; in the window open on the crews, the CVs and the first crew's column.
constexpr Area Clock{5, 10, 200, 30};
constexpr Area Money{10, 48, 300, 30};
constexpr Area CVs{50, 270, 250, 450};
constexpr Area FirstCrew{330, 300, 200, 200};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class OrganisationWindowTest : public GameWindowTest {
protected:
    std::string Log() { return fs::exists(folder / "tovl.log") ? ReadFile(folder / "tovl.log") : std::string(); }

    fs::path folder;
};

} // namespace

TEST_F(OrganisationWindowTest, TheHudOpensItACVDraggedOntoACrewHiresTheWorkerAndClosingRunsTheClockAgain) {
    FolderOptions options;
    options.overrides = HiringBeforeTheHuts();
    folder = MakeGameFolder("organisation", options);
    ASSERT_TRUE(Start(folder));
    MenuPlay();
    Park(LevelParked);
    const fs::path money = Shot("level-money", Money);
    ClickAt(HudStaff);
    Sleep(0.8);
    ClickAt(StaffCrews);
    Sleep(1.0);
    Park(LevelParked);
    // Open, the game stands: at Play speed a game hour is six seconds.
    const fs::path open = Shot("open"), clock = Shot("open-clock", Clock);
    const fs::path cvs = Shot("open-cvs", CVs), crew = Shot("open-crew", FirstCrew);
    Sleep(6.5);
    EXPECT_EQ(DifferingPixels(clock, Shot("open-clock-later", Clock)), 0) << "the clock runs";
    EXPECT_EQ(Count(Log(), Hired), 0u) << Log();

    Drag(OrganisationFirstCV, OrganisationFirstCrew);
    Park(LevelParked);
    Shot("hired");
    EXPECT_EQ(Count(Log(), Hired), 1u) << Log();
    EXPECT_GT(DifferingPixels(cvs, Shot("hired-cvs", CVs), 10), 200) << "the CV stays";
    EXPECT_GT(DifferingPixels(crew, Shot("hired-crew", FirstCrew), 10), 200) << "the crew shows nobody";

    // The crews' key shows the crews, and pressed again closes the window.
    Press("F2");
    Sleep(0.8);
    Press("F2");
    Sleep(0.8);
    // The staff panel, which holds the game while it is open, closes too.
    ClickAt(HudStaff);
    Sleep(0.5);
    Park(LevelParked);
    EXPECT_GT(DifferingPixels(money, Shot("closed-money", Money)), 0) << "the hire costs nothing";
    const fs::path closed = Shot("closed");
    EXPECT_GT(DifferingPixels(open, closed, 10), 100000) << "the window stays";
    const fs::path running = Shot("closed-clock", Clock);
    Sleep(6.5);
    EXPECT_GT(DifferingPixels(running, Shot("closed-clock-later", Clock)), 0) << "the clock stands";
    EXPECT_TRUE(QuitFromLevel());
}
