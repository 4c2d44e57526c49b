// The oriented frame over a rectangle: its table of codes, its offsets, the
// two footprint corners and its save form.
#include <gtest/gtest.h>
#include "Construction/Geometry/OrientedRect.h"
#include "SaveBytes.h"
#include "model/GeometryPrinters.h"
#include "model/SiteFakes.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {
// x runs from 10 to 16 and z from 20 to 24 with the upper edges exclusive, so the sides are 6 and
// 4 cells. Because the sides differ, a mixed-up axis or a wrong corner shows in the results.
const Rectangle Example(10, 20, 16, 24);
} // namespace

// LocalToCell adds each offset times its step to the origin. For (2, 1), NORTH gives x = 16 - 2 =
// 14 and z = 24 - 1 = 23. EAST is swapped, so u runs along z and v along x: z = 24 - 2 = 22 and x
// = 10 + 1 = 11.
TEST(OrientedRectTest, EachCodeStartsAtItsCornerAndRunsUAcrossAndVAlongTheFacing) {
    const struct {
        LegoDirection code;
        // Both corners are in (u, v) order, not (x, z): for the swapped codes EAST and WEST the
        // first number is a z.
        GridPoint origin, far;
        int16_t stepU, stepV;
        bool swap;
        GridPosition at21;
    } cases[] = {
        {LegoDirections::North, {16, 24}, {10, 20}, -1, -1, false, {14, 5, 23}},
        {LegoDirections::East, {24, 10}, {20, 16}, -1, 1, true, {11, 5, 22}},
        {LegoDirections::South, {10, 20}, {16, 24}, 1, 1, false, {12, 5, 21}},
        {LegoDirections::Unspecified, {10, 20}, {16, 24}, 1, 1, false, {12, 5, 21}},
        {LegoDirections::West, {20, 16}, {24, 10}, 1, -1, true, {15, 5, 22}},
    };
    for (const auto& c : cases) {
        OrientedRect frame;
        frame.Init(c.code, Example, 5);
        EXPECT_EQ(frame.GetOrigin(), c.origin) << c.code;
        EXPECT_EQ(frame.GetFarCorner(), c.far) << c.code;
        EXPECT_EQ(frame.GetStepU(), c.stepU) << c.code;
        EXPECT_EQ(frame.GetStepV(), c.stepV) << c.code;
        EXPECT_EQ(frame.IsSwapped(), c.swap) << c.code;
        EXPECT_EQ(frame.LocalToCell(2, 1), c.at21) << c.code;
    }
    // NORTH's start is the corner on the exclusive edges: the cell in at (2, 1) is one less on both axes.
    OrientedRect north;
    north.Init(LegoDirections::North, Example, 5);
    EXPECT_EQ(north.LocalToCell(0, 0), GridPosition(16, 5, 24));
    // Facing north, the rectangle's own cells start at offset 1: u from 1 to 6 gives x from 15
    // down to 10, and v from 1 to 4 gives z from 23 down to 20.
    EXPECT_FALSE(Example.HoldsCell(16, 24));
}

TEST(OrientedRectTest, OtherCodesMapEveryOffsetToTheFloorsOriginAndMoveNoFootprint) {
    SiteFakes::FakeSite site;
    site.sizes[{LegoKind::Discharge3x3_01, LegoDirections::Unspecified}] = GridPoint(3, 2);
    // With these codes the offsets have no effect, as (5, -3) lands where (0, 0) does; of what
    // Init was given, only the floor shows in the result.
    for (LegoDirection code : {0, 2, 4, 6, 9, -1}) {
        OrientedRect frame;
        frame.Init(code, Example, 7);
        EXPECT_EQ(frame.LocalToCell(0, 0), GridPosition(0, 7, 0)) << code;
        EXPECT_EQ(frame.LocalToCell(5, -3), GridPosition(0, 7, 0)) << code;
        EXPECT_EQ(frame.GetStepU(), 0) << code;
        EXPECT_FALSE(frame.IsSwapped()) << code;
        const GridPosition anchor(30, 7, 40);
        EXPECT_EQ(frame.GetFootprintCorner(anchor, LegoKind::Discharge3x3_01), anchor) << code;
        EXPECT_EQ(frame.GetFootprintCornerForSize(anchor, GridPoint(3, 2)), anchor) << code;
    }
}

// The anchor moves only on an axis whose step is -1. A type's size is already in world x and z, so
// EAST takes its depth of 3 off z: 40 - 3 = 37. A size passed in directly is in (u, v), and for
// EAST u lies along z: 40 - 4 = 36.
TEST(OrientedRectTest, FootprintCornersMoveByTheSizeOnTheAxesThatRunBackwards) {
    SiteFakes::FakeSite site;
    // A component 3 wide and 2 deep facing north and south, turned for east and west.
    site.sizes[{LegoKind::Discharge3x3_01, LegoDirections::North}] = GridPoint(3, 2);
    site.sizes[{LegoKind::Discharge3x3_01, LegoDirections::South}] = GridPoint(3, 2);
    site.sizes[{LegoKind::Discharge3x3_01, LegoDirections::East}] = GridPoint(2, 3);
    site.sizes[{LegoKind::Discharge3x3_01, LegoDirections::West}] = GridPoint(2, 3);
    const GridPosition anchor(30, 5, 40);
    const struct {
        LegoDirection code;
        GridPosition byType, bySize; // the local size (4 along u, 1 along v)
    } cases[] = {
        {LegoDirections::North, {27, 5, 38}, {26, 5, 39}},       {LegoDirections::East, {30, 5, 37}, {30, 5, 36}},
        {LegoDirections::South, {30, 5, 40}, {30, 5, 40}},       {LegoDirections::West, {28, 5, 40}, {29, 5, 40}},
        {LegoDirections::Unspecified, {30, 5, 40}, {30, 5, 40}},
    };
    for (const auto& c : cases) {
        OrientedRect frame;
        frame.Init(c.code, Example, 5);
        EXPECT_EQ(frame.GetFootprintCorner(anchor, LegoKind::Discharge3x3_01), c.byType) << c.code;
        EXPECT_EQ(frame.GetFootprintCornerForSize(anchor, GridPoint(4, 1)), c.bySize) << c.code;
    }
}

TEST(OrientedRectTest, AFrameReadBackHoldsEveryFieldWithoutMarks) {
    OrientedRect frame;
    // WEST sets the swap flag and gives steps of different sign, and the floor is negative, so a
    // lost flag or sign would show after reading.
    frame.Init(LegoDirections::West, Example, -2);
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { frame.Serialize(s); });
    // The stream's head, the code, eleven 16-bit values and the swap byte.
    EXPECT_EQ(bytes.size(), 5u + 4 + 22 + 1);
    // Init is not called on this frame, so what the checks below find has to come from the stream.
    OrientedRect read;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetCode(), LegoDirections::West);
    EXPECT_EQ(read.GetRectangle(), Example);
    EXPECT_EQ(read.GetFloor(), -2);
    EXPECT_EQ(read.GetOrigin(), frame.GetOrigin());
    EXPECT_EQ(read.GetFarCorner(), frame.GetFarCorner());
    EXPECT_TRUE(read.IsSwapped());
    // This covers the saved steps as well: z = 20 + 3 = 23 and x = 16 - 4 = 12.
    EXPECT_EQ(read.LocalToCell(3, 4), frame.LocalToCell(3, 4));
}
