// Unloading areas: units laid through the frame, the arithmetic of their
// stacks, stacks over several units, expiry, access points, the display and
// the save form with its table of stacks.
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStorageError.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;
using Point = Tarnwick::Vector3D<float>;

namespace {

// Site cells (10, 20) to (14, 22) seen from the south; units of one cell.
const Rectangle SiteCells(10, 20, 14, 22);
constexpr LegoComponentType Unit = LegoKind::Discharge1x1_01;

struct AreaTest : ::testing::Test {
    // The end of a rectangle is exclusive: 0, 0 to 4, 2 lays 4 x 2 = 8 units. Unit (u, v) stands
    // on cell (10 + u, 5, 20 + v), which is where the cell numbers in the tests come from. An
    // empty rectangle gives an area without units, to be filled by AddUnits or by reading a save.
    std::unique_ptr<UnloadingArea> Area(const Rectangle& units = Rectangle(0, 0, 4, 2),
                                        IMaterialStorage* owner = nullptr, LegoDirection code = LegoDirections::South) {
        return std::make_unique<UnloadingArea>(owner, GridPoint(0, 0), Unit, 0, code, SiteCells, 5, units);
    }
    // Null means either that there is no such unit or that the unit has no stack. The pointers are
    // compared for identity: two units with the same pointer share one stack.
    static const Material* StackAt(const UnloadingArea& area, int u, int v) {
        const UnloadingAreaUnit* unit = area.FindUnit(GridPoint(int16_t(u), int16_t(v)));
        return unit ? unit->GetStack() : nullptr;
    }
    Site s;
};

} // namespace

TEST_F(AreaTest, ReservingFillsFreeUnitsInKeyOrderOneStackAFullQuantityAtATime) {
    auto area = Area();
    ASSERT_EQ(area->GetUnits().size(), 8u);
    // Eight units with one stack of 10 steel each.
    EXPECT_EQ(area->GetFreeRoom(Steel), 80);
    area->ReserveAdd(Steel, 25);
    // Keys run u first, then v: (0, 0), (0, 1), (1, 0).
    const Material* first = StackAt(*area, 0, 0);
    const Material* second = StackAt(*area, 0, 1);
    const Material* third = StackAt(*area, 1, 0);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetReservedAdd(), 10);
    EXPECT_EQ(second->GetReservedAdd(), 10);
    // 25 is split as 10 + 10 + 5: a unit is filled before the next one is opened.
    EXPECT_EQ(third->GetReservedAdd(), 5);
    EXPECT_TRUE(first != second && second != third);
    EXPECT_EQ(StackAt(*area, 1, 1), nullptr);
    EXPECT_EQ(area->GetReservedAddQuantity(Steel), 25);
    // Room goes down when it is reserved, not when the goods arrive, so two deliveries cannot
    // count on the same place.
    EXPECT_EQ(area->GetFreeRoom(Steel), 80 - 25);

    area->CommitAdd(Steel, 25);
    EXPECT_EQ(area->GetAvailableQuantity(Steel, 1), 25);
    EXPECT_EQ(third->GetQuantity(), 5);
    // The look of the quantity on the Material layer of the unit's cell, with its obstacle.
    EXPECT_TRUE(s.Lego(10, 20, RoomLayer::Material).Has(first->GetStepComponent(10), LegoDirections::South));
    // The look follows the quantity: this unit holds 5 and shows the component for 5, while the
    // first shows the one for 10.
    EXPECT_TRUE(s.Lego(11, 20, RoomLayer::Material).Has(third->GetStepComponent(5), LegoDirections::South));
    EXPECT_EQ(area->FindUnit(GridPoint(1, 0))->GetDisplayedQuantity(), 5);
    EXPECT_TRUE(area->FindUnit(GridPoint(1, 0))->GetObstacle().IsRegistered());
    // What no unit can take is refused, what fitted stays reserved.
    EXPECT_THROW(area->ReserveAdd(Steel, 56), MaterialStorageError);
    // 55 was left, so 55 of the 56 were booked before the throw. A caller that catches the error
    // still has those bookings.
    EXPECT_EQ(area->GetFreeRoom(Steel), 0);
    EXPECT_THROW(area->ReserveRemove(Steel, 26, 1), MaterialStorageError);
    // Removal works the same way: the 25 that exist stay booked although 26 were asked for.
    EXPECT_EQ(area->GetReservedRemoveQuantity(Steel, 1), 25);
}

