/*
 * These tests drive the building manager, the owner of the floors' grids, the excavation, the
 * registry of what stands on cell sides, and the stack templates passed from one floor to the
 * next. A Floors fixture comes first in each test, and most tests then work on the manager it
 * provides, so state set by one call is seen by the next. The order of calls matters: an
 * excavation must be outlined and validated before a floor range exists, and a floor must be
 * selected before objects are registered. The save tests use separate managers and compare byte
 * streams, splicing in crafted pieces to reach damaged input.
 */
#include <gtest/gtest.h>
#include "ArchitectFakes.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/DecorableWindow.h"
#include "Core/Messages/MessageIds.h"
#include "LogisticsTestSupport.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using namespace Build::BuildingConstruction;
using SectorFixtures::MessageRecorder;
using SectorGridFixture::Floors;
namespace Fakes = Tarnwick::Fakes;

namespace {
// Ten cells by eight, so the full plot covers 80 cells; tests that build on part of it can tell
// the built area from the plot's.
const Rectangle Plot(10, 10, 20, 18);

// An architect whose choices give the floors' limits.
struct Choices {
    // The level's hard rock and ground water, in floors, decide which foundations the rules allow.
    explicit Choices(int16_t hardRock = 100, int16_t groundWater = 100) {
        // Both limits are in place before the architect is constructed from the services, so
        // anything it reads while loading already sees them.
        services.hardRock = hardRock;
        services.groundWater = groundWater;
        architect =
            std::make_unique<Architect>(services, files.Write(std::string(ArchitectFakes::FoundationSet) +
                                                              R"(<CHOICESET name="Structure"><OPTION name="Resistance">
                               <VALUE name="12 floors" default="true"/></OPTION></CHOICESET>)"));
        // The manager gets a bare pointer while ownership stays here, which is why the destructor
        // has to take it back.
        Floors::Manager().SetArchitect(architect.get());
    }
    // A destructor's body runs before the members are destroyed, so the manager lets go of the
    // architect while it still exists. The instance check keeps this from reaching for a manager
    // that is already gone.
    ~Choices() {
        if (BuildingManager::HasInstance()) Floors::Manager().SetArchitect(nullptr);
    }
    void Select(const std::string& set, const std::string& option, const std::string& value) {
        Option& o = architect->GetChoiceSet(ArchitectFakes::SetId(set)).GetOption(ArchitectFakes::OptionId(option));
        o.SelectValue(o.GetValue(ArchitectFakes::ValueId(value)), true);
    }
    // The architect is built from the services and the files, so they are declared first: members
    // are destroyed in reverse order, and the architect goes before what it was given.
    ArchitectFakes::Services services;
    ArchitectFakes::Files files;
    std::unique_ptr<Architect> architect;
};
} // namespace

TEST(BuildingManagerTest, AFloorsGridIsMadeOnceFromTheZonesOfTheFloorBelow) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    auto ground = f.GroundGrid(RectZone(Plot));
    EXPECT_EQ(manager.GetSectorGrid(5), ground);
    ground->AddSectorRectangle(Rectangle(10, 10, 15, 18), *f.room, false);
    ground->AddSectorRectangle(Rectangle(15, 10, 20, 14), *f.room, false);
    auto upper = manager.GetSectorGrid(6);
    EXPECT_EQ(manager.GetSectorGrid(6), upper);
    // The rectangles cover 5 x 8 = 40 and 5 x 4 = 20 cells and touch along x = 15, so the floor
    // above gets a single L-shaped zone of 60, not the plot's 80.
    ASSERT_EQ(upper->GetFloorZones().size(), 1u);
    EXPECT_EQ(upper->GetFloorZones().front().GetArea(), 60);
    EXPECT_TRUE(upper->GetRingZone().IsEmpty());
    EXPECT_TRUE(manager.HasFloor(6));
    // Floor 7 was not requested, so it has no grid; its sector count below is then 0 instead of an
    // error.
    EXPECT_FALSE(manager.HasFloor(7));
    // Two rectangles were drawn, but they touch and share a type, so they count as one sector.
    EXPECT_EQ(manager.GetSectorCount(5), 1);
    EXPECT_EQ(manager.GetSectorCount(7), 0);

