/*
 * Tests the grid of sectors on one floor: its zones and ring, supply areas, look-ups, job
 * requests, saving and drawn marks. Each test first makes a Floors, because the grid reaches the
 * current project, the fake site and the building manager through shared state that this object
 * sets up and takes down. Upper floors are built straight from zones; tests that trace sectors
 * take the ground floor's grid from the manager. Drawing tests read the outcome back from the fake
 * scene through Marks, not from the grid.
 */
#include <gtest/gtest.h>
#include <map>
#include "ArchitectFakes.h"
#include "Construction/Sectors/NoSectorFound.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/SectorJobMessage.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorFixtures::MessageRecorder;
using SectorGridFixture::Floors;
namespace Fakes = Tarnwick::Fakes;

namespace {
// The far edges are exclusive: the cells run from x 10 to 19 and from z 10 to 17.
const Rectangle Plot(10, 10, 20, 18); // 10 x 8

RectZone Zone(const Rectangle& r) { return RectZone(r); }

// Traces the rectangle as sectors of the type, as the sector mode does.
void Trace(SectorGrid& grid, ISectorInfo& type, const Rectangle& r) { grid.AddSectorRectangle(r, type, false); }
} // namespace

TEST(SectorGridTest, TheGroundFloorHasARingOfTwoCellsAndTheOthersNone) {
    Floors f;
    const SectorGrid ground(Floors::Zones({Plot}), 5);
    EXPECT_EQ(ground.GetGrownFloorZone().GetBoundingBox(), Rectangle(8, 8, 22, 20));
    EXPECT_EQ(ground.GetGrownFloorZone().GetArea(), 14 * 12);
    // Two cells more on each side make 14 * 12 = 168 cells, and without the plot's own 80 the ring
    // has 88.
    EXPECT_EQ(ground.GetRingZone().GetArea(), 88);
    EXPECT_FALSE(ground.GetRingZone().ContainsPoint(GridPoint(10, 10)));
    EXPECT_EQ(ground.GetAreas().size(), 1u);
    EXPECT_EQ(ground.GetFloorArea(), 80);

    // Away from the ground floor nothing is grown: 80 cells and the separate 2 x 2 give 84, with
    // one area for each zone.
    const SectorGrid upper(Floors::Zones({Plot, Rectangle(30, 10, 32, 12)}), 6);
    EXPECT_EQ(upper.GetGrownFloorZone().GetArea(), 84);
    EXPECT_TRUE(upper.GetRingZone().IsEmpty());
    EXPECT_EQ(upper.GetAreas().size(), 2u);
    // The empty sectors' marks come from the blueprint of category 8.
    EXPECT_EQ(upper.GetOutsideMarkType(), 74);
    EXPECT_EQ(upper.GetBorderType(), LegoKind::BlockMark_SectorEmpty);
    EXPECT_EQ(upper.GetConvexType(), LegoKind::BlockMark_SectorEmptyConvexCorner);
    EXPECT_EQ(upper.GetConcaveType(), LegoKind::BlockMark_SectorEmptyConcaveCorner);
}

TEST(SectorGridTest, TheFirstDefaultSupplyAreaTakesTheDeepestInnerCells) {
    Floors f;
    // 4 x 4 has 4 inner cells, fewer than the 6 asked for.
    SectorGrid small(Floors::Zones({Rectangle(0, 0, 4, 4)}), 6);
    // Inner cells leave out the zone's border, so only x 1 to 2 and z 1 to 2 remain.
    EXPECT_EQ(small.GetFirstDefaultSupplyArea().GetUnitCount(), 4u);
    EXPECT_TRUE(small.GetFirstDefaultSupplyArea().HasUnitAt(GridPosition(1, 6, 2)));
    SectorGrid large(Floors::Zones({Plot}), 6);
    const SupplyArea& area = large.GetFirstDefaultSupplyArea();
    ASSERT_EQ(area.GetUnitCount(), 6u);
    // The middle of the zone first, on the grid's floor.
    const GridPosition first = area.GetUnits().front().GetCell();
    EXPECT_EQ(first.floor, 6);
    // The plot's centre is the corner point (15, 14), so four cells touch it; the test accepts
    // whichever of them comes first.
    EXPECT_TRUE(first.x >= 14 && first.x <= 15 && first.z >= 13 && first.z <= 14) << first.x << " " << first.z;
    // The default areas divide the material categories: 0 goes to the first area only and 5 to the
    // second only.
    EXPECT_TRUE(area.IsAccepted(0) && area.IsAccepted(4) && !area.IsAccepted(5));
    EXPECT_TRUE(large.GetSecondDefaultSupplyArea().IsAccepted(5) && !large.GetSecondDefaultSupplyArea().IsAccepted(0));
}

