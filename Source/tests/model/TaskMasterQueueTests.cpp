// The task master's handling queue (order, merging, the two keys served one
// after another), its last job and the clearing of zones.
#include <gtest/gtest.h>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Rules/MetaJob.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Workforce/EvacuationZone.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "SectorFixtures.h"
#include "SiteFakes.h"
#include <set>

using namespace Build;

namespace {

// A request of the test's own task type, material, kind and quantity; its
// steps are recorded and succeed while `serves`.
struct Request : HandlingTask {
    // Fills the base's fields directly, so a test sets the whole key by hand. Without a
    // destination the node stays null, which makes the nodes of two such requests equal.
    Request(int32_t type, int32_t material, int32_t kind, int32_t quantity, HandlingNode* destination = nullptr)
        : type(type) {
        m_kind = kind;
        m_material = material;
        m_quantityToBook = quantity;
        m_destination = destination;
    }
    int32_t GetTaskType() const override { return type; }
    // Books nothing and leaves the quantities alone: a request made with a quantity above zero
    // still has it after a pass, whatever is returned here.
    bool Step(int32_t claimed) override {
        steps.push_back(claimed);
        return serves;
    }
    int32_t type;
    bool serves = false;
    // One entry a call: the size tells how often the request was stepped, the value how much stock
    // was claimed before it.
    std::vector<int32_t> steps;
};

std::shared_ptr<Request> Make(int32_t type, int32_t material, int32_t kind, int32_t quantity) {
    return std::make_shared<Request>(type, material, kind, quantity);
}

} // namespace

TEST(TaskMasterQueueTest, RequestsQueueByPriorityAndEqualOnesMerge) {
    SiteFakes::FakeSite site;
    TaskMaster master;
    // `low` and `same` agree in type 1, material 3 and kind 1 and differ in quantity alone, so
    // they merge to 10 + 7 = 17. `high` and `lowest` differ from them only in kind, which is the
    // priority.
    auto low = Make(1, 3, 1, 10), high = Make(1, 3, 4, 5), same = Make(1, 3, 1, 7), lowest = Make(1, 3, 0, 2);
    for (const auto& request : {low, high, same, lowest}) master.AddHandling(request);
    ASSERT_EQ(master.GetHandlings().size(), 3u);
    EXPECT_EQ(master.GetHandlingAt(0), high) << "higher priorities first";
    EXPECT_EQ(master.GetHandlingAt(1), low);
    EXPECT_EQ(low->GetQuantityToBook(), 17) << "the same task type, kind, material and nodes merge";
    EXPECT_EQ(master.GetHandlingAt(2), lowest);
    // A request that is not found gives the queue's size, here 3, and not a negative number.
    // `same` itself was dropped when its quantity went into `low`.
    EXPECT_EQ(master.IndexOfHandling(same), 3u) << "not queued";
    EXPECT_TRUE(master.IsHandlingPassRequested()) << "message 55 reaches the task master";
}

TEST(TaskMasterQueueTest, TheSpecialKeysAreServedOneAfterAnotherWhileOtherKeysStepApart) {
    SiteFakes::FakeSite site;
    TaskMaster master;
    // Queued by priority: waste (0) and plain requests (1) whose keys add up alike.
    auto waste1 = Make(2, 18, 0, 4), waste2 = Make(1, 18, 0, 4);
    // Both sums are 5: 1 + 3 + 1 and 2 + 2 + 1. A key made by adding the parts would take the two
    // for one and hold the second back. The waste requests differ in type as well, yet share
    // material 18 and kind 0, and there the second does wait.
    auto plain1 = Make(1, 3, 1, 4), plain2 = Make(2, 2, 1, 4);
    for (const auto& request : {plain1, plain2, waste1, waste2}) master.AddHandling(request);
    master.DispatchHandlings();
    EXPECT_EQ(plain1->steps.size(), 1u);
    EXPECT_EQ(plain2->steps.size(), 1u) << "type + material + kind alike, yet another key";
    EXPECT_EQ(waste1->steps.size(), 1u);
    EXPECT_TRUE(waste2->steps.empty()) << "the first waste request was not served";
    EXPECT_FALSE(master.IsHandlingPassRequested());
    // Once the first waste request reports success, the next pass goes on to the second, which had
    // no step in the pass before.
    waste1->serves = true;
    master.DispatchHandlings();
    EXPECT_EQ(waste2->steps.size(), 1u);
}

TEST(TaskMasterQueueTest, StockClaimedByEarlierRequestsCountsForLaterOnesAndDoneOnesLeave) {
    SiteFakes::FakeSite site;
    TaskMaster master;
    // Kind 4 puts `urgent` ahead of `later`, and both want material 3, so the claim of one can
    // reach the other. `done` has nothing to book from the start.
    auto urgent = Make(1, 3, 4, 6), later = Make(1, 3, 1, 2), done = Make(1, 2, 1, 0);
    for (const auto& request : {urgent, later, done}) master.AddHandling(request);
    master.DispatchHandlings();
    ASSERT_EQ(later->steps.size(), 1u);
    // The whole 6 of `urgent` count as claimed although its step returned false: the claim does
    // not wait for success.
    EXPECT_EQ(later->steps[0], 6) << "a need-driven task of kind 4 claims stock";
    EXPECT_EQ(master.GetHandlings().size(), 2u) << "nothing left to book or booked";
}

