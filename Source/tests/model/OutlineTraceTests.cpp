// The walls of a sector's outline: the pieces a cell's sides make, the turns
// of an outline, where its door goes and where its windows fit, and the
// pieces laid into the cell map, onto the blueprint layer and into the
// building manager's cell registry.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "LogisticsTestSupport.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/RegistryRow.h"
#include "Construction/Geometry/CellWalls.h"
#include "Construction/Geometry/SectorOutline.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Mechanics/Projects/Project.h"
#include "TestFiles.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using BuildingConstruction::RegistryRow;

namespace {

// A project of two types read from a file of SECTOR and CONNECTION elements.
struct TwoTypes {
    explicit TwoTypes(const std::string& connexions) {
        dir.Write("types.xml", R"(<T><SECTOR name="Room" category="SectorHome"/>
            <SECTOR name="Hall" category="SectorPublic"/>)" +
                                   connexions + "</T>");
        project.ReadSectorTypes(dir.File("types.xml"));
        room = &project.GetSectorInfo("Room");
        hall = &project.GetSectorInfo("Hall");
    }
    ~TwoTypes() { BuildingManager::DeleteInstance(); }

    LogisticsTest::LevelLogistics logistics;
    TestFiles::TempDir dir;
    SiteFakes::FakeSite site;
    SectorFixtures::CurrentProject project;
    ISectorInfo* room;
    ISectorInfo* hall;
};

// One eastward edge along the grid line z = 0, from x = 0 to the length,
// with the room to the south and the hall to the north.
struct OneEdge {
    OneEdge(TwoTypes& t, int16_t length)
        : inside(SectorFixtures::MakeSector(*t.room, {Rectangle(0, 0, length, 3)})),
          outside(SectorFixtures::MakeSector(*t.hall, {Rectangle(0, -3, length, 0)})) {
        OutlineEdge edge(0, 0, length, 0);
        edge.inside = inside.get();
        edge.outside = outside.get();
        outline.AddEdge(edge);
    }
    // The piece laid on the north side of each cell of the edge's row.
    std::vector<int32_t> Pieces(int16_t length) {
        CellWallsMap map;
        outline.Trace(-1, -1, true, map, false, false);
        std::vector<int32_t> pieces;
        for (int16_t x = 0; x < length; ++x) pieces.push_back(map[GridPoint(x, 0)].GetSide(Orientations::North));
        return pieces;
    }

    std::shared_ptr<Sector> inside, outside;
    SectorOutline outline;
};

constexpr int32_t W = CellWalls::Wall, DS = CellWalls::DoorStart, DM = CellWalls::DoorMiddle, DE = CellWalls::DoorEnd,
                  WS = CellWalls::WindowStart, WE = CellWalls::WindowEnd;

} // namespace

TEST(CellWallsTest, TheSidesAndTheCornerFlagGiveTheCellsPiece) {
    using namespace Orientations;
    const int32_t N = CellWalls::NoPiece;
    struct Case {
        int32_t north, south, east, west;
        uint8_t concave;
        int32_t group;
        Orientation orientation;
    } cases[] = {
        {N, N, N, N, 0, CellWalls::Other, North}, // a new record
        {N, N, N, N, 1, CellWalls::ConcaveCorner, ConcaveNorthEast},
        {N, N, W, W, 0, CellWalls::OppositeSides, West},
        {W, W, N, N, 1, CellWalls::OppositeSides, North},
        {N, W, W, W, 0, CellWalls::Other, South}, // open to the north
        {W, W, W, N, 0, CellWalls::Other, East},  // open to the west
        {W, W, N, W, 0, CellWalls::Other, West},  // open to the east
        {W, N, N, N, 0, CellWalls::Other, North},
        {W, N, N, W, 1, CellWalls::ConcaveCorner, ConcaveNorthWest},
        {N, W, W, N, 1, CellWalls::ConcaveCorner, ConcaveSouthEast},
        {N, W, N, W, 1, CellWalls::ConcaveCorner, ConcaveSouthWest},
    };
    for (const Case& c : cases) {
        CellWalls cell;
        cell.SetSide(North, c.north), cell.SetSide(South, c.south);
        cell.SetSide(East, c.east), cell.SetSide(West, c.west);
        cell.SetCornerFlag(c.concave);
        EXPECT_EQ(cell.GetGroup(), c.group) << c.north << c.south << c.east << c.west << int(c.concave);
        EXPECT_EQ(cell.GetOrientation(), c.orientation) << c.north << c.south << c.east << c.west << int(c.concave);
    }
    CellWalls openings;
    Orientation side = -1;
    EXPECT_EQ(openings.GetFirstOpeningSide(side), 4);
    EXPECT_EQ(side, North);
    openings.SetSide(West, DM);
    openings.SetSide(East, WS);
    openings.SetSide(South, W);
    EXPECT_EQ(openings.CountOpeningSides(), 2);
    EXPECT_EQ(openings.GetFirstOpeningSide(side), WS); // east comes before west
    EXPECT_EQ(side, East);
    openings.SetSide(12, W); // any other code writes the north side
    EXPECT_EQ(openings.GetSide(North), W);
}

