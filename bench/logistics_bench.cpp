// The handling graph's route search (depth-first, branch and bound over one
// table of best costs, bounded by a cheapest-first walk) on generated graphs
// of 50, 500 and 5,000 nodes: a site grid whose hops cost their length, and a
// random graph where half the hops cost nothing, and the site whose handlers'
// costs look at the way in. Counts what each search
// visits: the node steps, the exchange costs evaluated and the steps cut short
// (pruned by the table or the walk's ceilings, or a cycle).
// Then one handling pass, every queued need stepped once, on a site of a
// delivery area, 4 stock areas, 8 supply areas and handlers over 23 materials.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <filesystem>
#include <fstream>
#include <map>
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Tools/Toolbox.h"

using namespace Build;

namespace {

constexpr int Category = 1;

struct Counts {
    long visits = 0, evaluations = 0, pruned = 0;
};
Counts counts;

class BenchTask : public HandlingTask {
public:
    BenchTask() {
        m_material = 13;
        m_handlingCategory = Category;
        m_quantityToBook = 10;
    }
};

class BenchNode : public HandlingNode {
public:
    int GetNodeKind() const override { return KindHandler; }
    void StartAdd(HandlingTransaction&, HandlingNode*) override {}
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction&, HandlingNode*) override {}
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    Tarnwick::Vector3D<float> GetPosition() const override { return {}; }
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path& path,
                              HandlingNode* neighbour, int32_t&, int32_t&) override {
        ++counts.evaluations;
        // As a handler does for where it picks the load up; the cost stays.
        if (looksAtWay && !path.empty()) benchmark::DoNotOptimize(path.back());
        if (!neighbour) return HandlingCost(0.0f);
        const auto& links = GetLinks().at(Category);
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i] == neighbour) return HandlingCost(costs[i]);
        return HandlingCost::Unreachable;
    }
    HandlingCost FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next, HandlingNode* target,
                           Path& path, int32_t& quantity, HandlingCost accumulated, int32_t& level) override {
        ++counts.visits;
        const long before = counts.evaluations;
        HandlingCost result = HandlingNode::FindRoute(task, next, target, path, quantity, accumulated, level);
        if (counts.evaluations == before) ++counts.pruned;
        return result;
    }
    void Link(BenchNode* to, float cost) {
        AddLink(to, Category);
        costs.push_back(cost);
    }
    std::vector<float> costs;
    bool looksAtWay = false;
};

struct Graph {
    std::vector<std::unique_ptr<BenchNode>> nodes;
    BenchNode* start = nullptr;
    BenchNode* target = nullptr;
};

// Handlers on a square grid, each linked both ways to its four neighbours at
// about the length of the hop; the route crosses the grid corner to corner.
Graph SiteGrid(int count) {
    Graph g;
    const int side = int(std::lround(std::sqrt(double(count))));
    for (int i = 0; i < side * side; ++i) g.nodes.push_back(std::make_unique<BenchNode>());
    auto at = [&](int x, int z) { return g.nodes[size_t(z * side + x)].get(); };
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) {
                at(x, z)->Link(at(x + 1, z), Toolbox::RandomFloat(1.0f, 2.0f));
                at(x + 1, z)->Link(at(x, z), Toolbox::RandomFloat(1.0f, 2.0f));
            }
            if (z + 1 < side) {
                at(x, z)->Link(at(x, z + 1), Toolbox::RandomFloat(1.0f, 2.0f));
                at(x, z + 1)->Link(at(x, z), Toolbox::RandomFloat(1.0f, 2.0f));
            }
        }
    g.start = at(0, 0);
    g.target = at(side - 1, side - 1);
    return g;
}

