// The weekly delivery schedule: the advisor's plus and minus, the hourly run
// with the trucks' advance, one-off and weekly deliveries, the trucks each
// command sends, the day statistics and the manager's saved state.
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <utility>
#include "ActorMessage.h"
#include "Core/GameTime.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Logistics/Schedule/OutputCommand.h"
#include "Mechanics/Logistics/Schedule/TruckTrip.h"
#include "ProgramWide.h"
#include "Tools/Toolbox.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// Piles and Engraved carried as M1, Concrete of 100 a load, the waste of the
// dumpsters, a waste of 160 a load and concrete's hardened waste.
const char* Catalogue() {
    return R"(<LOGISTICS>
  <CATEGORY name="M1">
    <MATERIAL name="Piles" type="MaterialBase" full_quantity="8"><DELIVERY input="TruckM1" output="TruckM1"/></MATERIAL>
    <MATERIAL name="Engraved" type="MaterialExcavatedEarth" full_quantity="40"><DELIVERY output="TruckM1"/></MATERIAL>
  </CATEGORY>
  <CATEGORY name="M2">
    <MATERIAL name="Concrete" type="MaterialBase" full_quantity="100"><DELIVERY input="TruckM2"/></MATERIAL>
  </CATEGORY>
  <CATEGORY name="Waste">
    <MATERIAL name="SortedWaste" type="MaterialWaste" full_quantity="160"><DELIVERY output="TruckWaste"/></MATERIAL>
    <MATERIAL name="UnsortedWaste" type="MaterialWaste" full_quantity="20"><DELIVERY output="TruckWaste"/></MATERIAL>
    <MATERIAL name="HardenConcreteWaste" type="MaterialWaste" full_quantity="20"><DELIVERY output="TruckWaste"/>
    </MATERIAL>
  </CATEGORY>
</LOGISTICS>)";
}
// Material type numbers, which do not follow the order of the catalogue: Engraved stands second
// there but is 20. Commands and stock entries are addressed by them.
constexpr int Piles = 0, Concrete = 3, UnsortedWaste = 18, HardenConcreteWaste = 19, Engraved = 20;

using Key = LogisticsSchedule::Key;

// The level's logistics over the catalogue, with the trucks it sends kept,
// the trucks' models in the working folder and the services restored after.
struct Deliveries : ::testing::Test {
    // Owns the logistics manager and the folder with its Logistics.xml, from which the save tests
    // build a second manager.
    LevelLogistics f{Catalogue()};
    // Filled by the sendTruck hook. No truck really drives, so an errand ends only when a test
    // calls OnTruckErrandDone.
    std::vector<TruckTrip> trips;
    // The hooks read this and the two fields below at the time of the call, so a test can change
    // them between two dispatches.
    int32_t earthLimit = 0;
    bool loadPoint = false;
    std::vector<IMaterialStorage*> dumpsters;

    void SetUp() override {
        // Each truck model carries 100 of its one category. The removal tests rely on this to know
        // after how many loads a truck is full.
        WriteModel("TruckM1", R"(<HANDLED category="M1" quantity="100"/>)");
        WriteModel("TruckM2", R"(<HANDLED category="M2" quantity="100"/>)");
        WriteModel("TruckWaste", R"(<HANDLED category="Waste" quantity="100"/>)");
        LogisticsServices& services = LogisticsServices::Get();
        // The services are shared by the whole program and these functions capture the fixture, so
        // TearDown has to clear them before the fixture is gone.
        services.sendTruck = [this](TruckTrip&& trip) { trips.push_back(std::move(trip)); };
        services.earthLimit = [this] { return earthLimit; };
        services.dumpsters = [this] { return dumpsters; };
        services.truckLoadPoint = [this](const std::string&, Point&) { return loadPoint; };
    }
    void TearDown() override {
        LogisticsServices& services = LogisticsServices::Get();
        services.sendTruck = nullptr;
        services.earthLimit = nullptr;
        services.dumpsters = nullptr;
        services.truckLoadPoint = nullptr;
        // SetUp does not set this one. Tests point it at a storage on their own stack, which no
        // longer exists by now.
        services.deliveryArea = nullptr;
    }
    Logistics& L() { return *f.logistics; }
    void Press(int32_t type, Key key, int kind, bool increase) {
        L().GetSchedule().Adjust(*L().GetMaterial(type), key, kind, increase);
    }
    // The cast is unchecked: the slot must hold a delivery. For a slot that may be empty or hold a
    // removal, ask HasCommand or GetKind first.
    int32_t QuantityAt(Key key) { return static_cast<InputCommand&>(L().GetSchedule().GetCommand(key)).GetQuantity(); }
    static std::vector<int> Kinds(const TruckTrip& trip) {
        std::vector<int> kinds;
        for (const auto& e : trip.elements) kinds.push_back(e.kind);
        return kinds;
    }
    // Quantities of the trip's elements of one kind, in route order; an empty result means the
    // route has no such stop.
    static std::vector<int32_t> Quantities(const TruckTrip& trip, int kind) {
        std::vector<int32_t> quantities;
        for (const auto& e : trip.elements)
            if (e.kind == kind) quantities.push_back(e.quantity);
        return quantities;
    }
    void Schedule(Key key, std::unique_ptr<ICommand> command) { L().GetSchedule().SetCommand(key, std::move(command)); }
    static std::unique_ptr<ICommand> Delivery(int32_t type, int32_t quantity) {
        auto command = std::make_unique<InputCommand>();
        command->SetType(type);
        command->SetQuantity(quantity);
        return command;
    }
    static std::unique_ptr<ICommand> Removal(int32_t type) {
        auto command = std::make_unique<OutputCommand>();
        command->SetType(type);
        return command;
    }
};

} // namespace

