/*
 * Reports material, worker and vehicle needs to floor states and checks how they are counted,
 * ordered and shown as icons. Material needs with the same key are summed and live in rounds: a
 * refresh sets the current ones aside, a new report brings one back, and the end of the frame
 * drops the rest. Worker needs hold one need for each state and stay until they are cleared. The
 * icons of a floor share one zone of occupied cells, so a need that goes must give its cell back.
 * The last test numbers worker needs across the floors of the building manager.
 */
#include <gtest/gtest.h>
#include <set>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Needs/FloorNeedList.h"
#include "Construction/Needs/MaterialFloorNeed.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/StandInNeedView.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Core/Messages/MessageIds.h"
#include "FrameRunner.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

using namespace Build;
using namespace Build::BuildingConstruction;
using SectorFixtures::MessageRecorder;
using Point = INeed::Point;

namespace {
constexpr int32_t Concrete = 3, Steel = 7;

// A floor state on the fake site (cells of 10 units, floors of 30), with an
// engine whose frames end the material rounds.
struct NeedFloor {
    // Members are constructed in this order and destroyed in reverse, so the fake site and the
    // frame engine are there before the floor state and outlive it.
    SiteFakes::FakeSite site;
    Tarnwick::FrameRunner frames;
    FloorState floor{5};
    // Makes floor 5, the one held here, the ground floor.
    NeedFloor() { site.ground = 5; }

    // The default point lies in cell 5, 5 at height 0, since 55 units fall in the sixth cell of
    // 10. Needs made without a point therefore compete for the same cell.
    std::shared_ptr<MaterialNeed> Material(int32_t type, uint32_t quantity, const Point& at = Point(55, 0, 55)) {
        return std::make_shared<MaterialNeed>(at, NeedStates::FutureNeed, type, quantity);
    }
    // Collects the cells in a set, so its size equals the number of icons only when no two icons
    // share a cell.
    std::set<std::pair<int16_t, int16_t>> ViewCells() const {
        std::set<std::pair<int16_t, int16_t>> cells;
        // The floor state is const inside this method, hence the cast. The loop only reads the
        // views.
        for (const auto& [state, views] : const_cast<FloorState&>(floor).GetMaterialNeeds().GetViews())
            for (const auto& [type, view] : views) cells.insert({view->GetCell().x, view->GetCell().z});
        return cells;
    }
};
} // namespace

// Needs are counted by key and not by report: two reports of 10 concrete give one need of 20, so
// three reports make a count of 2.
TEST(MaterialFloorNeedTest, ARoundShowsExactlyTheNeedsReportedInItWithTheirSums) {
    NeedFloor f;
    MaterialFloorNeed& needs = f.floor.GetMaterialNeeds();
    f.floor.AddMaterialNeed(f.Material(Concrete, 10), 0);
    f.floor.AddMaterialNeed(f.Material(Concrete, 10), 0);
    f.floor.AddMaterialNeed(f.Material(Steel, 4, Point(55, 30, 55)), 0);
    ASSERT_EQ(needs.Count(NeedStates::AnyMaterialState, NeedStates::AnyMaterialType), 2);
    EXPECT_EQ(needs.GetNeedAt(0)->GetQuantity(), 20u);
    EXPECT_EQ(needs.GetNeedAt(1)->GetMaterial(), Steel);
    // An index past the last need gives null.
    EXPECT_EQ(needs.GetNeedAt(2), nullptr);
    EXPECT_EQ(needs.Count(NeedStates::FutureNeed, Steel), 1);
    EXPECT_EQ(needs.Count(NeedStates::MustOrder, NeedStates::AnyMaterialType), 0);
    // One icon per need, on distinct cells; on the ground (height 0) or at its own height (-1).
    const auto& views = needs.GetViews().at(NeedStates::FutureNeed);
    EXPECT_EQ(views.at(Concrete)->GetFloor(), 5);
    EXPECT_EQ(views.at(Steel)->GetFloor(), -1);
    EXPECT_EQ(f.ViewCells().size(), 2u);
    EXPECT_EQ(f.floor.GetNeedIconZone().GetArea(), 2);
    const GridPosition concreteCell = views.at(Concrete)->GetCell();

    // Reported again in the next round, concrete keeps its icon where it stood
    // and counts again from 0; steel, not reported, goes at the frame's end.
    f.floor.RefreshMaterialNeeds();
    // Concrete moves from the needs set aside back to the current ones, which leaves only steel
    // among the previous needs until the frame ends.
    f.floor.AddMaterialNeed(f.Material(Concrete, 6), 0);
    EXPECT_EQ(needs.Count(NeedStates::AnyMaterialState, NeedStates::AnyMaterialType), 1);
    EXPECT_EQ(needs.GetPreviousNeeds().size(), 1u);
    // Ending the frame closes the round: what is still set aside is dropped together with its
    // icon.
    f.frames.RunFrame();
    EXPECT_TRUE(needs.GetPreviousNeeds().empty());
    ASSERT_EQ(needs.Count(NeedStates::AnyMaterialState, NeedStates::AnyMaterialType), 1);
    // The new round alone counts: 6, not 20 + 6.
    EXPECT_EQ(needs.GetNeedAt(0)->GetQuantity(), 6u);
    EXPECT_EQ(needs.GetViews().at(NeedStates::FutureNeed).at(Concrete)->GetCell().x, concreteCell.x);
    // The lookup ignores the quantity, since a need of 1 finds the one of 6. The first half of the
    // pair tells whether anything was found, so it has to be read before the index.
    EXPECT_EQ(needs.IndexOf(*f.Material(Concrete, 1)), std::make_pair(true, 0));
    EXPECT_FALSE(needs.IndexOf(*f.Material(Steel, 1)).first);
    // The steel icon freed its cell.
    EXPECT_EQ(f.floor.GetNeedIconZone().GetArea(), 1);
}

