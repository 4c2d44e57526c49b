// What a sector puts on the site and derives from its outline: its plan
// marks, its wall runs with the sector across each, the supply area of a
// committed sector, the cells left for decorations, the windows it keeps,
// and the queries over its walls.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "LogisticsTestSupport.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/RegistryRow.h"
#include "Construction/Sectors/DecorableWindow.h"
#include "Construction/Sectors/SectorArea.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Mechanics/Projects/Project.h"
#include "TestFiles.h"
#include "model/GeometryPrinters.h"
#include "model/SectorFixtures.h"
#include "model/SiteFakes.h"

using namespace Build;
using BuildingConstruction::BuildingManager;
using BuildingConstruction::RegistryRow;
using SectorFixtures::MakeSector;

namespace {

// The tests' project, read from a file so that it has its connexions: rooms
// that open onto each other, halls, balconies; the ground floor is 5.
struct Types {
    Types() {
        site.ground = 5;
        dir.Write("types.xml", R"(<T>
            <SECTOR name="Room" category="SectorHome" allow_balcony="true"/>
            <SECTOR name="Hall" category="SectorPublic" inside="false" external="true"/>
            <SECTOR name="Balcony" category="SectorHome" is_balcony="true" inside="false"/>
            <CONNECTION sector_a="Room" sector_b="Room" type="door" size="1"/>
            <CONNECTION sector_a="Room" sector_b="Hall" type="door" size="3"/></T>)");
        project.ReadSectorTypes(dir.File("types.xml"));
        room = &project.GetSectorInfo("Room");
        hall = &project.GetSectorInfo("Hall");
        balcony = &project.GetSectorInfo("Balcony");
    }
    ~Types() { BuildingManager::DeleteInstance(); }

    // Sectors side by side in one area, with their outlines and doors.
    void Walls(SectorArea& area, std::initializer_list<std::shared_ptr<Sector>> sectors) {
        for (const auto& s : sectors) area.AddSector(s);
        area.RebuildCellIndex();
        Sector::FixedSectors fixed;
        for (const auto& s : sectors) s->RebuildWallRuns(area.GetCellGrid());
        for (const auto& s : sectors) s->BuildWalls(fixed, false, false);
    }
    static BuildingManager& Manager() { return BuildingManager::GetInstance(); }

    LogisticsTest::LevelLogistics logistics;
    TestFiles::TempDir dir;
    SiteFakes::FakeSite site;
    SectorFixtures::RecordingServices services;
    SectorFixtures::CurrentProject project;
    ISectorInfo *room, *hall, *balcony;
};

} // namespace

TEST(SectorSiteTest, FloorMarksCoverTheZoneButTheCellsOverAStackedFootprint) {
    Types t;
    auto sector = MakeSector(*t.room, {Rectangle(0, 0, 3, 2)});
    t.site.At(2, 2, 1).SetSettledTag(SectorGrid::StackedZoneTag);
    sector->DrawFloorMarks();
    const SectorPieceTypes pieces(t.room);
    for (int16_t z = 0; z < 2; ++z)
        for (int16_t x = 0; x < 3; ++x) {
            const SiteFakes::FakeLego& cell = t.site.At(x, 2, z);
            EXPECT_EQ(cell.hasCurrent, !(x == 2 && z == 1)) << x << z;
            if (cell.hasCurrent) {
                EXPECT_EQ(cell.current, SiteFakes::FakeLego::Component(pieces.border, LegoDirections::Unspecified));
            }
        }
}