TEST_F(Deliveries, PlusAndMinusStepByQuartersOfAFullLoadAndRemovalsToggle) {
    const Key key{1, 2};
    struct Case {
        const char* what;
        bool increase;
        bool holds;
        int32_t quantity;
    };
    // Concrete: 100 a full load, 25 a step.
    const Case presses[] = {
        {"plus on an empty slot", true, true, 25},
        {"second plus", true, true, 50},
        {"third", true, true, 75},
        {"fourth", true, true, 100},
        {"a fifth would be 125", true, false, 0},
        {"minus on an empty slot: a full load", false, true, 100},
    };
    // The presses run in a row on the same slot and each builds on the one before. The fifth plus
    // would pass the full load of 100 and empties the slot, which is what the last case, minus on
    // an empty slot, starts from.
    for (const Case& c : presses) {
        Press(Concrete, key, ICommand::KindInput, c.increase);
        ASSERT_EQ(L().GetSchedule().HasCommand(key), c.holds) << c.what;
        if (c.holds) {
            EXPECT_EQ(QuantityAt(key), c.quantity) << c.what;
        }
    }
    L().GetSchedule().RemoveCommand(key);
    Press(Concrete, key, ICommand::KindInput, true);
    Press(Concrete, key, ICommand::KindInput, false);
    EXPECT_FALSE(L().GetSchedule().HasCommand(key)) << "minus from 25 leaves nothing";

    // Both presses are a plus. For a removal there is no quantity to raise, so the second press
    // takes the command out.
    Press(UnsortedWaste, key, ICommand::KindOutput, true);
    EXPECT_TRUE(L().HasOutputCommand(UnsortedWaste));
    EXPECT_EQ(L().GetSchedule().CountOutputCommands(UnsortedWaste), 1);
    Press(UnsortedWaste, key, ICommand::KindOutput, true);
    EXPECT_FALSE(L().HasOutputCommand(UnsortedWaste)) << "pressed twice: taken away again";

    // Waste counts in no quarters: a delivery of it is left alone (it divided by zero).
    Press(UnsortedWaste, key, ICommand::KindInput, true);
    EXPECT_FALSE(L().GetSchedule().HasCommand(key));
}

TEST_F(Deliveries, SwapAssignAndTheSums) {
    LogisticsSchedule& schedule = L().GetSchedule();
    Schedule({0, 0}, Delivery(Concrete, 50));
    Schedule({0, 1}, Delivery(Concrete, 25));
    Schedule({2, 3}, Removal(UnsortedWaste));
    EXPECT_EQ(schedule.SumInputQuantity(Concrete), 75);
    EXPECT_EQ(schedule.CountInputCommands(Concrete), 2);
    // Both slots are taken, so the commands trade places: 50 and 25 become 25 and 50. The next
    // swap has an empty slot on one side.
    schedule.Swap({0, 0}, {0, 1});
    EXPECT_EQ(QuantityAt({0, 0}), 25);
    EXPECT_EQ(QuantityAt({0, 1}), 50);
    schedule.Swap({2, 3}, {4, 0});
    EXPECT_FALSE(schedule.HasCommand({2, 3})) << "one command alone moves";
    EXPECT_EQ(schedule.GetCommand({4, 0}).GetKind(), ICommand::KindOutput);

    LogisticsSchedule copy;
    copy.Assign(schedule);
    // Clearing the original before looking at the copy shows that the copy does not share its
    // commands.
    schedule.Clear();
    ASSERT_EQ(copy.Size(), 3u);
    EXPECT_EQ(static_cast<InputCommand&>(copy.GetCommand({0, 1})).GetQuantity(), 50) << "the copy owns clones";
}

