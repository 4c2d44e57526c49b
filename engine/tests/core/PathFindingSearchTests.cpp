// The path search, its passage test, smoothing and the node store.
#include "PathFindingTestSupport.h"
#include "PathFinding/PortalSlope.h"
#include "PathFinding/VectorMath.h"

using namespace PathFindingTest;

namespace {

// Runs searches over small graphs and checks the nodes they return: positions, costs, kinds and
// flags. TwoRooms and TwoFloors build the usual layouts, and RecordedLines takes the place of the
// wall test to show which lines a search asks about. FindPath fills a list with nodes from a
// shared store, so several tests compare the number of held nodes before and after. A test that
// fills a list of its own gives the nodes back, while the fixture's path is returned in TearDown.
// Further tests call the passage and segment checks directly.
class PathSearchTest : public PathFinderTest {
protected:
    // Two areas side by side, x 0..5 and 5..10, joined over the cell row y = 3.
    void TwoRooms() {
        Area(0, 0, 5, 8);
        Area(5, 0, 10, 8);
        Finder().RemoveBlock(C(5, 3), Open);
        // A failed ASSERT leaves just this helper, so the calling test would still run on.
        ASSERT_EQ(PortalAreas(), std::vector<GridBox>{RunAlongY(5, 3, 4)});
    }
    // Level 100 and level 0, one stair between them.
    void TwoFloors() {
        Area(0, 0, 10, 8);
        Area(0, 0, 10, 8, 0);
        Finder().AddStairs({C(8, 1), C(8, 2), C(8, 3, 0)}, {0, 1, 0});
    }
};

// Records each line the passage test checks against a wall.
struct RecordedLines {
    std::set<std::vector<float>> lines;
    // An answer of true counts as a wall in the way. The returned function keeps a pointer to this
    // object, so no search may use it once the object is gone. The wall itself is ignored, and a
    // line asked against several walls is kept once.
    PathFinder::SegmentTest Test(bool answer) {
        return [this, answer](const float*, const float* line) {
            lines.insert({line[0], line[1], line[2], line[3]});
            return answer;
        };
    }
};

} // namespace

TEST_F(PathSearchTest, InOneSectorThePathIsTheDestination) {
    Area(0, 0, 10, 8);
    Finder().SetGridToWorldConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x * 10, 0, in.y * 10);
        return out;
    });
    // With no world to grid converter set, the points go in as grid points. The goal (7.5, 6.5)
    // comes out as (75, 0, 65), and the start is not part of the path.
    Finder().FindPath(C(1, 1), C(7, 6), path, {});
    EXPECT_EQ(Positions(), std::vector<Point>{Point(75, 0, 65)});
    EXPECT_EQ(path.front()->sector, Finder().SectorAt(C(7, 6)));
}

TEST_F(PathSearchTest, ARouteCrossesThePortalThroughThreeNodes) {
    TwoRooms();
    int32_t searches = Finder().GetSearchCounter();
    Finder().FindPath(Point(2.5f, 3.5f, 100), Point(8.5f, 3.5f, 100), path, {});
    // Half a cell before the border x = 5, on it and half a cell past it, in the middle of the
    // door, then the goal.
    std::vector<Point> expected = {Point(4.5f, 3.5f, 100), Point(5, 3.5f, 100), Point(5.5f, 3.5f, 100),
                                   Point(8.5f, 3.5f, 100)};
    EXPECT_EQ(Positions(), expected);
    EXPECT_EQ(path.back()->sector, Finder().SectorAt(C(8, 3)));
    EXPECT_EQ(path.front()->parent, nullptr); // the start node went back to the store
    EXPECT_EQ(Finder().GetSearchCounter(), searches + 1);
}

TEST_F(PathSearchTest, TheCrossSegmentShiftsWithTheWidth) {
    TwoRooms();
    // Width 0 gives a line from x 5.5 to 4.5 across the border; width 1 moves both ends by half
    // the width, to 5 and 4.
    struct Case {
        float width;
        std::vector<float> cross;
    } cases[] = {{1.0f, {5, 3.5f, 4, 3.5f}}, {0.0f, {5.5f, 3.5f, 4.5f, 3.5f}}};
    for (const Case& c : cases) {
        RecordedLines recorded;
        Finder().SetSegmentTest(recorded.Test(false));
        PathSearchSettings settings;
        settings.width = c.width;
        Path route;
        Finder().FindPath(C(2, 3), C(8, 3), route, settings);
        PathNodeStore::GetInstance().Give(route);
        EXPECT_TRUE(recorded.lines.count(c.cross)) << c.width;
    }
}

