// Sectors and portals: the local rules by which portals shrink, split, merge
// and move, the service's look-ups, dynamic portals and the debug dumps.
#include "PathFindingTestSupport.h"
#include "PathFinding/PortalSlope.h"
#include "PathFinding/PortalStrap.h"
#include "PathFinding/UnknownPortal.h"

using namespace PathFindingTest;

namespace {

// Fixture for graphs put together by hand from sectors and portals, so that a single rule can be
// tried without the edit functions and the merging they bring along.
class PathGraphTest : public PathFinderTest {
protected:
    // Two sectors side by side, split at x = 5, joined by a portal on x = 5.
    PortalStandard* SideBySide(int y0, int y1, Sector** left = nullptr, Sector** right = nullptr) {
        // The shared edge x = 5 runs from y 0 to 8, so y0 and y1 have to stay in that range.
        Sector* a = Finder().CreateSector(Box(0, 0, 5, 8));
        Sector* b = Finder().CreateSector(Box(5, 0, 10, 8));
        auto* p = new PortalStandard(a, b, RunAlongY(5, y0, y1));
        // Registering puts the portal in the finder's list. The tests do not delete it themselves,
        // as it goes with its sectors.
        Finder().RegisterPortal(p);
        if (left) *left = a;
        if (right) *right = b;
        return p;
    }
};

} // namespace

TEST_F(PathGraphTest, RemoveCellShrinksEmptiesOrSplitsTheRun) {
    // One cell removed from a one-cell portal: nothing is left.
    PortalStandard* single = SideBySide(3, 4);
    // The +x side of cell (4, 3) is the line x = 5. True means that no run is left, and it is then
    // up to the caller to detach the portal.
    EXPECT_TRUE(single->RemoveCell(Cell(4, 3, 100), Flags(0, 1, 0, 0)));
    single->Detach(nullptr);
    EXPECT_TRUE(Finder().GetPortals().empty());

    // The middle cell of five: two portals of two cells, each in both lists.
    Sector *a, *b;
    Finder().Reset(101);
    PortalStandard* five = SideBySide(1, 6, &a, &b);
    // The cell may lie on either side of the line, as long as its closed side is on it. Taking row
    // 3 out of 1..6 leaves 1..3 and 4..6; since something remains, the result is false.
    EXPECT_FALSE(five->RemoveCell(Cell(5, 3, 100), Flags(0, 0, 1, 0))); // the cell right of the line, -x closed
    ASSERT_EQ(PortalAreas().size(), 2u);
    EXPECT_TRUE(HasPortalArea(RunAlongY(5, 1, 3)));
    EXPECT_TRUE(HasPortalArea(RunAlongY(5, 4, 6)));
    // A split that linked a new portal to just one sector would let paths through in one direction
    // of the look-up and not the other.
    for (PortalStandard* p : StandardPortals()) {
        EXPECT_TRUE(a->HasPortal(p));
        EXPECT_TRUE(b->HasPortal(p));
    }

    // Sides that do not lie on the portal leave it whole; the run's ends shrink it.
    struct Case {
        Cell cell;
        SideFlags flags;
        GridBox expected;
    } cases[] = {
        {Cell(4, 3, 100), Flags(1, 0, 1, 1), RunAlongY(5, 1, 6)}, // closed sides away from x = 5
        {Cell(4, 1, 100), Flags(0, 1, 0, 0), RunAlongY(5, 2, 6)}, // first cell
        {Cell(4, 5, 100), Flags(0, 1, 0, 0), RunAlongY(5, 1, 5)}, // last cell
        {Cell(4, 7, 100), Flags(0, 1, 0, 0), RunAlongY(5, 1, 6)}, // beyond the run
    };
    for (const Case& c : cases) {
        Finder().Reset(101);
        PortalStandard* p = SideBySide(1, 6);
        // In all four cases a run remains, so the result is false, including the two where nothing
        // changes. Row 7 is past the run's end at 6, and the closed sides in the first case lie on
        // other lines than x = 5.
        EXPECT_FALSE(p->RemoveCell(c.cell, c.flags));
        EXPECT_EQ(p->GetArea(), c.expected) << c.cell.x << "," << c.cell.y;
        // Shrinking at an end changes the portal in place and creates no second one.
        EXPECT_EQ(Finder().GetPortals().size(), 1u);
    }
}

