// The delivery area: its layout at each side of the site, its marks, margins,
// entry and aisle, the split of every storage operation over its two areas,
// the arrival strip, clearing it off the ground and its save form.
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;
using Point = Tarnwick::Vector3D<float>;

namespace {

// Sets the sizes the expected rectangles rest on: a unit is 3 x 3 cells, the entry 3 along the
// border and 9 deep, so its x and z change places on the east and west sides.
struct DeliveryTest : ::testing::Test {
    DeliveryTest() {
        s.Size(LegoKind::Discharge3x3_01, 3, 3);
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::North}] = GridPoint(3, 9);
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::South}] = GridPoint(3, 9);
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::East}] = GridPoint(9, 3);
        s.site.sizes[{LegoKind::ConstructionSiteEntry01, LegoDirections::West}] = GridPoint(9, 3);
    }
    // The demo level's: a 40 x 40 site entered from the south at x 20; two areas
    // of 2 x 3 units of 3 x 3 cells, margins of one cell.
    std::shared_ptr<DeliveryArea> Create(LegoDirection side = LegoDirections::South,
                                         GridPosition entry = GridPosition(20, 5, 40)) {
        DeliveryArea::Site site;
        site.side = side;
        site.entry = entry;
        site.minimum = GridPosition(0, 0, 0);
        site.maximum = GridPosition(40, 5, 40);
        site.groundFloor = 5;
        return DeliveryArea::Create(*s.logistics.logistics, site);
    }
    Site s;
};

} // namespace

// Along the border the 17 cells from x 12 to 29 split into 6 for the first area, 1 margin, 3 for
// the entry, 1 margin and 6 for the second area. In depth, three units of 3 make the 9 cells from
// z 31 to 40. These rectangles leave out their upper bounds; the aisle further down does not.
TEST_F(DeliveryTest, AtTheSouthEntryTwoAreasFlankTheEntryLaneWithTheArrivalStripInside) {
    auto area = Create();
    EXPECT_EQ(area->GetFrame().GetRectangle(), Rectangle(12, 31, 29, 40));
    EXPECT_EQ(area->GetArrivalRectangle(), Rectangle(12, 25, 29, 31));
    EXPECT_EQ(area->GetFirstArea().GetUnits().size(), 6u);
    EXPECT_EQ(area->GetSecondArea().GetUnits().size(), 6u);
    EXPECT_EQ(area->GetSecondArea().GetOriginOffset(), GridPoint(11, 0));
    // FindUnit takes a cell relative to the frame: (14, 6) from the corner (12, 31) is site cell
    // (26, 37), the corner of a unit in the second area.
    EXPECT_EQ(area->GetSecondArea().FindUnit(GridPoint(14, 6))->GetAnchor(), GridPosition(26, 5, 37));
    // The unit cells, the margins beside them and the entry lane between.
    SiteFakes::FakeLego& unit = s.Lego(26, 37, RoomLayer::Default);
    EXPECT_TRUE(unit.Has(LegoKind::Discharge3x3_01, LegoDirections::South));
    EXPECT_EQ(unit.GetSettledTag(), 34);
    EXPECT_EQ(s.Lego(27, 38, RoomLayer::Default).GetSubtype(), 25);
    for (int x : {18, 22}) {
        SiteFakes::FakeLego& margin = s.Lego(x, 35, RoomLayer::Default);
        EXPECT_TRUE(margin.Has(LegoKind::Discharge1x1_01, LegoDirections::South)) << x;
        EXPECT_EQ(margin.GetSubtype(), 25) << x;
    }
    EXPECT_EQ(area->GetMarginZone().GetArea(), 18);
    EXPECT_TRUE(s.Lego(19, 31, RoomLayer::Default).Has(LegoKind::ConstructionSiteEntry01, LegoDirections::South));
    EXPECT_EQ(s.Lego(21, 39, RoomLayer::Default).GetSubtype(), 28);
    EXPECT_EQ(s.Lego(21, 39, RoomLayer::Default).GetSettledTag(), 34);
    // The aisle spans the entry and the second margin, both ends included.
    EXPECT_EQ(area->GetAisle(), Rectangle(19, 31, 22, 40));
    EXPECT_TRUE(area->IsInAisle(GridPosition(19, 5, 31)));
    EXPECT_TRUE(area->IsInAisle(GridPosition(22, 5, 40)));
    EXPECT_FALSE(area->IsInAisle(GridPosition(18, 5, 35)));
    // A cell is 10 units wide and the points are cell centres: 19 * 10 + 5 = 195 and 31 * 10 + 5 =
    // 315, while cell (22, 40) gives 225 and 405.
    EXPECT_EQ(area->GetFirstAislePoint(), Point(195, 0, 315));
    EXPECT_EQ(area->GetSecondAislePoint(), Point(225, 0, 405));
    // Its claim on the ground: the rectangle grown by a cell within the site, and the strip.
    RectZone expected(Rectangle(11, 30, 30, 40));
    // The grown rectangle stops at z 40, the site's edge, and shares the row z 30 with the strip.
    expected.AddRectangle(area->GetArrivalRectangle());
    EXPECT_EQ(area->GetZone().GetArea(), expected.GetArea());
    EXPECT_EQ(s.site.released.GetArea(), expected.GetArea());
    // The strip's mark, wider than deep.
    ASSERT_EQ(s.site.meshes.size(), 1u);
    EXPECT_EQ(s.site.meshes[0]->name, DeliveryArea::WideWorkerZoneMesh);
    // The centre of the strip's lowest cell (12, 25), 12 * 10 + 5 and 25 * 10 + 5, not the middle
    // of the strip.
    EXPECT_EQ(s.site.meshes[0]->position, Point(125, -10, 255));
    EXPECT_TRUE(s.site.meshes[0]->visible);
    EXPECT_TRUE(area->IsRegistered());
    for (int category = 0; category < 6; ++category) EXPECT_EQ(area->IsAccepted(category), category < 5) << category;
    EXPECT_EQ(area->GetPosition(), s.site.GetBlockCentre(GridPosition(20, 5, 35)));
}

