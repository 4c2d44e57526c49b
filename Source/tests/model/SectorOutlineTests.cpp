/*
 * Checks outline edges, which are directed segments on the cell grid that know the sector beyond
 * them, and the outlines that chain them end to end. The first tests pin the single edge:
 * direction, touching, merging, cutting from a side and distance. The later ones build on these,
 * since an outline takes an edge or another outline only where end points meet and the neighbour
 * is the same. Several tests push straight into GetEdges() to set up chains that AddEdge would
 * refuse or merge.
 */
#include <gtest/gtest.h>
#include <vector>
#include "model/GeometryPrinters.h"
#include "Construction/Geometry/SectorOutline.h"

using Build::GridPoint;
using Build::ISector;
using Build::OutlineEdge;
using Build::Rectangle;
using Build::SectorOutline;

namespace {
// Sectors are only compared by address here.
const ISector* const A = reinterpret_cast<const ISector*>(0x10);
const ISector* const B = reinterpret_cast<const ISector*>(0x20);
const ISector* const Own = reinterpret_cast<const ISector*>(0x30);

// The shared default neighbour A lets edges combine; pass B to get one that touches but must be
// refused.
OutlineEdge Edge(int x0, int z0, int x1, int z1, const ISector* outside = A) {
    OutlineEdge e(x0, z0, x1, z1);
    e.outside = outside;
    return e;
}

// Keeps only the coordinates, so a comparison of chains says nothing about neighbours or doors.
std::vector<Rectangle> Chain(const SectorOutline& o) {
    std::vector<Rectangle> edges;
    for (const OutlineEdge& e : o.GetEdges()) edges.emplace_back(e.x0, e.z0, e.x1, e.z1);
    return edges;
}
} // namespace

TEST(OutlineEdgeTest, DirectionsConnectionsAndMerges) {
    struct Case {
        OutlineEdge edge;
        int direction;
    };
    // 0 and 1 run along x, up and down; 2 and 3 do the same along z. An edge of no length falls
    // under 1.
    const Case cases[] = {{Edge(0, 0, 3, 0), 0},
                          {Edge(3, 0, 0, 0), 1},
                          {Edge(2, 2, 2, 2), 1},
                          {Edge(0, 0, 0, 3), 2},
                          {Edge(0, 3, 0, 1), 3}};
    for (const Case& c : cases) EXPECT_EQ(c.edge.GetDirection(), c.direction);

    // 1 means the argument ends where this edge starts, 2 that it starts where this edge ends, 0
    // that they don't touch.
    EXPECT_EQ(Edge(2, 0, 4, 0).Connects(Edge(0, 0, 2, 0)), 1);
    EXPECT_EQ(Edge(0, 0, 2, 0).Connects(Edge(2, 0, 2, 3)), 2);
    EXPECT_EQ(Edge(0, 0, 2, 0).Connects(Edge(3, 0, 4, 0)), 0);

    OutlineEdge e = Edge(2, 0, 4, 0);
    EXPECT_TRUE(e.Merge(Edge(0, 0, 2, 0)));
    EXPECT_TRUE(e.Merge(Edge(4, 0, 6, 0)));
    EXPECT_EQ(Rectangle(e.x0, e.z0, e.x1, e.z1), Rectangle(0, 0, 6, 0));
    EXPECT_FALSE(e.Merge(Edge(6, 0, 6, 2))); // turns
}

