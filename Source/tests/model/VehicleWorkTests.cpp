// Machine work offered by message 51: the park answers the sub-tasks that a
// machine kind performs, and records what is missing when none can.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Vehicle.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "JobFixture.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "ProgramWide.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"

using namespace Build;

namespace {

const char* const Rules = R"(
  <RULE name="Dig" ignore_affectation="true">
    <SCHEMA name="d" build_step="structure">
      <TASK name="dig" where="each"><SUBTASK name="dig" who="engin_digging" animation="upright,work,dig" weight="1"/></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Wall" ignore_affectation="true">
    <SCHEMA name="w" build_step="structure">
      <TASK name="lay" where="each"><SUBTASK name="lay" who="mason_general" animation="upright,work,build" weight="1"/></TASK>
    </SCHEMA>
  </RULE>)";

// Crews 0 and 1, a park with an excavator model, the needs it records.
struct Yard : WorkforceFixture::Staff {
    Yard() : Staff({{"Ann", "A", "mason", "general"}}) {
        for (uint8_t id = 0; id < 2; ++id) crews->CreateCrew(id, "Crew");
        crews->GetCrew(1).SetRallyPoint(Crew::OnBuilding, Crew::Point(5, 35, 5));
        // Crew 1 gets a mason, so it has a member before a machine joins it, but nobody whose
        // career is driving.
        crews->AssignToCrew(Hire("AnnA"), 1);
        previousMaker = ActorExFactory::GetMaker();
        // Installed before the park is made, so that a machine it rents is built by maker inside
        // the fake engine. The maker is process-wide, which is why the former one is kept for the
        // destructor.
        ActorExFactory::Install(&maker);
        files.Write("Vehicle.xml", R"(<V><TASK name="engin_digging"/><MODEL type="excavator" mesh="Digger"/></V>)");
        // The machine's brain reads its actor model.
        std::filesystem::create_directories(files.path / "Models/Actors");
        files.Write("Models/Actors/Digger.xml", "<ACTOR/>");
        // The mesh attribute in Vehicle.xml and the name of Digger.xml have to agree, and the
        // directory added is the root above Models/Actors, not that folder itself.
        Tarnwick::Stream::AddSearchDirectory(files.path.string());
        park = std::make_unique<VehiclePark>(files.File("Vehicle.xml"));
        VehiclePark::Services services;
        services.crews = crews.get();
        services.updateVehicleNeed = [this](int16_t floor, const VehicleNeed& need) {
            machineNeeds.emplace_back(floor, need);
        };
        services.updateWorkerNeed = [this](int16_t floor, const WorkerNeed& need) {
            workerNeeds.emplace_back(floor, need);
        };
        park->SetServices(services);
    }
    ~Yard() {
        // The park goes first, by hand: its callbacks hold this yard, and driver and both lists of
        // needs are declared after park, so the default order would destroy them before it.
        park.reset();
        ActorExFactory::Install(previousMaker);
        // The registry outlives the yard, and a model read from this temporary directory must not
        // be found by a later test.
        ActorModelExRegistry::GetInstance().Clear();
    }
    // A machine on the site, in crew 1.
    Vehicle* Machine(bool withDriver) {
        Vehicle* machine = park->RentVehicle("excavator", {});
        park->InsertNextVehicle();
        machine->SetAvailable(true);
        crews->AssignToCrew(machine, 1);
        if (withDriver) machine->SetDriver(&driver);
        return machine;
    }

    struct Maker : ActorExFactory::IMaker {
        explicit Maker(Tarnwick::Fakes::FakeEngine& e) : engine(e) {}
        Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string&) override {
            // The engine takes ownership and the caller gets a plain pointer that it must not
            // delete. A row other than VehicleRow yields null.
            return row == ActorExFactory::VehicleRow ? engine.Add(std::make_unique<Vehicle>(model)) : nullptr;
        }
        bool HasMesh(const std::string&, const std::string&) const override { return true; }
        Tarnwick::Fakes::FakeEngine& engine;
    };
    // Declared before maker, whose initializer binds a reference to engine.engine; in the other
    // order it would reach into a member not yet constructed.
    Tarnwick::Fakes::ScopedEngine engine;
    Maker maker{engine.engine};
    ActorExFactory::IMaker* previousMaker = nullptr;
    TestFiles::TempDir files;
    ScopedSearchPaths paths;
    std::unique_ptr<VehiclePark> park;
    Tarnwick::Fakes::FakeActor driver;
    std::vector<std::pair<int16_t, VehicleNeed>> machineNeeds;
    std::vector<std::pair<int16_t, WorkerNeed>> workerNeeds;
};

} // namespace

// Machine() is not called here, so the park knows a model it could rent but has no machine on the
// site. The single need must then be for a machine; a driver is not asked for as long as there is
// nothing to drive.
TEST(VehicleWorkTest, WithoutAMachineOfTheKindOneMustBeRented) {
    JobFixture::Level level(Rules);
    Yard yard;
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    // ASSERT rather than EXPECT, because the next lines index the list and must not run when it is
    // empty.
    ASSERT_EQ(yard.machineNeeds.size(), 1u);
    EXPECT_EQ(yard.machineNeeds[0].first, JobFixture::Ground);
    EXPECT_EQ(yard.machineNeeds[0].second.GetState(), NeedStates::MustHireOrRent);
    EXPECT_EQ(yard.machineNeeds[0].second.GetVehicleKind(), 0);
    EXPECT_TRUE(yard.workerNeeds.empty());
    // Sequences are kept in a process-wide manager, so those left by the dispatch are dropped
    // before the next test.
    Tarnwick::SequenceManager::GetInstance().Clear();
}

TEST(VehicleWorkTest, TheParkLeavesTheWorkersSubTasksAlone) {
    JobFixture::Level level(Rules);
    Yard yard;
    level.architect->MakeJob("Wall", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    EXPECT_TRUE(yard.machineNeeds.empty() && yard.workerNeeds.empty());
}

// The counterpart of the test without a machine: the kind is now present in crew 1, so the need
// moves from the machine list to the worker list. The mason in that crew does not count as a
// driver.
TEST(VehicleWorkTest, AMachineWithoutADriverInItsCrewAsksForOne) {
    JobFixture::Level level(Rules);
    Yard yard;
    yard.Machine(false);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    ASSERT_EQ(yard.workerNeeds.size(), 1u);
    EXPECT_EQ(yard.workerNeeds[0].second.GetState(), NeedStates::MustHireOrRent);
    EXPECT_EQ(yard.workerNeeds[0].second.GetCareer(), ProfessionDriverGeneral);
    EXPECT_TRUE(yard.machineNeeds.empty());
    Tarnwick::SequenceManager::GetInstance().Clear();
}