TEST_F(AreaTest, AStackWiderThanAUnitTakesFreeUnitsAlongUAndIsCountedOnce) {
    auto area = Area();
    area->AddInstantly(Steel, 10); // on (0, 0)
    // Takes away only unit (3, 0), so that row 0 ends at u = 2. Its cell gets a plain floor, as
    // checked below.
    area->RemoveUnitsIn(Rectangle(3, 0, 4, 1), nullptr);
    ASSERT_EQ(area->FindUnit(GridPoint(3, 0)), nullptr);
    EXPECT_TRUE(s.Lego(13, 20, RoomLayer::Default).Has(LegoKind::Floor01, LegoDirections::Unspecified));
    // Piles are 2 x 1: (0, 0) holds steel, so (0, 1) and (1, 1); then (1, 0) and (2, 0).
    area->ReserveAdd(Piles, 16);
    const Material* piles = StackAt(*area, 0, 1);
    ASSERT_TRUE(piles);
    EXPECT_EQ(StackAt(*area, 1, 1), piles);
    EXPECT_EQ(StackAt(*area, 1, 0), StackAt(*area, 2, 0));
    EXPECT_NE(StackAt(*area, 1, 0), piles);
    // Two stacks of 8 lie on four units. Adding up unit by unit would give 32, so a shared stack
    // has to be counted once.
    EXPECT_EQ(area->GetReservedAddQuantity(Piles), 16);
    area->CommitAdd(Piles, 16);
    EXPECT_EQ(area->GetAvailableQuantity(Piles, 1), 16);
    // Both units of a stack show it.
    EXPECT_EQ(area->FindUnit(GridPoint(1, 1))->GetDisplayedQuantity(), 8);
    // (2, 1) would need (3, 1), which is free; then only (3, 1) is left, whose neighbour is gone.
    EXPECT_EQ(area->GetFreeRoom(Piles), 8) << "two free units make one place for a stack two units wide";
    area->ReserveAdd(Piles, 8);
    EXPECT_EQ(StackAt(*area, 3, 1), StackAt(*area, 2, 1));
    // Unit (3, 1) now belongs to the stack that begins at (2, 1), so no pair of free units is
    // left.
    EXPECT_THROW(area->ReserveAdd(Piles, 8), MaterialStorageError);
    // Taking all of a shared stack frees every unit it lay on; the one still to come stays.
    area->RemoveInstantly(Piles, 16);
    for (GridPoint key : {GridPoint(0, 1), GridPoint(1, 1), GridPoint(1, 0), GridPoint(2, 0)})
        EXPECT_TRUE(area->FindUnit(key)->IsEmpty()) << key.x << "," << key.z;
    // This stack holds no goods yet, only its booking for 8, and that is enough to keep its units
    // taken.
    EXPECT_EQ(StackAt(*area, 3, 1)->GetReservedAdd(), 8);
}

TEST_F(AreaTest, UnitsComeOnlyForMoreThanOneRowAndTheirCellsKeepTheUnloadingLook) {
    // The constructor lays units only when the rectangle has more than one row; AddUnits, used
    // further down, has no such limit and lays a single row of four.
    EXPECT_TRUE(Area(Rectangle(0, 0, 4, 1))->GetUnits().empty());
    EXPECT_TRUE(Area(Rectangle(0, 0, 4, 0))->GetUnits().empty());
    // Both components have to be in place before AddUnits runs, as laying the units is what clears
    // the floor and spares the unloading component.
    s.Lego(10, 20, RoomLayer::Default).GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
    s.Lego(11, 20, RoomLayer::Default).GetOrCreateComponent(LegoKind::Discharge3x3_01, LegoDirections::South);
    auto area = Area(Rectangle());
    area->AddUnits(Rectangle(0, 0, 4, 1));
    EXPECT_EQ(area->GetUnits().size(), 4u);
    EXPECT_EQ(area->GetExtent(), GridPoint(4, 1));
    EXPECT_EQ(area->GetZone().GetArea(), 4);
    // Below milestone 4 the unloading component is all a unit's cells keep.
    EXPECT_TRUE(s.Lego(10, 20, RoomLayer::Default).components.empty());
    EXPECT_TRUE(s.Lego(11, 20, RoomLayer::Default).Has(LegoKind::Discharge3x3_01, LegoDirections::South));
    // From here on laying units leaves the floor of their cells alone: (12, 21) is the cell of
    // unit (2, 1) in the row added next.
    s.milestone = 4;
    s.Lego(12, 21, RoomLayer::Default).GetOrCreateComponent(LegoKind::Floor01, LegoDirections::Unspecified);
    area->AddUnits(Rectangle(0, 1, 4, 2));
    EXPECT_TRUE(s.Lego(12, 21, RoomLayer::Default).Has(LegoKind::Floor01, LegoDirections::Unspecified));
    // The marks of the unit cells.
    area->MarkUnitCells(34, 25);
    EXPECT_EQ(s.Lego(12, 21, RoomLayer::Default).GetSettledTag(), 34);
    EXPECT_EQ(s.Lego(12, 21, RoomLayer::Default).GetSubtype(), 25);
    // Marking sets the tag and the subtype and leaves the unit's own component in place.
    EXPECT_TRUE(s.Lego(12, 21, RoomLayer::Default).Has(Unit, LegoDirections::South));
}