TEST(SectorGridTest, TheNearestSupplyAreaIsTheDefaultOneOrTheNearestExtraOneWithUnits) {
    Floors f;
    SectorGrid grid(Floors::Zones({}), 6);
    // Without extra areas the default one is the answer, even though this grid has no zone and so
    // no cells to offer.
    EXPECT_EQ(grid.GetNearestSupplyArea(GridPoint(0, 0)), &grid.GetFirstDefaultSupplyArea());
    SupplyArea& empty = grid.AddSupplyArea();
    // Once an extra area exists the default one is out of the running, and an extra area without
    // units cannot be chosen, so nothing is left.
    EXPECT_EQ(grid.GetNearestSupplyArea(GridPoint(0, 0)), nullptr);
    // This reference is used again after another area is added, so the grid must not move its
    // areas when their list grows.
    SupplyArea& far = grid.AddSupplyArea();
    far.AddUnit(GridPosition(30, 6, 30));
    SupplyArea& near = grid.AddSupplyArea();
    near.AddUnit(GridPosition(4, 6, 0));
    near.AddUnit(GridPosition(6, 6, 0)); // the mean cell (5, 6, 0)
    EXPECT_EQ(grid.GetNearestSupplyArea(GridPoint(0, 0)), &near);
    EXPECT_EQ(grid.GetNearestSupplyArea(GridPoint(29, 29)), &far);
    (void)empty;
}

TEST(SectorGridTest, AFreeStorageCellIsTheCellOrAFreeNeighbourInTheZone) {
    Floors f;
    SectorGrid grid(Floors::Zones({Rectangle(0, 0, 3, 3)}), 6);
    SupplyArea& area = grid.GetSecondDefaultSupplyArea();
    EXPECT_EQ(grid.FindFreeStorageCell(GridPosition(1, 6, 1)), GridPosition(1, 6, 1));
    // Units of the second default area are what make a cell count as taken.
    area.AddUnit(GridPosition(2, 6, 2));
    // East of (2, 2) is outside the zone, west of it is in.
    EXPECT_EQ(grid.FindFreeStorageCell(GridPosition(2, 6, 2)), GridPosition(1, 6, 2));
    // Takes the eight cells around (10, 10); the cell itself follows after the loop.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (dx || dz) area.AddUnit(GridPosition(int16_t(10 + dx), 6, int16_t(10 + dz)));
    area.AddUnit(GridPosition(10, 6, 10));
    // With the cell and its neighbours all taken the search still answers, with the eastern
    // neighbour. A caller cannot read the result as proof that the cell is free.
    EXPECT_EQ(grid.FindFreeStorageCell(GridPosition(10, 6, 10)), GridPosition(11, 6, 10));
}

// A material of a category the area refuses used to add units for ever.
TEST(SectorGridTest, MaterialIsStoredOnTheSecondAreaOrRefusedWhenItsCategoryIsNot) {
    Floors f;
    // Subscribed before the grid is made, so the single message counted below also shows that
    // making the grid posts none.
    MessageRecorder stored({MSG_STORAGE_CHANGED});
    SectorGrid grid(Floors::Zones({Rectangle(0, 0, 4, 4)}), 6);
    SupplyArea& area = grid.GetSecondDefaultSupplyArea();
    // Cement (M2) comes 20 to a full stack of four steps: 5 a unit.
    EXPECT_TRUE(grid.StoreMaterial(LogisticsTest::Cement, 12, GridPosition(1, 6, 1)));
    // 12 at 5 a unit fill two units and leave 2 for a third. The message comes once for the whole
    // delivery, not once a unit.
    EXPECT_EQ(area.GetUnitCount(), 3u);
    EXPECT_EQ(area.GetAvailableQuantity(LogisticsTest::Cement, IMaterialStorage::ModeRoute), 12);
    EXPECT_EQ(stored.ids.size(), 1u);
    // The refusal must come before any unit is added or message posted, hence the unchanged counts
    // after it.
    EXPECT_FALSE(grid.StoreMaterial(LogisticsTest::Steel, 4, GridPosition(1, 6, 1)));
    EXPECT_EQ(area.GetUnitCount(), 3u);
    EXPECT_EQ(stored.ids.size(), 1u);
}