TEST_F(PathGraphTest, CollinearPortalsMergeOnlyWhenTheyTouch) {
    Sector *a, *b;
    SideBySide(0, 2, &a, &b);
    // The order of the two sectors must not matter: 0..2 and 2..4 join the same pair and become
    // 0..4.
    Finder().RegisterPortal(new PortalStandard(b, a, RunAlongY(5, 2, 4))); // end to end, sectors swapped
    Finder().RegisterPortal(new PortalStandard(a, b, RunAlongY(5, 6, 8))); // after a gap
    // Called on one sector only, yet the neighbour's list has to follow, or it would keep a portal
    // that was merged away.
    a->MergeCollinearPortals();
    ASSERT_EQ(PortalAreas().size(), 2u);
    EXPECT_TRUE(HasPortalArea(RunAlongY(5, 0, 4)));
    EXPECT_TRUE(HasPortalArea(RunAlongY(5, 6, 8)));
    EXPECT_EQ(a->GetPortals().size(), 2u);
    EXPECT_EQ(b->GetPortals().size(), 2u);
}

TEST_F(PathGraphTest, ExtendByCellGrowsOnlyAtAnEnd) {
    struct Case {
        int y;
        // The run is 3..5. Row 2 ends where it starts and row 5 starts where it ends, so these two
        // extend it. Rows 6 and 0 would leave a gap and change nothing.
        GridBox expected;
    } cases[] = {{2, RunAlongY(5, 2, 5)}, {5, RunAlongY(5, 3, 6)}, {6, RunAlongY(5, 3, 5)}, {0, RunAlongY(5, 3, 5)}};
    for (const Case& c : cases) {
        Finder().Reset(101);
        // Extending alters the portal, so the cases begin with a new one.
        PortalStandard* p = SideBySide(3, 5);
        p->ExtendByCell(Cell(4, int16_t(c.y), 100));
        EXPECT_EQ(p->GetArea(), c.expected) << c.y;
    }
}

TEST_F(PathGraphTest, MergeAcrossAWholeEdgeKeepsTheNeighboursPortals) {
    Sector* small = Finder().CreateSector(Box(0, 0, 3, 2));
    Sector* big = Finder().CreateSector(Box(0, 2, 3, 6));
    Sector* east = Finder().CreateSector(Box(3, 2, 6, 6));
    // This portal covers all of the edge y = 2 shared by the two boxes, which are both 3 wide.
    // That is what allows the merge, because the union is again a rectangle without a wall inside.
    Finder().RegisterPortal(new PortalStandard(small, big, RunAlongX(2, 0, 3)));
    Finder().RegisterPortal(new PortalStandard(big, east, RunAlongY(3, 2, 6)));
    ASSERT_TRUE(small->TryMerge(big));
    // The merge takes over the neighbour's box and portals but leaves the emptied sector to the
    // caller, who removes it from the finder first and deletes it afterwards.
    Finder().RemoveSector(big);
    delete big;
    EXPECT_EQ(small->GetBox(), Box(0, 0, 3, 6));
    // The portal between the merged pair is gone, while the one to the east now belongs to the
    // grown sector with its run unchanged.
    ASSERT_EQ(small->GetPortals().size(), 1u);
    auto* kept = static_cast<PortalStandard*>(small->GetPortals()[0]);
    EXPECT_EQ(kept->GetArea(), RunAlongY(3, 2, 6));
    EXPECT_TRUE(kept->Connects(small) && kept->Connects(east));
    EXPECT_EQ(Finder().GetPortals().size(), 1u);
    // Cell (1, 4) was in the absorbed box, so the look-up by cell must follow the merge as well.
    EXPECT_EQ(Finder().SectorAt(C(1, 4)), small);

    // A portal over 2 of the 3 cells keeps them apart.
    Finder().Reset(101);
    Sector* s = Finder().CreateSector(Box(0, 0, 3, 2));
    Sector* n = Finder().CreateSector(Box(0, 2, 3, 6));
    // The edge is open from x 0 to 2 and walled from 2 to 3. Merging would lose that wall.
    Finder().RegisterPortal(new PortalStandard(s, n, RunAlongX(2, 0, 2)));
    EXPECT_FALSE(s->TryMerge(n));
    EXPECT_EQ(s->GetBox(), Box(0, 0, 3, 2));
}

