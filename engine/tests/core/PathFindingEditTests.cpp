// Editing the walkable graph: areas, blocks with walls, splits and stairs.
#include "PathFindingTestSupport.h"

using namespace PathFindingTest;

namespace {

// Fixture whose tests start from one 10 by 8 area on level 100. The pointer in site belongs to the
// graph built in SetUp, so tests that call Reset build the area again and do not read it
// afterwards.
class PathEditTest : public PathFinderTest {
protected:
    void SetUp() override {
        PathFinderTest::SetUp();
        site = Area(0, 0, 10, 8);
    }
    Sector* site = nullptr;
};

// A portal's box has no thickness on one axis. A line at x = 5 borders the cells with x 4 and x 5,
// so a cell matches when the line lies on its low or its high side. Along the run the end is
// exclusive: RunAlongY(10, 3, 4) touches (9, 3) and (10, 3) but not (10, 4). The second return
// relies on the box being flat in y.
bool PortalTouchesCell(const GridBox& a, int x, int y) {
    if (a.minX == a.maxX) return (a.minX == x || a.minX == x + 1) && a.minY <= y && y < a.maxY;
    return (a.minY == y || a.minY == y + 1) && a.minX <= x && x < a.maxX;
}

} // namespace

TEST_F(PathEditTest, AWalkableAreaIsOneSectorWithFourWalls) {
    ASSERT_EQ(SectorBoxes(), std::vector<GridBox>{Box(0, 0, 10, 8)});
    // A segment holds both end points as x, y, x, y. With no portal to cut them, the four edges
    // keep their full length: two along x, then two along y.
    std::vector<WallSegment> expected = {{0, 0, 10, 0}, {0, 8, 10, 8}, {0, 0, 0, 8}, {10, 0, 10, 8}};
    EXPECT_EQ(Walls(), expected);
    EXPECT_TRUE(Finder().GetPortals().empty());
}

