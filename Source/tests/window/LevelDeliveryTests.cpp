// The demo level's weekly Concrete delivery in the real program: the first
// truck's errand comes at the level's first 11 o'clock, its quarter loads (5 of
// a load of 20)
// stack up in the delivery area at the site's entry.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// The delivery area in the default view.
constexpr Area DeliveryArea{180, 120, 300, 260};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LevelDeliveryTest : public GameWindowTest {
protected:
    std::string Log() { return fs::exists(folder / "tovl.log") ? ReadFile(folder / "tovl.log") : std::string(); }
    fs::path folder;
};

} // namespace

TEST_F(LevelDeliveryTest, TheWeeklyConcreteArrivesInQuarterStacksInTheDeliveryArea) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("delivery", options);
    ASSERT_TRUE(Start(folder));
    MenuPlay();
    Park(LevelParked);
    const fs::path before = Shot("delivery-before", DeliveryArea);
    ClickAt(LevelTurbo);
    Park(LevelParked);
    ASSERT_TRUE(WaitUntil([&] { return Count(Log(), "A truck unloaded 5 of Concrete") >= 4; }, 90))
        << "no Concrete came:\n"
        << Log();
    ClickAt(LevelPause);
    Park(LevelParked);
    Sleep(1.0);
    EXPECT_GT(DifferingPixels(before, Shot("delivery-after", DeliveryArea), 10), 200) << "nothing shows in the area";
    EXPECT_TRUE(QuitFromLevel());
}