TEST_F(Deliveries, EachHourRunsTheSlotDueTenGameHoursLaterAndOneOffDeliveriesRunOnce) {
    // The 11 o'clock command of day 1 leaves at 9 o'clock on day 0.
    Schedule({1, 1}, Delivery(Concrete, 100));
    // A key is the weekday and the slot; slots 0 to 3 stand for 9, 11, 13 and 15 o'clock.
    Schedule({2, 1}, Delivery(Piles, 8));
    struct Case {
        const char* what;
        uint32_t time;
        size_t trips;
        int32_t day;
    };
    // Time 0 is 9 o'clock on day 0, and a working day has 8 hours. Ten hours after 9 o'clock are
    // therefore 8 hours to the next morning at 9 and 2 more to 11. The trip counts add up over the
    // cases, since the hours run in a row on one manager.
    const Case hours[] = {
        {"9 o'clock on day 0: day 1 at 11", 0, 1, 1},
        {"10 o'clock: 12 is no delivery hour", GameTime::Hour, 1, 1},
        {"12 o'clock: 14 is none", 3 * GameTime::Hour, 1, 1},
        {"9 o'clock on day 1: day 2 at 11, Piles", GameTime::Day, 2, 2},
    };
    for (const Case& c : hours) {
        L().RunScheduleHour(GameTime(c.time));
        EXPECT_EQ(trips.size(), c.trips) << c.what;
        // The manager's day is that of the slot being run, not that of the clock, so it is already
        // 1 in the first hour.
        EXPECT_EQ(L().GetDay(), c.day) << c.what;
    }
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_EQ(trips[0].material, Concrete);
    EXPECT_EQ(trips[1].material, Piles);
    EXPECT_TRUE(L().GetSchedule().HasCommand({1, 1})) << "Concrete comes every week";
    EXPECT_FALSE(L().GetSchedule().HasCommand({2, 1})) << "Piles come once";
    EXPECT_FALSE(L().IsDeliveryIdle());
    // An empty schedule alone does not make the deliveries idle. Both trips sent above must also
    // report back, one call each.
    L().ClearSchedule();
    EXPECT_FALSE(L().IsDeliveryIdle()) << "the trucks on their way still have their errands";
    L().OnTruckErrandDone();
    L().OnTruckErrandDone();
    EXPECT_TRUE(L().IsDeliveryIdle());
}

TEST_F(Deliveries, HoursPassedWithoutTheirMessageRunTheirSlotsWithTheNextOne) {
    // Deliveries at 15 o'clock on day 1 and in every slot of day 2.
    Schedule({1, 3}, Delivery(Concrete, 100));
    // Fills the four slots of day 2. With the delivery on day 1 that makes five trucks, though two
    // of the slots fall between messages.
    for (int32_t slot = 0; slot < 4; ++slot) Schedule({2, slot}, Delivery(Concrete, 100));
    // Long frames: a message every hour and forty minutes from 11 o'clock on day 0,
    // whose hours leave out 15 o'clock on day 1 and 9 o'clock on day 2.
    for (uint32_t t = 2 * GameTime::Hour; t <= 2 * GameTime::Hour + 6 * 6000; t += 6000)
        L().RunScheduleHour(GameTime(t));
    EXPECT_EQ(trips.size(), 5u) << "each delivery left once";
    // A jump of more than a working day (hours added at once) runs its own hour only.
    Schedule({3, 0}, Delivery(Concrete, 100));
    // This slot, 9 o'clock on day 4, and the one on day 3 lie inside the jump and must stay unrun;
    // only the slot at 11 on day 4 matches the hour of the message.
    Schedule({4, 0}, Delivery(Concrete, 100));
    Schedule({4, 1}, Delivery(Concrete, 100));
    L().RunScheduleHour(GameTime(3 * GameTime::Day));
    EXPECT_EQ(trips.size(), 6u) << "day 4 at 11 alone";
}

