#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Core/GameTimeSource.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Crane.h"
#include "Entities/CraneTask.h"
#include "Fakes/FakeEngine.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Budget.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "fakes/FakeGameActor.h"
#include "ProgramWide.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "model/SectorFixtures.h"

using namespace Build;

namespace {

const char* const File = R"(<VEHICLES>
  <TASK name="engin_digging"/><MODEL type="excavator" mesh="Digger" cost="1000" deliver_worker="Deliverer,Man"/>
  <TASK name="engin_ferrying"/><MODEL type="dumper" mesh="Dumper" cost="0" deliver_vehicle="Truck"
                                      deliver_worker="Driver"/>
  <TASK name="engin_crane"/><MODEL type="crane" mesh="Crane" cost="2500" deliver_vehicle="Truck"/>
</VEHICLES>)";

// A park whose machines the fake engine holds, with what it posts recorded.
struct RentalFixture : ::testing::Test {
    void SetUp() override {
        previousMaker = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
        previousTime = GameTimeSource::Set([] { return GameTime(0); });
        // The rents are paid from a budget that can afford them.
        budgetExisted = Budget::Exists();
        previousMoney = Budget::GetInstance().GetMoney();
        Budget::GetInstance().SetMoney(10000000);
        files.Write("Vehicle.xml", File);
        // The machines' brains read their actor models.
        std::filesystem::create_directories(files.path / "Models/Actors");
        for (const char* model : {"Digger", "Dumper", "Truck", "Man"})
            files.Write(std::string("Models/Actors/") + model + ".xml", "<ACTOR/>");
        Tarnwick::Stream::AddSearchDirectory(files.path.string());
        park = std::make_unique<VehiclePark>(files.File("Vehicle.xml"));
    }
    void TearDown() override {
        park.reset();
        Tarnwick::SequenceManager::GetInstance().Clear();
        GameTimeSource::Set(previousTime);
        if (budgetExisted)
            Budget::GetInstance().SetMoney(previousMoney);
        else
            Budget::DestroyInstance();
        ActorExFactory::Install(previousMaker);
    }
    Vehicle* Rent(const char* model) {
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = model;
        rent.blockX = 3, rent.blockFloor = 0, rent.blockZ = 4;
        Tarnwick::Messenger::GetInstance().Post(rent);
        return rent.vehicle;
    }
    void Return(const char* model, int32_t number, bool announced = false) {
        VehicleMessage back(MSG_RETURN_VEHICLE);
        back.modelName = model;
        back.number = number;
        back.secondFlag = announced;
        Tarnwick::Messenger::GetInstance().Post(back);
    }
    void Hour() {
        TimeMessage hour(MSG_TIME_CHANGED, GameTime(GameTime::Hour));
        Tarnwick::Messenger::GetInstance().Post(hour);
    }
    // The park's block written as a game save writes it, and read back into the park.
    Tarnwick::Fakes::Bytes SaveThePark() {
        return Tarnwick::Fakes::Write<GameSerializer>([&](GameSerializer& s) { park->Serialize(s); });
    }
    void LoadThePark(const Tarnwick::Fakes::Bytes& bytes) {
        Tarnwick::Fakes::Read<GameSerializer>(bytes, [&](GameSerializer& s) { park->Serialize(s); });
    }

