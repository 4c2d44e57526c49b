// How tasks cut their zones into tiles: cells and patches, the border rings
// and their filters, exclusions, walls between sectors, free places, scaffold
// stairs, piers, piles and beams, sections, facing cells and the orders; and
// the tests of the sectors and openings around a tile that they rely on.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Jobs/TilePredicates.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/Sector.h"
#include "JobFixture.h"
#include "LogisticsTestSupport.h"
#include "model/SectorFixtures.h"
#include "Mechanics/Logistics/LogisticsServices.h"

using namespace Build;
using JobFixture::Ground;

namespace {

// One rule per way of tiling, each of one schema whose tasks have one sub-task.
std::string Rules() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> rules = {
        {"Patches", {R"(where="each" patch="2,2" order="reading_chinese")"}},
        {"Insider", {R"(where="each_insider")"}},
        {"External", {R"(where="each_external")"}},
        {"Ring", {R"(where="boundary_wall_outer")"}},
        {"Even", {R"(where="boundary_wall_outer_even")"}},
        {"Odd", {R"(where="boundary_wall_outer_odd")"}},
        {"BelowHall", {R"(where="each" floor_work_modifier="1" exclude_from_tiling="#Hall")"}},
        {"SameHall", {R"(where="each" floor_work_modifier="1" exclude_from_tiling="Hall")"}},
        {"AllFixed", {R"(where="each" exclude_from_tiling="%all_fixed%")"}},
        {"NoOffice", {R"(where="each" exclude_from_tiling="Office")"}},
        {"InnerWalls", {R"(where="internal_wall_inner")"}},
        {"OuterWalls", {R"(where="internal_wall_outer")"}},
        {"Shaft", {R"(where="free_near_shaft")"}},
        {"InsideStairs", {R"(where="scaffold_inside_stairs")"}},
        {"Frame", {R"(where="piers")", R"(where="between_beam")"}},
        {"Piles", {R"(where="foundation_piles")"}},
        {"Delivery", {R"(where="nearest_delivery" patch="3,1")"}},
        {"Probe", {R"(where="once")"}},
        {"Cross", {R"(where="cross_beam")"}},
        {"InternalPiers", {R"(where="piers_internal")"}},
        {"Formwork", {R"(where="banch_enveloppe_walls")"}},
    };
    std::string xml;
    for (const auto& [name, tasks] : rules) {
        xml += "<RULE name=\"" + name + "\"><SCHEMA name=\"s\">";
        for (size_t i = 0; i < tasks.size(); ++i)
            xml +=
                "<TASK name=\"t" + std::to_string(i) + "\" " + tasks[i] + "><SUBTASK name=\"u\" weight=\"1\"/></TASK>";
        xml += "</SCHEMA></RULE>";
    }
    return xml;
}

using Cell = std::tuple<int, int, int>; // x, z, side

struct TilingLevel : JobFixture::Level {
    TilingLevel() : Level(Rules()) { floors.project.AddType("Yard", {{"inside", "false"}}); }
    // The job trees hold their elements both ways; no task master takes these apart.
    ~TilingLevel() {
        for (const auto& job : made) job->DropSchemas();
    }

    std::shared_ptr<Sector> Room(const std::string& type, const Rectangle& r) { return Trace(type, r); }
    // The floor's sectors classify their cells once the drawing is done, as a validation does.
    void CommitSectors() {
        for (int i = 0; i < grid->GetSectorCount(); ++i) grid->GetSectorByIndex(i)->Commit();
    }
    std::shared_ptr<Job> OverZone(const std::string& rule, const Rectangle& zone) {
        CommitSectors();
        auto job = std::make_shared<Job>(architect->GetMetaJob(rule), Ground, Job::Rectangles{zone}, 0);
        job->CreateSchemas(*architect);
        made.push_back(job);
        return job;
    }
    std::shared_ptr<Job> OverSectors(const std::string& rule, const Job::Sectors& sectors) {
        CommitSectors();
        auto job = std::make_shared<Job>(architect->GetMetaJob(rule), Ground, sectors, 0);
        job->CreateSchemas(*architect);
        made.push_back(job);
        return job;
    }
    // The tiles of the job's task of that name; none when it made no tile.
    static Task::Tiles TilesOf(const Job& job, const std::string& task = "t0") {
        for (const auto& schema : job.GetSchemas())
            for (const auto& t : schema->GetTasks())
                if (t->GetMetaTask().name == task) return t->GetTiles();
        return {};
    }
    static std::shared_ptr<Task> FirstTask(const Job& job) { return job.GetSchemas().front()->GetTasks().front(); }

    std::vector<std::shared_ptr<Job>> made;
};

// The one-cell tiles as (x, z, side), in order.
std::vector<Cell> Cells(const Task::Tiles& tiles) {
    std::vector<Cell> cells;
    for (const auto& t : tiles) cells.emplace_back(t->GetOrigin().x, t->GetOrigin().z, t->GetId());
    return cells;
}

std::vector<Cell> Sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::shared_ptr<Tile> CellTile(int16_t x, int16_t z, int32_t side) {
    auto tile = std::make_shared<Tile>(GridPoint(x, z), Tile::PresenceWords{}, GridPoint(1, 1), side, std::string());
    tile->SetCell(GridPoint(x, z), true, side, 0, 0);
    return tile;
}

// Registers the kind on the registry side that "beside the cell toward the
// lego direction" reads.
void RegisterBeside(int32_t kind, const GridPoint& cell, int32_t direction) {
    static const Orientation sides[8] = {0, 3, 1, 2, 0, 0, 1, 1};
    auto& manager = BuildingConstruction::BuildingManager::GetInstance();
    manager.SelectFloor(Ground);
    manager.RegisterObject(kind, cell, sides[direction]);
}

} // namespace

TEST(TilingTest, CellsAndPatches) {
    TilingLevel level;
    // 2 x 2 patches over 3 x 3 cells, column by column.
    const auto patches = TilingLevel::TilesOf(*level.OverZone("Patches", Rectangle(0, 0, 3, 3)));
    ASSERT_EQ(patches.size(), 4u);
    const GridPoint origins[4] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    const int counts[4] = {4, 2, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(patches[i]->GetOrigin(), origins[i]);
        EXPECT_EQ(patches[i]->GetWidth(), 2);
        EXPECT_EQ(patches[i]->GetDepth(), 2);
        EXPECT_EQ(patches[i]->CountPresentCells(), counts[i]);
    }
    EXPECT_EQ(Cells(TilingLevel::TilesOf(*level.OverZone("Insider", Rectangle(0, 0, 3, 3)))),
              (std::vector<Cell>{{1, 1, SideFloor}}));
    EXPECT_TRUE(TilingLevel::TilesOf(*level.OverZone("Insider", Rectangle(0, 0, 2, 2))).empty());
}

// The cells round a zone in the dig's corner out to its slope band's
// width, by the dig's kind, but the dug ones (the level's plot is dug).
TEST(TilingTest, ExternalCellsReachOverTheSlopeBandOfTheDigsKind) {
    TilingLevel level;
    ExcavationArea& dig = *BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea();
    const std::string kind = dig.GetKindName();
    const Rectangle corner(28, 28, 30, 30);
    ASSERT_EQ(corner.x1, JobFixture::Plot.x1);
    for (const auto& [name, band] : {std::pair<const char*, int>{"talus", 2}, {"vertical", 1}}) {
        SCOPED_TRACE(name);
        dig.SetKind(name);
        std::vector<Cell> expected;
        for (int x = 28 - band; x < 30 + band; ++x)
            for (int z = 28 - band; z < 30 + band; ++z)
                if (x >= 30 || z >= 30) expected.emplace_back(x, z, SideFloor);
        EXPECT_EQ(Sorted(Cells(TilingLevel::TilesOf(*level.OverZone("External", corner)))), Sorted(expected));
    }
    dig.SetKind(kind);
}

// The ring just outside a zone of no sector faces away from it; the even and
// odd kinds keep every second tile of it.
TEST(TilingTest, TheRingAroundAZoneAndItsThinning) {
    TilingLevel level;
    const auto ring = Cells(TilingLevel::TilesOf(*level.OverZone("Ring", Rectangle(5, 5, 7, 7))));
    EXPECT_EQ(Sorted(ring), Sorted({{4, 4, SideNorthWest},
                                    {5, 4, SideNorth},
                                    {6, 4, SideNorth},
                                    {7, 4, SideNorthEast},
                                    {4, 5, SideWest},
                                    {4, 6, SideWest},
                                    {7, 5, SideEast},
                                    {7, 6, SideEast},
                                    {4, 7, SideSouthWest},
                                    {5, 7, SideSouth},
                                    {6, 7, SideSouth},
                                    {7, 7, SideSouthEast}}));
    std::vector<Cell> even, odd;
    for (size_t i = 0; i < ring.size(); ++i) (i % 2 ? odd : even).push_back(ring[i]);
    EXPECT_EQ(Cells(TilingLevel::TilesOf(*level.OverZone("Even", Rectangle(5, 5, 7, 7)))), even);
    EXPECT_EQ(Cells(TilingLevel::TilesOf(*level.OverZone("Odd", Rectangle(5, 5, 7, 7)))), odd);
}

// Ring cells in no sector face the open site and stay; those in an inside
// sector facing into it are hidden walls.
TEST(TilingTest, BoundaryTilesFacingAnInsideSectorAreHidden) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(10, 10, 14, 14));
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverSectors("Ring", {office})).size(), 20u);
    level.Room("Hall", Rectangle(14, 10, 18, 14));
    const auto tiles = Cells(TilingLevel::TilesOf(*level.OverSectors("Ring", {office})));
    EXPECT_EQ(tiles.size(), 16u);
    for (const Cell& c : tiles) EXPECT_FALSE(std::get<0>(c) == 14 && std::get<2>(c) == SideEast);
}