// The flags stand in the order -y, +x, -x, +y, and a 1 closes that side. Closing all four takes
// cell (4, 3) out, leaving 40 + 30 + 5 + 4 = 79 of the 80 cells in four boxes. Closing just -y
// keeps the cell but puts a wall on y = 3 from x 4 to 5, so the area is cut along that line and
// the two portals leave that one cell out.
TEST_F(PathEditTest, RemovingABlockCutsTheAreaByItsClosedSides) {
    struct Case {
        const char* name;
        SideFlags flags;
        std::vector<GridBox> sectors;
        std::vector<GridBox> portals;
        bool cellWalkable;
    } cases[] = {
        {"all closed",
         Closed,
         {Box(0, 4, 10, 8), Box(0, 0, 10, 3), Box(5, 3, 10, 4), Box(0, 3, 4, 4)},
         {RunAlongX(4, 5, 10), RunAlongX(4, 0, 4), RunAlongX(3, 5, 10), RunAlongX(3, 0, 4)},
         false},
        {"-y closed",
         Flags(1, 0, 0, 0),
         {Box(0, 3, 10, 8), Box(0, 0, 10, 3)},
         {RunAlongX(3, 0, 4), RunAlongX(3, 5, 10)},
         true},
        {"all open", Open, {Box(0, 0, 10, 8)}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases must not build on each other's cuts, so the graph is emptied and the area made
        // anew.
        Finder().Reset(101);
        Area(0, 0, 10, 8);
        Finder().RemoveBlock(C(4, 3), c.flags);
        auto boxes = SectorBoxes();
        // The order in which a cut leaves its sectors is not under test. Boxes that do not overlap
        // on one level differ in their low corner, so (minY, minX) gives a definite order.
        std::sort(boxes.begin(), boxes.end(), [](const GridBox& a, const GridBox& b) {
            return std::tie(a.minY, a.minX) < std::tie(b.minY, b.minX);
        });
        auto expected = c.sectors;
        std::sort(expected.begin(), expected.end(), [](const GridBox& a, const GridBox& b) {
            return std::tie(a.minY, a.minX) < std::tie(b.minY, b.minX);
        });
        EXPECT_EQ(boxes, expected);
        // The counts are equal and the listed portals are all found, which together rule out a
        // surplus portal.
        EXPECT_EQ(PortalAreas().size(), c.portals.size());
        for (const GridBox& p : c.portals) EXPECT_TRUE(HasPortalArea(p)) << DumpText::Rectangle(p);
        if (!c.cellWalkable) {
            for (const GridBox& p : PortalAreas()) EXPECT_FALSE(PortalTouchesCell(p, 4, 3)) << DumpText::Rectangle(p);
        }
        // Closing one side leaves the cell walkable; it loses its sector just in the case with
        // four closed sides.
        EXPECT_EQ(Finder().HasSectorAt(C(4, 3)), c.cellWalkable);
        EXPECT_EQ(CheckInvariants(Finder()), "");
    }
}

// The area ends at x = 10, so cell (10, 3) lies just outside it, and Flags(1, 1, 0, 1) leaves open
// the -x side that faces it.
TEST_F(PathEditTest, AddingABlockLinksAndMergesIt) {
    // Next to the area with its side towards it open: a one-cell sector and a one-cell portal.
    Finder().AddBlock(C(10, 3), Flags(1, 1, 0, 1));
    ASSERT_TRUE(HasBox(Box(10, 3, 11, 4)));
    EXPECT_EQ(PortalAreas(), std::vector<GridBox>{RunAlongY(10, 3, 4)});
    // The next block along extends the standing portal.
    Finder().AddBlock(C(10, 4), Flags(0, 1, 0, 1));
    // The list holds this one portal and nothing else, so no portal remains on y = 4 between the
    // two added blocks.
    EXPECT_EQ(PortalAreas(), std::vector<GridBox>{RunAlongY(10, 3, 5)});
    EXPECT_EQ(CheckInvariants(Finder()), "");
    // A block on a sector changes nothing.
    size_t sectors = Finder().GetSectorCount();
    Finder().AddBlock(C(2, 2), Open);
    EXPECT_EQ(size_t(Finder().GetSectorCount()), sectors);

    // A neighbour whose edge is one cell long is merged into.
    Finder().Reset(101);
    Area(0, 0, 1, 1);
    Finder().AddBlock(C(1, 0), Open);
    // The shared edge x = 1 runs from y 0 to 1 and is the whole side of both cells, so one box of
    // two cells results and no portal is needed between them.
    EXPECT_EQ(SectorBoxes(), std::vector<GridBox>{Box(0, 0, 2, 1)});
    EXPECT_TRUE(Finder().GetPortals().empty());
}

TEST_F(PathEditTest, ACellOpenedInAClosedRunOfABorderGetsAPortalOfItsOwn) {
    // A wall along y = 4 but for both ends: the halves keep a portal at each end.
    for (int x = 1; x < 9; ++x) Finder().RemoveBlock(C(x, 3), Flags(0, 0, 0, 1));
    // The closed +y sides of cells 1 to 8 in row 3 wall off y = 4 from x 1 to 9. What stays open
    // is 0..1 and 9..10.
    ASSERT_EQ(PortalAreas().size(), 2u);
    // A door in the middle of the wall opens one cell of it; one next to a
    // standing portal widens that portal instead.
    Finder().RemoveBlock(C(5, 3), Open);
    EXPECT_TRUE(HasPortalArea(RunAlongX(4, 5, 6)));
    // Cell 1 borders the standing run 0..1, which becomes 0..2. The total is therefore three
    // portals: 0..2, 5..6 and 9..10.
    Finder().RemoveBlock(C(1, 3), Open);
    EXPECT_TRUE(HasPortalArea(RunAlongX(4, 0, 2)));
    EXPECT_EQ(PortalAreas().size(), 3u);
    // Both lines run straight up across y = 4. The first crosses at x 5.5, inside the door, and
    // the second at x 3.5, where the wall still stands.
    EXPECT_TRUE(Finder().IsPassable(C(5, 2), C(5, 5), 0));
    EXPECT_FALSE(Finder().IsPassable(C(3, 2), C(3, 5), 0));
    EXPECT_EQ(CheckInvariants(Finder()), "");
}

TEST_F(PathEditTest, StairsLinkTwoLevelsOrWarnWithTheirCoordinates) {
    Area(0, 0, 4, 4, 0);
    // The access points run from the first level to the last, with a step half way in height. The
    // sector under the first point becomes side A and the one under the last point side B.
    Finder().AddStairs({C(2, 2), Point(2.5f, 2.5f, 0.5f), C(2, 2, 0)}, {0, 1, 0});
    ASSERT_EQ(Finder().GetPortals().size(), 1u);
    // The two areas lie on different levels and share no border, so the single portal can be taken
    // for the stair without asking its kind.
    auto* stair = static_cast<PortalStair*>(Finder().GetPortals()[0]);
    EXPECT_EQ(stair->GetSectorA(), site);
    EXPECT_EQ(stair->GetSectorB(), Finder().SectorAt(C(1, 1, 0)));

    // Both ends miss: x 12.5 is past the area's edge at 10, and (20, 20) is past the 4 by 4 area
    // on level 0. No portal is added, and the log must name both ends, where C gives the middle of
    // a cell, hence 20.5.
    Finder().AddStairs({Point(12.5f, 7.5f, 100), C(20, 20, 0)}, {0, 0});
    EXPECT_EQ(Finder().GetPortals().size(), 1u);
    std::string log = ReadExceptionLog();
    EXPECT_NE(log.find("Unable to put stairs Low_Access [12.5,7.5,100] High_Access [20.5,20.5,0]"), std::string::npos);
    EXPECT_NE(log.find("Rectangle [0,0,100].[10,8,101]"), std::string::npos); // the graph follows
}

TEST_F(PathEditTest, SplittingAnAreaMakesNineLinkedSectors) {
    // The corners fall in cells (2, 2) and (5, 6), and the high corner's cell is not part of the
    // box, so the box is x 2..5, y 2..6. Its four lines cut the area into three columns and three
    // rows.
    Finder().SplitArea(Point(2.5f, 2.5f, 100), Point(5.5f, 6.5f, 100));
    EXPECT_EQ(Finder().GetSectorCount(), 9);
    EXPECT_EQ(Finder().GetSectors()[0]->GetBox(), Box(2, 2, 5, 6));
    // A grid of three by three has six borders between columns and six between rows, one portal on
    // each.
    EXPECT_EQ(StandardPortals().size(), 12u);
    EXPECT_EQ(CheckInvariants(Finder()), "");
    // Corners in no sector change nothing.
    Finder().SplitArea(Point(20, 20, 100), Point(30, 30, 100));
    EXPECT_EQ(Finder().GetSectorCount(), 9);
}

TEST_F(PathEditTest, SplittingAcrossTwoSectorsCutsEachOnce) {
    Finder().RemoveBlock(C(4, 3), Flags(1, 0, 0, 0)); // rows below y = 3 and the rest
    ASSERT_EQ(Finder().GetSectorCount(), 2);
    // The box spans y 1 to 5 and so crosses the border on y = 3. It has to be cut out of both
    // sectors.
    Finder().SplitArea(Point(2.5f, 1.5f, 100), Point(6.5f, 5.5f, 100));
    EXPECT_EQ(CheckInvariants(Finder()), "");
    // The box x 2..6, y 1..5 is covered by whole sectors now.
    for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 6; ++x) {
            // No sector may stick out of the box. The result of SectorAt is used directly, so the
            // 16 cells must all still be walkable.
            const GridBox& b = Finder().SectorAt(C(x, y))->GetBox();
            EXPECT_TRUE(b.minX >= 2 && b.maxX <= 6 && b.minY >= 1 && b.maxY <= 5) << x << "," << y;
        }
    // Everything is still one walkable whole.
    CellGraph cells(Finder());
    for (Sector* s : Finder().GetSectors()) EXPECT_TRUE(cells.Reaches(Finder().SectorAt(C(0, 0)), s));
}

