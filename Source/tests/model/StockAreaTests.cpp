// The stock and ballast areas that logistics keeps for the traced special
// areas: their kinds, cuts and zones, and their place in the manager's block.
#include <gtest/gtest.h>
#include <algorithm>
#include "Construction/Geometry/RectZone.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Logistics.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

TEST(StockAreaTest, AreasAreCutByRectanglesAndGoWhenEmpty) {
    LogisticsTest::LogisticsFixture f;
    Logistics& logistics = *f.logistics;
    logistics.AddStorageAreas(RectZone(Rectangle(0, 0, 4, 2)), 557, 0);
    logistics.AddStorageAreas(RectZone(Rectangle(10, 10, 12, 12)), 557, 1);
    ASSERT_EQ(logistics.GetStockAreas().size(), 2u);
    EXPECT_EQ(logistics.GetStockAreas().front().kind, Logistics::StockAreaKind);
    EXPECT_EQ(logistics.GetStockAreas().back().kind, Logistics::BallastAreaKind);
    logistics.RemoveStorageInRect(Rectangle(2, 0, 12, 12));
    ASSERT_EQ(logistics.GetStockAreas().size(), 1u);
    EXPECT_EQ(logistics.GetStockAreas().front().zone.GetArea(), 4);
    RectZone zones;
    logistics.AddStorageZones(zones, {Logistics::BallastAreaKind});
    EXPECT_TRUE(zones.IsEmpty());
    logistics.AddStorageZones(zones, {Logistics::StockAreaKind, Logistics::BallastAreaKind});
    EXPECT_EQ(zones.GetArea(), 4);
}

TEST(StockAreaTest, TheManagersBlockKeepsItsAreasAndRefusesAnUnknownKind) {
    LogisticsTest::LogisticsFixture saved;
    saved.logistics->AddStorageAreas(RectZone(Rectangle(3, 4, 7, 8)), 557, 1);
    Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { saved.logistics->Serialize(s); });
    LogisticsTest::LogisticsFixture loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.logistics->Serialize(s); });
    ASSERT_EQ(loaded.logistics->GetStockAreas().size(), 1u);
    EXPECT_EQ(loaded.logistics->GetStockAreas().front().kind, Logistics::BallastAreaKind);
    EXPECT_EQ(loaded.logistics->GetStockAreas().front().component, 557);
    EXPECT_EQ(loaded.logistics->GetStockAreas().front().zone.GetBoundingBox(), Rectangle(3, 4, 7, 8));

    // The areas follow the transactions' list.
    const Fakes::Bytes end = Fakes::Hash("EndListCollection");
    const auto list = std::search(bytes.begin(), bytes.end(), end.begin(), end.end());
    ASSERT_NE(list, bytes.end());
    const Fakes::Bytes kind = Fakes::Le32(Logistics::BallastAreaKind);
    const auto at = std::search(list, bytes.end(), kind.begin(), kind.end());
    ASSERT_NE(at, bytes.end());
    *at = 3;
    EXPECT_THROW(Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.logistics->Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}
