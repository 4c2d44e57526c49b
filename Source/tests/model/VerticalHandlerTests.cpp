// The vertical handler's brain: where a placed machine stands and which
// floors it serves, its lift going through the jobs (collect at a height,
// deliver at another), the route step through its areas, its dismantling and
// its save section.
#include <gtest/gtest.h>
#include <algorithm>
#include "Entities/Brains/BrainWorkingClassVerticalHandler.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "SiteFakes.h"

using namespace Build;
using namespace LogisticsTest;
using Machine = BrainWorkingClassVerticalHandler;

namespace {

// The fake site's blocks are 10 wide and 30 high.
constexpr float FloorHeight = 30.0f;

// Each test lays its ground and only then calls Start, because Start looks for the ground to
// decide which floors are served. SetUp therefore activates the machine but does not start it.
struct VerticalHandler : ::testing::Test {
    // The level's: a saved area's units ask for it.
    LevelLogistics f;
    SiteFakes::FakeSite site;
    Tarnwick::Fakes::FakeActor actor{"Palan"};
    std::unique_ptr<Machine> machine;

    void SetUp() override {
        // Cleared on both sides of a test, so that "Palan" means the model written below and not
        // one cached earlier.
        ActorModelExRegistry::GetInstance().Clear();
        // The quantity of 4 is the lift's capacity, which the tests rely on: two jobs of 2 fill it
        // exactly and a job of 5 can never be loaded.
        WriteModel("Palan", R"(<HANDLED category="M2" quantity="4"/>
            <FUNCTION name="load" category="M2"/><FUNCTION name="unload" category="M2"/>)");
        // At block (5, 2, 5), facing +z: its front block is (5, 2, 6).
        actor.position = Tarnwick::Graphics::Point3(55, 2 * FloorHeight, 55);
        // Blocks are 10 wide, so x and z of 55 fall in block 5, and a y of 60 is floor 2.
        actor.SetFacing(0, 0, 1);
        // Its moves take a while.
        actor.defaultAnswer = 2;
        machine = std::make_unique<Machine>(&actor, *f.logistics);
        machine->Activate();
    }
    void TearDown() override {
        // The sequences hold elements performed by actor, a member of the fixture, so they are
        // removed while it still exists. The machine is then deactivated before it is destroyed.
        Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&actor);
        machine->Deactivate();
        machine.reset();
        ActorModelExRegistry::GetInstance().Clear();
    }
    // Makes the block a settled one, which is what ends the machine's descent. It has no effect on
    // a machine already started.
    void Ground(int x, int floor, int z) { site.At(x, floor, z, 0).SetSettledTag(1); }
    // The last sequence the machine gave its actor.
    Tarnwick::SequenceElement* LastMove() {
        Tarnwick::SequenceElement* found = nullptr;
        const Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
        for (uint32_t i = 0; i < sequences.GetSequenceCount(); ++i)
            for (Tarnwick::SequenceElement* e : sequences.GetSequence(i)->GetElements())
                if (e->GetPerformer() == &actor) found = e;
        return found;
    }
    // A job from the main area up to the floor area of the level, its
    // transactions made and started as a route through the machine does.
    int32_t QueueUp(size_t level, int32_t quantity) {
        auto task = std::make_shared<HandlingTask>(*f.logistics, Cement, quantity, 0, &machine->GetMainArea(),
                                                   machine->GetFloorAreas()[level].get());
        // Kept by the fixture so that the task lives as long as the test.
        tasks.push_back(task);
        // The next node stands at the height of the wanted floor area, which makes the cost
        // evaluation below choose that area as the onward one.
        TestStorage next(*f.logistics, true, true, machine->GetFloorAreas()[level]->GetPosition());
        // The evaluation may lower the quantity it is given to the machine's capacity, so it works
        // on a copy. For a job of 5, q can drop to 4 while the order below still asks for 5.
        int32_t q = quantity, block = 0;
        // This call is more than a check: it sets the onward node, so it has to come before the
        // order is queued.
        EXPECT_TRUE(machine->EvaluateCost(task, nullptr, {}, &next, q, block).IsFinite());
        Tarnwick::Sequence none(1);
        machine->QueueHandlingOrder(machine->GetMainArea().GetPosition(), Point(), 0, Cement, quantity, none, false);
        const int32_t inbound =
            f.logistics->CreateTransaction(Cement, quantity, &machine->GetMainArea(), machine.get(), task);
        machine->StartAdd(*f.logistics->GetTransaction(inbound), &machine->GetMainArea());
        return inbound;
    }
    std::vector<std::shared_ptr<HandlingTask>> tasks;
};

} // namespace

