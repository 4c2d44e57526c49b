// A rented compactor on the demo level gets its driver: the player confirms
// the dig, rents the machine and hires the drivers into its crew; once it
// has come in, a driver of its crew walks to it, gets in and it levels the
// ground round the pit, one work step after the other. A rented excavator
// digs the pit the same way, and its floor's slab then goes to the masons. A quick save and a
// quick load by the player's keys while it works bring it back with its
// driver, crew and work, and it levels the ground to the end.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Rules/MetaJob.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include <set>
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Scene/GameScene.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

using namespace Build;

namespace {

class DriverWindowTest : public GameTests::InProcessLevelTest {
protected:
    explicit DriverWindowTest(const char* folder = "drivers", bool withInput = false)
        : InProcessLevelTest(folder, withInput) {}
    // The player's dig of the plot, confirmed: the ground round it asks for a
    // compactor. Then the machine, in crew 1 with the hired drivers; it comes
    // in at the next game hour.
    Vehicle* RentACompactorAfterTheDig() {
        ConfirmTheDig();
        if (HasFatalFailure()) return nullptr;
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = "compactor";
        Tarnwick::Messenger::GetInstance().Post(rent);
        EXPECT_NE(rent.vehicle, nullptr);
        EXPECT_GT(HireDemoWorkers(1), 0);
        if (rent.vehicle) game->GetCrewManagement()->AssignToCrew(rent.vehicle, 1);
        MoveCrewOntoThePlot(1);
        return rent.vehicle;
    }
    // The worker seated in the machine, if any.
    static Worker* SeatedDriver(const Vehicle& machine) {
        auto* seated = dynamic_cast<Worker*>(machine.GetDriver());
        return seated && seated->IsSeated() ? seated : nullptr;
    }
};

// The player's own keys reach the level through the X server.
class DriverSaveWindowTest : public DriverWindowTest {
protected:
    DriverSaveWindowTest() : DriverWindowTest("drivers-save", true) {}
    // The jobs that level the ground round the pit.
    size_t GroundJobs() const {
        const auto& jobs = game->GetTaskMaster()->GetJobs();
        return size_t(std::count_if(jobs.begin(), jobs.end(),
                                    [](const auto& job) { return job->GetMetaJob().name == "foundationGround"; }));
    }
};

// The saves and loads that begin.
struct SaveCounter : Tarnwick::IReceiver {
    int saving = 0, loading = 0;
    SaveCounter() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~SaveCounter() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (message.GetId() == MSG_SAVEGAME_SAVING) ++saving;
        if (message.GetId() == MSG_SAVEGAME_LOADING) ++loading;
    }
};

// The names of the tasks whose sub-tasks were offered (message 51 before it is done).
struct OfferProbe : Tarnwick::IReceiver {
    std::set<std::string> offered;
    OfferProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~OfferProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override {
        auto* state = dynamic_cast<const TaskMessage*>(&message);
        if (!state || message.GetId() != MSG_TASK_STATE_CHANGED || state->first == SubTask::Done) return;
        if (auto subTask = std::dynamic_pointer_cast<SubTask>(state->GetTask()); subTask && subTask->GetTask())
            offered.insert(subTask->GetTask()->GetMetaTask().name);
    }
};

} // namespace

TEST_F(DriverWindowTest, ARentedCompactorComingAfterTheDigGetsADriverOfItsCrewAndLevelsTheGround) {
    Vehicle* compactor = RentACompactorAfterTheDig();
    ASSERT_NE(compactor, nullptr);
    GameTests::StepCounter counter(compactor);
    game->SetGameSpeed(4);

    Worker* driver = nullptr;
    FramesUntil([&] { return (driver = SeatedDriver(*compactor)) != nullptr; }, 300);
    ASSERT_NE(driver, nullptr) << "nobody got in";
    EXPECT_EQ(driver->GetVehicle(), compactor);
    EXPECT_NE(game->GetVehiclePark()->GetSubTaskOfVehicle(compactor), nullptr) << "it works the ground's sub-task";
    // On a seat he shows; a machine without one hides him inside.
    EXPECT_EQ(driver->GetActor()->IsVisible(),
              VehicleAttachments::GetInstance().HasAttachment(*compactor, VehicleAttachments::Driver));
    // The first step done, the next sub-task goes to the same machine.
    EXPECT_TRUE(FramesUntil([&] { return counter.steps >= 2; }, 300)) << counter.steps << " work steps ended";
    EXPECT_EQ(compactor->GetDriver(), driver->GetActor());
    Shot("compactor-driven");
}

