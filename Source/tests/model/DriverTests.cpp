// Drivers of rented machines: human resources choose a worker of the
// machine's crew and its driver profession, who walks to the machine, gets in
// and drives it while it works its sub-task; he gets out when he is dismissed
// or goes to other work. The frames run the sequences as the game's do.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "ActorMessage.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "FrameEngine.h"
#include "FrameRunner.h"
#include "IBrain.h"
#include "JobFixture.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Handling/HandlingUnloadTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Construction/ISiteScene.h"
#include "Order.h"
#include "ProgramWide.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"
#include "model/LogisticsTestSupport.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using Point = Tarnwick::Vector3D<float>;

namespace {

const char* const Rules = R"(
  <RULE name="Dig" ignore_affectation="true">
    <SCHEMA name="d" build_step="structure">
      <TASK name="dig" where="each"><SUBTASK name="dig" who="engin_digging" animation="upright,work,dig" weight="1"/></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Earth" ignore_affectation="true">
    <SCHEMA name="e" build_step="structure">
      <TASK name="earth" where="each">
        <SUBTASK name="dig" who="engin_digging" animation="upright,work,dig" weight="1" XP_gain="5">
          <OUTPUT_MATERIAL type="Engraved" quantity="3"/></SUBTASK></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Hole" ignore_affectation="true">
    <SCHEMA name="h" build_step="structure">
      <TASK name="hole" where="each">
        <SUBTASK name="dig" who="engin_digging" animation="upright,work,dig" weight="1"><EFFECT type="excavation"/></SUBTASK>
      </TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Pit" ignore_affectation="true">
    <SCHEMA name="p" build_step="structure">
      <TASK name="pit" where="each" order="digging_quarters">
        <SUBTASK name="dig" who="engin_digging" animation="upright,work,dig" weight="1"/></TASK>
    </SCHEMA>
  </RULE>)";

// The backhoe's named points: in at its left, out at its right, a seat on top.
const char* const Backhoe = R"(<ACTOR>
    <POSITION name="enter" position="-10,0,0"/><POSITION name="enter_lookat" position="0,0,0"/>
    <POSITION name="leave" position="10,0,0"/><POSITION name="leave_lookat" position="10,0,10"/>
    <POSITION name="driver" position="0,8,0"/></ACTOR>)";

// A worker's body that is put where it is placed.
struct Body : Fakes::FakeWorkerActor {
    using FakeWorkerActor::FakeWorkerActor;
    void PlaceAt(const Point3& point) override { FakeActor::SetPosition(point); }
};

// Makes machines as the game's vehicles and workers as bodies whose steps end
// at once, in the runner's engine; a body's finished step goes to its brain
// as the game's actors do.
struct Maker : ActorExFactory::IMaker {
    Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string&) override {
        Tarnwick::BaseActor* actor = nullptr;
        if (row == ActorExFactory::VehicleRow) {
            actor = new Vehicle(model);
        } else if (row == ActorExFactory::WorkerRow) {
            auto* body = new Body(model);
            body->onFinished = [body](Tarnwick::SequenceElement* e) {
                if (Tarnwick::IBrain* brain = body->GetBrain()) brain->OnElementFinished(e);
            };
            actor = body;
        }
        if (actor) static_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine())->AddActor(actor);
        return actor;
    }
    bool HasMesh(const std::string&, const std::string&) const override { return false; }
};