TEST(SectorGridTest, LookUpsAnswerEmptyPastTheirEnd) {
    Floors f;
    auto grid = f.GroundGrid(Zone(Plot));
    Trace(*grid, *f.room, Rectangle(10, 10, 14, 14));
    Trace(*grid, *f.room, Rectangle(16, 10, 20, 14));
    EXPECT_EQ(grid->GetSectorCount(), 2);
    EXPECT_EQ(grid->GetSectorByIndex(2), nullptr);
    const auto stranger = SectorFixtures::MakeSector(*f.room, {Rectangle(0, 0, 1, 1)}, 5);
    // A sector the grid does not hold gets the sector count as its index, not a negative number;
    // GetSectorByIndex then answers null for it.
    EXPECT_EQ(grid->GetSectorIndex(stranger), 2);
    EXPECT_EQ(grid->GetSectorIndex(grid->GetSectorByIndex(1)), 1);
    EXPECT_EQ(grid->GetCellSectorInfo(GridPoint(11, 11)), f.room);
    // Column 15 lies in the gap between the rooms. This look-up answers null there, while
    // GetSectorAt throws for the same cell.
    EXPECT_EQ(grid->GetCellSectorInfo(GridPoint(15, 11)), nullptr);
    // Cell (14, 14) is just outside the room, whose last cell is (13, 13), but this query takes
    // the far edges as part of it.
    EXPECT_EQ(grid->GetSectorInfoAt(GridPoint(14, 14)), f.room); // far edges count
    EXPECT_THROW(grid->GetSectorAt(GridPoint(15, 11)), NoSectorFound);
    EXPECT_EQ(grid->GetFixedSector(0), nullptr);
    EXPECT_EQ(grid->GetSectorsBounds(), Rectangle(10, 10, 20, 14));
    SectorGrid::SectorVector rooms;
    grid->CollectSectorsOfTypeName("Room", rooms);
    EXPECT_EQ(rooms.size(), 2u);
    // The vector still holds the two rooms here, so an empty result shows that the call clears it
    // first.
    grid->CollectSectorsOfTypeName("Nothing", rooms);
    EXPECT_TRUE(rooms.empty());
}