// A site: a fifth of the nodes are storages (taking or leaving one costs 10),
// the others handlers scattered over the site; each handler is linked to its
// eight nearest handlers and four nearest storages, each storage to its eight
// nearest handlers, and the eight handlers nearest to the sub-task to it. A hop
// between handlers costs its length. The route runs from the first storage.
Graph Site(int count) {
    Graph g;
    const int storages = count / 5, handlers = count - storages - 1;
    const float side = 10.0f * std::sqrt(float(count));
    struct Place {
        float x, z;
    };
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        g.nodes.push_back(std::make_unique<BenchNode>());
        places.push_back({Toolbox::RandomFloat(0, side), Toolbox::RandomFloat(0, side)});
    }
    auto distance = [&](int a, int b) {
        return std::hypot(places[size_t(a)].x - places[size_t(b)].x, places[size_t(a)].z - places[size_t(b)].z);
    };
    // The k nodes of [first, last) nearest to node i, i itself left out.
    auto nearest = [&](int i, int first, int last, int k) {
        std::vector<std::pair<float, int>> all;
        for (int j = first; j < last; ++j)
            if (j != i) all.emplace_back(distance(i, j), j);
        const size_t n = std::min(all.size(), size_t(k));
        std::partial_sort(all.begin(), all.begin() + long(n), all.end());
        all.resize(n);
        return all;
    };
    const int firstHandler = storages, target = count - 1;
    for (int s = 0; s < storages; ++s)
        for (auto& h : nearest(s, firstHandler, target, 8))
            g.nodes[size_t(s)]->Link(g.nodes[size_t(h.second)].get(), 10.0f);
    for (int h = firstHandler; h < target; ++h) {
        for (auto& o : nearest(h, firstHandler, target, 8))
            g.nodes[size_t(h)]->Link(g.nodes[size_t(o.second)].get(), o.first);
        for (auto& s : nearest(h, 0, storages, 4)) g.nodes[size_t(h)]->Link(g.nodes[size_t(s.second)].get(), s.first);
    }
    for (auto& h : nearest(target, firstHandler, target, 8))
        g.nodes[size_t(h.second)]->Link(g.nodes[size_t(target)].get(), h.first);
    (void)handlers;
    g.start = g.nodes.front().get();
    g.target = g.nodes.back().get();
    return g;
}

// Every node linked to six others at random; half of the hops cost nothing.
Graph ZeroCostRandom(int count) {
    Graph g;
    for (int i = 0; i < count; ++i) g.nodes.push_back(std::make_unique<BenchNode>());
    for (auto& node : g.nodes)
        for (int k = 0; k < 6; ++k) {
            BenchNode* to = g.nodes[size_t(Toolbox::RandomInt(0, count))].get();
            if (to != node.get()) node->Link(to, Toolbox::Rand() % 2 ? 0.0f : Toolbox::RandomFloat(1.0f, 5.0f));
        }
    g.start = g.nodes.front().get();
    g.target = g.nodes.back().get();
    return g;
}