    // Keys name a sector across saves.
    const std::shared_ptr<Sector> room = ground->GetSectorByIndex(0);
    // The floor sits in the key's top byte, hence the shift by 24 giving 5. A key for an unused
    // number on floor 5 and a key for floor 9, which has no grid, both find nothing.
    const uint32_t key = manager.GetSectorKey(*room);
    EXPECT_EQ(key >> 24, 5u);
    EXPECT_EQ(manager.GetSectorByKey(key), room);
    EXPECT_EQ(manager.GetSectorByKey(key + 1), nullptr);
    EXPECT_EQ(manager.GetSectorByKey(9u << 24), nullptr);

    // A type that leaves the project leaves the floors not yet validated.
    manager.RemoveSectorType(*f.room);
    EXPECT_EQ(manager.GetSectorCount(5), 0);
}

TEST(BuildingManagerTest, TheFloorRangeRunsFromTheExcavationsBottomToOneAboveTheLastValidatedFloor) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    // Two floors down from ground floor 5 gives a lowest floor of 3. That much follows from the
    // depth alone; the range itself does not exist yet, so the two getters throw while the
    // yes-or-no query simply answers false.
    manager.GetExcavationArea()->SetDepth(2);
    EXPECT_EQ(manager.GetLowestFloor(), 3);
    EXPECT_THROW(manager.GetHighestActiveFloor(), NothingConstructible);
    EXPECT_THROW(manager.GetExcavationBottomFloor(), NothingConstructible);
    for (int16_t floor = 0; floor < 10; ++floor) EXPECT_FALSE(manager.IsFloorInRange(floor)) << floor;

    manager.GetExcavationArea()->SetFootprint(RectZone(Plot));
    // The outline, its validation and milestone 0 together open the range. With no floor
    // validated, the highest active floor is 2, one below the bottom, so that "one above it" gives
    // exactly floor 3.
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    EXPECT_TRUE(manager.IsMilestoneReached(0));
    EXPECT_EQ(manager.GetExcavationBottomFloor(), 3);
    EXPECT_EQ(manager.GetHighestActiveFloor(), 2);
    EXPECT_FALSE(manager.IsFloorInRange(2));
    EXPECT_TRUE(manager.IsFloorInRange(3));
    EXPECT_FALSE(manager.IsFloorInRange(4));
    auto lowest = manager.GetSectorGrid(3);
    // There is no grid on floor 2 to take zones from, yet the lowest floor still has one to build
    // on, under the excavation's outline.
    EXPECT_EQ(lowest->GetFloorZones().size(), 1u);
    lowest->AddSectorRectangle(Plot, *f.room, false);
    // Validating floor 3 raises the highest active floor from 2 to 3, which lets floor 4 into the
    // range and still keeps 5 out.
    lowest->Validate();
    EXPECT_EQ(manager.GetHighestActiveFloor(), 3);
    EXPECT_TRUE(manager.IsFloorInRange(4));
    EXPECT_FALSE(manager.IsFloorInRange(5));
}