TEST_F(PathGraphTest, PortalsCutTheirRunsOutOfTheEdges) {
    Sector* s = Finder().CreateSector(Box(0, 0, 5, 3));
    Sector* above = Finder().CreateSector(Box(0, 3, 5, 6));
    Finder().RegisterPortal(new PortalStandard(s, above, RunAlongX(3, 1, 4)));
    std::vector<WallSegment> edges;
    s->CollectEdges(edges);
    // The top edge y = 3 runs from 0 to 5 and the portal takes 1..4 out, leaving 0..1 and 4..5.
    // The first remainder keeps the edge's place in the list and the second comes at the end; the
    // comparison depends on that order.
    std::vector<WallSegment> expected = {{0, 0, 5, 0}, {0, 3, 1, 3}, {0, 0, 0, 3}, {5, 0, 5, 3}, {4, 3, 5, 3}};
    EXPECT_EQ(edges, expected);
}

TEST_F(PathGraphTest, DestroyingASectorDeletesItsPortalsButNotADynamicOne) {
    Sector *a, *b;
    SideBySide(0, 8, &a, &b);
    Sector* top = Finder().CreateSector(Box(0, 0, 5, 8, 0));
    // The stair gives the doomed sector a second kind of portal, leading to another level, so that
    // both kinds are seen to disappear from the far side's list too.
    Finder().RegisterPortal(new PortalStair(a, top, {C(1, 1), C(1, 1, 0)}, {0, 0}));
    FakeConnection crane({C(1, 1)});
    Finder().AddPathNode(&crane);
    ASSERT_TRUE(a->HasPortal(&crane));
    // The crane is not counted here, although the sector lists it: dynamic portals are kept in a
    // list of their own.
    EXPECT_EQ(Finder().GetPortals().size(), 2u);

    // Removal from the finder comes before the delete, so that the crane hears of it while the
    // sector still exists.
    Finder().RemoveSector(a);
    delete a;
    EXPECT_TRUE(Finder().GetPortals().empty());
    EXPECT_TRUE(b->GetPortals().empty());
    EXPECT_TRUE(top->GetPortals().empty());
    EXPECT_TRUE(crane.GetSectors().empty()); // told by RemoveSector, and still alive
    // The crane is a local object that the finder knows by address, so it is taken out before it
    // goes out of scope.
    Finder().RemovePathNode(&crane);
}