TEST_F(AreaTest, AFreedUnitShowsItsMarkerAndACancelledNewStackStaysEmpty) {
    auto area = Area();
    area->AddInstantly(Steel, 4);
    // Removal takes two steps, and the commit needs the booking made here. Once the last 4 are
    // gone the stack goes as well, which frees the unit.
    area->ReserveRemove(Steel, 4, 1);
    area->CommitRemove(Steel, 4);
    // The reference stays good through the calls below, because stacks come and go while the unit
    // itself remains.
    const UnloadingAreaUnit& unit = *area->FindUnit(GridPoint(0, 0));
    EXPECT_TRUE(unit.IsEmpty());
    EXPECT_EQ(unit.GetDisplayedQuantity(), 0);
    EXPECT_TRUE(s.Lego(10, 20, RoomLayer::Markers).Has(Unit, LegoDirections::South));
    EXPECT_TRUE(s.Lego(10, 20, RoomLayer::Material).components.empty());
    EXPECT_FALSE(unit.GetObstacle().IsRegistered());

    area->ReserveAdd(Steel, 3);
    area->CancelAdd(Steel, 3);
    // Unlike a committed removal, a cancelled delivery leaves the new stack on its unit, with
    // quantity 0 and nothing booked.
    ASSERT_NE(StackAt(*area, 0, 0), nullptr);
    EXPECT_EQ(StackAt(*area, 0, 0)->GetQuantity(), 0);
    EXPECT_EQ(area->GetReservedAddQuantity(Steel), 0);
    // The empty stack is still there, but each of these three calls needs a booking to work on and
    // finds none.
    EXPECT_THROW(area->CancelAdd(Steel, 1), MaterialStorageError);
    EXPECT_THROW(area->CommitAdd(Steel, 1), MaterialStorageError);
    EXPECT_THROW(area->CancelRemove(Steel, 1), MaterialStorageError);
}

// A quantity held in 16 bits would wrap above 32767.
TEST_F(AreaTest, AQuantityBeyondWhatAnAreaCountsIsRefusedBeforeAnythingChanges) {
    auto area = Area();
    // Held in 16 bits, 40000 would turn into 40000 - 65536 = -25536, a negative amount that could
    // slip under a check against an upper limit.
    for (auto operation : {&UnloadingArea::ReserveAdd, &UnloadingArea::CommitAdd, &UnloadingArea::CommitRemove,
                           &UnloadingArea::CancelAdd, &UnloadingArea::CancelRemove})
        EXPECT_THROW(((*area).*operation)(Steel, 40000), MaterialStorageError);
    // Tested apart from the others because of its third argument; 32768 is the first value past
    // the limit.
    EXPECT_THROW(area->ReserveRemove(Steel, 32768, 1), MaterialStorageError);
    // An ordinary reservation that is too large keeps what fitted. Here the amount is refused up
    // front, so nothing is booked and no stack is begun.
    EXPECT_EQ(area->GetReservedAddQuantity(Steel), 0);
    EXPECT_TRUE(area->FindUnit(GridPoint(0, 0))->IsEmpty());
}