// Crews 0 and 1 over a plain site, two diggers' drivers and a mason, a park
// with the digger (driven by driver_digging) and human resources' drivers.
struct Yard : WorkforceFixture::Staff {
    Yard()
        : Staff({{"Dan", "D", "driver", "digging"}, {"Eve", "E", "driver", "digging"}, {"Ann", "A", "mason", "general"}}) {
        for (uint8_t id = 0; id < 2; ++id) crews->CreateCrew(id, "Crew");
        crews->GetCrew(1).SetRallyPoint(Crew::OnBuilding, Crew::Point(5, 35, 5));
        ActorServices::Get().crews = crews.get();
        files.Write("Vehicle.xml", R"(<V><TASK name="engin_digging"/>
            <MODEL type="excavator" mesh="Backhoe" driver="driver_digging"/></V>)");
        std::filesystem::create_directories(files.path / "Models/Actors");
        files.Write("Models/Actors/Backhoe.xml", Backhoe);
        Tarnwick::Stream::AddSearchDirectory(files.path.string());
        // The hires' brains handle material, which reads their model's handling.
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
        VehicleAttachments::GetInstance().Clear();
        park = std::make_unique<VehiclePark>(files.File("Vehicle.xml"));
        VehiclePark::Services services;
        services.crews = crews.get();
        services.findDriver = [this](Vehicle& machine, Tarnwick::Sequence& sequence) {
            return workers->FindDriver(machine, sequence);
        };
        services.updateVehicleNeed = [this](int16_t, const VehicleNeed& need) { machineNeeds.push_back(need); };
        park->SetServices(services);
    }
    ~Yard() {
        Tarnwick::SequenceManager::GetInstance().Clear();
        park.reset();
        ActorExFactory::Install(previousMaker);
        ActorServices::Get() = previousServices;
        ActorModelExRegistry::GetInstance().Clear();
        VehicleAttachments::GetInstance().Clear();
    }
    // A hired worker of the crew (his body).
    Fakes::FakeWorkerActor* HireInto(const std::string& name, uint8_t crew) {
        Worker* worker = Hire(name);
        crews->AssignToCrew(worker, crew);
        return dynamic_cast<Fakes::FakeWorkerActor*>(worker->GetActor());
    }
    // A machine on the site at the point, in the crew.
    Vehicle* Machine(uint8_t crew, const Point& at = Point(50, 0, 50)) {
        Vehicle* machine = park->RentVehicle("excavator", {});
        park->InsertNextVehicle();
        Tarnwick::SequenceManager::GetInstance().Clear();
        machine->SetPosition(Tarnwick::Graphics::Point3(at.x, at.y, at.z));
        machine->SetAvailable(true);
        crews->AssignToCrew(machine, crew);
        return machine;
    }
    static std::vector<uint32_t> Kinds(const Tarnwick::Sequence& sequence) {
        std::vector<uint32_t> kinds;
        for (const Tarnwick::SequenceElement* element : sequence.GetElements()) kinds.push_back(element->GetTypeId());
        return kinds;
    }
    static Point Where(Tarnwick::BaseActor* actor) {
        const auto p = actor->GetPosition();
        return {p.x, p.y, p.z};
    }

    ActorServices previousServices = ActorServices::Get();
    // The machines' brains are the level's material handlers.
    LogisticsTest::LevelLogistics logistics;
    Tarnwick::FrameRunner frames;
    Maker maker;
    ActorExFactory::IMaker* previousMaker = Install(&maker);
    static ActorExFactory::IMaker* Install(ActorExFactory::IMaker* maker) {
        ActorExFactory::IMaker* previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(maker);
        return previous;
    }
    TestFiles::TempDir files;
    ScopedSearchPaths paths;
    std::unique_ptr<VehiclePark> park;
    WorkforceFixture::Recorder posted;
    std::vector<VehicleNeed> machineNeeds;
};

} // namespace

TEST(DriverTest, AHiredDriverOfTheCrewWalksToTheMachineGetsInAndItWorksItsSubTask) {
    JobFixture::Level level(Rules);
    Yard yard;
    Fakes::FakeWorkerActor* dan = yard.HireInto("DanD", 1);
    ASSERT_NE(dan, nullptr);
    Vehicle* machine = yard.Machine(1);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());

    EXPECT_EQ(machine->GetDriver(), dan);
    EXPECT_EQ(dan->GetVehicle(), machine);
    EXPECT_EQ(yard.posted.Count(MSG_VEHICLE_CREW_CHANGED), 1u);
    ASSERT_EQ(yard.park->GetSubTaskOfVehicle(machine) != nullptr, true) << "the sub-task is taken";
    EXPECT_FALSE(machine->IsAvailable());

    const bool done = yard.frames.RunUntil([&] { return !yard.park->GetSubTaskOfVehicle(machine); }, 400);
    ASSERT_TRUE(done) << "the machine's work ends";
    EXPECT_EQ(yard.posted.Count(MSG_DRIVER_BOARDING), 1u);
    EXPECT_EQ(yard.posted.Count(MSG_WORK_STEP_DONE), 1u);
    EXPECT_TRUE(machine->IsAvailable());
    // On the seat he shows, off the floors, and rides along.
    EXPECT_TRUE(dan->IsSeated());
    EXPECT_TRUE(dan->visible);
    EXPECT_EQ(dan->floor, IActorEx::NoFloor);
    const Point at = Yard::Where(machine);
    EXPECT_EQ(Yard::Where(dan), Point(at.x, at.y + 8, at.z));
    machine->SetPosition(Tarnwick::Graphics::Point3(70, 0, 20));
    EXPECT_EQ(Yard::Where(dan), Point(70, 8, 20));
}

