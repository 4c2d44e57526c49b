// Path search on the sector-and-portal graph against boost::astar_search on the
// equivalent cell graph, and the cost of block edits, on a generated site of
// 100 x 100 cells over 5 floors with walls, rooms, pillars and stairs.
#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNodeStore.h"
#include "PathFinding/PortalStair.h"
#include "PathFinding/PortalStandard.h"
#include "PathFinding/Sector.h"
#include "Tools/Toolbox.h"

using namespace Tarnwick::PathFinding;

namespace {

// Size and RoomSize are in cells, so a floor holds 10 x 10 rooms and the site 50000 cells. Pairs
// is the number of routes that one pass over either search covers.
constexpr int Size = 100, Floors = 5, RoomSize = 10, Pairs = 1000;
const SideFlags Closed = {1, 1, 1, 1};
const SideFlags Open = {0, 0, 0, 0};

// Cell (3, 7) on floor 2 has its centre at (3.5, 7.5, 2): x and y move to the middle of the cell
// while z stays the floor number.
Point Centre(int x, int y, int z) { return Point(x + 0.5f, y + 0.5f, float(z)); }

struct Stair {
    // From the lower end to the upper one; the cell graph takes the front and back points as the
    // cells to join.
    std::vector<Point> points;
};

// The site: rooms of 10 x 10 cells behind walls one cell thick with one or two
// doors per wall, a few pillars per room, and stairs between floors.
struct Site {
    std::vector<Stair> stairs;

    // Replaces whatever the shared PathFinder holds, so no two sites exist at once. The fixed seed
    // makes each call draw the same rooms, doors, pillars and stairs, whether batched or not.
    void Build(bool batched) {
        PathFinder& f = PathFinder::GetInstance();
        f.Clear();
        f.Reset(101);
        Toolbox::SeedRandom(4242);
        if (batched) f.BeginEdits();
        for (int z = 0; z < Floors; ++z) {
            f.AddWalkableArea(Point(0, 0, float(z)), Point(Size, Size, float(z)));
            std::vector<char> wall(Size * Size, 0);
            for (int i = RoomSize; i < Size; i += RoomSize)
                for (int j = 0; j < Size; ++j) wall[j * Size + i] = wall[i * Size + j] = 1;
            // Doors: every wall piece between two rooms gets one, some get two.
            for (int i = RoomSize; i < Size; i += RoomSize)
                for (int r = 0; r < Size; r += RoomSize)
                    for (int n = Toolbox::RandomInt(1, 3); n > 0; --n) {
                        // One draw opens a door in two walls, the one at x = i and its mirror at y
                        // = i: with i = 10 and at = 23 the cells (10, 23) and (23, 10) are
                        // cleared. The offset starts at 1, which keeps doors off the crossings of
                        // two walls. Two draws may hit the same cell and leave a single door.
                        int at = r + Toolbox::RandomInt(1, RoomSize - 1);
                        wall[at * Size + i] = 0;
                        wall[i * Size + at] = 0;
                    }
            // Evaluated from left to right this is 300 tries, three per room. A try outside the
            // offsets kept below adds nothing, and neither does one that hits an earlier pillar,
            // so fewer pillars stand in the end.
            for (int r = 0; r < Size / RoomSize * Size / RoomSize * 3; ++r) {
                int x = Toolbox::RandomInt(0, Size), y = Toolbox::RandomInt(0, Size);
                // Offset 0 is the wall line and offset 1 the cell just past it; both stay free of
                // pillars.
                if (x % RoomSize > 1 && y % RoomSize > 1) wall[y * Size + x] = 1;
            }
            // Blocks are removed only once doors and pillars are settled in the wall array, so
            // each blocked cell costs exactly one call.
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    if (wall[y * Size + x]) f.RemoveBlock(Centre(x, y, z), Closed);
        }
        // The batch closes before the stairs, because their placing asks SectorAt which cells of
        // the edited floors are walkable.
        if (batched) f.EndEdits();
        // Stairs: eight per floor, from a cell of one floor to a cell of the next.
        stairs.clear();
        // The inner loop counts only the stairs that were placed; a rejected draw leaves n as it
        // is and tries again. Four pairs of floors with eight stairs each make 32.
        for (int z = 0; z + 1 < Floors; ++z)
            for (int n = 0; n < 8;) {
                // y stops short of the edge because the upper end lies two cells further along y.
                int x = Toolbox::RandomInt(1, Size - 1), y = Toolbox::RandomInt(1, Size - 3);
                Point low = Centre(x, y, z), high = Centre(x, y + 2, z + 1);
                if (!f.SectorAt(low) || !f.SectorAt(high)) continue;
                Stair s{{low, Point(low.x, low.y + 1, z + 0.5f), high}};
                f.AddStairs(s.points, {0, 1, 0});
                stairs.push_back(s);
                ++n;
            }
    }
};

// The same walkable space as a cell graph: a vertex per walkable cell, an edge
// of length 1 between cells that the sector graph joins, and an edge per stair
// costing 20 times the stair's length, as the sector search charges it.
struct CellGraph {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, float>>;
    // Vertices are numbered 0 to count - 1, and pointOf and component are indexed by the same
    // number.
    Graph graph;
    std::vector<int> vertexOf; // per cell, -1 when not walkable
    std::vector<Point> pointOf;
    std::vector<int> component;