TEST(SectorGridTest, ValidatingPostsTheJobRequestsOnceAndLocksTheBuildingsChoicesEveryTime) {
    Floors f;
    f.project.SetKind(1); // the campaign's first project
    ArchitectFakes::Services services;
    ArchitectFakes::Files files;
    Architect architect(services, files.Write(std::string(ArchitectFakes::FoundationSet) + R"(
        <CHOICESET name="Structure"><OPTION name="Resistance"><VALUE name="12 floors" default="true"/></OPTION></CHOICESET>
        <CHOICESET name="Exterior"><OPTION name="Wrap"><VALUE name="Brick" default="true"/></OPTION></CHOICESET>)"));
    // The manager keeps a plain pointer to this local architect, which is destroyed before the
    // manager is; the last line of the test therefore takes it out again.
    Floors::Manager().SetArchitect(&architect);
    std::vector<std::pair<unsigned, std::string>> posted;
    std::vector<int16_t> texts;
    MessageRecorder recorder({MSG_GENERATE_SECTOR_JOBS, MSG_REGENERATE_SECTOR_JOBS, MSG_TUTORIAL_TEXT_DONE},
                             [&](const Tarnwick::Message& m) {
                                 // The recorded ids arrive as different message classes, so the
                                 // cast sorts them: job requests into one list, tutorial texts
                                 // into the other.
                                 if (auto* job = dynamic_cast<const SectorJobMessage*>(&m))
                                     posted.emplace_back(m.GetId(), job->GetName());
                                 if (auto* text = dynamic_cast<const BlockMessage*>(&m)) texts.push_back(text->x);
                             });
    ChoiceSet& structure = architect.GetChoiceSetByName("Structure");
    ChoiceSet& exterior = architect.GetChoiceSetByName("Exterior");

    // Below the ground floor only the structure is locked.
    SectorGrid basement(Floors::Zones({Plot}), 4);
    // Floor 4 is below the ground floor, which the fixture puts at 5. The grid has no sectors and
    // adds nothing to the posted requests.
    basement.Validate();
    EXPECT_TRUE(structure.IsLocked());
    EXPECT_FALSE(exterior.IsLocked());
    EXPECT_EQ(texts, std::vector<int16_t>{2280});

    auto grid = f.GroundGrid(Zone(Plot));
    Trace(*grid, *f.room, Rectangle(10, 10, 14, 14));
    grid->Validate();
    grid->Validate();
    EXPECT_TRUE(grid->IsValidated());
    EXPECT_TRUE(exterior.IsLocked());
    // 2280 is not repeated: the structure was already locked by the basement, and the second
    // validation of the ground floor finds both sets locked.
    EXPECT_EQ(texts, (std::vector<int16_t>{2280, 2284}));
    // Both entries belong to one round of requests, first the sector's and then the floor's. The
    // second Validate adds none.
    EXPECT_EQ(posted, (std::vector<std::pair<unsigned, std::string>>{{MSG_GENERATE_SECTOR_JOBS, "Room"},
                                                                     {MSG_REGENERATE_SECTOR_JOBS, "Room"}}));
    Floors::Manager().SetArchitect(nullptr);
}

TEST(SectorGridTest, JobRequestsComeForEverySectorItsStackedItemsAndTheFloor) {
    Floors f;
    auto grid = f.GroundGrid(Zone(Plot));
    Trace(*grid, *f.room, Rectangle(10, 10, 14, 14));
    // The stairs are attached to the room rather than traced into the grid. Their 2 x 3 cells from
    // (11, 11) fit within the room's 4 x 4.
    grid->GetSectorByIndex(0)->AddFixedSector(SectorFixtures::MakeFixed(*f.stairs, 11, 11, 5));
    std::vector<std::string> names;
    std::vector<int32_t> capacities;
    size_t inside = 0;
    // The handler overwrites the inside count on every message, so after the call it holds the
    // value of the last one, the floor's request.
    MessageRecorder recorder({MSG_GENERATE_SECTOR_JOBS, MSG_REGENERATE_SECTOR_JOBS}, [&](const Tarnwick::Message& m) {
        const auto& job = dynamic_cast<const SectorJobMessage&>(m);
        names.push_back(std::to_string(m.GetId()) + " " + job.GetName());
        capacities.push_back(job.GetCapacity());
        inside = job.GetInsideSectors().size();
    });
    grid->PostJobRequests();
    EXPECT_EQ(names, (std::vector<std::string>{"48 Room", "48 Stairs", "50 Room"}));
    // The stairs face north: ring index 5.
    EXPECT_EQ(capacities[1], 5);
    EXPECT_EQ(inside, 1u);
    // Posting the requests is enough to mark the grid validated; Validate is not called here.
    EXPECT_TRUE(grid->IsValidated());
}

TEST(SectorGridTest, AGridReadBackHoldsWhatWasSavedAndADamagedOneIsRefused) {
    Floors f;
    auto grid = f.GroundGrid(Zone(Plot));
    Trace(*grid, *f.room, Rectangle(10, 10, 14, 14));
    // Drawn before saving, so that the flag read back differs from that of a grid whose ring was
    // never drawn.
    grid->DrawRing();
    grid->AddSupplyArea().AddUnit(GridPosition(11, 5, 11));
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& s) { grid->Serialize(s); });
    SectorGrid loaded;
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetFloor(), 5);
    EXPECT_EQ(loaded.GetGroundFloor(), 5);
    EXPECT_TRUE(loaded.IsRingDrawn());
    EXPECT_FALSE(loaded.IsValidated());
    EXPECT_EQ(loaded.GetFloorZones().size(), 1u);
    EXPECT_EQ(loaded.GetRingZone().GetArea(), grid->GetRingZone().GetArea());
    EXPECT_EQ(loaded.GetBorderType(), grid->GetBorderType());
    EXPECT_EQ(loaded.GetConcaveType(), grid->GetConcaveType());
    EXPECT_EQ(loaded.GetSectorCount(), 1);
    // The type comes back as the project's own object, not a copy, so the same project must be
    // current when the save is read.
    EXPECT_EQ(loaded.GetCellSectorInfo(GridPoint(11, 11)), f.room);
    EXPECT_EQ(loaded.GetExtraSupplyAreas().size(), 1u);
    EXPECT_EQ(loaded.GetFirstDefaultSupplyArea().GetUnitCount(), 6u);
    // Saving the loaded grid again must give the same bytes, which also covers saved values that
    // have no check of their own above.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }), bytes);

    // An empty list of extra areas is its count between the collection marks.
    SectorGrid none(Floors::Zones({}), 6);
    const Fakes::Bytes empty = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& s) { none.Serialize(s); });
    const Fakes::Bytes frame =
        Fakes::Cat({Fakes::Hash("ListCollection"), Fakes::Le32(0), Fakes::Hash("EndListCollection")});
    EXPECT_NE(std::search(empty.begin(), empty.end(), frame.begin(), frame.end()), empty.end());

    // One zone read and two areas after it.
    Fakes::Bytes damaged = bytes;
    // Finds the area count by the mark of the first area behind it. The count is little-endian, so
    // setting its first byte turns 1 into 2.
    const Fakes::Bytes areas = Fakes::Cat({Fakes::Le32(1), Fakes::Hash("SectorArea_begin")});
    auto at = std::search(damaged.begin(), damaged.end(), areas.begin(), areas.end());
    // Stops the test here if the pattern is missing, since the next step writes through the
    // iterator.
    ASSERT_NE(at, damaged.end());
    *at = 2;
    SectorGrid refused;
    EXPECT_THROW(LogisticsTest::ReadSave(tables, damaged, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

namespace {
using Component = SiteFakes::FakeLego::Component;

// Every blueprint cell of the floor as "x,z subtype tag kind/direction ...".
std::map<std::pair<int, int>, std::string> Marks(const SiteFakes::FakeSite& site, int floor) {
    std::map<std::pair<int, int>, std::string> marks;
    for (const auto& [key, lego] : site.legos) {
        // The key holds x, floor, z and layer in that order; only layer 3 has the blueprint cells.
        const auto [x, f, z, layer] = key;
        if (f != floor || layer != 3) continue;
        // For example "2 15 71/8" is subtype 2, tag 15 and one component of kind 71 in direction
        // 8. Further components add further pairs, so their number and order are compared too.
        std::string text = std::to_string(lego.GetSubtype()) + " " + std::to_string(lego.GetSettledTag());
        for (const Component& c : lego.components)
            text += " " + std::to_string(c.first) + "/" + std::to_string(c.second);
        marks[{x, z}] = text;
    }
    return marks;
}

constexpr LegoComponentType Empty = LegoKind::BlockMark_SectorEmpty;
constexpr LegoComponentType Convex = LegoKind::BlockMark_SectorEmptyConvexCorner;
} // namespace

TEST(SectorGridRingTest, AnUpperFloorMarksItsZoneAndTheCellsOneStepOutside) {
    Floors f;
    SectorGrid grid(Floors::Zones({Rectangle(10, 10, 14, 13)}), 6);
    grid.DrawRing();
    const auto marks = Marks(f.site, 6);
    // The zone has 4 * 3 = 12 cells. One step out the rectangle is 6 * 5 = 30, which leaves 18
    // around it.
    EXPECT_EQ(marks.size(), 12u + 18u);
    for (int x = 10; x < 14; ++x)
        for (int z = 10; z < 13; ++z) EXPECT_EQ(marks.at({x, z}), "2 15 71/8") << x << "," << z;
    // Directions go round the zone from 0 at the corner of low x and low z: 1 is the low z side, 3
    // high x, 5 high z and 7 low x, with the even numbers at the corners. Sides use kind 71 and
    // corners 72.
    const struct {
        int x, z;
        std::string mark;
    } boundary[] = {{11, 9, "1 0 71/1"}, {11, 13, "1 0 71/5"}, {9, 11, "1 0 71/7"}, {14, 11, "1 0 71/3"},
                    {9, 9, "1 0 72/0"},  {14, 9, "1 0 72/2"},  {9, 13, "1 0 72/6"}, {14, 13, "1 0 72/4"},
                    {10, 9, "1 0 71/1"}, {9, 10, "1 0 71/7"}};
    for (const auto& b : boundary) EXPECT_EQ(marks.at({b.x, b.z}), b.mark) << b.x << "," << b.z;
    // The marks outside an upper floor are only drawn; they do not become a ring zone.
    EXPECT_TRUE(grid.GetRingZone().IsEmpty());
    EXPECT_TRUE(grid.IsRingDrawn());
}

TEST(SectorGridRingTest, TheGroundFloorMarksItsBoundaryThreeOutAndTheRingBetweenFacingAway) {
    Floors f;
    SectorGrid grid(Floors::Zones({Rectangle(10, 10, 14, 13)}), 5);
    grid.DrawRing();
    const auto marks = Marks(f.site, 5);
    // 12 cells of the zone, 8 * 7 - 12 = 44 of the ring and 10 * 9 - 56 = 34 of the boundary.
    EXPECT_EQ(marks.size(), 12u + 44u + 34u);
    // Down column 11 the boundary is at z 7, the ring at 8 and 9, and the zone starts at 10. Where
    // the ring turns, the direction depends on the cell: (8, 9) has 1 and (9, 8) has 7.
    const struct {
        int x, z;
        std::string mark;
    } cells[] = {
        {11, 11, "2 15 71/8"}, {11, 7, "1 0 71/1"},  {11, 8, "0 0 74/1"}, {11, 9, "0 0 74/1"},
        {12, 14, "0 0 74/5"},  {12, 15, "1 0 71/5"}, {8, 11, "0 0 74/7"}, {15, 11, "0 0 74/3"},
        {7, 7, "1 0 72/0"},    {7, 9, "1 0 71/7"},   {9, 7, "1 0 71/1"},  {10, 9, "0 0 74/1"},
        {9, 10, "0 0 74/7"},   {8, 9, "0 0 74/1"},   {9, 8, "0 0 74/7"},  {16, 15, "1 0 72/4"},
    };
    for (const auto& c : cells) EXPECT_EQ(marks.at({c.x, c.z}), c.mark) << c.x << "," << c.z;
    EXPECT_EQ(grid.GetRingZone().GetArea(), 44);

    // A second drawing changes nothing.
    grid.DrawRing();
    EXPECT_EQ(Marks(f.site, 5), marks);
}

TEST(SectorGridRingTest, ACellOverAFootprintOfTheFloorBelowAndAMeetingOfConcaveCornersShowTheirMarks) {
    Floors f;
    // The footprint on floor 5 covers cells (11, 11) and (12, 11). It is registered before floor 6
    // is drawn, and there it replaces the usual inner mark of those two cells only.
    Floors::Manager().AddStackTemplate(RectZone(Rectangle(11, 11, 13, 12)), 5, f.stairs, 8);
    SectorGrid grid(Floors::Zones({Rectangle(10, 10, 14, 13)}), 6);
    grid.DrawRing();
    auto marks = Marks(f.site, 6);
    EXPECT_EQ(marks.at({11, 11}), "2 18 30/8");
    EXPECT_EQ(marks.at({12, 11}), "2 18 30/8");
    EXPECT_EQ(marks.at({10, 11}), "2 15 71/8");

    // A U whose two inner corners look onto the same cell.
    RectZone u(Rectangle(0, 20, 3, 21));
    // The arms stand at x 0 and x 2 on a base at z 20, leaving a gap one cell wide at x 1. Cell
    // (1, 21) at its bottom touches both inner corners and gets one combined mark instead of two.
    u.AddRectangle(Rectangle(0, 21, 1, 23));
    u.AddRectangle(Rectangle(2, 21, 3, 23));
    SectorGrid::ZoneList zones{u};
    SectorGrid shaped(zones, 7);
    shaped.DrawRing();
    marks = Marks(f.site, 7);
    EXPECT_EQ(marks.at({1, 21}), "1 0 " + std::to_string(640) + "/5");
}