// The wall runs close: each one ends where another starts, and knows the sector across.
TEST(SectorSiteTest, WallRunsCloseAndTellTheSectorAcrossThem) {
    Types t;
    SectorArea area(2);
    auto a = MakeSector(*t.room, {Rectangle(0, 0, 4, 4)});
    auto hall = MakeSector(*t.hall, {Rectangle(4, 0, 8, 4)});
    t.Walls(area, {a, hall});
    int total = 0, alongHall = 0;
    for (const SectorOutline& run : a->GetWallRuns()) {
        bool continued = false;
        for (const SectorOutline& other : a->GetWallRuns())
            continued = continued || other.GetStartPoint() == run.GetEndPoint();
        EXPECT_TRUE(continued);
        total += run.GetTotalLength();
        if (run.GetOutside() == hall.get()) alongHall += run.GetTotalLength();
    }
    EXPECT_EQ(total, 16);
    EXPECT_EQ(alongHall, 4);
    // A quarter of the room's walls face the hall, which is not inside: all are facade.
    EXPECT_FLOAT_EQ(a->GetFacadeRatio(), 1.0f);
    SectorArea roomsArea(2);
    auto b = MakeSector(*t.room, {Rectangle(4, 0, 8, 4)});
    auto c = MakeSector(*t.room, {Rectangle(0, 0, 4, 4)});
    t.Walls(roomsArea, {b, c});
    EXPECT_FLOAT_EQ(c->GetFacadeRatio(), 0.75f);
    // A sector with no walls has no facade: no division by nothing.
    EXPECT_EQ(MakeSector(*t.room, {Rectangle(0, 0, 2, 2)})->GetFacadeRatio(), 0.0f);
}

// Connexions of a door of 3 between the room and the hall: a wall of 4 is
// too short with the margins, one of 5 is long enough.
TEST(SectorSiteTest, ARunConnectsWhenItHoldsTheConnexionsOpening) {
    Types t;
    const SectorConnexion& door = *t.project.GetConnexions()[1];
    for (auto [depth, connects] : {std::pair{4, false}, {5, true}}) {
        SectorArea area(2);
        auto room = MakeSector(*t.room, {Rectangle(0, 0, 4, int16_t(depth))});
        auto hall = MakeSector(*t.hall, {Rectangle(4, 0, 8, int16_t(depth))});
        t.Walls(area, {room, hall});
        EXPECT_EQ(room->CanConnect(door), connects) << depth;
        EXPECT_EQ(room->HasOpening(), connects) << depth;
    }
}

TEST(SectorSiteTest, ConnectedSectorsOfARingOfThreeAreVisitedOnce) {
    Types t;
    SectorArea area(2);
    auto a = MakeSector(*t.room, {Rectangle(0, 0, 4, 4)});
    auto b = MakeSector(*t.room, {Rectangle(4, 0, 8, 4)});
    auto c = MakeSector(*t.room, {Rectangle(0, 4, 8, 8)});
    t.Walls(area, {a, b, c});
    Sector::SectorSet reached;
    a->CollectConnectedSectors(reached, "");
    EXPECT_EQ(reached, (Sector::SectorSet{a.get(), b.get(), c.get()}));
    Sector::SectorSet halls;
    a->CollectConnectedSectors(halls, "Hall");
    EXPECT_TRUE(halls.empty());
    GridPoint near;
    EXPECT_TRUE(b->FindNearestWallPoint(GridPoint(7, 2), near));
    EXPECT_EQ(near, GridPoint(8, 2));
    EXPECT_FALSE(b->FindNearestWallPoint(GridPoint(1, 1), near)); // not in b
}

// The supply area takes the inner cells farthest from the corners: six
// units, then the next ten and one more where it may grow.
TEST(SectorSiteTest, ACommittedSectorGetsItsSupplyAreaFromItsInnerCells) {
    Types t;
    BuildingManager& manager = Types::Manager();
    manager.GetExcavationArea()->SetDepth(0);
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 20, 20)));
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    auto grid = manager.GetSectorGrid(5);
    grid->AddSectorRectangle(Rectangle(0, 0, 7, 6), *t.room, false); // 5 x 4 inner cells
    grid->AddSectorRectangle(Rectangle(10, 10, 11, 11), *t.hall, false);
    for (int i = 0; i < grid->GetSectorCount(); ++i) grid->GetSectorByIndex(i)->Commit();
    ASSERT_EQ(grid->GetExtraSupplyAreas().size(), 1u); // the single cell has no inner cells
    const SupplyArea& area = *grid->GetExtraSupplyAreas().front();
    EXPECT_EQ(area.GetUnitCount(), 6u);
    EXPECT_EQ(area.GetGrowthCells().size(), 11u);
    EXPECT_TRUE(area.IsAccepted(4));
    EXPECT_FALSE(area.IsAccepted(5));
    for (const StorageAreaUnit& unit : area.GetUnits()) EXPECT_EQ(unit.GetCell().floor, 5);
}