// The machine hangs at floor 2 and the main area lies where the descent ends, so the floor areas
// number 2 minus the main floor. Ground at 0 gives 2 areas, ground at 2 gives none, and a descent
// to -3 gives 5, for floors -2 to 2.
TEST_F(VerticalHandler, StartLowersTheMachineToTheFloorInFrontAndServesTheFloorsAbove) {
    struct Case {
        const char* what;
        int groundFloor; // of the lego in front; none below the bottom floor
        int16_t bottom;
        size_t floorAreas;
        int16_t mainFloor;
    };
    const Case cases[] = {{"ground two floors down", 0, -3, 2, 0},
                          {"ground in front at its own floor", 2, -3, 0, 2},
                          {"nothing below: the bottom floor ends the descent", -10, -3, 5, -3}};
    for (const Case& c : cases) {
        // The cases share one site, so the ground of the case before is removed first; otherwise
        // the descent could stop on it.
        site.legos.clear();
        site.bottom = c.bottom;
        // In the last case -10 lies below the bottom of -3, so no ground is laid and only the
        // site's bottom can stop the descent.
        if (c.groundFloor >= c.bottom) Ground(5, c.groundFloor, 6);
        actor.position = Tarnwick::Graphics::Point3(55, 2 * FloorHeight, 55);
        machine = std::make_unique<Machine>(&actor, *f.logistics);
        machine->Activate();
        machine->Start();
        EXPECT_EQ(machine->GetFloorAreas().size(), c.floorAreas) << c.what;
        EXPECT_TRUE(machine->GetMainArea().HasUnitAt(GridPosition(5, c.mainFloor, 6))) << c.what;
        for (size_t i = 0; i < machine->GetFloorAreas().size(); ++i)
            EXPECT_TRUE(machine->GetFloorAreas()[i]->HasUnitAt(GridPosition(5, int16_t(c.mainFloor + i + 1), 6)))
                << c.what << " " << i;
        // The machine stands at the top of its column, where it was hung.
        EXPECT_FLOAT_EQ(actor.position.y, 2 * FloorHeight) << c.what;
        EXPECT_TRUE(machine->AcceptsPosition(Point(55, c.mainFloor * FloorHeight, 65))) << c.what;
        // Floor 0 alone is no reason to refuse this point; what differs from the accepted one is
        // z, 55 against 65, so block 5 instead of the front block 6.
        EXPECT_FALSE(machine->AcceptsPosition(Point(55, 0, 55))) << c.what << ": its own block holds no area";
        EXPECT_EQ(machine->GetZoneRect().x0, 5);
        // One past the front block's z of 6, so the upper bound is exclusive.
        EXPECT_EQ(machine->GetZoneRect().z1, 7);
    }
}

// With ground at floor 1 the machine at floor 2 begins with one floor area. Two more make floors
// 2, 3 and 4, so index 2 is floor 4 and the actor rises to 120. Taking 5 away from 3 stops at
// none, and the main area itself stays.
TEST_F(VerticalHandler, FloorsAreAddedAndRemovedAtTheTop) {
    Ground(5, 1, 6);
    machine->Start();
    ASSERT_EQ(machine->GetFloorAreas().size(), 1u);
    machine->ExtendFloors(2);
    ASSERT_EQ(machine->GetFloorAreas().size(), 3u);
    EXPECT_TRUE(machine->GetFloorAreas()[2]->HasUnitAt(GridPosition(5, 4, 6)));
    EXPECT_FLOAT_EQ(actor.position.y, 4 * FloorHeight);
    // More removed than it has: none left, and it stands at its main area's floor.
    machine->ExtendFloors(-5);
    EXPECT_TRUE(machine->GetFloorAreas().empty());
    EXPECT_FLOAT_EQ(actor.position.y, 1 * FloorHeight);
}