TEST_F(PathEditTest, AWallAlongAnExistingBorderCloses) {
    // A wall line x = 5 from y = 0 to 8, built one cell at a time.
    for (int y = 0; y < 8; ++y) Finder().RemoveBlock(C(4, y), Flags(0, 1, 0, 0));
    EXPECT_EQ(CheckInvariants(Finder()), "");
    // No portal may remain, neither on x = 5 nor between pieces that the single steps cut out of
    // either half.
    EXPECT_TRUE(Finder().GetPortals().empty());
    Path route;
    // Start and goal are both walkable cells, so the exception comes from the closed line and not
    // from a missing sector.
    EXPECT_THROW(Finder().FindPath(C(1, 1), C(8, 1), route, {}), PathFinder::PointNotReachable);
}

TEST_F(PathEditTest, ClosingACellNextToACorridorKeepsTheCorridor) {
    // The corridor touches the area at x = 10, but adding it does not open that border; the next
    // edit does.
    Area(10, 3, 15, 4);                   // a one-row corridor east of the area
    Finder().RemoveBlock(C(10, 3), Open); // opens it towards the area
    ASSERT_EQ(PortalAreas(), std::vector<GridBox>{RunAlongY(10, 3, 4)});
    ASSERT_TRUE(Finder().SectorAt(C(12, 3)));
    ASSERT_NE(Finder().SectorAt(C(12, 3)), Finder().SectorAt(C(5, 3)));
    ASSERT_EQ(CheckInvariants(Finder()), "");
    // Cell (9, 3) is the corridor's one way into the area. Closing it must take that cell and the
    // portal on x = 10, and leave the five corridor cells alone although nothing leads to them any
    // more.
    Finder().RemoveBlock(C(9, 3), Closed);
    EXPECT_FALSE(Finder().HasSectorAt(C(9, 3)));
    for (int x = 10; x < 15; ++x) EXPECT_TRUE(Finder().HasSectorAt(C(x, 3))) << x;
    EXPECT_EQ(CheckInvariants(Finder()), "");
}

