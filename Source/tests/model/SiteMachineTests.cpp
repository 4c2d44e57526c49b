// The hoists and discharge spouts of the building site: their brains, the
// rectangle that stops them, and the scaffolds that raise and lower them.
#include <gtest/gtest.h>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Scene/RoomLayer.h"
#include "Entities/Brains/BrainWorkingClassVerticalHandler.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "SequenceManager.h"
#include "SiteFakes.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using Machine = BrainWorkingClassVerticalHandler;
using BuildingConstruction::BuildingManager;

namespace {

struct SiteMachines : ::testing::Test {
    // The machines' brains leave the logistics and the scene as the engine deletes them.
    LogisticsTest::LevelLogistics level;
    SiteFakes::FakeSite scene;
    Tarnwick::Fakes::ScopedEngine engine;
    Fakes::FakeActorMaker maker;
    BuildingSite site;

    void SetUp() override {
        ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("Palan", "");
        LogisticsTest::WriteModel("DischargeSpout", "");
    }
    void TearDown() override {
        Tarnwick::SequenceManager::GetInstance().Clear();
        ActorModelExRegistry::GetInstance().Clear();
    }
    // A machine of the block (x, floor, 5) facing +z, its front block on ground at floor 0.
    static Tarnwick::Vector3D<float> At(int x, int floor) { return {10.0f * x + 5, 30.0f * floor, 55}; }
    void Ground(int x) { scene.At(x, 0, 6, RoomLayer::Default).SetSettledTag(1); }
    static Machine& BrainOf(Tarnwick::BaseActor* actor) { return *dynamic_cast<Machine*>(actor->GetBrain()); }
    static int Unregistered(Tarnwick::BaseActor* actor) {
        return dynamic_cast<Fakes::FakeGameActor*>(actor)->unregistered;
    }
};

} // namespace

TEST_F(SiteMachines, AHoistLiftsAndASpoutOnlyBringsDownEachServingTheFloorsOfItsColumn) {
    Ground(5);
    Ground(8);
    const Tarnwick::Vector3D<float> facing(0, 0, 1);
    site.AddHoist(At(5, 2), facing);
    site.AddDischargeSpout(At(8, 3), facing, 3);
    Machine& hoist = BrainOf(site.GetHoists().at(0));
    Machine& spout = BrainOf(site.GetDischargeSpouts().at(0));
    EXPECT_TRUE(hoist.IsHoister());
    EXPECT_TRUE(hoist.LiftsUp());
    EXPECT_TRUE(spout.IsSpout());
    EXPECT_FALSE(spout.LiftsUp());
    EXPECT_TRUE(spout.LowersDown());
    EXPECT_EQ(hoist.GetFloorAreas().size(), 2u);
    EXPECT_EQ(spout.GetFloorAreas().size(), 3u);
    EXPECT_TRUE(hoist.GetMainArea().HasUnitAt(GridPosition(5, 0, 6)));
}

TEST_F(SiteMachines, AStopRectangleHoldsAFootprintToItsFarBoundsAndRemovesOnceMilestoneThreeIsReached) {
    Ground(5);
    site.AddHoist(At(5, 1), Tarnwick::Vector3D<float>(0, 0, 1));
    Tarnwick::BaseActor* actor = site.GetHoists().at(0);
    // Its footprint is the block in front: (5, 6) to (6, 7).
    site.StopHoistsInRect(Rectangle(0, 0, 6, 6), false);
    EXPECT_TRUE(BrainOf(actor).IsInService()) << "it sticks out by a cell";
    site.StopHoistsInRect(Rectangle(5, 6, 6, 7), false);
    EXPECT_FALSE(BrainOf(actor).IsInService());
    EXPECT_EQ(site.GetHoists().size(), 1u) << "stopped, not removed before milestone 3";
    EXPECT_EQ(Unregistered(actor), 0);
    // Emptied, it asks to go.
    BrainOf(actor).Update();
    EXPECT_TRUE(site.GetHoists().empty());
    EXPECT_EQ(Unregistered(actor), 1);

    site.AddHoist(At(5, 1), Tarnwick::Vector3D<float>(0, 0, 1));
    BuildingManager::GetInstance().ReachMilestone(3);
    site.StopHoistsInRect(Rectangle(0, 0, 10, 10), false);
    EXPECT_TRUE(site.GetHoists().empty()) << "from milestone 3 a stop removes";
}

TEST_F(SiteMachines, ScaffoldsRaiseTheHoistFirstAndTheirRemovalLowersOrRemovesIt) {
    Ground(5);
    const Tarnwick::Vector3D<float> facing(0, 0, 1);
    site.AddHoist(At(5, 1), facing);
    site.AddDischargeSpout(At(5, 1), facing, 1);
    Tarnwick::BaseActor* hoist = site.GetHoists().at(0);
    Tarnwick::BaseActor* spout = site.GetDischargeSpouts().at(0);
    ASSERT_EQ(BrainOf(hoist).GetFloorAreas().size(), 1u);
    // Both stand on the cell: only the hoist rises.
    EXPECT_TRUE(site.ShiftVerticalHandlerAt(GridPoint(5, 5), 1, true));
    EXPECT_EQ(BrainOf(hoist).GetFloorAreas().size(), 2u);
    EXPECT_EQ(BrainOf(spout).GetFloorAreas().size(), 1u);
    EXPECT_FALSE(site.ShiftVerticalHandlerAt(GridPoint(6, 5), 1, true)) << "nobody there";
    // Lowered onto a scaffold's floor, it goes down a floor; onto anything else it goes.
    scene.At(5, 1, 5, RoomLayer::Building).SetSettledTag(23);
    EXPECT_TRUE(site.ShiftVerticalHandlerAt(GridPoint(5, 5), -1, true));
    EXPECT_EQ(BrainOf(hoist).GetFloorAreas().size(), 1u);
    EXPECT_EQ(site.GetHoists().size(), 1u);
    EXPECT_TRUE(site.ShiftVerticalHandlerAt(GridPoint(5, 5), -1, true));
    EXPECT_TRUE(site.GetHoists().empty());
    EXPECT_EQ(Unregistered(hoist), 1);
    EXPECT_EQ(site.GetDischargeSpouts().size(), 1u);
}