TEST(MaterialFloorNeedTest, RemovingTakesTheQuantityOffAndSetsAnEmptiedKeyAside) {
    NeedFloor f;
    MaterialFloorNeed& needs = f.floor.GetMaterialNeeds();
    f.floor.AddMaterialNeed(f.Material(Concrete, 10), 0);
    // The need passed in serves as key and amount: 10 - 4 leaves 6.
    f.floor.RemoveMaterialNeed(*f.Material(Concrete, 4));
    ASSERT_EQ(needs.Count(NeedStates::FutureNeed, Concrete), 1);
    EXPECT_EQ(needs.GetNeedAt(0)->GetQuantity(), 6u);
    // Not below 0: the key is set aside, and comes back when reported in the frame.
    f.floor.RemoveMaterialNeed(*f.Material(Concrete, 50));
    EXPECT_EQ(needs.Count(NeedStates::FutureNeed, Concrete), 0);
    EXPECT_EQ(needs.GetPreviousNeeds().size(), 1u);
    // A key without a current need drops what it set aside at once.
    f.floor.RemoveMaterialNeed(*f.Material(Concrete, 1));
    EXPECT_TRUE(needs.GetPreviousNeeds().empty());
    EXPECT_TRUE(f.floor.GetNeedIconZone().IsEmpty());
}