TEST_F(VerticalHandler, TheLiftCollectsTheJobsOfAHeightTogetherAndDeliversWhatItsLoadCovers) {
    Ground(5, 0, 6);
    machine->Start();
    // The declarators are evaluated from left to right, so the jobs are queued in the order first,
    // second, tooBig. The first two go to floor 2 and the last to floor 1.
    const int32_t first = QueueUp(1, 2), second = QueueUp(1, 2), tooBig = QueueUp(0, 5);
    ASSERT_EQ(machine->GetPendingJobs().size(), 3u);
    const HandlingTransaction* onward = f.logistics->GetTransaction(machine->GetPendingJobs().front().outbound);
    ASSERT_NE(onward, nullptr);
    EXPECT_TRUE(onward->IsTailOfChain()) << "the onward transaction is chained after the first";
    EXPECT_EQ(onward->GetDestination(), machine->GetFloorAreas()[1].get());
    EXPECT_FLOAT_EQ(machine->GetPendingJobs().front().dropHeight, 2 * FloorHeight);

    // A new machine is far below everything: its first job makes it move.
    EXPECT_FLOAT_EQ(machine->GetHeight(), Machine::InitialHeight);
    machine->Update();
    EXPECT_EQ(machine->GetState(), Machine::Moving);
    Tarnwick::SequenceElement* move = LastMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetTypeId(), IMaterialHandler::MoveElement);
    EXPECT_EQ(move->GetPriority(), 2);
    // The jobs are collected at the main area, on floor 0, so the lift heads for height 0 and not
    // yet for the drop height.
    EXPECT_FLOAT_EQ(move->GetVector3(IMaterialHandler::TargetProperty).y, 0.0f);
    // The move carries the state to enter when it ends. The test does not play the moves, so it
    // sets that state itself, here and again before the delivery.
    EXPECT_EQ(move->GetInt(IMaterialHandler::StateOnFinishProperty), Machine::Collect);

    // At the height both small jobs are loaded in one pass; 5 over a capacity of 4 waits.
    machine->SetState(Machine::Collect, false);
    machine->Update();
    EXPECT_EQ(machine->GetState(), Machine::Deliver);
    EXPECT_EQ(machine->GetLoadedJobs().size(), 2u);
    ASSERT_EQ(machine->GetPendingJobs().size(), 1u);
    EXPECT_EQ(machine->GetPendingJobs().front().inbound, tooBig);
    // Loading ends the transactions into the machine. Each job's outbound one is what remains to
    // be done with the load.
    EXPECT_EQ(f.logistics->GetTransaction(first), nullptr) << "ended";
    EXPECT_EQ(f.logistics->GetTransaction(second), nullptr) << "ended";
    EXPECT_EQ(machine->GetCarriedQuantity(), 4);

    // Up to the drop height, then both are put down.
    machine->Update();
    EXPECT_EQ(machine->GetState(), Machine::Moving);
    EXPECT_FLOAT_EQ(LastMove()->GetVector3(IMaterialHandler::TargetProperty).y, 2 * FloorHeight);
    machine->SetState(Machine::Deliver, false);
    // A load short of a job's quantity does not deliver it.
    machine->RemoveLoad(Cement, 3);
    machine->Update();
    EXPECT_EQ(machine->GetLoadedJobs().size(), 2u);
    machine->AddLoad(Cement, 3);
    machine->Update();
    EXPECT_TRUE(machine->GetLoadedJobs().empty());
    // The lift returns to collecting although the job of 5 still waits and cannot fit.
    EXPECT_EQ(machine->GetState(), Machine::Collect);
    EXPECT_EQ(machine->GetCarriedQuantity(), 0);
}

TEST_F(VerticalHandler, TheRouteStepPassesTheMaterialToTheAreaNearestTheNextNodeInHeight) {
    Ground(5, 0, 6);
    machine->Start();
    auto task = std::make_shared<HandlingTask>(*f.logistics, Cement, 3, 0, nullptr, nullptr);
    // At a height of 64 the area on floor 2, at 60, is nearer than the one on floor 1, at 30.
    TestStorage high(*f.logistics, true, true, Point(0, 2 * FloorHeight + 4, 0));
    TestStorage low(*f.logistics, true, true, Point(0, 0, 0));
    struct Case {
        const char* what;
        bool liftsUp;
        TestStorage* next;
        size_t pathLength; // nodes before, the first at the main area's height
        const SupplyArea* onward;
    };
    SupplyArea* top = machine->GetFloorAreas()[1].get();
    SupplyArea* main = &machine->GetMainArea();
    // A null onward area means that the route must be refused. The second and the last row differ
    // only in the length of the path: one earlier node at the main area's height is accepted, two
    // are not.
    const Case cases[] = {
        {"lifting to the top floor", true, &high, 0, top},
        {"lowering to the ground", true, &low, 1, main},
        {"a spout never offers a floor area", false, &high, 0, nullptr},
        {"a spout lowers to the ground", false, &low, 0, main},
        {"a route that began at the transfer area's height", true, &low, 2, nullptr},
    };
    TestStorage start(*f.logistics, true, true, Point(0, 0, 0));
    for (const Case& c : cases) {
        machine->SetLiftsUp(c.liftsUp);
        // The path repeats the same start node, since its length and the height of its first node
        // are what the cases vary.
        HandlingNode::Path path(c.pathLength, &start);
        // Both are in and out arguments: 9 goes in and must come back as 4. They are set anew for
        // each case, so one case cannot lend its result to the next.
        int32_t quantity = 9, block = 0;
        const HandlingCost cost = machine->EvaluateCost(task, nullptr, path, c.next, quantity, block);
        EXPECT_EQ(cost.IsFinite(), c.onward != nullptr) << c.what;
        // After a refusal the onward node says nothing about this case, so the remaining checks
        // are skipped.
        if (!c.onward) continue;
        EXPECT_EQ(machine->GetOnwardNode(), c.onward) << c.what;
        EXPECT_EQ(quantity, 4) << c.what << ": at most its capacity";
        EXPECT_EQ(block, 2) << c.what;
    }
}