    // Cells run along x, then y, then floor: (3, 2, 1) gives (1 * 100 + 2) * 100 + 3 = 10203. The
    // range is not checked, so callers keep x, y and z inside the site.
    static int CellIndex(int x, int y, int z) { return (z * Size + y) * Size + x; }

    // Reads the finished sectors and portals of f, so the site must be built first. It appends to
    // pointOf without clearing it and therefore expects a fresh CellGraph.
    void Build(const PathFinder& f, const std::vector<Stair>& stairs) {
        vertexOf.assign(Size * Size * Floors, -1);
        // Maps each cell to the sector that covers it; null marks a cell that is not walkable. The
        // boxes are half open, so maxX and maxY are not part of them.
        std::vector<const Sector*> owner(vertexOf.size(), nullptr);
        int count = 0;
        for (Sector* s : f.GetSectors()) {
            const GridBox& b = s->GetBox();
            for (int y = b.minY; y < b.maxY; ++y)
                for (int x = b.minX; x < b.maxX; ++x) owner[CellIndex(x, y, b.minZ)] = s;
        }
        for (int z = 0; z < Floors; ++z)
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    if (owner[CellIndex(x, y, z)]) {
                        // The two lines go together: the number stored for the cell is the index
                        // at which its centre lands in pointOf.
                        vertexOf[CellIndex(x, y, z)] = count++;
                        pointOf.push_back(Centre(x, y, z));
                    }
        graph = Graph(count);
        auto addEdge = [&](int a, int b, float w) {
            if (a >= 0 && b >= 0) boost::add_edge(a, b, w, graph);
        };
        // Inside a sector every step is open; across sectors only over a standard portal.
        for (int z = 0; z < Floors; ++z)
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x) {
                    const Sector* s = owner[CellIndex(x, y, z)];
                    if (!s) continue;
                    // Looking only towards higher x and y adds each undirected edge once.
                    // Neighbours with different owners get no edge here, even when they touch.
                    if (x + 1 < Size && owner[CellIndex(x + 1, y, z)] == s)
                        addEdge(vertexOf[CellIndex(x, y, z)], vertexOf[CellIndex(x + 1, y, z)], 1.0f);
                    if (y + 1 < Size && owner[CellIndex(x, y + 1, z)] == s)
                        addEdge(vertexOf[CellIndex(x, y, z)], vertexOf[CellIndex(x, y + 1, z)], 1.0f);
                }
        for (Portal* p : f.GetPortals()) {
            if (p->GetKind() != Portal::Standard) continue;
            auto* ps = static_cast<PortalStandard*>(p);
            // The area's low side is the border between the two sectors. A portal along y with
            // minX 20 and y from 4 up to 7 joins (19, 4) to (20, 4), (19, 5) to (20, 5) and (19,
            // 6) to (20, 6).
            const GridBox& a = ps->GetArea();
            if (ps->RunsAlongY())
                for (int y = a.minY; y < a.maxY; ++y)
                    addEdge(vertexOf[CellIndex(a.minX - 1, y, a.minZ)], vertexOf[CellIndex(a.minX, y, a.minZ)], 1.0f);
            else
                for (int x = a.minX; x < a.maxX; ++x)
                    addEdge(vertexOf[CellIndex(x, a.minY - 1, a.minZ)], vertexOf[CellIndex(x, a.minY, a.minZ)], 1.0f);
        }
        // A stair becomes one edge between its end cells. Its two legs each go 1 along y and 0.5
        // up, about 2.24 in all as a straight distance, so the edge weighs about 44.7.
        for (const Stair& s : stairs) {
            float length = 0;
            for (size_t i = 1; i < s.points.size(); ++i) length += Distance(s.points[i - 1], s.points[i]);
            Cell lo = CellOf(s.points.front()), hi = CellOf(s.points.back());
            addEdge(vertexOf[CellIndex(lo.x, lo.y, lo.z)], vertexOf[CellIndex(hi.x, hi.y, hi.z)], 20 * length);
        }
        // Labels the connected parts by flood fill, so that two cells can be tested for a route
        // without a search. A vertex gets its label when it is pushed, which keeps it from being
        // pushed twice.
        component.assign(count, -1);
        int next = 0;
        for (int v = 0; v < count; ++v) {
            if (component[v] >= 0) continue;
            std::vector<int> todo{v};
            component[v] = next;
            while (!todo.empty()) {
                int u = todo.back();
                todo.pop_back();
                for (auto e : boost::make_iterator_range(boost::out_edges(u, graph))) {
                    int w = int(boost::target(e, graph));
                    if (component[w] < 0) {
                        component[w] = next;
                        todo.push_back(w);
                    }
                }
            }
            ++next;
        }
    }

