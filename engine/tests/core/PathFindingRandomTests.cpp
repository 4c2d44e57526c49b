// Seeded random edits of a small three-floor site. After each edit the graph's
// invariants hold, the cell index agrees with a scan of the sector list, and a
// path is found exactly when a flood fill over the graph reaches the goal;
// every path found (and smoothed) walks only over linked, walkable cells.
#include "PathFindingTestSupport.h"
#include "Tools/Toolbox.h"

using namespace PathFindingTest;

namespace {

// The floors are levels 0, 1 and 2. The small size makes edits meet each other often.
constexpr int Width = 12, Depth = 10, Floors = 3;

SideFlags RandomFlags() {
    // The upper bound of RandomInt is exclusive, so about one draw in six closes all sides.
    // Otherwise a side is closed when its draw is 0, 1 or 2 out of ten.
    if (Toolbox::RandomInt(0, 6) == 0) return Closed;
    SideFlags f;
    for (auto& side : f) side = uint8_t(Toolbox::RandomInt(0, 10) < 3);
    return f;
}

// Each draw in its own statement (in the order gcc took them as arguments):
// the order of a call's arguments is the compiler's, and a seed must give the
// same edits with every compiler.
Point RandomCell(int margin = 0) {
    // A margin of 1 also gives cells just outside the site: x from -1 to 12 and y from -1 to 10.
    const int floor = Toolbox::RandomInt(0, Floors);
    const int y = Toolbox::RandomInt(-margin, Depth + margin);
    const int x = Toolbox::RandomInt(-margin, Width + margin);
    return C(x, y, floor);
}

class PathRandomEditTest : public PathFinderTest {
protected:
    // Counts edits tried, including those that change nothing, and sorts the path queries by their
    // outcome.
    struct Stats {
        int edits = 0, found = 0, unreachable = 0, noSector = 0;
    } stats;

    void Edit() {
        // Out of a hundred draws about 45 remove a block, 35 add one, 10 add stairs, 6 remove
        // stairs and 4 split an area.
        int what = Toolbox::RandomInt(0, 100);
        if (what < 45) {
            const SideFlags flags = RandomFlags();
            Finder().RemoveBlock(RandomCell(), flags);
        } else if (what < 80) {
            const SideFlags flags = RandomFlags();
            // The margin lets blocks be added outside the site, so the graph can grow past its
            // first outline.
            Finder().AddBlock(RandomCell(1), flags);
        } else if (what < 90) {
            Point low = RandomCell();
            // The lower end is on floor 0 or 1, so the floor above it exists. An end may still hit
            // a cell without a sector.
            low.z = float(Toolbox::RandomInt(0, Floors - 1));
            Point high = RandomCell();
            high.z = low.z + 1;
            Point middle((low.x + high.x) / 2, (low.y + high.y) / 2, low.z + 0.5f);
            Finder().AddStairs({low, middle, high}, {0, 1, 0});
        } else if (what < 96) {
            std::vector<PortalStair*> stairs;
            for (Portal* p : Finder().GetPortals())
                if (p->GetKind() == Portal::Stair) stairs.push_back(static_cast<PortalStair*>(p));
            if (stairs.empty()) return;
            const auto& points = stairs[size_t(Toolbox::RandomInt(0, int(stairs.size())))]->GetAccessPoints();
            Finder().RemovePortal(points.front(), points.back());
        } else {
            Point a = RandomCell(), b = RandomCell();
            // Both corners must be on one floor; their order is left to chance.
            b.z = a.z;
            Finder().SplitArea(a, b);
        }
    }

    // A failed ASSERT leaves just this function, so the caller has to ask for fatal failures
    // itself.
    void Check(int seed, int step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
        std::string problems = CheckInvariants(Finder());
        ASSERT_EQ(problems, "");
        for (int i = 0; i < 4; ++i) {
            Point p = RandomCell(1);
            // Excluding nullptr leaves no sector out, so the scan must agree with the index, also
            // where both find nothing.
            ASSERT_EQ(Finder().SectorAt(p), Finder().SectorAtExcluding(p, nullptr));
        }
        CellGraph cells(Finder());
        for (int q = 0; q < 2; ++q) {
            Point from = RandomCell(), to = RandomCell();
            Sector* a = Finder().SectorAt(from);
            Sector* b = Finder().SectorAt(to);
            PathSearchSettings settings;
            // The first query uses width 0 and the second half a cell; the same flood fill has to
            // predict both.
            settings.width = q == 0 ? 0.0f : 0.5f;
            Path route;
            if (!a || !b) {
                EXPECT_THROW(Finder().FindPath(from, to, route, settings), PathFinder::PointNotReachable);
                ++stats.noSector;
                continue;
            }
            bool reachable = cells.Reaches(a, b);
            try {
                Finder().FindPath(from, to, route, settings);
            } catch (const PathFinder::PointNotReachable&) {
                // Giving up is right only if the flood fill does not reach the goal either.
                ASSERT_FALSE(reachable) << "no path found from " << from.x << "," << from.y << "," << from.z << " to "
                                        << to.x << "," << to.y << "," << to.z;
                ++stats.unreachable;
                continue;
            }
            ASSERT_TRUE(reachable);
            ++stats.found;
            ASSERT_EQ(route.back()->position, to);
            // The route does not contain its start. Adding it lets the first step be checked and
            // smoothed too.
            route.push_front(PathNodeStore::GetInstance().Take());
            route.front()->position = from;
            ASSERT_EQ(CheckPathWalkable(route, cells), "");
            Finder().SmoothPath(route, settings);
            ASSERT_EQ(CheckPathWalkable(route, cells), "") << "after smoothing";
            PathNodeStore::GetInstance().Give(route);
        }
    }
};

} // namespace

TEST_F(PathRandomEditTest, EditsKeepTheGraphSoundAndTheSearchComplete) {
    const int seeds[] = {1, 77, 2024};
    const int editsPerSeed = 500;
    size_t heldBefore = PathNodeStore::GetInstance().GetHeldCount();
    for (int seed : seeds) {
        // Seeding anew makes a run independent of the seeds before it.
        Toolbox::SeedRandom(uint32_t(seed));
        Finder().Reset(101);
        for (int z = 0; z < Floors; ++z)
            Finder().AddWalkableArea(Point(0, 0, float(z)), Point(float(Width), float(Depth), float(z)));
        for (int step = 0; step < editsPerSeed; ++step) {
            Edit();
            ++stats.edits;
            Check(seed, step);
            // Further edits on a broken graph would only bury the first failure.
            if (HasFatalFailure()) return;
        }
    }
    // Any route node taken and not given back would show here.
    EXPECT_EQ(PathNodeStore::GetInstance().GetHeldCount(), heldBefore);
    // The mix exercised both answers.
    EXPECT_GT(stats.found, 500);
    // Without these lower limits the test could pass while hardly searching at all.
    EXPECT_GT(stats.unreachable, 50);
    RecordProperty("paths_found", stats.found);
    RecordProperty("unreachable", stats.unreachable);
}