TEST(TilingTest, ExcludedSectorsLeaveTheZone) {
    TilingLevel level;
    level.Room("Hall", Rectangle(4, 0, 8, 4));
    // "#" names the floor below the work floor, here the ground floor.
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("BelowHall", Rectangle(0, 0, 8, 4))).size(), 16u);
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("SameHall", Rectangle(0, 0, 8, 4))).size(), 32u);
    // Every fixed element of an office (stairs of 2 x 3 cells), but not the office.
    const auto office = level.Room("Office", Rectangle(0, 4, 8, 8));
    office->AddFixedSector(SectorFixtures::MakeFixed(*level.floors.stairs, 1, 5, Ground));
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("AllFixed", Rectangle(0, 4, 10, 8))).size(), 34u);
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("NoOffice", Rectangle(0, 4, 10, 8))).size(), 8u);
    EXPECT_TRUE(SectorHasItemAt(*office, *CellTile(2, 7, SideFloor)));
    EXPECT_FALSE(SectorHasItemAt(*office, *CellTile(3, 7, SideFloor)));
}

// Two inside sectors side by side: mode 0 keeps the face of the western one,
// mode 2 both faces of their wall.
TEST(TilingTest, WallsBetweenSectorsBySideMode) {
    TilingLevel level;
    level.Room("Office", Rectangle(0, 0, 4, 4));
    level.Room("Hall", Rectangle(4, 0, 8, 4));
    const std::vector<Cell> west{{3, 0, SideEast}, {3, 1, SideEast}, {3, 2, SideEast}, {3, 3, SideEast}};
    std::vector<Cell> both = west;
    for (int z = 0; z < 4; ++z) both.emplace_back(4, z, SideWest);
    EXPECT_EQ(Sorted(Cells(TilingLevel::TilesOf(*level.OverZone("InnerWalls", Rectangle(0, 0, 8, 4))))), west);
    EXPECT_EQ(Sorted(Cells(TilingLevel::TilesOf(*level.OverZone("OuterWalls", Rectangle(0, 0, 8, 4))))), Sorted(both));
    // A zone over the eastern sector alone: its faces only.
    EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("OuterWalls", Rectangle(4, 0, 8, 4))).size(), 4u);
}