TEST_F(PathGraphTest, StairRelinksToThePieceHoldingItsLastAccess) {
    Sector* low = Finder().CreateSector(Box(0, 0, 4, 4, 0));
    Sector* high = Finder().CreateSector(Box(0, 0, 4, 4, 1));
    // Walking from level 1 down: the first access lies on level 1.
    auto* stair = new PortalStair(high, low, {C(2, 2, 1), C(2, 2, 0)}, {0, 0});
    Finder().RegisterPortal(stair);
    Sector* piece = Finder().CreateSector(Box(2, 0, 4, 4, 0)); // a box cut out of `low`
    Sector* other = Finder().CreateSector(Box(0, 0, 2, 4, 0));
    // This piece covers x 0 to 2 and misses the access point, so it gets no portal. The other one
    // covers x 2 to 4 and does.
    stair->RelinkToPiece(low, other);
    EXPECT_EQ(other->GetPortals().size(), 0u);
    stair->RelinkToPiece(low, piece);
    ASSERT_EQ(piece->GetPortals().size(), 1u);
    auto* relinked = static_cast<PortalStair*>(piece->GetPortals()[0]);
    EXPECT_TRUE(relinked->Connects(high));
    // The first stair is read again here, so relinking must leave it alive.
    EXPECT_EQ(relinked->GetAccessPoints(), stair->GetAccessPoints());
}

TEST_F(PathGraphTest, IndexLookUpsRaiseOnUnknownEntries) {
    Sector* a = Finder().CreateSector(Box(0, 0, 2, 2));
    Sector* b = Finder().CreateSector(Box(2, 0, 4, 2));
    auto* p = new PortalStandard(a, b, RunAlongY(2, 0, 2));
    Finder().RegisterPortal(p);
    // Indices follow the order of creation and start at 0.
    EXPECT_EQ(Finder().GetSectorIndex(b), 1);
    EXPECT_EQ(Finder().GetSectorForIndex(0), a);
    EXPECT_EQ(Finder().GetPortalIndex(p), 0);
    EXPECT_EQ(Finder().GetPortalForIndex(0), p);

    // Runs the call and returns the text of the error it raises, or "no error", so that the exact
    // message can be compared. It catches the base type and therefore serves both kinds of
    // exception.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.GetMessage();
        }
        return std::string("no error");
    };
    // With two sectors and one portal, 2 and 1 are the first indices past the end. A negative
    // index has to raise as well.
    EXPECT_EQ(message([&] { Finder().GetSectorForIndex(2); }), "GetSectorForIndex Failed");
    EXPECT_EQ(message([&] { Finder().GetPortalForIndex(1); }), "GetPortalForIndex Failed");
    EXPECT_THROW(Finder().GetSectorForIndex(-1), PathFinder::UnknownSector);
    EXPECT_THROW(Finder().GetPortalForIndex(1), UnknownPortal);
    // Removed but not yet deleted, so the pointer is still valid while the finder no longer knows
    // it. The delete follows at the end of the test.
    Finder().RemoveSector(b);
    EXPECT_EQ(message([&] { Finder().GetSectorIndex(b); }), "GetSectorIndex Failed");
    PortalStandard stray;
    EXPECT_EQ(message([&] { Finder().GetPortalIndex(&stray); }), "GetPortalIndex Failed");
    EXPECT_NE(ReadExceptionLog().find("Reason is GetSectorIndex Failed"), std::string::npos);
    delete b;
}

TEST_F(PathGraphTest, LevelsTooLargeToIndexTogetherAreFoundByScanning) {
    // Each level's grid would fit alone; the five together pass what the index holds.
    std::vector<Sector*> floors;
    // One floor has 2000 x 2000, that is four million cells, and the five together twenty million.
    for (int z = 0; z < 5; ++z) floors.push_back(Finder().CreateSector(Box(0, 0, 2000, 2000, z)));
    for (int z = 0; z < 5; ++z) {
        // Cell 1999 is the last one inside and 2000 the first outside. The answers must be the
        // same as with an index, on each of the five floors.
        EXPECT_EQ(Finder().SectorAt(C(1999, 1999, z)), floors[size_t(z)]) << z;
        EXPECT_EQ(Finder().SectorAt(C(2000, 5, z)), nullptr) << z;
    }
    EXPECT_EQ(Finder().SectorAt(C(5, 5, 6)), nullptr);
}

