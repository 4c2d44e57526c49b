/*
 * Checks RectZone, a set of grid cells kept as a list of disjoint rectangles with a bounding box.
 * Different lists can describe the same cells, so many tests reduce a zone to its Cells and
 * compare those; the list itself is compared where merging or order matters. Edits may leave a
 * zone dirty and cut into pieces, and Normalize or saving merges it again. Random picks run under
 * a fixture that replaces the clock behind their generator. A long run of random edits finally
 * holds a zone against a plain set of cells after each step.
 */
#include <gtest/gtest.h>
#include "model/GeometryPrinters.h"
#include "model/ZoneCells.h"
#include <random>
#include <set>
#include <sstream>
#include <vector>
#include "Construction/Geometry/ClockSeededRandom.h"
#include "Construction/Geometry/RectZone.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"

using Build::GridPoint;
using Build::GridPosition;
using Build::Rectangle;
using Build::RectZone;
using Rects = RectZone::RectangleList;
namespace Fakes = Tarnwick::Fakes;

namespace {
using ZoneCells::Cells;
using ZoneCells::CellsOf;

// Goes through a zone of one rectangle, so the expected side and the zone under test end up as the
// same type and compare directly.
Cells CellsOf(const Rectangle& r) { return CellsOf(RectZone(r)); }

RectZone Zone(const Rects& rects) { return RectZone(rects); }

// The zone's own rules: positive and disjoint rectangles inside the box.
::testing::AssertionResult WellFormed(const RectZone& zone) {
    const Rects& list = zone.GetRectangles();
    // b starts after a, so each pair is looked at once; an empty list has no rule to break and
    // passes.
    for (auto a = list.begin(); a != list.end(); ++a) {
        if (!a->HasCells()) return ::testing::AssertionFailure() << "a rectangle without cells";
        const Rectangle& box = zone.GetBoundingBox();
        // Only reaching beyond the box is refused; a box larger than the cells need still passes.
        if (a->x0 < box.x0 || a->z0 < box.z0 || a->x1 > box.x1 || a->z1 > box.z1)
            return ::testing::AssertionFailure() << "a rectangle beyond the box";
        for (auto b = std::next(a); b != list.end(); ++b)
            if (a->Overlaps(*b)) return ::testing::AssertionFailure() << "overlapping rectangles";
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(RectZoneTest, BoxMarkersAndAddingInsideOrTwice) {
    RectZone zone;
    EXPECT_EQ(zone.GetBoundingBox(), Rectangle(-1, -1, -1, -1));
    zone.AddRectangle(Rectangle(0, 0, 6, 6));
    EXPECT_FALSE(zone.IsDirty()); // a new zone merges at its first rectangle
    EXPECT_EQ(zone.GetBoundingBox(), Rectangle(0, 0, 6, 6));

    zone.AddRectangle(Rectangle(2, 2, 4, 4)); // strictly inside: nothing changes
    EXPECT_EQ(zone.GetRectangles(), (Rects{{0, 0, 6, 6}}));
    EXPECT_FALSE(zone.IsDirty());

    zone.AddRectangle(Rectangle(0, 2, 3, 4)); // inside but on the west edge: split, same cells
    EXPECT_EQ(CellsOf(zone), CellsOf(Rectangle(0, 0, 6, 6)));
    // The list may still be in pieces here, so it can be compared only after they are merged back.
    zone.Normalize();
    EXPECT_EQ(zone.GetRectangles(), (Rects{{0, 0, 6, 6}}));

    zone.AddRectangle(Rectangle(0, 0, 6, 6));
    zone.Normalize();
    EXPECT_EQ(zone.GetRectangles(), (Rects{{0, 0, 6, 6}}));

    // Nothing, or an inverted rectangle, adds no cells.
    zone.AddRectangle(Rectangle(8, 8, 8, 9));
    zone.AddRectangle(Rectangle(9, 9, 7, 7));
    EXPECT_EQ(zone.GetArea(), 36);
    // A rectangle that adds no cells must not stretch the box either, or it would reach to 8 or 9
    // here.
    EXPECT_EQ(zone.GetBoundingBox(), Rectangle(0, 0, 6, 6));

    zone.RemoveRectangle(Rectangle(-1, -1, 7, 7));
    EXPECT_TRUE(zone.GetRectangles().empty());
    // Emptied by removal, the box is inverted, 10000 over 0, unlike the -1 box of a new or cleared
    // zone. Code that tells an empty zone by its box has to know both forms.
    EXPECT_EQ(zone.GetBoundingBox(), Rectangle(10000, 10000, 0, 0));
    zone.AddRectangle(Rectangle(1, 1, 2, 2));
    zone.Clear();
    EXPECT_EQ(zone.GetBoundingBox(), Rectangle(-1, -1, -1, -1));
}

TEST(RectZoneTest, NormalizeMergesColumnsThenRows) {
    struct Case {
        Rects input, normalised;
    };
    // The lists are compared in order: by left edge, then by top. In the first case the left edge
    // 0 has cells two wide down to row 4, which become one column {0, 0, 2, 4}; what sticks out of
    // the wider top rectangle stays as {2, 0, 3, 2}.
    const Case cases[] = {
        {{{0, 0, 3, 2}, {0, 2, 2, 4}}, {{0, 0, 2, 4}, {2, 0, 3, 2}}},
        {{{0, 0, 2, 2}, {2, 0, 4, 2}}, {{0, 0, 4, 2}}},
        {{{0, 0, 1, 1}, {0, 5, 1, 6}}, {{0, 0, 1, 1}, {0, 5, 1, 6}}},
        // Columns never reach past the next left edge; rows then join what they cut.
        {{{0, 0, 4, 1}, {2, 5, 3, 6}}, {{0, 0, 4, 1}, {2, 5, 3, 6}}},
        {{{0, 0, 4, 2}, {2, 2, 3, 3}}, {{0, 0, 2, 2}, {2, 0, 3, 3}, {3, 0, 4, 2}}},
        {{{0, 0, 4, 1}, {0, 3, 1, 4}, {2, 1, 4, 2}}, {{0, 0, 2, 1}, {0, 3, 1, 4}, {2, 0, 4, 2}}},
        {{{0, 0, 1, 1}, {0, 1, 1, 2}, {0, 2, 1, 3}, {1, 0, 2, 3}}, {{0, 0, 2, 3}}},
    };
    for (const Case& c : cases) {
        RectZone zone;
        for (const Rectangle& r : c.input) zone.AddRectangle(r);
        zone.Normalize();
        EXPECT_EQ(zone.GetRectangles(), c.normalised);
        EXPECT_FALSE(zone.IsDirty());
    }
}

TEST(RectZoneTest, ContainmentAndBorderTests) {
    const RectZone square(Rectangle(0, 0, 3, 3));
    for (int x = -1; x <= 3; ++x)
        for (int z = -1; z <= 3; ++z) {
            const GridPoint p(x, z);
            // A margin of 1 takes one cell off each side, so a 3 by 3 square keeps only its
            // centre.
            EXPECT_EQ(square.ContainsPoint(p, 1), x == 1 && z == 1);
            // Right and bottom sides are exclusive: 3 is a side of the square but no cell of it.
            EXPECT_EQ(square.ContainsPoint(p), x >= 0 && x < 3 && z >= 0 && z < 3);
            EXPECT_EQ(square.IsBorderPoint(p), square.ContainsPoint(p) && !(x == 1 && z == 1));
        }
    // Vertices lie on the grid lines, so here the far sides count: (3, 3) is a corner of the
    // outline though no cell.
    EXPECT_TRUE(square.ContainsVertex(GridPoint(3, 3)));
    EXPECT_FALSE(square.ContainsVertex(GridPoint(4, 3)));
    // The middle coordinate, 7, is outside the square's range and must play no part in the test.
    EXPECT_TRUE(square.ContainsPosition(GridPosition(2, 7, 2)));

    const RectZone l = Zone({{0, 0, 3, 4}, {3, 0, 5, 2}});
    // Neither rectangle holds this one alone; containment is judged on the cells of both together.
    EXPECT_TRUE(l.ContainsRectangle(Rectangle(2, 0, 5, 2)));
    // Row 2 has no cells from x 3 on, so part of the rectangle falls into the notch of the L.
    EXPECT_FALSE(l.ContainsRectangle(Rectangle(2, 1, 5, 3)));
    EXPECT_TRUE(l.IntersectsRectangle(Rectangle(4, 1, 9, 9)));
    // It fits into the notch and shares sides with both rectangles but no cell, hence touching
    // without intersecting.
    EXPECT_FALSE(l.IntersectsRectangle(Rectangle(3, 2, 9, 9)));
    EXPECT_TRUE(l.TouchesRectangle(Rectangle(3, 2, 9, 9)));
    EXPECT_FALSE(l.TouchesRectangle(Rectangle(5, 2, 9, 9))); // a corner only
    EXPECT_TRUE(l.IntersectsZone(RectZone(Rectangle(4, 1, 6, 6))));
    EXPECT_EQ(l.GetRectangleAt(GridPoint(4, 1)), Rectangle(3, 0, 5, 2));
    // A point in the notch belongs to no rectangle, which is answered with four zeros.
    EXPECT_EQ(l.GetRectangleAt(GridPoint(4, 2)), Rectangle(0, 0, 0, 0));

    bool south = false, east = false;
    EXPECT_TRUE(l.IsBorderPointWithEdges(GridPoint(4, 1), south, east));
    // Cell (4, 1) is the last of the arm both ways: (4, 2) and (5, 1) are outside the zone.
    EXPECT_TRUE(south && east);
    EXPECT_FALSE(l.IsBorderPointWithEdges(GridPoint(1, 1), south, east));
    EXPECT_TRUE(l.IsBorderStrip(Rectangle(0, 3, 3, 4)));
    EXPECT_FALSE(l.IsBorderStrip(Rectangle(0, 1, 3, 2))); // crosses the inside
    EXPECT_FALSE(l.IsBorderStrip(Rectangle(0, 2, 2, 4))); // not a strip
}

TEST(RectZoneTest, GrowingAndShrinking) {
    RectZone zone(Rectangle(0, 0, 3, 3));
    zone.Inflate(-1);
    // Shrinking drops cells with a neighbour outside, so the centre remains; growing then adds its
    // eight neighbours and restores the square. Parts too thin to survive the shrinking would not
    // come back this way.
    EXPECT_EQ(CellsOf(zone), CellsOf(Rectangle(1, 1, 2, 2)));
    zone.Inflate(1);
    EXPECT_EQ(CellsOf(zone), CellsOf(Rectangle(0, 0, 3, 3)));

    struct Case {
        // The deltas are added to x0, z0, x1 and z1 in turn, so a negative value grows the zone on
        // the first two sides and shrinks it on the last two. For example {-1, 1, -2, 0} turns {0,
        // 0, 4, 4} into {-1, 1, 2, 4}.
        Rectangle deltas, result;
    };
    const Case cases[] = {
        {{0, 0, 2, 0}, {0, 0, 6, 4}},  {{-1, -2, 0, 1}, {-1, -2, 4, 5}},
        {{1, 0, 0, -1}, {1, 0, 4, 3}}, {{-1, 1, -2, 0}, {-1, 1, 2, 4}}, // grows west, shrinks north and east
        {{0, 0, 0, 0}, {0, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        RectZone square(Rectangle(0, 0, 4, 4));
        square.InflateSides(c.deltas);
        EXPECT_EQ(CellsOf(square), CellsOf(c.result));
    }
}

TEST(RectZoneTest, ThicknessAndConnectedParts) {
    struct Case {
        Rects rects;
        // Zero is not reserved for the empty zone: two single cells meeting at a corner give it as
        // well.
        int thickness;
        size_t parts;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{{0, 0, 5, 3}}, 3, 1},
        {{{0, 0, 3, 4}, {3, 0, 5, 2}}, 2, 1},
        {{{0, 0, 1, 1}, {1, 1, 2, 2}}, 0, 2}, // touching at a corner only
        {{{0, 0, 2, 2}, {5, 0, 7, 2}}, 2, 2},
        {{{0, 0, 6, 1}, {0, 1, 1, 6}, {5, 1, 6, 6}}, 1, 1},
    };
    for (const Case& c : cases) {
        const RectZone zone = Zone(c.rects);
        EXPECT_EQ(zone.GetThickness(), c.thickness);
        std::vector<RectZone> parts;
        zone.SplitIntoComponents(parts);
        EXPECT_EQ(parts.size(), c.parts);
        // An empty zone has no parts and therefore does not count as connected.
        EXPECT_EQ(zone.IsConnected(), c.parts == 1);
        Cells all;
        for (const RectZone& part : parts) {
            const Cells cells = CellsOf(part);
            all.insert(cells.begin(), cells.end());
        }
        // Put back together, the parts must give the zone's cells, so splitting may neither lose
        // nor invent any.
        EXPECT_EQ(all, CellsOf(zone));
    }

    RectZone strip(Rectangle(0, 0, 5, 1));
    std::vector<RectZone> parts;
    strip.RemoveRectangleAndSplit(Rectangle(2, 0, 3, 1), parts);
    // ASSERT rather than EXPECT, because the next lines index both parts.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(CellsOf(parts[0]), CellsOf(Rectangle(0, 0, 2, 1)));
    EXPECT_EQ(CellsOf(parts[1]), CellsOf(Rectangle(3, 0, 5, 1)));
}

TEST(RectZoneTest, CentreExtremeAndNearestCells) {
    EXPECT_EQ(RectZone().GetCentre(), GridPoint(0, 0));
    const RectZone one(Rectangle(2, 2, 7, 5));
    // The first rectangle only sets the start: north stays at its top-left cell.
    EXPECT_EQ(one.GetExtremeCell(0), GridPoint(2, 2));
    // Direction 1 is the bottom row, z 4, at the middle column (2 + 7) / 2 = 4; direction 3 is the
    // last column, x 6, at the middle row (2 + 5) / 2 = 3. Halves are rounded down.
    EXPECT_EQ(one.GetExtremeCell(1), GridPoint(4, 4));
    EXPECT_EQ(one.GetExtremeCell(3), GridPoint(6, 3));

    const RectZone l = Zone({{0, 0, 3, 4}, {3, 0, 5, 2}});
    // The middle of the 3 by 4 rectangle, not of the whole box, which would give (2, 2).
    EXPECT_EQ(l.GetCentre(), GridPoint(1, 2));
    struct Case {
        GridPoint from, nearest;
    };
    // Cells in the same row or column are tried before corners. From (7, 7) neither meets the
    // zone, and the corner cell (2, 3) wins with a squared distance of 25 + 16 = 41 against 9 + 36
    // = 45 for (4, 1).
    const Case cases[] = {
        {{1, 1}, {1, 1}},  // inside
        {{4, 4}, {4, 1}},  // straight up
        {{4, 3}, {2, 3}},  // as near to the west as up: the west ray wins
        {{8, 1}, {4, 1}},  // straight west
        {{1, -5}, {1, 0}}, // straight down
        {{7, 7}, {2, 3}},  // no straight line: the nearest corner
        {{9, -3}, {4, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(l.GetNearestCell(c.from), c.nearest);

    GridPoint out(9, 9);
    EXPECT_FALSE(l.GetExtremeCellWithin(Rectangle(6, 0, 9, 9), 3, out));
    // The value set beforehand shows that a failed search leaves the output untouched.
    EXPECT_EQ(out, GridPoint(9, 9));
}

TEST(RectZoneTest, FindPlacement) {
    const RectZone l = Zone({{0, 0, 3, 4}, {3, 0, 5, 2}});
    EXPECT_EQ(l.FindPlacement(GridPoint(2, 2)), GridPoint(0, 0));
    // The point is a width and depth in cells, and the place found may span several rectangles: 5
    // by 2 needs both.
    EXPECT_EQ(l.FindPlacement(GridPoint(5, 2)), GridPoint(0, 0));
    EXPECT_EQ(l.FindPlacement(GridPoint(3, 3)), GridPoint(0, 0));
    // At (0, 0) the cell (1, 0) is missing, so the 2 by 2 place starts one row further down.
    EXPECT_EQ(Zone({{0, 0, 1, 3}, {1, 1, 4, 3}}).FindPlacement(GridPoint(2, 2)), GridPoint(0, 1));
    EXPECT_THROW(l.FindPlacement(GridPoint(6, 1)), RectZone::NoPositionFound);
    // Four columns are available only in the top two rows, so a depth of 3 fails although the box
    // is 5 by 4.
    EXPECT_THROW(l.FindPlacement(GridPoint(4, 3)), RectZone::NoPositionFound);
    // A size without cells is refused rather than placed anywhere.
    EXPECT_THROW(l.FindPlacement(GridPoint(0, 1)), RectZone::NoPositionFound);
    EXPECT_THROW(RectZone().FindPlacement(GridPoint(1, 1)), RectZone::NoPositionFound);
}

namespace {
// Time stands still until a test changes this value, which makes the picks repeatable.
uint32_t g_now = 1000;
uint32_t TestClock() { return g_now; }

// The clock is shared by all users of ClockSeededRandom, so the one found at the start is put back
// after each test; otherwise later tests would run on the frozen time.
struct ClockFixture : ::testing::Test {
    void SetUp() override { m_previous = Build::ClockSeededRandom::SetClock(&TestClock); }
    void TearDown() override { Build::ClockSeededRandom::SetClock(m_previous); }
    Build::ClockSeededRandom::Clock m_previous = nullptr;
};
using RectZoneRandomTest = ClockFixture;
} // namespace

TEST_F(RectZoneRandomTest, PicksAgreeWithinASecondAndLeaveTheSharedGeneratorAlone) {
    // The areas are 100, 1 and 50 cells, so a pick weighted by area should meet the single cell
    // about once in 151.
    const RectZone zone = Zone({{0, 0, 10, 10}, {20, 0, 21, 1}, {30, 30, 40, 35}});
    Toolbox::SeedRandom(77);
    const int sharedFirst = Toolbox::Rand();
    // Seeding again rewinds the shared generator. If any pick below drew from it, the last
    // comparison with sharedFirst would fail.
    Toolbox::SeedRandom(77);

    std::set<std::pair<int, int>> seen;
    std::set<Rectangle> picked;
    for (uint32_t second = 0; second < 200; ++second) {
        g_now = second;
        const GridPoint p = zone.GetRandomPoint();
        // The clock has not moved since the first call, so the second must give the same point.
        EXPECT_EQ(zone.GetRandomPoint(), p);
        EXPECT_TRUE(zone.ContainsPoint(p));
        seen.insert({p.x, p.z});
        picked.insert(zone.PickRectangleByArea());
    }
    EXPECT_GT(seen.size(), 100u);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(Toolbox::Rand(), sharedFirst);

    EXPECT_EQ(RectZone().GetRandomPoint(), GridPoint(0, 0));
    EXPECT_EQ(RectZone().PickRectangleByArea(), Rectangle(0, 0, 0, 0));
}

TEST(RectZoneTest, CopiesOwnTheirCellSetsAssignmentsShareThem) {
    RectZone source(Rectangle(0, 0, 2, 2));
    source.GetCellSet(12).insert(GridPosition(1, 0, 1));

    RectZone copy(source);
    copy.GetCellSet(12).insert(GridPosition(0, 0, 0));
    // The copy's insert must not reach the source, which keeps only its own cell.
    EXPECT_EQ(source.GetCellSet(12).size(), 1u);

    RectZone assigned;
    assigned = source;
    assigned.GetCellSet(3).insert(GridPosition(1, 0, 0));
    // After an assignment both zones use the same sets, so what is inserted through one appears in
    // the other. A zone that needs sets of its own has to be copy-constructed.
    EXPECT_EQ(source.GetCellSet(3).size(), 1u);
    EXPECT_EQ(assigned.GetRectangles(), source.GetRectangles());
}

TEST(RectZoneTest, SaveRoundTripKeepsOrderBoxAndCellSets) {
    RectZone zone;
    for (const Rectangle& r : Rects{{4, 0, 6, 2}, {0, 0, 2, 2}, {0, 5, 1, 6}, {8, 8, 9, 9}}) zone.AddRectangle(r);
    zone.RemoveCell(GridPoint(5, 1)); // dirty: merged before it is written
    ASSERT_TRUE(zone.IsDirty());
    zone.GetCellSet(0).insert(GridPosition(4, 2, 0));
    zone.GetCellSet(0).insert(GridPosition(0, 2, 0));
    zone.GetCellSet(12).insert(GridPosition(0, -1, 5));

    RectZone sharing;
    sharing = zone;
    const Fakes::Bytes bytes = Fakes::Write([&](Tarnwick::Serializer& s) { zone.Serialize(s); });
    EXPECT_FALSE(zone.IsDirty());

    RectZone loaded;
    RectZone alias;
    // alias shares the sets of loaded before the load, so filling them in place instead of
    // replacing them would show up in alias.
    alias = loaded;
    Fakes::Read(bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetRectangles(), zone.GetRectangles());
    EXPECT_EQ(loaded.GetBoundingBox(), zone.GetBoundingBox());
    EXPECT_FALSE(loaded.IsDirty());
    for (int i = 0; i < RectZone::CellSetCount; ++i) EXPECT_EQ(loaded.GetCellSet(i), zone.GetCellSet(i));
    EXPECT_TRUE(alias.GetCellSet(0).empty()); // loaded sets are the zone's own

    // Header, dirty flag, mark, count, the rectangles, mark, box, thirteen counts, three cells.
    const size_t header = Fakes::Write([](Tarnwick::Serializer&) {}).size();
    // Coordinates take two bytes each: 8 for a rectangle or the box, 6 for a cell. The five merged
    // rectangles make 1 + 4 + 4 + 40 + 4 + 8 + 52 + 18 = 131 bytes after the header.
    EXPECT_EQ(bytes.size(), header + 1 + 4 + 4 + zone.GetRectangles().size() * 8 + 4 + 8 + 13 * 4 + 3 * 6);

    // A rectangle without cells is a damaged save.
    Fakes::Bytes damaged = bytes;
    // Skips header, flag, mark, count and the first rectangle's x0 and z0 to reach its x1. That
    // rectangle starts at x 0, so an x1 of 0 leaves it without width.
    const size_t firstRight = header + 1 + 4 + 4 + 4;
    damaged[firstRight] = damaged[firstRight + 1] = 0;
    RectZone refused;
    EXPECT_THROW(Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { refused.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}

// Areas and squared distances beyond 16 bits.
TEST(RectZoneTest, LargeSitesDoNotWrap) {
    RectZone site(Rectangle(0, 0, 200, 200));
    EXPECT_EQ(site.GetArea(), 40000);
    site.AddRectangle(Rectangle(300, 0, 310, 10));
    EXPECT_EQ(site.GetCentre(), GridPoint(100, 100));
    EXPECT_EQ(site.GetThickness(), 10);
    // No straight line meets the zone: the far corner's squared distance is 174050.
    const RectZone corners = Zone({{0, 0, 1, 1}, {300, 300, 301, 301}});
    // The near cell is at squared distance 50. Cut to signed 16 bits, 174050 would become -22558
    // and the far corner would win.
    EXPECT_EQ(corners.GetNearestCell(GridPoint(5, 5)), GridPoint(0, 0));
}

// Random edits on a small site against a plain bitmap of its cells.
TEST(RectZoneTest, RandomEditsAgreeWithABitmap) {
    constexpr int Size = 40;
    // The fixed seed repeats the same edits on each run, so a reported step can be reached again.
    std::mt19937 random(12345);
    auto coordinate = [&](int limit) { return int(random() % limit); };
    auto randomRectangle = [&] {
        const int x = coordinate(Size), z = coordinate(Size);
        // Sides are 1 to 10 long and cut off at Size. As x and z are at most 39, at least one cell
        // always remains.
        return Rectangle(x, z, std::min(Size, x + 1 + coordinate(10)), std::min(Size, z + 1 + coordinate(10)));
    };
    RectZone zone;
    Cells bitmap;
    for (int step = 0; step < 600; ++step) {
        const Rectangle r = randomRectangle();
        const Cells cells = CellsOf(r);
        const bool adding = random() % 3 != 0;
        if (adding) {
            zone.AddRectangle(r);
            bitmap.insert(cells.begin(), cells.end());
        } else {
            zone.RemoveRectangle(r);
            for (const auto& c : cells) bitmap.erase(c);
        }
        // Merging only now and then lets the edits also work on lists that are still in pieces.
        if (step % 7 == 0) zone.Normalize();
        ASSERT_EQ(CellsOf(zone), bitmap) << "step " << step;
        ASSERT_TRUE(WellFormed(zone)) << "step " << step;
        // Areas add up to the number of cells only while the rectangles are disjoint; an overlap
        // would be counted twice.
        ASSERT_EQ(zone.GetArea(), int(bitmap.size()));

        if (step % 25 != 0) continue;
        // The operations built on the algebra, against the same bitmap.
        const Rectangle probe = randomRectangle();
        RectZone common;
        zone.Intersection(RectZone(probe), common);
        Cells expected;
        for (const auto& c : CellsOf(probe))
            if (bitmap.count(c)) expected.insert(c);
        ASSERT_EQ(CellsOf(common), expected);
        // The probe is contained exactly when no cell of it was lost in the intersection.
        ASSERT_EQ(zone.ContainsRectangle(probe), expected.size() == CellsOf(probe).size());
        ASSERT_EQ(zone.IntersectsRectangle(probe), !expected.empty());

        // Works on copies, so the zone carries on through the remaining steps unchanged.
        RectZone grown(zone), shrunk(zone);
        grown.Inflate(1);
        shrunk.Inflate(-1);
        Cells dilated, eroded;
        for (const auto& [x, z] : bitmap) {
            bool all = true;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) {
                    // Diagonal neighbours count too, and the result may leave the site, to -1 or
                    // 40, since Inflate knows no limits. The insert stands apart from the test
                    // below, which stops looking once a neighbour is missing.
                    dilated.insert({x + dx, z + dz});
                    all = all && bitmap.count({x + dx, z + dz});
                }
            if (all) eroded.insert({x, z});
        }
        ASSERT_EQ(CellsOf(grown), dilated);
        ASSERT_EQ(CellsOf(shrunk), eroded);
        ASSERT_TRUE(WellFormed(grown) && WellFormed(shrunk));
    }
}