TEST_F(PathSearchTest, UnreachablePointsRaiseAndLeaveThePathAlone) {
    TwoRooms();
    Area(20, 20, 22, 22);
    // A node already in the list shows that a failed search neither clears nor extends it. It is
    // taken before held is read, so it is part of that count.
    PathNode* mine = PathNodeStore::GetInstance().Take();
    path.push_back(mine);
    struct Case {
        Point from, to;
        const char* message;
        bool wallsEverywhere;
    } cases[] = {
        {C(1, 1), C(40, 1), "Unable to reach given point, no sector exists for it", false},
        {C(40, 1), C(1, 1), "Unable to reach given point, no sector exists for it", false},
        {C(1, 1), C(21, 21), "Unable to reach given point, no path to destination", false},
        // Every candidate of the only portal fails its cross segment.
        {C(1, 1), C(8, 1), "Unable to reach given point, no path to destination", true},
    };
    size_t held = PathNodeStore::GetInstance().GetHeldCount();
    for (const Case& c : cases) {
        Finder().SetSegmentTest(
            c.wallsEverywhere ? PathFinder::SegmentTest([](const float*, const float*) { return true; }) : nullptr);
        try {
            Finder().FindPath(c.from, c.to, path, {});
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PathFinder::PointNotReachable& e) {
            EXPECT_EQ(e.GetMessage(), c.message);
        }
        EXPECT_EQ(path, Path{mine});
        EXPECT_EQ(PathNodeStore::GetInstance().GetHeldCount(), held); // the search gave its nodes back
    }
    EXPECT_NE(ReadExceptionLog().find("Reason is Unable to reach given point, no path to destination"),
              std::string::npos);
}

TEST_F(PathSearchTest, StairStepsCostTwentyTimesTheirLength) {
    TwoFloors();
    Finder().FindPath(C(8, 5), C(8, 6, 0), path, {});
    ASSERT_EQ(path.size(), 4u);
    std::vector<PathNode*> n(path.begin(), path.end());
    EXPECT_EQ(n[0]->position, C(8, 1));
    EXPECT_EQ(n[1]->position, C(8, 2));
    EXPECT_EQ(n[2]->position, C(8, 3, 0));
    EXPECT_EQ(n[3]->position, C(8, 6, 0));
    // The walk to the first access and every step on the stair: 20 times the length.
    float g0 = 20 * 4.0f, g1 = g0 + 20 * 1.0f, g2 = g1 + 20 * std::sqrt(1.0f + 100 * 100);
    // Four cells to the first access cost 80, the next step brings 100, and the step of one cell
    // and 100 levels adds 20 * sqrt(10001), about 2000.1. The last three cells, on the goal's
    // level, cost their plain length.
    EXPECT_FLOAT_EQ(n[0]->g, g0);
    EXPECT_FLOAT_EQ(n[1]->g, g1);
    EXPECT_FLOAT_EQ(n[2]->g, g2);
    EXPECT_FLOAT_EQ(n[3]->g, g2 + 3);
    // Nodes on another level than the goal estimate 20 times the straight distance.
    EXPECT_FLOAT_EQ(n[1]->h, 20 * Distance(C(8, 2), C(8, 6, 0)));
    EXPECT_FLOAT_EQ(n[2]->h, 3);
    // Upwards, the first step is a stair step only when the next flag is 1 too.
    EXPECT_EQ(n[0]->kind, PathNode::Plain);
    EXPECT_EQ(n[1]->kind, PathNode::Plain);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(n[i]->removable);
    // This flag tells the walk up to the stair from the climb on it; CheckPathWalkable relies on
    // the difference and still checks the walk.
    EXPECT_TRUE(n[0]->avoidanceOff);
    EXPECT_FALSE(n[1]->avoidanceOff);

    PathSearchSettings noStairs;
    noStairs.stairsAllowed = false;
    Path route;
    EXPECT_THROW(Finder().FindPath(C(8, 5), C(8, 6, 0), route, noStairs), PathFinder::PointNotReachable);
}