TEST(BuildingManagerTest, TheMaximumFloorTakesTheSmallestOfTheLimitsAndTheBonus) {
    Floors f;
    // High enough to stay out of the way at first: the scene's limit is one below this corner, so
    // 29 here, and 14 once the corner drops to 15.
    f.site.upperCorner = 30;
    Choices choices(3);
    BuildingManager& manager = Floors::Manager();
    // min(5 + 12, 5 + 20, 5 + 3 x 2)
    EXPECT_EQ(manager.GetMaxFloor(), 11);
    // The recorder starts after the setup, so the single message counted below belongs to the
    // bonus floors.
    MessageRecorder changed({MSG_FLOORS_CHANGED});
    // The bonus is added after the smallest limit is taken: 11 + 2 = 13. Without the foundation's
    // term the smallest is 5 + 12 = 17, and the same bonus makes 19.
    manager.AddBonusFloors(2);
    EXPECT_EQ(manager.GetMaxFloor(), 13);
    EXPECT_EQ(changed.ids.size(), 1u);
    // On piles the foundation's depth no longer limits.
    choices.Select("foundation", "groundLinkage", "piles");
    EXPECT_EQ(manager.GetMaxFloor(), 19);
    // Nor do the bonus floors raise it past the scene.
    f.site.upperCorner = 15;
    EXPECT_EQ(manager.GetMaxFloor(), 14);
    EXPECT_EQ(manager.GetPlannedTopFloor(), 14);
}

TEST(BuildingManagerTest, TheUpliftFloorNeedsWellsAndTheGroundWaterCheckTheShell) {
    Floors f;
    f.site.groundWater = 1;
    f.site.bottom = 0;
    BuildingManager& manager = Floors::Manager();
    {
        // This architect lives in its own block so that its destructor clears the manager's
        // pointer before the next one registers. Declared side by side, the two would overlap.
        // With no wells chosen the answer is the ground floor, 5.
        Choices dry;
        EXPECT_EQ(manager.GetArchimedeUplift(), 5);
    }
    Choices choices(100, 1);
    choices.Select("foundation", "groundWaterPullDown", "wells");
    // (2 - 1 + 1) x 5 - 0
    EXPECT_EQ(manager.GetArchimedeUplift(), 10);
    manager.GetExcavationArea()->SetDepth(2);
    // The 10 matches the uplift just worked out. The same state is checked twice, so the step is
    // the one thing that differs: before the shell the excavation's mark stays clear, and at the
    // shell step it is set.
    FloorState state(10);
    manager.CheckGroundWater(state);
    EXPECT_FALSE(manager.GetExcavationArea()->HasReachedGroundWater());
    state.SetStep(FloorState::ShellStep);
    manager.CheckGroundWater(state);
    EXPECT_TRUE(manager.GetExcavationArea()->HasReachedGroundWater());
}

TEST(BuildingManagerTest, TheRegistryKeepsWhatStandsOnEachSideOfACell) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    // Selecting floor 2 makes rows up to index 2, but cells are filled in for the selected floor
    // alone; the rows below it are empty placeholders that keep the index equal to the floor.
    manager.SelectFloor(2);
    ASSERT_EQ(manager.GetRegistryRows().size(), 3u);
    EXPECT_TRUE(manager.GetRegistryRows()[0].cells.empty());
    EXPECT_TRUE(manager.GetRegistryRows()[1].cells.empty());
    EXPECT_FALSE(manager.GetRegistryRows()[2].cells.empty());

    auto ground = f.GroundGrid(RectZone(Rectangle(0, 0, 10, 4)));
    ground->AddSectorRectangle(Rectangle(0, 0, 10, 4), *f.room, false);
    manager.SelectFloor(5);
    // The row is one cell wider than the ground zone on each side, -1 to 11 for a zone from 0 to
    // 10, so objects just outside the outer walls can be registered too.
    EXPECT_EQ(manager.GetRegistryRows()[5].x0, -1);
    EXPECT_EQ(manager.GetRegistryRows()[5].x1, 11);
    // A south-west corner registers on the south side.
    manager.RegisterObject(RegistryRow::DoorStart, GridPoint(1, 1), Orientations::ConvexSouthWest);
    // The door was registered on the south side, side 5, yet a query from side 1 across the cell
    // finds it as well. "Facing" reads the side asked for, while "beside" leaves that side out: it
    // gives 0 until a wall stands on the north.
    EXPECT_TRUE(manager.HasRegisteredObject(5, GridPoint(1, 1), 1, RegistryRow::DoorStart));
    EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(1, 1), 5), RegistryRow::DoorStart);
    EXPECT_EQ(manager.GetRegisteredObjectBeside(5, GridPoint(1, 1), 5), 0);
    manager.RegisterObject(RegistryRow::Wall, GridPoint(1, 1), Orientations::North);
    EXPECT_EQ(manager.GetRegisteredObjectBeside(5, GridPoint(1, 1), 5), RegistryRow::Wall);
    // Cells outside the row and floors without one are not registered or read.
    manager.RegisterObject(RegistryRow::Wall, GridPoint(40, 1), Orientations::North);
    // Column 40 lies beyond the row's end at 11, so the wall was dropped and the read gives 0.
    // Floor 9 has no row and -1 is no index; both also answer 0 rather than failing.
    EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(40, 1), 1), 0);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(9, GridPoint(1, 1), 1), 0);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(-1, GridPoint(1, 1), 1), 0);
    EXPECT_FALSE(manager.HasRegisteredObject(5, GridPoint(1, 1), 7, RegistryRow::Wall));
}