void Run(benchmark::State& state, Graph (*make)(int)) {
    Toolbox::SeedRandom(4242);
    Graph graph = make(int(state.range(0)));
    auto task = std::make_shared<BenchTask>();
    counts = Counts();
    bool found = false;
    for (auto _ : state) {
        HandlingNode* next = nullptr;
        int32_t quantity = 0, level = 0;
        HandlingCost cost = graph.start->EvaluateRoute(task, next, {}, graph.target, quantity, level);
        found = cost.IsFinite();
        benchmark::DoNotOptimize(cost);
    }
    const double searches = double(state.iterations());
    state.counters["nodes"] = double(graph.nodes.size());
    state.counters["visits"] = double(counts.visits) / searches;
    state.counters["evaluations"] = double(counts.evaluations) / searches;
    state.counters["pruned"] = double(counts.pruned) / searches;
    state.counters["visits/node"] = double(counts.visits) / searches / double(graph.nodes.size());
    state.counters["ns/visit"] =
        benchmark::Counter(double(counts.visits), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (!found) state.SkipWithError("no route");
}

// The site's searches from each of its first ten storages in turn: how far
// the target lies from one start decides how much of the graph a search walks.
void BM_RouteSearchSiteStarts(benchmark::State& state) {
    Toolbox::SeedRandom(4242);
    Graph graph = Site(int(state.range(0)));
    auto task = std::make_shared<BenchTask>();
    counts = Counts();
    size_t searches = 0;
    for (auto _ : state) {
        for (size_t s = 0; s < 10; ++s) {
            HandlingNode* next = nullptr;
            int32_t quantity = 0, level = 0;
            HandlingCost cost = graph.nodes[s]->EvaluateRoute(task, next, {}, graph.target, quantity, level);
            benchmark::DoNotOptimize(cost);
            ++searches;
        }
    }
    state.counters["nodes"] = double(graph.nodes.size());
    state.counters["evaluations/search"] = double(counts.evaluations) / double(searches);
    state.counters["evaluations/node"] = double(counts.evaluations) / double(searches) / double(graph.nodes.size());
}

// The site whose handlers look at the node a route came from, as the game's
// do: the same routes, each handler followed from every node it is come to from.
Graph SiteLookingAtWays(int count) {
    Graph g = Site(count);
    for (size_t i = size_t(count / 5); i + 1 < g.nodes.size(); ++i) g.nodes[i]->looksAtWay = true;
    return g;
}

void BM_RouteSearchSite(benchmark::State& state) { Run(state, &Site); }
void BM_RouteSearchSiteWays(benchmark::State& state) { Run(state, &SiteLookingAtWays); }
void BM_RouteSearchGrid(benchmark::State& state) { Run(state, &SiteGrid); }
void BM_RouteSearchZeroCostHops(benchmark::State& state) { Run(state, &ZeroCostRandom); }

// ---- the handling pass

using Point = Tarnwick::Vector3D<float>;

// A storage of plain quantities per material.
class PassStorage : public IMaterialStorage {
public:
    PassStorage(Logistics& logistics, bool gives, Point at) : IMaterialStorage(logistics, gives, true), at(at) {
        for (int c = 0; c < HandlingCategoryCount; ++c) SetAccepted(c, true);
        Register();
    }
    ~PassStorage() override { Unregister(); }
    void ReserveAdd(int32_t m, int32_t q) override { adding[m] += q; }
    void ReserveRemove(int32_t m, int32_t q, int) override { removing[m] += q; }
    void CommitAdd(int32_t m, int32_t q) override { adding[m] -= q, stored[m] += q; }
    void CancelReservedAdd(int32_t m, int32_t q) override { adding[m] -= q; }
    void CommitRemove(int32_t m, int32_t q) override { removing[m] -= q, stored[m] -= q; }
    void CancelReservedRemove(int32_t m, int32_t q) override { removing[m] -= q; }
    void GetReservedAddPosition(int32_t, int32_t, Point& p, Point&) override { p = at; }
    void GetRemovePosition(int32_t, int32_t, int, Point& p, Point&, const Point&) override { p = at; }
    void GetAddPosition(int32_t, int32_t, Point& p, Point&, const Point&) override { p = at; }
    void GetAvailablePosition(int32_t, int32_t, int, Point& p, Point&) override { p = at; }
    int32_t GetAvailableQuantity(int32_t m, int) override { return stored[m] - removing[m]; }
    int32_t GetReservedAddQuantity(int32_t m) override { return adding[m]; }
    int32_t GetReservedRemoveQuantity(int32_t m, int) override { return removing[m]; }
    int16_t GetFloor() const override { return 0; }
    void Refresh(const GameTime&, int) override {}
    int32_t GetFreeRoom(int32_t m) override { return 10000 - stored[m] - adding[m]; }
    Point GetPosition() const override { return at; }

    Point at;
    std::map<int32_t, int32_t> stored, adding, removing;
};

// A handler that carries 10 at once and pays the straight line to its neighbour.
class PassHandler : public IMaterialHandler {
public:
    PassHandler(Logistics& logistics, Point at) : IMaterialHandler(nullptr, "Worker", logistics), at(at) {
        logistics.RegisterMaterialHandler(this);
    }
    ~PassHandler() override { GetLogistics().UnregisterMaterialHandler(this); }
    bool Accepts(HandlingNode*, int) override { return true; }
    // Exchanges with every storage and handler, as a model listing every function would.
    bool CanExchangeWith(HandlingNode* node, int category) override {
        return HandlingNode::CanExchangeWith(node, category);
    }
    void StartAdd(HandlingTransaction&, HandlingNode*) override {}
    void EndAdd(HandlingTransaction&, HandlingNode*) override {}
    void CancelAdd(HandlingTransaction&, HandlingNode*) override {}
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return true; }
    Point GetPosition() const override { return at; }
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>&, HandlingNode*, const Path&, HandlingNode* neighbour,
                              int32_t& quantity, int32_t& level) override {
        if (!neighbour) return HandlingCost(0.0f);
        quantity = std::min(quantity, 10);
        level = std::max(level, 2);
        const Point to = neighbour->GetPosition();
        return HandlingCost(std::hypot(to.x - at.x, to.z - at.z));
    }
    Point at;
};