TEST_F(Deliveries, TheTrucksAdvanceIsASetting) {
    // Overrides the ten hours for this test. With 0 the hour of the message is the hour of the
    // slot, so both the truck and the manager's day stay on day 0.
    ScopedSettings settings("<SETTINGS><GAMEPLAY><TRUCK_ADVANCE>0</TRUCK_ADVANCE></GAMEPLAY></SETTINGS>");
    Schedule({0, 1}, Delivery(Concrete, 100));
    L().RunScheduleHour(GameTime(GameTime::Hour));
    EXPECT_TRUE(trips.empty()) << "10 o'clock";
    L().RunScheduleHour(GameTime(2 * GameTime::Hour));
    EXPECT_EQ(trips.size(), 1u) << "no advance: the 11 o'clock truck leaves at 11";
    EXPECT_EQ(L().GetDay(), 0);
}

TEST_F(Deliveries, ADeliveryUnloadsWholeQuartersAndKeepsTheRest) {
    struct Case {
        int32_t quantity;
        std::vector<int32_t> unloads;
    };
    // A quarter of Concrete is 25. A load of 100 gives four unloads, 30 gives one and keeps 5 on
    // the truck, and 20 gives none, yet the truck is still sent.
    const Case cases[] = {{100, {25, 25, 25, 25}}, {30, {25}}, {20, {}}};
    for (const Case& c : cases) {
        trips.clear();
        L().DispatchTruck(*Delivery(Concrete, c.quantity));
        ASSERT_EQ(trips.size(), 1u);
        EXPECT_EQ(Quantities(trips[0], TruckTrip::Unload), c.unloads) << c.quantity;
        EXPECT_EQ(trips[0].load, c.quantity);
        EXPECT_EQ(trips[0].model, "TruckM2");
    }
    // The last trip is the one with 20, so its route shows the bare frame with no unload stops:
    // the way in, a drive, the way out and the end.
    const std::vector<int> kinds = Kinds(trips.back());
    EXPECT_EQ(kinds, (std::vector<int>{TruckTrip::FollowWay, TruckTrip::Drive, TruckTrip::FollowWay, TruckTrip::End}));
    EXPECT_EQ(trips.back().elements.front().way, "insert_delivered_vehicle");
    EXPECT_EQ(trips.back().elements[2].way, "extract_vehicle");
    EXPECT_TRUE(trips.back().elements[2].extraction);
}

TEST_F(Deliveries, RemovalsTakeLoadsUntilTheTruckIsFullFromTheRightPlace) {
    TestStorage area(L()), first(L()), second(L());
    area.Open({0, 5});
    first.Open({5});
    second.Open({5});
    LogisticsServices::Get().deliveryArea = &area;
    area.stock[SortedWaste].stored = 500;
    area.stock[HardenConcreteWaste].stored = 20;

    // 160 a load in 4 steps: loads of 40 for a truck of 100, the third one short.
    L().DispatchTruck(*Removal(SortedWaste));
    ASSERT_EQ(trips.size(), 1u);
    // Two loads make 80, which is still below the truck's 100, so a third is begun. Its element
    // says 40 although only 20 fit.
    EXPECT_EQ(Quantities(trips[0], TruckTrip::PickUp), (std::vector<int32_t>{40, 40, 40}));
    EXPECT_EQ(trips[0].elements[1].storage, area.GetStorageId());
    EXPECT_EQ(trips[0].loadMesh, "") << "the truck has no load point";

    // No dumpster holds waste: no truck.
    L().DispatchTruck(*Removal(UnsortedWaste));
    EXPECT_EQ(trips.size(), 1u);
    // Set only now, so that the dispatch above met no dumpsters at all. This list also must not
    // outlive the two storages on the stack, which is why the hook hands out the fixture's field.
    dumpsters = {&first, &second};
    first.stock[UnsortedWaste].stored = 30;
    second.stock[UnsortedWaste].stored = 30;
    // From here on the hook reports a load point, and trips carry the name of the mesh to show on
    // the truck. With false the name stayed empty.
    loadPoint = true;
    L().DispatchTruck(*Removal(UnsortedWaste));
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_EQ(trips[1].elements[1].kind, TruckTrip::Drive) << "to the dumpster first";
    // A pick-up takes 30 here. Three make 90, below the truck's 100, so a fourth follows.
    EXPECT_EQ(Quantities(trips[1], TruckTrip::PickUp), (std::vector<int32_t>{30, 30, 30, 30}));
    EXPECT_EQ(trips[1].elements[3].storage, first.GetStorageId()) << "the first of equals";
    EXPECT_EQ(trips[1].loadMesh, "Waste_Sorted_Truck.mesh");

    // Of the three storages only the delivery area was given this waste. Its trip shows the red
    // load mesh, where the unsorted waste showed the sorted one.
    L().DispatchTruck(*Removal(HardenConcreteWaste));
    ASSERT_EQ(trips.size(), 3u);
    EXPECT_EQ(trips[2].loadMesh, "Waste_Red_Truck.mesh");
}