TEST(BuildingManagerTest, APierOnAWindowTurnsTheWholeWindowIntoWall) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    auto ground = f.GroundGrid(RectZone(Rectangle(0, 0, 10, 4)));
    ground->AddSectorRectangle(Rectangle(0, 0, 10, 4), *f.room, false);
    std::shared_ptr<Sector> room = ground->GetSectorByIndex(0);
    // The room's own window and the registry entries below describe the same six cells, x = 2 to
    // 7. Both records have to change together when the pier arrives.
    room->AddWindowIfClear(std::make_unique<DecorableWindow>(*room, GridPoint(2, 1), 6, 0));
    manager.SelectFloor(5);
    manager.RegisterObject(RegistryRow::WindowStart, GridPoint(2, 2), Orientations::North);
    for (int16_t x = 3; x < 7; ++x)
        manager.RegisterObject(RegistryRow::WindowMiddle, GridPoint(x, 2), Orientations::North);
    manager.RegisterObject(RegistryRow::WindowEnd, GridPoint(7, 2), Orientations::North);
    // From x = 5 the change spreads left to the window's start at 2 and right to its end at 7. The
    // pier keeps its own cell, the five others become wall, and the room loses its window object.
    manager.RegisterObject(RegistryRow::Pier, GridPoint(5, 2), Orientations::North);
    for (int16_t x = 2; x < 8; ++x)
        EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(x, 2), 1),
                  x == 5 ? RegistryRow::Pier : RegistryRow::Wall)
            << x;
    EXPECT_TRUE(room->GetWindows().empty());

    // A window whose start is missing ends at the row's edge.
    for (int16_t x = -1; x < 4; ++x)
        manager.RegisterObject(RegistryRow::WindowMiddle, GridPoint(x, 3), Orientations::South);
    // The middles began at x = -1, the row's first cell, with no start piece, so the walk to the
    // left must stop at the edge instead of leaving the row. The corner pier below registers on
    // the south side, like these entries.
    manager.RegisterObject(RegistryRow::WindowEnd, GridPoint(4, 3), Orientations::South);
    manager.RegisterObject(RegistryRow::Pier, GridPoint(1, 3), Orientations::ConvexSouthWest);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(-1, 3), 5), RegistryRow::Wall);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(4, 3), 5), RegistryRow::Wall);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(5, GridPoint(1, 3), 5), RegistryRow::Pier);
}

