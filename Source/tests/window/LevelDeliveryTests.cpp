// A weekly Concrete delivery the player orders in the logistics advisor, in
// the real program: a full load on the second weekday at 13 o'clock, whose
// truck's errand comes at the level's first 11 o'clock; its quarter loads (5
// of a load of 20) stack up in the delivery area at the site's entry.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "GameWindowTest.h"

namespace fs = std::filesystem;
using namespace GameTests;

namespace {

// The delivery area in the default view.
constexpr Area DeliveryArea{180, 120, 300, 260};
// The logistics advisor's button, its deliveries node, the Concrete's entry,
// the calendar's cell of the second weekday at 13 o'clock and the OK button.
constexpr Point HudLogistics{639, 728};
constexpr Point LogisticsDeliveries{679, 621};
constexpr Point LogisticsConcrete{618, 170};
constexpr Point CalendarTuesday13{293, 364};
constexpr Point LogisticsOK{511, 523};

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

TEST_F(LevelDeliveryTest, TheOrderedConcreteArrivesInQuarterStacksInTheDeliveryArea) {
    FolderOptions options;
    options.overrides = {{"Data/Configuration/LevelClimate.xml", DryClimate()}};
    folder = MakeGameFolder("delivery", options);
    ASSERT_TRUE(Start(folder));
    MenuPlay();
    Park(LevelParked);
    const fs::path before = Shot("delivery-before", DeliveryArea);
    for (Point p : {HudLogistics, LogisticsDeliveries, LogisticsConcrete, CalendarTuesday13}) {
        ClickAt(p);
        Sleep(0.5);
    }
    Shot("delivery-order");
    ClickAt(LogisticsOK);
    Park(LevelParked);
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