    // Thrown to leave boost::astar_search at the goal, since the algorithm otherwise runs on until
    // its queue is empty.
    struct Found {};
    struct GoalVisitor : boost::default_astar_visitor {
        size_t goal;
        explicit GoalVisitor(size_t g) : goal(g) {}
        // Called when a vertex leaves the queue. With this heuristic its distance is final by
        // then; stopping when the goal is first discovered could return a dearer route.
        void examine_vertex(size_t u, const Graph&) {
            if (u == goal) throw Found();
        }
    };
    // The straight distance never exceeds the remaining cost: a step between neighbouring cells
    // costs its length of 1 and a stair 20 times its length. That is what makes the result the
    // cheapest route.
    struct Heuristic : boost::astar_heuristic<Graph, float> {
        const std::vector<Point>* points;
        Point goal;
        Heuristic(const std::vector<Point>* p, size_t g) : points(p), goal((*p)[g]) {}
        float operator()(size_t u) const { return Distance((*points)[u], goal); }
    };

    // The cost of the cheapest route; its length as walked goes to `length`.
    float Search(int from, int to, std::vector<size_t>& predecessor, std::vector<float>& distance,
                 float* length = nullptr) {
        // Both buffers need one entry per vertex. The search initialises them itself at each call,
        // so they can be reused without clearing.
        try {
            boost::astar_search(graph, size_t(from), Heuristic(&pointOf, size_t(to)),
                                boost::visitor(GoalVisitor(size_t(to)))
                                    .predecessor_map(predecessor.data())
                                    .distance_map(distance.data()));
        } catch (const Found&) {}
        if (length) {
            *length = 0;
            // Walks back from the goal, so `to` must be reachable: an unreached vertex is its own
            // predecessor and the loop would not end. Stairs count here with their plain length,
            // not with the twentyfold cost.
            for (size_t v = size_t(to); v != size_t(from); v = predecessor[v])
                *length += Distance(pointOf[v], pointOf[predecessor[v]]);
        }
        return distance[size_t(to)];
    }
};

struct Bench {
    Site site;
    CellGraph cells;
    std::vector<std::pair<int, int>> pairs; // vertices of the cell graph

    Bench() {
        // The order matters: the cell graph copies the sectors that this call leaves in the
        // PathFinder.
        site.Build(true);
        cells.Build(PathFinder::GetInstance(), site.stairs);
        // Seeding again makes the pairs independent of how many numbers the site took.
        Toolbox::SeedRandom(99);
        int n = int(cells.pointOf.size());
        while (int(pairs.size()) < Pairs) {
            // Two draws are joined into one number up to 32768 * 32768 - 1 = 1073741823, which
            // fits an int. A single draw has only 32768 values, fewer than the cells a site can
            // have.
            int a = Toolbox::RandomInt(0, 32768) * 32768 + Toolbox::RandomInt(0, 32768);
            int b = Toolbox::RandomInt(0, 32768) * 32768 + Toolbox::RandomInt(0, 32768);
            a %= n;
            b %= n;
            // Keeps only pairs with a route between two different cells, as the length loop in
            // Search and the length ratios need.
            if (a != b && cells.component[a] == cells.component[b]) pairs.emplace_back(a, b);
        }
    }
    static Bench& Get() {
        // Built once, at the first call. ReportRoutes makes that call before the benchmarks run,
        // so the building stays out of their times.
        static Bench bench;
        return bench;
    }
};