TEST_F(PathGraphTest, DynamicPortalsAreOfferedEverySector) {
    Sector* a = Finder().CreateSector(Box(0, 0, 4, 4));
    Finder().CreateSector(Box(4, 0, 8, 4));
    FakeConnection crane({C(1, 1), C(9, 9)});
    Finder().AddPathNode(&crane);
    // The first point lies in this sector. The second sector covers neither point, and (9, 9) has
    // no sector yet; one created later is offered to the connection too and is taken up then.
    EXPECT_EQ(crane.GetSectors(), std::vector<Sector*>{a});
    Sector* later = Finder().CreateSector(Box(8, 8, 10, 10));
    EXPECT_EQ(crane.GetSectors(), (std::vector<Sector*>{a, later}));

    // Removal takes it out of every list, also where it no longer concerns the sector.
    Sector* b = Finder().SectorAt(C(5, 1));
    // Added by hand to a sector that neither point touches, so the connection's own list does not
    // lead there. Removal has to search all sectors.
    b->AddPortal(&crane);
    Finder().RemovePathNode(&crane);
    for (Sector* s : Finder().GetSectors()) EXPECT_FALSE(s->HasPortal(&crane));
    EXPECT_TRUE(Finder().GetDynamicPortals().empty());
}

TEST_F(PathGraphTest, ResetLeavesNoDynamicPortalHoldingADeletedSector) {
    FakeConnection crane({C(1, 1)});
    Finder().AddPathNode(&crane);
    Finder().CreateSector(Box(0, 0, 4, 4));
    ASSERT_EQ(crane.GetSectors().size(), 1u);
    // Reset discards the sectors, so the connection must let go of them or it would keep a pointer
    // to a deleted one.
    Finder().Reset(101);
    EXPECT_TRUE(crane.GetSectors().empty());
    // Still registered, so it is offered the next level's sectors.
    Finder().CreateSector(Box(0, 0, 2, 2));
    EXPECT_EQ(crane.GetSectors().size(), 1u);
    Finder().RemovePathNode(&crane);
}

TEST_F(PathGraphTest, ConversionsAreInjectedAndOptional) {
    Area(0, 0, 4, 4);
    EXPECT_TRUE(Finder().HasSectorAt(Point(1, 1, 100))); // unchanged without conversions
    // The area ends at x = 4. The same kind of point is found again once the scale changes below.
    EXPECT_FALSE(Finder().HasSectorAt(Point(10, 1, 100)));
    // World points ten times larger than grid points.
    Finder().SetWorldToGridConverter([](Point& out, const Point& in) -> Point& {
        out = Point(in.x / 10, in.y / 10, in.z);
        return out;
    });
    // 35 / 10 = 3.5 lies inside the area's 0..4, while 45 / 10 = 4.5 does not.
    EXPECT_TRUE(Finder().HasSectorAt(Point(35, 35, 100)));
    EXPECT_FALSE(Finder().HasSectorAt(Point(45, 1, 100)));
    Point world[2] = {Point(10, 20, 100), Point(0, 5, 7)}, grid[2];
    // Converts as many points as the count says, from the first array into the second. The level
    // passes through this converter unchanged.
    Finder().ConvertToGrid(world, grid, 2);
    EXPECT_EQ(grid[0], Point(1, 2, 100));
    EXPECT_EQ(grid[1], Point(0, 0.5f, 7));
}