TEST_F(AreaTest, ExpiredStacksAreLeftOutOfWhatIsAvailableAndReplacedByTheirExpiredVersion) {
    LogisticsTest::TestStorage owner(*s.logistics.logistics);
    LogisticsTest::MessageRecorder messages;
    auto held = Area(Rectangle(0, 0, 4, 2), &owner);
    held->AddInstantly(Concrete, 12);
    // The booking of 2 is what keeps this stack from changing when it expires.
    held->ReserveRemove(Concrete, 2, 1);
    s.clock.now = 7200;
    // A booked stack waits to change: it stays, expired.
    held->UpdateLifetime(GameTime(7200), 2);
    EXPECT_TRUE(StackAt(*held, 0, 0)->IsExpired());
    // 10 of the 12 are not booked, yet an expired stack offers none of them.
    EXPECT_EQ(held->GetAvailableQuantity(Concrete, 1), 0);
    // A unit takes 20 concrete. The expired stack has space for 8 more, but that is not offered;
    // only the seven free units count.
    EXPECT_EQ(held->GetFreeRoom(Concrete), 7 * 20);
    // Expired goods can still be booked for removal: these 10 and the earlier 2 make up the whole
    // stack.
    held->ReserveRemove(Concrete, 10, 1);
    EXPECT_EQ(held->GetReservedRemoveQuantity(Concrete, 1), 12);

    // The clock goes back so that the concrete added next is new at time 0 and reaches its end at
    // 7200, like the first.
    s.clock.now = 0;
    auto area = Area(Rectangle(0, 0, 4, 2), &owner);
    area->AddInstantly(Concrete, 12);
    area->AddInstantly(Steel, 10);
    s.clock.now = 7200;
    area->UpdateLifetime(GameTime(7200), 2);
    EXPECT_EQ(area->GetAvailableQuantity(Concrete, 1), 0);
    // The quantity carries over in full, 12 for 12, under the new material, while the steel beside
    // it stays as it was.
    EXPECT_EQ(area->GetAvailableQuantity(HardenConcreteWaste, 1), 12);
    EXPECT_EQ(area->GetAvailableQuantity(Steel, 1), 10);
    const UnloadingAreaUnit& unit = *area->FindUnit(GridPoint(0, 0));
    EXPECT_EQ(unit.GetStack()->GetType(), HardenConcreteWaste);
    // The replacement is a new stack, so it has to be tied to the unit again.
    EXPECT_EQ(unit.GetStack()->GetHolder(), &unit);
    EXPECT_EQ(unit.GetDisplayedQuantity(), 12);
    // Only the area whose stack was replaced has told its owner. The held one was updated too, but
    // its stack was merely marked as expired.
    ASSERT_EQ(messages.Count(MSG_STORAGE_CHANGED), 1u);
    // The cast gives the address of the storage base, which is the one the message carries and may
    // differ from that of the whole object.
    EXPECT_EQ(messages.nodes.back(), static_cast<IMaterialStorage*>(&owner));

    // The site's delivery area holds its own expired stacks without telling.
    LogisticsServices::Get().deliveryArea = &owner;
    s.clock.now = 0;
    auto delivery = Area(Rectangle(0, 0, 4, 2), &owner);
    delivery->AddInstantly(Concrete, 5);
    s.clock.now = 7200;
    delivery->UpdateLifetime(GameTime(7200), 2);
    EXPECT_EQ(delivery->GetAvailableQuantity(HardenConcreteWaste, 1), 5);
    // The count is still 1: the stack was replaced, but no message was sent, since the owner is
    // now the site's delivery area.
    EXPECT_EQ(messages.Count(MSG_STORAGE_CHANGED), 1u);

    // The booked expired stack changes once the last of its bookings is cancelled.
    held->CancelRemove(Concrete, 2);
    EXPECT_EQ(StackAt(*held, 0, 0)->GetType(), Concrete) << "a booking is left";
    EXPECT_NO_THROW(held->CancelRemove(Concrete, 10));
    // No UpdateLifetime runs in between. Cancelling the last booking makes the change by itself,
    // and all 12 become available as waste.
    EXPECT_EQ(StackAt(*held, 0, 0)->GetType(), HardenConcreteWaste);
    EXPECT_EQ(held->GetAvailableQuantity(HardenConcreteWaste, 1), 12);
}