TEST(OutlineEdgeTest, TakeRunCutsASideAtEachChangeOfNeighbour) {
    // A window of 7 x 2 cells from (0, -1): the row north of the side, then the sector's own row.
    const ISector* cells[] = {A, A, B, B, nullptr, B, B, Own, Own, Own, Own, Own, Own, Own};
    // Cells are stored row by row and the second corner is exclusive: x runs 0 to 6, z is -1 or 0.
    const OutlineEdge::SectorGrid grid{cells, GridPoint(0, -1), GridPoint(7, 1)};
    Rectangle side(0, 0, 5, 0);
    struct Run {
        Rectangle edge;
        const ISector* outside;
        bool more;
    };
    // Each call cuts its run off the front of side, so the order matters. The last run stops at x
    // = 5, where the side ends, although the row goes on.
    const Run runs[] = {{{0, 0, 2, 0}, A, true}, {{2, 0, 4, 0}, B, true}, {{4, 0, 5, 0}, nullptr, false}};
    for (const Run& run : runs) {
        OutlineEdge e;
        EXPECT_EQ(e.TakeRun(side, grid), run.more);
        EXPECT_EQ(Rectangle(e.x0, e.z0, e.x1, e.z1), run.edge);
        EXPECT_EQ(e.outside, run.outside);
        EXPECT_EQ(e.inside, Own);
    }

    // Taken westward along the bottom of the same row, the neighbours lie beyond the window: no sector.
    Rectangle bottom(7, 1, 0, 1);
    OutlineEdge e;
    EXPECT_FALSE(e.TakeRun(bottom, grid));
    EXPECT_EQ(Rectangle(e.x0, e.z0, e.x1, e.z1), Rectangle(7, 1, 0, 1));
    EXPECT_EQ(e.outside, nullptr);
    EXPECT_EQ(e.inside, Own);

    Rectangle point(3, 0, 3, 0);
    // False also comes back for a side of no length, so it doesn't by itself mean that a last run
    // was taken.
    EXPECT_FALSE(e.TakeRun(point, grid));
}

TEST(OutlineEdgeTest, Distances) {
    const OutlineEdge e = Edge(0, 0, 10, 0);
    struct Case {
        GridPoint p;
        int distance;
    };
    // Past an end, the distance is to that end point: (13, 4) is 3 and 4 away from (10, 0), which
    // gives 5.
    const Case cases[] = {{{5, 3}, 3}, {{5, -4}, 4}, {{13, 4}, 5}, {{-3, -4}, 5}, {{10, 0}, 0}};
    for (const Case& c : cases) EXPECT_EQ(e.GetDistanceTo(c.p), c.distance);
    EXPECT_EQ(Edge(4, 4, 4, 4).GetDistanceTo(GridPoint(7, 8)), 5); // an edge of no length is a point
    EXPECT_EQ(Edge(0, 0, 0, 300).GetDistanceTo(GridPoint(4, 250)), 4);
}

TEST(SectorOutlineTest, AddEdgeConsultsTheFirstEdge) {
    SectorOutline outline;
    EXPECT_TRUE(outline.AddEdge(Edge(2, 0, 4, 0)));
    EXPECT_FALSE(outline.AddEdge(Edge(4, 0, 4, 3, B))); // another neighbour
    EXPECT_TRUE(outline.AddEdge(Edge(4, 0, 6, 0)));     // continues it: the first edge grows
    EXPECT_EQ(Chain(outline), (std::vector<Rectangle>{{2, 0, 6, 0}}));
    EXPECT_TRUE(outline.AddEdge(Edge(6, 0, 6, 2)));  // starts where the first ends: after it
    EXPECT_TRUE(outline.AddEdge(Edge(2, 3, 2, 0)));  // ends where the first starts: in front
    EXPECT_FALSE(outline.AddEdge(Edge(6, 2, 6, 5))); // would continue the last edge, but only the first counts
    EXPECT_EQ(Chain(outline), (std::vector<Rectangle>{{2, 3, 2, 0}, {2, 0, 6, 0}, {6, 0, 6, 2}}));
    EXPECT_EQ(outline.GetOutside(), A);
    EXPECT_EQ(outline.GetFirstDirection(), 3);
    EXPECT_EQ(outline.GetLastDirection(), 2);
    EXPECT_EQ(outline.GetStartPoint(), GridPoint(2, 3));
    EXPECT_EQ(outline.GetEndPoint(), GridPoint(6, 2));
    EXPECT_EQ(outline.GetLongestEdgeLength(), 4);
    // 3 + 4 + 2 along the chain.
    EXPECT_EQ(outline.GetTotalLength(), 9);

    OutlineEdge nearest;
    EXPECT_EQ(outline.FindNearestEdge(GridPoint(5, 1), nearest), 1); // the top edge and the east one tie
    // On a tie the edge earlier in the chain is handed back.
    EXPECT_EQ(Rectangle(nearest.x0, nearest.z0, nearest.x1, nearest.z1), Rectangle(2, 0, 6, 0));

    const SectorOutline empty;
    EXPECT_EQ(empty.GetLongestEdgeLength(), -1);
    EXPECT_EQ(empty.FindNearestEdge(GridPoint(), nearest), -1);
}