TEST_F(Deliveries, EarthLeavesOnlyAboveTheLimitAndLoadsOfNothingSendNoTruck) {
    TestStorage area(L());
    area.Open({0});
    LogisticsServices::Get().deliveryArea = &area;
    area.stock[Engraved].stored = 100;
    struct Case {
        const char* what;
        int32_t limit;
        bool sent;
        int32_t load;
    };
    // 40 a load in 4 steps: a unit of 10; the load is the excess over the steps.
    const Case cases[] = {
        {"no excess", 100, false, 0},
        {"an excess of 3 gives loads of nothing (divided by zero)", 97, false, 0},
        {"an excess of 20 gives loads of 5", 80, true, 5},
        {"a large excess gives whole units", 0, true, 10},
        {"below the limit, compared unsigned: whole units", 200, true, 10},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count is that of one dispatch.
        trips.clear();
        earthLimit = c.limit;
        L().DispatchTruck(*Removal(Engraved));
        ASSERT_EQ(trips.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent) {
            EXPECT_EQ(Quantities(trips[0], TruckTrip::PickUp).front(), c.load) << c.what;
        }
    }
}

TEST_F(Deliveries, ATruckLeavingTheWorldDropsOneOfItsLoadMeshes) {
    Tarnwick::Fakes::FakeActor truck("TruckWaste"), other("TruckWaste");
    // Only the three addresses are used, to tell the load meshes apart.
    int shown[3] = {};
    std::vector<void*> taken;
    ActorServices& actors = ActorServices::Get();
    // Keeps the former hook and puts in one that notes the mesh. It captures a local vector and
    // the actor services are shared, so the former one goes back right after the message is
    // posted.
    auto detach = std::exchange(actors.detachMesh, [&](Tarnwick::BaseActor&, void* mesh) { taken.push_back(mesh); });
    L().AddTruckLoad(&truck, "Waste_Red_Truck.mesh", &shown[0]);
    L().AddTruckLoad(&other, "Waste_Red_Truck.mesh", &shown[1]);
    L().AddTruckLoad(&truck, "Waste_Sorted_Truck.mesh", &shown[2]);
    Tarnwick::ActorMessage removed(MSG_ACTOR_REMOVED, &truck, nullptr);
    // The manager must have handled the message by the time Post returns, because the next line
    // takes the hook out.
    Tarnwick::Messenger::GetInstance().Post(removed);
    actors.detachMesh = std::move(detach);
    // The truck that leaves has two loads and only the first one added is detached. The load of
    // the other truck and the second load of this one stay, in their old order.
    EXPECT_EQ(taken, std::vector<void*>{&shown[0]});
    ASSERT_EQ(L().GetTruckLoads().size(), 2u);
    EXPECT_EQ(L().GetTruckLoads().front().truck, &other);
    EXPECT_EQ(L().GetTruckLoads().back().mesh, "Waste_Sorted_Truck.mesh");
}

