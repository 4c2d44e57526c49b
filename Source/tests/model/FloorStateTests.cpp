/*
 * Follows a floor state through its work steps, its count of crews on their way, its check list
 * and its save format. Done work is compared with planned work to move the step or finish the
 * floor, while posted messages change the count and switch the floor between waiting and normal.
 * The save tests write a filled state to bytes and read it into another one, also in older
 * versions. They then swap single values in those bytes to prove that loading refuses them. The
 * helpers at the top build the byte patterns that these swaps search for.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/Building/FloorGridCheckItem.h"
#include "Construction/Building/FloorState.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/CheckLists/FloorLimitCheckItem.h"
#include "Construction/CheckLists/FloorReachCheckItem.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/NeedChangedMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "SaveBytes.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using namespace Build::BuildingConstruction;
using SectorGridFixture::Floors;
namespace Fakes = Tarnwick::Fakes;

namespace {
// 10 by 8 cells, as the right and lower edges are not part of a rectangle.
const Rectangle Plot(10, 10, 20, 18);

// Reaches the floor states through the messenger and not by a direct call, so each state has to
// pick out the messages for its own floor.
void Changed(int16_t delta, int16_t floor) {
    NeedChangedMessage message(MSG_NEED_CHANGED, delta, floor);
    Tarnwick::Messenger::GetInstance().Post(message);
}

// Saving and loading go through the same Serialize method; the serializer decides the direction.
// The version lets a test write the layout of an older save.
Fakes::Bytes Save(FloorState& state, uint32_t version = SaveVersion::Current) {
    return Fakes::Write([&](Tarnwick::Serializer& s) { state.Serialize(s); }, true, version);
}
void Load(FloorState& state, const Fakes::Bytes& bytes) {
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { state.Serialize(s); });
}
// Low byte first, so 5 becomes 05 00. The cast to unsigned before the shift keeps the sign of a
// negative value out of the high byte.
Fakes::Bytes Le16(int16_t v) { return {uint8_t(v), uint8_t(uint16_t(v) >> 8)}; }
// Swaps the first match only, so a pattern has to begin with something distinctive, such as a
// type's hash. The two patterns may differ in length. When nothing matches, the test is marked as
// failed and the bytes come back unchanged.
Fakes::Bytes Replaced(Fakes::Bytes bytes, const Fakes::Bytes& from, const Fakes::Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    if (at == bytes.end()) return bytes;
    // Erasing invalidates the old iterator. The one returned points at the gap, where the new
    // bytes go in.
    at = bytes.erase(at, at + std::ptrdiff_t(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}
// A saved map is a begin hash, the number of entries and an end hash; an empty one has nothing
// between the count and the end.
Fakes::Bytes EmptyMap() {
    return Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(0), Fakes::Hash("EndMapCollection")});
}
} // namespace

TEST(FloorStateTest, DoneWorkEqualToPlannedMovesTheStepOrFinishesTheFloor) {
    Floors f;
    struct Case {
        int16_t floor;
        // The step is the one the work is reported for; stepAfter is where the floor stands
        // afterwards.
        int32_t step, planned, done;
        int32_t stepAfter, workState;
    };
    const Case cases[] = {
        {4, 5, 10, 10, 5, FloorState::Finished}, // below the ground floor, step 5 is the last
        {4, 6, 3, 3, 6, FloorState::Finished},   // and a work of step 6 there goes no further
        {5, 5, 10, 10, 6, FloorState::Normal},   // from the ground floor up, 6 is
        {5, 6, 8, 8, 6, FloorState::Finished},   {5, 2, 10, 4, 2, FloorState::Normal},
        {5, 3, 0, 5, 3, FloorState::Normal}, // no planned work: never done
        {5, 3, 0, 0, 4, FloorState::Normal}, // unless nothing was done either
        {6, 1, 4, 4, 2, FloorState::Normal}, // a reported step is taken as it is
    };
    for (const Case& c : cases) {
        FloorState state(c.floor);
        // A planned amount of 0 is not reported at all, so those rows have no entry for the step.
        if (c.planned) state.AddPlannedWork(c.step, c.planned);
        // The floor takes over the reported step without a SetStep before it. In the row with 4
        // done of 10 planned it therefore stands at step 2 and stays there.
        EXPECT_FALSE(state.AddDoneWork(c.step, c.done));
        EXPECT_EQ(state.GetStep(), c.stepAfter) << "floor " << c.floor << ", step " << c.step;
        EXPECT_EQ(state.GetWorkState(), c.workState) << "floor " << c.floor << ", step " << c.step;
    }
}

// Progress depends on where the floor stands: with the floor at step 3, an earlier step counts as
// complete, a later one as not begun, and only the current one is worked out, here 2 / 8 = 0.25.
TEST(FloorStateTest, ProgressAndThePreviousStepShownBehindTheCurrentOne) {
    Floors f;
    FloorState ground(5), below(4);
    ground.SetStep(3);
    ground.AddPlannedWork(3, 8);
    EXPECT_FLOAT_EQ(ground.GetStepProgress(3), 0.0f);
    ground.AddDoneWork(3, 2);
    EXPECT_FLOAT_EQ(ground.GetStepProgress(3), 0.25f);
    EXPECT_FLOAT_EQ(ground.GetStepProgress(1), 1.0f);
    EXPECT_FLOAT_EQ(ground.GetStepProgress(4), 0.0f);
    below.SetStep(2);
    EXPECT_FLOAT_EQ(below.GetStepProgress(2), 0.0f); // nothing planned
    // The answer depends on the floor as well as the step: step 2 gives 0 on the ground floor but
    // 1 on floor 4.
    EXPECT_EQ(ground.GetPreviousStep(2), 0);
    EXPECT_EQ(below.GetPreviousStep(2), 1);
    EXPECT_EQ(ground.GetPreviousStep(0), 3);
    EXPECT_EQ(ground.GetPreviousStep(5), 4);
    ground.SetStep(6);
    // Step 6 is the end of the range, so advancing from it changes nothing.
    ground.AdvanceStep();
    EXPECT_EQ(ground.GetStep(), 6);
}

// The state reacts to messages from its construction on, and the sign of its count decides between
// waiting and normal.
TEST(FloorStateTest, CrewsOnTheirWayMakeTheFloorWaitUntilItIsFinished) {
    Floors f;
    FloorState state(5);
    Changed(1, 5);
    EXPECT_EQ(state.GetWorkState(), FloorState::Waiting);
    Changed(1, 6); // another floor's
    EXPECT_EQ(state.GetPendingCount(), 1);
    Changed(-1, 5);
    EXPECT_EQ(state.GetWorkState(), FloorState::Normal);
    // The count really goes to -1 and is not held at 0, which the last line of this test depends
    // on.
    Changed(-1, 5); // below 0 stays normal
    EXPECT_EQ(state.GetWorkState(), FloorState::Normal);
    state.SetWorkState(FloorState::Finished);
    // A finished floor ignores the message altogether: the count stays at -1 where adding 3 would
    // have made it 2.
    Changed(3, 5);
    EXPECT_EQ(state.GetWorkState(), FloorState::Finished);
    EXPECT_EQ(state.GetPendingCount(), -1);
}

TEST(FloorStateTest, TheCheckListHoldsTheTypesRulesTheGridThatSectorsMustCoverAndTheFloorLimits) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    // Set before the floors are set up, so that floor 7 belongs to the building although it gets
    // no grid.
    f.site.top = 7;
    manager.InitializeFloors();
    auto ground = f.GroundGrid(RectZone(Plot));
    CheckList* list = manager.GetFloorState(5)->GetCheckList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "floorCheckList_5");
    const auto& items = list->GetRootItem()->GetChildren();
    // The grid's item, then the floors to reach and not to pass, close the list.
    ASSERT_GE(items.size(), 3u);
    // The size is unsigned, and subtracting 3 from a shorter list would wrap around, so the
    // assertion on the size has to come first.
    auto* grid = dynamic_cast<FloorGridCheckItem*>(items[items.size() - 3].get());
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(dynamic_cast<FloorReachCheckItem*>(items[items.size() - 2].get()), nullptr);
    EXPECT_NE(dynamic_cast<FloorLimitCheckItem*>(items.back().get()), nullptr);
    EXPECT_EQ(grid->GetText(), FloorGridCheckItem::TextId); // the test's texts hold none
    EXPECT_FALSE(grid->IsSatisfied());
    // Covers rows 10 to 13 of the plot, half of it. The second rectangle adds rows 14 to 17, and
    // only then is the grid satisfied.
    ground->AddSectorRectangle(Rectangle(10, 10, 20, 14), *f.room, false);
    EXPECT_FALSE(grid->IsSatisfied());
    ground->AddSectorRectangle(Rectangle(10, 14, 20, 18), *f.room, false);
    EXPECT_TRUE(grid->IsSatisfied());
    // The test above asks the item directly; the state it carries in the list is read after an
    // update.
    list->Update();
    EXPECT_EQ(grid->GetState(), CheckListItem::Hooked);
    // A floor without a grid is not covered.
    EXPECT_FALSE(FloorGridCheckItem(7).IsSatisfied());
}

TEST(FloorStateSaveTest, NeedsWorkAndTheCountComeBackAndTheListIsRebuilt) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    manager.InitializeFloors();
    f.GroundGrid(RectZone(Plot));
    FloorState& state = *manager.GetFloorState(5);
    state.AddPlannedWork(2, 30);
    state.AddDoneWork(2, 12);
    state.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(115, 0, 115), NeedStates::MustOrder, 3, 9), 0);
    state.AddWorkerNeed(std::make_shared<WorkerNeed>(INeed::Point(115, 0, 115), NeedStates::AtWrongFloor, 2));
    // Two crews on their way put the floor in the waiting state, so the count and the work state
    // both differ from those of a new floor.
    Changed(2, 5);
    const Fakes::Bytes bytes = Save(state);

    // Must be built for the same floor as the saved one, since a save with another floor number is
    // refused.
    FloorState read(5);
    Load(read, bytes);
    // Saving the loaded state again covers the fields that have no getter checked below.
    EXPECT_EQ(Save(read), bytes);
    EXPECT_EQ(read.GetStep(), 2);
    EXPECT_EQ(read.GetPlannedWork(2), 30);
    EXPECT_EQ(read.GetDoneWork(2), 12);
    EXPECT_EQ(read.GetPendingCount(), 2);
    EXPECT_EQ(read.GetWorkState(), FloorState::Waiting);
    EXPECT_EQ(read.GetMaterialNeeds().Count(NeedStates::MustOrder, 3), 1);
    EXPECT_EQ(read.GetWorkerNeeds().GetWorstState(), NeedStates::AtWrongFloor);
    EXPECT_EQ(read.GetNeedIconZone().GetArea(), state.GetNeedIconZone().GetArea());
    ASSERT_NE(read.GetCheckList(), nullptr); // rebuilt once the stream closed
    EXPECT_EQ(read.GetCheckList()->GetName(), "floorCheckList_5");

    // Older versions: 49 has no icon zone, 57 two maps of reals that are
    // dropped, 58 no pending count.
    const Fakes::Bytes reals = Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Le32(2),
                                           Fakes::Le32(0x41f00000), Fakes::Hash("EndMapCollection"), EmptyMap()});
    // The saved state leaves both old maps empty. One is replaced by a map with an entry under key
    // 2, so the reader has to step over real content and not just over two zero counts.
    Fakes::Bytes v57 = Replaced(Save(state, 57), Fakes::Cat({EmptyMap(), EmptyMap()}), reals);
    FloorState old(5);
    // Work planned before loading must be gone afterwards: loading replaces what the state held
    // and does not add to it.
    old.AddPlannedWork(4, 1);
    Load(old, v57);
    EXPECT_EQ(old.GetPlannedWork(2), 0);
    EXPECT_EQ(old.GetPlannedWork(4), 0);
    EXPECT_EQ(old.GetPendingCount(), 0);
    const Fakes::Bytes v58 = Save(state, 58);
    // The pending count takes 16 bits, which makes a save of version 59 two bytes longer than one
    // of version 58.
    EXPECT_EQ(v58.size() + 2, Save(state, 59).size());
    FloorState counted(5);
    Load(counted, v58);
    EXPECT_EQ(counted.GetDoneWork(2), 12);
    EXPECT_EQ(counted.GetPendingCount(), 0);
    EXPECT_LT(Save(state, 49).size(), Save(state, 50).size());
    FloorState zoneless(5);
    Load(zoneless, Save(state, 49));
    EXPECT_TRUE(zoneless.GetNeedIconZone().IsEmpty());
}

TEST(FloorStateSaveTest, StatesStepsTypesAndCountsOutsideTheirTablesAreRefused) {
    Floors f;
    FloorState state(5);
    state.AddPlannedWork(2, 30);
    state.AddMaterialNeed(std::make_shared<MaterialNeed>(INeed::Point(115, 0, 115), NeedStates::MustOrder, 3, 9), 0);
    state.AddWorkerNeed(std::make_shared<WorkerNeed>(INeed::Point(115, 0, 115), NeedStates::AtWrongFloor, 2));
    // Fixes the step at 2, so that the head pattern below occurs in the saved bytes.
    state.SetStep(2);
    const Fakes::Bytes bytes = Save(state);
    // Floor 5 in 16 bits, then step 2 in 32 bits. The first two rows each change one of them.
    const Fakes::Bytes head = Fakes::Cat({Fakes::Hash("FloorState"), Le16(5), Fakes::Le32(2)});
    // State 5 followed by type 3; one row raises the state to 6 and another the type to 23.
    const Fakes::Bytes material = Fakes::Cat({Fakes::Hash("MaterialNeed_Begin"), Fakes::Le32(5), Fakes::Le32(3)});
    const Fakes::Bytes worker = Fakes::Cat({Fakes::Hash("WorkerNeed_Begin"), Fakes::Le32(2)});
    // One map entry under state 2 whose list holds one need. The matching row raises the length of
    // the list to 2, against the rule of one worker need for each state.
    const Fakes::Bytes workerList = Fakes::Cat(
        {Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Le32(2), Fakes::Hash("ListCollection"), Fakes::Le32(1)});
    // One entry: step 2 with 30 units of planned work. One row changes the step to 9, the other
    // claims 50000000 entries with bytes for just one.
    const Fakes::Bytes planned =
        Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Le32(2), Fakes::Le32(30)});
    struct Case {
        const char* what;
        Fakes::Bytes from, to;
    };
    // Each row changes a single value and leaves the rest of the save valid, so a refusal can only
    // come from that value.
    const Case cases[] = {
        {"a floor unlike its key", head, Fakes::Cat({Fakes::Hash("FloorState"), Le16(6), Fakes::Le32(2)})},
        {"step 7", head, Fakes::Cat({Fakes::Hash("FloorState"), Le16(5), Fakes::Le32(7)})},
        {"material state 6", material, Fakes::Cat({Fakes::Hash("MaterialNeed_Begin"), Fakes::Le32(6), Fakes::Le32(3)})},
        {"material type 23", material,
         Fakes::Cat({Fakes::Hash("MaterialNeed_Begin"), Fakes::Le32(5), Fakes::Le32(23)})},
        {"worker state 4", worker, Fakes::Cat({Fakes::Hash("WorkerNeed_Begin"), Fakes::Le32(4)})},
        {"two worker needs in a state", workerList,
         Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Le32(2), Fakes::Hash("ListCollection"),
                     Fakes::Le32(2)})},
        {"work of step 9", planned,
         Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(1), Fakes::Le32(9), Fakes::Le32(30)})},
        {"more work entries than bytes", planned,
         Fakes::Cat({Fakes::Hash("MapCollection"), Fakes::Le32(50000000), Fakes::Le32(2), Fakes::Le32(30)})},
    };
    for (const Case& c : cases) {
        FloorState read(5);
        // Each row reads into a new state for floor 5. A pattern that is not found also fails the
        // row, because Replaced reports it.
        EXPECT_ANY_THROW(Load(read, Replaced(bytes, c.from, c.to))) << c.what;
    }
}