// A free place is an interior wall cell, never one reserved before nor one beside a door.
TEST(TilingTest, FreePlacesSkipReservedCellsAndDoors) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(0, 0, 4, 4));
    level.Room("Hall", Rectangle(4, 0, 8, 4));
    auto chosen = [&] { return Cells(TilingLevel::TilesOf(*level.OverSectors("Shaft", {office}))); };
    EXPECT_EQ(chosen(), (std::vector<Cell>{{3, 0, SideEast}}));
    EXPECT_FALSE(level.Manager().IsPlacementCellFree(Ground, GridPoint(3, 0)));
    // A door on the east side of (3, 1).
    RegisterBeside(3, GridPoint(3, 1), LegoDirections::East);
    EXPECT_EQ(chosen(), (std::vector<Cell>{{3, 2, SideEast}}));
    EXPECT_EQ(chosen(), (std::vector<Cell>{{3, 3, SideEast}}));
    EXPECT_TRUE(chosen().empty());
}

TEST(TilingTest, ScaffoldStairsRunFromCornersAlongThreeSideCellsOrMore) {
    TilingLevel level;
    const auto stairs = TilingLevel::TilesOf(*level.OverZone("InsideStairs", Rectangle(0, 0, 10, 6)));
    ASSERT_EQ(stairs.size(), 20u);
    // From the north-west corner southward, one cell in, the fifth part at the
    // corner; the flights of neighbouring corners cross near them.
    std::set<std::tuple<int, int, int, int>> parts; // x, z, side, lego
    for (const auto& t : stairs)
        parts.emplace(t->GetOrigin().x, t->GetOrigin().z, t->GetId(), t->GetCellValue2(t->GetOrigin()));
    const int32_t flight[5] = {174, 176, 177, 178, 179};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(parts.count({1, 5 - k, SideEast, flight[k]})) << k;
    // From the south-east corner northward.
    EXPECT_TRUE(parts.count({8, 0, SideWest, 174}));
    struct Case {
        Rectangle zone;
        size_t flights;
    };
    const Case cases[] = {{Rectangle(0, 0, 5, 5), 4}, {Rectangle(0, 0, 4, 4), 0}, {Rectangle(0, 0, 5, 4), 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TilingLevel::TilesOf(*level.OverZone("InsideStairs", c.zone)).size(), 5 * c.flights)
            << c.zone.x1 << "x" << c.zone.z1;
}

// A 7 x 4 room: piers at its corners and one along each long side, each
// recorded once; beams between the neighbouring piers of its walls.
TEST(TilingTest, PiersAndTheBeamsBetweenThem) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(0, 0, 7, 4));
    const auto job = level.OverSectors("Frame", {office});
    EXPECT_EQ(Sorted(Cells(TilingLevel::TilesOf(*job, "t0"))), Sorted({{0, 0, SideNorthWest},
                                                                       {3, 0, SideNorth},
                                                                       {6, 0, SideNorthEast},
                                                                       {0, 3, SideSouthWest},
                                                                       {3, 3, SideSouth},
                                                                       {6, 3, SideSouthEast}}));
    EXPECT_EQ(level.Manager().GetPiers(Ground).size(), 6u);
    std::set<std::tuple<int, int, int, int, int>> beams; // x, z, width, depth, side
    for (const auto& t : TilingLevel::TilesOf(*job, "t1")) {
        beams.emplace(t->GetOrigin().x, t->GetOrigin().z, t->GetWidth(), t->GetDepth(), t->GetId());
        EXPECT_EQ(t->CountPresentCells(), t->GetWidth() * t->GetDepth());
    }
    // The one from (3, 0) to (3, 4) crosses the room and is dropped.
    EXPECT_EQ(beams,
              (std::set<std::tuple<int, int, int, int, int>>{{0, 0, 3, 1, SideNorth},
                                                             {3, 0, 4, 1, SideNorth},
                                                             {0, 4, 3, 1, SideNorth},
                                                             {3, 4, 4, 1, SideNorth},
                                                             {0, 0, 1, 4, SideWest},
                                                             {7, 0, 1, 4, SideWest}}));
}

