// Drawing and editing the sectors of a floor: painting over sectors,
// erasing over placed items, the notices before the first sector, dragging
// a border, cutting a sector along a row and joining two by their border.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Construction/Sectors/NoSectorFound.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "model/GeometryPrinters.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorFixtures::MessageRecorder;
using SectorGridFixture::Floors;

namespace {

// An upper floor of one building zone or more, with rooms and offices.
struct Editing : Floors {
    Editing() { office = &project.AddType("Office", {{"category", "SectorService"}}); }

    std::shared_ptr<SectorGrid> Upper(std::initializer_list<Rectangle> zones, int16_t floor = 7) {
        return std::make_shared<SectorGrid>(Floors::Zones(zones), floor);
    }
    static ISectorInfo* TypeAt(const SectorGrid& grid, int16_t x, int16_t z) {
        std::shared_ptr<Sector> sector;
        return grid.FindSectorAt(GridPoint(x, z), sector) ? sector->GetSectorType() : nullptr;
    }

    SectorInfo* office;
};

// Crane rentals as the vehicle park tells them.
class CraneServices : public SectorFixtures::RecordingServices {
public:
    bool HasRentedVehicleOfKind(int32_t kind) const override { return kind == 4 && rented; }
    std::string GetVehicleModelNameOfKind(int32_t kind) const override { return kind == 4 ? "TowerCrane" : ""; }
    bool rented = false;
};

} // namespace

TEST(SectorEditingTest, PaintingOverASectorTakesItsCellsAndPaintingItsOwnTypeAddsNothing) {
    Editing e;
    auto grid = e.Upper({Rectangle(0, 0, 12, 8)});
    grid->AddSectorRectangle(Rectangle(0, 0, 6, 8), *e.room, false);
    grid->AddSectorRectangle(Rectangle(6, 0, 12, 8), *e.office, false);
    EXPECT_EQ(e.Count(*e.room, 7), 1);
    // Offices over the room's right half: they join the offices there.
    grid->AddSectorRectangle(Rectangle(3, 0, 6, 8), *e.office, false);
    EXPECT_EQ(grid->GetSectorCount(), 2);
    EXPECT_EQ(Editing::TypeAt(*grid, 4, 4), e.office);
    EXPECT_EQ(grid->GetSectorAt(GridPoint(4, 4))->GetArea(), 9 * 8);
    // Rooms over what is left of the room: no new sector, no new count.
    grid->AddSectorRectangle(Rectangle(0, 0, 3, 8), *e.room, false);
    EXPECT_EQ(grid->GetSectorCount(), 2);
    EXPECT_EQ(e.Count(*e.room, 7), 1);
    // Offices over the whole room: it is gone.
    grid->AddSectorRectangle(Rectangle(0, 0, 3, 8), *e.office, false);
    EXPECT_EQ(grid->GetSectorCount(), 1);
    EXPECT_EQ(e.Count(*e.room, 7), 0);
    EXPECT_EQ(e.Count(*e.office, 7), 1);
}

TEST(SectorEditingTest, ErasingOverAnOutsideItemTakesItWholeBackToTheRing) {
    Editing e;
    auto grid = e.GroundGrid(RectZone(Rectangle(10, 10, 20, 18)));
    grid->DrawRing();
    grid->MoveFixedSectorPreview(GridPoint(15, 8), *e.porch);
    ASSERT_TRUE(grid->PlaceFixedSector());
    ASSERT_EQ(grid->GetFixedSectors().size(), 1u);
    const Rectangle footprint = grid->GetFixedSectors()[0]->GetFootprint();
    EXPECT_FALSE(grid->GetRingZone().ContainsRectangle(footprint));
    EXPECT_EQ(e.Count(*e.porch, 5), 1);
    RectZone erased(Rectangle(footprint.x0, footprint.z0, int16_t(footprint.x0 + 1), int16_t(footprint.z0 + 1)));
    grid->EraseZone(erased, false);
    EXPECT_TRUE(grid->GetFixedSectors().empty());
    EXPECT_TRUE(grid->GetRingZone().ContainsRectangle(footprint));
    EXPECT_EQ(e.Count(*e.porch, 5), 0);
}