// Adds the leg from the start to the first node, which a raw path lacks. A smoothed path begins
// with the start itself, and that leg is then 0, so both kinds are measured alike.
float PathLength(const Point& start, const Path& path) {
    float total = 0;
    Point previous = start;
    for (const PathNode* n : path) {
        total += Distance(previous, n->position);
        previous = n->position;
    }
    return total;
}

// The sector search's path leaves out the start; smoothing wants it in front.
void SmoothFrom(const Point& start, Path& path, const PathSearchSettings& settings) {
    // The added node comes from the store like the others, so giving back the path returns it too.
    path.push_front(PathNodeStore::GetInstance().Take());
    path.front()->position = start;
    PathFinder::GetInstance().SmoothPath(path, settings);
}

void SectorPortalSearches(benchmark::State& state, bool smooth) {
    Bench& b = Bench::Get();
    PathFinder& f = PathFinder::GetInstance();
    PathNodeStore& store = PathNodeStore::GetInstance();
    PathSearchSettings settings;
    for (auto _ : state) {
        for (const auto& p : b.pairs) {
            Path path;
            f.FindPath(b.cells.pointOf[p.first], b.cells.pointOf[p.second], path, settings);
            if (smooth) SmoothFrom(b.cells.pointOf[p.first], path, settings);
            benchmark::DoNotOptimize(path.back());
            store.Give(path);
        }
    }
    // The rate is left out with smoothing, where the time covers more than the search.
    if (!smooth)
        state.counters["searches"] =
            benchmark::Counter(double(state.iterations()) * Pairs, benchmark::Counter::kIsRate);
}
void BM_SectorPortalSearch(benchmark::State& state) { SectorPortalSearches(state, false); }
void BM_SectorPortalSearchAndSmooth(benchmark::State& state) { SectorPortalSearches(state, true); }
// Benchmarks run in the order they are registered. The searches come before the block edits, which
// change the shared graph and would leave it different from the cell graph.
BENCHMARK(BM_SectorPortalSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectorPortalSearchAndSmooth)->Unit(benchmark::kMillisecond);

void BM_CellGraphAStar(benchmark::State& state) {
    Bench& b = Bench::Get();
    size_t n = b.cells.pointOf.size();
    // Allocated once outside the timed loop; what is timed is the search with its own initialising
    // of the buffers.
    std::vector<size_t> predecessor(n);
    std::vector<float> distance(n);
    for (auto _ : state) {
        for (const auto& p : b.pairs)
            benchmark::DoNotOptimize(b.cells.Search(p.first, p.second, predecessor, distance));
    }
    state.counters["searches"] = benchmark::Counter(double(state.iterations()) * Pairs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellGraphAStar)->Unit(benchmark::kMillisecond);

// Block edits on the site: each call rebuilding its level's wall table, against
// the same edits in one batch that rebuilds once. Both end in the same graph.
void BlockEdits(benchmark::State& state, bool batched) {
    PathFinder& f = PathFinder::GetInstance();
    const int edits = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from the same site and the same seed, so edits of earlier passes do not
        // pile up and both variants draw the same positions. The rebuild falls into the paused
        // time.
        Site site;
        site.Build(true);
        Toolbox::SeedRandom(7);
        state.ResumeTiming();
        if (batched) f.BeginEdits();
        for (int i = 0; i < edits; ++i) {
            Point p = Centre(Toolbox::RandomInt(0, Size), Toolbox::RandomInt(0, Size), Toolbox::RandomInt(0, Floors));
            // Even turns close a cell and odd ones open one, so 500 edits are 250 of each kind.
            if (i % 2 == 0)
                f.RemoveBlock(p, Closed);
            else
                f.AddBlock(p, Open);
        }
        // Inside the timed part, so the batched figure includes the one rebuild it puts off.
        if (batched) f.EndEdits();
    }
    state.counters["edits"] = benchmark::Counter(double(state.iterations()) * edits, benchmark::Counter::kIsRate);
}
void BM_BlockEditsEachRebuilding(benchmark::State& state) { BlockEdits(state, false); }
void BM_BlockEditsBatched(benchmark::State& state) { BlockEdits(state, true); }
BENCHMARK(BM_BlockEditsEachRebuilding)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockEditsBatched)->Arg(500)->Unit(benchmark::kMillisecond);