TEST(TilingTest, FoundationPilesAtTheExtremesOfTheShrunkZone) {
    TilingLevel level;
    EXPECT_EQ(Sorted(Cells(TilingLevel::TilesOf(*level.OverZone("Piles", Rectangle(0, 0, 6, 5))))),
              Sorted({{1, 1, SideNorth}, {4, 1, SideNorth}, {1, 3, SideNorth}, {4, 3, SideNorth}}));
    // Nothing is left once shrunk: no pile.
    EXPECT_TRUE(TilingLevel::TilesOf(*level.OverZone("Piles", Rectangle(0, 0, 2, 2))).empty());
}

// The convex corner nearest to the delivery area that holds the patch, lying
// or turned; none without a delivery area.
TEST(TilingTest, TheNearestDeliveryPatch) {
    TilingLevel level;
    EXPECT_TRUE(TilingLevel::TilesOf(*level.OverZone("Delivery", Rectangle(0, 0, 2, 6))).empty());
    LogisticsTest::TestStorage delivery(*level.floors.logistics.logistics, true, true,
                                        Tarnwick::Vector3D<float>(5.0f, 0.0f, 105.0f));
    const IMaterialStorage* previous = LogisticsServices::Get().deliveryArea;
    LogisticsServices::Get().deliveryArea = &delivery;
    // The south corners are nearer but hold no 3 x 1 patch either way; the
    // north-west one holds it turned, along the wall.
    const auto tiles = TilingLevel::TilesOf(*level.OverZone("Delivery", Rectangle(0, 0, 2, 6)));
    LogisticsServices::Get().deliveryArea = previous;
    ASSERT_EQ(tiles.size(), 1u);
    const Tile& patch = *tiles.front();
    EXPECT_EQ(patch.GetOrigin(), GridPoint(0, 0));
    EXPECT_EQ(patch.GetWidth(), 1);
    EXPECT_EQ(patch.GetDepth(), 3);
    EXPECT_EQ(patch.GetId(), SideNorthWest);
    EXPECT_EQ(patch.GetCellValue(GridPoint(0, 0)), SideNorthWest);
    EXPECT_EQ(patch.GetCellValue(GridPoint(0, 1)), SideWest);
    EXPECT_EQ(patch.GetCellValue(GridPoint(0, 2)), SideSouthWest);
}