// The shape stays the same and only turns: 17 cells along the border, 9 deep, and a strip of 6
// further in. For the east, the depth runs from x 31 to 40 and the strip from x 25 to 31.
TEST_F(DeliveryTest, EachSideLaysItsRectangleAcrossTheBorderAndItsStripInside) {
    const struct {
        LegoDirection side;
        GridPosition entry;
        Rectangle delivery, arrival;
        const char* mesh;
    } cases[] = {
        {LegoDirections::North, {20, 5, 0}, {12, 0, 29, 9}, {12, 9, 29, 15}, DeliveryArea::WideWorkerZoneMesh},
        {LegoDirections::East, {40, 5, 20}, {31, 12, 40, 29}, {25, 12, 31, 29}, DeliveryArea::DeepWorkerZoneMesh},
        {LegoDirections::South, {20, 5, 40}, {12, 31, 29, 40}, {12, 25, 29, 31}, DeliveryArea::WideWorkerZoneMesh},
        {LegoDirections::West, {0, 5, 20}, {0, 12, 9, 29}, {9, 12, 15, 29}, DeliveryArea::DeepWorkerZoneMesh},
    };
    for (const auto& c : cases) {
        // Drops the marks of earlier cases, so that the last one in the list belongs to the area
        // created next.
        s.site.meshes.clear();
        auto area = Create(c.side, c.entry);
        EXPECT_EQ(area->GetFrame().GetRectangle(), c.delivery) << c.side;
        EXPECT_EQ(area->GetArrivalRectangle(), c.arrival) << c.side;
        ASSERT_FALSE(s.site.meshes.empty());
        EXPECT_EQ(s.site.meshes.back()->name, c.mesh) << c.side;
        // Every unit lies in the rectangle.
        for (UnloadingArea* part : {&area->GetFirstArea(), &area->GetSecondArea()})
            for (const auto& entry : part->GetUnits()) {
                const GridPosition& corner = entry.second->GetCorner();
                EXPECT_TRUE(c.delivery.HoldsCell(corner.x, corner.z) &&
                            c.delivery.HoldsCell(corner.x + 2, corner.z + 2))
                    << c.side << " unit at " << corner.x << "," << corner.z;
            }
        EXPECT_EQ(area->GetMarginZone().GetArea(), 18) << c.side;
    }
}