TEST_F(DriverSaveWindowTest, AQuickSaveAndLoadWhileTheCompactorWorksBringBackItsDriverCrewAndWorkWhichGoesOnToItsEnd) {
    Vehicle* compactor = RentACompactorAfterTheDig();
    ASSERT_NE(compactor, nullptr);
    ASSERT_GT(GroundJobs(), 0u) << "the dig asks for no levelling";
    game->SetGameSpeed(4);
    {
        GameTests::StepCounter counter(compactor);
        // A step done and the next one under way.
        ASSERT_TRUE(FramesUntil(
            [&] {
                return SeatedDriver(*compactor) && counter.steps >= 1 &&
                       game->GetVehiclePark()->GetSubTaskOfVehicle(compactor);
            },
            300))
            << "the compactor is not at work";
    }
    const std::string model = compactor->GetVehicleModelName();
    const uint16_t number = compactor->GetNumber();
    const std::string driverName = SeatedDriver(*compactor)->GetRecord().GetFullName();
    const size_t members = game->GetCrewManagement()->GetCrew(1).GetMembers().size();

    // Shift+F1 while it works, a little more work, then Ctrl+F1.
    SaveCounter saves;
    const std::filesystem::path saved = folder / "Data/Savegame/quicksave_01.sav";
    ASSERT_TRUE(PointAt(512, 384));
    X("key shift+F1");
    ASSERT_TRUE(FramesUntil([&] { return saves.saving > 0 && std::filesystem::exists(saved); }, 30))
        << "Shift+F1 saved nothing";
    Frames(20);
    X("key ctrl+F1");
    ASSERT_TRUE(FramesUntil([&] { return saves.loading > 0; }, 30)) << "Ctrl+F1 loaded nothing";
    Frames(2);
    // A load stands at the first speed; one refused would have put the running level back.
    EXPECT_EQ(game->GetSpeedIndex(Engine().GetSpeedFactor()), 0) << "the load was refused";

    // The machine (a new actor), its driver aboard, its crew and its work.
    compactor = game->GetVehiclePark()->GetVehicle(model, number);
    ASSERT_NE(compactor, nullptr) << "no " << model << " " << number << " after the load";
    Worker* driver = SeatedDriver(*compactor);
    ASSERT_NE(driver, nullptr) << "nobody in the machine after the load";
    EXPECT_EQ(driver->GetRecord().GetFullName(), driverName);
    EXPECT_EQ(driver->GetVehicle(), compactor);
    CrewManagement& crews = *game->GetCrewManagement();
    const Crew& crew = crews.GetCrew(1);
    EXPECT_EQ(crew.GetMembers().size(), members);
    EXPECT_TRUE(crew.HasMember(compactor));
    EXPECT_TRUE(crew.HasMember(driver));
    EXPECT_NE(game->GetVehiclePark()->GetSubTaskOfVehicle(compactor), nullptr) << "the machine lost its work";
    ASSERT_GT(GroundJobs(), 0u);
    Shot("compactor-loaded");

    // Going on, the ground is levelled to the end.
    GameTests::StepCounter counter(compactor);
    game->SetGameSpeed(4);
    EXPECT_TRUE(FramesUntil([&] { return GroundJobs() == 0; }, 600))
        << counter.steps << " work steps after the load, " << GroundJobs() << " levelling jobs left";
    EXPECT_GT(counter.steps, 0);
    Shot("compactor-levelled");
}

TEST_F(DriverWindowTest, ARentedExcavatorOfACrewWithADriverDigsTheConfirmedPitAndTheMasonsGetItsSlab) {
    OfferProbe probe;
    ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
    using BuildingConstruction::BuildingManager;
    const int16_t lowest = BuildingManager::GetInstance().GetLowestFloor();
    ASSERT_LT(lowest, GameScene::GetInstance().GetGroundFloor());

    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "excavator";
    Tarnwick::Messenger::GetInstance().Post(rent);
    Vehicle* excavator = rent.vehicle;
    ASSERT_NE(excavator, nullptr);
    ASSERT_GT(HireDemoWorkers(1), 0);
    game->GetCrewManagement()->AssignToCrew(excavator, 1);
    ASSERT_NO_FATAL_FAILURE(MoveCrewOntoThePlot(1));
    GameTests::StepCounter counter(excavator);
    game->SetGameSpeed(4);

    // The digging schema ends with its last tile dug (one work step each), by the machine's work alone.
    size_t tiles = 0;
    auto digging = [&] {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == "sc_prepare_talus") return true;
        return false;
    };
    for (const auto& job : game->GetTaskMaster()->GetJobs())
        for (const auto& schema : job->GetSchemas())
            if (schema->GetMetaSchema().name == "sc_prepare_talus")
                for (const auto& task : schema->GetTasks()) tiles += task->GetTiles().size();
    ASSERT_GT(tiles, 4u) << "no digging work";
    EXPECT_TRUE(FramesUntil([&] { return !digging(); }, 900)) << counter.steps << " work steps ended";
    EXPECT_EQ(size_t(counter.steps), tiles);
    EXPECT_TRUE(probe.offered.count("dig_talus"));
    // Every cell of the traced plot dug down to the pit's floor, settled.
    const Rectangle plot = game->FindBuildingPlot();
    for (int16_t x = plot.x0; x < plot.x1; ++x)
        for (int16_t z = plot.z0; z < plot.z1; ++z) {
            const Lego* cell = GameScene::GetInstance().FindPartitionNode(GridPosition(x, lowest, z), RoomLayer::Default);
            ASSERT_TRUE(cell && cell->HasComponents()) << x << ", " << z;
            EXPECT_EQ(cell->GetSettledTag(), 1) << x << ", " << z;
        }
    Shot("excavator-dug");
    // The dig's earth rode on the machine, counted as the site's, and kept it
    // from no tile; done, the machine puts it into the delivery area.
    auto* load = dynamic_cast<IMaterialHandler*>(excavator->GetBrain());
    ASSERT_TRUE(load);
    const int32_t earth = Logistics::GetMaterialTypeFromString("Engraved");
    const Logistics& logistics = LogisticsServices::Get().RequireLogistics("the test");
    const int32_t dug = logistics.GetMaterialQuantityOnSite(earth);
    EXPECT_GT(dug, 0);
    EXPECT_TRUE(FramesUntil([&] { return load->GetCarriedQuantity() == 0; }, 300)) << load->GetCarriedQuantity();
    EXPECT_EQ(logistics.GetMaterialQuantityOnSite(earth), dug) << "the earth is lost";
    Shot("excavator-unloaded");
    // The pit's floor is the masons' next work.
    EXPECT_TRUE(FramesUntil([&] { return probe.offered.count("pit_slab") > 0; }, 120)) << "the slab is not offered";
}