    // The level's logistics, which a crane's brain joins; it outlives the machines.
    LogisticsTest::LevelLogistics logistics;
    // The machines, held by the fake engine.
    struct Maker : ActorExFactory::IMaker {
        explicit Maker(Tarnwick::Fakes::FakeEngine& e) : engine(e) {}
        Tarnwick::BaseActor* Make(ActorExFactory::Row row, const std::string& model, const std::string&) override {
            if (row == ActorExFactory::CraneRow) return engine.Add(std::make_unique<Crane>(model, ""));
            // The delivery workers (the machines' bodies, which the machines own, are not made).
            if (row == ActorExFactory::ActorExRow && model == "Man") {
                men.push_back(engine.Add(std::make_unique<Build::Fakes::FakeGameActor>("ActorEx", model)));
                men.back()->defaultAnswer = manAnswer;
                return men.back();
            }
            return row == ActorExFactory::VehicleRow ? engine.Add(std::make_unique<Vehicle>(model)) : nullptr;
        }
        bool HasMesh(const std::string&, const std::string&) const override { return true; }
        Tarnwick::Fakes::FakeEngine& engine;
        // The delivery workers made, and how they answer their elements.
        std::vector<Build::Fakes::FakeGameActor*> men;
        int manAnswer = 3;
    };
    Tarnwick::Fakes::ScopedEngine engine;
    Maker maker{engine.engine};
    ActorExFactory::IMaker* previousMaker = nullptr;
    GameTimeSource::Source previousTime;
    bool budgetExisted = false;
    int32_t previousMoney = 0;
    TestFiles::TempDir files;
    ScopedSearchPaths paths;
    std::unique_ptr<VehiclePark> park;
    std::vector<uint32_t> payments;
    SectorFixtures::MessageRecorder posted{{MSG_PAY_RECURRING, MSG_VEHICLE_REMOVED, MSG_VEHICLE_RETURNED},
                                           [this](const Tarnwick::Message& m) {
                                               if (auto* p = dynamic_cast<const PaymentMessage*>(&m)) {
                                                   EXPECT_EQ(p->GetCategory(), 1);
                                                   payments.push_back(p->GetAmount());
                                               }
                                           }};
};

} // namespace

TEST_F(RentalFixture, NumbersAreTheSmallestFreeAndADepartingMachineTurnsBack) {
    Vehicle* first = Rent("excavator");
    Vehicle* second = Rent("excavator");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetNumber(), 1);
    EXPECT_EQ(second->GetNumber(), 2);
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(park->HasRentedKind(0));
    // Each rent, prorated to the week's days left.
    ASSERT_EQ(payments.size(), 2u);
    for (uint32_t paid : payments) EXPECT_TRUE(paid > 0 && paid <= 1000) << paid;
    // Pending machines do not make the park busy.
    EXPECT_TRUE(park->IsEmpty());
    Hour();
    EXPECT_EQ(park->GetOnSite(), (VehiclePark::Machines{first}));
    EXPECT_FALSE(park->IsEmpty());
    EXPECT_TRUE(first->IsShown());

    Return("excavator", 1);
    EXPECT_EQ(park->GetLeaving(), (VehiclePark::Machines{first}));
    EXPECT_TRUE(first->IsReturned());
    // Rented again while it drives off: the same actor, number 1, paid again.
    const size_t actors = engine.engine.GetActorCount();
    EXPECT_EQ(Rent("excavator"), first);
    EXPECT_EQ(first->GetNumber(), 1);
    EXPECT_FALSE(first->IsReturned());
    EXPECT_EQ(engine.engine.GetActorCount(), actors);
    EXPECT_TRUE(park->GetLeaving().empty());
    EXPECT_EQ(payments.size(), 3u);
    EXPECT_EQ(park->CountVehiclesOfKind(0), 1);
}

TEST_F(RentalFixture, AFreeModelPostsNoPaymentAndAnUnknownReturnChangesNothing) {
    Rent("dumper");
    EXPECT_TRUE(payments.empty());
    EXPECT_THROW(Return("dumper", 2), VehiclePark::UnknownVehicle);
    EXPECT_THROW(Return("excavator", 1), VehiclePark::UnknownVehicle);
    EXPECT_EQ(park->GetPending().size(), 1u);
    EXPECT_THROW(Rent("bulldozer"), Tarnwick::Error);
}