TEST(BuildingManagerTest, TemplatesOfTheFloorBelowSnapReserveAndImposeSectors) {
    Floors f;
    // A type that stacks by itself under its own kind; it is used at the end, where its footprint
    // must turn into a sector without anyone drawing it.
    SectorInfo& core = f.project.AddType("Core", {{"stack_policy", "auto"}, {"stacked_under", "Core"}});
    BuildingManager& manager = Floors::Manager();
    manager.AddStackTemplate(RectZone(Rectangle(10, 10, 13, 12)), 5, f.room, 8);
    // The second template has the same footprint as the first and replaces it, so one remains,
    // with the stairs' type and orientation and a count of 1.
    manager.AddStackTemplate(RectZone(Rectangle(10, 10, 13, 12)), 5, f.stairs, 3);
    ASSERT_EQ(manager.GetStackTemplates().at(5).size(), 1u);
    const StackTemplate& kept = manager.GetStackTemplates().at(5).front();
    EXPECT_EQ(kept.sectorInfo, f.stairs);
    EXPECT_EQ(kept.orientation, 3);
    EXPECT_EQ(kept.count, 1);

    const struct {
        Rectangle dropped;
        int answer;
        Rectangle after;
    } cases[] = {
        {Rectangle(30, 30, 32, 33), BuildingManager::Free, Rectangle(30, 30, 32, 33)},    // apart
        {Rectangle(10, 10, 12, 13), BuildingManager::Snapped, Rectangle(10, 10, 13, 12)}, // turned, centre inside
        {Rectangle(12, 11, 14, 14), BuildingManager::Refused, Rectangle(12, 11, 14, 14)}, // centre outside
    };
    // The template covers x 10 to 13 and y 10 to 12. The second case has its centre at (11, 11.5),
    // inside, and takes over the template's rectangle and orientation 3. The third has its centre
    // at (13, 12.5), outside, so it overlaps but is refused, and both rectangle and orientation
    // stay as they were.
    for (const auto& c : cases) {
        Rectangle r = c.dropped;
        int32_t orientation = 1;
        EXPECT_EQ(manager.MatchStackTemplates(6, r, *f.stairs, orientation), c.answer) << c.dropped.x0;
        EXPECT_EQ(r, c.after);
        EXPECT_EQ(orientation, c.answer == BuildingManager::Snapped ? 3 : 1);
    }
    EXPECT_TRUE(manager.HasStackTemplateAt(6, GridPoint(12, 11)));
    // A floor looks at the templates of the floor below it: those kept under 5 count for floor 6,
    // not for floor 5 itself.
    EXPECT_FALSE(manager.HasStackTemplateAt(5, GridPoint(12, 11)));

    // The floor below out of range (nothing dug yet): no zone is reserved.
    RectZone reserved;
    manager.GetNotErasableStackZone(6, reserved);
    manager.GetForbiddenStackZone(6, *f.room, reserved);
    EXPECT_TRUE(reserved.IsEmpty());

    // A traced footprint that must go on makes its sector on the floor above.
    manager.AddStackTemplate(RectZone(Rectangle(30, 10, 34, 14)), 5, &core, 8);
    SectorGrid upper(Floors::Zones({Rectangle(28, 8, 36, 16)}), 6);
    // This grid is made directly, not by the manager, but drawing its ring still consults the
    // manager's templates for floor 5. The stairs' template at (10, 10) lies outside its zone, so
    // the core is the one sector made.
    upper.DrawRing();
    EXPECT_EQ(upper.GetCellSectorInfo(GridPoint(31, 11)), &core);
    EXPECT_EQ(upper.GetSectorCount(), 1);
}

TEST(BuildingManagerTest, TheSpecialAreaNeedIsAnnouncedWhenItComesAfterNone) {
    Floors f;
    MessageRecorder highlights({MSG_ADVISOR_HIGHLIGHT_ON});
    BuildingManager& manager = Floors::Manager();
    manager.SetSpecialAreaNeed(3);
    // Repeating the same need is silent. Going 0 to 3 and later 0 to 2 gives two highlights in
    // all; the drop to 0 gives none.
    manager.SetSpecialAreaNeed(3);
    EXPECT_EQ(highlights.ids.size(), 1u);
    manager.SetSpecialAreaNeed(0);
    manager.SetSpecialAreaNeed(2);
    EXPECT_EQ(highlights.ids.size(), 2u);
    // Nothing was stored on floor 5, and the amount goes below zero instead of stopping there. The
    // middle coordinate of the position is the floor.
    manager.SubtractFloorMaterialAmount(5, 3.0f);
    EXPECT_FLOAT_EQ(manager.GetFloorMaterialAmount(GridPosition(0, 5, 0)), -3.0f);
}