// A room with a side on the open site has no internal pier.
TEST(TilingTest, InternalPiersStayOffTheOutside) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(0, 0, 7, 4));
    EXPECT_TRUE(TilingLevel::TilesOf(*level.OverSectors("InternalPiers", {office})).empty());
}

// Each face of the envelope's wall paired with the cell across it: the ring's
// 16 cells and the zone's 8 border cells, each in one tile.
TEST(TilingTest, FormworkPairsTheFacesOfAWall) {
    TilingLevel level;
    const auto tiles = TilingLevel::TilesOf(*level.OverZone("Formwork", Rectangle(5, 5, 8, 8)));
    int cells = 0;
    for (const auto& t : tiles) cells += t->CountPresentCells();
    EXPECT_EQ(cells, 24);
    auto at = [&](int16_t x, int16_t z) -> const Tile& {
        const auto found =
            std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t->GetOrigin() == GridPoint(x, z); });
        if (found == tiles.end()) throw std::out_of_range("no tile there");
        return **found;
    };
    // The north wall's middle: the outer face and the inner one, of the inner's side.
    const Tile& north = at(6, 4);
    EXPECT_EQ(north.GetWidth(), 1);
    EXPECT_EQ(north.GetDepth(), 2);
    EXPECT_EQ(north.GetId(), SideSouth);
    EXPECT_EQ(north.GetCellValue(GridPoint(6, 4)), SideNorth);
    EXPECT_EQ(north.GetCellValue(GridPoint(6, 5)), SideSouth);
    EXPECT_EQ(north.GetCellValue2(GridPoint(6, 5)), 572);
    const Tile& west = at(4, 6);
    EXPECT_EQ(west.GetWidth(), 2);
    EXPECT_EQ(west.GetDepth(), 1);
    EXPECT_EQ(west.GetId(), SideEast);
}

// Two piers three cells apart down the wall between two rooms, the first
// with every neighbour in a room: one cross beam, unless a door is in its way.
TEST(TilingTest, CrossBeamsJoinPiersAlongTheRooms) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(0, 0, 4, 8));
    const auto hall = level.Room("Hall", Rectangle(4, 0, 8, 8));
    level.Manager().GetPiers(Ground) = {{4, 1, SideNorthWest}, {4, 4, SideNorthWest}};
    const auto beams = TilingLevel::TilesOf(*level.OverSectors("Cross", {office, hall}));
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0]->GetOrigin(), GridPoint(4, 1));
    EXPECT_EQ(beams[0]->GetWidth(), 1);
    EXPECT_EQ(beams[0]->GetDepth(), 3);
    EXPECT_EQ(beams[0]->GetId(), SideWest);
    RegisterBeside(3, GridPoint(4, 2), LegoDirections::West);
    EXPECT_TRUE(TilingLevel::TilesOf(*level.OverSectors("Cross", {office, hall})).empty());
}

// ---- list operations