// Before the floor's first sector: the advisor stops pointing at the
// tracable sectors and, while no crane was rented, offers one.
TEST(SectorEditingTest, TheFirstZoneOfAFloorPostsTheNoticesOnce) {
    Editing e;
    CraneServices services;
    std::vector<std::string> posted;
    MessageRecorder recorder({MSG_ADVISOR_HIGHLIGHT_ON, MSG_ADVISOR_HIGHLIGHT_OFF}, [&](const Tarnwick::Message& m) {
        const auto& p = static_cast<const ParameterMessage&>(m);
        std::string text = std::to_string(m.GetId()) + " " + std::to_string(p.GetAdvisorType());
        for (const auto& [key, value] : p.GetParameters().GetEntries()) text += " " + key + "=" + value;
        posted.push_back(text + " mode " + std::to_string(p.GetParameters().GetMatchMode()));
    });
    auto grid = e.Upper({Rectangle(0, 0, 12, 8)});
    grid->AddSectorZone(RectZone(Rectangle(0, 0, 4, 4)), *e.room, false);
    grid->AddSectorZone(RectZone(Rectangle(6, 0, 9, 4)), *e.room, false);
    EXPECT_EQ(posted, (std::vector<std::string>{"120 2 CustomNode=_tracable_sectors mode 1",
                                                "119 1 rent=False task=TowerCrane mode 1"}));
    services.rented = true;
    posted.clear();
    e.Upper({Rectangle(0, 0, 12, 8)}, 8)->AddSectorZone(RectZone(Rectangle(0, 0, 4, 4)), *e.room, false);
    EXPECT_EQ(posted, std::vector<std::string>{"120 2 CustomNode=_tracable_sectors mode 1"});
}

// The room's south wall from (2, 3) to (8, 3), dragged from (5, 3) down to
// row 6: the strip between becomes room.
TEST(SectorEditingTest, DraggingABorderMovesItByTheRowsTheCellMoved) {
    Editing e;
    auto grid = e.Upper({Rectangle(0, 0, 12, 10)});
    grid->AddSectorRectangle(Rectangle(2, 0, 8, 3), *e.room, false);
    grid->AddSectorRectangle(Rectangle(2, 3, 8, 10), *e.office, false);
    grid->GrabBorder(GridPoint(5, 3), e.room);
    ASSERT_TRUE(grid->IsBorderGrabbed());
    const OutlineEdge& piece = grid->GetGrabbedSegment();
    EXPECT_EQ(Rectangle(std::min(piece.x0, piece.x1), piece.z0, std::max(piece.x0, piece.x1), piece.z1),
              Rectangle(2, 3, 8, 3));
    grid->UpdateBorderDrag(GridPoint(5, 6), true); // the same column: nothing
    grid->UpdateBorderDrag(GridPoint(6, 6), false);
    EXPECT_FALSE(grid->IsBorderGrabbed());
    for (int16_t z = 0; z < 10; ++z)
        EXPECT_EQ(Editing::TypeAt(*grid, 5, z), z < 6 ? static_cast<ISectorInfo*>(e.room) : e.office) << z;
    EXPECT_EQ(grid->GetSectorAt(GridPoint(2, 0))->GetArea(), 6 * 6);
}

// Far from the origin the side of a drag is computed past 16 bits.
TEST(SectorEditingTest, TheSideOfADragFarAcrossALargeSiteKeepsItsSign) {
    Editing e;
    e.site.drawing = false;
    auto grid = e.Upper({Rectangle(0, 0, 400, 300)});
    grid->AddSectorRectangle(Rectangle(0, 0, 400, 100), *e.room, false);
    grid->AddSectorRectangle(Rectangle(0, 100, 400, 300), *e.office, false);
    grid->GrabBorder(GridPoint(200, 100), e.room);
    ASSERT_TRUE(grid->IsBorderGrabbed());
    grid->UpdateBorderDrag(GridPoint(201, 200), false); // 400 x 100 cells: -40000
    EXPECT_EQ(Editing::TypeAt(*grid, 200, 150), e.room);
}

TEST(SectorEditingTest, ACutRunsOnTheRowNearestTheAnchorAndSplitsTheSector) {
    Editing e;
    for (auto [anchorZ, row] : {std::pair{4.2f, 4}, {4.6f, 5}}) {
        auto grid = e.Upper({Rectangle(0, 0, 12, 10)}, int16_t(row));
        grid->AddSectorRectangle(Rectangle(0, 0, 12, 10), *e.room, false);
        const int16_t before = e.Count(*e.room, int16_t(row));
        grid->StartCut(3.7f, anchorZ);
        grid->UpdateSectorCut(9.1f, 4.9f);
        EXPECT_TRUE(grid->IsCutAlongX());
        EXPECT_EQ(grid->GetCutStart(), GridPoint(3, int16_t(row))) << anchorZ;
        EXPECT_EQ(grid->GetCutEnd(), GridPoint(9, int16_t(row))) << anchorZ;
        // A line short of the sector's width does not split it.
        grid->ApplyCut();
        EXPECT_EQ(grid->GetSectorCount(), 1) << anchorZ;
        grid->StartCut(0.4f, anchorZ);
        grid->UpdateSectorCut(11.6f, 4.9f);
        grid->ApplyCut();
        ASSERT_EQ(grid->GetSectorCount(), 2) << anchorZ;
        EXPECT_EQ(grid->GetSectorAt(GridPoint(0, 0))->GetArea(), 12 * row) << anchorZ;
        EXPECT_EQ(e.Count(*e.room, int16_t(row)), before + 1) << anchorZ;
    }
}