TEST(SectorOutlineTest, JoinsAndCollinearMerges) {
    SectorOutline outline;
    outline.AddEdge(Edge(0, 0, 1, 0));
    // AddEdge would have grown the first edge instead, leaving nothing to merge.
    for (int x = 1; x < 4; ++x) outline.GetEdges().push_back(Edge(x, 0, x + 1, 0));
    outline.MergeCollinearEdges(); // each edge takes in only the next one
    EXPECT_EQ(Chain(outline), (std::vector<Rectangle>{{0, 0, 2, 0}, {2, 0, 4, 0}}));

    SectorOutline after;
    after.AddEdge(Edge(4, 0, 6, 0));
    after.GetEdges().push_back(Edge(6, 0, 6, 2));
    EXPECT_TRUE(outline.Join(after));
    // The halves 0-2 and 2-4 left above become one here, while 4-6 stays separate.
    EXPECT_EQ(Chain(outline), (std::vector<Rectangle>{{0, 0, 4, 0}, {4, 0, 6, 0}, {6, 0, 6, 2}}));

    SectorOutline before;
    before.AddEdge(Edge(0, 2, 0, 0));
    EXPECT_TRUE(outline.Join(before));
    EXPECT_EQ(Chain(outline).front(), Rectangle(0, 2, 0, 0));

    SectorOutline stranger;
    stranger.AddEdge(Edge(6, 2, 9, 2, B));
    // Touches the end at (6, 2), but its neighbour differs.
    EXPECT_FALSE(outline.Join(stranger));
    SectorOutline apart;
    apart.AddEdge(Edge(20, 0, 21, 0));
    EXPECT_FALSE(outline.Join(apart));
    EXPECT_FALSE(outline.Join(SectorOutline()));

    // A closed chain whose last edge runs on into the first.
    SectorOutline ring;
    ring.AddEdge(Edge(2, 0, 4, 0));
    ring.GetEdges().push_back(Edge(4, 0, 4, 2));
    ring.GetEdges().push_back(Edge(4, 2, 0, 2));
    ring.GetEdges().push_back(Edge(0, 2, 0, 0));
    ring.GetEdges().push_back(Edge(0, 0, 2, 0));
    ring.MergeCollinearEdges();
    // The closing edge 0-2 is absorbed by the first, which now starts at (0, 0), so five edges
    // become four.
    EXPECT_EQ(Chain(ring), (std::vector<Rectangle>{{0, 0, 4, 0}, {4, 0, 4, 2}, {4, 2, 0, 2}, {0, 2, 0, 0}}));
}

TEST(SectorOutlineTest, DoorCells) {
    SectorOutline outline;
    outline.AddEdge(Edge(0, 0, 4, 0));
    outline.GetEdges().push_back(Edge(4, 0, 4, 4));
    EXPECT_FALSE(outline.HasDoor());
    OutlineEdge& door = outline.GetEdges().back();
    door.doorFlag = true;
    door.doorCell = GridPoint(3, 2);
    EXPECT_TRUE(outline.HasDoor());
    std::list<GridPoint> cells{GridPoint(9, 9)};
    outline.CollectDoorCells(cells);
    // Cells are appended after what the list already holds, and the edge without a door adds none.
    EXPECT_EQ(cells, (std::list<GridPoint>{GridPoint(9, 9), GridPoint(3, 2)}));
}