TEST_F(PathGraphTest, OpenSidesFollowTheBorderAndItsPortals) {
    Sector* s = Finder().CreateSector(Box(3, 3, 6, 6));
    Sector* west = Finder().CreateSector(Box(1, 3, 3, 4));
    Finder().RegisterPortal(new PortalStandard(s, west, RunAlongY(3, 3, 4)));
    // Sectors and portals were set up by hand, so the wall table of level 100 is built here before
    // the sides are asked for.
    Finder().RebuildWallTable(100);
    // Filled with true beforehand, so a false below must have been written by the call.
    std::array<bool, 4> open{true, true, true, true};
    ASSERT_TRUE(Finder().GetOpenSides(C(3, 3), open));
    EXPECT_FALSE(open[0]); // nothing below
    // The sides are ordered -y, +x, -x, +y, as in the flags. A side inside the sector also reads
    // false: true stands for a way out through a portal, not for free ground.
    EXPECT_FALSE(open[1]); // not on the +x border
    EXPECT_TRUE(open[2]);  // through the portal
    EXPECT_FALSE(open[3]);
    // Row 4 is just past the portal's run 3..4, so the same border x = 3 is closed here.
    ASSERT_TRUE(Finder().GetOpenSides(C(3, 4), open));
    EXPECT_FALSE(open[2]); // the wall next to the portal
    // No sector holds the cell, and the result says so.
    EXPECT_FALSE(Finder().GetOpenSides(C(9, 9), open));
}

TEST_F(PathGraphTest, DumpsWriteTheirTexts) {
    Sector *a, *b;
    PortalStandard* p = SideBySide(3, 4, &a, &b);
    Sector* top = Finder().CreateSector(Box(0, 0, 5, 8, 0));
    auto* stair = new PortalStair(a, top, {C(1, 1), C(1, 1, 0)}, {0, 0});
    Finder().RegisterPortal(stair);
    std::vector<std::string> lines = DumpLines([](Stream& log) { Finder().DumpSectors(log); });
    // Sectors come in order of creation, each followed by its portals, so a portal appears once
    // under either of its sectors. The stair is written without a rectangle line.
    std::vector<std::string> expected = {
        "[" + Hex(a) + "] Sector",
        "Rectangle [0,0,100].[5,8,101]",
        "\n",
        "+---- [" + Hex(p) + "] Portal [" + Hex(a) + "] <-> [" + Hex(b) + "] ",
        "Rectangle [5,3,100].[5,4,101]",
        "\n",
        "+---- [" + Hex(stair) + "] Portal Stair [" + Hex(a) + "] <-> [" + Hex(top) + "] ",
        "[" + Hex(b) + "] Sector",
        "Rectangle [5,0,100].[10,8,101]",
        "\n",
        "+---- [" + Hex(p) + "] Portal [" + Hex(a) + "] <-> [" + Hex(b) + "] ",
        "Rectangle [5,3,100].[5,4,101]",
        "\n",
        "[" + Hex(top) + "] Sector",
        "Rectangle [0,0,0].[5,8,1]",
        "\n",
        "+---- [" + Hex(stair) + "] Portal Stair [" + Hex(a) + "] <-> [" + Hex(top) + "] ",
    };
    EXPECT_EQ(lines, expected);

    PortalSlope slope;
    // The dump writes segment 3 before segment 0 and no others, so these two values are what it
    // must show. The slope joins no sectors, hence the two zeros.
    slope.GetSegment(3) = {1, 2, 3, 4, 5, 6};
    slope.GetSegment(0) = {0.5f, 0, 0, 0.5f, 1, 0};
    EXPECT_EQ(DumpLines([&](Stream& log) { slope.Dump(log); }),
              (std::vector<std::string>{"+---- [" + Hex(&slope) + "] Portal Slope [0] <-> [0] ",
                                        "Segment [1.000000,2.000000,3.000000].[4.000000,5.000000,6.000000]", "\n",
                                        "Segment [0.500000,0.000000,0.000000].[0.500000,1.000000,0.000000]", "\n"}));
    PortalStrap strap;
    // Point 0 is left at its default and must be written as zeros before this one.
    strap.GetPoint(1) = Point(1.5f, 2, 3);
    EXPECT_EQ(
        DumpLines([&](Stream& log) { strap.Dump(log); }),
        (std::vector<std::string>{"+---- [" + Hex(&strap) + "] Portal Strap [0] <-> [0] ",
                                  "Point [0.000000,0.000000,0.000000]", "Point [1.500000,2.000000,3.000000]", "\n"}));
}