TEST(TilingListTest, SectionsGroupARunAlongTheirGrid) {
    auto run = [] {
        Task::Tiles tiles;
        for (int16_t x = 0; x < 6; ++x) tiles.push_back(CellTile(x, 0, SideNorth));
        return tiles;
    };
    auto shape = [](const Task::Tiles& tiles) {
        std::vector<std::tuple<int, int, int>> out; // x, width, present cells
        for (const auto& t : tiles) out.emplace_back(t->GetOrigin().x, t->GetWidth(), t->CountPresentCells());
        return out;
    };
    Task::Tiles aligned = run();
    Task::MergeIntoSections(GridPoint(0, 0), aligned, 3, 1);
    EXPECT_EQ(shape(aligned), (std::vector<std::tuple<int, int, int>>{{0, 3, 3}, {3, 3, 3}}));
    Task::Tiles shifted = run();
    Task::MergeIntoSections(GridPoint(-1, 0), shifted, 3, 1);
    EXPECT_EQ(shape(shifted), (std::vector<std::tuple<int, int, int>>{{-1, 3, 2}, {2, 3, 3}, {5, 1, 1}}));
    EXPECT_EQ(shifted[0]->GetCellValue(GridPoint(0, 0)), SideNorth);
    Task::Tiles one{CellTile(4, 4, SideEast)};
    const auto alone = one.front();
    Task::MergeIntoSections(GridPoint(0, 0), one, 3, 1);
    EXPECT_EQ(one, Task::Tiles{alone});
    // A cell reaching past the section it joins stays in its own tile.
    auto wide = std::make_shared<Tile>(GridPoint(0, 2), Tile::PresenceWords{}, GridPoint(2, 1), SideNorth, "");
    wide->FillAll(true, SideNorth);
    Task::Tiles column{CellTile(0, 0, SideWest), CellTile(0, 1, SideWest), wide};
    Task::MergeIntoSections(GridPoint(0, 0), column, 3, 1);
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]->CountPresentCells(), 3);
    EXPECT_EQ(column[1], wide);
    EXPECT_TRUE(wide->GetCell(GridPoint(1, 2)));
    EXPECT_FALSE(wide->GetCell(GridPoint(0, 2)));
    // Two cells thick: the parallel line's lone cell joins the section it lies in.
    Task::Tiles thick{CellTile(0, 0, SideNorth), CellTile(1, 0, SideNorth), CellTile(1, 1, SideSouth)};
    Task::MergeIntoSections(GridPoint(0, 0), thick, 3, 2);
    ASSERT_EQ(thick.size(), 1u);
    EXPECT_EQ(thick[0]->CountPresentCells(), 3);
    EXPECT_EQ(thick[0]->GetDepth(), 2);
}

TEST(TilingListTest, LaterTilesLoseTheCellsFacingEarlierOnes) {
    struct Case {
        int32_t firstSide;
        GridPoint second;
        int32_t secondSide;
        bool kept;
    };
    const Case cases[] = {
        {SideEast, {1, 0}, SideWest, false},    {SideWest, {-1, 0}, SideEast, false},
        {SideNorth, {0, -1}, SideNorth, false}, {SideSouth, {0, 1}, SideSouth, false},
        {SideEast, {1, 0}, SideEast, true},     {SideNorth, {0, -1}, SideSouth, true},
        {SideFloor, {1, 0}, SideWest, true},    {SideEast, {2, 0}, SideWest, true},
    };
    for (const Case& c : cases) {
        Task::Tiles tiles{CellTile(0, 0, c.firstSide), CellTile(c.second.x, c.second.z, c.secondSide)};
        Task::RemoveFacingCells(tiles);
        EXPECT_EQ(tiles.size(), c.kept ? 2u : 1u) << c.firstSide << " " << c.secondSide;
    }
}

TEST(TilingListTest, TheQuartersOrderGoesOutwardFromTheMiddle) {
    Task::Tiles tiles;
    for (int16_t x = 0; x < 4; ++x)
        for (int16_t z = 0; z < 4; ++z) tiles.push_back(CellTile(x, z, SideFloor));
    Task::OrderTilesByQuarters(tiles, {Rectangle(0, 0, 4, 4)});
    ASSERT_EQ(tiles.size(), 16u);
    const std::vector<Cell> order = Cells(tiles);
    EXPECT_EQ(std::vector<Cell>(order.begin(), order.begin() + 8), (std::vector<Cell>{{1, 1, SideNorth},
                                                                                      {1, 0, SideNorth},
                                                                                      {0, 1, SideNorth},
                                                                                      {0, 0, SideNorth},
                                                                                      {1, 2, SideWest},
                                                                                      {0, 2, SideWest},
                                                                                      {1, 3, SideWest},
                                                                                      {0, 3, SideWest}}));
    EXPECT_EQ(order[8], Cell(2, 1, SideEast));
    EXPECT_EQ(order[12], Cell(2, 2, SideSouth));
    // One origin twice: the later tile stays; a zone of one cell is all south-east.
    const auto later = CellTile(0, 0, SideFloor);
    Task::Tiles twice{CellTile(0, 0, SideFloor), later, CellTile(3, 3, SideFloor)};
    Task::OrderTilesByQuarters(twice, {Rectangle(0, 0, 1, 1)});
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0], later);
    EXPECT_EQ(Cells(twice), (std::vector<Cell>{{0, 0, SideSouth}, {3, 3, SideSouth}}));
}