TEST_F(DeliveryTest, OperationsAreSplitOverBothAreasTheFirstFirst) {
    auto area = Create();
    // Six units of 10 steel each side.
    EXPECT_EQ(area->GetFreeRoom(Steel), 120);
    // The first area is full at 6 * 10 = 60, and the remaining 10 spill over into the second.
    area->ReserveAdd(Steel, 70);
    EXPECT_EQ(area->GetFirstArea().GetReservedAddQuantity(Steel), 60);
    EXPECT_EQ(area->GetSecondArea().GetReservedAddQuantity(Steel), 10);
    // More than both can take: exactly the room left is reserved, and nothing is said.
    area->ReserveAdd(Steel, 100);
    // Only 120 - 70 = 50 of the 100 fit, so the total stops at the full capacity.
    EXPECT_EQ(area->GetReservedAddQuantity(Steel), 120);
    area->CommitAdd(Steel, 120);
    EXPECT_EQ(area->GetAvailableQuantity(Steel, 1), 120);
    // Removal splits in the same order, 60 from the first area and 5 from the second, and the
    // cancel below has to give back both parts to reach 0.
    area->ReserveRemove(Steel, 65, 1);
    EXPECT_EQ(area->GetFirstArea().GetReservedRemoveQuantity(Steel, 1), 60);
    area->CancelReservedRemove(Steel, 65);
    EXPECT_EQ(area->GetReservedRemoveQuantity(Steel, 1), 0);
    // Additions reserved only in the second area are found there, though the first is searched first.
    area->ReserveRemove(Steel, 120, 1);
    area->CommitRemove(Steel, 120);
    // Reserved on the second part directly, because a reservation through the whole area would
    // start with the first.
    area->GetSecondArea().ReserveAdd(Cement, 30);
    Point position(-1, -1, -1), direction(-1, -1, -1);
    area->GetReservedAddPosition(Cement, 30, position, direction);
    // The first unit of the second area has its corner at (23, 31), so its middle cell is (24,
    // 32).
    EXPECT_EQ(position, s.site.GetBlockCentre(GridPosition(24, 5, 32)));
    // Nothing of a material anywhere: the outputs stay.
    Point untouched(-1, -1, -1);
    area->GetAvailablePosition(Piles, 1, 1, untouched, direction);
    EXPECT_EQ(untouched, Point(-1, -1, -1));
    // The unit that awaits cement has no room for steel.
    EXPECT_EQ(area->DeliverInstantly(Steel, 130), 20);
    EXPECT_EQ(area->GetAvailableQuantity(Steel, 1), 110);
}

TEST_F(DeliveryTest, ArrivalsStepFiveCellsAlongTheStripWithADrawAcrossIt) {
    // Calls the constructor itself instead of the fixture's Create, which gives the strip a size
    // of its own: 30 cells along x and 6 across, z 20 to 25.
    auto area =
        std::make_shared<DeliveryArea>(*s.logistics.logistics, LegoDirections::South, LegoKind::Discharge3x3_01,
                                       Rectangle(0, 10, 17, 19), Rectangle(0, 0, 6, 9), Rectangle(100, 20, 130, 26), 5,
                                       LegoKind::ConstructionSiteEntry01, LegoKind::Discharge1x1_01);
    // The draw across the strip is random; a fixed seed makes each run draw the same cells.
    Toolbox::SeedRandom(7);
    std::vector<int> offsets;
    for (int i = 0; i < 7; ++i) {
        const GridPosition cell = s.site.WorldToBlock(area->GetNextArrivalPoint());
        offsets.push_back(cell.x - 100);
        EXPECT_TRUE(cell.z >= 20 && cell.z < 26) << cell.z;
    }
    // Six steps of 5 fit into the 30 cells. The next offset, 30, would lie past the end, so the
    // seventh arrival is back at 0.
    EXPECT_EQ(offsets, (std::vector<int>{0, 5, 10, 15, 20, 25, 0}));
    // The counter holds the offset of the next arrival, not of the last: the seventh was at 0 and
    // left 5.
    EXPECT_EQ(area->GetArrivalCounter(), 5);
}

TEST_F(DeliveryTest, TheRankPrefersItAsTheSourceOfUnsortedWasteAndTheEndOfHardenedConcrete) {
    auto area = Create();
    for (int material = 0; material < MaterialTypeCount; ++material) {
        const int expected = material == UnsortedWaste         ? 0
                             : material == HardenConcreteWaste ? 4
                             : material == Engraved            ? 1
                                                               : 2;
        EXPECT_EQ(area->GetPreferenceRank(material), expected) << material;
    }
}