TEST_F(VerticalHandler, ADismantledMachineCancelsItsJobsAndAsksToStopOnceItsAreasAreEmpty) {
    Ground(5, 0, 6);
    machine->Start();
    const int32_t inbound = QueueUp(0, 2);
    // Read before the dismantling, which empties the pending jobs and with them the only place the
    // test can get this id from.
    const int32_t outbound = machine->GetPendingJobs().front().outbound;
    int stops = 0;
    machine->SetStopRequest([&](Machine&) { ++stops; });
    // Stock is reserved before it is committed, here and when it is taken out again. This cement
    // belongs to no job, so cancelling the jobs does not remove it.
    machine->GetMainArea().ReserveAdd(Cement, 3);
    machine->GetMainArea().CommitAdd(Cement, 3);
    machine->Dismantle(false);
    EXPECT_FALSE(machine->IsInService());
    EXPECT_TRUE(machine->GetPendingJobs().empty());
    EXPECT_EQ(f.logistics->GetTransaction(inbound), nullptr);
    EXPECT_EQ(f.logistics->GetTransaction(outbound), nullptr);
    machine->Update();
    EXPECT_EQ(stops, 0) << "its main area still holds cement";
    machine->GetMainArea().ReserveRemove(Cement, 3, 0);
    machine->GetMainArea().CommitRemove(Cement, 3);
    // Two updates with empty areas must add up to a single request, so it is not repeated on every
    // frame.
    machine->Update();
    machine->Update();
    EXPECT_EQ(stops, 1);
}

TEST_F(VerticalHandler, ItsSectionRoundTripsAndADamagedJobCountIsRefused) {
    Ground(5, 0, 6);
    machine->Start();
    QueueUp(1, 2);
    // Set after the job is queued, because a machine that does not lift up would be offered no
    // floor area. It also makes the flag differ from the value a new machine has, so the loaded
    // one can only get false from the save.
    machine->SetLiftsUp(false);
    ReferenceSerializer tables;
    tables.handlers.push_back(machine.get());
    const auto saved = WriteSave(tables, [&](Tarnwick::Serializer& s) { machine->Serialize(s); });

    // Declared before loaded and broken, which keep a pointer to it and are destroyed first.
    Tarnwick::Fakes::FakeActor other("Palan");
    Machine loaded(&other, *f.logistics);
    loaded.Activate();
    ReadSave(tables, saved, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_FALSE(loaded.LiftsUp());
    // Start is never called on this machine, so its two floor areas come from the section alone.
    EXPECT_EQ(loaded.GetFloorAreas().size(), 2u);
    ASSERT_EQ(loaded.GetPendingJobs().size(), 1u);
    EXPECT_EQ(loaded.GetPendingJobs().front().outbound, machine->GetPendingJobs().front().outbound);
    // Writing the loaded machine again and comparing the bytes also covers saved fields that have
    // no getter checked above.
    EXPECT_EQ(WriteSave(tables, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), saved);

    // The pending jobs' count (1, before the first job's mark), made huge, is
    // refused before anything is made.
    const auto empty = WriteSave(tables, [](Tarnwick::Serializer&) {});
    const auto marked = WriteSave(tables, [](Tarnwick::Serializer& s) { s.Mark("VerticalHandlingTask"); });
    // What every save begins with is measured with an empty one and cut off, which leaves the
    // bytes of the mark alone to search for.
    const Tarnwick::Fakes::Bytes mark(marked.begin() + long(empty.size()), marked.end());
    const Tarnwick::Fakes::Bytes one = {1, 0, 0, 0};
    auto at = std::search(saved.begin(), saved.end(), mark.begin(), mark.end());
    ASSERT_NE(at, saved.end());
    // The count is four bytes wide, lowest byte first, and stands directly before the first job's
    // mark. The check below confirms that a 1 was found there before anything is changed.
    const size_t countAt = size_t(at - saved.begin()) - 4;
    ASSERT_TRUE(std::equal(one.begin(), one.end(), saved.begin() + long(countAt)));
    Tarnwick::Fakes::Bytes damaged = saved;
    // The highest of the four bytes, so the count grows from 1 to 0x40000001, over a billion jobs.
    damaged[countAt + 3] = 0x40;
    Machine broken(&other, *f.logistics);
    // Becomes true only if the read throws and leaves no pending job behind; a read that succeeds
    // leaves it false and fails the test.
    bool refused = false;
    try {
        ReadSave(tables, damaged, [&](Tarnwick::Serializer& s) { broken.Serialize(s); });
    } catch (const std::exception&) {
        // Short of the bytes announced: the stream's read error.
        refused = broken.GetPendingJobs().empty();
    }
    EXPECT_TRUE(refused);
    loaded.Deactivate();
}
