// Supply areas: a unit's share of a stack, growth by spare cells, the four
// quantities, positions, partners, expiry with its particles and floor
// weight, and the save form with its version gates.
#include <gtest/gtest.h>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;
using Point = Tarnwick::Vector3D<float>;

namespace {

constexpr std::array<bool, HandlingCategoryCount> M2Only = {false, true, false, false, false, false};

struct SupplyTest : ::testing::Test {
    // Units at the cells, accepting M2.
    std::unique_ptr<SupplyArea> Area(std::initializer_list<GridPosition> cells) {
        auto area = std::make_unique<SupplyArea>(*s.logistics.logistics, true, true);
        for (const GridPosition& cell : cells) area->AddUnit(cell);
        area->SetAcceptedCategories(M2Only);
        return area;
    }
    static std::vector<int32_t> Reserved(const SupplyArea& area) {
        std::vector<int32_t> reserved;
        for (const StorageAreaUnit& unit : area.GetUnits())
            reserved.push_back(unit.GetStack() ? unit.GetStack()->GetReservedAdd() : -1);
        return reserved;
    }
    Site s;
};

} // namespace

TEST_F(SupplyTest, AUnitTakesAStepsWorthAndAFullAreaGrowsByOneSpareCell) {
    // Cement comes 100 to a stack of four steps: 25 a unit.
    auto area = Area({{1, 5, 1}, {2, 5, 1}, {3, 5, 1}});
    area->AddGrowthCell(GridPosition(2, 5, 1)); // holds a unit already
    area->AddGrowthCell(GridPosition(4, 5, 1));
    area->AddGrowthCell(GridPosition(5, 5, 1));
    EXPECT_EQ(area->GetUnitCapacity(Cement), 25);
    EXPECT_EQ(area->GetFreeRoom(Cement), 75);
    area->ReserveAdd(Cement, 60);
    EXPECT_EQ(Reserved(*area), (std::vector<int32_t>{25, 25, 10, -1}));
    EXPECT_TRUE(area->HasUnitAt(GridPosition(4, 5, 1)));
    EXPECT_FALSE(area->HasUnitAt(GridPosition(5, 5, 1)));
    // No free unit met: no growth; and what does not fit is refused, what fitted stays.
    area->ReserveAdd(Cement, 15); // the third unit's room
    EXPECT_EQ(area->GetUnitCount(), 4u);
    area->ReserveAdd(Cement, 25); // the grown unit; it met one free unit and filled it
    EXPECT_EQ(area->GetUnitCount(), 5u);
    auto full = Area({{1, 5, 1}});
    full->ReserveAdd(Cement, 25);
    full->AddGrowthCell(GridPosition(1, 5, 2));
    EXPECT_THROW(full->ReserveAdd(Cement, 5), MaterialStorageError);
    EXPECT_EQ(full->GetUnitCount(), 1u);
    // Committed and emptied, a grown unit goes again; its cell stays in the zone.
    area->CommitAdd(Cement, 100);
    EXPECT_EQ(area->GetAvailableQuantity(Cement, 1), 100);
    EXPECT_TRUE(s.Lego(1, 1, RoomLayer::Material)
                    .Has(area->GetUnits().front().GetStack()->GetStep1x1Component(25), LegoDirections::Unspecified));
    area->ReserveRemove(Cement, 100, 1);
    area->CommitRemove(Cement, 100);
    EXPECT_EQ(area->GetUnitCount(), 3u);
    EXPECT_TRUE(area->GetZone().ContainsPosition(GridPosition(4, 5, 1)));
    EXPECT_TRUE(area->GetUnits().front().IsEmpty());
    EXPECT_TRUE(s.Lego(1, 1, RoomLayer::Material).components.empty());
}

TEST_F(SupplyTest, AMaterialOfACategoryItRefusesIsNeitherThereNorWelcome) {
    auto area = Area({{1, 5, 1}, {2, 5, 1}});
    area->ReserveAdd(Steel, 4); // handed to it all the same: 2 a unit
    area->CommitAdd(Steel, 4);
    const SupplyArea::Quantities q = area->GetQuantities(Steel, 1);
    EXPECT_EQ(q.available + q.reservedAdd + q.reservedRemove + q.freeRoom, 0);
    EXPECT_EQ(area->GetFreeRoom(Steel), 0);
    EXPECT_FALSE(area->AcceptsMaterial(Steel));
    EXPECT_TRUE(area->AcceptsMaterial(Cement));
    EXPECT_TRUE(area->IsDedicated());
}

