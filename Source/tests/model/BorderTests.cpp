/*
 * Checks that a Border keeps its given start and end beside an ordered low and high point, moves
 * them together, and saves them all.
 */
#include <gtest/gtest.h>
#include "model/GeometryPrinters.h"
#include "Construction/Geometry/Border.h"
#include "SaveBytes.h"

using Build::Border;
using Build::GridPoint;
namespace Fakes = Tarnwick::Fakes;

TEST(BorderTest, OrdersItsEndsAndMovesThemAlongTheRun) {
    Border west(GridPoint(5, 2), GridPoint(1, 2), 0, 3);
    EXPECT_EQ(west.GetLow(), GridPoint(1, 2));
    EXPECT_EQ(west.GetHigh(), GridPoint(5, 2));
    // The direction follows low to high, so it is positive even though this border was given from
    // 5 down to 1.
    EXPECT_EQ(west.GetRunDirection(), GridPoint(1, 0));
    EXPECT_EQ(west.GetKind(), 2);

    Border east(GridPoint(1, 2), GridPoint(5, 2), 0, 3);
    // The start is the low end here, so both move. Only the coordinate along the run changes; for
    // a run along z that is the second one.
    east.SetStartCoordinate(0);
    EXPECT_EQ(east.GetStart(), GridPoint(0, 2));
    EXPECT_EQ(east.GetLow(), GridPoint(0, 2));
    east.SetEndCoordinate(7);
    EXPECT_EQ(east.GetEnd(), GridPoint(7, 2));
    EXPECT_EQ(east.GetHigh(), GridPoint(7, 2));

    Border alongZ(GridPoint(3, 1), GridPoint(3, 6), 2, 0);
    alongZ.SetStartCoordinate(2);
    EXPECT_EQ(alongZ.GetStart(), GridPoint(3, 2));
    EXPECT_EQ(alongZ.GetLow(), GridPoint(3, 2));
    EXPECT_EQ(alongZ.GetRunDirection(), GridPoint(0, 1));
    // A side of 12 with two equal points gives no direction.
    EXPECT_EQ(Border(GridPoint(), GridPoint(), 12, 0).GetRunDirection(), GridPoint(0, 0));
}

TEST(BorderTest, SaveRoundTripKeepsTheStart) {
    Border saved(GridPoint(5, 2), GridPoint(1, 2), 1, -2);
    saved.SetEnd(GridPoint(9, 9)); // end and high point move together, start stays
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { saved.Serialize(s); });
    Border loaded(GridPoint(), GridPoint(), 0, 0);
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    // Start, end, low and high are now not derivable from each other, so each must be saved.
    EXPECT_EQ(loaded.GetStart(), GridPoint(5, 2));
    EXPECT_EQ(loaded.GetEnd(), GridPoint(9, 9));
    EXPECT_EQ(loaded.GetLow(), GridPoint(1, 2));
    EXPECT_EQ(loaded.GetHigh(), GridPoint(9, 9));
    EXPECT_EQ(loaded.GetSide(), 1);
    EXPECT_EQ(loaded.GetFloor(), -2);
    // Two marks, eight 16-bit values, the side and the floor.
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    EXPECT_EQ(bytes.size(), header + 4 + 16 + 4 + 2 + 4);
}