TEST_F(PathSearchTest, CallbacksReplaceCostAndEstimate) {
    PathSearchSettings settings;
    settings.stepCost = 2;
    PathNode parent, node;
    // The third argument is the goal and the fourth the node's own position, so the node below
    // lies 5 from its parent and 100 levels above its goal.
    parent.Init(0, nullptr, Point(), Point(0, 0, 100), settings, 1.0f);
    parent.g = 5;
    node.Init(0, &parent, Point(3, 4, 0), Point(3, 4, 100), settings, 20.0f);
    // (5 + 2) * 20 + 5 = 145: the step cost is added before the factor is applied, the parent's
    // cost after it.
    EXPECT_FLOAT_EQ(node.g, (5 + 2) * 20.0f + 5);
    EXPECT_FLOAT_EQ(node.h, 100 * 20.0f);
    settings.costCallback = [](const Point&, const Point&) { return 7.0f; };
    node.Init(0, &parent, Point(3, 4, 0), Point(3, 4, 100), settings, 20.0f);
    // The callback's 7 replaces the whole step, step cost and factor included: 7 + 5 = 12.
    EXPECT_FLOAT_EQ(node.g, 12);
    EXPECT_FLOAT_EQ(node.h, 2000);
    settings.heuristicCallback = [](const Point&, const Point&) { return 1.0f; };
    node.Init(0, &parent, Point(3, 4, 0), Point(3, 4, 100), settings, 20.0f);
    EXPECT_FLOAT_EQ(node.h, 1);
    // Without a parent the callbacks are not used.
    node.Init(0, nullptr, Point(3, 4, 0), Point(3, 4, 100), settings, 20.0f);
    EXPECT_EQ(node.g, 0);
    EXPECT_EQ(node.h, 0);
}

TEST_F(PathSearchTest, SmoothingDropsWhatAStraightPassageMakesNeedless) {
    // A room and a narrower corridor joined over the corridor's whole width.
    Area(0, 0, 5, 5);
    Area(5, 2, 10, 5);
    for (int y = 2; y < 5; ++y) Finder().RemoveBlock(C(5, y), Open);
    Finder().FindPath(C(1, 3), C(8, 3), path, {});
    ASSERT_EQ(path.size(), 4u);
    // FindPath leaves the start out, so it is put in front to let smoothing draw a straight line
    // from there.
    path.push_front(PathNodeStore::GetInstance().Take());
    path.front()->position = C(1, 3);
    int asked = 0;
    PathSearchSettings settings;
    settings.width = 0.8f;
    settings.smoothingFilter = [&](const PathNode*, const PathNode*, const PathNode*) {
        ++asked;
        return true;
    };
    size_t held = PathNodeStore::GetInstance().GetHeldCount();
    Finder().SmoothPath(path, settings);
    EXPECT_EQ(Positions(), (std::vector<Point>{C(1, 3), C(8, 3)}));
    // The filter is asked about the three portal nodes between the ends; the first and last node
    // are not up for removal.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(PathNodeStore::GetInstance().GetHeldCount(), held - 3); // dropped nodes went back

    // A filter can keep a node; stair nodes are never dropped.
    PathNodeStore::GetInstance().Give(path);
    Finder().Reset(101);
    TwoFloors();
    Finder().FindPath(C(1, 1), C(1, 1, 0), path, {});
    settings.smoothingFilter = nullptr;
    size_t before = path.size();
    Finder().SmoothPath(path, settings);
    EXPECT_EQ(path.size(), before);
    for (auto it = path.begin(); std::next(it) != path.end(); ++it) EXPECT_FALSE((*it)->removable);
}

TEST_F(PathSearchTest, SlopesAndStrapsExpandAsTheirKindsSay) {
    Sector* low = Area(0, 0, 4, 4);
    Sector* high = Area(0, 0, 4, 4, 0);
    auto* slope = new PortalSlope();
    // Four crossing lines along x at y 1..4, from level 100 to level 0.
    float zs[4] = {100, 100, 0, 0};
    // The lines stand at y 1, 1.5, 2 and 2.5. The first two lie on level 100 and the others on
    // level 0, so the drop is between the second and the third.
    for (int i = 0; i < 4; ++i) slope->GetSegment(i) = {0, 1.0f + i * 0.5f, zs[i], 4, 1.0f + i * 0.5f, zs[i]};
    slope->AttachSector(low);
    slope->AttachSector(high);
    low->AddPortal(slope);
    high->AddPortal(slope);
    Finder().RegisterPortal(slope);
    Finder().FindPath(C(2, 0), C(2, 3, 0), path, {});
    std::vector<int32_t> kinds;
    for (PathNode* n : path) kinds.push_back(n->kind);
    // One node per crossing line plus the goal; the 4 marks the third, where the level has
    // changed.
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 4, 0, 0}));
    EXPECT_EQ(path.back()->sector, high);
}