TEST_F(RentalFixture, OnlyAReturnedCraneIsAnnouncedAndAPendingOneLeavesTheWorld) {
    Vehicle* crane = Rent("crane");
    ASSERT_TRUE(crane && crane->IsCrane());
    EXPECT_EQ(crane->GetPlacement().z, 4);
    Return("crane", 1);
    // Never on the site: forgotten at once, out of the world, no pick-up.
    EXPECT_EQ(posted.ids, (std::vector<unsigned>{MSG_PAY_RECURRING, MSG_VEHICLE_REMOVED, MSG_VEHICLE_RETURNED}));
    EXPECT_FALSE(crane->IsRegistered());
    EXPECT_TRUE(park->GetPending().empty() && park->GetAwaitingPickUp().empty());

    posted.ids.clear();
    Vehicle* onSite = Rent("crane");
    Vehicle* vehicle = Rent("excavator");
    Hour();
    Hour();
    Return("excavator", 1);
    Return("crane", 1, true); // announced already: no 123
    EXPECT_EQ(posted.ids, (std::vector<unsigned>{MSG_PAY_RECURRING, MSG_PAY_RECURRING}));
    EXPECT_EQ(park->GetAwaitingPickUp(), (VehiclePark::Machines{onSite}));
    EXPECT_EQ(park->GetLeaving(), (VehiclePark::Machines{vehicle}));
    // The next hour a truck goes for the crane.
    Hour();
    EXPECT_EQ(park->GetPickUp(), (VehiclePark::Machines{onSite}));
    EXPECT_FALSE(park->HasNoIdleCrane());
    VehicleMessage removed(MSG_REMOVE_VEHICLE);
    removed.vehicle = onSite;
    Tarnwick::Messenger::GetInstance().Post(removed);
    EXPECT_TRUE(park->GetPickUp().empty());
    removed.vehicle = vehicle;
    Tarnwick::Messenger::GetInstance().Post(removed);
    EXPECT_TRUE(park->IsEmpty());
    EXPECT_FALSE(vehicle->IsRegistered());
}

TEST_F(RentalFixture, OneMachineComesInEachHour) {
    Rent("excavator");
    Rent("dumper");
    Rent("excavator");
    auto& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t before = sequences.GetSequenceCount();
    for (size_t hour = 1; hour <= 4; ++hour) {
        Hour();
        EXPECT_EQ(park->GetOnSite().size(), std::min<size_t>(hour, 3)) << hour;
        EXPECT_EQ(sequences.GetSequenceCount() - before, std::min<size_t>(hour, 3)) << hour;
    }
    // The dumper came on a truck: it shows once set down, which here (no
    // street to drive in by) the truck does at once.
    EXPECT_FALSE(park->GetModel("dumper").GetDeliveryVehicle().empty());
    EXPECT_TRUE((*std::next(park->GetOnSite().begin()))->IsShown());
}