TEST(SectorEditingTest, ACutAcrossStairsDoesNotSplitTheSector) {
    Editing e;
    auto grid = e.Upper({Rectangle(0, 0, 12, 10)});
    grid->AddSectorRectangle(Rectangle(0, 0, 12, 10), *e.room, false);
    std::shared_ptr<Sector> room = grid->GetSectorAt(GridPoint(0, 0));
    room->AddFixedSector(SectorFixtures::MakeFixed(*e.stairs, 5, 3, 7)); // rows 3 to 5
    grid->StartCut(0.4f, 4.2f);
    grid->UpdateSectorCut(11.6f, 4.3f);
    grid->ApplyCut();
    EXPECT_EQ(grid->GetSectorCount(), 1);
    EXPECT_EQ(grid->GetCutSector(), room); // kept for another try
}

TEST(SectorEditingTest, JoiningTwoSectorsOfATypeLowersItsCountAndOtherTypesDoNotJoin) {
    Editing e;
    auto grid = e.Upper({Rectangle(0, 0, 12, 10)});
    grid->AddSectorRectangle(Rectangle(0, 0, 12, 10), *e.room, false);
    grid->StartCut(0.4f, 4.2f);
    grid->UpdateSectorCut(11.6f, 4.3f);
    grid->ApplyCut();
    grid->AddSectorRectangle(Rectangle(0, 0, 12, 2), *e.office, false);
    ASSERT_EQ(grid->GetSectorCount(), 3);
    const int16_t rooms = e.Count(*e.room, 7);
    // Across the border between the office and the room: nothing to join.
    grid->UpdateMergeHover(5.5f, 2.2f);
    EXPECT_FALSE(grid->IsBorderGrabbed());
    grid->ApplyMerge();
    EXPECT_EQ(grid->GetSectorCount(), 3);
    // Between the two rooms, cut at row 4.
    grid->UpdateMergeHover(5.5f, 4.4f);
    ASSERT_TRUE(grid->IsBorderGrabbed());
    grid->ApplyMerge();
    EXPECT_EQ(grid->GetSectorCount(), 2);
    EXPECT_EQ(e.Count(*e.room, 7), rooms - 1);
    EXPECT_EQ(grid->GetSectorAt(GridPoint(5, 9))->GetArea(), 12 * 8);
}

// On a floor of two zones, a cut and a join keep every sector in the area that holds it.
TEST(SectorEditingTest, CutsAndJoinsInTheSecondAreaStayInIt) {
    Editing e;
    auto grid = e.Upper({Rectangle(0, 0, 6, 6), Rectangle(20, 0, 32, 10)});
    const auto& areas = grid->GetAreas();
    ASSERT_EQ(areas.size(), 2u);
    // Painting fills the first area; a sector of the second comes as a save brings it.
    areas.back()->AddSector(SectorFixtures::MakeSector(*e.room, {Rectangle(20, 0, 32, 10)}, 7));
    areas.back()->RebuildCellIndex();
    grid->RedrawSectors();
    grid->StartCut(20.4f, 4.2f);
    grid->UpdateSectorCut(31.6f, 4.3f);
    grid->ApplyCut();
    EXPECT_EQ(areas.front()->GetSectorCount(), 0);
    EXPECT_EQ(areas.back()->GetSectorCount(), 2);
    grid->UpdateMergeHover(25.5f, 4.4f);
    ASSERT_TRUE(grid->IsBorderGrabbed());
    grid->ApplyMerge();
    EXPECT_EQ(areas.back()->GetSectorCount(), 1);
    EXPECT_EQ(grid->GetSectorCount(), 1);
    EXPECT_EQ(grid->GetSectorIndex(grid->GetSectorAt(GridPoint(25, 9))), 0);
}