TEST_F(PathEditTest, RemovingAStaircaseRemovesItsPortal) {
    Area(0, 0, 4, 4, 0);
    std::vector<Point> steps = {C(2, 2), C(2, 3), C(2, 3, 0)};
    Finder().AddStairs(steps, {0, 1, 0});
    ASSERT_EQ(Finder().GetPortals().size(), 1u);
    // The second point is on the staircase and the first is not. One match is not enough to remove
    // it.
    Finder().RemovePortal(C(5, 5), C(2, 3, 0)); // not one of its cells
    EXPECT_EQ(Finder().GetPortals().size(), 1u);
    // Two neighbouring points name the staircase, even though steps[1] is not its end. The whole
    // portal goes, from the finder's list and from the sector's own.
    Finder().RemovePortal(steps[1], steps[2]); // a part of the staircase
    EXPECT_TRUE(Finder().GetPortals().empty());
    EXPECT_TRUE(site->GetPortals().empty());
    Path route;
    EXPECT_THROW(Finder().FindPath(C(1, 1), C(1, 1, 0), route, {}), PathFinder::PointNotReachable);

    // The points are world points, converted as AddStairs converts them.
    auto toGrid = [](Point& out, const Point& in) -> Point& {
        out = Point(in.x / 2, in.y / 2, in.z);
        return out;
    };
    Finder().SetWorldToGridConverter(toGrid);
    // These points become (2.5, 2.5) on both levels. Unconverted, (5, 5, 0) would lie outside the
    // 4 by 4 area below and no stair would be made, so the count of one shows the conversion at
    // work.
    Finder().AddStairs({Point(5, 5, 100), Point(5, 5, 0)}, {0, 0});
    ASSERT_EQ(Finder().GetPortals().size(), 1u);
    Finder().RemovePortal(Point(5, 5, 100), Point(5, 5, 0));
    EXPECT_TRUE(Finder().GetPortals().empty());
}

// The levels run from 0 to 100. Level 101 is the first one past the end, -1 lies below the range
// and 300 far above it; the one sector from SetUp must stay the only one.
TEST_F(PathEditTest, EditsOutsideTheLevelsAreIgnored) {
    Finder().AddBlock(Point(1, 1, 101), Open);
    Finder().AddWalkableArea(Point(0, 0, -1), Point(3, 3, -1));
    Finder().RemoveBlock(Point(1, 1, 300), Closed);
    EXPECT_EQ(Finder().GetSectorCount(), 1);
    EXPECT_NE(ReadExceptionLog().find("AddBlock on level 101 ignored: the path finder has 101 levels"),
              std::string::npos);
}

