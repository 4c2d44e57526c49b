/*
 * Puts floor and excavation check-list items into known situations and reads back whether they are
 * checkable and satisfied. The floor items judge floor 5 of a fake site: a fixture lays a
 * buildable room or an unbuildable type on that floor's grid, and the test then moves the ground
 * floor or adds bonus floors to shift the limit the item compares with. The excavation items take
 * an area instead and are checked by the messages they post on activation or by a condition on the
 * area's depth.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/ExcavationCheckItem.h"
#include "Construction/CheckLists/FloorLimitCheckItem.h"
#include "Construction/CheckLists/FloorReachCheckItem.h"
#include "Core/Messages/IntShortMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorFixtures::MessageRecorder;
using SectorGridFixture::Floors;

namespace {

const Rectangle Plot(10, 10, 20, 20);
// Handed to the floor items as their naming function, which they call with a floor number.
const std::string Name(int16_t floor) { return "floor " + std::to_string(floor); }

// The ground floor's grid over the plot, with a room over part of it or a pit
// (a type nothing is built on) over all of it.
struct CheckFloors : Floors {
    // The pit type is added before the grid because the grid call may place it. The room covers 4
    // by 4 cells of the 10 by 10 plot and leaves the rest without a sector, so one buildable
    // sector is enough for the floor to count as buildable.
    explicit CheckFloors(bool allUnbuildable) {
        pit = &project.AddType("Pit", {{"can_build_on", "false"}});
        auto grid = GroundGrid(RectZone(Plot));
        if (allUnbuildable)
            grid->AddSectorZone(RectZone(Plot), *pit, false);
        else
            grid->AddSectorZone(RectZone(Rectangle(10, 10, 14, 14)), *room, false);
    }
    SectorInfo* pit;
};

// Checkable and satisfied are separate answers: a row can be satisfied while it is not checkable,
// as with a room two floors below the floor to reach.
struct Expected {
    bool checkable, satisfied;
};

} // namespace

// The floor to reach is the ground floor here (no wells are chosen), so the
// ground floor's items are made with the ground floor moved above it.
TEST(FloorReachCheckItemTest, BelowTheFloorToReachAFloorMustHoldSomethingToBuildOn) {
    struct Case {
        // Distance from floor 5, where the item and its sectors are, up to the floor to reach.
        int16_t floorsBelow;
        bool allUnbuildable;
        Expected expected;
    };
    // At distance 0 both kinds of floor pass. From distance 1 the unbuildable floor fails, and at
    // distance 2 the item stays checkable only while it fails.
    const Case cases[] = {
        {0, false, {true, true}}, {0, true, {true, true}},   {1, false, {true, true}},
        {1, true, {true, false}}, {2, false, {false, true}}, {2, true, {true, false}},
    };
    for (const Case& c : cases) {
        CheckFloors f(c.allUnbuildable);
        // The ground floor moves only after the fixture has built its grid, so the sectors stay on
        // floor 5 while the floor to reach becomes 5, 6 or 7.
        f.site.ground = int16_t(5 + c.floorsBelow);
        FloorReachCheckItem item(5, Name);
        EXPECT_EQ(item.GetFloorToReach(), 5 + c.floorsBelow);
        EXPECT_EQ(item.IsCheckable(), c.expected.checkable) << c.floorsBelow << " " << c.allUnbuildable;
        EXPECT_EQ(item.IsSatisfied(), c.expected.satisfied) << c.floorsBelow << " " << c.allUnbuildable;
    }
}

// The highest floor allowed is the ground floor and the bonus floors here.
TEST(FloorLimitCheckItemTest, AtTheHighestFloorAllowedOnlyUnbuildableSectorsMayStand) {
    struct Case {
        int16_t bonusFloors;
        bool allUnbuildable;
        Expected expected;
    };
    // Without bonus floors the limit is 5, the item's own floor, so a room there fails. One bonus
    // floor lifts the limit to 6 and the room passes, but its item is then no longer checkable. An
    // unbuildable floor passes and stays checkable in both cases.
    const Case cases[] = {
        {0, false, {true, false}},
        {0, true, {true, true}},
        {1, false, {false, true}},
        {1, true, {true, true}},
    };
    for (const Case& c : cases) {
        CheckFloors f(c.allUnbuildable);
        // Skipped for 0, so those rows run on the manager just as the fixture leaves it.
        if (c.bonusFloors) Floors::Manager().AddBonusFloors(c.bonusFloors);
        const FloorLimitCheckItem item(5, Name);
        EXPECT_EQ(item.IsCheckable(), c.expected.checkable) << c.bonusFloors << " " << c.allUnbuildable;
        EXPECT_EQ(item.IsSatisfied(), c.expected.satisfied) << c.bonusFloors << " " << c.allUnbuildable;
    }
}

// The item is built while the limit is 5 and kept across the change, so a limit stored once at
// construction would fail here.
TEST(FloorLimitCheckItemTest, ReadsTheHighestFloorAgainWhenTheFloorsChange) {
    CheckFloors f(false);
    int16_t named = -1;
    // The lambda writes to a local by reference. That local is declared before the item and so
    // outlives it.
    FloorLimitCheckItem item(5, [&named](int16_t floor) {
        named = floor;
        return Name(floor);
    });
    EXPECT_EQ(item.GetHighestFloorAllowed(), 5);
    EXPECT_FALSE(item.IsSatisfied());
    Floors::Manager().AddBonusFloors(2);
    EXPECT_EQ(item.GetHighestFloorAllowed(), 7);
    // The naming function has been called with the new limit as well, so the name does not stay at
    // floor 5.
    EXPECT_EQ(named, 7);
    EXPECT_TRUE(item.IsSatisfied());
}

TEST(ExcavationCheckItemTest, ItemsLeadToTheScouringModeOrToPlacingALinking) {
    ExcavationArea area;
    area.SetKind("vertical");
    area.SetDepth(3);
    // The recorder has to exist before the items are activated. Its callback tells the two
    // messages apart by their class, and its checks run only when a message arrives, so the
    // comparison of ids at the end is what proves that both were posted, in this order.
    MessageRecorder posted({MSG_MODE_SCOURING, MSG_MODE_PLACE_ITEM}, [](const Tarnwick::Message& m) {
        if (auto* scouring = dynamic_cast<const TextValueMessage*>(&m)) {
            EXPECT_EQ(scouring->GetText(), "vertical");
            EXPECT_EQ(scouring->GetFirst(), 3);
            EXPECT_EQ(scouring->GetSecond(), 0);
        } else if (auto* place = dynamic_cast<const IntShortMessage*>(&m)) {
            // The 1 matches the number the linking item is built with, and the 3 matches the
            // area's depth.
            EXPECT_EQ(place->GetInt(), 1);
            EXPECT_EQ(place->GetShort(), 3);
        }
    });
    ExcavationCheckItem plain(area);
    EXPECT_FALSE(plain.IsCheckable());
    // An item that is not checkable still reacts to activation and posts the scouring mode with
    // the area's kind and depth.
    plain.OnActivate();
    ExternalLinkingCheckItem linking(area, 1);
    EXPECT_TRUE(linking.IsCheckable());
    EXPECT_FALSE(linking.IsSatisfied());
    EXPECT_EQ(linking.GetText(), "1917");
    linking.OnActivate();
    EXPECT_EQ(posted.ids, (std::vector<unsigned>{MSG_MODE_SCOURING, MSG_MODE_PLACE_ITEM}));
}

TEST(ExcavationCheckItemTest, AConditionItemAsksItsTestWithItsValue) {
    struct DepthItem : ExcavationConditionItem {
        // The condition gets the area and the item's value on each call: depth 1 against value 2
        // fails, depth 2 passes.
        DepthItem(ExcavationArea& area, int16_t depth)
            : ExcavationConditionItem(area, depth,
                                      [](const ExcavationArea& a, int16_t v) { return a.GetDepth() >= v; }) {}
        // The placeholder inside this text is replaced by the item's value, which turns it into
        // "depth 2".
        std::string GetTextId() const override { return "depth %value"; }
        std::string GetPlaceholder() const override { return "%value"; }
    };
    ExcavationArea area;
    area.SetDepth(1);
    DepthItem item(area, 2);
    EXPECT_TRUE(item.IsCheckable());
    EXPECT_FALSE(item.IsSatisfied());
    // The same item changes its answer without being rebuilt, so it reads the area it was given at
    // the time of asking. The area must outlive the item.
    area.SetDepth(2);
    EXPECT_TRUE(item.IsSatisfied());
    EXPECT_EQ(item.GetText(), "depth 2");
}