// The man who brought a machine in gets out where its model says, waves and
// walks to the site's entry, where he leaves the world (message 28 takes only
// one whose walk is over); a save keeps those still walking. One walks in to
// take a returned machine away and gets in before it drives off. A model
// that names no man's actor model (the dumper here) brings nobody.
TEST_F(RentalFixture, TheManWhoBringsAMachineWalksOffAndOneComesToTakeItAway) {
    struct Restore {
        ActorServices saved = ActorServices::Get();
        ~Restore() { ActorServices::Get() = saved; }
    } restore;
    const Tarnwick::Vector3D<float> entry(5, 0, 195);
    ActorServices::Get().entryPoint = [&] { return entry; };
    auto post28 = [] {
        Tarnwick::Message walkedOff(MSG_VEHICLE_PARK_28);
        Tarnwick::Messenger::GetInstance().Post(walkedOff);
    };

    // His machine's arrival (message 26 with its first flag): while he is
    // still at his gesture he stays through a message 28 and a save.
    maker.manAnswer = 2;
    Vehicle* digger = Rent("excavator");
    Vehicle* dumper = Rent("dumper");
    auto arrived = [](Vehicle* machine) {
        VehicleMessage event(MSG_VEHICLE_SEQUENCE_EVENT);
        event.vehicle = machine;
        event.firstFlag = true;
        Tarnwick::Messenger::GetInstance().Post(event);
    };
    arrived(dumper);
    EXPECT_TRUE(maker.men.empty()) << "a model naming no man's actor model brings nobody";
    arrived(digger);
    ASSERT_EQ(maker.men.size(), 1u);
    Build::Fakes::FakeGameActor* man = maker.men.front();
    EXPECT_EQ(man->GetName(), "Deliverer");
    EXPECT_EQ(man->GetModelName(), "Man");
    ASSERT_NE(man->GetBrain(), nullptr);
    EXPECT_EQ(man->GetBrain()->GetTypeName(), "Deliver");
    ASSERT_NE(man->GetCurrentElement(), nullptr);
    EXPECT_EQ(man->GetCurrentElement()->GetTypeId(), uint32_t(Tarnwick::BaseActor::AnimationElement));
    const Tarnwick::SequenceElement* walk = man->GetCurrentElement()->GetOwner()->GetElements().back();
    EXPECT_EQ(walk->GetPerformer(), man);
    EXPECT_EQ(walk->GetTypeId(), uint32_t(Tarnwick::BaseActor::MoveElement));
    EXPECT_EQ(walk->GetVector3(Tarnwick::BaseActor::MoveTarget), entry);
    EXPECT_EQ(walk->GetInt(14), int32_t(MSG_VEHICLE_PARK_28));
    post28();
    EXPECT_EQ(park->GetDeliveryWorkers(), (std::list<Tarnwick::BaseActor*>{man}));
    LoadThePark(SaveThePark());
    EXPECT_EQ(park->GetDeliveryWorkers(), (std::list<Tarnwick::BaseActor*>{man}));
    // His walk over (his brain posts its message 28), he leaves the world.
    man->current = nullptr;
    post28();
    EXPECT_TRUE(park->GetDeliveryWorkers().empty());
    EXPECT_EQ(man->unregistered, 1);

    // Taken away: the man from the entry to the door, getting in
    // (message 28 again), then the machine's drive to the entry.
    Tarnwick::Sequence away(2);
    park->SendDeliveryWorkerIn(away, *digger);
    ASSERT_EQ(maker.men.size(), 2u);
    Build::Fakes::FakeGameActor* taker = maker.men.back();
    EXPECT_EQ(taker->GetPosition(), Tarnwick::Graphics::Point3(entry.x, entry.y, entry.z));
    std::vector<uint32_t> kinds;
    for (const Tarnwick::SequenceElement* e : away.GetElements()) {
        EXPECT_EQ(e->GetPerformer(), taker);
        kinds.push_back(e->GetTypeId());
    }
    // (The test's models have no door points: nothing to turn to.)
    EXPECT_EQ(kinds, (std::vector<uint32_t>{Tarnwick::BaseActor::MoveElement, Tarnwick::BaseActor::AnimationElement}));
    EXPECT_EQ(away.GetElements().back()->GetInt(14), int32_t(MSG_VEHICLE_PARK_28));
    EXPECT_EQ(park->GetDeliveryWorkers(), (std::list<Tarnwick::BaseActor*>{taker}));
}

// At its trip's end a truck leaves the world: without the machine it
// brought, which stays on the site (and in its saves), but with a returned
// crane it came for.
TEST_F(RentalFixture, ATruckTakesAwayOnlyTheCraneItCameFor) {
    // The truck the last hour sent, whose trip then ends.
    auto lastTruck = [&] {
        return dynamic_cast<Vehicle*>(engine.engine.GetActorByIndex(int(engine.engine.GetActorCount()) - 1));
    };
    auto endTrip = [](Vehicle& truck) {
        auto* brain = dynamic_cast<BrainDeliver*>(truck.GetBrain());
        ASSERT_TRUE(brain);
        Tarnwick::Properties none;
        Tarnwick::SequenceElement end(nullptr, BrainDeliver::RunEndElement, none);
        brain->OnElementFinished(&end);
        // Its run is over: nothing is left for it to do.
        truck.Stop();
        brain->Update();
        EXPECT_FALSE(truck.IsRegistered());
    };
    for (const char* model : {"crane", "dumper"}) {
        SCOPED_TRACE(model);
        Vehicle* machine = Rent(model);
        Hour();
        Vehicle* truck = lastTruck();
        ASSERT_TRUE(truck && truck != machine);
        // A machine it has already set down is no longer carried.
        if (truck->GetCarried()) {
            ASSERT_EQ(truck->GetCarried(), machine);
        }
        ASSERT_NO_FATAL_FAILURE(endTrip(*truck));
        EXPECT_TRUE(machine->IsRegistered());
    }
    Vehicle* crane = park->GetOnSite().front();
    ASSERT_TRUE(crane->IsCrane());
    Return("crane", 1, true);
    Hour();
    Vehicle* truck = lastTruck();
    ASSERT_EQ(park->GetPickUp(), (VehiclePark::Machines{crane}));
    // The crane's leaving puts it on the truck.
    truck->SetCarried(crane);
    ASSERT_NO_FATAL_FAILURE(endTrip(*truck));
    EXPECT_FALSE(crane->IsRegistered());
}