TEST(SectorSiteTest, ABalconyKeepsItsCornersFreeOfDecorations) {
    Types t;
    for (auto [type, free] : {std::pair{t.balcony, 5}, {t.room, 9}}) {
        auto sector = MakeSector(*type, {Rectangle(0, 0, 3, 3)});
        sector->ComputeFreeCells();
        EXPECT_EQ(sector->GetFreeCells().GetArea(), free) << type->GetName();
        EXPECT_EQ(sector->GetFreeCells().ContainsPoint(GridPoint(0, 0), 0), type == t.room);
    }
}

// A window is kept unless a pier stands beyond its first outside cell; what
// is not kept is deleted, which takes it off the decoration manager.
TEST(SectorSiteTest, AWindowIsKeptOrDeletedByThePiersAlongItsOutside) {
    Types t;
    BuildingManager& manager = Types::Manager();
    manager.GetExcavationArea()->SetDepth(0);
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 10, 10)));
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    manager.GetSectorGrid(5)->AddSectorRectangle(Rectangle(0, 0, 10, 10), *t.room, false);
    manager.SelectFloor(5);
    auto sector = MakeSector(*t.room, {Rectangle(2, 2, 8, 8)}, 5);
    // A north window at (3, 1): its outside run is (3, 2) to (5, 2); piers face it from the south.
    auto window = [&] {
        auto made = std::make_unique<DecorableWindow>(*sector, GridPoint(3, 1), 3, Orientations::North);
        t.services.RegisterDecorable(*made);
        return made;
    };
    manager.RegisterObject(RegistryRow::Pier, GridPoint(3, 2), Orientations::South);
    sector->AddWindowIfClear(window());
    EXPECT_EQ(sector->GetWindows().size(), 1u); // the first outside cell is not tested
    manager.RegisterObject(RegistryRow::Pier, GridPoint(4, 2), Orientations::South);
    std::unique_ptr<DecorableWindow> refused = window();
    const IDecorable* refusedAddress = refused.get();
    sector->AddWindowIfClear(std::move(refused));
    EXPECT_EQ(sector->GetWindows().size(), 1u);
    EXPECT_EQ(t.services.registered.count(const_cast<IDecorable*>(refusedAddress)), 0u);
    // A changed wall takes the windows over the cell away, and off the manager.
    const IDecorable* kept = sector->GetWindows().front().get();
    sector->RemoveWindowsAt(GridPoint(5, 2));
    EXPECT_TRUE(sector->GetWindows().empty());
    EXPECT_EQ(t.services.registered.count(const_cast<IDecorable*>(kept)), 0u);
}

// The stretches of walls the windows take are kept from doors and new windows.
TEST(SectorSiteTest, WindowsTakeTheirStretchOfTheWallLine) {
    Types t;
    auto sector = MakeSector(*t.room, {Rectangle(0, 0, 8, 4)});
    sector->AddWindowIfClear(std::make_unique<DecorableWindow>(*sector, GridPoint(2, -1), 3, Orientations::North));
    Sector::Segments segments{Rectangle(8, 0, 0, 0)};
    sector->ClipByOpenings(segments);
    EXPECT_EQ(segments, (Sector::Segments{Rectangle(0, 0, 2, 0), Rectangle(5, 0, 8, 0)}));
    OutlineEdge top(0, 0, 8, 0);
    Sector::Segments covered;
    sector->CollectOpeningsOnEdge(top, covered);
    EXPECT_EQ(covered, Sector::Segments{Rectangle(2, 0, 5, 0)});
    OutlineEdge side(8, 0, 8, 4);
    covered.clear();
    sector->CollectOpeningsOnEdge(side, covered);
    EXPECT_TRUE(covered.empty());
}