TEST_F(PathEditTest, TheGraphChangedSignalCarriesTheWorldHeight) {
    std::vector<float> heights;
    Finder().GetGraphChangedSignal().connect([&](float y) { heights.push_back(y); });
    Finder().SetWorldToGridConverter([](Point& out, const Point& in) -> Point& {
        // In these world points y is the height and z the second ground axis. Height 0 is sent to
        // level 100, where the area lies, so the world height and the grid level differ and the
        // signal shows which of them it carries.
        out = Point(in.x, in.z, in.y == 0 ? 100.0f : in.y);
        return out;
    });
    Finder().RemoveBlock(Point(4.5f, 0, 3.5f), Closed);
    Finder().AddBlock(Point(4.5f, 0, 3.5f), Open);
    // Two edits give one entry: the height 0 of the removal, not the level 100. Adding the block
    // back contributes none.
    EXPECT_EQ(heights, std::vector<float>{0.0f});
    // Height 7 is passed on as level 7, which has no sector.
    EXPECT_FALSE(Finder().HasSectorAt(Point(4.5f, 7, 3.5f)));
}

TEST_F(PathEditTest, BatchedEditsGiveTheSameGraphAndSignalAtTheEnd) {
    struct Edit {
        bool remove;
        int x, y;
        SideFlags flags;
    };
    // The third edit restores the cell that the first one takes out, so the order matters. The
    // last block, at x 11, touches nothing, because the area ends at 10.
    std::vector<Edit> edits = {{true, 4, 3, Closed}, {true, 2, 2, Flags(0, 1, 0, 1)},
                               {false, 4, 3, Open},  {true, 7, 6, Flags(1, 0, 1, 0)},
                               {true, 9, 0, Closed}, {false, 11, 0, Open}};
    auto run = [&](bool batched, std::vector<float>& heights) {
        Finder().Reset(101);
        Area(0, 0, 10, 8);
        // The slot from the run before writes into that run's vector. Dropping it keeps the
        // heights of the two runs apart.
        Finder().GetGraphChangedSignal().disconnect_all_slots();
        Finder().GetGraphChangedSignal().connect([&](float y) { heights.push_back(y); });
        if (batched) Finder().BeginEdits();
        for (const Edit& e : edits) {
            if (e.remove)
                Finder().RemoveBlock(C(e.x, e.y), e.flags);
            else
                Finder().AddBlock(C(e.x, e.y), e.flags);
            if (batched) {
                EXPECT_TRUE(heights.empty());
            }
        }
        // Boxes and walls are read after the batch is closed, so that the finished graphs are
        // compared.
        if (batched) Finder().EndEdits();
        return std::make_pair(SectorBoxes(), Walls());
    };
    std::vector<float> single, batch;
    auto one = run(false, single);
    auto all = run(true, batch);
    EXPECT_EQ(one.first, all.first);
    EXPECT_EQ(one.second, all.second);
    // Without a converter the signal carries the y of the point: rows 3, 2, 6 and 0 plus half a
    // cell. These are the four removals in their order; the two added blocks give no entry.
    EXPECT_EQ(single, (std::vector<float>{3.5f, 2.5f, 6.5f, 0.5f}));
    EXPECT_EQ(batch, single); // each height once, after the rebuild
}

TEST_F(PathEditTest, StairsSurviveASplitOfTheirSector) {
    Area(0, 0, 10, 8, 0);
    // Two of the access points lie on level 100, and both fall inside the box x 2..5, y 2..6 that
    // is cut out next. The stair must move to that middle piece.
    Finder().AddStairs({C(3, 3), C(3, 4), C(3, 5, 0)}, {0, 1, 0});
    Finder().SplitArea(Point(2.5f, 2.5f, 100), Point(5.5f, 6.5f, 100));
    ASSERT_EQ(CheckInvariants(Finder()), "");
    std::vector<PortalStair*> stairs;
    // The split adds flat portals to the list, so the kind is tested before the cast.
    for (Portal* p : Finder().GetPortals())
        if (p->GetKind() == Portal::Stair) stairs.push_back(static_cast<PortalStair*>(p));
    ASSERT_EQ(stairs.size(), 1u);
    EXPECT_TRUE(stairs[0]->Connects(Finder().SectorAt(C(3, 3))));
    EXPECT_TRUE(stairs[0]->Connects(Finder().SectorAt(C(3, 5, 0))));
    Path route;
    // The start lies in a corner piece, so the route has to cross new portals before it reaches
    // the stair.
    Finder().FindPath(C(8, 7), C(1, 1, 0), route, {});
    EXPECT_EQ(route.back()->position, C(1, 1, 0));
    // Route nodes come from a shared store and have to be handed back.
    PathNodeStore::GetInstance().Give(route);
}
