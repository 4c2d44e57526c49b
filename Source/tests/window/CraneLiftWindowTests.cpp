// A pit two floors deep on the demo level, with a rented crane standing
// beside it: a rented excavator of a crew with a driver digs the pit's first
// floor from the ground, drives to the crane, is lifted down into the pit
// and digs the second floor from there.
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
#include "Core/Level/StandInCrane.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Entities/Vehicle.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"

using namespace Build;

namespace {

class CraneLiftWindowTest : public GameTests::InProcessLevelTest {
protected:
    CraneLiftWindowTest() : InProcessLevelTest("crane-lift") {}
    bool FramesUntil(const std::function<bool()>& done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
        }
        return true;
    }
    // The player's choice of the foundation's depth, in floors.
    void ChooseDepth(const char* floors) {
        Option& depth = game->GetArchitect()->GetChoiceSetByName("foundation").GetOption(NameRegistry::DepthOption);
        for (const Value& value : depth.GetValues())
            if (value.GetName() == floors) depth.SelectValue(value, true);
        ASSERT_EQ(depth.GetCurrentValue().GetName(), floors);
    }
    static Crane* TheCrane() { return Crane::GetCranes().size() == 1 ? Crane::GetCranes().front() : nullptr; }
};

// The work steps the machine ends (message 34 with 9).
struct StepCounter : Tarnwick::IReceiver {
    const Tarnwick::BaseActor* machine;
    int steps = 0;
    explicit StepCounter(const Tarnwick::BaseActor* m) : machine(m) { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~StepCounter() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* step = dynamic_cast<const WorkerValueMessage*>(&message);
            step && message.GetId() == MSG_WORK_STEP_DONE && step->GetValue() == 9 && step->GetActor() == machine)
            ++steps;
    }
};

} // namespace

TEST_F(CraneLiftWindowTest, AnExcavatorDigsThePitsFirstFloorIsLiftedDownByTheCraneBesideItAndDigsTheSecond) {
    ASSERT_NO_FATAL_FAILURE(ChooseDepth("2"));
    ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
    using BuildingConstruction::BuildingManager;
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = scene.GetGroundFloor(), lowest = BuildingManager::GetInstance().GetLowestFloor();
    ASSERT_EQ(lowest, ground - 2);

    // The crane beside the plot, standing before the machine comes.
    ISiteScene& site = ISiteScene::Get();
    ASSERT_TRUE(site.GetFreeZone());
    GridPosition cell;
    ASSERT_TRUE(StandInCrane::FindCell(RectZone(game->FindBuildingPlot()), *site.GetFreeZone(), ground, cell));
    VehicleMessage rentCrane(MSG_RENT_VEHICLE);
    rentCrane.modelName = "Crane";
    rentCrane.blockX = cell.x, rentCrane.blockFloor = cell.floor, rentCrane.blockZ = cell.z;
    Tarnwick::Messenger::GetInstance().Post(rentCrane);
    ASSERT_TRUE(dynamic_cast<Crane*>(rentCrane.vehicle));
    const GameScene::Point centre = scene.GetBlockCentre(cell, false);
    game->GetCamera()->CenterOn(centre.x, centre.z);
    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil(
        [] {
            Crane* crane = TheCrane();
            const int state = crane && crane->GetCraneBrain() ? crane->GetCraneBrain()->GetState() : -1;
            return state == BrainCrane::Idle || state == BrainCrane::Lifting;
        },
        300))
        << "the crane does not stand";

    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "excavator";
    Tarnwick::Messenger::GetInstance().Post(rent);
    Vehicle* excavator = rent.vehicle;
    ASSERT_NE(excavator, nullptr);
    ASSERT_GT(HireDemoWorkers(1), 0);
    game->GetCrewManagement()->AssignToCrew(excavator, 1);
    ASSERT_NO_FATAL_FAILURE(MoveCrewOntoThePlot(1));
    StepCounter counter(excavator);
    game->SetGameSpeed(SpeedTable::Count - 1);

    // Dug from the ground, then lifted down by the crane.
    int stepsBeforeLift = -1;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (excavator->IsCarriedByCrane()) stepsBeforeLift = counter.steps;
            return stepsBeforeLift >= 0;
        },
        900))
        << counter.steps << " work steps ended, no lift";
    EXPECT_GT(stepsBeforeLift, 0) << "lifted before it dug the first floor";
    Shot("excavator-lifted");
    ASSERT_TRUE(FramesUntil([&] { return !excavator->IsCarriedByCrane(); }, 300)) << "never set down";
    const float pitHeight = scene.GetBlockCentre(GridPosition(cell.x, int16_t(ground - 1), cell.z), false).y;
    EXPECT_NEAR(excavator->GetPosition().y, pitHeight, 1.0f) << "not set down on the pit's first floor";

    // Every cell of the plot dug down to the pit's second floor.
    auto digging = [&] {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == "sc_prepare_talus") return true;
        return false;
    };
    EXPECT_TRUE(FramesUntil([&] { return !digging(); }, 900)) << counter.steps << " work steps ended";
    EXPECT_GT(counter.steps, stepsBeforeLift) << "nothing dug from inside the pit";
    const Rectangle plot = game->FindBuildingPlot();
    for (int16_t x = plot.x0; x < plot.x1; ++x)
        for (int16_t z = plot.z0; z < plot.z1; ++z) {
            const Lego* dug = scene.FindPartitionNode(GridPosition(x, lowest, z), RoomLayer::Default);
            ASSERT_TRUE(dug && dug->HasComponents()) << x << ", " << z;
            EXPECT_EQ(dug->GetSettledTag(), 1) << x << ", " << z;
        }
    Shot("excavator-dug-two-floors");
}