TEST(TilingListTest, AlongTheWallsEachTileIsFollowedByItsNeighbour) {
    Task::Tiles tiles{CellTile(0, 0, SideNorth), CellTile(5, 0, SideNorth), CellTile(2, 0, SideNorth),
                      CellTile(1, 0, SideNorth)};
    Task::OrderTilesAlongWalls(tiles);
    EXPECT_EQ(Cells(tiles), (std::vector<Cell>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 0}}));
}

// ---- the tests around a tile

// Office and Hall inside, the Yard not; the Office's job probes its cells.
struct ProbeLevel : TilingLevel {
    ProbeLevel() {
        office = Room("Office", Rectangle(0, 0, 4, 4));
        yard = Room("Yard", Rectangle(4, 0, 8, 4));
        hall = Room("Hall", Rectangle(0, 4, 4, 8));
        job = OverSectors("Probe", {office});
        task = FirstTask(*job);
    }
    std::shared_ptr<Sector> office, yard, hall;
    std::shared_ptr<Job> job;
    std::shared_ptr<Task> task;
};

TEST(TilePlacementTest, WallsBetweenSectorsAndTheSectorsAround) {
    ProbeLevel level;
    const Task& task = *level.task;
    struct Case {
        GridPoint cell;
        int32_t side;
        bool between;
    };
    const Case cases[] = {
        {{3, 1}, SideEast, false},                               // inside toward a sector that is not
        {{4, 1}, SideWest, true},                                // not inside toward any sector
        {{1, 3}, SideSouth, true},                               // inside toward inside
        {{1, 0}, SideNorth, false}, {{1, -1}, SideNorth, false}, // in no sector, toward the open site
        {{1, -1}, SideSouth, true},                              // in no sector, toward a sector
    };
    for (const Case& c : cases)
        EXPECT_EQ(task.IsWallBetweenSectors(*CellTile(c.cell.x, c.cell.z, c.side)), c.between)
            << c.cell.x << "," << c.cell.z;
    EXPECT_EQ(task.GetSectorBeyond(*CellTile(3, 1, SideEast)), level.yard);
    EXPECT_EQ(task.GetSectorBeyond(*CellTile(3, 1, SideNorth)), level.office);
    EXPECT_TRUE(task.IsSurroundedBySectors(GridPoint(3, 3)));
    EXPECT_FALSE(task.IsSurroundedBySectors(GridPoint(3, 0)));
    EXPECT_TRUE(task.HasNeighbourWithoutSector(GridPoint(0, 2)));
    EXPECT_FALSE(task.HasNeighbourWithoutSector(GridPoint(3, 3)));
    bool south = false, east = false;
    EXPECT_TRUE(task.IsOnSectorBorder(GridPoint(3, 3), south, east));
    EXPECT_TRUE(south && east);
    EXPECT_TRUE(task.IsOnSectorBorder(GridPoint(0, 1), south, east));
    EXPECT_FALSE(south || east);
    EXPECT_FALSE(task.IsOnSectorBorder(GridPoint(1, 1), south, east));
    EXPECT_FALSE(IsCornerOutsideSectors(GridPosition(1, Ground, 1), LegoDirections::SouthEast));
    EXPECT_TRUE(IsCornerOutsideSectors(GridPosition(3, Ground, 3), LegoDirections::SouthEast));
}

TEST(TilePlacementTest, BuddiesLieInTheSameBlockOfCells) {
    struct Case {
        GridPoint pending, candidate;
        bool buddies;
    };
    const Case cases[] = {
        {{1, 0}, {2, 0}, false}, {{2, 0}, {3, 0}, true},  {{0, 1}, {0, 2}, false},
        {{0, 2}, {0, 3}, true},  {{2, 2}, {3, 3}, false}, {{2, 0}, {4, 0}, false},
    };
    for (const Case& c : cases) {
        const Task::Tiles pending{CellTile(c.pending.x, c.pending.z, SideNorth)};
        const auto candidate = CellTile(c.candidate.x, c.candidate.z, SideNorth);
        EXPECT_EQ(Task::HasBuddy(GridPoint(0, 0), 2, pending, *candidate), c.buddies);
        if (c.buddies)
            EXPECT_EQ(Task::FindBuddy(GridPoint(0, 0), 2, pending, *candidate), pending.front());
        else
            EXPECT_THROW(Task::FindBuddy(GridPoint(0, 0), 2, pending, *candidate), Task::NoBuddyFound);
    }
    EXPECT_TRUE(TileFollows(*CellTile(0, 0, SideNorth), *CellTile(1, 0, SideNorth)));
    EXPECT_FALSE(TileFollows(*CellTile(0, 0, SideNorth), *CellTile(1, 1, SideNorth)));
    EXPECT_FALSE(TileFollows(*CellTile(0, 0, SideNorth), *CellTile(2, 0, SideNorth)));
}