TEST_F(RentalFixture, TheWeekChargesTheMachinesOnTheSite) {
    Rent("excavator");
    Rent("excavator");
    Rent("crane");
    Hour();
    Hour(); // the two excavators are on the site, the crane waits
    ExpenseMessage collect(MSG_COLLECT_EXPENSES, 100000, false);
    Tarnwick::Messenger::GetInstance().Post(collect);
    EXPECT_EQ(collect.GetExpenses().GetRow(1).at(0), 2000);
    EXPECT_EQ(collect.GetMoney(), 98000);
}

TEST_F(RentalFixture, ARentedModelCannotBeLocked) {
    AvailabilityRegistry registry;
    park->RegisterModels(registry);
    EXPECT_TRUE(registry.CanLock(ModelBase::Vehicle, "excavator"));
    Rent("excavator");
    EXPECT_FALSE(registry.CanLock(ModelBase::Vehicle, "excavator"));
    Hour();
    EXPECT_FALSE(registry.CanLock(ModelBase::Vehicle, "excavator"));
    EXPECT_TRUE(registry.CanLock(ModelBase::Vehicle, "dumper"));
}

TEST_F(RentalFixture, ThePendingAndOnSiteMachinesRoundTrip) {
    Vehicle* onSite = Rent("excavator");
    Hour();
    Vehicle* pending = Rent("dumper");
    LoadThePark(SaveThePark());
    EXPECT_EQ(park->GetOnSite(), (VehiclePark::Machines{onSite}));
    EXPECT_EQ(park->GetPending(), (VehiclePark::Machines{pending}));
    EXPECT_TRUE(park->HasRentedKind(0) && park->HasRentedKind(2));

    // A machine of a model no model bears is refused.
    pending->SetVehicleModelName("bulldozer");
    const Tarnwick::Fakes::Bytes unknown = SaveThePark();
    EXPECT_THROW(LoadThePark(unknown), Tarnwick::Serializer::InvalidStream);
}

TEST_F(RentalFixture, ReturnAllGivesBackEveryMachineOnTheSiteAndAnnouncesTheCranes) {
    Vehicle* crane = Rent("crane");
    Vehicle* excavator = Rent("excavator");
    Rent("dumper"); // still pending: kept
    Hour();
    Hour();
    posted.ids.clear();
    park->ReturnAllVehicles();
    EXPECT_EQ(posted.ids, (std::vector<unsigned>{MSG_VEHICLE_RETURNED}));
    EXPECT_EQ(park->GetAwaitingPickUp(), (VehiclePark::Machines{crane}));
    EXPECT_EQ(park->GetLeaving(), (VehiclePark::Machines{excavator}));
    EXPECT_EQ(park->GetPending().size(), 1u);
    EXPECT_TRUE(park->GetOnSite().empty());
}

// The interface's queries get the park's lists and its first machine.
TEST_F(RentalFixture, QueriesAnswerWithTheParksLists) {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    VehicleMessage first(MSG_QUERY_VEHICLE);
    messenger.Post(first);
    EXPECT_EQ(first.vehicle, nullptr);
    Vehicle* machine = Rent("excavator");
    Hour();
    messenger.Post(first);
    EXPECT_EQ(first.vehicle, machine);
    VehicleMessage models(MSG_QUERY_VEHICLE_LIST), onSite(MSG_QUERY_VEHICLE_PARK);
    messenger.Post(models);
    messenger.Post(onSite);
    EXPECT_EQ(models.first, &park->GetModels());
    EXPECT_EQ(onSite.second, &park->GetOnSite());
    // Its arrival makes it available again.
    VehicleMessage arrived(MSG_VEHICLE_SEQUENCE_EVENT);
    arrived.vehicle = machine;
    messenger.Post(arrived);
    EXPECT_TRUE(machine->IsAvailable());
}