TEST_F(Deliveries, DayStatisticsSumTheDaysBeforeTheCurrentOne) {
    MessageRecorder messages;
    // Quantities are booked on the manager's current day. Running 9 o'clock moves it to the next
    // day, so the 5 falls on day 0 and the 7 and the 8 on day 1.
    L().AddDailyQuantity(Concrete, 5); // day 0
    L().RunScheduleHour(GameTime(0));  // day 1
    L().AddDailyQuantity(Concrete, 7);
    L().AddDailyArrival(Piles, 8);
    L().RunScheduleHour(GameTime(GameTime::Day));     // day 2
    L().RunScheduleHour(GameTime(2 * GameTime::Day)); // day 3
    struct Case {
        int32_t days, removed;
    };
    // On day 3, one day back is day 2 with nothing, two reach day 1 with 7, and three reach day 0
    // for 7 + 5 = 12. Asking for 5 days, more than have passed, gives 0 and not the sum of what
    // there is.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 7}, Case{3, 12}, Case{5, 0}})
        EXPECT_EQ(L().GetRemovedOverDays(Concrete, c.days), c.removed) << c.days << " days on day 3";
    EXPECT_EQ(L().GetArrivedOverDays(Piles, 2), 8);
    EXPECT_EQ(messages.Count(MSG_MATERIAL_ORDER_CHANGED), 2u);
    EXPECT_EQ(messages.Count(MSG_MATERIAL_ORDERED), 1u);
}

TEST_F(Deliveries, StoragesAreFoundByIdAndMaterialOnSiteCountsReservedAndCarriedLoads) {
    TestStorage a(L()), b(L());
    a.Open({1});
    b.Open({1});
    a.stock[Concrete] = {10, 0, 4, 0};
    b.stock[Concrete] = {5, 0, 0, 0};
    TestHandler worker(L());
    worker.AddLoad(Concrete, 3);
    L().RegisterMaterialHandler(&worker);
    // 10 and 5 stored plus the 3 carried make 18. The 4 in the entry of the first storage is not
    // added on top.
    EXPECT_EQ(L().GetMaterialQuantityOnSite(Concrete), 18);
    EXPECT_EQ(&L().GetStorage(b.GetStorageId()), &b);
    // The same unknown id is an error here, while the lookup for the save stream below answers
    // with null.
    EXPECT_THROW(L().GetStorage(-7), Logistics::UnknownStorage);
    // The save stream finds storages by id through the living manager.
    EXPECT_EQ(ReferenceLookups::Get().storageById(a.GetStorageId()), &a);
    EXPECT_EQ(ReferenceLookups::Get().storageById(-7), nullptr);
    // The manager was given the address of a handler on the stack, so it has to be taken off
    // before the test ends.
    L().UnregisterMaterialHandler(&worker);
}

TEST_F(Deliveries, TheScheduleAndStatisticsComeBackFromASave) {
    Schedule({0, 3}, Delivery(Concrete, 75));
    Schedule({4, 0}, Removal(UnsortedWaste));
    // Moves the manager to day 2, so that the quantities booked next do not fall on the starting
    // day and the saved day differs from that of a new manager.
    L().RunScheduleHour(GameTime(GameTime::Day));
    L().AddDailyQuantity(Concrete, 9);
    L().AddDailyArrival(Piles, 4);
    const ReferenceSerializer tables;
    const Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { L().Serialize(s); });

    // A second manager over the same catalogue. Nothing of the first one's schedule is in it
    // before the load.
    Logistics read(f.dir.File("Logistics.xml"));
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetDay(), L().GetDay());
    ASSERT_EQ(read.GetSchedule().Size(), 2u);
    EXPECT_EQ(static_cast<InputCommand&>(read.GetSchedule().GetCommand({0, 3})).GetQuantity(), 75);
    EXPECT_TRUE(read.HasOutputCommand(UnsortedWaste));
    // Sums leave out the current day, so the loaded manager must go on to day 3 before the 9 and
    // the 4 booked on day 2 can be seen.
    read.RunScheduleHour(GameTime(2 * GameTime::Day));
    EXPECT_EQ(read.GetRemovedOverDays(Concrete, 1), 9);
    EXPECT_EQ(read.GetArrivedOverDays(Piles, 1), 4);
    // Writing the first manager again gives the same bytes, so neither saving nor the run of the
    // loaded manager changed it.
    EXPECT_EQ(WriteSave(tables, [&](Tarnwick::Serializer& s) { L().Serialize(s); }), bytes);
}