// The site: the catalogue of the 23 materials, the storages stocked with every
// material, the handlers scattered over the site, and the needs of the supply
// areas for random materials.
struct PassSite {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tervane-handling-pass";
    std::unique_ptr<Logistics> logistics;
    std::vector<std::unique_ptr<PassStorage>> storages, supplies;
    std::vector<std::unique_ptr<PassHandler>> handlers;
    std::vector<std::shared_ptr<HandlingTask>> tasks;

    PassSite(int taskCount, int handlerCount) {
        std::filesystem::create_directories(folder);
        std::ofstream catalogue(folder / "Logistics.xml");
        catalogue << "<LOGISTICS><CATEGORY name=\"M2\">";
        for (int t = 0; t < MaterialTypeCount; ++t)
            catalogue << "<MATERIAL name=\"" << Logistics::GetStringFromMaterialType(t)
                      << "\" type=\"MaterialBase\" full_quantity=\"40\"/>";
        catalogue << "</CATEGORY></LOGISTICS>";
        catalogue.close();
        logistics = std::make_unique<Logistics>((folder / "Logistics.xml").string());
        logistics->GetMaterials();
        auto place = [] { return Point(Toolbox::RandomFloat(0, 300), 0, Toolbox::RandomFloat(0, 300)); };
        for (int i = 0; i < 5; ++i) {
            storages.push_back(std::make_unique<PassStorage>(*logistics, true, place()));
            for (int t = 0; t < MaterialTypeCount; ++t) storages.back()->stored[t] = 1000;
        }
        for (int i = 0; i < 8; ++i) supplies.push_back(std::make_unique<PassStorage>(*logistics, false, place()));
        for (int i = 0; i < handlerCount; ++i) handlers.push_back(std::make_unique<PassHandler>(*logistics, place()));
        for (int i = 0; i < taskCount; ++i)
            tasks.push_back(std::make_shared<HandlingTask>(*logistics, Toolbox::RandomInt(0, MaterialTypeCount), 20,
                                                           HandlingTask::KindNeed, nullptr,
                                                           supplies[size_t(i) % supplies.size()].get()));
    }
    ~PassSite() {
        CancelAll();
        tasks.clear();
        handlers.clear();
        supplies.clear();
        storages.clear();
        logistics.reset();
        std::filesystem::remove_all(folder);
    }
    void CancelAll() {
        while (!logistics->GetTransactions().empty())
            logistics->CancelTransaction(logistics->GetTransactions().front().GetId());
    }
};

void BM_HandlingPass(benchmark::State& state) {
    Toolbox::SeedRandom(4242);
    PassSite site(int(state.range(0)), int(state.range(1)));
    long booked = 0;
    for (auto _ : state) {
        for (const auto& task : site.tasks) booked += task->Step(0) ? 1 : 0;
        state.PauseTiming();
        site.CancelAll();
        state.ResumeTiming();
    }
    state.counters["tasks"] = double(site.tasks.size());
    state.counters["handlers"] = double(site.handlers.size());
    state.counters["booked/pass"] = double(booked) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_HandlingPass)->Args({100, 20})->Args({400, 20})->Args({100, 80})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchSite)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchSiteWays)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchSiteStarts)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchGrid)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchZeroCostHops)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