// Needs come out ordered by state and not by arrival: hire is reported first, yet onWay with its
// lower state is number 0.
TEST(FloorNeedListTest, OneNeedAStateCountedWithWildcardsAndTheWorstState) {
    NeedFloor f;
    FloorNeedList& workers = f.floor.GetWorkerNeeds();
    const auto onWay = std::make_shared<WorkerNeed>(Point(55, 0, 55), NeedStates::OnHisWayToCome, 2);
    const auto hire = std::make_shared<WorkerNeed>(Point(55, 0, 55), NeedStates::MustHireOrRent, 4);
    f.floor.AddWorkerNeed(hire);
    f.floor.AddWorkerNeed(onWay);
    // The state already holds the need for career 4, and the first one reported stays. That is why
    // career 9 counts 0 below.
    f.floor.AddWorkerNeed(std::make_shared<WorkerNeed>(Point(), NeedStates::MustHireOrRent, 9)); // dropped
    struct Case {
        int32_t state, career;
        int count;
    };
    // A wildcard on one side leaves the other side as the only filter, and with both wildcards
    // both needs count.
    for (const Case& c : {Case{NeedStates::AnyWorkerState, NeedStates::AnyCareer, 2}, Case{3, NeedStates::AnyCareer, 1},
                          Case{NeedStates::AnyWorkerState, 4, 1}, Case{NeedStates::AnyWorkerState, 9, 0},
                          Case{2, NeedStates::AnyCareer, 0}})
        EXPECT_EQ(workers.Count(c.state, c.career), c.count) << c.state << ", " << c.career;
    // The worst state is the highest one present, and 0 when the list is empty, as after the
    // clearing below.
    EXPECT_EQ(workers.GetWorstState(), 3);
    EXPECT_EQ(workers.GetNeedAt(0), onWay);
    EXPECT_EQ(workers.GetNeedAt(1), hire);
    EXPECT_EQ(workers.GetNeedAt(2), nullptr);
    // Both needs stand on one block: their icons take two cells.
    std::set<std::pair<int16_t, int16_t>> cells;
    for (const auto& [state, views] : workers.GetViews())
        cells.insert({views.front()->GetCell().x, views.front()->GetCell().z});
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(workers.GetViews().at(1).front()->GetFloor(), 5);

    // Vehicles have their own list and wildcard.
    f.floor.AddVehicleNeed(std::make_shared<VehicleNeed>(Point(), NeedStates::AtWrongFloor, 4));
    EXPECT_EQ(f.floor.GetVehicleNeeds().Count(NeedStates::AnyWorkerState, NeedStates::AnyVehicleKind), 1);
    // Kind 0 is an ordinary value here and not the wildcard, so it does not match the vehicle of
    // kind 4.
    EXPECT_EQ(f.floor.GetVehicleNeeds().Count(NeedStates::AnyWorkerState, 0), 0);
    f.floor.ClearWorkerNeeds();
    EXPECT_EQ(workers.GetWorstState(), 0);
    // Clearing the workers gives back their two cells. The one left belongs to the vehicle need.
    EXPECT_EQ(f.floor.GetNeedIconZone().GetArea(), 1);
}

// Numbers run floor by floor from the bottom, and by state within a floor: floor 3 holds 0 and 1,
// floor 4 holds 2 and floor 5 holds 3.
TEST(FloorNeedListTest, TheManagerNumbersNeedsAcrossFloorsAndHighlightsWhatMustBeHired) {
    SiteFakes::FakeSite site;
    // The bounds are set before the manager sets up its floors.
    site.bottom = 3, site.ground = 5, site.top = 8;
    BuildingManager& manager = BuildingManager::GetInstance();
    manager.InitializeFloors();
    MessageRecorder highlights({MSG_ADVISOR_HIGHLIGHT_ON});
    auto need = [](int32_t state) { return std::make_shared<WorkerNeed>(Point(), state, 1); };
    const auto first3 = need(1), second3 = need(3), first4 = need(2), third5 = need(3);
    manager.UpdateWorkerNeed(3, first3);
    manager.UpdateWorkerNeed(3, second3);
    manager.UpdateWorkerNeed(4, first4);
    manager.UpdateWorkerNeed(5, third5);
    // Only the two needs of state 3 post a highlight; states 1 and 2 post none.
    EXPECT_EQ(highlights.ids.size(), 2u);
    EXPECT_EQ(manager.GetNeedIndex(third5), 3);
    EXPECT_EQ(manager.GetNeedIndex(second3), 1);
    EXPECT_EQ(manager.GetNeedAt(0, 2), first4);
    EXPECT_EQ(manager.GetNeedAt(0, 4), nullptr);
    // The first argument selects a separate numbering. The worker needs are under 0, and nothing
    // has been reported under 1.
    EXPECT_EQ(manager.GetNeedAt(1, 0), nullptr);
    EXPECT_EQ(manager.GetNeedIndex(need(1)), 0);
    // Up to, not including, the top floor.
    manager.UpdateWorkerNeed(8, need(1));
    manager.ClearWorkerNeeds();
    EXPECT_EQ(manager.GetNeedAt(0, 0), manager.GetFloorState(8)->GetWorkerNeeds().GetNeedAt(0));
    // Needed beside the comparison above, which two null pointers would also pass.
    EXPECT_NE(manager.GetNeedAt(0, 0), nullptr);
}
