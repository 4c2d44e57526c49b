/*
 * Takes the building manager through the construction milestones 0 to 5 and through clearing a
 * floor of its actors, and checks the steps that follow. The tests replace functions of the site's
 * services with recorders, post the messages that tell of workers and vehicles leaving, and read
 * the outcome from recorded calls and stage messages. Services, messenger and building manager are
 * shared by the whole process, so a Floors fixture comes first in each test, replaced services are
 * put back, and a test that needs a fresh start deletes the manager.
 */
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vector>
#include "Construction/Building/ClearingEvacuation.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "Tools/Toolbox.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using namespace Build::BuildingConstruction;
using SectorFixtures::MessageRecorder;
using SectorGridFixture::Floors;

namespace {
const Rectangle Plot(10, 10, 20, 18);

// The site's services as a test sets them, put back as they were found.
struct Services {
    Services() : saved(SiteServices::Get()) {}
    // The functions a test sets capture its local variables by reference; left in place they would
    // point at dead variables in the next test.
    ~Services() { SiteServices::Get() = saved; }
    SiteServices& operator*() { return SiteServices::Get(); }
    SiteServices* operator->() { return &SiteServices::Get(); }
    SiteServices saved;
};

// The tests judge the outcome straight after this call and so count on receivers having run before
// it returns.
void Post(unsigned id) {
    Tarnwick::Message message(id);
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace

TEST(SiteMilestoneTest, TheLastMilestoneAndTheStepsOfEach) {
    Floors f;
    Services services;
    std::vector<std::string> calls;
    auto record = [&calls](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    services->dismissAll = record("dismiss");
    services->returnAllRented = record("return");
    services->resetOrders = record("orders");
    services->applySpecialZoneMode = record("special zones");
    services->clearDeliveryArea = record("delivery area");
    services->startLandscaping = record("landscaping");
    services->finishLevel = record("finish");
    std::vector<int> stages;
    MessageRecorder reached({MSG_CONSTRUCTION_STAGE_CHANGED}, [&stages](const Tarnwick::Message& m) {
        stages.push_back(static_cast<const BlockMessage&>(m).x);
    });
    BuildingManager& manager = Floors::Manager();
    f.site.top = 7;
    manager.InitializeFloors();
    f.GroundGrid(RectZone(Plot));
    manager.ReachMilestone(1);
    manager.ReachMilestone(3);
    EXPECT_EQ(manager.GetLastMilestone(), 3); // 2 missing
    EXPECT_EQ(calls, (std::vector<std::string>{"dismiss", "return", "orders"}));
    // 5 is the last milestone; a number beyond it throws, even for a mere question, and posts no
    // stage, as the list at the end shows.
    EXPECT_THROW(manager.ReachMilestone(6), std::out_of_range);
    EXPECT_THROW(manager.IsMilestoneReached(6), std::out_of_range);

    // The end of the work drops every floor's needs.
    FloorState& ground = *manager.GetFloorState(5);
    // Gives the ground floor, 5 here, one need of each sort, so that the zeros found after
    // milestone 4 mean something was dropped.
    ground.AddWorkerNeed(std::make_shared<WorkerNeed>(INeed::Point(), NeedStates::OnHisWayToCome, 1));
    ground.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(), NeedStates::MustOrder, 2, 5), 0);
    calls.clear();
    manager.ReachMilestone(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"special zones", "delivery area", "landscaping"}));
    EXPECT_EQ(ground.GetWorkerNeeds().GetWorstState(), 0);
    EXPECT_EQ(ground.GetMaterialNeeds().Count(NeedStates::AnyMaterialState, NeedStates::AnyMaterialType), 0);
    calls.clear();
    manager.ReachMilestone(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish"}));
    // The leading 0 comes from the setup, before the first call above; 2 is missing because it was
    // never reached.
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST(SiteMilestoneTest, TheWorkEndsOnceWorkersVehiclesAndDeliveriesHaveLeft) {
    Floors f;
    Services services;
    bool delivering = true;
    services->hasNoEmployees = [] { return true; };
    services->isParkEmpty = [] { return true; };
    // False on purpose: with no employees and an empty park the work ends without it. The second
    // half of the test lets employees stay and shows that this answer then decides.
    services->canEndWork = [] { return false; };
    services->hasNoDeliveryUnderway = [&delivering] { return !delivering; };
    int landscaping = 0;
    services->startLandscaping = [&landscaping] { ++landscaping; };
    MessageRecorder reached({MSG_CONSTRUCTION_STAGE_CHANGED});
    BuildingManager& manager = Floors::Manager();
    manager.InitializeFloors();

    Post(MSG_VEHICLE_REMOVED); // before milestone 3
    EXPECT_FALSE(manager.IsMilestoneReached(4));
    manager.ReachMilestone(2);
    manager.ReachMilestone(3);
    Post(MSG_DELIVERY_VEHICLE_ARRIVED); // a truck still delivers
    EXPECT_FALSE(manager.IsMilestoneReached(4));
    delivering = false;
    // A message of another sort is enough, since the manager looks again at the whole site and not
    // only at what the message tells.
    Post(MSG_WORKER_INFO_8);
    EXPECT_TRUE(manager.IsMilestoneReached(4));
    EXPECT_EQ(landscaping, 1);
    // Milestones 2, 3 and 4, one message each; the later post must leave the count at three and
    // not reach 4 again.
    EXPECT_EQ(reached.ids.size(), 3u);
    Post(MSG_VEHICLE_REMOVED); // after milestone 4
    EXPECT_EQ(landscaping, 1);
    EXPECT_EQ(reached.ids.size(), 3u);

    // Employees left, the park's own test decides.
    BuildingManager::DeleteInstance();
    // A new manager, as the old one already holds milestone 4. The services set above still apply:
    // no delivery underway and an empty park.
    BuildingManager& again = Floors::Manager();
    again.InitializeFloors();
    services->hasNoEmployees = [] { return false; };
    again.ReachMilestone(3);
    Post(MSG_VEHICLE_REMOVED);
    EXPECT_FALSE(again.IsMilestoneReached(4));
    services->canEndWork = [] { return true; };
    Post(MSG_VEHICLE_REMOVED);
    EXPECT_TRUE(again.IsMilestoneReached(4));
}

// The leaving that empties the site is counted by a receiver subscribed after
// the building manager (the trucks' driver counts the truck's errand done on
// its arrival message, the vehicle park a crane's pick-up): the end of the
// work is judged once they have.
TEST(SiteMilestoneTest, TheLastLeavingEndsTheWorkWhenItsCountComesAfterTheManager) {
    Floors f;
    Services services;
    bool delivering = true, parked = true, employed = true;
    services->hasNoEmployees = [&employed] { return !employed; };
    services->isParkEmpty = [&parked] { return !parked; };
    services->canEndWork = [&parked] { return !parked; };
    services->hasNoDeliveryUnderway = [&delivering] { return !delivering; };
    struct Leaving : Tarnwick::IReceiver {
        unsigned id;
        bool& present;
        // Subscribing in the constructor fixes the order: built after the manager, it hears the
        // message after it, when the manager has already been told while the flag was still true.
        Leaving(unsigned id, bool& present) : id(id), present(present) { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Leaving() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        bool IsInterestedIn(unsigned asked) const override { return asked == id; }
        void HandleMessage(const Tarnwick::Message&) override { present = false; }
    };
    for (const auto& [id, present] : {std::pair<unsigned, bool*>{MSG_DELIVERY_VEHICLE_ARRIVED, &delivering},
                                      {MSG_VEHICLE_REMOVED, &parked}, {MSG_WORKER_INFO_8, &employed}}) {
        SCOPED_TRACE(id);
        BuildingManager::DeleteInstance();
        BuildingManager& manager = Floors::Manager();
        manager.InitializeFloors();
        manager.ReachMilestone(3);
        // One thing alone is left on the site in each round: in the first, delivering is true
        // while parked and employed are false.
        delivering = parked = employed = false;
        *present = true;
        Leaving last(id, *present);
        Post(id);
        EXPECT_TRUE(manager.IsMilestoneReached(4)) << "the site is empty and nothing else will tell";
    }
}

TEST(SiteMilestoneTest, ValidatingAFloorThatNothingCanStandOnFixesTheTopFloorOnce) {
    Floors f;
    std::vector<int> stages;
    MessageRecorder reached({MSG_CONSTRUCTION_STAGE_CHANGED}, [&stages](const Tarnwick::Message& m) {
        stages.push_back(static_cast<const BlockMessage&>(m).x);
    });
    BuildingManager& manager = Floors::Manager();
    f.site.top = 7;
    manager.InitializeFloors();
    auto ground = f.GroundGrid(RectZone(Plot));
    ground->AddSectorRectangle(Rectangle(10, 10, 20, 18), *f.room, false);
    manager.ValidateFloor(5);
    EXPECT_FALSE(manager.IsMilestoneReached(2)); // floor 6 can stand on the room
    // A floor whose whole zone holds a type nothing may be built on carries no further floor.
    SectorInfo& terrace = f.project.AddType("Terrace", {{"can_build_on", "false"}});
    // Covers the whole 10 by 8 plot with a type that bears nothing, so floor 6 is the last and
    // milestone 2 follows without 1.
    manager.GetSectorGrid(6)->AddSectorRectangle(Rectangle(10, 10, 20, 18), terrace, false);
    manager.ValidateFloor(6);
    EXPECT_TRUE(manager.IsMilestoneReached(2));
    EXPECT_EQ(stages, (std::vector<int>{0, 2}));
}

TEST(SiteMilestoneTest, FireworksTakeDistinctFreeCellsInThirdsOfTheDurationAndStopWhenCellsRunOut) {
    Floors f;
    Services services;
    struct Rocket {
        float x, z;
        int32_t delay;
    };
    std::vector<Rocket> rockets;
    services->launchRocket = [&rockets](float x, float, float z, int32_t delay) { rockets.push_back({x, z, delay}); };
    f.site.freeZone = RectZone(Rectangle(0, 0, 4, 2));
    Toolbox::SeedRandom(7);
    Floors::Manager().LaunchFireworks(8, 90);
    ASSERT_EQ(rockets.size(), 8u);
    std::set<std::pair<float, float>> cells;
    for (size_t i = 0; i < rockets.size(); ++i) {
        cells.insert({rockets[i].x, rockets[i].z});
        // Half the rockets start in the first third of the 90, a quarter in each of the others: 0
        // to 3 in 0-29, 4 and 5 in 30-59, 6 and 7 in 60-89.
        const int lower = i < 4 ? 0 : i < 6 ? 30 : 60;
        EXPECT_GE(rockets[i].delay, lower) << i;
        EXPECT_LT(rockets[i].delay, lower + 30) << i;
    }
    EXPECT_EQ(cells.size(), 8u);
    // More rockets than cells: the show stops with the last cell.
    rockets.clear();
    // The zone has 4 by 2 cells, so 20 rockets end at 8; the cells used by the first show are free
    // again.
    Floors::Manager().LaunchFireworks(20, 90);
    EXPECT_EQ(rockets.size(), 8u);
    rockets.clear();
    Floors::Manager().LaunchFireworks(0, 90);
    EXPECT_TRUE(rockets.empty());
}

TEST(ClearingTest, AFloorIsEmptiedDownTheFloorsBelowThenToTheRingOnTheGroundFloor) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    f.site.bottom = 0, f.site.top = 9;
    manager.InitializeFloors();
    manager.GetExcavationArea()->SetDepth(2); // the lowest floor is 3
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 2, 1)));
    manager.ReachMilestone(0);
    for (int16_t floor = 3; floor <= 7; ++floor)
        manager.GetSectorGrid(floor)->AddSectorRectangle(Rectangle(0, 0, 2, 1), *f.room, false);
    FloorEvacuation evacuation(manager, RectZone(Rectangle(0, 0, 2, 1)), 8);
    // One unit above the foot of floor 8: y is 241, which falls into floor 8, and x and z fall
    // into cell 0 of the zone.
    const ClearingEvacuation::Point inside(5, 8 * 30 + 1, 5);
    std::vector<int16_t> floors;
    for (int i = 0; i < 12; ++i) {
        const auto to = evacuation.GetDestination(inside);
        floors.push_back(f.site.WorldToBlock(to).floor);
    }
    // Two cells on each of floors 7 to 3, then the ring around the zone on the ground.
    EXPECT_EQ(floors, (std::vector<int16_t>{7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 5, 5}));
    EXPECT_EQ(evacuation.GetTargetFloor(), 5);
    // Actors on another floor, or outside the zone, stay.
    const ClearingEvacuation::Point elsewhere(5, 7 * 30 + 1, 5), outside(55, 8 * 30 + 1, 5);
    // Getting one's own position back means stay: y 211 lies on floor 7, and x 55 in cell 5,
    // outside the zone of 2 by 1.
    EXPECT_EQ(evacuation.GetDestination(elsewhere), elsewhere);
    EXPECT_EQ(evacuation.GetDestination(outside), outside);
}

TEST(ClearingTest, AGroundEvacuationWithoutGroundToWalkOnLeavesTheActorWhereItIs) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    manager.GetExcavationArea()->SetFootprint(RectZone(Plot));
    // No cell of the site has a path sector: every refill grows the ring again, a bounded number of times.
    for (int x = -80; x < 110; ++x)
        for (int z = -80; z < 110; ++z) f.site.offPath.insert(GridPosition(int16_t(x), 5, int16_t(z)));
    GroundEvacuation evacuation(manager, 6);
    // The plot of 10 by 8 grown by one cell on each side is 12 by 10; less the plot, 40 cells
    // remain.
    EXPECT_EQ(evacuation.GetTarget().GetArea(), 12 * 10 - 10 * 8); // the ring around the excavation
    EXPECT_EQ(evacuation.GetTargetFloor(), 5);
    const ClearingEvacuation::Point actor(125, 6 * 30 + 1, 125);
    // 200 calls are five times the ring's 40 cells, enough to use up the first ring, and each must
    // still give the actor's own position back.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(evacuation.GetDestination(actor), actor) << i;
}