TEST_F(Deliveries, TrucksStillOnTheirErrandCountAfterALoad) {
    L().DispatchTruck(*Delivery(Concrete, 100));
    ASSERT_FALSE(L().IsDeliveryIdle());
    const ReferenceSerializer tables;
    struct Case {
        uint32_t version;
        bool idle;
    };
    // A save from the version before the truck count existed has none to read, and the loaded
    // manager starts out idle.
    for (const Case& c : {Case{SaveVersion::Current, false}, Case{SaveVersion::LogisticsTrucksUnderway - 1, true}}) {
        const Tarnwick::Fakes::Bytes bytes = WriteSave(
            tables, [&](Tarnwick::Serializer& s) { L().Serialize(s); }, c.version);
        Logistics read(f.dir.File("Logistics.xml"));
        ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
        EXPECT_EQ(read.IsDeliveryIdle(), c.idle) << "version " << c.version;
        // In the older save the count is already 0. One more finished errand must leave it idle
        // and not take it below zero.
        read.OnTruckErrandDone();
        EXPECT_TRUE(read.IsDeliveryIdle()) << "version " << c.version;
    }

    // The count sits just before the block's closing mark.
    Tarnwick::Fakes::Bytes bytes = WriteSave(
        tables, [&](Tarnwick::Serializer& s) { L().Serialize(s); }, SaveVersion::Current);
    // The mark is written as the hash of its name, lowest byte first, and the array spells it out
    // in that order.
    const uint32_t end = Toolbox::HashString("EndLogistics");
    const uint8_t endBytes[4] = {uint8_t(end), uint8_t(end >> 8), uint8_t(end >> 16), uint8_t(end >> 24)};
    // Both ranges run backwards, which finds the last place in the save where the mark stands.
    auto mark = std::search(bytes.rbegin(), bytes.rend(), std::rbegin(endBytes), std::rend(endBytes));
    ASSERT_NE(mark, bytes.rend());
    // The distance from the match to rend is the offset just past the mark. Four bytes back is its
    // start, and four more is the start of the count.
    auto count = bytes.begin() + (bytes.rend() - mark) - 4 - 4;
    // One truck is out, so the low byte is 1. This confirms the position before the bytes are
    // overwritten.
    ASSERT_EQ(*count, 1);
    // Sets the four bytes of the count to 0xffffffff, a number of trucks that the load has to
    // refuse.
    std::fill(count, count + 4, uint8_t(0xff));
    Logistics read(f.dir.File("Logistics.xml"));
    EXPECT_THROW(ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST(LogisticsScheduleSave, DamagedSchedulesAreRefused) {
    struct Case {
        const char* what;
        int32_t weekday, slot, kind, type;
        uint32_t count;
    };
    // Each row spoils one value and keeps the others valid, so the refusal can be put down to that
    // value. Weekdays run from 0 to 4, slots from 0 to 3, and 23 is the first type number past the
    // table.
    const Case cases[] = {
        {"a kind that is no command", 0, 0, 2, 3, 1}, {"a weekday past the week", 5, 0, 0, 3, 1},
        {"a slot past the day", 0, 4, 1, 3, 1},       {"a negative slot", 0, -1, 1, 3, 1},
        {"a type past the table", 0, 0, 1, 23, 1},    {"a count beyond the bytes", 0, 0, 1, 3, 1000},
    };
    for (const Case& c : cases) {
        const ReferenceSerializer tables;
        const Tarnwick::Fakes::Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) {
            // SerializeInt takes its argument by reference for reading and writing alike, so the
            // const case has to be copied into variables.
            uint32_t count = c.count;
            int32_t weekday = c.weekday, slot = c.slot, kind = c.kind, type = c.type;
            // Writes one command by hand in the order in which the schedule reads it. The order
            // and the two marks have to follow any change to the schedule's own format.
            s.SerializeInt(count);
            s.SerializeInt(weekday);
            s.SerializeInt(slot);
            s.SerializeInt(kind);
            s.Mark("ICommand_Begin");
            s.SerializeInt(type);
            s.Mark("ICommand_End");
        });
        LogisticsSchedule schedule;
        auto read = [&] { ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { schedule.Serialize(s); }); };
        // The single command in this row is valid, so the failure is one of running out of bytes
        // and has the stream's own error type.
        if (c.count > 1) {
            EXPECT_THROW(read(), Tarnwick::Stream::FileError) << c.what;
        } else {
            EXPECT_THROW(read(), Tarnwick::Serializer::InvalidStream) << c.what;
        }
        // A failed load leaves no command behind, even where the one command present was well
        // formed.
        EXPECT_TRUE(schedule.IsEmpty()) << c.what;
    }
}
