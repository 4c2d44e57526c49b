// A crane the player rents on the demo level, in the game's window: at the
// next game hour its truck brings it along the street to its placement and
// hands it over, and it unfolds there part by part and lifts a load queued
// to it; quick saves while it waits for its truck, while it unfolds and while
// it lifts are written and read back, the crane standing where it stood.
#include <gtest/gtest.h>
#include <filesystem>
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "CraneCells.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"

namespace fs = std::filesystem;
using namespace Build;
using GameTests::TheCrane;

namespace {

class CraneSetUpWindowTest : public GameTests::InProcessLevelTest {
protected:
    CraneSetUpWindowTest() : InProcessLevelTest("crane-setup") {}

    static int StateOf(const Crane& crane) { return crane.GetCraneBrain() ? crane.GetCraneBrain()->GetState() : -1; }
    // A quick save read back: the crane stands on the same cell in the same state.
    void SaveAndLoad(const char* when) {
        SCOPED_TRACE(when);
        Crane* crane = TheCrane();
        ASSERT_TRUE(crane);
        const Crane::Block cell = crane->GetCell();
        const int state = StateOf(*crane);
        const size_t tasks = crane->GetCraneBrain()->GetTasks().size();
        ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
        ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
        Frames(2);
        crane = TheCrane();
        ASSERT_TRUE(crane) << "no crane after the load";
        EXPECT_EQ(crane->GetCell().x, cell.x);
        EXPECT_EQ(crane->GetCell().z, cell.z);
        EXPECT_EQ(StateOf(*crane), state);
        EXPECT_EQ(crane->GetCraneBrain()->GetTasks().size(), tasks);
    }
};

} // namespace

TEST_F(CraneSetUpWindowTest, ARentedCraneComesOnItsTruckUnfoldsOnItsCellAndLiftsThroughQuickSaves) {
    EXPECT_TRUE(Crane::GetCranes().empty()) << "the level stands no crane of its own";
    ISiteScene& site = ISiteScene::Get();
    ASSERT_TRUE(site.GetFreeZone());
    GridPosition cell;
    ASSERT_TRUE(GameTests::FindCraneCellBesideThePlot(RectZone(game->FindBuildingPlot()), *site.GetFreeZone(),
                                                      site.GetGroundFloor(), cell));
    const GameScene::Point centre = GameScene::GetInstance().GetBlockCentre(cell, false);
    game->GetCamera()->CenterOn(centre.x, centre.z);

    auto* rented = dynamic_cast<Crane*>(GameTests::RentACraneAt(cell));
    ASSERT_TRUE(rented);
    EXPECT_FALSE(rented->IsShown()) << "it waits for its truck";
    const fs::path empty = Shot("empty");
    // Waiting for its truck.
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad("pending"));

    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil(
        [] {
            Crane* crane = TheCrane();
            return crane && crane->IsShown() && StateOf(*crane) == BrainCrane::Unfolding;
        },
        GameTests::CranePatience))
        << "the truck did not hand the crane over";
    Crane* crane = TheCrane();
    EXPECT_EQ(crane->GetCell().x, cell.x);
    EXPECT_EQ(crane->GetCell().z, cell.z);
    EXPECT_NEAR(crane->GetPosition().x, centre.x, 1.0f);
    EXPECT_NEAR(crane->GetPosition().z, centre.z, 1.0f);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad("unfolding"));

    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil([] { return TheCrane() && StateOf(*TheCrane()) != BrainCrane::Unfolding; },
                            GameTests::CranePatience))
        << "it did not unfold";
    const fs::path standing = Shot("standing");
    EXPECT_GT(GameTests::DifferingPixels(empty, standing, 10), 500) << "no crane stands";
    // From the delivery area's side two floors up over the plot, both ends
    // within its reach (the delivery area lies beyond it).
    const IMaterialStorage* delivery = LogisticsServices::Get().deliveryArea;
    ASSERT_TRUE(delivery);
    GameTests::QueueALift(*TheCrane(), delivery->GetPosition(), game->FindBuildingPlot(), 2, 13, 10);
    ASSERT_FALSE(TheCrane()->GetCraneBrain()->GetTasks().empty()) << "the lift is not queued";
    ASSERT_TRUE(FramesUntil(
        [] {
            const auto& tasks = TheCrane()->GetCraneBrain()->GetTasks();
            return !tasks.empty() && tasks.front().started;
        },
        GameTests::CranePatience))
        << "the lift did not start";
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad("lifting"));
    game->SetGameSpeed(SpeedTable::Count - 1);
    const float angle = TheCrane()->GetAngle();
    EXPECT_TRUE(
        FramesUntil([&] { return TheCrane()->GetAngle() != angle || TheCrane()->GetCraneBrain()->GetTasks().empty(); },
                    GameTests::CranePatience))
        << "the loaded crane does not go on with its lift";
    Shot("lifting");
}