namespace {
// Low byte first. The cast to unsigned comes before the shift, so negative values keep their bit
// pattern: -30000 becomes D0 8A.
Fakes::Bytes Le16(int16_t v) { return {uint8_t(v), uint8_t(uint16_t(v) >> 8)}; }
// A collection opens with its name's hash and a count of entries; an empty one is followed
// directly by the hash of its end mark.
Fakes::Bytes Frame(const char* name, uint32_t count = 0) { return Fakes::Cat({Fakes::Hash(name), Fakes::Le32(count)}); }
Fakes::Bytes EmptyMap() { return Fakes::Cat({Frame("MapCollection"), Fakes::Hash("EndMapCollection")}); }
Fakes::Bytes EmptyRows() { return Fakes::Cat({Frame("VectorCollection"), Fakes::Hash("EndVectorCollection")}); }

// Through the game's references: the floors' supply areas name their partners.
Fakes::Bytes Save(BuildingManager& manager, uint32_t version = 99) {
    return LogisticsTest::WriteSave(
        {}, [&](Tarnwick::Serializer& s) { manager.Serialize(s); }, version);
}
void Load(BuildingManager& manager, const Fakes::Bytes& bytes) {
    LogisticsTest::ReadSave({}, bytes, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });
}
// Replaces the first match alone, which matters for patterns such as an empty map that occur
// several times in a save. The copy taken by value leaves the caller's bytes intact.
Fakes::Bytes Replaced(Fakes::Bytes bytes, const Fakes::Bytes& from, const Fakes::Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    // The expectation above records a failure but does not return, and erasing from the end would
    // be undefined, so a missing pattern gives the bytes back unchanged.
    if (at == bytes.end()) return bytes;
    at = bytes.erase(at, at + std::ptrdiff_t(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}
// The header of a stream: the version and the marks flag.
constexpr size_t Header = 5;
} // namespace

TEST(BuildingManagerSaveTest, AnEmptyManagerWritesEmptyFramesAndItsTemplatesTwice) {
    Floors f;
    BuildingManager manager;
    const Fakes::Bytes bytes = Save(manager);
    const Fakes::Bytes head = Fakes::Cat({Fakes::Hash("BuildingManager_Begin"),
                                          Frame("ListCollection"),
                                          Fakes::Hash("EndListCollection"),
                                          EmptyMap(),
                                          EmptyMap(),
                                          EmptyMap(),
                                          EmptyRows(),
                                          Le16(0),
                                          Fakes::Le32(0),
                                          EmptyMap(),
                                          Fakes::Le32(0),
                                          {0}});
    // The slice below needs at least this many bytes, so a short stream has to stop the test here.
    ASSERT_GT(bytes.size(), Header + head.size());
    EXPECT_EQ(Fakes::Bytes(bytes.begin() + Header, bytes.begin() + std::ptrdiff_t(Header + head.size())), head);
    // Measured back from the end, so the part between head and tail may vary in length without
    // disturbing the comparison.
    const Fakes::Bytes tail =
        Fakes::Cat({EmptyMap(), EmptyMap(), Fakes::Le32(0), {0, 0, 0, 0, 0, 0}, Fakes::Hash("BuildingManager_End")});
    EXPECT_EQ(Fakes::Bytes(bytes.end() - std::ptrdiff_t(tail.size()), bytes.end()), tail);

    // Version 96 has no bonus floors: they stay 0 when read.
    manager.AddBonusFloors(2);
    const Fakes::Bytes old = Save(manager, 96);
    // The bonus is a 16-bit value, so a save in the older format is two bytes shorter, and the 2
    // set above is lost on the way.
    EXPECT_EQ(old.size() + 2, Save(manager).size());
    BuildingManager read;
    Load(read, old);
    EXPECT_EQ(read.GetBonusFloors(), 0);
}

TEST(BuildingManagerSaveTest, ARegistryRowIsItsRectangleAndFourEntriesACell) {
    Floors f;
    BuildingManager manager;
    Fakes::Bytes row = Fakes::Cat({Frame("VectorCollection", 1), Le16(0), Le16(0), Le16(3), Le16(2)});
    // A rectangle of 3 by 2 has 6 cells with four entries each, 24 in all. Numbering them from 1
    // makes each value reveal its place.
    for (int i = 1; i <= 24; ++i) row = Fakes::Cat({row, Fakes::Le32(uint32_t(i))});
    row = Fakes::Cat({row, Fakes::Hash("EndVectorCollection")});
    const Fakes::Bytes bytes = Replaced(Save(manager), EmptyRows(), row);
    BuildingManager read;
    Load(read, bytes);
    ASSERT_EQ(read.GetRegistryRows().size(), 1u);
    EXPECT_EQ(read.GetRegistryRows()[0].cells.size(), 24u);
    // Cell (2, 1) has index 1 x 3 + 2 = 5, and its side 2 is entry 5 x 4 + 2 = 22, which holds 23.
    EXPECT_EQ(read.GetRegisteredObjectFacing(0, GridPoint(2, 1), 7), 23); // west: side 2 of cell 5
    EXPECT_EQ(Save(read), bytes);

    // Rows that are no rectangle, or larger than the bytes left, are refused before anything is made.
    for (const Fakes::Bytes& rectangle : {Fakes::Cat({Le16(3), Le16(0), Le16(0), Le16(2)}),
                                          Fakes::Cat({Le16(-30000), Le16(-30000), Le16(30000), Le16(30000)})}) {
        const Fakes::Bytes damaged =
            Replaced(Save(manager), EmptyRows(),
                     Fakes::Cat({Frame("VectorCollection", 1), rectangle, Fakes::Hash("EndVectorCollection")}));
        BuildingManager refused;
        EXPECT_ANY_THROW(Load(refused, damaged));
        // Either the row was not kept or it has no cells; both show that the size was rejected
        // before memory was taken for it.
        EXPECT_TRUE(refused.GetRegistryRows().empty() || refused.GetRegistryRows()[0].cells.empty());
    }
    // So is a count of more templates than bytes.
    const Fakes::Bytes many = Replaced(Save(manager), EmptyMap(), Frame("MapCollection", 100000000));
    BuildingManager refused;
    EXPECT_ANY_THROW(Load(refused, many));
}

TEST(BuildingManagerSaveTest, TheWholeBuildingComesBackAsItWasSaved) {
    Floors f;
    BuildingManager& manager = Floors::Manager();
    f.site.top = 7;
    manager.InitializeFloors();
    auto ground = f.GroundGrid(RectZone(Plot));
    ground->AddSectorRectangle(Rectangle(10, 10, 16, 16), *f.room, false);
    ground->GetSectorByIndex(0)->AddFixedSector(SectorFixtures::MakeFixed(*f.stairs, 11, 11, 5));
    ground->DrawRing();
    ground->MoveFixedSectorPreview(GridPoint(15, 8), *f.porch);
    // The previewed spot at (15, 8) is outside the plot, which starts at 10, so the ring is drawn
    // before the porch is tried there. The rest of the test needs the porch, hence the hard stop.
    ASSERT_TRUE(ground->PlaceFixedSector());
    ground->GetSectorByIndex(0)->Commit();
    // Called for its effect: asking for floor 6 makes its grid, the second of the two counted
    // after loading.
    manager.GetSectorGrid(6);
    manager.SelectFloor(5);
    manager.RegisterObject(RegistryRow::Wall, GridPoint(10, 10), Orientations::North);
    manager.AddPier(GridPoint(10, 10), 7, 5);
    manager.AddPlacementCell(5, GridPoint(12, 12));
    manager.BlockCell(GridPoint(3, 4));
    manager.SetSpecialAreaNeed(2);
    manager.AddBonusFloors(1);
    manager.ReachMilestone(1);
    const Fakes::Bytes bytes = Save(manager);

    BuildingManager read;
    Load(read, bytes);
    // Equal bytes alone could hide something that both the writer and the reader leave out, so the
    // checks below also look at the restored values one by one.
    EXPECT_EQ(Save(read), bytes);
    EXPECT_EQ(read.GetSectorGrids().size(), 2u);
    // A site top of 7 gives floors 0 to 7, eight states.
    EXPECT_EQ(read.GetFloorStates().size(), 8u);
    ASSERT_EQ(read.GetStackTemplates().at(5).size(), 1u);
    EXPECT_EQ(read.GetStackTemplates().at(5).back().sectorInfo, f.stairs);
    EXPECT_TRUE(read.IsMilestoneReached(0) && read.IsMilestoneReached(1) && !read.IsMilestoneReached(2));
    EXPECT_EQ(read.GetPiers(5).size(), 1u);
    EXPECT_FALSE(read.IsPlacementCellFree(5, GridPoint(12, 12)));
    EXPECT_TRUE(read.IsCellBlocked(GridPoint(3, 4)));
    EXPECT_EQ(read.GetSpecialAreaNeed(), 2);
    EXPECT_EQ(read.GetBonusFloors(), 1);
    EXPECT_TRUE(read.GetExcavationArea()->IsValidated());
    EXPECT_EQ(read.GetRegisteredObjectFacing(5, GridPoint(10, 10), 1), RegistryRow::Wall);
    const auto& grid = read.GetSectorGrids().at(5);
    EXPECT_EQ(grid->GetSectorCount(), 2);
    // The porch belongs to the grid and the stairs to the room, so each owner must get back its
    // own single fixed sector.
    EXPECT_EQ(grid->GetFixedSectors().size(), 1u);
    EXPECT_EQ(grid->GetSectorByIndex(0)->GetFixedSectors().size(), 1u);
}

TEST(BuildingManagerSaveTest, TheClearingStateComesFromVersion28AndOutsideItsTableIsRefused) {
    Floors f;
    BuildingManager manager;
    // The clearing state, six milestone flags and the end mark. The end mark anchors the pattern,
    // since the zeros alone could match earlier in the stream.
    const Fakes::Bytes tail = Fakes::Cat({Fakes::Le32(0), {0, 0, 0, 0, 0, 0}, Fakes::Hash("BuildingManager_End")});
    EXPECT_EQ(Save(manager, 27).size() + 4, Save(manager, 28).size());
    struct Case {
        uint32_t state;
        bool refused;
    };
    // 7 is the last state accepted and 8 the first refused. The last case reads as -1 when signed,
    // so a check against the upper bound alone would let it through.
    for (const Case& c : {Case{5, false}, Case{7, false}, Case{8, true}, Case{0xffffffff, true}}) {
        const Fakes::Bytes bytes =
            Replaced(Save(manager), tail,
                     Fakes::Cat({Fakes::Le32(c.state), {1, 0, 0, 0, 0, 0}, Fakes::Hash("BuildingManager_End")}));
        BuildingManager read;
        if (c.refused) {
            EXPECT_ANY_THROW(Load(read, bytes)) << c.state;
            continue;
        }
        Load(read, bytes);
        EXPECT_EQ(read.GetClearingState(), int32_t(c.state));
        // The spliced flags start with a 1, so finding milestone 0 reached shows that the reader
        // was still aligned after the state.
        EXPECT_TRUE(read.IsMilestoneReached(0));
    }
    // Older saves leave the sequence idle.
    BuildingManager old;
    Load(old, Save(manager, 27));
    EXPECT_EQ(old.GetClearingState(), 0);
}