TEST(TilePlacementTest, OpeningsBesideATile) {
    ProbeLevel level;
    // A door on the east side of (3, 1), a window on the north side of (1, 0).
    RegisterBeside(3, GridPoint(3, 1), LegoDirections::East);
    RegisterBeside(6, GridPoint(1, 0), LegoDirections::North);
    EXPECT_TRUE(HasRegisteredOpening(Ground, *CellTile(3, 1, SideEast), false));
    EXPECT_FALSE(HasRegisteredOpening(Ground, *CellTile(3, 2, SideEast), false));
    EXPECT_TRUE(HasRegisteredWallBeside(Ground, *CellTile(3, 1, SideEast)));
    EXPECT_TRUE(HasRegisteredWallBeside(Ground, *CellTile(3, 1, SideNorthEast)));
    EXPECT_FALSE(HasRegisteredWallBeside(Ground, *CellTile(3, 1, SideFloor)));
    EXPECT_TRUE(HasRegisteredWindow(Ground, *CellTile(1, 0, SideNorth), false));
    EXPECT_FALSE(HasRegisteredOpening(Ground, *CellTile(1, 0, SideNorth), false));
    // Blueprint marks: 3 a door, 4 a window.
    level.floors.site.At(2, Ground, 3).SetSubtype(4);
    Tile strip(GridPoint(0, 3), Tile::PresenceWords{}, GridPoint(4, 1), SideSouth, "");
    strip.FillAll(true, SideSouth);
    EXPECT_TRUE(HasBlueprintSubtype(4, Ground, strip));
    EXPECT_FALSE(HasBlueprintSubtype(3, Ground, strip));
    strip.SetCell(GridPoint(2, 3), false, 0, 0, 0);
    EXPECT_FALSE(HasBlueprintSubtype(4, Ground, strip));
}

TEST(TilePlacementTest, PiersAndTheItemsOfASector) {
    ProbeLevel level;
    const auto tile = CellTile(2, 2, SideNorthWest);
    EXPECT_FALSE(IsPierCell(Ground, *tile));
    RecordPier(*tile, Ground);
    EXPECT_TRUE(IsPierCell(Ground, *tile));
    ASSERT_EQ(level.Manager().GetPiers(Ground).size(), 1u);
    EXPECT_EQ(level.Manager().GetPiers(Ground).front().id, SideNorthWest);
    EXPECT_FALSE(SectorHasItemAt(*level.office, *tile));
}

// Piers along the wall between the Office and the Hall (x = 4 here being the
// Hall's west column), and one inside the Office.
TEST(TilePlacementTest, BeamPartnersThreeOrFourCellsAway) {
    TilingLevel level;
    const auto office = level.Room("Office", Rectangle(0, 0, 4, 8));
    const auto hall = level.Room("Hall", Rectangle(4, 0, 8, 8));
    const auto task = TilingLevel::FirstTask(*level.OverSectors("Probe", {office, hall}));
    struct Case {
        int32_t side;
        Task::PierList piers;
        bool found, longSpan;
    };
    const Case cases[] = {
        // A short partner after a long one wins.
        {SideSouth, {{4, 1, SideNorthWest}, {4, 5, SideNorthWest}, {4, 4, SideNorthWest}}, true, false},
        {SideSouth, {{4, 1, SideNorthWest}, {4, 5, SideNorthWest}}, true, true},
        {SideNorth, {{4, 5, SideNorthWest}, {4, 2, SideNorthWest}}, true, false},
        // Only the piers after the current one are looked at.
        {SideSouth, {{4, 4, SideNorthWest}, {4, 1, SideNorthWest}}, false, true},
        // A cell between off every outline ends the walk, before a later short partner.
        {SideEast, {{1, 1, SideNorthWest}, {5, 1, SideNorthWest}, {4, 1, SideNorthWest}}, false, true},
        // Neither cell surrounded by sectors: passed over.
        {SideSouth, {{0, 1, SideNorthWest}, {0, 4, SideNorthWest}}, false, true},
    };
    for (const Case& c : cases) {
        bool longSpan = !c.longSpan;
        EXPECT_EQ(task->FindBeamPartner(c.side, 0, c.piers, longSpan), c.found) << c.piers.size();
        EXPECT_EQ(longSpan, c.longSpan);
    }
}