TEST_F(SupplyTest, PositionsMeasureCellsToAddAndTheWorldToTakeAndFaceAFreeSide) {
    auto area = Area({{10, 5, 10}, {12, 5, 14}});
    EXPECT_EQ(area->GetPosition(), s.site.GetBlockCentre(GridPosition(11, 5, 12)));
    // To add: the cell two floors up counts the floors.
    auto floors = Area({{0, 5, 0}, {3, 7, 0}});
    Point position, direction;
    floors->GetAddPosition(Cement, 1, position, direction, s.site.GetBlockCentre(GridPosition(2, 7, 0)));
    EXPECT_EQ(position, s.site.GetBlockCentre(GridPosition(3, 7, 0)));
    // Far beyond what 16 bits hold.
    auto far = Area({{0, 5, 0}, {250, 5, 0}});
    far->GetAddPosition(Cement, 1, position, direction, s.site.GetBlockCentre(GridPosition(240, 5, 0)));
    EXPECT_EQ(position, s.site.GetBlockCentre(GridPosition(250, 5, 0)));
    // To take: the world distance, a floor being 30 high and a cell 10 wide.
    floors->ReserveAdd(Cement, 50);
    floors->CommitAdd(Cement, 50);
    floors->ReserveRemove(Cement, 50, 1);
    floors->GetRemovePosition(Cement, 1, 1, position, direction, s.site.GetBlockCentre(GridPosition(2, 5, 0)));
    EXPECT_EQ(position, s.site.GetBlockCentre(GridPosition(0, 5, 0)));
    // The direction: east, else south, west, north, where no unit stands.
    auto row = Area({{0, 5, 0}, {1, 5, 0}, {0, 5, 1}, {-1, 5, 0}, {0, 5, -1}});
    row->ReserveAdd(Cement, 125);
    row->GetReservedAddPosition(Cement, 1, position, direction);
    EXPECT_EQ(direction, Point(1, 0, 0)) << "walled in on four sides";
    auto pair = Area({{0, 5, 0}, {1, 5, 0}});
    pair->ReserveAdd(Cement, 10);
    pair->GetReservedAddPosition(Cement, 1, position, direction);
    EXPECT_EQ(direction, Point(0, 0, 1));
    // Nothing qualifies: the outputs stay.
    Point untouched(-1, -1, -1);
    pair->GetAvailablePosition(Cement, 1, 1, untouched, direction);
    EXPECT_EQ(untouched, Point(-1, -1, -1));
}

TEST_F(SupplyTest, AnAreaWithoutUnitsStandsAtItsZonesCentreOnTheGroundFloor) {
    auto empty = Area({});
    EXPECT_EQ(empty->GetFloor(), 5);
    EXPECT_EQ(empty->GetPosition(), s.site.GetBlockCentre(GridPosition(0, 5, 0)));
    // A grown unit that went leaves its cell in the zone.
    auto grown = Area({});
    grown->AddGrowthCell(GridPosition(8, 6, 9));
    grown->AddUnit(GridPosition(8, 6, 9));
    grown->ReserveAdd(Cement, 5);
    grown->CommitAdd(Cement, 5);
    grown->ReserveRemove(Cement, 5, 1);
    grown->CommitRemove(Cement, 5);
    ASSERT_EQ(grown->GetUnitCount(), 0u);
    EXPECT_EQ(grown->GetPosition(), s.site.GetBlockCentre(GridPosition(8, 5, 9)));
}

TEST_F(SupplyTest, PartnersAloneExchangeWithAndBringToTheArea) {
    LogisticsTest::TestHandler first(*s.logistics.logistics), second(*s.logistics.logistics),
        other(*s.logistics.logistics);
    SupplyArea area(*s.logistics.logistics, true, true, &first, &second);
    area.SetAccepted(M2, true);
    EXPECT_TRUE(area.CanExchangeWith(&first, M2));
    EXPECT_FALSE(area.CanExchangeWith(&other, M2));
    EXPECT_TRUE(area.Accepts(&second, M2));
    EXPECT_FALSE(area.Accepts(&first, M2));
    EXPECT_FALSE(area.CanExchangeWith(&first, M1)) << "nor under a category it refuses";
}

TEST_F(SupplyTest, AnExpiredStackShowsItsParticlesWeighsOnItsFloorAndGivesWayToItsExpiredVersion) {
    LogisticsTest::MessageRecorder messages;
    auto area = Area({{4, 6, 4}, {5, 6, 4}});
    area->ReserveAdd(Concrete, 5);
    area->CommitAdd(Concrete, 5);
    s.clock.now = 7200;
    area->Refresh(GameTime(7200), 2);
    // Weighed on the floor and taken off again with the stack; the particles came with the expiry.
    EXPECT_EQ(s.site.made, (std::vector<std::string>{"Dust"}));
    EXPECT_TRUE(s.site.particles.empty());
    EXPECT_FLOAT_EQ(s.floorTotals[6], 0.0f);
    const StorageAreaUnit& unit = area->GetUnits().front();
    EXPECT_FALSE(unit.HasParticles());
    EXPECT_EQ(unit.GetStack()->GetType(), HardenConcreteWaste);
    EXPECT_EQ(unit.GetStack()->GetQuantity(), 5);
    EXPECT_EQ(unit.GetStack()->GetHolder(), &unit);
    ASSERT_EQ(messages.Count(MSG_STORAGE_CHANGED), 1u);
    EXPECT_EQ(messages.nodes.back(), static_cast<IMaterialStorage*>(area.get()));
}