TEST_F(DeliveryTest, ClearingTakesTheAreaOffTheGroundAndKeepsItsStacks) {
    auto area = Create();
    area->DeliverInstantly(Steel, 15);
    area->ClearArea();
    for (int32_t layer : {RoomLayer::Default, RoomLayer::Markers, RoomLayer::Material}) {
        // The corner cell of the rectangle, where a unit began. The marks must be reset on all
        // three layers, but only the default layer keeps a component, the floor put back there.
        SiteFakes::FakeLego& lego = s.Lego(12, 31, layer);
        EXPECT_EQ(lego.GetSettledTag(), 1) << layer;
        EXPECT_EQ(lego.GetSubtype(), 28) << layer;
        EXPECT_EQ(lego.components.size(), layer == RoomLayer::Default ? 1u : 0u) << layer;
    }
    EXPECT_TRUE(s.Lego(28, 39, RoomLayer::Default).Has(LegoKind::Floor01, LegoDirections::Unspecified));
    EXPECT_EQ(area->GetWorkerZoneMesh(), nullptr);
    EXPECT_EQ(s.site.reserved.GetArea(), area->GetZone().GetArea());
    EXPECT_EQ(area->GetAvailableQuantity(Steel, 1), 15);
    // Drops the one owning pointer the test holds. The empty list afterwards shows that logistics
    // does not keep the area alive and that an area leaves the list when it ends.
    area.reset();
    EXPECT_TRUE(s.logistics.logistics->GetStorages().empty());
}

TEST_F(DeliveryTest, TheAreaReadBackHoldsItsStacksAndOlderSavesKeepWhatTheyLack) {
    auto area = Create();
    // 25 steel fills two units and half of a third, so a partly filled stack goes through the save
    // as well.
    area->DeliverInstantly(Steel, 25);
    // The first area's free units lie one above the other: piles two units wide go to the second.
    EXPECT_EQ(area->DeliverInstantly(Piles, 8), 0);
    EXPECT_EQ(area->GetSecondArea().GetAvailableQuantity(Piles, 1), 8);
    // Moves the arrival counter from 0 to 5; a counter still at 0 would look the same whether or
    // not it was saved.
    area->GetNextArrivalPoint();
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); });
    auto read = Create();
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read->Serialize(r); });
    EXPECT_EQ(read->GetAvailableQuantity(Steel, 1), 25);
    EXPECT_EQ(read->GetAvailableQuantity(Piles, 1), 8);
    EXPECT_EQ(read->GetArrivalCounter(), 5);
    EXPECT_EQ(read->GetStorageId(), area->GetStorageId());
    // Writing again must give the same bytes, which also covers saved state that the checks above
    // do not ask for.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { read->Serialize(w); }), bytes);

    // Before version 29 no counter, before 55 no margin zone: what was built stays.
    for (uint32_t version : {SaveVersion::DeliveryAreaArrivalCounter - 1, SaveVersion::DeliveryAreaMarginZone - 1}) {
        const Fakes::Bytes old = LogisticsTest::WriteSave(
            tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); }, version);
        // A new area for each version, so what the save lacks can come only from its own creation:
        // the counter at 0 and the 18 margin cells.
        auto built = Create();
        LogisticsTest::ReadSave(tables, old, [&](Tarnwick::Serializer& r) { built->Serialize(r); });
        EXPECT_EQ(built->GetArrivalCounter(), version < SaveVersion::DeliveryAreaArrivalCounter ? 0 : 5) << version;
        EXPECT_EQ(built->GetMarginZone().GetArea(), 18) << version;
        EXPECT_EQ(built->GetAvailableQuantity(Steel, 1), 25) << version;
    }

    // A side other than the four.
    Fakes::Bytes damaged = bytes;
    const Fakes::Bytes mark = Fakes::Hash("DeliveryArea");
    auto at = std::search(damaged.begin(), damaged.end(), mark.begin(), mark.end());
    ASSERT_NE(at, damaged.end());
    const Fakes::Bytes side = Fakes::Le32(4);
    // Skips the 4 bytes of the mark and overwrites the side, stored right behind it as a 32-bit
    // little-endian number.
    std::copy(side.begin(), side.end(), at + 4);
    auto refused = Create();
    EXPECT_THROW(LogisticsTest::ReadSave(tables, damaged, [&](Tarnwick::Serializer& r) { refused->Serialize(r); }),
                 Tarnwick::Serializer::InvalidStream);
}