TEST(DriverTest, ADismissedDriverGetsOutBesideHisMachine) {
    Yard yard;
    Fakes::FakeWorkerActor* dan = yard.HireInto("DanD", 1);
    Vehicle* machine = yard.Machine(1, Point(50, 0, 50));
    Tarnwick::Sequence boarding(2);
    ASSERT_EQ(yard.park->AssignDriver(*machine, boarding, nullptr), dan);
    // Into the door's point, facing its look-at point, then in.
    EXPECT_EQ(Yard::Kinds(boarding), (std::vector<uint32_t>{4, 3, 10}));
    const std::vector<Tarnwick::SequenceElement*> steps(boarding.GetElements().begin(), boarding.GetElements().end());
    EXPECT_EQ(steps[0]->GetVector3(3), Point(40, 0, 50));
    EXPECT_EQ(steps[1]->GetVector3(2), Point(50, 0, 50));
    EXPECT_EQ(steps[2]->GetInt(14), int32_t(MSG_DRIVER_BOARDING));
    Tarnwick::ActorMessage seated(MSG_DRIVER_BOARDING, dan, nullptr);
    Tarnwick::Messenger::GetInstance().Post(seated);
    ASSERT_TRUE(dan->IsSeated());

    yard.Dismiss("DanD");
    EXPECT_EQ(machine->GetDriver(), nullptr);
    EXPECT_EQ(dan->GetVehicle(), nullptr);
    EXPECT_FALSE(dan->IsSeated());
    EXPECT_TRUE(dan->visible);
    EXPECT_EQ(Yard::Where(dan), Point(60, 0, 50)) << "at the machine's way out";
    const auto heading = dan->GetHeading();
    EXPECT_EQ(Point(heading.x, heading.y, heading.z), Point(0, 0, 1)) << "facing its look-at point";
}

TEST(DriverTest, TheDriverIsOfTheMachinesProfessionAndCrewAndOneWhoDrivesNothingFirst) {
    struct Case {
        const char* what;
        uint8_t machineCrew;
        uint8_t danCrew, eveCrew; // 2: not hired
        bool eveDrives;           // Eve drives another machine
        const char* driver;       // null: none
    };
    const Case cases[] = {
        {"the crew's own driver", 1, 1, 0, false, "DanD"},
        {"nobody of the machine's crew", 1, 0, 0, false, nullptr},
        {"crew 0 takes any crew's", 0, 1, 2, false, "DanD"},
        {"one who drives nothing before one who drives", 1, 1, 1, true, "DanD"},
        {"the last who drives, out of his machine", 1, 2, 1, true, "EveE"},
    };
    for (const Case& c : cases) {
        Yard yard;
        yard.HireInto("AnnA", c.machineCrew); // a mason is no driver
        // Eve comes before Dan in the list of the employed.
        Fakes::FakeWorkerActor* eve = c.eveCrew < 2 ? yard.HireInto("EveE", c.eveCrew) : nullptr;
        Fakes::FakeWorkerActor* dan = c.danCrew < 2 ? yard.HireInto("DanD", c.danCrew) : nullptr;
        Vehicle* other = nullptr;
        if (c.eveDrives) {
            other = yard.Machine(c.eveCrew, Point(0, 0, 0));
            Tarnwick::Sequence unused(2);
            ASSERT_EQ(yard.park->AssignDriver(*other, unused, eve), eve) << c.what;
        }
        Vehicle* machine = yard.Machine(c.machineCrew);
        EXPECT_EQ(yard.workers->HasDriverFor(*machine), c.driver != nullptr) << c.what;
        Tarnwick::Sequence sequence(2);
        Tarnwick::BaseActor* driver = yard.park->AssignDriver(*machine, sequence, nullptr);
        Tarnwick::BaseActor* expected = !c.driver ? nullptr : std::string(c.driver) == "DanD" ? dan : eve;
        EXPECT_EQ(driver, expected) << c.what;
        EXPECT_EQ(machine->GetDriver(), expected) << c.what;
        if (other && expected == eve) {
            // He gets out of the other machine first, then walks to this one.
            EXPECT_EQ(Yard::Kinds(sequence), (std::vector<uint32_t>{11, 4, 3, 10})) << c.what;
            EXPECT_EQ(other->GetDriver(), nullptr) << c.what;
        }
    }
}