TEST_F(AreaTest, AnAccessPointLooksForAFreeSideOnThePathGridAndFallsBackToTheLastOnIt) {
    // 1 x 1 units over 3 x 3 cells: the middle one is walled in by its neighbours.
    auto area = Area(Rectangle(0, 0, 3, 3));
    const UnloadingAreaUnit& middle = *area->FindUnit(GridPoint(1, 1));
    const UnloadingAreaUnit& corner = *area->FindUnit(GridPoint(0, 0));
    // The middle unit stands on cell (11, 5, 21), with a unit on each side. As no side is free,
    // the last one tried that is on the grid wins: east, or north when (12, 5, 21) is off it. With
    // none on the grid the first direction, south, remains. The corner on (10, 5, 20) has a unit
    // to the south and takes the free west, or the north once (9, 5, 20) is off the grid.
    const struct {
        const char* name;
        const UnloadingAreaUnit* unit;
        std::vector<GridPosition> offPath;
        GridPosition direction;
    } cases[] = {
        // Sides are tried south, west, north, east (v, then quarter turns).
        {"walled in, all on the grid", &middle, {}, {1, 0, 0}},
        {"walled in, the east off the grid", &middle, {{12, 5, 21}}, {0, 0, -1}},
        {"walled in, nothing on the grid", &middle, {{11, 5, 22}, {10, 5, 21}, {11, 5, 20}, {12, 5, 21}}, {0, 0, 1}},
        {"a corner: south is a unit, west is free", &corner, {}, {-1, 0, 0}},
        {"a corner with the west off the grid", &corner, {{9, 5, 20}}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        s.site.offPath = std::set<GridPosition>(c.offPath.begin(), c.offPath.end());
        GridPosition cell, direction;
        area->GetAccessPoint(*c.unit, cell, direction);
        // The cell given back is the unit's own, not its neighbour; the side to come from is told
        // by the direction alone.
        EXPECT_EQ(cell, GridPosition(int16_t(10 + c.unit->GetKey().x), 5, int16_t(20 + c.unit->GetKey().z))) << c.name;
        EXPECT_EQ(direction, c.direction) << c.name;
    }
}

TEST_F(AreaTest, PositionsChooseTheirUnitOrLeaveTheOutputsAlone) {
    s.site.offPath.clear();
    auto area = Area(Rectangle());
    // One row of 220 units: the nearest to cell 190 lies 190 cells from the first.
    area->AddUnits(Rectangle(0, 0, 220, 1));
    // Values no unit can give, so that a failed search which writes to its outputs would show.
    GridPosition cell(-1, -1, -1), direction(-1, -1, -1);
    EXPECT_FALSE(area->GetAvailablePosition(Steel, 1, cell, direction));
    EXPECT_FALSE(area->GetReservedRemovePosition(Steel, 1, Point(), cell, direction));
    EXPECT_EQ(cell, GridPosition(-1, -1, -1));
    // Cell 200 belongs to unit 190. Seen from the first unit the squared distance is 190 x 190 =
    // 36100, more than 32767, so a sum kept in 16 bits would wrap and choose the wrong unit.
    ASSERT_TRUE(area->GetAddPosition(Steel, s.site.GetBlockCentre(GridPosition(200, 5, 20)), cell, direction));
    EXPECT_EQ(cell.x, 200) << "nearest by cells, in more than 16 bits";
    ASSERT_TRUE(area->GetAddPosition(Steel, Point(), cell, direction));
    EXPECT_EQ(cell.x, 10) << "no reference point: the first unit";
    area->AddInstantly(Steel, 30); // on the first three units
    area->ReserveRemove(Steel, 30, 1);
    ASSERT_TRUE(
        area->GetReservedRemovePosition(Steel, 1, s.site.GetBlockCentre(GridPosition(13, 5, 20)), cell, direction));
    // The 30 steel lie in stacks of 10 on cells 10, 11 and 12, all booked. Seen from cell 13 the
    // nearest is 12, not the first in key order.
    EXPECT_EQ(cell.x, 12) << "nearest in the world";
    // No cement is on its way, so there is no position to give.
    ASSERT_TRUE(area->GetReservedAddPosition(Cement, cell, direction) == false);
}

TEST_F(AreaTest, SharedStacksReadBackSharedAndTheAreaIsWrittenAgainAsItWas) {
    auto area = Area();
    area->AddInstantly(Steel, 10);
    area->AddInstantly(Piles, 8); // on (0, 1) and (1, 1)
    // The free units start at (1, 0), so this booking opens a third stack there, with no goods in
    // it yet.
    area->ReserveAdd(Steel, 3);
    // The same tables serve for writing and for reading, so that references written with them can
    // be resolved again.
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); });
    auto read = Area(Rectangle());
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read->Serialize(r); });
    ASSERT_EQ(read->GetUnits().size(), 8u);
    ASSERT_NE(StackAt(*read, 0, 1), nullptr);
    // The same pointer, not just equal contents: were the stack read once for each unit, the 8
    // piles would count as 16.
    EXPECT_EQ(StackAt(*read, 0, 1), StackAt(*read, 1, 1));
    EXPECT_EQ(StackAt(*read, 0, 1)->GetType(), Piles);
    // Of the two units that share the stack, the later one in key order is its holder after
    // reading.
    EXPECT_EQ(StackAt(*read, 0, 1)->GetHolder(), read->FindUnit(GridPoint(1, 1)));
    EXPECT_EQ(read->GetAvailableQuantity(Piles, 1), 8);
    EXPECT_EQ(read->GetReservedAddQuantity(Steel), 3);
    EXPECT_EQ(read->FindUnit(GridPoint(1, 0))->GetAnchor(), GridPosition(11, 5, 20));
    EXPECT_EQ(read->GetZone().GetArea(), 8);
    // Equal bytes also cover what the checks above do not look at one by one.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { read->Serialize(w); }), bytes);
}