TEST(CornerTransitionTest, RightTurnsAreConvexAndNameTheCellsCorner) {
    struct Case {
        int from, to;
        bool convex;
        LegoDirection direction;
        GridPoint offset;
    } cases[] = {
        {0, 2, true, LegoDirections::NorthEast, {-1, 0}},   {0, 3, false, LegoDirections::NorthWest, {0, 0}},
        {1, 2, false, LegoDirections::SouthEast, {-1, -1}}, {1, 3, true, LegoDirections::SouthWest, {0, -1}},
        {2, 0, false, LegoDirections::NorthEast, {-1, 0}},  {2, 1, true, LegoDirections::SouthEast, {-1, -1}},
        {3, 0, true, LegoDirections::NorthWest, {0, 0}},    {3, 1, false, LegoDirections::SouthWest, {0, -1}},
    };
    for (const Case& c : cases) {
        LegoDirection direction;
        GridPoint offset;
        EXPECT_EQ(GetCornerTransition(c.from, c.to, direction, offset), c.convex) << c.from << c.to;
        EXPECT_EQ(direction, c.direction) << c.from << c.to;
        EXPECT_EQ(offset, c.offset) << c.from << c.to;
    }
    LegoDirection direction;
    GridPoint offset;
    EXPECT_FALSE(GetCornerTransition(0, 1, direction, offset)); // opposite directions make no turn
    EXPECT_EQ(direction, LegoDirections::Unspecified);
}

// A door of 3 cells needs more than its size and the margin on each side.
TEST(OutlineTraceTest, TheDoorTakesAFreePieceWithAMarginOnEachSide) {
    TwoTypes t(R"(<CONNECTION sector_a="Room" sector_b="Hall" type="door" size="3"/>)");
    {
        OneEdge four(t, 4);
        EXPECT_EQ(four.Pieces(4), (std::vector<int32_t>{W, W, W, W}));
        EXPECT_FALSE(four.outline.HasDoor());
    }
    OneEdge five(t, 5);
    EXPECT_EQ(five.Pieces(5), (std::vector<int32_t>{W, DS, DM, DE, W}));
    ASSERT_TRUE(five.outline.HasDoor());
    std::list<GridPoint> cells;
    five.outline.CollectDoorCells(cells);
    EXPECT_EQ(cells, std::list<GridPoint>{GridPoint(1, 0)});
}

// Of two equally short pieces, the door goes to the edge of the smaller key.
TEST(OutlineTraceTest, ADoorTiesGoToTheEdgeOfTheSmallerKey) {
    TwoTypes t(R"(<CONNECTION sector_a="Room" sector_b="Hall" type="door" size="2"/>)");
    auto room = SectorFixtures::MakeSector(*t.room, {Rectangle(0, 0, 6, 6)});
    auto hall = SectorFixtures::MakeSector(*t.hall, {Rectangle(6, 0, 8, 6)});
    SectorOutline outline;
    // Southward along x = 6, from z = 4 to 8 and from 0 to 4: both hold a door of 2.
    for (OutlineEdge edge : {OutlineEdge(6, 4, 6, 8), OutlineEdge(6, 0, 6, 4)}) {
        edge.inside = room.get();
        edge.outside = hall.get();
        if (outline.GetEdges().empty())
            outline.AddEdge(edge);
        else
            outline.GetEdges().push_back(edge); // kept apart, as two runs of one wall would be
    }
    outline.PlaceDoor(outline.ComputeOpeningRequirements());
    EXPECT_FALSE(outline.GetEdges().front().doorFlag);
    EXPECT_TRUE(outline.GetEdges().back().doorFlag); // key 4 * 100 + 12 against 12 * 100 + 12
    EXPECT_EQ(outline.GetEdges().back().doorPosition, 0);
}

