// The side words' conversions, the small grid measures of the tiling, and
// where a sub-task's worker stands and looks on its tile.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "Construction/Geometry/GridMeasures.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "JobFixture.h"

using namespace Build;

TEST(SideConversionTest, EveryTableMapsEachValue) {
    // By side 0 to 9, and a value outside the words.
    const int32_t lego[11] = {1, 3, 5, 7, 2, 0, 4, 6, 8, 9, 9};
    // Applying the table twice leads back to the start for sides 0 to 7, as 4 gives 7 and 7 gives
    // 4. Values 8 and 9 stay as they are, and 10 falls to 9.
    const int32_t opposite[11] = {2, 3, 0, 1, 7, 6, 5, 4, 8, 9, 9};
    // The inverse of the clockwise table below for 0 to 7: 1 goes to 0 here and 0 goes back to 1
    // there. Sides turn among 0 to 3 and corners among 4 to 7, never from one group into the
    // other.
    const int32_t counterClockwise[11] = {3, 0, 1, 2, 5, 7, 4, 6, 8, 9, 9};
    const int32_t clockwise[11] = {1, 2, 3, 0, 6, 4, 7, 5, 8, 9, 9};
    // A corner's step is the sum of its two sides' steps: 4 has (-1, 1), which is (0, 1) of side 0
    // plus (-1, 0) of side 1.
    const GridPoint inward[11] = {{0, 1},   {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {1, 1},
                                  {-1, -1}, {1, -1}, {0, 0},  {0, 0}, {0, 0}};
    // One is added on an axis where the inward step is negative. Side 6 steps (-1, -1), so (5, 7)
    // becomes (6, 8); side 5 steps (1, 1) and leaves the point alone.
    const GridPoint corner[11] = {{5, 7}, {6, 7}, {5, 8}, {5, 7}, {6, 7}, {5, 7},
                                  {6, 8}, {5, 8}, {5, 7}, {5, 7}, {5, 7}};
    for (int32_t side = 0; side <= 10; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(OriginSideToLegoDirection(side), lego[side]);
        EXPECT_EQ(GetOppositeOriginSide(side, true), opposite[side]);
        // With false the value passes through untouched, even 10, which the call with true turns
        // into 9.
        EXPECT_EQ(GetOppositeOriginSide(side, false), side);
        EXPECT_EQ(RotateOriginSideQuarter(side, true), counterClockwise[side]);
        EXPECT_EQ(RotateOriginSideQuarter(side, false), clockwise[side]);
        EXPECT_EQ(GetInwardStep(side), inward[side]);
        EXPECT_EQ(GetSideCornerPoint(GridPoint(5, 7), side), corner[side]);
    }
    // Orientation codes 0 to 13: sides, convex then concave corners, inner, none.
    const int32_t fromOrientation[14] = {0, 2, 3, 1, 5, 4, 7, 6, 5, 4, 7, 6, 8, 9};
    // Codes 4 to 7 and 8 to 11 give the same corners, so the orientation cannot be recovered from
    // the side: 4 and 8 both give 5.
    for (int32_t o = 0; o < 14; ++o) EXPECT_EQ(OrientationToOriginSide(o), fromOrientation[o]) << o;
}

TEST(SideConversionTest, CombiningTwoSidesMakesTheirCorner) {
    struct Case {
        int32_t first, second, combined;
    };
    // Neighbouring sides make their corner in either order. Opposite sides keep the first, as does
    // a side followed by the floor. A first value that is a corner or the floor gives way to the
    // second side, while none followed by the floor stays none.
    const Case cases[] = {
        {SideNorth, SideEast, SideNorthEast}, {SideNorth, SideWest, SideNorthWest},
        {SideNorth, SideSouth, SideNorth},    {SideEast, SideNorth, SideNorthEast},
        {SideEast, SideSouth, SideSouthEast}, {SideSouth, SideWest, SideSouthWest},
        {SideWest, SideSouth, SideSouthWest}, {SideWest, SideEast, SideWest},
        {SideEast, SideFloor, SideEast},      {SideNorthEast, SideSouth, SideSouth},
        {SideFloor, SideWest, SideWest},      {SideNone, SideFloor, SideNone},
    };
    for (const Case& c : cases) EXPECT_EQ(CombineOriginSides(c.first, c.second), c.combined) << c.first << c.second;
}

TEST(GridMeasureTest, LengthsDistancesBlocksAndCorners) {
    EXPECT_EQ(GridLength(3, 4), 5);
    // The root of 2 is 1.41 and the fraction is cut off, not rounded; likewise 282.84 gives 282
    // below.
    EXPECT_EQ(GridLength(1, 1), 1);
    EXPECT_EQ(GridLength(-2, 0), 2);
    // Past 128 cells diagonally the squares no longer fit in 16 bits.
    EXPECT_EQ(GridLength(200, 200), 282);
    EXPECT_EQ(GridLength(0, 300), 300);

    // An empty list gives -1, which no real distance can be, so callers can tell it from a point
    // at distance 0.
    EXPECT_EQ(GetNearestDistance(GridPoint(0, 0), {}), -1);
    EXPECT_EQ(GetNearestDistance(GridPoint(0, 0), {{9, 9}, {0, 3}, {4, 0}}), 3);

    // Only x is divided, z is a plain difference: x is 1 / 2 = 0 and z stays 5.
    EXPECT_EQ(FloorDivideOffset(GridPoint(0, 0), 2, GridPoint(1, 5)), GridPoint(0, 5));
    EXPECT_EQ(FloorDivideOffset(GridPoint(0, 0), 2, GridPoint(2, 5)), GridPoint(1, 5));
    // x is (2 - 3) / 3, which must round down to -1; C++ integer division alone would give 0. z is
    // 0 - 1.
    EXPECT_EQ(FloorDivideOffset(GridPoint(3, 1), 3, GridPoint(2, 0)), GridPoint(-1, -1));

    EXPECT_EQ(GetMinimumCorner({}), GridPoint(-1, -1));
    // The minimum is taken for each axis apart: x comes from (2, 6) and z from (4, 1), so the
    // result need not be one of the points.
    EXPECT_EQ(GetMinimumCorner({{4, 1}, {2, 6}, {7, 3}}), GridPoint(2, 1));
}

TEST(GridMeasureTest, PresentCellOfTheLastColumn) {
    Tile tile(GridPoint(10, 20), Tile::PresenceWords{}, GridPoint(3, 3), SideFloor, "");
    // With no cell present x and z are 0, not the tile's origin, and the floor is still the one
    // passed in.
    EXPECT_EQ(FindPresentCellOfLastColumn(tile, 4), GridPosition(0, 4, 0));
    tile.SetCell(GridPoint(10, 21), true, SideFloor, 0, 0);
    EXPECT_EQ(FindPresentCellOfLastColumn(tile, 4), GridPosition(10, 4, 21));
    // The higher row is set first, so the result cannot depend on the order of setting. Column 12
    // belongs to the tile but has no present cell, so column 11 is the last, and its lowest row,
    // 20, wins.
    tile.SetCell(GridPoint(11, 22), true, SideFloor, 0, 0);
    tile.SetCell(GridPoint(11, 20), true, SideFloor, 0, 0);
    EXPECT_EQ(FindPresentCellOfLastColumn(tile, 4), GridPosition(11, 4, 20));
}

TEST(GridMeasureTest, PointsTurnAboutTheVerticalAxis) {
    std::vector<Tarnwick::Vector3D<float>> points{{1, 2, 0}, {0, 0, 1}};
    // The points are changed in place. x becomes x cos - z sin and z becomes x sin + z cos, so (1,
    // 2, 0) goes to (0, 2, 1). The cosine of 90 degrees is not exactly zero in floats, hence the
    // tolerance; the height is not touched and compares exactly.
    RotatePointsAroundY(points, 90.0f);
    EXPECT_NEAR(points[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(points[0].z, 1.0f, 1e-5f);
    EXPECT_EQ(points[0].y, 2.0f);
    EXPECT_NEAR(points[1].x, -1.0f, 1e-5f);
    EXPECT_NEAR(points[1].z, 0.0f, 1e-5f);
}

namespace {

// The tests pick the tasks by index, so their order matters: 0 is the one with nearest_ground, 1
// the one with on_case.
const char* const PlaceRules = R"(
  <RULE name="Places">
    <SCHEMA name="s">
      <TASK name="ground" where="each" patch="3,3">
        <SUBTASK name="g" weight="1"><PLACE name="nearest_ground"/></SUBTASK>
      </TASK>
      <TASK name="plain" where="each" patch="2,3">
        <SUBTASK name="p" weight="1"><PLACE name="on_case"/></SUBTASK>
      </TASK>
    </SCHEMA>
  </RULE>)";

struct PlaceLevel : JobFixture::Level {
    PlaceLevel() : Level(PlaceRules) { architect->MakeJob("Places", Rectangle(3, 3, 6, 6), JobFixture::Ground, 0); }
    // Takes the first subtask of the first group. An index past the tasks throws, but the front
    // calls need a job that really has schemas, groups and subtasks.
    std::shared_ptr<SubTask> First(size_t task) const {
        return LastJob()->GetSchemas().front()->GetTasks().at(task)->GetGroups().front().subTasks.front();
    }
    SiteFakes::FakeSite& Site() { return floors.site; }
};

} // namespace

// The ring round the tile's centre block: east, west, south, north, one cell
// further each round; the centre itself is never the place.
TEST(SubTaskPositionTest, TheNearestGroundIsSearchedRingByRing) {
    PlaceLevel level;
    const auto subTask = level.First(0);
    const int16_t ground = level.Site().ground;
    // The 3 x 3 patch at (3, 3) covers 3 to 5 both ways, so its middle block is (4, 4).
    const GridPosition centre(4, ground, 4);
    auto at = [&](int dx, int dz) { return GridPosition(int16_t(4 + dx), ground, int16_t(4 + dz)); };
    struct Case {
        std::vector<GridPosition> flat;
        GridPosition place;
    };
    // The second case shows west coming before south. In the third the diagonal (1, 1) is nearer
    // than (2, 0) but is not on the search's path, so east in the second round wins.
    const Case cases[] = {
        {{centre, at(0, -1)}, at(0, -1)},
        {{at(0, 1), at(-1, 0)}, at(-1, 0)},
        {{at(2, 0), at(0, -2), at(1, 1)}, at(2, 0)},
        {{at(0, -3)}, at(0, -3)},
        // No flat ground within the site: the centre block.
        {{at(100, 0)}, centre},
        {{}, centre},
    };
    for (const Case& c : cases) {
        // The same subtask is asked again with other ground each time, so its place must be worked
        // out at every call.
        level.Site().flatGround = std::set<GridPosition>(c.flat.begin(), c.flat.end());
        const auto place = subTask->GetPlacePosition(0);
        EXPECT_EQ(level.Site().WorldToBlock(place), c.place) << c.flat.size();
    }
}

TEST(SubTaskPositionTest, TheTilePositionIsItsMiddleOrAStepIntoIt) {
    PlaceLevel level;
    const auto subTask = level.First(1);
    // A 2 x 3 patch at (3, 3): block centres (35, 35) and (55, 65), floor 5 at height 150.
    const Tarnwick::Vector3D<float> middle(45.0f, 150.0f, 50.0f);
    // Halfway between the two centres: (35 + 55) / 2 = 45 and (35 + 65) / 2 = 50. An actor
    // anywhere but there is sent to this point.
    EXPECT_EQ(subTask->GetTilePosition(Tarnwick::Vector3D<float>(0, 0, 0)), middle);
    // A floor tile sends an actor standing at the middle one unit north.
    EXPECT_EQ(subTask->GetTilePosition(middle), Tarnwick::Vector3D<float>(45.0f, 150.0f, 49.0f));
    // A tile of side east a unit west, into the tile.
    subTask->GetTile()->SetId(SideEast);
    EXPECT_EQ(subTask->GetTilePosition(middle), Tarnwick::Vector3D<float>(44.0f, 150.0f, 50.0f));
    // The centre is that of a whole block, with halves cut off: 3 + 2 / 2 = 4 and 3 + 3 / 2 = 4.
    // It need not coincide with the middle above.
    EXPECT_EQ(subTask->GetTileCentre(), level.Site().GetBlockCentre(GridPosition(4, JobFixture::Ground, 4)));
}