// The vehicles advisor's view of a crane's job queue (42) and its exchange of
// two jobs (41): an exchange beyond the queue changes nothing and answers
// false; a crane the park does not have is an error of the poster.
TEST_F(RentalFixture, ACranesJobQueueIsShownAndTwoOfItsJobsExchanged) {
    auto* crane = dynamic_cast<Crane*>(Rent("crane"));
    ASSERT_TRUE(crane && crane->GetCraneBrain());
    for (uint32_t id : {1u, 2u, 3u}) crane->GetCraneBrain()->AddTask(CraneTask(id, {}, {}));
    auto ids = [&] {
        std::vector<uint32_t> order;
        for (const CraneTask& task : crane->GetCraneBrain()->GetTasks()) order.push_back(task.id);
        return order;
    };
    ASSERT_EQ(ids(), (std::vector<uint32_t>{1, 2, 3}));
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    VehicleMessage queue(MSG_DELIVER_TO_FLOOR);
    queue.modelName = "crane";
    queue.number = 1;
    messenger.Post(queue);
    EXPECT_EQ(queue.first, &crane->GetCraneBrain()->GetTasks());
    struct Case {
        int16_t first, second;
        bool answer;
        std::vector<uint32_t> order;
    };
    for (const Case& c : {Case{0, 2, true, {3, 2, 1}}, Case{1, 1, true, {3, 2, 1}}, Case{2, 3, false, {3, 2, 1}},
                          Case{-1, 0, false, {3, 2, 1}}, Case{2, 1, true, {3, 1, 2}}}) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        VehicleMessage swap(MSG_VEHICLE_PARK_41);
        swap.modelName = "crane";
        swap.number = 1;
        swap.blockX = c.first;
        swap.blockZ = c.second;
        swap.firstFlag = !c.answer;
        messenger.Post(swap);
        EXPECT_EQ(swap.firstFlag, c.answer);
        EXPECT_EQ(ids(), c.order);
    }
    VehicleMessage unknown(MSG_VEHICLE_PARK_41);
    unknown.modelName = "crane";
    unknown.number = 2;
    EXPECT_THROW(messenger.Post(unknown), VehiclePark::UnknownVehicle);
}

// A truck saved on its way with the crane it brings carries it again when
// read back; a stream of the version before keeps no machine on a truck.
TEST_F(RentalFixture, ATruckBringingACraneCarriesItThroughASave) {
    Vehicle* crane = Rent("crane");
    Hour();
    auto* truck = dynamic_cast<Vehicle*>(engine.engine.GetActorByIndex(int(engine.engine.GetActorCount()) - 1));
    ASSERT_TRUE(truck && truck != crane);
    ASSERT_EQ(truck->GetCarried(), crane);
    auto write = [&](uint32_t version) {
        return Tarnwick::Fakes::Write<GameSerializer>([&](GameSerializer& s) { truck->Serialize(s); }, true, version);
    };
    auto read = [&](const Tarnwick::Fakes::Bytes& bytes) {
        Tarnwick::Fakes::Read<GameSerializer>(bytes, [&](GameSerializer& s) { truck->Serialize(s); });
    };
    const Tarnwick::Fakes::Bytes saved = write(SaveVersion::Current);
    truck->SetCarried(nullptr);
    read(saved);
    EXPECT_EQ(truck->GetCarried(), crane);
    EXPECT_THROW(write(SaveVersion::VehicleCargo - 1), Tarnwick::Serializer::InvalidStream)
        << "an older version cannot keep the crane";
    truck->SetCarried(nullptr);
    const Tarnwick::Fakes::Bytes older = write(SaveVersion::VehicleCargo - 1);
    truck->SetCarried(crane);
    read(older);
    EXPECT_EQ(truck->GetCarried(), nullptr);
}