// Building the whole site: every wall block as its own call, or in one batch.
void BM_SiteBuildEachRebuilding(benchmark::State& state) {
    // Times the whole of Build, with the clearing, the random draws and the stairs, which are
    // placed outside the batch in either variant.
    for (auto _ : state) Site().Build(false);
}
void BM_SiteBuildBatched(benchmark::State& state) {
    for (auto _ : state) Site().Build(true);
}
BENCHMARK(BM_SiteBuildEachRebuilding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiteBuildBatched)->Unit(benchmark::kMillisecond);

// Not timed: the routes themselves. The sector search is not optimal on cells;
// the check is how much longer than the cheapest cell route its path runs,
// before and after smoothing.
void ReportRoutes() {
    Bench& b = Bench::Get();
    PathFinder& f = PathFinder::GetInstance();
    PathNodeStore& store = PathNodeStore::GetInstance();
    size_t n = b.cells.pointOf.size();
    std::vector<size_t> predecessor(n);
    std::vector<float> distance(n);
    PathSearchSettings settings;
    // Holds ratios, not lengths: the sums give the means, and every route weighs the same whatever
    // its length.
    struct Tally {
        int count = 0, longer = 0;
        double sumRaw = 0, sumSmooth = 0, worstRaw = 0, worstSmooth = 0;
    } tallies[2]; // same floor, another floor
    int failures = 0;
    for (const auto& p : b.pairs) {
        float cellLength = 0;
        b.cells.Search(p.first, p.second, predecessor, distance, &cellLength);
        Path path;
        try {
            f.FindPath(b.cells.pointOf[p.first], b.cells.pointOf[p.second], path, settings);
        } catch (const PathFinder::PointNotReachable&) {
            // A route not found enters neither tally, so the two counts add up to Pairs less the
            // failures.
            ++failures;
            continue;
        }
        const Point& start = b.cells.pointOf[p.first];
        // Measured before SmoothFrom, which changes the path in place; the nodes go back to the
        // store only after the second measurement.
        float raw = PathLength(start, path);
        SmoothFrom(start, path, settings);
        float smooth = PathLength(start, path);
        store.Give(path);
        // Exact comparison works because z is a whole floor number in every cell centre.
        Tally& t = tallies[start.z == b.cells.pointOf[p.second].z ? 0 : 1];
        // A ratio can fall below 1, since the cell route moves only along x and y: 3 cells across
        // and 4 along make 7, while the straight line is 5, a ratio of about 0.71.
        double rr = raw / cellLength, rs = smooth / cellLength;
        ++t.count;
        t.worstRaw = std::max(t.worstRaw, rr);
        t.worstSmooth = std::max(t.worstSmooth, rs);
        t.sumRaw += rr;
        t.sumSmooth += rs;
        // The small margin keeps float rounding from counting as longer: against 100 a path must
        // exceed about 100.01.
        if (smooth > cellLength * 1.0001f) ++t.longer;
    }
    std::printf("site: %d x %d cells, %d floors, %zu walkable cells, %zu sectors, %zu portals, %zu stairs\n", Size,
                Size, Floors, n, f.GetSectors().size(), f.GetPortals().size(), b.site.stairs.size());
    std::printf("routes: %d pairs, %d not found by the sector search\n", Pairs, failures);
    const char* names[2] = {"same floor", "other floor"};
    for (int i = 0; i < 2; ++i) {
        const Tally& t = tallies[i];
        // Without routes of this kind the means would divide by zero.
        if (!t.count) continue;
        std::printf("%s (%d pairs), length against the cheapest cell route: raw mean %.3f worst %.3f; "
                    "smoothed mean %.3f worst %.3f; %d smoothed paths longer\n",
                    names[i], t.count, t.sumRaw / t.count, t.worstRaw, t.sumSmooth / t.count, t.worstSmooth, t.longer);
    }
    std::printf("nproc: %u\n", std::thread::hardware_concurrency());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Runs first, on the untouched site, and builds the shared Bench on the way.
    ReportRoutes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
