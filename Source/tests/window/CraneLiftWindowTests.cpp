// A pit two floors deep on the demo level, with a rented crane standing
// beside it: a rented excavator of a crew with a driver digs the pit's first
// floor from the ground, drives to the crane, is lifted down into the pit
// and digs the second floor from there, and the crane lifts it out to tip
// its earth; a quick save and load while it hangs on the hook bring it back
// there, and the lift and the dig go on.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "CraneCells.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Entities/Vehicle.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"

using namespace Build;
using GameTests::TheCrane;

namespace {

class CraneLiftWindowTest : public GameTests::InProcessLevelTest {
protected:
    CraneLiftWindowTest() : InProcessLevelTest("crane-lift") {}
    // The player's choice of the foundation's depth, in floors.
    void ChooseDepth(const char* floors) {
        Option& depth = game->GetArchitect()->GetChoiceSetByName("foundation").GetOption(NameRegistry::DepthOption);
        for (const Value& value : depth.GetValues())
            if (value.GetName() == floors) depth.SelectValue(value, true);
        ASSERT_EQ(depth.GetCurrentValue().GetName(), floors);
    }
    // The delivery area emptied of what the days' trucks brought, so that
    // the dig's earth finds room there.
    static void EmptyTheDeliveryArea() {
        auto* area = dynamic_cast<DeliveryArea*>(const_cast<IMaterialStorage*>(LogisticsServices::Get().deliveryArea));
        if (!area) return;
        for (int32_t material = 0; material < 23; ++material)
            if (const int32_t held = area->GetAvailableQuantity(material, IMaterialStorage::ModeCandidates); held > 0) {
                area->ReserveRemove(material, held, IMaterialStorage::ModeCandidates);
                area->CommitRemove(material, held);
            }
    }
    // A pit two floors deep confirmed, the crane standing beside it, then the
    // excavator rented into a crew with a driver and sent onto the plot.
    Vehicle* SetUpTheDeepPit() {
        ChooseDepth("2");
        if (HasFatalFailure()) return nullptr;
        ConfirmTheDig();
        if (HasFatalFailure()) return nullptr;
        using BuildingConstruction::BuildingManager;
        GameScene& scene = GameScene::GetInstance();
        ground = scene.GetGroundFloor();
        lowest = BuildingManager::GetInstance().GetLowestFloor();
        EXPECT_EQ(lowest, ground - 2);
        ISiteScene& site = ISiteScene::Get();
        if (!site.GetFreeZone() || !GameTests::FindCraneCellBesideThePlot(RectZone(game->FindBuildingPlot()),
                                                                          *site.GetFreeZone(), ground, craneCell)) {
            ADD_FAILURE() << "no cell for the crane";
            return nullptr;
        }
        if (!GameTests::RentACraneAt(craneCell)) {
            ADD_FAILURE() << "the crane is not rented";
            return nullptr;
        }
        const GameScene::Point centre = scene.GetBlockCentre(craneCell, false);
        game->GetCamera()->CenterOn(centre.x, centre.z);
        game->SetGameSpeed(SpeedTable::Count - 1);
        if (!FramesUntil(
                [] {
                    Crane* crane = TheCrane();
                    const int state = crane && crane->GetCraneBrain() ? crane->GetCraneBrain()->GetState() : -1;
                    return state == BrainCrane::Idle || state == BrainCrane::Lifting;
                },
                300)) {
            ADD_FAILURE() << "the crane does not stand";
            return nullptr;
        }
        EmptyTheDeliveryArea();
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = "excavator";
        Tarnwick::Messenger::GetInstance().Post(rent);
        if (!rent.vehicle || HireDemoWorkers(1) <= 0) {
            ADD_FAILURE() << "no excavator or no driver";
            return nullptr;
        }
        game->GetCrewManagement()->AssignToCrew(rent.vehicle, 1);
        MoveCrewOntoThePlot(1);
        game->SetGameSpeed(SpeedTable::Count - 1);
        return rent.vehicle;
    }
    // Whether the machine hangs on the crane's hook. While the crane holds
    // its lift the game runs at its normal speed, else at the fastest: at
    // that speed a frame of a loaded machine may hold the whole lift.
    bool WatchLift(Vehicle& machine) {
        Crane* crane = TheCrane();
        const bool lift = crane && crane->GetCraneBrain() && crane->GetCraneBrain()->HasVehicleTask(&machine);
        const int speed = lift ? PlaySpeed : SpeedTable::Count - 1;
        if (game->GetSpeedIndex(Engine().GetSpeedFactor()) != speed) game->SetGameSpeed(speed);
        return machine.IsCarriedByCrane();
    }
    // Frames until the machine hangs on the crane's hook.
    bool UntilLifted(Vehicle& machine) {
        return FramesUntil([&] { return WatchLift(machine); }, 900);
    }
    static constexpr int PlaySpeed = 2;
    bool Digging() const {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == "sc_prepare_talus") return true;
        return false;
    }
    // Every cell of the plot dug down to the pit's second floor.
    void ExpectThePlotDugToTheBottom() {
        const Rectangle plot = game->FindBuildingPlot();
        for (int16_t x = plot.x0; x < plot.x1; ++x)
            for (int16_t z = plot.z0; z < plot.z1; ++z) {
                const Lego* dug =
                    GameScene::GetInstance().FindPartitionNode(GridPosition(x, lowest, z), RoomLayer::Default);
                ASSERT_TRUE(dug && dug->HasComponents()) << x << ", " << z;
                EXPECT_EQ(dug->GetSettledTag(), 1) << x << ", " << z;
            }
    }