TEST(DriverTest, AQuarterOfTheExcavationKeepsItsMachineAndWaitsForItWhileItWorks) {
    JobFixture::Level level(Rules);
    Yard yard;
    const std::shared_ptr<ExcavationArea> previous = JobFixture::Level::Manager().GetExcavationArea();
    auto area = std::make_shared<ExcavationArea>();
    area->SetFootprint(RectZone(Rectangle(0, 0, 10, 10)));
    JobFixture::Level::Manager().SetExcavationArea(area);
    yard.HireInto("DanD", 1);
    yard.HireInto("EveE", 1);
    Vehicle* first = yard.Machine(1);
    Vehicle* second = yard.Machine(1);
    // Two cells of the north-west quarter: the second waits for the first's machine.
    level.architect->MakeJob("Pit", Rectangle(0, 0, 2, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    // Neither had a driver: the last of them takes the quarter, the other stays out of it.
    EXPECT_NE(yard.park->GetSubTaskOfVehicle(second), nullptr);
    EXPECT_EQ(yard.park->GetSubTaskOfVehicle(first), nullptr);
    ASSERT_EQ(yard.machineNeeds.size(), 1u);
    EXPECT_EQ(yard.machineNeeds[0].GetState(), NeedStates::OnHisWayToCome);
    EXPECT_EQ(yard.machineNeeds[0].GetVehicleKind(), 0);
    JobFixture::Level::Manager().SetExcavationArea(previous);
}

// The quarter's machine at work on its sub-task comes back from a save with
// both; a damaged stream is refused.
TEST(DriverTest, TheMachinesAtWorkAndTheQuartersMachinesRoundTrip) {
    JobFixture::Level level(Rules);
    Yard yard;
    const std::shared_ptr<ExcavationArea> previous = JobFixture::Level::Manager().GetExcavationArea();
    auto area = std::make_shared<ExcavationArea>();
    area->SetFootprint(RectZone(Rectangle(0, 0, 10, 10)));
    JobFixture::Level::Manager().SetExcavationArea(area);
    Fakes::FakeWorkerActor* dan = yard.HireInto("DanD", 1);
    yard.Machine(1);
    Vehicle* digger = yard.Machine(1);
    level.architect->MakeJob("Pit", Rectangle(0, 0, 2, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    const std::shared_ptr<SubTask> subTask = yard.park->GetSubTaskOfVehicle(digger);
    ASSERT_NE(subTask, nullptr);
    const std::map<int32_t, Vehicle*> quarters = yard.park->GetQuarterMachines();
    ASSERT_EQ(quarters.size(), 1u);
    ASSERT_EQ(quarters.begin()->second, digger);
    const int32_t quarter = quarters.begin()->first;
    const auto write = [&] {
        return Tarnwick::Fakes::Write<GameSerializer>([&](GameSerializer& s) { yard.park->Serialize(s); });
    };
    const auto read = [&](const Tarnwick::Fakes::Bytes& bytes) {
        Tarnwick::Fakes::Read<GameSerializer>(bytes, [&](GameSerializer& s) { yard.park->Serialize(s); });
    };
    const Tarnwick::Fakes::Bytes bytes = write();
    read(bytes);
    EXPECT_EQ(yard.park->GetSubTaskOfVehicle(digger), subTask);
    EXPECT_EQ(yard.park->GetQuarterMachines(), quarters);
    EXPECT_EQ(write(), bytes);

    namespace F = Tarnwick::Fakes;
    const int diggerId = yard.frames.GetEngine().GetActorIndex(digger);
    const int danId = yard.frames.GetEngine().GetActorIndex(dan);
    ASSERT_GE(diggerId, 0);
    ASSERT_GE(danId, 0);
    const F::Bytes quarterEntry = F::Cat({F::Le32(1), F::Le32(uint32_t(quarter)), F::Hash("Vehicle")});
    const F::Bytes work = F::Cat({F::Le32(1), F::Hash("Vehicle"), F::Le32(uint32_t(diggerId)), F::Hash("EndVehicle"),
                                  F::Hash("SubTask")});
    struct Case {
        const char* what;
        const F::Bytes& at;
        size_t offset;
        F::Bytes value;
    };
    const Case cases[] = {
        {"quarter 4", quarterEntry, 4, F::Le32(4)},
        {"quarter -1", quarterEntry, 4, F::Le32(uint32_t(-1))},
        {"a quarter count beyond the bytes left", quarterEntry, 0, F::Le32(0x40000000)},
        {"a worker digging a quarter", quarterEntry, 12, F::Le32(uint32_t(danId))},
        {"a count of machines at work beyond the bytes left", work, 0, F::Le32(0x40000000)},
        {"a worker at a machine's work", work, 8, F::Le32(uint32_t(danId))},
        {"work on no sub-task", work, 20, F::Le32(Tarnwick::Serializer::NullId)},
    };
    for (const Case& c : cases) {
        F::Bytes damaged = bytes;
        auto found = std::search(damaged.begin(), damaged.end(), c.at.begin(), c.at.end());
        ASSERT_NE(found, damaged.end()) << c.what;
        std::copy(c.value.begin(), c.value.end(), found + std::ptrdiff_t(c.offset));
        EXPECT_ANY_THROW(read(damaged)) << c.what;
    }
    JobFixture::Level::Manager().SetExcavationArea(previous);
}

TEST(DriverTest, ADriverWhoLeavesDuringTheWorkGivesTheSubTaskBackAndTheMachineIsFree) {
    JobFixture::Level level(Rules);
    Yard yard;
    yard.HireInto("DanD", 1);
    Vehicle* machine = yard.Machine(1);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    const std::shared_ptr<SubTask> subTask = yard.park->GetSubTaskOfVehicle(machine);
    ASSERT_NE(subTask, nullptr);
    yard.Dismiss("DanD");
    EXPECT_EQ(yard.park->GetSubTaskOfVehicle(machine), nullptr);
    EXPECT_TRUE(machine->IsAvailable());
    EXPECT_EQ(machine->GetDriver(), nullptr);
    EXPECT_EQ(yard.posted.Count(MSG_NEED_CHANGED), 2u) << "the machine set off, then gave up";
}

// The earth a machine digs is its load when the work ends, for logistics to
// put away; the last work of its task ends with the machine stepping off it
// (a wait where no path leads), which then ends the step and earns the
// experience.
TEST(DriverTest, AMachinesWorkHandsItsEarthToLogisticsAndItsLastWorkStepsAway) {
    struct Case {
        const char* what;
        int16_t cells;
        std::vector<uint32_t> kinds; // the machine's elements
    };
    const Case cases[] = {
        {"one cell: the last work steps away", 1, {4, 3, 9, 0}},
        {"two cells: the first work does not", 2, {4, 3, 9}},
    };
    for (const Case& c : cases) {
        JobFixture::Level level(Rules);
        Yard yard;
        yard.HireInto("DanD", 1);
        Vehicle* machine = yard.Machine(1);
        struct Stored : Tarnwick::IReceiver {
            std::vector<std::tuple<int32_t, int32_t, void*>> messages;
            Stored() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
            ~Stored() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
            void HandleMessage(const Tarnwick::Message& message) override {
                if (auto* m = dynamic_cast<const MaterialMessage*>(&message); m && m->GetId() == MSG_STORAGE_CHANGED)
                    messages.emplace_back(m->material, m->quantity, m->second);
            }
        } stored;
        level.architect->MakeJob("Earth", Rectangle(0, 0, c.cells, 1), JobFixture::Ground, 0);
        level.LastJob()->Dispatch(level.taskMaster.GetJobs());
        ASSERT_NE(yard.park->GetSubTaskOfVehicle(machine), nullptr) << c.what;
        Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
        ASSERT_GT(sequences.GetSequenceCount(), 0u) << c.what;
        std::vector<uint32_t> kinds;
        std::vector<const Tarnwick::SequenceElement*> own;
        for (const Tarnwick::SequenceElement* element :
             sequences.GetSequence(uint32_t(sequences.GetSequenceCount() - 1))->GetElements())
            if (element->GetPerformer() == machine) {
                kinds.push_back(element->GetTypeId());
                own.push_back(element);
            }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        // Exactly one element ends the step, the last, with the experience.
        for (const Tarnwick::SequenceElement* element : own)
            EXPECT_EQ(element->Has(24), element == own.back()) << c.what << ", element " << element->GetTypeId();
        EXPECT_EQ(own.back()->GetInt(49), 5) << c.what;

        const bool done = yard.frames.RunUntil([&] { return !yard.park->GetSubTaskOfVehicle(machine); }, 400);
        ASSERT_TRUE(done) << c.what;
        ASSERT_EQ(stored.messages.size(), 1u) << c.what;
        const auto [material, quantity, handler] = stored.messages.front();
        EXPECT_EQ(material, Logistics::GetMaterialTypeFromString("Engraved")) << c.what;
        EXPECT_EQ(quantity, 3) << c.what;
        EXPECT_NE(handler, nullptr) << c.what;
        EXPECT_EQ(handler, static_cast<void*>(dynamic_cast<IMaterialHandler*>(machine->GetBrain()))) << c.what;
    }
}

// A rented machine is unavailable while it comes in; its arrival makes it
// available, and its crew announces its rally point so that the work left
// waiting for a machine is offered again.
TEST(DriverTest, AMachineThatArrivesIsAvailableAndItsCrewOffersItsWorkAgain) {
    Yard yard;
    Vehicle* machine = yard.park->RentVehicle("excavator", {});
    yard.crews->AssignToCrew(machine, 1);
    yard.park->InsertNextVehicle();
    EXPECT_FALSE(machine->IsAvailable()) << "on its way";
    const size_t before = yard.posted.Count(MSG_DISPATCH_REQUEST);
    ASSERT_TRUE(yard.frames.RunUntil([&] { return machine->IsAvailable(); }, 400)) << "it never arrived";
    EXPECT_EQ(yard.posted.Count(MSG_VEHICLE_SEQUENCE_EVENT), 1u);
    EXPECT_EQ(yard.posted.Count(MSG_DISPATCH_REQUEST), before + 1);
}

namespace {

// The machine's own elements of the last sequence started.
std::vector<const Tarnwick::SequenceElement*> OwnElements(const Tarnwick::BaseActor* machine) {
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    std::vector<const Tarnwick::SequenceElement*> own;
    if (sequences.GetSequenceCount() == 0) return own;
    for (const Tarnwick::SequenceElement* element :
         sequences.GetSequence(uint32_t(sequences.GetSequenceCount() - 1))->GetElements())
        if (element->GetPerformer() == machine) own.push_back(element);
    return own;
}

// The level's task master for the actors' zone clearing and the crews' messages, while it lives.
struct MasterInUse {
    JobFixture::Level& level;
    MasterInUse(JobFixture::Level& l, Yard& yard) : level(l) {
        ActorServices::Get().taskMaster = &level.taskMaster;
        level.taskMaster.SetWorkforce(yard.workers.get(), yard.crews.get());
    }
    ~MasterInUse() { level.taskMaster.SetWorkforce(nullptr, nullptr); }
};

} // namespace

// A dig first clears its tile (element 23: the tile's corners and the floor
// of the dig); other work of a machine goes straight to its work. The machine
// builds the clearing's two orders, the clearing then the wait for the task
// master, each under its own id.
TEST(DriverTest, AMachinesDigClearsItsTileFirstAndOtherWorkDoesNot) {
    struct Case {
        const char* rule;
        std::vector<uint32_t> kinds;
    };
    const Case cases[] = {{"Dig", {4, 3, 9, 0}}, {"Hole", {4, 3, 23, 9, 0}}};
    for (const Case& c : cases) {
        JobFixture::Level level(Rules);
        Yard yard;
        yard.HireInto("DanD", 1);
        Vehicle* machine = yard.Machine(1);
        level.architect->MakeJob(c.rule, Rectangle(3, 2, 4, 3), JobFixture::Ground, 0);
        level.LastJob()->Dispatch(level.taskMaster.GetJobs());
        ASSERT_NE(yard.park->GetSubTaskOfVehicle(machine), nullptr) << c.rule;
        const std::vector<const Tarnwick::SequenceElement*> own = OwnElements(machine);
        std::vector<uint32_t> kinds;
        for (const Tarnwick::SequenceElement* element : own) kinds.push_back(element->GetTypeId());
        EXPECT_EQ(kinds, c.kinds) << c.rule;
        if (kinds.size() < 3 || kinds[2] != 23) continue;
        const Tarnwick::Properties::Rectangle zone = own[2]->GetRectangle(54);
        EXPECT_EQ(std::vector<int16_t>({zone.a, zone.b, zone.c, zone.d}), std::vector<int16_t>({3, 2, 4, 3}));
        EXPECT_EQ(own[2]->GetShort(55), JobFixture::Ground);

        Tarnwick::SequenceElement clear(machine, 23, *own[2]);
        machine->ClearOrders();
        machine->BuildOrders(&clear);
        std::vector<int> orders, ids;
        for (const auto& order : machine->GetOrders()) {
            orders.push_back(order->GetKind());
            ids.push_back(order->GetId());
        }
        EXPECT_EQ(orders, (std::vector<int>{19, 17}));
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_TRUE(machine->IsClearingZone());
        machine->ClearOrders();
    }
}

// A busy machine standing on the tile keeps the digger waiting (its own
// driver, seated in it, does not); once it is idle the digger sends it off
// its tile and the cells round it, a driver of the crew at its wheel, and digs.
TEST(DriverTest, ADiggerWaitsForABusyMachineOnItsTileThenSendsItAway) {
    JobFixture::Level level(Rules);
    Yard yard;
    MasterInUse master(level, yard);
    yard.HireInto("DanD", 1);
    Fakes::FakeWorkerActor* eve = yard.HireInto("EveE", 1);
    Vehicle* digger = yard.Machine(1, Point(50, 0, 50));
    Vehicle* other = yard.Machine(1, Point(35, 150, 25)); // on the cell (3, 2) of the ground floor
    other->SetAvailable(false);
    level.architect->MakeJob("Hole", Rectangle(3, 2, 4, 3), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    ASSERT_NE(yard.park->GetSubTaskOfVehicle(digger), nullptr);
    ASSERT_NE(digger->GetDriver(), eve) << "Dan, hired first, drives the digger";

    EXPECT_FALSE(yard.frames.RunUntil([&] { return !yard.park->GetSubTaskOfVehicle(digger); }, 200))
        << "it dug under a busy machine";
    EXPECT_TRUE(digger->IsClearingZone());
    EXPECT_EQ(yard.posted.Count(MSG_WORK_STEP_DONE), 0u);

    other->SetAvailable(true);
    ASSERT_TRUE(yard.frames.RunUntil([&] { return !yard.park->GetSubTaskOfVehicle(digger); }, 400))
        << "the digger never dug";
    EXPECT_EQ(other->GetDriver(), eve);
    ASSERT_TRUE(yard.frames.RunUntil(
        [&] {
            const GridPosition at = ISiteScene::Get().WorldToBlock(static_cast<const Vehicle*>(other)->GetPosition());
            // Off the tile grown by two cells.
            return at.x < 1 || at.x >= 6 || at.z < 0 || at.z >= 5;
        },
        400))
        << "the other machine stays on the cleared cells";
}

// The task master takes a machine off its work when its driver leaves the
// crew, as when the machine itself leaves it: the sub-task goes back to its task.
TEST(DriverTest, ADriverWhoLeavesHisCrewTakesHisMachineOffItsWork) {
    JobFixture::Level level(Rules);
    Yard yard;
    MasterInUse master(level, yard);
    Fakes::FakeWorkerActor* dan = yard.HireInto("DanD", 1);
    Vehicle* machine = yard.Machine(1);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    const std::shared_ptr<SubTask> subTask = yard.park->GetSubTaskOfVehicle(machine);
    ASSERT_NE(subTask, nullptr);
    ASSERT_EQ(machine->GetDriver(), dan);
    yard.crews->AssignToCrew(dan, 0);
    EXPECT_EQ(yard.park->GetSubTaskOfVehicle(machine), nullptr);
    EXPECT_TRUE(machine->IsAvailable());
    EXPECT_EQ(yard.posted.Count(MSG_NEED_CHANGED), 2u) << "the machine set off, then gave up";
}

// A machine's own load between its sub-tasks: a handling cancelled under it
// leaves it unavailable (a load it may not top up is no empty bucket), yet
// its load's route still starts at it, or it would keep the load for good
// (the pit's last dig); while it works a sub-task its work comes first.
TEST(DriverTest, ALoadedMachineLeftUnavailableTakesItsLoadOffButNotWhileAtItsSubTask) {
    JobFixture::Level level(Rules);
    Yard yard;
    // The backhoe with a bucket of four units of M2, which it tips into a storage.
    yard.files.Write("Models/Actors/Backhoe.xml", R"(<ACTOR><COST horizontal="1" upward="1" downward="1"/>
        <HANDLED category="M2" quantity="4"/><FUNCTION name="unload" category="M2"/>
        <FUNCTION name="move_loaded" category="M2"/><FUNCTION name="move_empty" category="M2"/>
        <POSITION name="enter" position="-10,0,0"/><POSITION name="leave" position="10,0,0"/></ACTOR>)");
    yard.HireInto("DanD", 1);
    Vehicle* machine = yard.Machine(1);
    auto* bucket = dynamic_cast<IMaterialHandler*>(machine->GetBrain());
    ASSERT_NE(bucket, nullptr);
    ASSERT_EQ(bucket->GetCapacity(LogisticsTest::M2), 4);
    ASSERT_TRUE(bucket->AddLoad(LogisticsTest::Cement, 4));
    LogisticsTest::TestStorage tip(*yard.logistics.logistics, true, true, Point(90, 0, 90));
    tip.stock[LogisticsTest::Cement] = {0, 0, 0, 100};
    tip.SetAccepted(LogisticsTest::M2, true);
    HandlingTransaction cancelled;
    bucket->CancelRemove(cancelled, &tip);
    ASSERT_FALSE(machine->IsAvailable()) << "a loaded machine is not empty";

    ActorServices::Get().hasDriverFor = [](const Tarnwick::BaseActor&) { return true; };
    auto unload = std::make_shared<HandlingUnloadTask>(*yard.logistics.logistics, *bucket);
    const HandlingNode::Path start;
    int32_t quantity = 4, reason = 0;
    EXPECT_TRUE(bucket->EvaluateCost(unload, &tip, start, &tip, quantity, reason).IsFinite()) << reason;
    EXPECT_EQ(quantity, 4);

    // Handed back, it drives off with it; rented again at once, it stays.
    yard.park->ReturnVehicle("excavator", machine->GetNumber(), false);
    quantity = 4;
    reason = 0;
    EXPECT_FALSE(bucket->EvaluateCost(unload, &tip, start, &tip, quantity, reason).IsFinite()) << "driving off";
    ASSERT_EQ(yard.park->RentVehicle("excavator", {}), machine);
    yard.crews->AssignToCrew(machine, 1);

    machine->SetAvailable(true);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    ASSERT_NE(yard.park->GetSubTaskOfVehicle(machine), nullptr);
    quantity = 4;
    reason = 0;
    EXPECT_FALSE(bucket->EvaluateCost(unload, &tip, start, &tip, quantity, reason).IsFinite());
    EXPECT_EQ(reason, 1) << "it is only busy";
}

// A machine handed back while its driver sits in it lets him out, drives to
// the site's entry and leaves the world there, forgotten by the park.
TEST(DriverTest, AMachineHandedBackLetsItsDriverOutAndDrivesOffTheSite) {
    Yard yard;
    ActorServices::Get().entryPoint = [] { return Point(0, 0, 90); };
    Fakes::FakeWorkerActor* dan = yard.HireInto("DanD", 1);
    Vehicle* machine = yard.Machine(1);
    // Parked until its arrival ends (which puts its brain in state 0), it would not leave.
    ASSERT_NE(machine->GetBrain(), nullptr);
    machine->GetBrain()->SetState(0, false);
    Tarnwick::Sequence boarding(2);
    ASSERT_EQ(yard.park->AssignDriver(*machine, boarding, nullptr), dan);
    Tarnwick::ActorMessage seated(MSG_DRIVER_BOARDING, dan, nullptr);
    Tarnwick::Messenger::GetInstance().Post(seated);
    ASSERT_TRUE(dan->IsSeated());

    // Where it is when the park forgets it (the engine deletes it after).
    struct Gone : Tarnwick::IReceiver {
        const Vehicle* machine = nullptr;
        Point at;
        bool registered = true;
        Gone() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Gone() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        void HandleMessage(const Tarnwick::Message& message) override {
            auto* removed = dynamic_cast<const VehicleMessage*>(&message);
            if (!removed || message.GetId() != MSG_VEHICLE_REMOVED || removed->vehicle != machine) return;
            at = Yard::Where(removed->vehicle);
            registered = removed->vehicle->IsRegistered();
        }
    } gone;
    gone.machine = machine;
    yard.park->ReturnVehicle("excavator", machine->GetNumber(), false);
    ASSERT_EQ(yard.park->GetLeaving(), VehiclePark::Machines{machine});
    ASSERT_TRUE(yard.frames.RunUntil([&] { return yard.park->GetLeaving().empty(); }, 600)) << "it never left";
    EXPECT_FALSE(gone.registered);
    EXPECT_EQ(gone.at, Point(0, 0, 90)) << "not at the site's entry";
    EXPECT_FALSE(dan->IsSeated());
    EXPECT_EQ(dan->GetVehicle(), nullptr);
}
