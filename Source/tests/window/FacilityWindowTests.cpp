// Placing site facilities on the demo level, with the game engine in this
// test process, in a window of a private X server driven by xdotool: message
// 39 (the site advisor's choice) opens the facility placement with a
// storehouse, which the player puts on free ground with a click, then with a
// water pump, which stands on the edge of the dig; the next five-day
// collection charges both their running costs.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "InProcessLevelTest.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "Messenger.h"
#include "Sound/SoundManager.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

// The expenses of the last week that ended.
class WeekRecorder : public Tarnwick::IReceiver {
public:
    WeekRecorder() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~WeekRecorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* week = dynamic_cast<const ExpenseMessage*>(&message)) expenses = week->GetExpenses(), ++weeks;
    }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WEEK_ENDED; }
    ExpenseTable expenses;
    int weeks = 0;
};

class FacilityWindowTest : public GameTests::InProcessLevelTest {
protected:
    FacilityWindowTest() : InProcessLevelTest("facilities", true) {}

    void Choose(int32_t type) {
        IntPairMessage choose(MSG_MODE_PLACE_FACILITY, 0, type);
        Tarnwick::Messenger::GetInstance().Post(choose);
        Frames(3);
    }
};

} // namespace

TEST_F(FacilityWindowTest, AStorehouseAndAWaterPumpArePlacedAndPayAtTheCollection) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSite& site = *game->GetBuildingSite();
    X("mousemove 1000 740");
    Frames(5);
    const fs::path before = Shot("before");

    Choose(Facility::Storehouse);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    // The north-west corner of the site, away from the plot and the delivery area.
    const GridPosition store(4, ground, 4);
    ASSERT_NO_FATAL_FAILURE(PlaceTheFacilityAt(store));
    ASSERT_EQ(site.GetFacilities().size(), 1u);
    EXPECT_EQ(site.GetFacility(0)->GetType(), Facility::Storehouse);
    EXPECT_TRUE(site.GetFacility(0)->IsInstalled());
    // Set down in a puff of dust with a knock, both of the demo's effects.
    EXPECT_NE(site.GetFacility(0)->GetDust(), nullptr) << "no particle system " << Facility::DustEffect;
    using Tarnwick::Sound::SoundManager;
    EXPECT_NE(SoundManager::GetInstance().FindPlayedSet(Facility::PlacementSound, SoundManager::Effect), nullptr)
        << "the placement sound did not load";
    EXPECT_TRUE(fs::exists(fs::path(SOURCE_ROOT) / "Data/Sound" / (std::string(Facility::PlacementSound) + ".ogg")));
    EXPECT_EQ(site.GetFacilityCredit(4), 10);
    EXPECT_FALSE(GameScene::GetInstance().FreeZone.ContainsPoint(GridPoint(4, 4)));
    // The storehouse uses the electricity the site has not got: the mode ends.
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);

    // The pump stands on the edge of the dig and its slope.
    ExcavationArea& dig = *BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    RectZone dug;
    dig.AddFootprintTo(dug, ExcavationArea::GetSlopeMargin(dig.GetKind()));
    ASSERT_FALSE(dug.IsEmpty()) << "the level has no dig";
    const Rectangle box = dug.GetBoundingBox();
    const GridPosition pump(box.x0, ground, int16_t((box.z0 + box.z1) / 2));
    Choose(Facility::WaterPump);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    ASSERT_NO_FATAL_FAILURE(PlaceTheFacilityAt(pump));
    ASSERT_EQ(site.GetFacilities().size(), 2u);
    EXPECT_EQ(site.GetFacility(1)->GetType(), Facility::WaterPump);
    X("key Escape");
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("placed");
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 200);

    // Five game days, an hour at a time, as the clock runs.
    WeekRecorder week;
    GameTime time = game->GetGameTime();
    for (int hour = 0; hour < 5 * 24 && week.weeks == 0; ++hour) {
        time = GameTime(time.GetSeconds() + 3600);
        game->GetClock().SetTime(time);
        TimeMessage changed(MSG_TIME_CHANGED, time);
        Tarnwick::Messenger::GetInstance().Post(changed);
    }
    ASSERT_EQ(week.weeks, 1);
    const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
    EXPECT_EQ(week.expenses.GetRow(2)[Facility::Storehouse], catalog.GetRunningCost(Facility::Storehouse));
    EXPECT_EQ(week.expenses.GetRow(2)[Facility::WaterPump], catalog.GetRunningCost(Facility::WaterPump));
    EXPECT_GT(catalog.GetRunningCost(Facility::Storehouse), 0);
}