TEST_F(SupplyTest, TheAreaReadBackHoldsItsUnitsStacksAndSpareCellsAndOlderSavesLackThem) {
    auto area = Area({{4, 6, 4}, {5, 6, 4}});
    area->AddGrowthCell(GridPosition(6, 6, 4));
    area->ReserveAdd(Cement, 30);
    area->CommitAdd(Cement, 20);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); });
    SupplyArea read(*s.logistics.logistics, false, false);
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read.Serialize(r); });
    EXPECT_EQ(read.GetUnitCount(), 3u) << "two units filled: it grew";
    EXPECT_EQ(read.GetAvailableQuantity(Cement, 1), 20);
    EXPECT_EQ(read.GetReservedAddQuantity(Cement), 10);
    EXPECT_EQ(read.GetGrowthCells(), (std::vector<GridPosition>{{6, 6, 4}}));
    EXPECT_EQ(read.GetUnits().front().GetCell(), GridPosition(4, 6, 4));
    EXPECT_EQ(read.GetUnits().front().GetStack()->GetHolder(), &read.GetUnits().front());
    EXPECT_TRUE(read.Gives() && read.IsAccepted(M2) && read.IsRegistered());
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { read.Serialize(w); }), bytes);
    // Older saves lack the spare cells (before 30) and the particle byte (before 12).
    for (uint32_t version : {SaveVersion::SupplyAreaGrowthCells - 1, SaveVersion::StorageUnitParticles - 1}) {
        const Fakes::Bytes old = LogisticsTest::WriteSave(
            tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); }, version);
        SupplyArea older(*s.logistics.logistics, false, false);
        LogisticsTest::ReadSave(tables, old, [&](Tarnwick::Serializer& r) { older.Serialize(r); });
        EXPECT_TRUE(older.GetGrowthCells().empty()) << version;
        EXPECT_EQ(older.GetUnitCount(), 3u) << version;
        EXPECT_EQ(older.GetAvailableQuantity(Cement, 1), 20) << version;
    }

    // A unit of a material outside the table.
    Fakes::Bytes damaged = bytes;
    const Fakes::Bytes mark = Fakes::Hash("StorageAreaUnit");
    auto at = std::search(damaged.begin(), damaged.end(), mark.begin(), mark.end());
    ASSERT_NE(at, damaged.end());
    const Fakes::Bytes type = Fakes::Le32(24);
    std::copy(type.begin(), type.end(), at + 4);
    SupplyArea refused(*s.logistics.logistics, false, false);
    EXPECT_THROW(LogisticsTest::ReadSave(tables, damaged, [&](Tarnwick::Serializer& r) { refused.Serialize(r); }),
                 Tarnwick::Serializer::InvalidStream);
}

TEST_F(SupplyTest, ParticlesSavedWithAnExpiredStackComeBackOnceTheSaveIsRead) {
    auto area = Area({{4, 6, 4}});
    area->ReserveAdd(Concrete, 5);
    area->CommitAdd(Concrete, 5);
    s.clock.now = 7200;
    // An expiry into itself keeps the stack with its particles.
    auto stack = s.logistics.logistics->GetMaterial(Concrete);
    stack->SetLifetime(3600, Concrete, "Dust", -0.5f);
    auto same = Area({{7, 6, 4}});
    same->ReserveAdd(Concrete, 5);
    same->CommitAdd(Concrete, 5);
    s.clock.now = 14400;
    same->Refresh(GameTime(14400), 2);
    const StorageAreaUnit& unit = same->GetUnits().front();
    ASSERT_TRUE(unit.HasParticles());
    EXPECT_FLOAT_EQ(s.floorTotals[6], -0.5f);
    EXPECT_TRUE(s.site.particles.back()->shown);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { same->Serialize(w); });
    SupplyArea read(*s.logistics.logistics, false, false);
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read.Serialize(r); });
    EXPECT_TRUE(read.GetUnits().front().HasParticles());
    EXPECT_TRUE(s.site.particles.back()->shown);
    // The floors' totals are not saved: the stack read back weighs on its floor too.
    EXPECT_FLOAT_EQ(s.floorTotals[6], -1.0f);
    // Emptied, the stack's weight leaves the floor.
    same->ReserveRemove(Concrete, 5, 1);
    same->CommitRemove(Concrete, 5);
    EXPECT_FLOAT_EQ(s.floorTotals[6], -0.5f);
    EXPECT_FALSE(same->GetUnits().front().HasParticles());
    read.ReserveRemove(Concrete, 5, 1);
    read.CommitRemove(Concrete, 5);
    EXPECT_FLOAT_EQ(s.floorTotals[6], 0.0f);
}
