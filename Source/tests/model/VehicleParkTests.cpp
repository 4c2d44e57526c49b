/*
 * Checks a VehiclePark from the outside: the models it reads from XML, their opening through the
 * project and an AvailabilityRegistry, their passage through a save, and the status text a Vehicle
 * builds from them. Most tests get their park from ParkFixture::Read, which writes a file to a
 * temporary directory and constructs the park on it. WritePark and ReadPark do the same for saves
 * and must stay mirror images of each other. The current project, the message bus and the actor
 * services are shared by the whole process, so the fixture restores the project and the status
 * test restores the services.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <list>
#include <functional>
#include <iterator>
#include <string>
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "ProgramWide.h"
#include "SaveBytes.h"
#include "TestFiles.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// Order matters in this text: a TASK sets the kind of the models after it, while INTERFACE and
// COST belong to the MODEL just before them. So the dumper after "engin_ferrying" gets kind 2, and
// the COST line belongs to model 0.
const char* const File = R"(<?xml version="1.0"?>
<VEHICLES>
  <TASK name="engin_digging"/>
  <MODEL id="0" type="excavator" mesh="Digger" driver="driver_digging" deliver_worker="Joe,Worker"/>
  <INTERFACE text="_1" image="dig" showcase_model="DiggerShow" description="_2"/>
  <COST office="2" water="1"/>
  <TASK name="engin_ferrying"/>
  <MODEL id="1" type="dumper" cost="0" nb_max_locations="3" deliver_worker="Solo"/>
  <INTERFACE text="_3"/>
  <MODEL id="2" type="excavator" cost="5" deliver_worker=",Lonely"/>
  <TASK name="engin_crane"/>
  <MODEL id="3" type="crane" deliver_vehicle="Truck"/>
</VEHICLES>
)";

// A park read from a file of the test's, under a project that may date or lock vehicles.
struct ParkFixture : ::testing::Test {
    void SetUp() override { previous = ProjectManager::GetInstance().GetCurrentProject(); }
    // Runs before the fixture's members are destroyed, so the manager no longer points at the
    // test's project when that is freed.
    void TearDown() override { ProjectManager::GetInstance().SetCurrentProject(previous); }
    // Each call overwrites the same Vehicle.xml, so a second Read in one test replaces the first
    // one's file.
    std::unique_ptr<VehiclePark> Read(const std::string& text = File) {
        files.Write("Vehicle.xml", text);
        return std::make_unique<VehiclePark>(files.File("Vehicle.xml"));
    }
    // The fixture owns the project and the manager gets only a raw pointer. With no datedId no
    // unlock date is entered, and the lockedByDefault rule alone decides.
    void UseProject(bool lockedByDefault, const char* datedId = nullptr, const char* date = "3/1") {
        project = std::make_unique<Project>("Test");
        project->ReadUnlockTypeInfo({{"type", "vehicle"}, {"locked_by_default", lockedByDefault ? "true" : "false"}});
        if (datedId) project->ReadUnlockInfo({{"id", datedId}, {"unlock_date", date}});
        ProjectManager::GetInstance().SetCurrentProject(project.get());
    }
    TestFiles::TempDir files;
    std::unique_ptr<Project> project;
    Project* previous = nullptr;
};

} // namespace

TEST_F(ParkFixture, TheFileGivesModelsWithTheirDefaults) {
    UseProject(false);
    auto park = Read();
    ASSERT_EQ(park->GetModels().size(), 4u);
    struct Case {
        const char* name;
        int32_t kind, driver, rent;
        uint16_t rentals;
        const char *worker, *workerModel, *showcase;
    };
    // Two models named "excavator": every look-up finds the first.
    const Case cases[] = {{"excavator", 0, 18, 1000, 1000, "Joe", "Worker", "DiggerShow"},
                          {"dumper", 2, 0, 0, 3, "Solo", "", "dumper"},
                          {"crane", 4, 0, 1000, 1000, "", "", ""}};
    for (const Case& c : cases) {
        const VehicleModel& m = park->GetModel(c.name);
        EXPECT_EQ(m.GetKind(), c.kind) << c.name;
        EXPECT_EQ(m.GetDriverProfession(), c.driver) << c.name;
        EXPECT_EQ(m.GetRent(), c.rent) << c.name;
        EXPECT_EQ(m.GetMaxRentals(), c.rentals) << c.name;
        EXPECT_EQ(m.GetDeliveryWorkerName(), c.worker) << c.name;
        EXPECT_EQ(m.GetDeliveryWorkerModel(), c.workerModel) << c.name;
        EXPECT_EQ(m.GetShowcaseModel(), c.showcase) << c.name;
        EXPECT_FLOAT_EQ(m.GetCostCoefficient(), 1.0f) << c.name;
    }
    const VehicleModel& excavator = park->GetModel("excavator");
    EXPECT_EQ(excavator.GetDescription(), "_2");
    // The building cost is read through the ISiteBuyable interface: office="2" lands at index 0
    // and water="1" at index 7.
    const ISiteBuyable& buyable = excavator;
    EXPECT_EQ(buyable.GetCost()[0], 2);
    EXPECT_EQ(buyable.GetCost()[7], 1);
    EXPECT_EQ(park->GetModel("dumper").GetDescription(), "");
    // A value that starts with a comma: the word after it is the name.
    const VehicleModel& third = *std::next(park->GetModels().begin(), 2);
    EXPECT_EQ(third.GetDeliveryWorkerName(), "Lonely");
    EXPECT_EQ(third.GetDeliveryWorkerModel(), "");
    EXPECT_EQ(park->GetModel("crane").GetDeliveryVehicle(), "Truck");
    EXPECT_TRUE(park->GetModel("crane").IsCrane());
    // Compares addresses: both look-ups must return the same stored model, not equal copies.
    EXPECT_EQ(&park->GetModelByKind(0), &excavator);
}

TEST_F(ParkFixture, LookUpsOfNoModelFail) {
    auto park = Read();
    // Written as a try block because the message text is checked too, which EXPECT_THROW alone
    // would not do.
    try {
        park->GetModel("bulldozer");
        FAIL() << "a model no model bears";
    } catch (const Tarnwick::Error& e) {
        EXPECT_EQ(e.GetMessage(), "No model loaded that corresponds to that vehicle");
    }
    // Kinds 1 and 5 have no model in the file; 6 must end in the same exception rather than in
    // some arbitrary model.
    for (int32_t kind : {1, 5, 6}) EXPECT_THROW(park->GetModelByKind(kind), VehiclePark::NoVehicleModelFound) << kind;
}

TEST_F(ParkFixture, AFaultyFileFailsTheRead) {
    // In turn: an unknown task, an unknown driver, then an INTERFACE and a COST with no model
    // before them to belong to. The error comes out of the park's constructor, so no half-read
    // park is left.
    for (const char* text : {"<V><TASK name=\"engin_flying\"/><MODEL type=\"a\"/></V>",
                             "<V><TASK name=\"engin_crane\"/><MODEL type=\"a\" driver=\"pilot\"/></V>",
                             "<V><INTERFACE text=\"_1\"/></V>", "<V><COST office=\"1\"/></V>"})
        EXPECT_ANY_THROW(Read(text)) << text;
}

// How the project opens a model: dated, open from the start, or only on demand.
TEST_F(ParkFixture, TheProjectDatesOpensOrLocksTheModels) {
    struct Case {
        bool lockedByDefault;
        const char* datedId;
        bool openAfterStart, openAtTheDate;
    };
    // The id "1" is the dumper's, the model examined below. A date outweighs the default both
    // ways: {true, "1"} opens at the date although locked by default, and {false, "1"} stays
    // locked until then although open by default.
    const Case cases[] = {{false, nullptr, true, true}, {true, nullptr, false, false}, {true, "1", false, true},
                          {false, "1", false, true}};
    for (const Case& c : cases) {
        UseProject(c.lockedByDefault, c.datedId);
        AvailabilityRegistry registry;
        auto park = Read();
        park->RegisterModels(registry);
        Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
        EmptyMessage started(MSG_LEVEL_STARTED);
        messenger.Post(started);
        const VehicleModel& dumper = park->GetModel("dumper");
        EXPECT_EQ(!dumper.IsLocked(), c.openAfterStart) << c.lockedByDefault << (c.datedId != nullptr);
        // The default date "3/1" has come by this time, so the dated rows open here, while {true,
        // nullptr} has no date and stays locked.
        registry.CheckDates(GameTime(57600));
        EXPECT_EQ(!dumper.IsLocked(), c.openAtTheDate) << c.lockedByDefault << (c.datedId != nullptr);
        park.reset();
        // The destroyed models left every list.
        EXPECT_TRUE(registry.GetAvailable(ModelBase::Vehicle).empty());
        EXPECT_TRUE(registry.GetGeneralWaiting().empty() && registry.GetWaiting(ModelBase::Vehicle).empty());
    }
}

TEST_F(ParkFixture, TheCostCoefficientGoesToEveryModel) {
    auto park = Read();
    park->SetCostCoefficient(0.5f);
    for (const VehicleModel& m : park->GetModels()) EXPECT_FLOAT_EQ(m.GetCostCoefficient(), 0.5f);
}

namespace {

// The marks flag goes in ahead of the park, and ReadPark has to take the two in the same order.
// The stream is closed before its bytes are fetched, so that the file is complete.
Fakes::Bytes WritePark(VehiclePark& park, uint32_t version) {
    GameSerializer s;
    bool marks = true;
    s.Open("park.sav", Tarnwick::Stream::WriteMode, version);
    s.SerializeMarksFlag(marks);
    park.Serialize(s);
    s.Close();
    return Fakes::ReadBytes("park.sav");
}

void ReadPark(VehiclePark& park, const Fakes::Bytes& bytes) {
    Fakes::WriteBytes("park-read.sav", bytes);
    GameSerializer s;
    // Start values only: the version a park is read by is the one WritePark put in the stream,
    // which is why ReadPark takes no version argument.
    uint32_t version = 0;
    bool marks = false;
    s.Open("park-read.sav", Tarnwick::Stream::ReadMode, version);
    s.SerializeMarksFlag(marks);
    park.Serialize(s);
    s.Close();
}

} // namespace

// Later fields come with their versions; older streams keep the loaded defaults.
TEST_F(ParkFixture, TheModelsRoundTripByTheirVersions) {
    struct Case {
        uint32_t version;
        int32_t rent;
        const char* description;
        int32_t office;
    };
    // Each step down loses one more field: 81 has no rent, 79 no description either, 76 no
    // building cost either. A missing rent reads as 0, not 1000, because 1000 is the default for
    // XML models and these are built from the stream alone.
    const Case cases[] = {{99, 1000, "_2", 2}, {81, 0, "_2", 2}, {79, 0, "", 2}, {76, 0, "", 0}, {23, 0, "", 0}};
    for (const Case& c : cases) {
        auto park = Read();
        // Differs from the default of 1.0, so a coefficient lost in the save would show.
        park->SetCostCoefficient(0.75f);
        const Fakes::Bytes bytes = WritePark(*park, c.version);
        // Must exist before the park is read: nothing calls RegisterModels here, so the reading
        // itself has to bring the models in.
        AvailabilityRegistry registry;
        auto loaded = Read("<VEHICLES/>");
        // Set to the opposite of the expected value, so that the true checked below can only come
        // from the read.
        loaded->SetGroundExit(false);
        ReadPark(*loaded, bytes);
        ASSERT_EQ(loaded->GetModels().size(), 4u) << c.version;
        const VehicleModel& m = loaded->GetModel("excavator");
        EXPECT_EQ(m.GetId(), 0);
        EXPECT_EQ(m.GetKind(), 0);
        EXPECT_EQ(m.GetDeliveryWorkerName(), "Joe");
        EXPECT_FLOAT_EQ(m.GetCostCoefficient(), 0.75f);
        EXPECT_EQ(m.GetRent(), c.rent) << c.version;
        EXPECT_EQ(m.GetDescription(), c.description) << c.version;
        const ISiteBuyable& buyable = m;
        EXPECT_EQ(buyable.GetCost()[0], c.office) << c.version;
        EXPECT_TRUE(loaded->GetGroundExit()) << c.version; // saved set, or set before 81
        // Every model read went to the registry.
        EXPECT_EQ(registry.GetGeneralWaiting().size() + registry.GetAvailable(ModelBase::Vehicle).size(), 4u);
        loaded.reset();
        EXPECT_TRUE(registry.GetGeneralWaiting().empty() && registry.GetAvailable(ModelBase::Vehicle).empty());
    }
}

TEST_F(ParkFixture, DamagedParksAreRefused) {
    auto park = Read();
    const Fakes::Bytes bytes = WritePark(*park, 99);
    // No machine is rented, so the list's mark is followed by a count of 0, which makes this
    // pattern findable.
    const Fakes::Bytes listStart = Fakes::Cat({Fakes::Hash("VehicleParkList"), Fakes::Le32(0)});
    struct Case {
        const char* what;
        std::function<void(Fakes::Bytes&)> damage;
    };
    const Case cases[] = {
        {"a machine count beyond the bytes left",
         [&](Fakes::Bytes& b) {
             auto at = std::search(b.begin(), b.end(), listStart.begin(), listStart.end());
             // The mark takes bytes 0 to 3 and the little-endian count 4 to 7. Changing its top
             // byte turns 0 into 0x7f000000, over two thousand million machines.
             at[7] = 0x7f;
         }},
        {"a model kind outside the six",
         [&](Fakes::Bytes& b) {
             const Fakes::Bytes kind = Fakes::Cat({Fakes::Le32(13), Fakes::Le32(0)}); // "engin_digging" ends, kind 0
             (void)kind;
             const Fakes::Bytes begin = Fakes::Hash("VehicleModel_Begin");
             auto at = std::search(b.begin(), b.end(), begin.begin(), begin.end());
             // name "excavator" (4 + 9), task "engin_digging" (4 + 13), then the kind.
             at[4 + 13 + 17] = 9;
         }},
    };
    for (const Case& c : cases) {
        // Every case damages its own copy, so one fault cannot hide another.
        Fakes::Bytes damaged = bytes;
        c.damage(damaged);
        AvailabilityRegistry registry;
        auto loaded = Read("<VEHICLES/>");
        EXPECT_ANY_THROW(ReadPark(*loaded, damaged)) << c.what; // a short file or a refused value
    }
}

// The demo's machines: one model per kind the pavilion needs, their actor
// models shipped, and the level's street with the ways they drive along.
TEST_F(ParkFixture, TheDemoMachinesAndStreetRead) {
    const std::filesystem::path root = SOURCE_ROOT;
    VehiclePark park((root / VehiclePark::DefaultFile).string());
    // GetModelByKind throws when a kind is absent, so a demo file lacking one of these fails the
    // test here.
    for (int32_t kind : {0, 2, 3, 4}) {
        const VehicleModel& m = park.GetModelByKind(kind);
        EXPECT_TRUE(std::filesystem::exists(root / "Data/Models/Actors" / (m.GetMesh() + ".xml"))) << m.GetName();
        EXPECT_FALSE(m.GetText().empty()) << m.GetName();
    }
    EXPECT_FALSE(park.GetModelByKind(2).GetDeliveryWorkerModel().empty());
    EXPECT_FALSE(park.GetModelByKind(3).GetDeliveryVehicle().empty());
    EXPECT_FALSE(park.GetModelByKind(4).GetDeliveryVehicle().empty());

    Traffic::TrafficManager traffic;
    traffic.SetVehicleServices({});
    traffic.Load((root / "Data/Levels/level001_animations.xml").string());
    for (const char* way : {"insert_vehicle", "insert_delivered_vehicle", "extract_vehicle"}) {
        std::list<Traffic::TrafficManager::Point> points;
        std::list<int32_t> segments;
        traffic.GetWayPath(way, points, segments);
        EXPECT_GE(points.size(), 3u) << way;
    }
    // Exact counts: adding an entry or a crossing to the level's street means changing these too.
    EXPECT_EQ(traffic.GetEntries().size(), 2u);
    EXPECT_EQ(traffic.GetCrossings().size(), 1u);
}

// What a machine tells of itself: its model's texts from the park, its
// number, and its crew's name unless the first crew holds it.
TEST_F(ParkFixture, AMachineTellsItsModelItsNumberAndItsCrew) {
    auto park = Read(R"(<VEHICLES>
  <TASK name="engin_digging"/><MODEL type="excavator"/><INTERFACE text="_11" model_extension="_12"/>
  <TASK name="engin_crane"/><MODEL type="tower"/><INTERFACE text="_13" model_extension="_12"/>
  <MODEL type="plain"/><INTERFACE text="NoText"/>
</VEHICLES>)");
    ScopedTexts texts;
    files.Write("texts.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<TEXTS><item id="11">Pelle</item><item id="12">GT</item><item id="13">Grue à tour</item></TEXTS>)");
    ASSERT_TRUE(texts->Load(files.File("texts.xml")));
    // Copies the global services and puts them back on leaving the test, since they are about to
    // point at a local CrewManagement.
    struct Services {
        ~Services() { ActorServices::Get() = previous; }
        ActorServices previous = ActorServices::Get();
    } services;
    CrewManagement crews(files.File("CrewIcon.xml"));
    crews.CreateCrew(0, "zero");
    crews.CreateCrew(1, "Équipe 1");
    ActorServices::Get().crews = &crews;

    // The expected text is name, extension if a crane, a space and the number; then the bare name;
    // then the crew. So "tower" gives "Grue à tourGT 4", and its second line drops the GT. Without
    // a known model the whole text is empty, even for a machine in crew 1.
    const struct {
        const char* model;
        bool crane;
        int crew; // -1: in none
        const char* told;
    } cases[] = {
        {"excavator", false, -1, "Pelle 4\nPelle"}, // the extension is a crane's only
        {"excavator", false, 0, "Pelle 4\nPelle"},
        {"excavator", false, 1, "Pelle 4\nPelle\nÉquipe 1"},
        {"tower", true, 1, "Grue à tourGT 4\nGrue à tour\nÉquipe 1"},
        {"plain", true, -1, "NoText 4\nNoText"}, // a name that is no text stands as it is
        {"unknown", false, 1, ""},
        {"", false, -1, ""},
    };
    for (const auto& c : cases) {
        Vehicle machine("Machine", c.crane);
        machine.SetVehicleModelName(c.model), machine.SetNumber(4);
        if (c.crew >= 0) crews.AssignToCrew(&machine, uint8_t(c.crew));
        EXPECT_EQ(machine.GetStatusText(), c.told) << c.model << " " << c.crew;
        // The crews were given the address of a machine that ends with this pass of the loop, so
        // it has to be taken out first.
        crews.RemoveFromCrews(&machine);
    }
    Vehicle alone("Machine", false);
    alone.SetVehicleModelName("excavator");
    // The same model name gave a text while the park lived, so the empty answer shows that the
    // machine looks its model up when asked and keeps none of it.
    park.reset();
    EXPECT_EQ(alone.GetStatusText(), "") << "no park, no model to tell of";
}