TEST(TaskMasterQueueTest, ARemovedNodeTakesItsRequestsAlong) {
    SiteFakes::FakeSite site;
    TaskMaster master;
    int node = 0;
    // The address of an int serves as the node's identity. Nothing on this path may dereference
    // it, as no HandlingNode lives there.
    auto mine = std::make_shared<Request>(1, 3, 1, 4, reinterpret_cast<HandlingNode*>(&node));
    master.AddHandling(mine);
    master.AddHandling(Make(1, 2, 1, 4));
    MaterialMessage removed(MSG_MATERIAL_AVAILABLE, 23, 0);
    // The message must carry the same address as the request's destination. The other request has
    // a null destination and stays.
    removed.first = &node;
    // The queue is checked on the next line, so the master has to act on the message before Post
    // returns.
    Tarnwick::Messenger::GetInstance().Post(removed);
    EXPECT_EQ(master.GetHandlings().size(), 1u);
    // One request is left, so index 1 equals the size and means not found.
    EXPECT_EQ(master.IndexOfHandling(mine), 1u);
}

TEST(EvacuationZoneTest, OnlyPositionsInTheZoneMoveAndHeightZeroIsTheGroundFloor) {
    SiteFakes::FakeSite site;
    const int16_t ground = 5;
    EvacuationZone zone(RectZone(Rectangle(10, 10, 12, 12)), ground);
    struct Case {
        const char* what;
        Tarnwick::Vector3D<float> at;
        bool moves;
    };
    // Cells are 10 wide and floors 30 high. 105 lies in cell 10 and 115 in cell 11, both inside 10
    // to 12, while 135 lies in cell 13, just beside it. Height 155 is floor 5 and 185 is floor 6.
    // Height 0 would be floor 0 by that measure, yet it counts as the ground floor.
    const Case cases[] = {
        {"in the zone at height 0", {105, 0, 105}, true},
        {"in the zone's cells on floor 5", {115, 155, 115}, true},
        {"beside the zone", {135, 0, 105}, false},
        {"above the zone", {105, 185, 105}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tarnwick::Vector3D<float> point = zone.GetEvacuationPoint(c.at);
        // A position that need not move comes back unchanged, so comparing it with the input tells
        // whether the zone sent it elsewhere.
        EXPECT_EQ(!(point == c.at), c.moves);
        if (!c.moves) continue;
        const GridPosition block = site.WorldToBlock(point);
        EXPECT_EQ(block.floor, ground);
        EXPECT_EQ(block.x, 9) << "the westmost column of the ring";
    }
    // The column's cells are handed out once each.
    EvacuationZone again(RectZone(Rectangle(10, 10, 12, 12)), ground);
    // The position asked for is the same four times, so the differing rows come from the zone's
    // own record of cells given out. A cell given twice would leave fewer than four rows in the
    // set.
    std::set<int16_t> rows;
    for (int i = 0; i < 4; ++i) rows.insert(site.WorldToBlock(again.GetEvacuationPoint({105, 0, 105})).z);
    EXPECT_EQ(rows, (std::set<int16_t>{9, 10, 11, 12}));
}

TEST(TaskMasterJobsTest, TheLastFinishedJobReachesMilestoneThreeOnlyAfterMilestoneTwo) {
    using BuildingConstruction::BuildingManager;
    for (bool secondReached : {false, true}) {
        SCOPED_TRACE(secondReached);
        SiteFakes::FakeSite site;
        BuildingManager& building = BuildingManager::GetInstance();
        if (secondReached) building.ReachMilestone(2);
        TaskMaster master;
        MetaJob rule;
        for (int i = 0; i < 2; ++i) master.AddJob(std::make_shared<Job>(rule));
        // Two jobs were added but one floor is listed: a floor asked for again is not entered
        // twice.
        EXPECT_EQ(master.GetFloorsToRefresh().size(), 1u) << "message 54 asked for the jobs' floor";
        master.DispatchJobs();
        EXPECT_TRUE(master.GetJobs().empty()) << "jobs without schemas are done";
        EXPECT_TRUE(master.GetFloorsToRefresh().empty());
        // Both rounds finish their jobs alike; only milestone 2 differs, so milestone 3 has to
        // follow it exactly.
        EXPECT_EQ(building.IsMilestoneReached(3), secondReached);
    }
}

// The debugging completion at once takes the last job out itself: the work's
// end comes as from the pass, once.
TEST(TaskMasterJobsTest, TheLastJobCompletedAtOnceReachesMilestoneThreeOnce) {
    using BuildingConstruction::BuildingManager;
    SiteFakes::FakeSite site;
    BuildingManager& building = BuildingManager::GetInstance();
    building.ReachMilestone(2);
    TaskMaster master;
    MetaJob rule;
    const auto first = std::make_shared<Job>(rule), last = std::make_shared<Job>(rule);
    master.AddJob(first);
    master.AddJob(last);
    // Recording starts after milestone 2 and after both jobs were added, so whatever those calls
    // send stays out of the count.
    SectorFixtures::MessageRecorder reached({MSG_CONSTRUCTION_STAGE_CHANGED});
    master.CompleteJob(first, 9);
    EXPECT_FALSE(building.IsMilestoneReached(3)) << "a job is left";
    master.CompleteJob(last, 9);
    EXPECT_TRUE(building.IsMilestoneReached(3));
    // A third job empties the list a second time, now through the pass and not through
    // CompleteJob. The stage message must still have come only once.
    master.AddJob(std::make_shared<Job>(rule));
    master.DispatchJobs();
    EXPECT_EQ(reached.ids.size(), 1u) << "the work ended twice";
}
