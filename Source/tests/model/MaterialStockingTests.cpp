// Stock areas: units over the zones the player traces, the wastes and earth
// that stay until the site is finished, their ranks and their save form.
#include <gtest/gtest.h>
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/StorageFixture.h"

using namespace Build;
using namespace StorageFixture;
namespace Fakes = Tarnwick::Fakes;

namespace {

// Indexed by category number: 0, 1, 4 and 5 are accepted, 2 and 3 refused.
constexpr std::array<bool, HandlingCategoryCount> Accepted = {true, true, false, false, true, true};

struct StockingTest : ::testing::Test {
    std::unique_ptr<MaterialStocking> Stocking() {
        // The upper bounds are exclusive: x runs from 10 to 15 and z from 20 to 23.
        auto stocking = std::make_unique<MaterialStocking>(*s.logistics.logistics, LegoKind::Discharge1x1_01,
                                                           Rectangle(10, 20, 16, 24));
        stocking->SetAcceptedCategories(Accepted);
        return stocking;
    }
    // As a fixture member it outlives the stockings, which are locals of the test bodies and refer
    // to its logistics.
    Site s;
};

} // namespace

// Units are keyed by offset from the rectangle's corner: cells 12 and 13 in row 20, less the
// corner (10, 20), give (2, 0) and (3, 0).
TEST_F(StockingTest, AZoneIsLaidInTheStockingsOwnOffsetsAndOnTheGroundFloor) {
    auto stocking = Stocking();
    stocking->AddZone(RectZone(Rectangle(12, 20, 14, 21)));
    ASSERT_EQ(stocking->GetUnits().size(), 2u);
    EXPECT_NE(stocking->FindUnit(GridPoint(2, 0)), nullptr);
    EXPECT_NE(stocking->FindUnit(GridPoint(3, 0)), nullptr);
    EXPECT_EQ(stocking->FindUnit(GridPoint(3, 0))->GetAnchor(), GridPosition(13, 5, 20));
    EXPECT_EQ(stocking->GetFloor(), 5);
    EXPECT_TRUE(stocking->IsRegistered());
    // The centre of the whole rectangle, not of the zone: (10 + 16) / 2 = 13 and (20 + 24) / 2 =
    // 22.
    EXPECT_EQ(stocking->GetPosition(), s.site.GetBlockCentre(GridPosition(13, 5, 22)));
    // Through the storage's own operations.
    stocking->ReserveAdd(Steel, 12);
    stocking->CommitAdd(Steel, 12);
    EXPECT_EQ(stocking->GetAvailableQuantity(Steel, 1), 12);
    // The 12 stored and 8 free make 20, the room of the two units together.
    EXPECT_EQ(stocking->GetFreeRoom(Steel), 8);
    Tarnwick::Vector3D<float> position, direction;
    stocking->GetAvailablePosition(Steel, 1, 1, position, direction);
    EXPECT_EQ(position, s.site.GetBlockCentre(GridPosition(12, 5, 20)));
}

TEST_F(StockingTest, WastesAndEarthStayUntilMilestoneThreeWhenTheirZoneIsTakenAway) {
    auto stocking = Stocking();
    stocking->AddZone(RectZone(Rectangle(10, 20, 16, 21)));
    // Six materials for six cells, so each gets a unit of its own. The first four must survive the
    // removal; Steel and Cement must not.
    const int materials[] = {SortedWaste, UnsortedWaste, HardenConcreteWaste, Engraved, Steel, Cement};
    for (int material : materials) {
        stocking->ReserveAdd(material, 1);
        stocking->CommitAdd(material, 1);
    }
    stocking->RemoveZone(RectZone(Rectangle(10, 20, 16, 21)));
    ASSERT_EQ(stocking->GetUnits().size(), 4u);
    for (int material : {SortedWaste, UnsortedWaste, HardenConcreteWaste, Engraved})
        EXPECT_EQ(stocking->GetAvailableQuantity(material, 1), 1) << material;
    // Cells fill from x = 10, so Steel, the fifth material, lay at 14, and its cell is plain floor
    // again.
    EXPECT_TRUE(s.Lego(14, 20, 0).Has(LegoKind::Floor01, LegoDirections::Unspecified));
    // Raising the milestone removes nothing by itself; the zone has to be taken away once more.
    s.milestone = 3;
    stocking->RemoveZone(RectZone(Rectangle(10, 20, 16, 21)));
    EXPECT_TRUE(stocking->GetUnits().empty());
}