// Windows never start on an edge's first cell nor reach its last.
TEST(OutlineTraceTest, AWindowOfTwoFitsAnEdgeOfFourOnlyAtItsSecondCell) {
    TwoTypes t(R"(<CONNECTION sector_a="Room" sector_b="Hall" type="window" size="2"/>)");
    OneEdge four(t, 4);
    EXPECT_EQ(four.Pieces(4), (std::vector<int32_t>{W, WS, WE, W}));
    OneEdge three(t, 3);
    EXPECT_EQ(three.Pieces(3), (std::vector<int32_t>{W, W, W}));
}

TEST(OutlineTraceTest, OuterWallsBelowTheGroundAndOfBalconiesHaveNoWindows) {
    TwoTypes t("");
    t.site.ground = 2;
    SectorFixtures::CurrentProject& project = t.project;
    ISectorInfo& balcony = project.AddType("Balcony", {{"is_balcony", "true"}});
    for (auto [type, floor, creates] : {std::tuple{t.room, 1, false}, {&balcony, 3, false}, {t.room, 3, true}}) {
        auto sector = SectorFixtures::MakeSector(*type, {Rectangle(0, 0, 4, 4)}, int16_t(floor));
        OutlineEdge edge(0, 0, 4, 0);
        edge.inside = sector.get();
        SectorOutline outline;
        outline.AddEdge(edge);
        const OpeningRequirements r = outline.ComputeOpeningRequirements();
        EXPECT_FALSE(r.doorNeeded);
        EXPECT_EQ(r.createWindows, creates) << type->GetName() << floor;
    }
}

// The pieces go onto the inside cells of the blueprint layer, with their
// directions, and into the registry on both sides of the wall.
TEST(OutlineTraceTest, PiecesAreLaidOnTheBlueprintAndRegisteredOnBothSides) {
    TwoTypes t(R"(<CONNECTION sector_a="Room" sector_b="Hall" type="door" size="3"/>)");
    BuildingManager& manager = BuildingManager::GetInstance();
    OneEdge five(t, 5);
    // The registry's row covers the floor's sectors: floor 2, one below the
    // ground, gets a grid over the excavation, which a sector fills.
    t.site.ground = 3;
    manager.GetExcavationArea()->SetDepth(1);
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(-5, -5, 8, 8)));
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    manager.GetSectorGrid(2)->AddSectorRectangle(Rectangle(-5, -5, 8, 8), *t.room, false);
    manager.SelectFloor(2);
    CellWallsMap map;
    five.outline.Trace(-1, 2, false, map, true, true);
    EXPECT_TRUE(map.empty());
    const SectorPieceTypes pieces(t.room);
    const LegoComponentType expected[] = {pieces.border, pieces.doorStart, pieces.doorMiddle, pieces.doorEnd};
    for (int16_t x = 0; x < 4; ++x) {
        const SiteFakes::FakeLego& cell = t.site.At(x, 2, 0);
        ASSERT_TRUE(cell.hasCurrent) << x;
        EXPECT_EQ(cell.current, SiteFakes::FakeLego::Component(expected[x], LegoDirections::North)) << x;
        EXPECT_EQ(cell.currentTag, pieces.tag) << x;
    }
    // The turn at the end, from east to south, is a convex corner in the last cell.
    EXPECT_EQ(t.site.At(4, 2, 0).current, SiteFakes::FakeLego::Component(pieces.convex, LegoDirections::NorthEast));
    EXPECT_EQ(manager.GetRegisteredObjectFacing(2, GridPoint(1, 0), 0), RegistryRow::DoorStart);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(2, GridPoint(1, -1), 4), RegistryRow::DoorStart);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(2, GridPoint(2, 0), 0), RegistryRow::DoorMiddle);
    EXPECT_EQ(manager.GetRegisteredObjectFacing(2, GridPoint(0, -1), 4), RegistryRow::Wall);
}

// With every flag off the trace finds the door, and changes nothing else.
TEST(OutlineTraceTest, ATraceWithNoFlagsOnlyPlacesTheDoor) {
    TwoTypes t(R"(<CONNECTION sector_a="Room" sector_b="Hall" type="door" size="2"/>)");
    OneEdge six(t, 6);
    CellWallsMap map;
    EXPECT_EQ(six.outline.Trace(-1, -1, false, map, false, false), 0);
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(t.site.legos.empty());
    EXPECT_TRUE(six.outline.HasDoor());
}