TEST_F(AreaTest, ADamagedAreaIsRefused) {
    auto area = Area(Rectangle(0, 0, 2, 2));
    area->AddInstantly(Steel, 10);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes = LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { area->Serialize(w); });
    // Gives the offset of the first or last place where these bytes occur, so the cases below
    // follow the layout of the save without fixed positions.
    auto find = [&](const Fakes::Bytes& what, bool last = false) {
        auto at = last ? std::find_end(bytes.begin(), bytes.end(), what.begin(), what.end())
                       : std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
        EXPECT_NE(at, bytes.end());
        return size_t(at - bytes.begin());
    };
    // Section marks are four bytes long, so + 4 lands on the field behind a mark and - 4 on a
    // four-byte field in front of it. The number of units follows the opening mark.
    const size_t count = find(Fakes::Hash("UnloadingArea")) + 4;
    // The first closing mark belongs to unit (0, 0), and the key of the second unit comes right
    // after it. Four zero bytes there repeat the key 0, 0.
    const size_t secondKey = find(Fakes::Hash("EndUnloadingAreaUnit")) + 4;
    const size_t type = find(Fakes::Hash("Material")) - 4;
    // After the last stack come the units' indices into the stack table. The table has a single
    // entry, so 0 is the only valid index and 1 is already past its end.
    const size_t firstIndex = find(Fakes::Hash("EndMaterial"), true) + 4;
    const struct {
        const char* name;
        size_t at;
        Fakes::Bytes with;
        const char* said;
    } cases[] = {
        {"more units than bytes", count, {0xff, 0x7f}, "unloading area units"},
        {"two units at one key", secondKey, {0, 0, 0, 0}, "Two unloading area units at 0, 0"},
        {"a unit past the stack table", firstIndex, Fakes::Le32(1), "holds stack 1 of 1"},
        {"a stack of no material", type, Fakes::Le32(23), "stack of material 23"},
        {"a stack of a negative material", type, Fakes::Le32(uint32_t(-1)), "stack of material -1"},
        {"a stack of a material not catalogued", type, Fakes::Le32(Cement - 1), "not catalogued"},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy. Bytes are overwritten and never inserted, so the offsets
        // found above stay right.
        Fakes::Bytes damaged = bytes;
        std::copy(c.with.begin(), c.with.end(), damaged.begin() + std::ptrdiff_t(c.at));
        auto read = Area(Rectangle());
        // Stays like this when the damaged save is read without an error; the search for the
        // expected text then fails and prints it.
        std::string said = "nothing";
        try {
            LogisticsTest::ReadSave(tables, damaged, [&](Tarnwick::Serializer& r) { read->Serialize(r); });
        } catch (const std::exception& e) {
            said = e.what();
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
}