// Rank 0 is the lowest. Hardened concrete gets it even where its category is accepted, while
// ordinary accepted materials get 4.
TEST_F(StockingTest, HardenedConcreteAndRefusedCategoriesRankLast) {
    auto stocking = Stocking();
    EXPECT_EQ(stocking->GetPreferenceRank(HardenConcreteWaste), 0) << "though waste is accepted";
    EXPECT_EQ(stocking->GetPreferenceRank(Concrete), 4);
    EXPECT_EQ(stocking->GetPreferenceRank(SortedWaste), 4);
    // M3 is not accepted.
    MaterialStocking bare(*s.logistics.logistics, LegoKind::Discharge1x1_01, Rectangle(0, 0, 2, 2));
    // No categories were set on this stocking, so Steel ranks 0 here.
    EXPECT_EQ(bare.GetPreferenceRank(Steel), 0);
}

TEST_F(StockingTest, AnExpiredStackIsReplacedAndTheStockingAsksForItToBePutAway) {
    LogisticsTest::MessageRecorder messages;
    auto stocking = Stocking();
    stocking->AddZone(RectZone(Rectangle(10, 20, 12, 21)));
    stocking->ReserveAdd(Concrete, 6);
    stocking->CommitAdd(Concrete, 6);
    // The clock and the argument of Refresh are separate inputs, so both are moved to the same
    // time.
    s.clock.now = 7200;
    stocking->Refresh(GameTime(7200), 2);
    EXPECT_EQ(stocking->GetAvailableQuantity(HardenConcreteWaste, 1), 6);
    // Exactly one message shows that the reservation and the commit posted none of this kind. The
    // assertion also ends the test before back() could run on an empty list.
    ASSERT_EQ(messages.Count(MSG_STORAGE_CHANGED), 1u);
    // The recorder holds bare addresses, and a base part may lie at another address than the whole
    // object, hence the cast.
    EXPECT_EQ(messages.nodes.back(), static_cast<IMaterialStorage*>(stocking.get()));
}

TEST_F(StockingTest, AStockingReadBackIntoANewOneIsWrittenAgainAsItWas) {
    auto stocking = Stocking();
    stocking->AddZone(RectZone(Rectangle(12, 21, 15, 23)));
    stocking->ReserveAdd(Piles, 8);
    stocking->CommitAdd(Piles, 8);
    const LogisticsTest::ReferenceSerializer tables;
    const Fakes::Bytes bytes =
        LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { stocking->Serialize(w); });
    // Built with a different rectangle and no accepted categories, so the values checked below can
    // only come from the stream.
    MaterialStocking read(*s.logistics.logistics, LegoKind::Discharge1x1_01, Rectangle(0, 0, 1, 1));
    LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& r) { read.Serialize(r); });
    EXPECT_EQ(read.GetRectangle(), Rectangle(10, 20, 16, 24));
    EXPECT_EQ(read.GetStockingFrame().GetCode(), LegoDirections::South);
    // The zone covers 3 by 2 cells.
    EXPECT_EQ(read.GetUnits().size(), 6u);
    EXPECT_EQ(read.GetAvailableQuantity(Piles, 1), 8);
    EXPECT_TRUE(read.IsAccepted(Waste) && !read.IsAccepted(2));
    // Comparing bytes also catches state that no getter above looks at.
    EXPECT_EQ(LogisticsTest::WriteSave(tables, [&](Tarnwick::Serializer& w) { read.Serialize(w); }), bytes);
}