    int16_t ground = 0, lowest = 0;
    GridPosition craneCell;
};

} // namespace

TEST_F(CraneLiftWindowTest, AnExcavatorDigsThePitsFirstFloorIsLiftedDownByTheCraneBesideItAndDigsTheSecond) {
    Vehicle* excavator = SetUpTheDeepPit();
    ASSERT_TRUE(excavator);
    GameTests::StepCounter counter(excavator);
    // Dug from the ground, then lifted down by the crane.
    ASSERT_TRUE(UntilLifted(*excavator)) << counter.steps << " work steps ended, no lift";
    const int stepsBeforeLift = counter.steps;
    EXPECT_GT(stepsBeforeLift, 0) << "lifted before it dug the first floor";
    Shot("excavator-lifted");
    ASSERT_TRUE(FramesUntil([&] { return !excavator->IsCarriedByCrane(); }, 300)) << "never set down";
    game->SetGameSpeed(SpeedTable::Count - 1);
    const float pitHeight =
        GameScene::GetInstance().GetBlockCentre(GridPosition(craneCell.x, int16_t(ground - 1), craneCell.z), false).y;
    EXPECT_NEAR(excavator->GetPosition().y, pitHeight, 1.0f) << "not set down on the pit's first floor";

    EXPECT_TRUE(FramesUntil([&] { return !Digging(); }, 900)) << counter.steps << " work steps ended";
    EXPECT_GT(counter.steps, stepsBeforeLift) << "nothing dug from inside the pit";
    ExpectThePlotDugToTheBottom();
    Shot("excavator-dug-two-floors");
    // The machine ends its dig in the pit loaded. The first floor's earth
    // and the days' deliveries may have left the delivery area no room: it
    // is emptied, as the site's use and removals would, and the machine comes
    // up and tips its earth there; what still finds no room stays on it.
    auto* load = dynamic_cast<IMaterialHandler*>(excavator->GetBrain());
    ASSERT_TRUE(load);
    auto* area = dynamic_cast<DeliveryArea*>(const_cast<IMaterialStorage*>(LogisticsServices::Get().deliveryArea));
    ASSERT_TRUE(area);
    const int32_t earth = Logistics::GetMaterialTypeFromString("Engraved");
    Logistics& logistics = LogisticsServices::Get().RequireLogistics("the test");
    const float groundHeight =
        GameScene::GetInstance().GetBlockCentre(GridPosition(craneCell.x, ground, craneCell.z), false).y;
    ASSERT_GT(load->GetCarriedQuantity(), 0) << "nothing left to tip";
    EXPECT_LT(excavator->GetPosition().y, groundHeight - 1.0f) << "not in the pit";
    EmptyTheDeliveryArea();
    const int32_t onSite = logistics.GetMaterialQuantityOnSite(earth);
    ASSERT_GT(area->GetFreeRoomIfAccepted(earth), 0);
    BlockMessage pass(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(pass);
    // Done when it carries nothing, or carries no more and has no room left (a
    // tip on its way holds its room). The crane beside the pit lifts it out.
    bool liftedOut = false;
    EXPECT_TRUE(FramesUntil(
        [&] {
            liftedOut = WatchLift(*excavator) || liftedOut;
            return load->GetCarriedQuantity() == 0 ||
                   (load->GetCurrentTransaction() == -1 && area->GetFreeRoomIfAccepted(earth) == 0 &&
                    area->GetAvailableQuantity(earth, IMaterialStorage::ModeCandidates) > 0);
        },
        300))
        << load->GetCarriedQuantity() << " units on the machine, room " << area->GetFreeRoomIfAccepted(earth);
    EXPECT_GT(area->GetAvailableQuantity(earth, IMaterialStorage::ModeCandidates), 0) << "nothing tipped";
    EXPECT_TRUE(liftedOut) << "it came up out of the pit without the crane";
    EXPECT_NEAR(excavator->GetPosition().y, groundHeight, 1.0f) << "not on the ground";
    EXPECT_EQ(logistics.GetMaterialQuantityOnSite(earth), onSite) << "earth lost or made";
    Shot("excavator-tipped-from-the-pit");
}

TEST_F(CraneLiftWindowTest, AQuickSaveAndLoadWhileTheExcavatorHangsOnTheHookSetItDownAndTheDigGoesOn) {
    Vehicle* excavator = SetUpTheDeepPit();
    ASSERT_TRUE(excavator);
    ASSERT_TRUE(UntilLifted(*excavator)) << "no lift";
    const std::string model = excavator->GetVehicleModelName();
    const uint16_t number = excavator->GetNumber();
    ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
    ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
    Frames(2);
    excavator = game->GetVehiclePark()->GetVehicle(model, number);
    ASSERT_TRUE(excavator) << "no excavator after the load";
    EXPECT_TRUE(excavator->IsCarriedByCrane()) << "the load dropped it off the hook";
    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil([&] { return !excavator->IsCarriedByCrane(); }, 300)) << "never set down";
    GameTests::StepCounter counter(excavator);
    EXPECT_TRUE(FramesUntil([&] { return !Digging(); }, 900)) << counter.steps << " work steps after the load";
    EXPECT_GT(counter.steps, 0);
    ExpectThePlotDugToTheBottom();
}