TEST_F(PathSearchTest, ADynamicPortalTakesRoutesAcrossLevels) {
    Area(0, 0, 6, 6);
    Area(0, 0, 6, 6, 3);
    FakeConnection crane({C(3, 3), C(3, 3, 3)});
    Finder().AddPathNode(&crane);
    Finder().FindPath(C(0, 0), C(5, 5, 3), path, {});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path.front()->kind, PathNode::Special);
    EXPECT_EQ(path.front()->position, C(3, 3, 3));
    // The factor 10 comes from FakeConnection::Expand. The distance runs straight from the start
    // to the reach point on level 3, with no walk to the crane in between.
    EXPECT_FLOAT_EQ(path.front()->g, 10 * Distance(C(0, 0), C(3, 3, 3)));
    // The crane is a local, so the finder has to let go of it before the test ends.
    Finder().RemovePathNode(&crane);
    Path route;
    EXPECT_THROW(Finder().FindPath(C(0, 0), C(5, 5, 3), route, {}), PathFinder::PointNotReachable);
}

TEST_F(PathSearchTest, TheNodeStoreIsReusedAndEmptiedWhenNothingHoldsIt) {
    TwoRooms();
    PathNodeStore& store = PathNodeStore::GetInstance();
    PathNodeStore::GetInstance().Give(path);
    ASSERT_EQ(store.GetHeldCount(), 0u);
    for (int i = 0; i < 100; ++i) {
        Path route;
        Finder().FindPath(C(1, 1), C(8, 6), route, {});
        // Whatever a search took beyond the nodes of its result, the start included, is back in
        // the store when it returns.
        EXPECT_EQ(store.GetHeldCount(), route.size());
        store.Give(route);
        EXPECT_TRUE(route.empty());
    }
    EXPECT_EQ(store.GetHeldCount(), 0u);
    Finder().FindPath(C(1, 1), C(8, 6), path, {});
    EXPECT_FALSE(store.Trim()); // a path holds nodes
    store.Give(path);
    EXPECT_TRUE(store.Trim());
    // A node that is not the store's is ignored.
    PathNode outside;
    store.Give(&outside);
    EXPECT_EQ(store.GetHeldCount(), 0u);
}

TEST_F(PathSearchTest, PassageTestsAnswerFalseOutsideAndAcrossWalls) {
    TwoRooms();
    EXPECT_TRUE(Finder().IsPassable(C(1, 3), C(8, 3), 0.5f));
    EXPECT_FALSE(Finder().IsPassable(C(1, 1), C(8, 1), 0.0f)); // through the wall x = 5
    EXPECT_FALSE(Finder().IsPassable(C(1, 3), C(12, 3), 0.0f));
    EXPECT_TRUE(Finder().IsPassable(C(1, 1), C(1, 1), 3.0f));
    EXPECT_FALSE(Finder().IsPassable(C(1, 1), C(3, 6), 30.0f)); // the side lines leave every sector
    EXPECT_FALSE(Finder().IsPassable(C(1, 3), C(8, 3), 1.0f));  // the door is one cell wide
}

TEST(PathSegments, MeetingsOfPlaneSegments) {
    // Segments are given as x, y of one end, then of the other. Touching counts as meeting, but a
    // segment of zero length meets nothing, even with its point on the other segment.
    struct Case {
        std::array<float, 4> a, b;
        bool meet;
        const char* name;
    } cases[] = {
        {{0, 0, 4, 4}, {0, 4, 4, 0}, true, "crossing"},
        {{0, 0, 4, 0}, {2, 0, 2, 3}, true, "an end on the other"},
        {{0, 0, 4, 0}, {4, 0, 6, 2}, true, "ends touching"},
        {{0, 0, 4, 0}, {2, 0, 6, 0}, true, "collinear, overlapping"},
        {{0, 0, 4, 0}, {4, 0, 6, 0}, true, "collinear, touching"},
        {{0, 0, 4, 0}, {5, 0, 6, 0}, false, "collinear, apart"},
        {{0, 0, 4, 0}, {0, 1, 4, 1}, false, "parallel"},
        {{0, 0, 4, 4}, {3, 0, 9, 1}, false, "apart"},
        {{2, 0, 2, 0}, {0, 0, 4, 0}, false, "zero length"},
        {{0, 0, 4, 0}, {1, -1, 1, -1}, false, "zero length off the line"},
    };
    // Asked in both orders, as the answer must not depend on which segment comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(VectorMath::SegmentsIntersect(c.a.data(), c.b.data()), c.meet) << c.name;
        EXPECT_EQ(VectorMath::SegmentsIntersect(c.b.data(), c.a.data()), c.meet) << c.name;
    }
}

TEST_F(PathSearchTest, APassageBetweenLevelsAtOnePlaceDividesByNothing) {
    TwoFloors();
    // Same x and y on two levels: a single point, no direction to normalise.
    EXPECT_TRUE(Finder().IsPassableGrid(C(3, 3), C(3, 3, 0), 0.5f));
    // Cell 30 lies in no sector.
    EXPECT_FALSE(Finder().IsPassableGrid(C(3, 3), C(30, 3, 0), 0.5f));
}
